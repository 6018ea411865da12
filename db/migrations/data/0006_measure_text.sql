-- A size-chart measurement is the text the user typed, like its siblings: a decimal number
-- or an inch fraction such as 12'1/2, which a number column cannot hold.
--
-- Stored numbers become their shortest text (72 -> "72", 72.5 -> "72.5"). Measurements have
-- at most a few decimals (1/64 inch is 0.015625), so digits past the sixth are floating-point
-- noise (72.49999999999999 was 72.5) and are rounded away first, while the column is still a
-- number; absurd magnitudes keep six significant digits, so that every text fits the column.
-- The check on the column's type keeps a repeated run from touching texts.
UPDATE `KmMeasure`
   SET `fNum` = IF(ABS(`fNum`) >= 1e15, ROUND(`fNum`, 5 - FLOOR(LOG10(ABS(`fNum`)))), ROUND(`fNum`, 6))
 WHERE (SELECT c.`DATA_TYPE` FROM information_schema.`COLUMNS` c
         WHERE c.`TABLE_SCHEMA` = DATABASE() AND c.`TABLE_NAME` = 'KmMeasure' AND c.`COLUMN_NAME` = 'fNum') = 'double'
   AND `fNum` <> IF(ABS(`fNum`) >= 1e15, ROUND(`fNum`, 5 - FLOOR(LOG10(ABS(`fNum`)))), ROUND(`fNum`, 6));

ALTER TABLE `KmMeasure` MODIFY COLUMN `fNum` VARCHAR(20);
