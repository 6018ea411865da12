#pragma once

#include <QByteArray>

// A picture chosen for a row (a packing row, a picture slot): the file's bytes and its
// thumbnail. An empty picture removes the row's picture.
struct TRowPicture
{
    QByteArray Picture;
    QByteArray Thumbnail;
};
