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

#include "designer/render/Tipos_Barras.h"

#include <QList>
#include <limits>

namespace vestrel {

// The renderings a code is read at: both kinds of renderer at twice and four times the grid's
// resolution, and at the grid's own resolution from narrow elements of Passos_Leitura_Na_Grade
// steps (0.4 mm at 150 dpi, a pixel there being 0.17 mm). A renderer that paints every touched
// pixel paints a narrower bar up to two pixels wider there, half as wide again and more, which
// reads as wide; and one that samples pixel centres renders a narrow element of 1.77 steps
// (0.3 mm) 1 or 2 pixels wide, which ZXingReader reads as narrow and wide in a character whose
// bars are all narrow.
inline constexpr double Passos_Leitura_Na_Grade = 2.3;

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
    // The room of the code (its box, and inside it the span of its bars): no edge moves out of it
    // (one already out stays where it is).
    double De = -std::numeric_limits<double>::infinity();
    double Ate = std::numeric_limits<double>::infinity();
    // Where renderers that paint every pixel an element touches are minded: the multiple of the
    // grid's resolution (1 or 2) at which they must see narrow and wide apart; 0, not minded.
    int Multiplo_Toque = 0;
    // How many of their pixels more than any other element a wide one may render away from its
    // own width there, wider or narrower (a wide element painted a pixel off still reads as wide
    // while it renders wider than every narrow one, where a narrow one painted wider would not).
    int Pixels_Desvio_Largo = 0;
    // How many of their pixels more than any other element a narrow one may render narrower than
    // its own width there (a narrow space painted one pixel wide still reads as narrow where the
    // bars beside it render wider).
    int Pixels_A_Menos_Estreito = 0;
    // A line of their pixel grid, in grid steps: their lines lie a fraction of a step off the
    // grid's own where they count pixels from another edge of the page (the page's bottom for a
    // code that runs up or down it, the page being no whole number of steps high).
    double Linha_Toque = 0;
    // Where a queue may turn the page onto paper of the other orientation, the places the lines of
    // either kind of renderer take on the turned paper besides those they have on the page, in grid
    // steps (NaN: none). A landscape sheet turned a quarter turn counter-clockwise onto portrait
    // paper (a CUPS queue's PDF filter does so by default) has its top at the paper's left edge and
    // its right edge at the paper's top; turned clockwise, its bottom at the paper's left edge and its
    // right edge at the paper's bottom. Both kinds of renderer count their columns from the paper's
    // left edge; a renderer that samples pixel centres counts its rows from the paper's top, one that
    // paints every touched pixel from its bottom. So along a code that runs up or down the sheet,
    // turned counter-clockwise, the touching renderer's lines lie on the grid's own (the sampling
    // renderer's as on the sheet), and turned clockwise the sampling renderer's lie where the touching
    // one's lie on the sheet (the touching one's as on the sheet): Linha_Toque_Virada 0 and
    // Linha_Centros_Virada Linha_Toque. Along a code that runs along the sheet, turned
    // counter-clockwise the sampling renderer counts from the sheet's right edge, and turned clockwise
    // the touching one does (the other kind keeps its lines as on the sheet): both second places lie
    // where the sheet's width leaves them, a sixth of a step after the grid's lines on an A4 sheet,
    // 842 points wide (1754.17 steps at 150 dpi; a Letter sheet, 792 points, leaves none).
    // Where the touching renderer's second place is minded, each edge of a bar lies on the same side
    // of both places of its lines, clear of both, so that it paints every element as wide from
    // either; where the sampling renderer's is, each edge also keeps on one side of the middles
    // between those lines, Folga_Empate clear of them, so that it renders every element as wide from
    // there as from the grid's own lines. The foresight reads each place too.
    double Linha_Toque_Virada = std::numeric_limits<double>::quiet_NaN();
    double Linha_Centros_Virada = std::numeric_limits<double>::quiet_NaN();
    // Which of those second places the turn a queue makes by default (counter-clockwise) gives:
    // the touching renderer's (a code up or down the sheet), else the sampling one's (along it).
    // Where no layout is foreseen to read at both, one for that turn alone is tried next.
    bool Toque_Na_Virada_Padrao = true;
    // Whether an edge may also lie between the two places of either kind's lines: outside its bar
    // from one place of the touching renderer's lines and inside it from the other, or on the other
    // side of the middle between two of the sampling renderer's second lines than the one every
    // other edge keeps to; the elements beside it then render a pixel wider or narrower from one
    // place than from the other, and each place's rendering is judged on its own. With every edge
    // on the same side of both, the edges keep within a window of 0.42 or 0.58 of a step round the
    // grid's lines (the touching renderer's places 0.42 of a step apart along a code up or down an
    // A4 sheet on the 150 dpi grid), and a code whose elements render a few hundredths of a step
    // longer or shorter than their own widths each runs out of its drift within a few characters:
    // a pair of Interleaved 2 of 5 digits of 0.4/1.2 mm renders 43 steps for its 42.5 through
    // Ghostscript on the paper turned counter-clockwise, a Code 39 of 0.5/1 mm its narrow elements
    // 3 steps for their 2.95 and its wide ones 6 for their 5.9 through pdftoppm on the paper turned
    // clockwise. Between the two places its edges follow it, a wide element rendering a pixel wider
    // or narrower at one of them each time they cross a line or a middle.
    bool Lados_Desiguais = false;
    // How far each element's width may move, in grid steps, in the tries for both places of those
    // lines made once none within Tolerancia is foreseen to read at both (0: none made). Along a code
    // up or down an A4 sheet each edge of a bar lies there between the two places' lines and within
    // the fold of pdftoppm's: a window of 0.42 of a step where the sheet's lines lie 0.42 or 0.58 of a
    // step off the paper's (an A4 page 595 points high on the 150 dpi grid), so an element renders r
    // steps where pdftoppm samples centres only where its width lies within 0.42 of r, and the
    // touching renderer paints it r + 1 pixels (a bar) or r - 1 (a space) from either place. A narrow
    // element of 2.36 to 2.66 steps (0.4-0.45 mm) within a tolerance of 0.27 steps renders 3 steps
    // then, or 2 only in the last hundredths of it: a run of those runs ahead of its place by a third
    // of a step or more each, which no drift takes up, and a narrow space of 2 steps paints a single
    // pixel.
    double Tolerancia_Virada = 0;
    // How far an edge may lie from the grid line it renders on, in grid steps: inside the half
    // step at which a renderer that samples pixel centres rounds it to the next line; under a
    // quarter step, it renders on the same line at twice the resolution too.
    double Folga = 0.45;
    // The kind's rule for its whole characters (from its entry in the kinds' table); none, no
    // character is judged by it.
    const Regra_Leitura_Barras* Regra = nullptr;
};

// The n + 1 edges of the n elements, from `inicio` (the first edge's own place), in grid steps
// (grid lines at whole numbers). Each element's width stays within Tolerancia of its own and
// each edge within Deriva of its own place and inside the room. Empty when no such layout exists.
// In a whole character (nine elements of Code 39, ten of a pair of Interleaved 2 of 5 digits)
// each narrow element renders below, and each wide one from, the share of the character's
// rendered width at which readers that judge an element by that share split them (where they can).
// With the layout, what Leitura_Prevista foresees of it at `multiplos` (`falhas`): how many
// characters and elements it foresees misread, and how many of those are narrow elements outside
// every whole character (both 0 where no layout is given).
struct Falhas_Previstas {
    int Caracteres = 0;
    int Avulsas = 0;
};
QList<double> Bordas_Na_Grade(const QList<Elemento_Grade>& elementos, double inicio,
                              const Limites_Grade& limites, int multiplos, Falhas_Previstas& falhas);

// The edges of a code, laid by Bordas_Na_Grade so that both readers read it from both kinds of
// renderer at the grid's resolution and at its multiples up to `multiplos` times it (a code on the
// 150 dpi grid is read at 150, 300 and 600 dpi: `multiplos` 4), as Leitura_Prevista foresees.
// Renderers that paint every touched pixel are minded first at the grid's own resolution (where the
// narrowest element takes two steps at least: a narrower space between two bars, its edges clear of
// the grid lines, renders one pixel at most there); then so with the edges let drift
// `derivaFolgada` (in place of limites.Deriva) and the wide elements render a pixel farther from
// their widths; then at twice the grid's resolution, and so with that drift; then not. The second
// try (and the fourth, for elements under two steps: 0.3 mm on the 150 dpi grid) is for runs of
// narrow elements that such a renderer paints off their places: it paints a narrow bar of 2.66
// steps (0.45 mm at 150 dpi) 3 pixels wide and the narrow space after it 2, so such a run falls
// behind by a third of a pixel a bar, and only a wider drift and wide bars painted a pixel wider
// (which still read as wide) catch it up; it paints a narrow bar of 2.36 steps (0.4 mm) 3 pixels
// too and the narrow space after it 2 at most (1 when it falls late in a pixel), so a run of those
// runs ahead by a quarter of a pixel a pair, a pair of Interleaved 2 of 5 digits of 0.4/1.1 mm
// elements by nearly a pixel (41 pixels for 40.1 steps), and only wide spaces painted a pixel
// narrower (5 pixels for 6.48 steps, still wide) bring it back. The first layout foreseen to read
// is taken; where none is, the three tries that mind both renderers are made again with every edge
// within a quarter step of its line (each rendering at twice the resolution then the double of the
// grid's, which the search weighs), and the second and the fourth once more with twice their drift
// (a narrow run of a Code 39 of 0.45 mm elements can need more than 0.15 mm to catch up); then the
// second try and its twice-drifted one with narrow elements let render a pixel narrower
// (Pixels_A_Menos_Estreito): a Code 39 of 0.4/1.2 mm, whose wide space is two narrow ones, renders
// there its narrow spaces 2 pixels at most and a wide one 4 at most, and zbarimg reads such a wide
// space as wide only in a character 33 pixels wide at most, so each character and its gap render
// 35 pixels against their 35.43 and only a narrow space of one pixel catches the code up. Where
// that is not enough (a long code falls behind faster than twice the looser drift lets it, and a
// short one at some places), those two tries twice more, with the code laid a hundredth and two
// hundredths shorter about its middle, each element within the tolerance of its own width: its
// characters and their gaps then render 35 pixels each there. Where none reads still, the first
// layout whose whole characters are all foreseen to read (a start or stop foreseen misread one way
// along is often read the other way), else the layout foreseen to be misread in the fewest
// characters and renderings. Where limites.Linha_Toque_Virada or limites.Linha_Centros_Virada
// gives a second place of a renderer's lines (a queue may turn the page), the tries are made first
// with both minded and foreseen; where none of them is foreseen to read, once more so with each
// element's width let move limites.Tolerancia_Virada (where that is wider); where none of those is
// either, both once more with the edges let lie between the two places of either kind's lines
// (Lados_Desiguais); where none of those is either, those four once more with only the place of
// the turn a queue makes by default (limites.Toque_Na_Virada_Padrao); where none of those is either,
// they are made again without the second places, so the page as it is keeps its layout. Empty when
// no try lays the code.
// `prevista`, where given, says whether the layout given is foreseen to read in every rendering
// (Leitura_Prevista 0 at the limits of the try that laid it).
QList<double> Bordas_Do_Codigo(const QList<Elemento_Grade>& elementos, double inicio, Limites_Grade limites,
                               double derivaFolgada, int multiplos, bool* prevista = nullptr);

// How many characters of a code laid at `bordas` (Bordas_Na_Grade) one of the readers would
// misread in a rendering of the page, summed over the renderings: by a renderer that samples
// pixel centres (each edge on its nearest pixel line) and by one that paints every pixel a bar
// touches (its lines as limites.Linha_Toque sets them), and where limites.Linha_Toque_Virada and
// limites.Linha_Centros_Virada give second places of either kind's lines, there too, at the grid's
// resolution and at its
// multiples up to `multiplos` times it; at the grid's own resolution only where the narrowest
// element takes 2.3 steps there (0.4 mm at 150 dpi), as codes are read. Both ask one pixel model
// of the two kinds of renderer and judge each character by both readers' rules
// (Modelo_Pixels.h), as the search that lays the code does. The narrow elements outside
// every whole character (the start and stop of Interleaved 2 of 5) count too, each judged by
// zbarimg against the whole character next to it, as it reads them: a stop whose last bar renders
// as wide against the last pair of digits leaves the code unread.
int Leitura_Prevista(const QList<Elemento_Grade>& elementos, const QList<double>& bordas,
                     const Limites_Grade& limites, int multiplos);

}  // namespace vestrel
