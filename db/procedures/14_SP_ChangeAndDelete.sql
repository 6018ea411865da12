-- Replaces the current file by a change-management copy and removes that copy. The
-- replaced current state is kept as a new "Modify" copy under a fresh serial, so no
-- content is lost.
CREATE PROCEDURE SP_ChangeAndDelete(IN pKey VARCHAR(38), IN pCurSerial INT, IN pHistVersion INT,
                                    IN pHistSerial INT, IN pHistKind VARCHAR(20))
MODIFIES SQL DATA
BEGIN
  DECLARE vKind VARCHAR(20);
  DECLARE vNew INT;
  CALL SPX_CheckFileExchange(pKey, pCurSerial, pHistVersion, pHistSerial, pHistKind, vKind);
  SELECT GREATEST(pCurSerial, IFNULL(MAX(SerialNo), 0)) + 1 INTO vNew FROM NAD_File_Slave WHERE MID = pKey;
  CALL SPX_CopyFileToHistory(pKey, vNew, NULL, 'Modify');
  CALL SPX_ReplaceFileFromHistory(pKey, pHistSerial);
  UPDATE NAD_File SET SerialNo = vNew WHERE MID = pKey;
  DELETE FROM NAD_File_Slave WHERE MID = pKey AND SerialNo = pHistSerial;
END
