-- Replaces the current file by a change-management copy and removes that copy. The
-- replaced content is kept first as a "Modify" copy under the serial it carried (or the
-- next free one), and the file takes the serial after it: the file ends above every copy,
-- so that copy can be restored in turn.
CREATE PROCEDURE SP_ChangeAndDelete(IN pKey VARCHAR(38), IN pCurSerial INT, IN pHistVersion INT,
                                    IN pHistSerial INT, IN pHistKind VARCHAR(20))
MODIFIES SQL DATA
BEGIN
  DECLARE vKind VARCHAR(20);
  DECLARE vCopy INT;
  CALL SPX_CheckFileExchange(pKey, pCurSerial, pHistVersion, pHistSerial, pHistKind, vKind);
  CALL SPX_CopySerial(pKey, pCurSerial, vCopy);
  CALL SPX_CopyFileToHistory(pKey, vCopy, NULL, NULL, 'Modify');
  CALL SPX_ReplaceFileFromHistory(pKey, pHistSerial, vCopy + 1);
  DELETE FROM NAD_File_Slave WHERE MID = pKey AND SerialNo = pHistSerial;
END
