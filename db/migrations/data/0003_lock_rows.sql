-- Named locks as rows: a transaction that must serialise with others (creating a process
-- sheet under a number that must not exist twice) takes its name's row as its first
-- statement. GET_LOCK is not used: a Galera node refuses it. The rows are made on first
-- use, so the table starts empty.
CREATE TABLE `KmLockRow` (
  `cName` VARCHAR(64) NOT NULL,
  `n` BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`cName`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
