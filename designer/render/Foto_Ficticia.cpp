/*
 * Paints the placeholder portrait in one pass with one painter: a radial-gradient ground over the
 * whole picture, then jacket, collar, neck, face and hair, each later shape drawn over the earlier
 * ones. Coordinates derive from the width L and height A, so the figure stays centred on L / 2.
 */
#include "designer/render/Foto_Ficticia.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vestrel {

QImage Foto_Ficticia() {
    constexpr int L = 240;
    constexpr int A = 320;
    QImage foto(L, A, QImage::Format_RGB32);
    QPainter p(&foto);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Studio ground: blue-grey, lighter behind the head.
    QRadialGradient chao(QPointF(L / 2.0, A * 0.36), A * 0.75);
    chao.setColorAt(0, QColor(206, 218, 230));
    chao.setColorAt(1, QColor(128, 146, 168));
    // Covers every pixel, which a newly made QImage leaves uninitialised.
    p.fillRect(foto.rect(), chao);

    // Shoulders and jacket.
    QPainterPath corpo;
    corpo.moveTo(8, A);
    corpo.cubicTo(10, A * 0.80, 50, A * 0.71, L / 2.0 - 34, A * 0.68);
    corpo.lineTo(L / 2.0 + 34, A * 0.68);
    corpo.cubicTo(L - 50, A * 0.71, L - 10, A * 0.80, L - 8, A);
    corpo.closeSubpath();
    QLinearGradient paleto(0, A * 0.68, 0, A);
    paleto.setColorAt(0, QColor(62, 72, 92));
    paleto.setColorAt(1, QColor(34, 40, 54));
    p.setPen(Qt::NoPen);
    p.setBrush(paleto);
    p.drawPath(corpo);

    // Shirt collar.
    QPainterPath gola;
    gola.moveTo(L / 2.0 - 30, A * 0.68);
    gola.lineTo(L / 2.0, A * 0.80);
    gola.lineTo(L / 2.0 + 30, A * 0.68);
    gola.closeSubpath();
    p.setBrush(QColor(236, 238, 242));
    p.drawPath(gola);

    // Neck and head.
    const QColor pele(226, 184, 152);
    p.setBrush(pele.darker(112));
    // The neck spans 166.4 to 220.8 pixels down and is painted before the face, whose ellipse
    // (57.6 to 181.6) overlaps its top.
    p.drawRoundedRect(QRectF(L / 2.0 - 22, A * 0.52, 44, A * 0.17), 12, 12);
    QRadialGradient rosto(QPointF(L / 2.0 - 14, A * 0.34), 80);
    rosto.setColorAt(0, pele.lighter(108));
    rosto.setColorAt(1, pele.darker(108));
    p.setBrush(rosto);
    p.drawEllipse(QRectF(L / 2.0 - 50, A * 0.18, 100, 124));

    // Hair.
    QPainterPath cabelo;
    cabelo.moveTo(L / 2.0 - 52, A * 0.36);
    cabelo.cubicTo(L / 2.0 - 60, A * 0.12, L / 2.0 + 60, A * 0.10, L / 2.0 + 52, A * 0.36);
    cabelo.cubicTo(L / 2.0 + 40, A * 0.24, L / 2.0 - 30, A * 0.22, L / 2.0 - 52, A * 0.36);
    p.setBrush(QColor(70, 52, 40));
    p.drawPath(cabelo);
    // Ends painting before the picture is returned, so every stroke has reached it.
    p.end();
    return foto;
}

}  // namespace vestrel
