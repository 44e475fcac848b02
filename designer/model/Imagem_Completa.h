#pragma once
// Whether the bytes of an embedded picture hold the whole picture. The decoders take a picture
// cut short as a good one and leave the missing pixels as whatever the memory held; a card
// file's picture block must therefore be checked before it is decoded.

#include <QByteArray>

namespace vestrel {

// BMP: the header is whole and the pixel rows it announces are all there (for RLE, the stream
// gives every pixel of every row and reaches its end mark within the bytes). JPEG: the data
// ends with the end-of-picture mark. Other formats: their decoder refuses a cut (true here).
bool Imagem_Completa(const QByteArray& bytes);

}  // namespace vestrel
