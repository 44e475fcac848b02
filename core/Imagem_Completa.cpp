#include "core/Imagem_Completa.h"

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
    // Rows of whole words; the height is compared by division, as a header's width times its
    // height may pass what 64 bits hold.
    const int64_t linha = ((largura * bits + 31) / 32) * 4;
    return std::llabs(altura) <= (int64_t(b.size()) - int64_t(inicioPixels)) / linha;
}

// The segments from the start-of-picture mark on, each a mark (0xFF and a code, after any 0xFF
// fill) and, for most, a 16-bit length that counts itself. The compressed data after a
// start-of-scan holds no mark but the restart marks (an 0xFF of its own is followed by 0), so the
// next mark ends it. Bytes where a mark should stand are skipped, as the decoder skips them.
bool Jpeg_Completo(const QByteArray& b) {
    const qsizetype n = b.size();
    qsizetype i = 2;
    for (;;) {
        i = b.indexOf('\xFF', i);
        if (i < 0)
            return false;
        while (i < n && uint8_t(b[i]) == 0xFF)
            ++i;
        if (i >= n)
            return false;
        const int codigo = uint8_t(b[i++]);
        if (codigo == 0xD9)  // end of picture
            return true;
        // No segment: a stuffed 0xFF of the compressed data, the restart marks, TEM, another SOI.
        if (codigo == 0x00 || (codigo >= 0xD0 && codigo <= 0xD8) || codigo == 0x01)
            continue;
        if (i + 2 > n)
            return false;
        const int tamanho = uint8_t(b[i]) << 8 | uint8_t(b[i + 1]);
        if (tamanho < 2 || i + tamanho > n)
            return false;
        i += tamanho;
    }
}

// Sub-blocks from `i`: each a count and that many bytes, up to the empty one; the position after
// it, or -1 when the bytes end first.
qsizetype Gif_Sub_Blocos(const QByteArray& b, qsizetype i) {
    while (i < b.size()) {
        const int n = uint8_t(b[i]);
        ++i;
        if (n == 0)
            return i;
        i += n;
    }
    return -1;
}

bool Gif_Completo(const QByteArray& b) {
    constexpr qsizetype Cabecalho = 13;  // signature, screen size, flags, background, aspect
    if (b.size() < Cabecalho)
        return false;
    qsizetype i = Cabecalho;
    const int bandeiras = uint8_t(b[10]);
    if (bandeiras & 0x80)
        i += 3 * (qsizetype(1) << ((bandeiras & 7) + 1));
    bool figura = false;
    while (i < b.size()) {
        const int bloco = uint8_t(b[i]);
        if (bloco == 0x3B)  // trailer
            return figura;
        if (bloco == 0x21) {  // extension: its label, then sub-blocks
            i = Gif_Sub_Blocos(b, i + 2);
        } else if (bloco == 0x2C) {  // picture: descriptor, local colours, code size, sub-blocks
            if (i + 10 > b.size())
                return false;
            const int local = uint8_t(b[i + 9]);
            i += 10;
            if (local & 0x80)
                i += 3 * (qsizetype(1) << ((local & 7) + 1));
            i = Gif_Sub_Blocos(b, i + 1);
            figura = i >= 0;
        } else {
            return figura;  // what follows the pictures is no block: the decoder stops there
        }
        if (i < 0)
            return false;
    }
    return figura && i == b.size();  // whole pictures, the trailer alone missing
}

bool Xbm_Completo(const QByteArray& b) {
    const qsizetype abre = b.indexOf('{');
    return abre >= 0 && b.indexOf('}', abre) > abre;
}

}  // namespace

bool Imagem_Completa(const QByteArray& bytes) {
    if (bytes.startsWith("BM"))
        return Bmp_Completo(bytes);
    if (bytes.startsWith(QByteArray("\xFF\xD8", 2)))
        return Jpeg_Completo(bytes);
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return Gif_Completo(bytes);
    if (bytes.startsWith("#define"))
        return Xbm_Completo(bytes);
    return true;
}

}  // namespace vestrel
