#pragma once
// Where the edges of a barcode's bars and spaces go on a PDF page. Each element keeps its own
// width within a small tolerance, and the code its place within a small drift, while its edges
// come as near the lines of a pixel grid (150, 300 or 600 dpi) as that allows, so that a
// reader rendering the page at that resolution sees the narrow and wide elements of each
// character apart: when every edge falls where it may, a code of 0.3 mm elements (1.77 pixels at
// 150 dpi) renders as a run of 1-, 2-, 3- and 4-pixel elements in which a wide one can come out
// no wider than a narrow one of the same character.
//
// Renderers do not agree on a pixel that an edge crosses: one that samples pixel centres paints
// it when the shape covers its centre, one that paints every pixel a shape touches (Ghostscript,
// and the printer drivers built on it) paints it always, so each bar comes out up to a pixel
// wider on each side and a narrow space between two bars can close. Where those are minded
// (Multiplo_Toque), each edge lies clearly on one side of its grid line, inside its bar where it
// can (both renderers then paint the same pixels) or outside it (one pixel more of the bar for the
// second kind), and the layout is one in which, for both kinds of renderer, every narrow element
// renders narrower than every wide one.

#include <QList>
#include <limits>

namespace vestrel {

// One element of a code along the grid: a bar, or a space (the spaces between two bars merged
// into one: a Code 39 wide space is two narrow ones).
struct Elemento_Grade {
    double Largura = 0;  // in grid steps
    bool Barra = false;
    bool Largo = false;      // wider than one and a half of the narrowest of its kind
    bool Intervalo = false;  // the gap before a Code 39 character: no part of the character
    int Caractere = 0;       // the character it belongs to (elements of one character are together)
};

struct Limites_Grade {
    double Tolerancia = 0;  // how far each element's width may move, in grid steps
    double Deriva = 0;      // how far any edge may move from its own place, in grid steps
    // The room of the code (its box): no edge moves out of it (one already out stays where it is).
    double De = -std::numeric_limits<double>::infinity();
    double Ate = std::numeric_limits<double>::infinity();
    // Where renderers that paint every pixel an element touches are minded: the multiple of the
    // grid's resolution (1 or 2) at which they must see narrow and wide apart; 0, not minded.
    int Multiplo_Toque = 0;
    // How many of their pixels more than any other element a wide one may render wider than its
    // own width there (a wide element painted wider still reads as wide, where a narrow one would
    // not).
    int Pixels_A_Mais_Largo = 0;
    // A line of their pixel grid, in grid steps: their lines lie a fraction of a step off the
    // grid's own where they count pixels from another edge of the page (the page's bottom for a
    // code that runs up or down it, the page being no whole number of steps high).
    double Linha_Toque = 0;
};

// The n + 1 edges of the n elements, from `inicio` (the first edge's own place), in grid steps
// (grid lines at whole numbers). Each element's width stays within Tolerancia of its own and
// each edge within Deriva of its own place and inside the room. Empty when no such layout exists.
// In a whole character (nine elements of Code 39, ten of a pair of Interleaved 2 of 5 digits)
// each narrow element renders below, and each wide one from, the share of the character's
// rendered width at which readers that judge an element by that share split them (where they can).
QList<double> Bordas_Na_Grade(const QList<Elemento_Grade>& elementos, double inicio,
                              const Limites_Grade& limites);

// The edges of a code, laid by Bordas_Na_Grade for both kinds of renderer where its widths allow
// and else for renderers that sample pixel centres alone. Renderers that paint every touched pixel
// are minded first at the grid's own resolution (where the narrowest element takes two steps at
// least: a narrower space between two bars, its edges clear of the grid lines, renders one pixel
// at most there); then so with the edges let drift `derivaFolgada` (in place of limites.Deriva)
// and the wide elements render a pixel wider; then at twice the grid's resolution; then not.
// The second try is for runs of narrow elements that such a renderer paints behind their places:
// it paints a narrow bar of 2.66 steps (0.45 mm at 150 dpi) 3 pixels wide and the narrow space
// after it 2, so such a run falls behind by a third of a pixel a bar, and only a wider drift and
// wide bars painted a pixel wider (which still read as wide) catch it up. Empty when no try lays
// the code.
QList<double> Bordas_Do_Codigo(const QList<Elemento_Grade>& elementos, double inicio, Limites_Grade limites,
                               double derivaFolgada);

}  // namespace vestrel
