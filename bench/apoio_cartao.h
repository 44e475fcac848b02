#pragma once
// Pieces of the sample card that the card benchmarks draw: the photos of the people, the
// background and the objects' common settings.

#include "designer/model/Objeto_Cartao.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

namespace vestrel::bench {

// A photo for each of the people 1..total in `pasta` ("NNNNNP01.jpg"), each of its own colour.
inline void Gera_Fotos(const QString& pasta, int total) {
    QDir().mkpath(pasta);
    for (int i = 1; i <= total; ++i) {
        QImage foto(240, 320, QImage::Format_RGB32);
        foto.fill(QColor::fromHsv((i * 37) % 360, 120, 200));
        QPainter p(&foto);
        p.setBrush(QColor(250, 220, 190));
        p.drawEllipse(60, 60, 120, 150);
        p.end();
        foto.save(pasta + QStringLiteral("/%1P01.jpg").arg(i, 5, 10, QLatin1Char('0')), "JPG", 85);
    }
}

// The card background: a light blue gradient, 85 x 54 mm at 300 dpi.
inline QImage Fundo_Degrade() {
    QImage fundo(1004, 638, QImage::Format_RGB32);
    QPainter p(&fundo);
    QLinearGradient g(0, 0, 1004, 638);
    g.setColorAt(0, QColor(230, 240, 255));
    g.setColorAt(1, QColor(180, 200, 240));
    p.fillRect(fundo.rect(), g);
    p.end();
    return fundo;
}

// An object of the kind in the box, one pixel lines and Arial 9 for its texts.
inline Objeto_Cartao Novo_Objeto(int16_t tipo, int x, int y, int w, int h) {
    Objeto_Cartao o;
    o.Tipo = tipo;
    o.X = static_cast<int16_t>(x);
    o.Y = static_cast<int16_t>(y);
    o.Largura = static_cast<int16_t>(w);
    o.Altura = static_cast<int16_t>(h);
    o.Espessura = 1;
    o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
    return o;
}

}  // namespace vestrel::bench
