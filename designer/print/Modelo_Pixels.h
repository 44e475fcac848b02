#pragma once
// How a code laid along a pixel grid (Grade_Barras.h) comes out in pixels, and whether the two
// readers read each of its characters from those pixels: one model, asked by the layout search
// step by step and by the foresight that judges a finished layout.
//
// The two kinds of renderer, as measured on boxes filled at sub-pixel places (pdftoppm 22.12 and
// Ghostscript 10.0, 150, 300 and 600 dpi, both directions of the page):
//  - pdftoppm snaps an axis-aligned box to whole pixels, with no shades even where it smooths
//    other shapes (and so with -aaVector no): each edge renders on its nearest pixel line, a
//    half pixel going to the next (a pixel is painted when the box covers its centre);
//  - Ghostscript without smoothing (its pgmraw and pnggray devices, the printer drivers built on
//    it) paints every pixel whose inside the box touches: a bar from x0 to x1 paints the pixels
//    from floor(x0) to ceil(x1), its coordinates first rounded to a 256th of a pixel; an edge
//    exactly on a line adds no pixel. (Asked to smooth, -dGraphicsAlphaBits=4, it shades the
//    pixels an edge crosses by how much the box covers them instead; no reading is made so.)
// Both count their columns from the page's left edge; pdftoppm counts its rows from the page's
// top and Ghostscript from its bottom, so along a code turned up or down the page the second
// kind's lines lie off the first's by what the page's height leaves over a whole number of
// pixels (Limites_Grade::Linha_Toque).

#include "designer/print/Grade_Barras.h"

namespace vestrel {

enum class Tipo_Renderizador {
    Centros,  // paints a pixel whose centre the bar covers (pdftoppm)
    Tocados,  // paints every pixel the bar touches (Ghostscript)
};

// How near, in the renderer's pixels, the edge of a bar may come to a pixel line of a renderer
// that paints every touched pixel before the pixel beside the line is a toss-up: Ghostscript rounds
// coordinates to a 256th of a pixel before it asks which pixels a bar touches, so an edge within a
// 512th of its line paints the pixel beside it or not as the file's last digits fall, and
// pdfwrite's rewrite moves edges by up to 0.0006 points (0.0026 pixels at 300 dpi, 0.005 at 600):
// an end of a bar 0.0019 pixels past a line of the 300-dpi printer's file, rewritten 0.0021 pixels
// past it on the paper a queue turns the sheet onto, paints the pixel beside it there at 150 dpi
// and not on the sheet.
inline constexpr double Folga_Empate_Toque = 0.008;

// One rendering of a code's grid: a kind of renderer at `Multiplo` times the grid's resolution,
// its pixel lines at `Linha` + k / Multiplo grid steps.
struct Modelo_Pixels {
    Tipo_Renderizador Tipo = Tipo_Renderizador::Centros;
    int Multiplo = 1;
    double Linha = 0;

    // The pixel line (counted in its pixels from Linha) an edge at `borda` grid steps renders on:
    // the first painted pixel of a bar that starts there (`inicioBarra`), or the first unpainted
    // pixel after a bar that ends there.
    int Pixel(double borda, bool inicioBarra) const;
    // How many pixels wide each of the n elements (bars and spaces) laid at the n + 1 `bordas`
    // renders, into `larguras`; where `desvios` is given (n + 1 of them), for each edge of a bar
    // that a renderer that paints every touched pixel could paint on the pixel beside its line or
    // not (within Folga_Empate_Toque of it), how many pixels off Pixel's line the other one lies
    // (-1 or 1; 0 for every other edge), and whether any edge has one.
    bool Larguras(const Elemento_Grade* elementos, const double* bordas, qsizetype n, int* larguras,
                  int* desvios = nullptr) const;
};

// What the layout search knows of an element: the grid lines its edges render on where pixel
// centres are sampled (`linhas` steps apart) and how many of its edges lie outside its bar, each
// clear of the touching renderer's lines. The width that renderer paints it at `multiplo` times
// the grid's resolution: each edge outside a bar adds a pixel to the bar and takes it from the
// space beside it.
inline int Largura_Tocada(int multiplo, int linhas, bool barra, int foras) {
    return multiplo * linhas + (barra ? foras : -foras);
}

// Whether zbarimg and ZXingReader both read a whole character of n elements from their rendered
// widths (`largos`: which are wide, `barras`: which are bars), by the kind's rule for zbarimg.
bool Caractere_Lido(const Regra_Leitura_Barras& regra, const int* larguras, const bool* largos,
                    const bool* barras, int n);
// Caractere_Lido, from a table each thread keeps of the characters it judged (those of ten
// elements at most, each under 64 pixels wide): the foresight judges many alike.
bool Caractere_Lido_Guardado(const Regra_Leitura_Barras& regra, const int* larguras, const bool* largos,
                             const bool* barras, int n);
// Each reader alone. zbarimg judges each element by its share of the character's width;
// ZXingReader refuses a character whose bars and spaces are out of proportion (Zxing_Lido) and
// splits narrow from wide within it for bars and spaces apart, and `soComLargos` leaves out a
// kind that has no wide element there, and the proportions (the layout search weighs the grid's
// resolution as a stand-in for its multiples, where such a kind's narrow elements, 1 or 2 pixels
// there, render alike).
bool Zbar_Lido(const Regra_Leitura_Barras& regra, const int* larguras, const bool* largos, int n);
bool Zxing_Lido(const int* larguras, const bool* largos, const bool* barras, int n, bool soComLargos = false);
// How the layout search (Grade_Barras.cpp) judges a whole character of n elements closed along
// a path: `linhas` holds how many grid steps wide each element renders where pixel centres are
// sampled, `foras` which of its n + 1 edges lie outside their bars, and renderers that paint
// every touched pixel are minded at `multiplo` times the grid's resolution (none at 0). Where
// pixel centres are sampled the grid's resolution stands for its multiples too (each edge near
// its line renders on the line's double and quadruple there): zbarimg's rule scales with them,
// ZXingReader's not for a kind with no wide element in the character, whose narrow ones render 1
// or 2 pixels there and alike at the multiples; so ZXingReader is asked there only where
// `multiplo` is not 1 or `apartadas` (at 1 both kinds of renderer mostly paint the same pixels and
// the search weighs each element alone, unless the touching renderer's lines lie so far off the
// grid's own that it paints every bar a pixel wider and every space a pixel narrower than
// pdftoppm, `apartadas`: along a code turned up or down a page whose height leaves half a step
// over a whole number of them). Where every touched pixel is painted, both readers' rules.
// The readers that misread it, as Mal_Lido_* bits (0 where both read it); n is 11 at most. The
// verdicts depend on nothing else, and many paths and codes close characters alike: each thread
// keeps those it judged (a bounded table).
enum : int { Mal_Lido_Zbar = 1, Mal_Lido_Zxing = 2, Mal_Lido_Tocados = 4 };
int Caractere_Na_Busca(const Regra_Leitura_Barras& regra, int multiplo, bool apartadas, const int* linhas,
                       const int* foras, const bool* largos, const bool* barras, int n);
// Whether zbarimg reads a narrow element outside every whole character (the start or stop of
// Interleaved 2 of 5) rendered `largura` pixels wide next to a whole character `soma` pixels
// wide: it judges it by its share of that character, by the character's rule.
bool Avulso_Lido(const Regra_Leitura_Barras& regra, int largura, long soma);

}  // namespace vestrel
