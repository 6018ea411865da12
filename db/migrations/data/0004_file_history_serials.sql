-- File history: (MID, SerialNo) becomes the primary key of NAD_File_Slave (a cluster node
-- needs one on every table; the unique key of the first migration already kept every
-- pair once, and both columns are NOT NULL, so no row can violate it).
ALTER TABLE `NAD_File_Slave` DROP KEY IF EXISTS `ux_NAD_File_Slave_MID_SerialNo`,
  ADD PRIMARY KEY IF NOT EXISTS (`MID`, `SerialNo`);

-- Named versions carry numbers: a file whose "Version" copies have none gets them numbered
-- in serial order, and the file keeps the highest as its latest version number.
CREATE TEMPORARY TABLE `tmp_VersionNumbers` (
  `MID` VARCHAR(38) NOT NULL,
  `SerialNo` INT NOT NULL,
  `n` INT NOT NULL,
  PRIMARY KEY (`MID`, `SerialNo`)
);
INSERT INTO `tmp_VersionNumbers` (`MID`, `SerialNo`, `n`)
SELECT h.`MID`, h.`SerialNo`, ROW_NUMBER() OVER (PARTITION BY h.`MID` ORDER BY h.`SerialNo`)
  FROM `NAD_File_Slave` h
 WHERE h.`cBakupType` = 'Version'
   AND h.`MID` IN (SELECT v.`MID` FROM `NAD_File_Slave` v WHERE v.`cBakupType` = 'Version'
                    GROUP BY v.`MID` HAVING MAX(IFNULL(v.`iFileVersion`, 0)) = 0);
UPDATE `NAD_File_Slave` h JOIN `tmp_VersionNumbers` t ON t.`MID` = h.`MID` AND t.`SerialNo` = h.`SerialNo`
   SET h.`iFileVersion` = t.`n`;
UPDATE `NAD_File` f
  JOIN (SELECT `MID`, MAX(`iFileVersion`) AS `v` FROM `NAD_File_Slave` WHERE `cBakupType` = 'Version' GROUP BY `MID`) m
    ON m.`MID` = f.`MID`
   SET f.`iFileVersion` = m.`v`
 WHERE IFNULL(f.`iFileVersion`, 0) < m.`v`;
DROP TEMPORARY TABLE `tmp_VersionNumbers`;

-- A copy shares its file's serial only while it holds the file's current content. Files
-- whose content was replaced under the serial of its own copy, or that stand below a copy,
-- move past every copy, so that those copies can be restored.
UPDATE `NAD_File` f
  JOIN (SELECT `MID`, MAX(`SerialNo`) AS `mx` FROM `NAD_File_Slave` GROUP BY `MID`) m ON m.`MID` = f.`MID`
   SET f.`SerialNo` = m.`mx` + 1
 WHERE m.`mx` > f.`SerialNo`
    OR EXISTS (SELECT 1 FROM `NAD_File_Slave` s
                WHERE s.`MID` = f.`MID` AND s.`SerialNo` = f.`SerialNo`
                  AND NOT (s.`iFile` <=> f.`iFile` AND s.`iImage` <=> f.`iImage`
                           AND s.`iMinPicture` <=> f.`iMinPicture`));
