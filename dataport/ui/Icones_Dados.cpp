/*
 * Draws the picture-button icons in code. Each function passes a drawing lambda to Desenha, which
 * paints it onto a fresh transparent 32-pixel square and wraps the result in a QIcon. The
 * coordinates are fixed in that 32-by-32 space, with (16,16) the centre.
 */
#include "dataport/ui/Icones_Dados.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace vestrel::impexp {
namespace {

constexpr int kLado = 32;

template <typename Desenho>
QIcon Desenha(Desenho desenho) {
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    desenho(g);
    // The painter is ended before the pixmap becomes an icon, so the drawing is finished and no
    // painter is still active on it.
    g.end();
    return QIcon(p);
}

}  // namespace

QIcon Icone_Lapis() {
    return Desenha([](QPainter& g) {
        // The origin moves to the centre and turns by -45 degrees. The pencil is drawn along the x
        // axis and comes out slanted: body from -9 to 8, eraser from 8 to 12, wooden tip from -9
        // to -15, lead dot at -14.
        g.translate(16, 16);
        g.rotate(-45);
        g.setPen(QPen(QColor(60, 60, 60), 1));
        g.setBrush(QColor(240, 190, 40));
        g.drawRect(QRectF(-9, -3.5, 17, 7));
        g.setBrush(QColor(230, 120, 130));
        g.drawRect(QRectF(8, -3.5, 4, 7));
        g.setBrush(QColor(235, 205, 160));
        QPainterPath ponta;
        ponta.moveTo(-9, -3.5);
        ponta.lineTo(-15, 0);
        ponta.lineTo(-9, 3.5);
        ponta.closeSubpath();
        g.drawPath(ponta);
        g.setBrush(QColor(40, 40, 40));
        g.drawEllipse(QPointF(-14, 0), 1.2, 1.2);
    });
}

QIcon Icone_Regua() {
    return Desenha([](QPainter& g) {
        g.translate(16, 16);
        g.rotate(-30);
        g.setPen(QPen(QColor(90, 70, 20), 1));
        g.setBrush(QColor(245, 215, 110));
        g.drawRect(QRectF(-14, -5, 28, 10));
        // Ticks every 3 pixels from -12 to 12 hang from the top edge (y -5). Even positions such
        // as -12, -6 and 0 reach y 0, while odd ones such as -9 and 3 stop at y -2, so long and
        // short ticks alternate.
        for (int i = -12; i <= 12; i += 3)
            g.drawLine(QPointF(i, -5), QPointF(i, (i % 2 == 0) ? 0 : -2));
    });
}

QIcon Icone_Asterisco() {
    return Desenha([](QPainter& g) {
        g.setPen(QPen(QColor(20, 140, 40), 5, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            // Three lines through the centre at 90, 150 and 210 degrees, radius 11, give six arms
            // 60 degrees apart. The sine is subtracted for y because screen y grows downward.
            const double a = qDegreesToRadians(90.0 + i * 60.0);
            g.drawLine(QPointF(16 + 11 * std::cos(a), 16 - 11 * std::sin(a)),
                       QPointF(16 - 11 * std::cos(a), 16 + 11 * std::sin(a)));
        }
    });
}

QIcon Icone_Pasta(bool verde) {
    return Desenha([verde](QPainter& g) {
        const QColor cor = verde ? QColor(40, 160, 60) : QColor(235, 190, 60);
        g.setPen(QPen(cor.darker(150), 1));
        g.setBrush(cor.darker(115));
        g.drawRoundedRect(QRectF(3, 7, 11, 6), 1.5, 1.5);
        g.drawRoundedRect(QRectF(3, 10, 26, 17), 2, 2);
        g.setBrush(cor);
        QPainterPath frente;
        frente.moveTo(6, 14);
        frente.lineTo(30, 14);
        frente.lineTo(27, 27);
        frente.lineTo(3, 27);
        frente.closeSubpath();
        g.drawPath(frente);
    });
}

QIcon Icone_Ajuda() {
    return Desenha([](QPainter& g) {
        g.setPen(QPen(QColor(20, 70, 160), 1));
        g.setBrush(QColor(50, 110, 210));
        g.drawEllipse(QRectF(3, 3, 26, 26));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(20);
        f.setBold(true);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon Icone_Seta(bool cima) {
    return Desenha([cima](QPainter& g) {
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        QPainterPath seta;
        if (cima) {
            seta.moveTo(16, 6);
            seta.lineTo(27, 22);
            seta.lineTo(5, 22);
        } else {
            seta.moveTo(16, 26);
            seta.lineTo(27, 10);
            seta.lineTo(5, 10);
        }
        seta.closeSubpath();
        g.drawPath(seta);
    });
}

}  // namespace vestrel::impexp
