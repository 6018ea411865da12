-- Overwrites the content columns of the current file row with the history row
-- (pKey, pSerial) and gives the file the serial pNewSerial, in one UPDATE; key, version
-- number and history kind stay.
CREATE PROCEDURE SPX_ReplaceFileFromHistory(IN pKey VARCHAR(38), IN pSerial INT, IN pNewSerial INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vSet TEXT;
  -- The column lists below outgrow a GROUP_CONCAT limit of 1,024 bytes (MySQL's default).
  SET SESSION group_concat_max_len = GREATEST(@@SESSION.group_concat_max_len, 1048576);
  SELECT GROUP_CONCAT(CONCAT('f.`', COLUMN_NAME, '` = h.`', COLUMN_NAME, '`') ORDER BY ORDINAL_POSITION)
    INTO vSet
    FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'nad_file' AND COLUMN_NAME NOT IN ('MID', 'SerialNo', 'iFileVersion', 'cBakupType');
  SET @spx_sql = CONCAT('UPDATE NAD_File f, NAD_File_Slave h SET ', vSet, ', f.`SerialNo` = ?',
                        ' WHERE f.MID = ? AND h.MID = f.MID AND h.SerialNo = ?');
  SET @spx_new = pNewSerial, @spx_key = pKey, @spx_serial = pSerial;
  PREPARE spx_stmt FROM @spx_sql;
  EXECUTE spx_stmt USING @spx_new, @spx_key, @spx_serial;
  DEALLOCATE PREPARE spx_stmt;
END
