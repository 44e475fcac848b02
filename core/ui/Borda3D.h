#pragma once
// The etched frame drawn around panels of the main window, the designer and the about window.

#include <QPainter>
#include <cstdint>

namespace vestrel {

// Draws the rectangle (esquerda, topo)-(direita, base) in `cor` (0x00BBGGRR), then the top
// and bottom edges one unit higher and the left and right edges one unit further left in
// white. Each line stops one pixel short of its end point, so the white lines never cut
// the coloured edges. The painter is left drawing in white.
void Borda_3D(int esquerda, int topo, int direita, int base, QPainter& superficie, uint32_t cor);

}  // namespace vestrel
