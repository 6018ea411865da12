-- Web portal database: glossary, downloads and their links.
-- Column names and orders are those the programs rely on; see db/README.md for the
-- type and index choices.

CREATE TABLE `Entry` (
  `MID` VARCHAR(38) NOT NULL,
  `cName` VARCHAR(100),
  `cDesc` TEXT,
  `cMaker` VARCHAR(30),
  `tMakeDate` DATETIME,
  `cModifyMan` VARCHAR(30),
  `tModifyDate` DATETIME,
  PRIMARY KEY (`MID`),
  KEY `ix_Entry_cName` (`cName`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `Entry_Slave` LIKE `Entry`;
ALTER TABLE `Entry_Slave` DROP PRIMARY KEY, ADD KEY `ix_Entry_Slave_MID` (`MID`);

CREATE TABLE `Download` (
  `MID` VARCHAR(38) NOT NULL,
  `cName` VARCHAR(100),
  `cDesc` TEXT,
  `iImage` LONGBLOB,
  `iSerialNo` INT,
  PRIMARY KEY (`MID`),
  KEY `ix_Download_iSerialNo` (`iSerialNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `DownloadURL` (
  `MID` VARCHAR(38) NOT NULL,
  `LID` VARCHAR(38),
  `URL` VARCHAR(2000),
  `cMaker` VARCHAR(30),
  `tMakeDate` DATETIME,
  PRIMARY KEY (`MID`),
  KEY `ix_DownloadURL_LID` (`LID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
