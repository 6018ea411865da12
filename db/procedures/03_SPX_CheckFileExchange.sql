-- Refuses an exchange whose file changed since the caller read it, or whose chosen
-- history copy is gone or is not the one the caller showed; locks both rows.
CREATE PROCEDURE SPX_CheckFileExchange(IN pKey VARCHAR(38), IN pCurSerial INT, IN pHistVersion INT,
                                       IN pHistSerial INT, IN pHistKind VARCHAR(20), OUT pKind VARCHAR(20))
READS SQL DATA
BEGIN
  DECLARE vSerial INT DEFAULT NULL;
  DECLARE vMsg VARCHAR(200);
  SELECT SerialNo INTO vSerial FROM NAD_File WHERE MID = pKey FOR UPDATE;
  IF vSerial IS NULL THEN
    SET vMsg = 'The file no longer exists.';
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  IF pCurSerial IS NULL OR vSerial <> pCurSerial THEN
    SET vMsg = 'The file was changed by someone else; reload its history and try again.';
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  SET pKind = NULL;
  SELECT IFNULL(cBakupType, '') INTO pKind FROM NAD_File_Slave
   WHERE MID = pKey AND SerialNo = pHistSerial
     AND IFNULL(iFileVersion, 0) = IFNULL(pHistVersion, 0)
     AND (pHistKind IS NULL OR IFNULL(cBakupType, '') = pHistKind)
   FOR UPDATE;
  IF pKind IS NULL THEN
    SET vMsg = 'The chosen history copy no longer exists.';
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
END
