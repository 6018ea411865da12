-- Swaps the contents of the current file row and the history row (pKey, pHistSerial).
-- Each row keeps its key, serial and version number, the history row its kind; a
-- non-null note goes to the history row that now holds the former current state.
CREATE PROCEDURE SPX_SwapFileWithHistory(IN pKey VARCHAR(38), IN pHistSerial INT, IN pKind VARCHAR(20),
                                         IN pNote VARCHAR(255))
MODIFIES SQL DATA
BEGIN
  DECLARE vTmp INT;
  DECLARE vVersion INT;
  SELECT iFileVersion INTO vVersion FROM NAD_File_Slave WHERE MID = pKey AND SerialNo = pHistSerial;
  SELECT LEAST(IFNULL(MIN(SerialNo), 0), 0) - 1 INTO vTmp FROM NAD_File_Slave WHERE MID = pKey;
  CALL SPX_CopyFileToHistory(pKey, vTmp, NULL, NULL);
  CALL SPX_ReplaceFileFromHistory(pKey, pHistSerial);
  DELETE FROM NAD_File_Slave WHERE MID = pKey AND SerialNo = pHistSerial;
  UPDATE NAD_File_Slave
     SET SerialNo = pHistSerial, cBakupType = pKind, iFileVersion = vVersion, cBakMemo = IFNULL(pNote, cBakMemo)
   WHERE MID = pKey AND SerialNo = vTmp;
END
