#pragma once
// Files and pictures as the photo and card tests look at them: a file's bytes, the picture
// format its content says, a picture encoded in memory, and a small GIF.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace vestrel::teste {

// The whole file; empty when it cannot be read.
inline QByteArray Bytes(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The picture format of a file by its content ("jpeg", "bmp"...), whatever its name says.
inline QByteArray Formato(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QImageReader r(&f);
    r.setDecideFormatFromContent(true);
    return r.format();
}

// A picture encoded in `formato` ("BMP", "JPEG", "PNG"...).
inline QByteArray Codifica(const QImage& imagem, const char* formato) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    imagem.save(&buf, formato);
    return b;
}

// A 1 x 1 GIF (Qt reads GIF but cannot write it).
inline const QByteArray Gif_Teste = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c000000000100010000020144003b");

}  // namespace vestrel::teste
