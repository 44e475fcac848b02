#pragma once
// Where the objects of a card side lie on the design surface, in design pixels: which object a
// press picks, how close a point is to a line, where the selection handles stand, and the
// record a new object starts with.

#include "designer/model/Objeto_Cartao.h"
#include "designer/model/Vistas_Objeto.h"

#include <QPointF>
#include <QRectF>
#include <array>

namespace vestrel {

// True when the point lies closer than 5 pixels to the segment (x1, y1)-(x2, y2); beyond the
// ends the distance is to the nearer end point.
bool Perto_da_Linha(double px, double py, int x1, int y1, int x2, int y2);

// True for the kinds shown as a box that takes the mouse itself (FOTO, IMAGEM, TEXTO, CAMPO, LOGO).
bool E_Caixa(int16_t tipo);

// The box under the point: objects stack in index order, so of overlapping boxes the one with
// the highest index is on top. 0 when none.
int Caixa_Em(const Cartao& cartao, QPointF ponto);

// The line or frame a press on the surface picks: a live line closer than 5 pixels, or a live
// frame with an edge closer than 5 pixels (its inside is no hit); the lowest index wins. 0 when none.
int Linha_Ou_Moldura_Em(const Cartao& cartao, QPointF ponto);

// Top-left corners of the eight 5 x 5 handles around a contour at (L, T) of size W x H, in the
// order 0 top left, 1 top middle, 2 top right, 3 right middle, 4 bottom right, 5 bottom middle,
// 6 bottom left, 7 left middle.
std::array<QPointF, 8> Alcas_Contorno(const QRectF& contorno);
inline constexpr int Lado_Alca = 5;
// True when the point lies on one of the 5 x 5 pixels of the handle whose top-left corner is
// given: the pixels from the corner on, the sixth row and column no longer.
bool Na_Alca(QPointF canto, QPointF ponto);

// The record of a new object of a kind, W x H at (0, 0) (a line from (10, 10) to (40, 40)),
// thickness 1, every other field zero or empty but the kind's own starting values. TEXTO and
// CAMPO take `fonteCaixa` as their text (CAMPO: value) font, CAMPO takes `fonteTitulo` for its title.
Objeto_Cartao Objeto_Novo(int16_t tipo, int largura, int altura, const Fonte_Objeto& fonteCaixa,
                          const Fonte_Objeto& fonteTitulo);

}  // namespace vestrel
