#pragma once
// Stretching a picture to a size in a print quality's stretch mode.
//
// Modes 1, 2 and 4 gather pixels when a picture shrinks: every target pixel takes, channel by
// channel, the darkest (1, black on white) or the lightest (2, white on black) of the source
// pixels that fall into it, so a line one pixel thin survives any shrinking in its colour, or
// their average (4, halftone). Mode 3 (colour on colour) takes one source pixel per target pixel
// and drops the others. Where a picture grows, modes 1 to 3 repeat pixels and 4 blends them.

#include <QImage>
#include <QSize>
#include <cstdint>

namespace vestrel {

// True when stretching a picture of size `de` to `para` in `modo` gathers pixels (modes 1, 2
// and 4 shrinking along at least one axis): Estica_Imagem makes them. Otherwise a painter's
// plain or smooth stretch (Transformacao_Impressao) gives the mode's pixels; a painter's smooth
// stretch blends only the nearest pixels, and drops the others where a picture shrinks to less
// than half.
bool Estica_Juntando(QSize de, QSize para, int16_t modo);

// The picture stretched to `tamanho` (its proportions not kept) in `modo`. A picture with
// transparency keeps it: in modes 1 and 2 a target pixel is as opaque as the most opaque pixel
// it gathers, and fully transparent pixels give no colour. A null picture or an empty size give
// a null picture.
QImage Estica_Imagem(const QImage& imagem, QSize tamanho, int16_t modo);

}  // namespace vestrel
