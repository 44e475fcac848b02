#include "designer/model/Imagem_Completa.h"

#include <cstdint>
#include <cstdlib>

namespace vestrel {

namespace {

uint32_t Le_32(const QByteArray& b, qsizetype i) {
    return uint32_t(uint8_t(b[i])) | uint32_t(uint8_t(b[i + 1])) << 8 | uint32_t(uint8_t(b[i + 2])) << 16 |
           uint32_t(uint8_t(b[i + 3])) << 24;
}
uint16_t Le_16(const QByteArray& b, qsizetype i) {
    return uint16_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8);
}

// RLE8 (bits 8) or RLE4 (bits 4) from `inicio`: every row gets `largura` pixels before its
// end-of-line (the last row may end with the end-of-bitmap mark instead), no jumps, and the
// end-of-bitmap mark comes within the bytes after `altura` rows.
bool Rle_Completo(const QByteArray& b, qsizetype inicio, int64_t largura, int64_t altura, int bits) {
    qsizetype i = inicio;
    int64_t x = 0;
    int64_t y = 0;
    while (i + 1 < b.size()) {
        const int n = uint8_t(b[i]);
        const int codigo = uint8_t(b[i + 1]);
        i += 2;
        if (n > 0) {  // a run of n pixels
            x += n;
            continue;
        }
        if (codigo == 1)  // end of bitmap: after the last row's end of line, or ending it
            return (x == 0 && y == altura) || (x >= largura && y + 1 == altura);
        if (codigo == 0) {  // end of line
            if (x < largura)
                return false;
            x = 0;
            ++y;
            continue;
        }
        if (codigo == 2)  // a jump leaves pixels unset
            return false;
        // Absolute mode: `codigo` pixels, padded to a whole word.
        const qsizetype bytes = bits == 8 ? codigo : (codigo + 1) / 2;
        i += bytes + (bytes % 2);
        x += codigo;
    }
    return false;  // cut before the end-of-bitmap mark
}

bool Bmp_Completo(const QByteArray& b) {
    if (b.size() < 26)
        return false;
    const uint32_t inicioPixels = Le_32(b, 10);
    const uint32_t cabecalho = Le_32(b, 14);
    int64_t largura = 0;
    int64_t altura = 0;
    int bits = 0;
    uint32_t compressao = 0;
    if (cabecalho == 12) {  // the old OS/2 header
        largura = Le_16(b, 18);
        altura = Le_16(b, 20);
        bits = Le_16(b, 24);
    } else {
        if (cabecalho < 40 || b.size() < 14 + 40)
            return false;
        largura = int32_t(Le_32(b, 18));
        altura = int32_t(Le_32(b, 22));
        bits = Le_16(b, 28);
        compressao = Le_32(b, 30);
    }
    if (largura <= 0 || altura == 0 || inicioPixels > uint32_t(b.size()))
        return false;
    if (compressao == 1 || compressao == 2) {  // RLE8, RLE4: bottom-up only
        if (altura < 0 || (compressao == 1 && bits != 8) || (compressao == 2 && bits != 4))
            return false;
        return Rle_Completo(b, inicioPixels, largura, altura, bits);
    }
    if (compressao != 0 && compressao != 3 && compressao != 6)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    const int64_t linha = ((largura * bits + 31) / 32) * 4;
    return int64_t(inicioPixels) + linha * std::llabs(altura) <= int64_t(b.size());
}

bool Jpeg_Completo(const QByteArray& b) {
    // The end-of-picture mark among the last bytes (a writer may pad after it).
    constexpr qsizetype Folga = 64;
    const qsizetype de = b.size() > Folga ? b.size() - Folga : 0;
    return b.indexOf(QByteArray("\xFF\xD9", 2), de) >= 0;
}

}  // namespace

bool Imagem_Completa(const QByteArray& bytes) {
    if (bytes.startsWith("BM"))
        return Bmp_Completo(bytes);
    if (bytes.startsWith(QByteArray("\xFF\xD8", 2)))
        return Jpeg_Completo(bytes);
    return true;
}

}  // namespace vestrel
