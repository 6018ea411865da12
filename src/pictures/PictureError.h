#pragma once

// Refusals of the picture operations, told apart by the forms (the codes of Status and
// Result); database failures keep the data layer's codes.
enum class TPictureError : int
{
    EmptyPicture = 95001, // the row has no picture ("数据库文件为空,无法继续操作")
    UnknownFormat,        // no reader understands the bytes ("不能识别的文件格式")
    EncodeFailed,         // the JPEG could not be made ("截图保存失败")
    NotExported,          // a format that is not exported (only JPEG, PNG, BMP, EMF)
    UnsafeName,           // a stored name that is not a plain file name
    WriteFailed,          // the file could not be written
    SheetVanished,        // the process sheet was deleted or never existed
    OthersSheet,          // another user's sheet, without the right to work on it
    NotAllowed,           // a viewer table, column or condition outside the fixed list
    NoSuchRow,            // the row to write into is gone
};
