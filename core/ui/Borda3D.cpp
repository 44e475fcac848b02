#include "core/ui/Borda3D.h"

#include "core/Numeros.h"

namespace vestrel {

void Borda_3D(int esquerda, int topo, int direita, int base, QPainter& superficie, uint32_t cor) {
    auto linhas = [&](int desloc) {
        superficie.drawLine(esquerda, topo - desloc, direita, topo - desloc);
        superficie.drawLine(esquerda, base - desloc, direita, base - desloc);
        superficie.drawLine(esquerda - desloc, topo, esquerda - desloc, base);
        superficie.drawLine(direita - desloc, topo, direita - desloc, base);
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
