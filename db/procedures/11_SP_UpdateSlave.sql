-- Sets the note and modification time of the history row (pKey, pSerial) that the caller
-- has just appended; refuses when that row does not exist.
CREATE PROCEDURE SP_UpdateSlave(IN pKey VARCHAR(38), IN pSerial INT, IN pNote VARCHAR(255))
MODIFIES SQL DATA
BEGIN
  DECLARE vMsg VARCHAR(200);
  IF NOT EXISTS (SELECT 1 FROM NAD_File_Slave WHERE MID = pKey AND SerialNo = pSerial) THEN
    SET vMsg = 'The history copy to annotate does not exist.';
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  UPDATE NAD_File_Slave SET cBakMemo = pNote, tModifyDate = NOW() WHERE MID = pKey AND SerialNo = pSerial;
END
