-- Makes a named version the current file: the current row and the version's history row
-- change places.
CREATE PROCEDURE SP_ExChange_Version(IN pKey VARCHAR(38), IN pCurSerial INT, IN pVersion INT, IN pHistSerial INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vKind VARCHAR(20);
  CALL SPX_CheckFileExchange(pKey, pCurSerial, pVersion, pHistSerial, NULL, vKind);
  CALL SPX_SwapFileWithHistory(pKey, pHistSerial, vKind, NULL);
END
