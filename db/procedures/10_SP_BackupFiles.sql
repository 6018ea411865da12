-- Appends a history copy of the file's current row with the note and kind.
-- The copy never shares (MID, SerialNo) with an earlier copy:
--   pFlag 1 (backup and capture; the caller raised SerialNo first) and pFlag 0 (output
--   printing; no raise): the copy takes the file's SerialNo, or, when an earlier copy
--   holds it, the next serial past the file's highest, which the file then takes too.
--   pFlag 1 also records the note on the file as its latest history note.
--   pFlag 2 (the caller rewrites the file row in the same transaction): the copy takes the
--   next serial past the current one and the file row is left alone; the caller sets the
--   file's SerialNo to the returned serial with its own update.
-- Returns the serial of the new copy as SerialNo.
CREATE PROCEDURE SP_BackupFiles(IN pKey VARCHAR(38), IN pNote VARCHAR(255), IN pKind VARCHAR(20), IN pFlag INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vCurrent INT DEFAULT NULL;
  DECLARE vSerial INT;
  DECLARE vMsg VARCHAR(200);
  IF pKind IS NULL OR pKind NOT IN ('Version', 'Modify', 'OutputPrint', 'Grading', 'ExceptionModify') THEN
    SET vMsg = CONCAT('Unknown history kind: ', IFNULL(pKind, 'NULL'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  SELECT IFNULL(SerialNo, 0) INTO vCurrent FROM NAD_File WHERE MID = pKey FOR UPDATE;
  IF vCurrent IS NULL THEN
    SET vMsg = 'The file no longer exists.';
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  SET vSerial = IF(pFlag = 2, vCurrent + 1, vCurrent);
  IF EXISTS (SELECT 1 FROM NAD_File_Slave WHERE MID = pKey AND SerialNo = vSerial) THEN
    SELECT GREATEST(vSerial, MAX(SerialNo)) + 1 INTO vSerial FROM NAD_File_Slave WHERE MID = pKey;
  END IF;
  CALL SPX_CopyFileToHistory(pKey, vSerial, IFNULL(pNote, ''), pKind);
  IF pFlag = 1 THEN
    UPDATE NAD_File SET SerialNo = vSerial, cBakMemo = pNote WHERE MID = pKey;
  ELSEIF pFlag <> 2 AND vSerial <> vCurrent THEN
    UPDATE NAD_File SET SerialNo = vSerial WHERE MID = pKey;
  END IF;
  SELECT vSerial AS SerialNo;
END
