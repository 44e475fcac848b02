#pragma once
// Layouts for the reading tests drawn from a seed: the page (A4 or Letter, with or without the
// printer's unprintable edges, or a page of the card's own size), the paper model (card size,
// rows, columns, gaps, margins, portrait or landscape), a background or none, the resolution of
// the printer, and on the card one to four barcodes, each of a kind, a pair of widths, a
// direction, a box at a place of its own and, for every cell of the sheet, a text whose code fills
// half to all of the box. Over a background each code keeps its quiet zones, 10 of its narrow
// elements at both ends: after the code inside its box (an opaque box, white where no bar is), and
// before it, where the code starts right at its box's edge, an opaque blank text box of the card
// as wide as the code's box; there the text fills half to all of the box less its quiet zone.
// Every length is drawn to a fraction of a device pixel. The same seed
// gives the same layout on every machine (the draws are our own, not the standard library's
// distributions), and a layout is written as one line of text and read back from it, so a
// layout that once failed is kept as it was drawn.

#include "designer/model/Modelo_Papel.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vestrel::teste {

// The draws of a seed: splitmix64.
class Sorteio {
public:
    explicit Sorteio(uint64_t semente) : estado_(semente) {}
    uint64_t Proximo() {
        uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A real number in [de, ate).
    double Real(double de, double ate) {
        return de + (ate - de) * static_cast<double>(Proximo() >> 11) * 0x1.0p-53;
    }
    // A whole number from `de` to `ate`, both included.
    int Inteiro(int de, int ate) {
        return ate <= de ? de : de + static_cast<int>(Proximo() % static_cast<uint64_t>(ate - de + 1));
    }
    bool Moeda(double chance = 0.5) { return Real(0, 1) < chance; }

private:
    uint64_t estado_;
};

// One barcode of the card.
struct Codigo_Gerado {
    int16_t Funcao = 0;  // Tipo_Barras
    float Fina = 0;      // mm, bars and spaces alike
    float Grossa = 0;    // mm
    int16_t Orientacao = 0;
    QRect Caixa;         // in design pixels of the card
    QStringList Textos;  // one per cell of the sheet, in the engine's order; all of one length
};

enum class Papel_Gerado { A4, Carta, Cartao };

struct Leiaute_Gerado {
    Papel_Gerado Papel = Papel_Gerado::A4;
    QMarginsF Margens_Pagina;    // the printer's unprintable edges, mm (left, top, right, bottom)
    Modelo_Papel Modelo;         // its card size is the design's
    bool Fundo = false;          // a background picture under the codes
    bool Zonas_Quietas = false;  // a white box before each code's start (Zona_Quieta_Inicio)
    int Dpi_Impressora = 300;    // of the printer whose paged device the sheet is also printed to
    // A landscape sheet is also read after a queue turns it onto portrait paper; a stored layout
    // that reads on every other road but not yet there says virada=0 (its line without it is kept
    // with the layouts that do not read yet).
    bool Fila_Virada = true;
    QList<Codigo_Gerado> Codigos;

    // The page the outputs are given (portrait: the run turns it for a landscape model).
    QPageLayout Pagina() const;
    int Celulas() const { return Modelo.Linhas * Modelo.Colunas; }
    // The layout as one line, which Le_Leiaute reads back.
    QString Texto() const;
};

// The quiet zone of a code along it, 10 of its narrow elements, in design pixels of the card.
int Comprimento_Zona_Quieta(const Modelo_Papel& m, const Codigo_Gerado& c);
// The box, in design pixels of the card, of the quiet zone right before the code's start: left of
// a lying code, above one that goes down, below one that goes up.
QRect Zona_Quieta_Inicio(const Modelo_Papel& m, const Codigo_Gerado& c);

// The layout of a seed.
Leiaute_Gerado Gera_Leiaute(uint64_t semente);

// A layout from its line; nothing when the line is not one.
std::optional<Leiaute_Gerado> Le_Leiaute(const QString& linha);

// The Code 39 characters the generated texts are made of.
inline const QString Caracteres_Codigo39 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

}  // namespace vestrel::teste
