#pragma once

#include "base/Result.h"
#include "db/SqlExecutor.h"
#include "sheets/MaterialType.h"

// The material-type tree (KmMaterialType). Every write is one transaction whose checks are
// locking reads, so two users cannot both take a code or a name, nor add a sub-type to a
// type that is being deleted. Refusals come back as TMaterialError codes.
class MaterialTypeRepository
{
public:
    explicit MaterialTypeRepository(SqlExecutor data) : FSql(std::move(data)) {}

    // Every type, ordered by code, parent and serial.
    [[nodiscard]] Result<TMaterialTypes> Load() const;

    // Writes a new type (under its ParentCode, whose kind it takes) or changes an existing
    // one. A renamed type takes its materials along: their stored type name at its level
    // is renamed with it. Yields the stored row (trimmed texts).
    [[nodiscard]] Result<TMaterialType> Save(const TMaterialType& type, bool isNew) const;

    // Deletes a type without materials and without sub-types.
    [[nodiscard]] Status Remove(const QString& mid) const;

private:
    SqlExecutor FSql;
};
