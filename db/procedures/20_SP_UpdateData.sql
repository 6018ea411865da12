-- Copies every row of pTable whose LID is pSource as a new row (new MID) under pTarget,
-- all other columns unchanged. Only the child tables below are accepted, and the column
-- list is read from the live table. Slot pictures of KmTempletPic and the down-filling
-- values of SubTemplate rows (KmMeasure rows keyed by the row's MID in cBranchCode)
-- follow their copied rows; a KmMeasure copy leaves those down-filling values alone.
CREATE PROCEDURE SP_UpdateData(IN pSource VARCHAR(38), IN pTarget VARCHAR(38), IN pTable VARCHAR(64))
MODIFIES SQL DATA
BEGIN
  DECLARE vTable VARCHAR(64) DEFAULT LOWER(TRIM(IFNULL(pTable, '')));
  DECLARE vCols TEXT;
  DECLARE vMsg VARCHAR(200);
  -- The column lists below outgrow a GROUP_CONCAT limit of 1,024 bytes (MySQL's default).
  SET SESSION group_concat_max_len = GREATEST(@@SESSION.group_concat_max_len, 1048576);
  IF vTable NOT IN ('kmstylesize', 'kmsize', 'kmmeasure', 'workupguide', 'kmneedmaterial', 'kmtempletpic',
                    'subtemplate', 'templatecuttingtable', 'designbom', 'nad_file', 'kmstylecolor',
                    'sewingproject', 'kmmeasuretemp', 'kmsizetemp') THEN
    SET vMsg = CONCAT('SP_UpdateData: table not allowed: ', IFNULL(pTable, 'NULL'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  IF pSource IS NULL OR pTarget IS NULL THEN
    SET vMsg = 'SP_UpdateData: source and target keys are required.';
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;

  DROP TEMPORARY TABLE IF EXISTS spx_copy_map;
  CREATE TEMPORARY TABLE spx_copy_map (OldMID VARCHAR(38) NOT NULL PRIMARY KEY, NewMID VARCHAR(38) NOT NULL)
    ENGINE = MEMORY;
  IF vTable = 'kmmeasure' THEN
    INSERT INTO spx_copy_map (OldMID, NewMID)
      SELECT m.MID, UUID() FROM KmMeasure m
       WHERE m.LID = pSource
         AND NOT EXISTS (SELECT 1 FROM SubTemplate s WHERE s.LID = pSource AND s.MID = m.cBranchCode);
  ELSE
    SET @spx_sql = CONCAT('INSERT INTO spx_copy_map (OldMID, NewMID) SELECT MID, UUID() FROM `', vTable,
                          '` WHERE LID = ?');
    SET @spx_source = pSource;
    PREPARE spx_stmt FROM @spx_sql;
    EXECUTE spx_stmt USING @spx_source;
    DEALLOCATE PREPARE spx_stmt;
  END IF;

  SELECT GROUP_CONCAT(CONCAT('t.`', COLUMN_NAME, '`') ORDER BY ORDINAL_POSITION) INTO vCols
    FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = vTable AND COLUMN_NAME NOT IN ('MID', 'LID');
  SET @spx_sql = CONCAT('INSERT INTO `', vTable, '` (MID, LID, ', REPLACE(vCols, 't.`', '`'), ') SELECT m.NewMID, ?, ',
                        vCols, ' FROM `', vTable, '` t JOIN spx_copy_map m ON m.OldMID = t.MID');
  SET @spx_target = pTarget;
  PREPARE spx_stmt FROM @spx_sql;
  EXECUTE spx_stmt USING @spx_target;
  DEALLOCATE PREPARE spx_stmt;

  IF vTable = 'kmtempletpic' THEN
    INSERT INTO `${PICTURE_DB}`.KmPicture (MID, LID, cBranchCode, cFileType, cPictureName, cMaker, tMakeDate,
                                           iPicture, iMinPicture)
      SELECT UUID(), m.NewMID, p.cBranchCode, p.cFileType, p.cPictureName, p.cMaker, p.tMakeDate, p.iPicture,
             p.iMinPicture
        FROM `${PICTURE_DB}`.KmPicture p JOIN spx_copy_map m ON m.OldMID = p.LID;
  ELSEIF vTable = 'subtemplate' THEN
    INSERT INTO KmMeasure (MID, LID, cBranchCode, iSerialNo, bBeforeOrAfter, cSizeType, cPositionCN, cPositionEN,
                           cTolerance, cTolerance_, cSize, fNum, cDesc, cFaW, cFbW, cFb, cSb, cSaW, cSbW, cBTemp,
                           cATemp, tRecDate, cType, cUnit, cAddNum, cGrading, cSizeGroup)
      SELECT UUID(), pTarget, m.NewMID, v.iSerialNo, v.bBeforeOrAfter, v.cSizeType, v.cPositionCN, v.cPositionEN,
             v.cTolerance, v.cTolerance_, v.cSize, v.fNum, v.cDesc, v.cFaW, v.cFbW, v.cFb, v.cSb, v.cSaW, v.cSbW,
             v.cBTemp, v.cATemp, v.tRecDate, v.cType, v.cUnit, v.cAddNum, v.cGrading, v.cSizeGroup
        FROM KmMeasure v JOIN spx_copy_map m ON m.OldMID = v.cBranchCode
       WHERE v.LID = pSource;
  END IF;
  DROP TEMPORARY TABLE spx_copy_map;
END
