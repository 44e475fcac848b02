/*
 * Turns barcode text into lists of bar and space elements for Code 39 and Interleaved 2 of 5, then
 * paints such lists into a QImage. Each symbology maps its characters to 'w'/'n' patterns from the
 * tables, and Elemento lays the elements end to end from x with unrounded positions.
 * Desenha_Elementos rounds each edge, merges touching boxes of one colour and fills them through
 * Preenche_Retangulo; on 32-bit pictures it fills the first row and copies it down. The Desenha_
 * procedures only feed a builder's list to Desenha_Elementos, so a caller that draws bars itself
 * gets the same elements from the builders.
 */
#include "designer/render/DesenhoBarras.h"

#include "core/Numeros.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace vestrel {

namespace {

// Code 39 (ISO/IEC 16388): bars and spaces alternate b s b s b s b s b; three of the nine are wide.
struct Entrada39 {
    char c;
    const char* padrao;
};
constexpr Entrada39 Tabela39[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"},
};
constexpr const char* Inicio_Fim39 = "nwnnwnwnn";  // the pattern of "*", drawn only at the two ends

// Interleaved 2 of 5 (ISO/IEC 16390): five elements per digit, two of them wide.
constexpr const char* Tabela2de5[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                        "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
constexpr const char* Inicio2de5 = "nnnn";
constexpr const char* Fim2de5 = "wnn";

// All channels are full, so this is white in the 0x00BBGGRR layout too; the closing box after each
// code takes this colour instead of corEspaco.
constexpr uint32_t Branco = 0xFFFFFF;

// Appends one element from x and moves x past it.
void Elemento(QList<Elemento_Barras>& elementos, double& x, double largura, uint32_t cor, bool barra) {
    elementos.append({x, largura, cor, barra});
    x += largura;
}

}  // namespace

void Preenche_Retangulo(QImage& alvo, int x0, int y0, int x1, int y1, uint32_t cor) {
    // Clipping comes first so that the raw row writes below stay inside the image; an empty box,
    // or one wholly outside, returns without touching anything.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, alvo.width());
    y1 = std::min(y1, alvo.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    const QRgb rgb = CorParaQColor(cor).rgb();
    // In these three formats every pixel is one QRgb word, so whole rows are filled directly; any
    // other format goes through setPixel, which converts each pixel.
    if (alvo.format() == QImage::Format_RGB32 || alvo.format() == QImage::Format_ARGB32 ||
        alvo.format() == QImage::Format_ARGB32_Premultiplied) {
        uchar* const base = alvo.bits();
        const qsizetype bpl = alvo.bytesPerLine();
        for (int j = y0; j < y1; ++j) {
            QRgb* linha = reinterpret_cast<QRgb*>(base + j * bpl);
            std::fill(linha + x0, linha + x1, rgb);
        }
    } else {
        for (int j = y0; j < y1; ++j)
            for (int i = x0; i < x1; ++i)
                alvo.setPixel(i, j, rgb);
    }
}

const char* Padrao_Codigo39(QChar c) {
    const ushort u = c.unicode();
    // A linear search of the 43 entries; lower-case letters find nothing here, so callers
    // upper-case the character first.
    for (const auto& e : Tabela39)
        if (static_cast<ushort>(e.c) == u)
            return e.padrao;
    return "";
}

const char* Padrao_2de5(QChar c) {
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') ? Tabela2de5[u - '0'] : "";
}

QList<Elemento_Barras> Elementos_Codigo39(const QString& texto, double x, uint32_t corBarra,
                                          uint32_t corEspaco, double barraGrossa, double barraFina,
                                          double /*espacoGrosso*/, double espacoFino) {
    QList<Elemento_Barras> e;
    auto desenhaPadrao = [&](const char* p) {
        // Element k (0..8): even = bar, odd = space; the gap before each bar is the space before
        // it (the character gap before the first bar).
        for (int barra = 0; barra < 5; ++barra) {
            // Each pattern yields five narrow spaces and five bars, plus a second narrow space for
            // each wide odd element; with thin 1, thick 3 and space 1, the start pattern spans 9
            // pixels of bars and 6 of spaces, 15 in all.
            const bool espacoLargo = barra > 0 && p[2 * barra - 1] == 'w';
            Elemento(e, x, espacoFino, corEspaco, false);
            if (espacoLargo)
                Elemento(e, x, espacoFino, corEspaco, false);
            Elemento(e, x, p[2 * barra] == 'w' ? barraGrossa : barraFina, corBarra, true);
        }
    };
    desenhaPadrao(Inicio_Fim39);
    for (QChar c : texto) {
        const char* p = Padrao_Codigo39(c.toUpper());
        if (*p)
            desenhaPadrao(p);
    }
    desenhaPadrao(Inicio_Fim39);
    Elemento(e, x, espacoFino, Branco, false);
    return e;
}

QList<Elemento_Barras> Elementos_2de5(const QString& texto, double x, uint32_t corBarra, uint32_t corEspaco,
                                      double barraGrossa, double barraFina, double espacoGrosso,
                                      double espacoFino) {
    QString t = texto;
    // An odd count gets a leading zero so that the digits pair up: "123" is coded as 01 23.
    if (t.size() % 2 != 0)
        t.prepend(QLatin1Char('0'));

    QByteArray padrao(Inicio2de5);
    for (qsizetype i = 0; i + 1 < t.size(); i += 2) {
        const char* barras = Padrao_2de5(t[i]);
        const char* espacos = Padrao_2de5(t[i + 1]);
        // A pair with any non-digit is dropped whole, its valid digit included; the start and stop
        // are still drawn.
        if (!*barras || !*espacos)
            continue;  // only digits reach here; anything else has no pattern
        for (int k = 0; k < 5; ++k) {
            // Interleaving puts the first digit's five widths on the bars and the second digit's
            // on the spaces: "12" adds "wnnwnnnnww".
            padrao += barras[k];
            padrao += espacos[k];
        }
    }
    padrao += Fim2de5;

    QList<Elemento_Barras> e;
    for (qsizetype k = 0; k < padrao.size(); ++k) {
        // The start has four elements and each pair has ten, so even indices are bars all the way
        // through the stop.
        const bool largo = padrao[k] == 'w';
        if (k % 2 == 0)
            Elemento(e, x, largo ? barraGrossa : barraFina, corBarra, true);
        else
            Elemento(e, x, largo ? espacoGrosso : espacoFino, corEspaco, false);
    }
    Elemento(e, x, espacoFino, Branco, false);
    return e;
}

void Desenha_Elementos(const QList<Elemento_Barras>& elementos, QImage& alvo, double y, double altura) {
    // The rows are rounded once for all elements, so every bar has the same vertical extent.
    const int y0 = static_cast<int>(Arredonda(y));
    const int y1 = static_cast<int>(Arredonda(y + altura));
    // Elements of one colour that follow each other edge to edge are filled as one box: the same
    // pixels, one pass over the rows.
    struct Caixa {
        int De, Ate;
        uint32_t Cor;
    };
    QVarLengthArray<Caixa, 128> caixas;
    for (const Elemento_Barras& e : elementos) {
        const int x0 = static_cast<int>(Arredonda(e.X));
        const int x1 = static_cast<int>(Arredonda(e.X + e.Largura));
        // An element can round both edges to the same pixel and is then skipped; its neighbours
        // still meet because every edge comes from the unrounded positions.
        if (x1 <= x0)
            continue;  // paints nothing
        // The two narrow spaces that make up a Code 39 wide space have the same colour and touch,
        // so they become one box here.
        if (!caixas.isEmpty() && e.Cor == caixas.back().Cor && x0 == caixas.back().Ate) {
            caixas.back().Ate = x1;
            continue;
        }
        caixas.append({x0, x1, e.Cor});
    }
    // Every box spans the same rows: on a 32-bit picture the first row is filled and its painted
    // columns copied to the others (the pixels no box paints keep what lay there).
    const int r0 = std::max(y0, 0), r1 = std::min(y1, alvo.height());
    // The copy path needs at least two visible rows and 4-byte pixels; otherwise each box is
    // filled over all of its rows.
    const bool copia =
        r1 - r0 > 1 && (alvo.format() == QImage::Format_RGB32 || alvo.format() == QImage::Format_ARGB32 ||
                        alvo.format() == QImage::Format_ARGB32_Premultiplied);
    for (const Caixa& c : caixas)
        Preenche_Retangulo(alvo, c.De, y0, c.Ate, copia ? r0 + 1 : y1, c.Cor);
    if (!copia)
        return;
    QVarLengthArray<std::pair<int, int>, 128> colunas;
    for (const Caixa& c : caixas) {
        const int de = std::max(c.De, 0), ate = std::min(c.Ate, alvo.width());
        if (de < ate)
            colunas.append({de, ate});
    }
    // Sorting, then merging overlapping or touching column ranges, copies each column only once
    // per row.
    std::sort(colunas.begin(), colunas.end());
    QVarLengthArray<std::pair<int, int>, 128> juntas;
    for (const auto& c : colunas) {
        if (!juntas.isEmpty() && c.first <= juntas.back().second)
            juntas.back().second = std::max(juntas.back().second, c.second);
        else
            juntas.append(c);
    }
    uchar* const base = alvo.bits();
    const qsizetype bpl = alvo.bytesPerLine();
    const uchar* primeira = base + r0 * bpl;
    for (int j = r0 + 1; j < r1; ++j)
        for (const auto& [de, ate] : juntas)
            std::memcpy(base + j * bpl + de * 4, primeira + de * 4, static_cast<size_t>(ate - de) * 4);
}

void Desenha_Codigo39(const QString& texto, QImage& alvo, double x, double y, double altura,
                      uint32_t corBarra, uint32_t corEspaco, double barraGrossa, double barraFina,
                      double espacoGrosso, double espacoFino) {
    Desenha_Elementos(
        Elementos_Codigo39(texto, x, corBarra, corEspaco, barraGrossa, barraFina, espacoGrosso, espacoFino),
        alvo, y, altura);
}

void Desenha_2de5(const QString& texto, QImage& alvo, double x, double y, double altura, uint32_t corBarra,
                  uint32_t corEspaco, double barraGrossa, double barraFina, double espacoGrosso,
                  double espacoFino) {
    Desenha_Elementos(
        Elementos_2de5(texto, x, corBarra, corEspaco, barraGrossa, barraFina, espacoGrosso, espacoFino), alvo,
        y, altura);
}

}  // namespace vestrel
