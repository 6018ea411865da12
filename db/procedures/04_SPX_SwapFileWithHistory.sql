-- Swaps the contents of the current file row and the history row (pKey, pHistSerial).
-- The history row keeps its key, serial, version number and kind; a non-null note goes to
-- it, as it now holds the former current state. The file is a new content: its serial
-- goes past every copy, so no copy shares it (a backup of the former content would
-- otherwise pass for a copy of the current one) and a restore prepared before the swap
-- is refused as stale.
CREATE PROCEDURE SPX_SwapFileWithHistory(IN pKey VARCHAR(38), IN pHistSerial INT, IN pKind VARCHAR(20),
                                         IN pNote VARCHAR(255))
MODIFIES SQL DATA
BEGIN
  DECLARE vTmp INT;
  DECLARE vVersion INT;
  DECLARE vNew INT;
  SELECT iFileVersion INTO vVersion FROM NAD_File_Slave WHERE MID = pKey AND SerialNo = pHistSerial;
  SELECT LEAST(IFNULL(MIN(SerialNo), 0), 0) - 1, IFNULL(MAX(SerialNo), 0) INTO vTmp, vNew
    FROM NAD_File_Slave WHERE MID = pKey;
  SELECT GREATEST(vNew, IFNULL(SerialNo, 0)) + 1 INTO vNew FROM NAD_File WHERE MID = pKey;
  CALL SPX_CopyFileToHistory(pKey, vTmp, NULL, NULL, NULL);
  CALL SPX_ReplaceFileFromHistory(pKey, pHistSerial, vNew);
  DELETE FROM NAD_File_Slave WHERE MID = pKey AND SerialNo = pHistSerial;
  UPDATE NAD_File_Slave
     SET SerialNo = pHistSerial, cBakupType = pKind, iFileVersion = vVersion, cBakMemo = IFNULL(pNote, cBakMemo)
   WHERE MID = pKey AND SerialNo = vTmp;
END
