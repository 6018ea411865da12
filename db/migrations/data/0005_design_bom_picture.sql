-- A design element keeps its full picture beside the thumbnail: the screenshot tool stores
-- both, and the design board's viewer shows the full one.
ALTER TABLE `DesignBOM` ADD COLUMN IF NOT EXISTS `iPicture` LONGBLOB AFTER `cDesc`;
