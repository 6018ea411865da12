-- The classification tree below the root named pRootName (a row without parent). With
-- pFlag = 1 the root itself is the top level, otherwise its children are. Branch and user
-- are accepted for the callers' sake; every row belongs to the one company branch.
-- Siblings of equal or no serial number follow their keys, so the order is always the same.
CREATE PROCEDURE SP_SearchType(IN pBranch VARCHAR(38), IN pRootName VARCHAR(100), IN pUser VARCHAR(30), IN pFlag INT)
READS SQL DATA
BEGIN
  WITH RECURSIVE tree AS (
    SELECT t.MID, t.PreMID, t.cTypeName, t.cTypeNo, t.cDesc, t.iSerialNo, t.cBranchCode, t.bselect, 0 AS iLevel,
           CAST(CONCAT(LPAD(IFNULL(t.iSerialNo, 0), 10, '0'), ':', t.MID) AS CHAR(2000)) AS cPath
      FROM KmNormalType t
     WHERE t.cTypeName = pRootName AND IFNULL(t.PreMID, '') = ''
    UNION ALL
    SELECT c.MID, c.PreMID, c.cTypeName, c.cTypeNo, c.cDesc, c.iSerialNo, c.cBranchCode, c.bselect, p.iLevel + 1,
           CONCAT(p.cPath, '/', LPAD(IFNULL(c.iSerialNo, 0), 10, '0'), ':', c.MID)
      FROM KmNormalType c JOIN tree p ON c.PreMID = p.MID
     WHERE p.iLevel < 32
  )
  SELECT MID, PreMID, cTypeName, cTypeNo, cDesc, iSerialNo, cBranchCode, bselect, iLevel
    FROM tree
   WHERE pFlag = 1 OR iLevel > 0
   ORDER BY cPath;
END
