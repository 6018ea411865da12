-- The material library stamps who made a material and when, and both library tables carry
-- the company branch like every other reference table. The index on the type number backs
-- the locking read that keeps type numbers unique.
ALTER TABLE `KmMaterial` ADD COLUMN IF NOT EXISTS `cBranchCode` VARCHAR(38) AFTER `MID`,
  ADD COLUMN IF NOT EXISTS `cMaker` VARCHAR(30) AFTER `bSelected`,
  ADD COLUMN IF NOT EXISTS `tMakeDate` DATETIME AFTER `cMaker`;
ALTER TABLE `KmMaterialType` ADD COLUMN IF NOT EXISTS `cBranchCode` VARCHAR(38) AFTER `cSerialNo`,
  ADD INDEX IF NOT EXISTS `ix_KmMaterialType_cTypeNo` (`cTypeNo`);
