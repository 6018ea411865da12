#pragma once

// Refusals of the material library's writes; the dialogs show a text for each. They start
// far above the server's numbers and those of the database layer.
enum class TMaterialError : int
{
    NumberEmpty = 92001,
    NumberTaken,
    NameEmpty,
    NameTaken,
    BigTypeEmpty,
    TypeCodeEmpty,
    TypeCodeTaken,
    TypeNameEmpty,
    TypeNameTaken,
    TypeKindEmpty,
    TypeHasMaterials,
    TypeHasChildren,
    TypeTooDeep, // a small type cannot receive sub-types
};
