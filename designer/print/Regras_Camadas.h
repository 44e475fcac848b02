#pragma once
// The rules by which a card's layers (Camadas_Cartao.h) reach a printed page, the same for every
// output (a PDF file, a paged device): which parts of the card picture differ from what lies
// under every card, where a card lies on its page and on the grid of pixels the page is rendered
// at, where the bars of a code go on that grid, and which photos a card draws apart.
// Camadas_Pagina.h paints the layers in their order with them.

#include "designer/render/Camadas_Cartao.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <cstdint>
#include <vector>

namespace vestrel {

// The margin round the pixels of a card that differ from what lies under them, in card-picture
// pixels. A part of the card stored with this margin ends on pixels equal to the picture under
// it, so a reader that smooths the pictures as it scales them (blending each pixel with its
// neighbours) shows its edge as it would show the whole card picture.
inline constexpr int Borda_Diferenca = 2;

// The parts of a card that differ from its reference (what lies under every card, with the photos
// laid over it): bands of rows, each the card picture's own pixels (24-bit RGB) of the box that
// holds the band's differing pixels and their margin. Nothing is masked: no hidden pixel can show.
// A null reference (nothing under the card) is the page's white.
struct Diferenca_Cartao {
    QRect Retangulo;  // the box of the card picture
    QByteArray Rgb;
};
// With `variavel`, only its pixels are compared: the card is known to be the reference elsewhere.
QList<Diferenca_Cartao> Diferencas_Da_Referencia(const QImage& cartao, const QImage& referencia,
                                                 const QList<Foto_Camada>& fotos = {},
                                                 const QRegion* variavel = nullptr);

// Bands of rows whose margins touch, each in the box of its differing pixels and their margin: row
// y differs from column inicio[y] to fim[y], or not at all when inicio[y] is negative.
QList<QRect> Caixas_Das_Faixas(const std::vector<int>& inicio, const std::vector<int>& fim, int largura);

// 24-bit RGB bytes of a part of a picture.
QByteArray Bytes_Rgb(const QImage& imagem, const QRect& parte);

// True for a photo the card draws apart (inside the card, its pixels at its box's size).
inline bool Foto_Entra(const Foto_Camada& foto, QSize cartao) {
    return !foto.Alvo.intersected(QRect(QPoint(0, 0), cartao)).isEmpty() &&
           foto.Imagem.size() == foto.Alvo.size();
}

// The page's pixel grid at 150 dpi, in points (and so at 300 and 600 dpi, its halves and
// quarters), at which readers render a PDF page: the ends of the bars lie on it, so that they
// render sharp.
inline constexpr double Passo_Grade_Pdf = 72.0 / 150.0;

// Where a card lies on its page: its top-left corner in points from the page's top-left
// corner, points per card-picture pixel, and the page's height in points as the page's
// renderers take it (renderers that count their rows of pixels from the page's bottom have
// their lines there; with 0 they are taken to have them where those that count from the top do),
// and its width (a page wider than high, its height given, is one a printer's queue may turn a
// quarter turn onto portrait paper, where the renderers' lines lie elsewhere on it).
// The grid the bars are laid on: lines every Passo_Grade points from the page's top-left corner,
// halved at most Metades_Grade times for finer codes (a PDF page: 150, 300 and 600 dpi; a
// printer: its own pixels and their multiples).
struct Posicao_Cartao_Pagina {
    double X = 0;
    double Y = 0;
    double Escala_X = 1;
    double Escala_Y = 1;
    double Altura_Pagina = 0;
    double Largura_Pagina = 0;
    double Passo_Grade = Passo_Grade_Pdf;
    int Metades_Grade = 2;
};

// How the bars of a code are laid along it. Each element keeps the width the card's drawing gives
// it within Tolerancia_Barras_Mm, and each edge its place within Deriva_Barras_Mm, but its edges
// come as near the lines of the coarsest of the 150, 300 and 600 dpi grids on which the narrowest
// element takes Passos_Minimos_Barras steps as that allows (Grade_Barras.h): a reader rendering
// the page there sees every wide element of a character wider than its narrow ones, where the
// widths as typed would fall between pixels (0.3 mm is 1.77 pixels at 150 dpi, and rendered as 1
// or 2 pixels next to a 0.6 mm one rendered as 3). A code too fine to be read at that grid's own
// resolution (Passos_Leitura_Na_Grade) for which no layout there is foreseen to read at twice and
// four times it is laid for the next finer grid's lines instead, where one is foreseen to read
// there. A code cut by its box is cut on the page too;
// no bar drifts out past the code's first bar or its last, into the white its box leaves around it.
// Where renderers that paint every pixel a bar touches leave no such layout at the grid's own
// resolution or at twice it, the edges may move Deriva_Folgada_Barras_Mm and the wide elements
// may render a pixel farther from their widths, and, last, the code may be laid up to two
// hundredths shorter about its middle, its elements still within their tolerance (Bordas_Do_Codigo).
inline constexpr double Tolerancia_Barras_Mm = 0.045;
// Along a code on a landscape sheet that a queue may turn onto portrait paper, where no layout
// within Tolerancia_Barras_Mm is foreseen to read both on the sheet and on the turned paper
// (Limites_Grade::Tolerancia_Virada): how far each element's width may move then. Within it a
// narrow element of 0.4-0.45 mm turned up or down the sheet may render a pixel narrower at 150 dpi,
// so that a run of them keeps its place, where within the first it renders a pixel wider than its
// width or not at all.
inline constexpr double Tolerancia_Virada_Barras_Mm = 0.09;
inline constexpr double Deriva_Barras_Mm = 0.1;
inline constexpr double Deriva_Folgada_Barras_Mm = 0.15;
inline constexpr double Passos_Minimos_Barras = 1.6;
// The code's elements with the places and widths (in buffer pixels) its bars take on the page
// where the card lies at `posicao`.
QList<Elemento_Barras> Barras_Na_Pagina(const Barras_Vetoriais& barras, const Posicao_Cartao_Pagina& posicao);

// One bar of a code as an output fills it: a box in card-picture pixels, in its colour.
struct Barra_Pagina {
    QRectF Caixa;
    uint32_t Cor = 0;
};
// The bars of a code where the card lies at `posicao`, as boxes in card-picture pixels: along
// the code as Barras_Na_Pagina lays them, cut where the code's room in the card ends, as the
// card picture's buffer cuts it; across it, their ends on the grid's lines inside the bars'
// height. An output fills them over the card, leaving out the pixels Barras_Vetoriais::Coberto
// says objects drawn later paint over.
QList<Barra_Pagina> Barras_Da_Pagina(const Barras_Vetoriais& barras, const Posicao_Cartao_Pagina& posicao);

}  // namespace vestrel
