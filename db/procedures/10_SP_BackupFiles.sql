-- Appends a history copy of the file's current row. The copy is stored under the file's
-- current SerialNo; when that serial is already taken by an earlier copy, the file's
-- SerialNo is first raised past its highest history serial, so no two copies ever share
-- (MID, SerialNo). pFlag = 1 also records the note on the file as its latest history note.
-- Returns the serial of the new history row as SerialNo.
CREATE PROCEDURE SP_BackupFiles(IN pKey VARCHAR(38), IN pNote VARCHAR(255), IN pKind VARCHAR(20), IN pFlag INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vSerial INT DEFAULT NULL;
  DECLARE vMsg VARCHAR(200);
  IF pKind IS NULL OR pKind NOT IN ('Version', 'Modify', 'OutputPrint', 'Grading', 'ExceptionModify') THEN
    SET vMsg = CONCAT('Unknown history kind: ', IFNULL(pKind, 'NULL'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  SELECT IFNULL(SerialNo, 0) INTO vSerial FROM NAD_File WHERE MID = pKey FOR UPDATE;
  IF vSerial IS NULL THEN
    SET vMsg = 'The file no longer exists.';
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  IF EXISTS (SELECT 1 FROM NAD_File_Slave WHERE MID = pKey AND SerialNo = vSerial) THEN
    SELECT GREATEST(vSerial, MAX(SerialNo)) + 1 INTO vSerial FROM NAD_File_Slave WHERE MID = pKey;
    UPDATE NAD_File SET SerialNo = vSerial WHERE MID = pKey;
  END IF;
  INSERT INTO NAD_File_Slave SELECT * FROM NAD_File WHERE MID = pKey;
  UPDATE NAD_File_Slave SET cBakMemo = pNote, cBakupType = pKind WHERE MID = pKey AND SerialNo = vSerial;
  IF pFlag = 1 THEN
    UPDATE NAD_File SET cBakMemo = pNote WHERE MID = pKey;
  END IF;
  SELECT vSerial AS SerialNo;
END
