#pragma once
// A plain JPEG decoded by the JPEG library straight into the picture's own pixels, without the
// toolkit's picture reader between them: the library writes each row as 32-bit pixels (or 8-bit
// grey) where the reader would write 24-bit rows and then copy them into 32-bit ones. The
// library, its settings (exact integer transform, smooth chroma upsampling) and the picture's
// format, size and dots per metre are those of the toolkit's JPEG reader, so the picture is the
// same to the bit. Widget-free.
//
// Only a plain file is decoded here: one sequential frame of grey or colour (YCbCr or RGB), with
// no segment the toolkit's reader reads for itself (EXIF orientation, colour profile, comments,
// Adobe's colour marker), decoded without a single warning of the library. Everything else (a
// phone's portrait with its orientation, progressive or CMYK files, a damaged stream, a picture
// too large) is left to the toolkit's reader, which then behaves, and warns, as ever.

#include <QByteArray>
#include <QImage>
#include <optional>

namespace vestrel {

// The picture of a plain JPEG whose decoded pixels take at most `maiorBytes` bytes (at four bytes
// a pixel); nullopt when the bytes are not such a file or the library stopped on them, for the
// toolkit's reader to decide.
std::optional<QImage> Decodifica_Jpeg_Direto(const QByteArray& bytes, qint64 maiorBytes);

}  // namespace vestrel
