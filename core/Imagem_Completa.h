#pragma once
// Whether the bytes of a picture hold the whole picture. The decoders of BMP, JPEG, GIF and XBM
// take a picture cut short as a good one and leave the missing pixels as whatever the memory held
// (a JPEG's come out grey); the other formats' decoders refuse a cut picture themselves. The
// picture reader (core/Arquivo_Imagem.h) asks this before it decodes, for a file and for a
// picture block of a card file alike. Widget-free.

#include <QByteArray>

namespace vestrel {

// BMP: the header is whole and the pixel rows it announces are all there (for RLE, the stream
// gives every pixel of every row and reaches its end mark within the bytes). JPEG: its segments
// and scans follow one another to the end-of-picture mark (whatever a writer puts after it, a
// phone's motion clip included, is not looked at). GIF: every block is whole up to the trailer
// (or up to the end of the bytes right after a whole picture). XBM: the list of bits is closed.
// Other formats: true.
bool Imagem_Completa(const QByteArray& bytes);

}  // namespace vestrel
