#pragma once
// Picture files cut short, as a copy stopped midway or a download broken off leaves them, and
// whole ones that end in ways a reader must still take (bytes after a JPEG's end mark, as a
// phone's motion photo carries its clip; a GIF without its trailer). The decoders of JPEG, BMP,
// GIF and XBM read every cut one below as a picture.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>

namespace vestrel::teste {

// A picture with detail everywhere, so that every part of its file holds pixels.
inline QImage Imagem_Ruido(int largura, int altura) {
    QImage imagem(largura, altura, QImage::Format_RGB32);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            imagem.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x ^ y) * 5 % 256, (x * y) % 256));
    return imagem;
}

inline QByteArray Codifica_Ruido(const char* formato, bool progressivo = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, formato);
    escritor.setProgressiveScanWrite(progressivo);
    escritor.setQuality(90);
    escritor.write(Imagem_Ruido(64, 48));
    return bytes;
}

// A 64 x 48 GIF of 128 colours, written by hand: a clear code before every 100 pixels keeps the
// codes 8 bits wide, one byte each.
inline QByteArray Gif_Ruido() {
    const int largura = 64, altura = 48;
    QByteArray gif("GIF89a");
    auto le16 = [&gif](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char(v >> 8));
    };
    le16(largura);
    le16(altura);
    gif.append("\xF6\x00\x00", 3);  // a global table of 128 colours
    for (int i = 0; i < 128; ++i) {
        gif.append(char(i * 2));
        gif.append(char(255 - i * 2));
        gif.append(char(i * 5 % 256));
    }
    gif.append(',');
    le16(0);
    le16(0);
    le16(largura);
    le16(altura);
    gif.append('\0');
    gif.append('\x07');  // code size
    QByteArray codigos;
    for (int n = 0; n < largura * altura; ++n) {
        if (n % 100 == 0)
            codigos.append(char(128));  // clear
        codigos.append(char((n % largura + n / largura) % 128));
    }
    codigos.append(char(129));  // end of information
    for (qsizetype i = 0; i < codigos.size(); i += 255) {
        const QByteArray bloco = codigos.mid(i, 255);
        gif.append(char(bloco.size()));
        gif.append(bloco);
    }
    gif.append('\0');
    gif.append(';');
    return gif;
}

inline QByteArray Xbm_Ruido() {
    QByteArray xbm("#define ruido_width 32\n#define ruido_height 32\nstatic char ruido_bits[] = {\n");
    for (int i = 0; i < 128; ++i)
        xbm.append(QByteArray::number(i * 7 % 256, 16).rightJustified(2, '0').prepend("0x"))
            .append(i < 127 ? "," : "};\n");
    return xbm;
}

struct Imagem_Cortada {
    const char* nome;
    QByteArray bytes;
    bool inteira;  // a whole picture, to be read
};

// Whole pictures and the same cut at several places; every cut one decodes to a picture.
inline QList<Imagem_Cortada> Imagens_Cortadas() {
    QList<Imagem_Cortada> casos;
    const QByteArray jpeg = Codifica_Ruido("jpeg");
    const QByteArray progressivo = Codifica_Ruido("jpeg", true);
    const QByteArray bmp = Codifica_Ruido("bmp");
    const QByteArray gif = Gif_Ruido();
    const QByteArray xbm = Xbm_Ruido();
    casos.append({"jpeg", jpeg, true});
    casos.append({"jpeg com um clipe depois do fim",
                  jpeg +
                      QByteArray("\0\0\0\x18"
                                 "ftypmp42",
                                 12) +
                      QByteArray(100 * 1024, '\xFF'),
                  true});
    casos.append({"jpeg cortado ao meio", jpeg.left(jpeg.size() / 2), false});
    casos.append({"jpeg sem a marca de fim", jpeg.chopped(2), false});
    casos.append({"jpeg cortado 40 bytes antes do fim", jpeg.chopped(40), false});
    casos.append({"jpeg progressivo", progressivo, true});
    casos.append({"jpeg progressivo cortado", progressivo.left(progressivo.size() * 3 / 4), false});
    casos.append({"bmp", bmp, true});
    casos.append({"bmp cortado", bmp.chopped(64 * 4), false});
    casos.append({"gif", gif, true});
    casos.append({"gif sem o fim do arquivo", gif.chopped(1), true});
    casos.append({"gif cortado", gif.left(gif.size() / 2), false});
    casos.append({"gif sem o último bloco", gif.chopped(3), false});
    casos.append({"xbm", xbm, true});
    casos.append({"xbm cortado", xbm.left(xbm.size() / 2), false});
    return casos;
}

}  // namespace vestrel::teste
