#pragma once
// JPEG in and out by the JPEG library straight from and into a picture's own pixels.
//
// Decoding: a plain JPEG decoded by the JPEG library straight into the picture's own pixels, without the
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
//
// Encoding: a 32-bit picture handed to the library as it lies in memory, where the toolkit's
// writer first copies every row into 24-bit pixels; the file is the writer's, byte for byte
// (JFIF header and density, quality, tables made for the picture).

#include <QByteArray>
#include <QImage>
#include <optional>

namespace vestrel {

// The picture of a plain JPEG whose decoded pixels take at most `maiorBytes` bytes (at four bytes
// a pixel); nullopt when the bytes are not such a file or the library stopped on them, for the
// toolkit's reader to decide.
std::optional<QImage> Decodifica_Jpeg_Direto(const QByteArray& bytes, qint64 maiorBytes);

// The JPEG file the toolkit's writer makes of `imagem` at `qualidade` (1..90) with optimised
// Huffman tables (QImageWriter::setOptimizedWrite); empty when the picture is not one taken here
// (not Format_RGB32, or carrying texts or a colour space the writer would store, or empty) or the
// library stopped, for the caller to hand it to the toolkit's writer.
QByteArray Codifica_Jpeg_Direto(const QImage& imagem, int qualidade);

}  // namespace vestrel
