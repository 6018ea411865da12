-- Swaps the current file and a change-management copy; the copy that receives the former
-- current state gets the note.
CREATE PROCEDURE SP_ExChange(IN pKey VARCHAR(38), IN pCurSerial INT, IN pHistVersion INT, IN pHistSerial INT,
                             IN pHistKind VARCHAR(20), IN pNote VARCHAR(255))
MODIFIES SQL DATA
BEGIN
  DECLARE vKind VARCHAR(20);
  CALL SPX_CheckFileExchange(pKey, pCurSerial, pHistVersion, pHistSerial, pHistKind, vKind);
  CALL SPX_SwapFileWithHistory(pKey, pHistSerial, vKind, IFNULL(pNote, ''));
END
