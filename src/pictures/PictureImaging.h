#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Thumbnails and conversions of stored pictures, in memory: bytes in, bytes out, no
// scratch file. Metafiles (EMF) are drawn through libemf2svg and Qt's SVG renderer, the
// other formats through Qt's image readers. Safe on any thread.
namespace PictureImaging {

inline constexpr int ThumbnailSize = 128;
inline constexpr int MetafileThumbnailSize = 200;

// The picture as an image; a metafile at its own size. Fails for an empty picture or one
// no reader understands.
[[nodiscard]] Result<QImage> Load(const QByteArray& picture);

// The thumbnail of `picture` whose longer side is at most `size`: a JPEG that fits is
// returned unchanged, any other picture that fits is re-encoded as JPEG at its own size,
// a larger one is scaled smoothly so that its longer side is `size` (the other side keeps
// the aspect ratio, rounded).
[[nodiscard]] Result<QByteArray> MakeThumbnail(const QByteArray& picture, int size = ThumbnailSize);

// A metafile drawn as a JPEG of at most 200×200 (its own size when it fits).
[[nodiscard]] Result<QByteArray> MakeMetafileThumbnail(const QByteArray& metafile);

// The picture encoded as JPEG.
[[nodiscard]] Result<QByteArray> ConvertToJpeg(const QByteArray& picture);

// The size a metafile's header gives (its bounds, else its frame on the reference
// device); invalid when the bytes are no metafile.
QSize MetafileSize(const QByteArray& metafile);
// The metafile drawn on a white image of `size`.
[[nodiscard]] Result<QImage> RenderMetafile(const QByteArray& metafile, const QSize& size);

// The size scaled down so that its longer side is `limit`, the other rounded (at least 1);
// unchanged when both sides fit.
QSize FitWithin(const QSize& size, int limit);

// An image as JPEG bytes (transparent parts on white).
[[nodiscard]] Result<QByteArray> EncodeJpeg(const QImage& image);

} // namespace PictureImaging
