#include "core/ui/Borda3D.h"

#include "core/Numeros.h"

namespace vestrel {

namespace {

// A line from the first point up to, but not including, the second, as the frame's lines
// were always drawn; a line of no length draws nothing. Only level and upright lines here.
void Linha(QPainter& superficie, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2)
        return;
    const int x = x2 == x1 ? x2 : x2 + (x2 > x1 ? -1 : 1);
    const int y = y2 == y1 ? y2 : y2 + (y2 > y1 ? -1 : 1);
    superficie.drawLine(x1, y1, x, y);
}

}  // namespace

void Borda_3D(int esquerda, int topo, int direita, int base, QPainter& superficie, uint32_t cor) {
    auto linhas = [&](int desloc) {
        Linha(superficie, esquerda, topo - desloc, direita, topo - desloc);
        Linha(superficie, esquerda, base - desloc, direita, base - desloc);
        Linha(superficie, esquerda - desloc, topo, esquerda - desloc, base);
        Linha(superficie, direita - desloc, topo, direita - desloc, base);
    };
    // Whole-pixel lines, whatever the painter was set to.
    const bool suave = superficie.testRenderHint(QPainter::Antialiasing);
    superficie.setRenderHint(QPainter::Antialiasing, false);
    superficie.setPen(QPen(CorParaQColor(cor), 0));
    linhas(0);
    superficie.setPen(QPen(Qt::white, 0));
    linhas(1);
    superficie.setRenderHint(QPainter::Antialiasing, suave);
}

}  // namespace vestrel
