-- The record lists filter on the modification and audit dates as well as the creation
-- date; index them on the listed records.
ALTER TABLE `KmTemplete` ADD KEY `ix_KmTemplete_tModifyDate` (`tModifyDate`), ADD KEY `ix_KmTemplete_tAuditDate` (`tAuditDate`);
ALTER TABLE `KmBasicStyle` ADD KEY `ix_KmBasicStyle_tAuditDate` (`tAuditDate`);
ALTER TABLE `NAD_File` ADD KEY `ix_NAD_File_tModifyDate` (`tModifyDate`), ADD KEY `ix_NAD_File_tAuditDate` (`tAuditDate`);
ALTER TABLE `KmTempletePrice` ADD KEY `ix_KmTempletePrice_tModifyDate` (`tModifyDate`), ADD KEY `ix_KmTempletePrice_tAuditDate` (`tAuditDate`);
