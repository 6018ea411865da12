-- Every row below the node pNode (its children first in sibling order, each followed by
-- its own subtree). Siblings of equal or no serial number follow their keys. With pFlag = 1 the node itself is included as the top level.
CREATE PROCEDURE SP_GetChildrenNodes(IN pNode VARCHAR(38), IN pUser VARCHAR(30), IN pFlag INT)
READS SQL DATA
BEGIN
  WITH RECURSIVE tree AS (
    SELECT t.MID, t.PreMID, t.cTypeName, t.cTypeNo, t.cDesc, t.iSerialNo, t.cBranchCode, t.bselect, 0 AS iLevel,
           CAST('' AS CHAR(2000)) AS cPath
      FROM KmNormalType t
     WHERE t.MID = pNode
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
