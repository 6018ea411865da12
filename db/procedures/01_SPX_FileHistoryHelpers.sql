-- Internal helper of the file-history procedures: copies the current file row into the
-- history under the serial pSerial, with the given version number, note and kind (NULL
-- keeps the file's own value). One INSERT writes the whole copy: a later UPDATE of a row
-- that holds a large content would cost nearly as much again. Column lists come from the
-- live table, so a column added to NAD_File (and its twin) needs no change here.
CREATE PROCEDURE SPX_CopyFileToHistory(IN pKey VARCHAR(38), IN pSerial INT, IN pVersion INT,
                                       IN pNote VARCHAR(255), IN pKind VARCHAR(20))
MODIFIES SQL DATA
BEGIN
  DECLARE vCols TEXT;
  DECLARE vSel TEXT;
  -- The column lists below outgrow a GROUP_CONCAT limit of 1,024 bytes (MySQL's default).
  SET SESSION group_concat_max_len = GREATEST(@@SESSION.group_concat_max_len, 1048576);
  SELECT GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`') ORDER BY ORDINAL_POSITION),
         GROUP_CONCAT(CASE COLUMN_NAME
                        WHEN 'SerialNo' THEN '?'
                        WHEN 'iFileVersion' THEN 'IFNULL(?, `iFileVersion`)'
                        WHEN 'cBakMemo' THEN 'IFNULL(?, `cBakMemo`)'
                        WHEN 'cBakupType' THEN 'IFNULL(?, `cBakupType`)'
                        ELSE CONCAT('`', COLUMN_NAME, '`') END ORDER BY ORDINAL_POSITION)
    INTO vCols, vSel
    FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'nad_file';
  SET @spx_sql = CONCAT('INSERT INTO NAD_File_Slave (', vCols, ') SELECT ', vSel, ' FROM NAD_File WHERE MID = ?');
  SET @spx_serial = pSerial, @spx_version = pVersion, @spx_note = pNote, @spx_kind = pKind, @spx_key = pKey;
  PREPARE spx_stmt FROM @spx_sql;
  -- The placeholders follow the column order: SerialNo, iFileVersion, cBakMemo, cBakupType.
  EXECUTE spx_stmt USING @spx_serial, @spx_version, @spx_note, @spx_kind, @spx_key;
  DEALLOCATE PREPARE spx_stmt;
END
