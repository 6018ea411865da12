-- Demo data of the reference dialogs: a second contact for each demo customer, three more
-- customers (one without contacts), chart colours for the basic colours that still show
-- none and six more colours, and two units for bags. Colour values are Windows colour
-- values (0x00BBGGRR). Fixed keys and existence tests make a second load keep what is there.

INSERT INTO ImportantFile (MID, LID, cAddress, cPhone) VALUES ('{DE0071A1-0000-4000-8000-000000000000}', '{DE0000C1-0000-4000-8000-000000000000}', '天津市河西区友谊路 20 号 (仓库)', '022-85550011') ON DUPLICATE KEY UPDATE MID = MID;
INSERT INTO ImportantFile (MID, LID, cAddress, cPhone) VALUES ('{DE0071A2-0000-4000-8000-000000000000}', '{DE0000C2-0000-4000-8000-000000000000}', 'Unit 4, O''Neill''s Yard, Belfast', '+44 28 555 0199') ON DUPLICATE KEY UPDATE MID = MID;
INSERT INTO ImportantFile (MID, LID, cAddress, cPhone) VALUES ('{DE0071A3-0000-4000-8000-000000000000}', '{DE0000C3-0000-4000-8000-000000000000}', '浙江省平湖市箱包产业园 3 幢', '0573-55500013') ON DUPLICATE KEY UPDATE MID = MID;

INSERT INTO Customers (MID, cCustNo, cName, cShortName, cType, cBranchCode, cMaker, tMakeDate) SELECT '{DE0071C4-0000-4000-8000-000000000000}', 'C004', '广州红棉时装有限公司', '红棉时装', '客户', '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}', 'admin', NOW() FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM Customers WHERE cCustNo = 'C004' OR cName = '广州红棉时装有限公司');
INSERT INTO Customers (MID, cCustNo, cName, cShortName, cType, cBranchCode, cMaker, tMakeDate) SELECT '{DE0071C5-0000-4000-8000-000000000000}', 'C005', 'Alpine Outdoor GmbH', 'Alpine', '客户', '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}', 'admin', NOW() FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM Customers WHERE cCustNo = 'C005' OR cName = 'Alpine Outdoor GmbH');
INSERT INTO Customers (MID, cCustNo, cName, cShortName, cType, cBranchCode, cMaker, tMakeDate) SELECT '{DE0071C6-0000-4000-8000-000000000000}', 'C006', '成都蜀绣童装店', '蜀绣童装', '客户', '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}', 'admin', NOW() FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM Customers WHERE cCustNo = 'C006' OR cName = '成都蜀绣童装店');

INSERT INTO ImportantFile (MID, LID, cAddress, cPhone) SELECT '{DE0071B4-0000-4000-8000-000000000000}', MID, '广州市越秀区中山五路 66 号', '020-85550004' FROM Customers WHERE MID = '{DE0071C4-0000-4000-8000-000000000000}' ON DUPLICATE KEY UPDATE ImportantFile.MID = ImportantFile.MID;
INSERT INTO ImportantFile (MID, LID, cAddress, cPhone) SELECT '{DE0071B5-0000-4000-8000-000000000000}', MID, '广州市番禺区南村镇工业路 8 号 (工厂)', '020-85550014' FROM Customers WHERE MID = '{DE0071C4-0000-4000-8000-000000000000}' ON DUPLICATE KEY UPDATE ImportantFile.MID = ImportantFile.MID;
INSERT INTO ImportantFile (MID, LID, cAddress, cPhone) SELECT '{DE0071B6-0000-4000-8000-000000000000}', MID, 'Maximilianstraße 7, 80539 München', '+49 89 5550107' FROM Customers WHERE MID = '{DE0071C5-0000-4000-8000-000000000000}' ON DUPLICATE KEY UPDATE ImportantFile.MID = ImportantFile.MID;

UPDATE KmBasicColor SET iColType = 16777215 WHERE cColorNo = '02' AND IFNULL(iColType, 0) = 0;
UPDATE KmBasicColor SET iColType = 3937500 WHERE cColorNo = '03' AND IFNULL(iColType, 0) = 0;
UPDATE KmBasicColor SET iColType = 8388608 WHERE cColorNo = '04' AND IFNULL(iColType, 0) = 0;
UPDATE KmBasicColor SET iColType = 8421504 WHERE cColorNo = '05' AND IFNULL(iColType, 0) = 0;
UPDATE KmBasicColor SET iColType = 9547971 WHERE cColorNo = '06' AND IFNULL(iColType, 0) = 0;
UPDATE KmBasicColor SET iColType = 14480885 WHERE cColorNo = '07' AND IFNULL(iColType, 0) = 0;
UPDATE KmBasicColor SET iColType = 32768 WHERE cColorNo = '08' AND IFNULL(iColType, 0) = 0;
INSERT INTO KmBasicColor (MID, cColorNo, cColor, cColorEN, iColType, iSerialNo, bSelected, cBranchCode) SELECT '{DE007209-0000-4000-8000-000000000000}', '09', '酒红', 'Burgundy', 2097280, (SELECT IFNULL(MAX(b.iSerialNo), 0) + 1 FROM KmBasicColor b), 0, '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KmBasicColor WHERE cColorNo = '09');
INSERT INTO KmBasicColor (MID, cColorNo, cColor, cColorEN, iColType, iSerialNo, bSelected, cBranchCode) SELECT '{DE007210-0000-4000-8000-000000000000}', '10', '天蓝', 'Sky blue', 15453831, (SELECT IFNULL(MAX(b.iSerialNo), 0) + 1 FROM KmBasicColor b), 0, '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KmBasicColor WHERE cColorNo = '10');
INSERT INTO KmBasicColor (MID, cColorNo, cColor, cColorEN, iColType, iSerialNo, bSelected, cBranchCode) SELECT '{DE007211-0000-4000-8000-000000000000}', '11', '粉色', 'Pink', 13353215, (SELECT IFNULL(MAX(b.iSerialNo), 0) + 1 FROM KmBasicColor b), 0, '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KmBasicColor WHERE cColorNo = '11');
INSERT INTO KmBasicColor (MID, cColorNo, cColor, cColorEN, iColType, iSerialNo, bSelected, cBranchCode) SELECT '{DE007212-0000-4000-8000-000000000000}', '12', '橙色', 'Orange', 42495, (SELECT IFNULL(MAX(b.iSerialNo), 0) + 1 FROM KmBasicColor b), 0, '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KmBasicColor WHERE cColorNo = '12');
INSERT INTO KmBasicColor (MID, cColorNo, cColor, cColorEN, iColType, iSerialNo, bSelected, cBranchCode) SELECT '{DE007213-0000-4000-8000-000000000000}', '13', '紫色', 'Purple', 8388736, (SELECT IFNULL(MAX(b.iSerialNo), 0) + 1 FROM KmBasicColor b), 0, '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KmBasicColor WHERE cColorNo = '13');
INSERT INTO KmBasicColor (MID, cColorNo, cColor, cColorEN, iColType, iSerialNo, bSelected, cBranchCode) SELECT '{DE007214-0000-4000-8000-000000000000}', '14', '咖啡', 'Coffee', 3624559, (SELECT IFNULL(MAX(b.iSerialNo), 0) + 1 FROM KmBasicColor b), 0, '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KmBasicColor WHERE cColorNo = '14');

INSERT INTO KmBasicUnit (MID, cUnitNo, cUnitName, cUnitMark, cBranchCode) SELECT '{DE007309-0000-4000-8000-000000000000}', '09', '双', 'pair', '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KmBasicUnit WHERE cUnitName = '双');
INSERT INTO KmBasicUnit (MID, cUnitNo, cUnitName, cUnitMark, cBranchCode) SELECT '{DE007310-0000-4000-8000-000000000000}', '10', '卷', 'roll', '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KmBasicUnit WHERE cUnitName = '卷');
