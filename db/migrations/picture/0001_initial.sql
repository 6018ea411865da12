-- Picture database: pictures and stored attachments.
-- Column names and orders are those the programs rely on; see db/README.md for the
-- type and index choices.

CREATE TABLE `KmPicture` (
  `MID` VARCHAR(38) NOT NULL,
  `LID` VARCHAR(38),
  `cBranchCode` VARCHAR(38),
  `cFileType` VARCHAR(30),
  `cPictureName` VARCHAR(200),
  `cMaker` VARCHAR(30),
  `tMakeDate` DATETIME,
  `iPicture` LONGBLOB,
  `iMinPicture` LONGBLOB,
  PRIMARY KEY (`MID`),
  KEY `ix_KmPicture_LID_cFileType` (`LID`,`cFileType`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `KmFileStorage` (
  `MID` VARCHAR(38) NOT NULL,
  `LID` VARCHAR(38),
  `FileName` VARCHAR(50),
  `FileSize` DECIMAL(10,2),
  `cType` VARCHAR(30),
  `FileType` VARCHAR(50),
  `FileUser` VARCHAR(30),
  `FileDate` DATETIME,
  `cMemo` VARCHAR(200),
  `cModifyMan` VARCHAR(30),
  `tModifyDate` DATETIME,
  `Files` LONGBLOB,
  PRIMARY KEY (`MID`),
  KEY `ix_KmFileStorage_LID` (`LID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
