/*
 * Paints each toolbar picture with QPainter on a 32 by 32 logical square, choosing the drawing by
 * the key's text. Icone_Desenho renders the same drawing twice, at pixel ratios 1 and 2, and puts
 * both pixmaps in one QIcon, so Qt takes the sharper one on a high-density screen. The small
 * helpers draw shared pieces, a sheet with a folded corner, a person and a landscape, into a given
 * rectangle.
 */
#include "designer/editor/Icones_Desenho.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace vestrel {

namespace {

// Logical edge of every icon; all coordinates below lie in 0 to 32.
constexpr int Lado = 32;

const QColor Tinta(40, 44, 52);
const QColor Papel(250, 250, 246);
const QColor Azul(38, 110, 200);
const QColor Verde(46, 150, 90);
const QColor Vermelho(200, 52, 52);
const QColor Ouro(222, 170, 40);

// Round joins and caps keep thin strokes smooth when antialiased.
QPen Caneta(const QColor& c, double w = 1.6) {
    QPen p(c, w);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// A sheet with its top right corner cut 7 px in. The two extra lines draw the fold, so the corner
// reads as turned down.
void Folha(QPainter& p, const QRectF& r) {
    QPainterPath caminho;
    caminho.moveTo(r.left(), r.top());
    caminho.lineTo(r.right() - 7, r.top());
    caminho.lineTo(r.right(), r.top() + 7);
    caminho.lineTo(r.right(), r.bottom());
    caminho.lineTo(r.left(), r.bottom());
    caminho.closeSubpath();
    p.setPen(Caneta(Tinta, 1.4));
    p.setBrush(Papel);
    p.drawPath(caminho);
    p.drawLine(QPointF(r.right() - 7, r.top()), QPointF(r.right() - 7, r.top() + 7));
    p.drawLine(QPointF(r.right() - 7, r.top() + 7), QPointF(r.right(), r.top() + 7));
}

// The head sits at 36% of the height with a radius of a fifth of the width. The body is one cubic
// curve from 14% to 86% across, so it scales with the rectangle.
void Pessoa(QPainter& p, const QRectF& r, const QColor& cor) {
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    const double cx = r.center().x();
    p.drawEllipse(QPointF(cx, r.top() + r.height() * 0.36), r.width() * 0.2, r.width() * 0.2);
    QPainterPath corpo;
    corpo.moveTo(r.left() + r.width() * 0.14, r.bottom());
    corpo.cubicTo(r.left() + r.width() * 0.14, r.top() + r.height() * 0.58, r.right() - r.width() * 0.14,
                  r.top() + r.height() * 0.58, r.right() - r.width() * 0.14, r.bottom());
    corpo.closeSubpath();
    p.drawPath(corpo);
}

// A framed sky, a sun at 28% across and 30% down, and a hill outline inset 1 px so it stays inside
// the frame.
void Paisagem(QPainter& p, const QRectF& r) {
    p.setPen(Caneta(Tinta, 1.4));
    p.setBrush(QColor(214, 234, 250));
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Ouro);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.3), 2.6, 2.6);
    QPainterPath monte;
    monte.moveTo(r.left() + 1, r.bottom() - 1);
    monte.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45);
    monte.lineTo(r.left() + r.width() * 0.62, r.top() + r.height() * 0.7);
    monte.lineTo(r.left() + r.width() * 0.78, r.top() + r.height() * 0.55);
    monte.lineTo(r.right() - 1, r.bottom() - 1);
    monte.closeSubpath();
    p.setBrush(Verde);
    p.drawPath(monte);
}

// Each known key draws its own picture; an unknown key draws nothing, leaving the pixmap
// transparent.
void Desenha(QPainter& p, const QString& chave) {
    // A 24 px square inset 4 px from each edge, used by the round AJUDA and FECHAR badges.
    const QRectF caixa(4, 4, Lado - 8, Lado - 8);
    if (chave == QLatin1String("NOVO")) {
        Folha(p, QRectF(7, 3, 18, 25));
        p.setPen(Caneta(Verde, 2.4));
        p.drawLine(QPointF(22, 17), QPointF(22, 29));
        p.drawLine(QPointF(16, 23), QPointF(28, 23));
    } else if (chave == QLatin1String("ABRIR")) {
        p.setPen(Caneta(Tinta, 1.4));
        p.setBrush(Ouro.darker(115));
        p.drawRoundedRect(QRectF(3, 8, 24, 18), 2, 2);
        p.setBrush(Ouro);
        QPainterPath tampa;
        tampa.moveTo(6, 13);
        tampa.lineTo(29, 13);
        tampa.lineTo(25, 26);
        tampa.lineTo(3, 26);
        tampa.closeSubpath();
        p.drawPath(tampa);
    } else if (chave == QLatin1String("SALVAR")) {
        p.setPen(Caneta(Tinta, 1.4));
        p.setBrush(Azul);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Papel);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(8, 17, 16, 11));
    } else if (chave == QLatin1String("IMPRIMIR")) {
        p.setPen(Caneta(Tinta, 1.4));
        p.setBrush(Papel);
        p.drawRect(QRectF(9, 3, 14, 9));
        p.setBrush(QColor(120, 126, 138));
        p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
        p.setBrush(Papel);
        p.drawRect(QRectF(9, 19, 14, 10));
        p.setPen(Caneta(Verde, 2));
        p.drawPoint(QPointF(25, 15));
    } else if (chave == QLatin1String("VISUALIZAR")) {
        Folha(p, QRectF(4, 3, 18, 24));
        p.setPen(Caneta(Azul, 2.6));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(18, 17), 6, 6);
        p.drawLine(QPointF(22.5, 21.5), QPointF(28, 27));
    } else if (chave == QLatin1String("EXCLUIR")) {
        p.setPen(Caneta(Tinta, 1.4));
        p.setBrush(QColor(210, 214, 222));
        p.drawRect(QRectF(8, 9, 16, 19));
        p.drawRect(QRectF(5, 6, 22, 3));
        p.drawRect(QRectF(13, 3, 6, 3));
        p.setPen(Caneta(Vermelho, 1.6));
        for (double x : {12.0, 16.0, 20.0})
            p.drawLine(QPointF(x, 12), QPointF(x, 25));
    } else if (chave == QLatin1String("AJUDA")) {
        p.setPen(Caneta(Tinta, 1.4));
        p.setBrush(Azul);
        p.drawEllipse(caixa);
        p.setPen(Papel);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(17);
        p.setFont(f);
        p.drawText(caixa, Qt::AlignCenter, QStringLiteral("?"));
    } else if (chave == QLatin1String("HOME")) {
        p.setPen(Caneta(Tinta, 1.4));
        p.setBrush(Papel);
        p.drawRect(QRectF(8, 15, 16, 13));
        p.setBrush(Vermelho);
        QPainterPath telhado;
        telhado.moveTo(4, 16);
        telhado.lineTo(16, 5);
        telhado.lineTo(28, 16);
        telhado.closeSubpath();
        p.drawPath(telhado);
        p.setBrush(QColor(120, 80, 40));
        p.drawRect(QRectF(14, 20, 5, 8));
    } else if (chave == QLatin1String("FECHAR")) {
        p.setPen(Caneta(Tinta, 1.4));
        p.setBrush(Vermelho);
        p.drawEllipse(caixa);
        p.setPen(Caneta(Papel, 3));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    } else if (chave == QLatin1String("FOTO")) {
        p.setPen(Caneta(Tinta, 1.4));
        p.setBrush(QColor(200, 228, 240));
        p.drawRect(QRectF(7, 3, 18, 25));
        // The clip is saved and restored so it limits only the person, keeping the body inside the
        // photo frame.
        p.save();
        p.setClipRect(QRectF(8, 4, 16, 23));
        Pessoa(p, QRectF(8, 6, 16, 22), QColor(70, 90, 120));
        p.restore();
    } else if (chave == QLatin1String("IMAGEM")) {
        Paisagem(p, QRectF(3, 6, 26, 20));
    } else if (chave == QLatin1String("TEXTO")) {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setBold(true);
        f.setPixelSize(24);
        p.setFont(f);
        p.setPen(Tinta);
        p.drawText(QRectF(0, 0, Lado, Lado), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(Caneta(Azul, 2));
        p.drawLine(QPointF(6, 29), QPointF(26, 29));
    } else if (chave == QLatin1String("CAMPO")) {
        p.setPen(Caneta(Tinta, 1.4));
        p.setBrush(Papel);
        p.drawRoundedRect(QRectF(2, 9, 28, 14), 2, 2);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setBold(true);
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(Azul);
        p.drawText(QRectF(2, 9, 28, 14), Qt::AlignCenter, QStringLiteral("abc"));
    } else if (chave == QLatin1String("RETA")) {
        p.setPen(Caneta(Tinta, 2.6));
        p.drawLine(QPointF(6, 26), QPointF(26, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(Azul);
        p.drawEllipse(QPointF(6, 26), 2.6, 2.6);
        p.drawEllipse(QPointF(26, 6), 2.6, 2.6);
    } else if (chave == QLatin1String("MOLDURA")) {
        p.setPen(Caneta(Tinta, 2.4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(5, 7, 22, 18), 5, 5);
    } else if (chave == QLatin1String("IMAGEMFUNDO")) {
        Paisagem(p, QRectF(2, 4, 28, 24));
        p.setPen(Caneta(Papel, 1.2));
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawRect(QRectF(9, 11, 14, 10));
    } else if (chave == QLatin1String("LOGO")) {
        // Ten points alternate between the outer radius 13 and the inner 5.5, each 36 degrees on
        // from the last, starting straight up. For k = 0 the angle is -90 degrees, giving (16, 4);
        // for k = 1 it is -54 degrees at radius 5.5, giving about (19.2, 12.5).
        QPainterPath estrela;
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5;
            const double r = (k % 2 == 0) ? 13 : 5.5;
            const QPointF ponto(16 + r * std::cos(a), 17 + r * std::sin(a));
            if (k == 0)
                estrela.moveTo(ponto);
            else
                estrela.lineTo(ponto);
        }
        estrela.closeSubpath();
        p.setPen(Caneta(Tinta, 1.3));
        p.setBrush(Ouro);
        p.drawPath(estrela);
    }
}

}  // namespace

// For scale 2 the pixmap is 64 by 64 pixels. With a pixel ratio of 2, the same 32-unit drawing
// fills it at double detail.
QIcon Icone_Desenho(const QString& chave) {
    QIcon icone;
    for (int escala : {1, 2}) {
        QPixmap img(Lado * escala, Lado * escala);
        img.setDevicePixelRatio(escala);
        // Filled transparent first, so whatever a drawing leaves unpainted shows the toolbar
        // behind it.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        Desenha(p, chave);
        // The painter is ended before the pixmap is added, so the icon gets the finished image.
        p.end();
        icone.addPixmap(img);
    }
    return icone;
}

}  // namespace vestrel
