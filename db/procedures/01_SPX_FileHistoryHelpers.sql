-- Internal helpers of the file-history procedures: copy the current file row into the
-- history under a chosen serial, and overwrite the current row from a history row.
-- Column lists come from the live table, so a column added to NAD_File (and its twin)
-- needs no change here.
CREATE PROCEDURE SPX_CopyFileToHistory(IN pKey VARCHAR(38), IN pSerial INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vCols TEXT;
  DECLARE vSel TEXT;
  SELECT GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`') ORDER BY ORDINAL_POSITION),
         GROUP_CONCAT(IF(COLUMN_NAME = 'SerialNo', '?', CONCAT('`', COLUMN_NAME, '`')) ORDER BY ORDINAL_POSITION)
    INTO vCols, vSel
    FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'nad_file';
  SET @spx_sql = CONCAT('INSERT INTO NAD_File_Slave (', vCols, ') SELECT ', vSel, ' FROM NAD_File WHERE MID = ?');
  SET @spx_serial = pSerial, @spx_key = pKey;
  PREPARE spx_stmt FROM @spx_sql;
  EXECUTE spx_stmt USING @spx_serial, @spx_key;
  DEALLOCATE PREPARE spx_stmt;
END
