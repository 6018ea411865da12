-- The serial a copy of the file's current content takes: the serial that content carries
-- (pCurrent) while no copy holds it or a later one, else the next past the highest copy.
CREATE PROCEDURE SPX_CopySerial(IN pKey VARCHAR(38), IN pCurrent INT, OUT pSerial INT)
READS SQL DATA
BEGIN
  DECLARE vMax INT DEFAULT NULL;
  SELECT MAX(SerialNo) INTO vMax FROM NAD_File_Slave WHERE MID = pKey;
  SET pSerial = IF(vMax IS NULL OR vMax < pCurrent, pCurrent, vMax + 1);
END
