/*
 * Hit-testing, handle placement and new-object records for a card side, in design pixels. The two
 * pickers walk objects 1 to Total_Objetos, bounded by the vector's size, and skip objects that are
 * not live. They read each record through Le_Caixa or Le_Reta and return 0 when nothing is hit,
 * since index 0 is never tested. Perto_da_Linha serves the line and frame test, Alcas_Contorno and
 * Na_Alca place and test the handles, and Objeto_Novo builds a record through the Grava writers.
 */
#include "designer/model/Geometria_Objetos.h"

#include <cmath>

namespace vestrel {

bool Perto_da_Linha(double px, double py, int x1, int y1, int x2, int y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double qx = x1;
    double qy = y1;
    // A segment of zero length keeps its start point as the nearest point and skips the division
    // by zero.
    if (dx != 0 || dy != 0) {
        // t is the point's projection along the segment as a fraction of its length. Below 0 the
        // start point stays nearest. For segment (0,0)-(10,0), point (5,3) gives t = 0.5, nearest
        // point (5,0), distance 3, so it is a hit. Point (15,3) gives t = 1.5, nearest point
        // (10,0), distance about 5.83, so it is no hit.
        const double t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
        if (t > 1) {
            qx = x2;
            qy = y2;
        } else if (t >= 0) {
            qx = x1 + t * dx;
            qy = y1 + t * dy;
        }
    }
    const float distancia = static_cast<float>(std::sqrt((px - qx) * (px - qx) + (py - qy) * (py - qy)));
    return distancia < 5.0f;
}

bool E_Caixa(int16_t tipo) {
    return tipo == Tipo_Objeto::FOTO || tipo == Tipo_Objeto::IMAGEM || tipo == Tipo_Objeto::TEXTO ||
           tipo == Tipo_Objeto::CAMPO || tipo == Tipo_Objeto::LOGO;
}

int Caixa_Em(const Cartao& cartao, QPointF ponto) {
    // Taking the smaller of the count and the last stored index stops a larger count from indexing
    // past the end.
    const int ultimo = std::min<int>(cartao.Total_Objetos, static_cast<int>(cartao.Objetos.size()) - 1);
    // Walking down from the highest index meets the topmost box first. The right and bottom edges
    // lie outside the box.
    for (int i = ultimo; i >= 1; --i) {
        if (!cartao.Objeto_Vivo(i) || !E_Caixa(cartao.Objetos[i].Tipo))
            continue;
        const QRect r = Le_Caixa(cartao.Objetos[i]).Retangulo();
        if (ponto.x() >= r.left() && ponto.x() < r.left() + r.width() && ponto.y() >= r.top() &&
            ponto.y() < r.top() + r.height())
            return i;
    }
    return 0;
}

int Linha_Ou_Moldura_Em(const Cartao& cartao, QPointF ponto) {
    const double px = ponto.x();
    const double py = ponto.y();
    const int ultimo = std::min<int>(cartao.Total_Objetos, static_cast<int>(cartao.Objetos.size()) - 1);
    for (int i = 1; i <= ultimo; ++i) {
        if (!cartao.Objeto_Vivo(i))
            continue;
        const Objeto_Cartao& o = cartao.Objetos[i];
        if (o.Tipo == Tipo_Objeto::RETA) {
            const Vista_Reta r = Le_Reta(o);
            if (Perto_da_Linha(px, py, r.Inicio.x(), r.Inicio.y(), r.Fim.x(), r.Fim.y()))
                return i;
        } else if (o.Tipo == Tipo_Objeto::FORMAS) {
            const Caixa_Objeto c = Le_Caixa(o);
            const int x = c.X, y = c.Y, w = c.Largura, h = c.Altura;
            // Only the four edges are tested, so a press inside a frame falls through to later
            // objects.
            if (Perto_da_Linha(px, py, x, y, x + w, y) || Perto_da_Linha(px, py, x, y, x, y + h) ||
                Perto_da_Linha(px, py, x, y + h, x + w, y + h) ||
                Perto_da_Linha(px, py, x + w, y, x + w, y + h))
                return i;
        }
    }
    return 0;
}

std::array<QPointF, 8> Alcas_Contorno(const QRectF& c) {
    const double L = c.x(), T = c.y(), W = c.width(), H = c.height();
    // Each corner sits 2 pixels up and left of its contour point, so the 5-pixel square spans 2
    // pixels either side. A contour at L = 10 gives handle columns 8 to 12.
    return {QPointF(L - 2, T - 2),         QPointF(L + W / 2 - 2, T - 2),
            QPointF(L + W - 2, T - 2),     QPointF(L + W - 2, T + H / 2 - 2),
            QPointF(L + W - 2, T + H - 2), QPointF(L + W / 2 - 2, T + H - 2),
            QPointF(L - 2, T + H - 2),     QPointF(L - 2, T + H / 2 - 2)};
}

bool Na_Alca(QPointF canto, QPointF ponto) {
    return ponto.x() >= canto.x() && ponto.x() < canto.x() + Lado_Alca && ponto.y() >= canto.y() &&
           ponto.y() < canto.y() + Lado_Alca;
}

Objeto_Cartao Objeto_Novo(int16_t tipo, int largura, int altura, const Fonte_Objeto& fonteCaixa,
                          const Fonte_Objeto& fonteTitulo) {
    Objeto_Cartao o{};
    o.Tipo = tipo;
    o.Espessura = 1;
    switch (tipo) {
        case Tipo_Objeto::RETA: {
            Vista_Reta r;
            r.Inicio = QPoint(10, 10);
            r.Fim = QPoint(40, 40);
            r.Espessura = 1;
            Grava(o, r);
            return o;
        }
        case Tipo_Objeto::FORMAS: {
            Vista_Forma f;
            f.Caixa = {0, 0, static_cast<int16_t>(largura), static_cast<int16_t>(altura)};
            f.Forma = 0;
            f.Tipo_Moldura = Moldura::Retangular;
            f.Espessura = 1;
            Grava(o, f);
            return o;
        }
        default:
            break;
    }
    // Lines and frames have returned above. Every other kind starts as a plain box, and TEXTO and
    // CAMPO then add their own fields.
    Grava(o, Caixa_Objeto{0, 0, static_cast<int16_t>(largura), static_cast<int16_t>(altura)});
    if (tipo == Tipo_Objeto::TEXTO) {
        Vista_Numeracao n;
        n.Inicio = 0;
        n.Digitos = 5;
        n.Passo_Ou_Limite = QStringLiteral("0");
        n.Zeros_a_Esquerda = false;
        n.Nao_Repetir = true;
        Grava(o, n);
        o.Tipo_Moldura = Moldura::Sem_Moldura;
        Fonte_Objeto f = fonteCaixa;
        f.Cor = 0;
        Grava_Fonte_Texto(o, f);
    } else if (tipo == Tipo_Objeto::CAMPO) {
        // Starts from the record as it now stands, so only the field number and the fonts are
        // changed.
        Vista_Campo c = Le_Campo(o);
        c.Numero_Campo = 0;
        c.Fonte_Valor = fonteCaixa;
        c.Fonte_Valor.Cor = 0;
        c.Fonte_Titulo = fonteTitulo;
        Grava(o, c);
    }
    return o;
}

}  // namespace vestrel
