-- Appends a history copy of the file's current row with the note and kind ('' makes a
-- silent copy that no list shows). A copy shares the file's serial only while it holds
-- the file's current content, and (MID, SerialNo) never repeats:
--   pFlag 1 (backup; the caller raised SerialNo first) and pFlag 0 (output printing; no
--   raise): the copy holds the current content and takes the file's SerialNo, or, when a
--   copy holds it already, the next serial past the highest copy, which the file then
--   takes too. pFlag 1 also records the note on the file as its latest history note.
--   pFlag 2 (the caller replaces the content in the same transaction): the copy keeps the
--   serial of the content it holds (or the next free one past the highest copy) and the
--   file row is left alone; the caller sets the file's SerialNo past the returned serial
--   with its own update, so the new content is above every copy.
-- A "Version" copy takes the file's next version number (iFileVersion), which the file
-- keeps as its latest (pFlag 0 and 1).
-- Returns the serial of the new copy as SerialNo.
CREATE PROCEDURE SP_BackupFiles(IN pKey VARCHAR(38), IN pNote VARCHAR(255), IN pKind VARCHAR(20), IN pFlag INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vCurrent INT DEFAULT NULL;
  DECLARE vFileVersion INT;
  DECLARE vSerial INT;
  DECLARE vVersion INT DEFAULT NULL;
  DECLARE vMsg VARCHAR(200);
  IF pKind IS NULL OR pKind NOT IN ('', 'Version', 'Modify', 'OutputPrint', 'Grading', 'ExceptionModify') THEN
    SET vMsg = CONCAT('Unknown history kind: ', IFNULL(pKind, 'NULL'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  IF pFlag IS NULL OR pFlag NOT IN (0, 1, 2) THEN
    SET vMsg = CONCAT('Unknown backup flag: ', IFNULL(pFlag, 'NULL'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  SELECT IFNULL(SerialNo, 0), IFNULL(iFileVersion, 0) INTO vCurrent, vFileVersion
    FROM NAD_File WHERE MID = pKey FOR UPDATE;
  IF vCurrent IS NULL THEN
    SET vMsg = 'The file no longer exists.';
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  CALL SPX_CopySerial(pKey, vCurrent, vSerial);
  IF pKind = 'Version' THEN
    SELECT GREATEST(vFileVersion, IFNULL(MAX(iFileVersion), 0)) + 1 INTO vVersion
      FROM NAD_File_Slave WHERE MID = pKey AND cBakupType = 'Version';
  END IF;
  CALL SPX_CopyFileToHistory(pKey, vSerial, vVersion, IFNULL(pNote, ''), pKind);
  IF pFlag = 1 THEN
    UPDATE NAD_File SET SerialNo = vSerial, cBakMemo = pNote, iFileVersion = IFNULL(vVersion, iFileVersion)
     WHERE MID = pKey;
  ELSEIF pFlag = 0 AND (vSerial <> vCurrent OR vVersion IS NOT NULL) THEN
    UPDATE NAD_File SET SerialNo = vSerial, iFileVersion = IFNULL(vVersion, iFileVersion) WHERE MID = pKey;
  END IF;
  SELECT vSerial AS SerialNo;
END
