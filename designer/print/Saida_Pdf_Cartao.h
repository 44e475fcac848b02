#pragma once
// How one card goes into the PDF file: a form of its own, in card-picture pixels, that draws
// what lies under every card of the side (stored once per run), the photos (JPEG), the parts of
// the card picture that differ from those two (lossless, in bands of rows with a margin of
// pixels equal to what lies under them, and no mask, so nothing hidden darkens what a reader
// shows when it scales the page), and on top the barcodes' bars as filled vector boxes, each at
// its own width, left out of the pixels objects drawn after a code paint over it. A paged device
// (Saida_Paginada.h) lays its cards the same way.

#include "designer/render/Camadas_Cartao.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <atomic>
#include <cstdint>

namespace vestrel {

// One PDF object made for a card: number, dictionary and stream.
struct Objeto_Pdf {
    int Numero = 0;
    QByteArray Dicionario;
    QByteArray Fluxo;
};

// The margin round the pixels of a card that differ from what lies under them, in card-picture
// pixels. A part of the card stored with this margin ends on pixels equal to the picture under
// it, so a reader that smooths the pictures as it scales them (blending each pixel with its
// neighbours) shows its edge as it would show the whole card picture.
inline constexpr int Borda_Diferenca = 2;

// The parts of a card that differ from its reference (the background with the photos laid over
// it): bands of rows, each the card picture's own pixels (24-bit RGB) of the box that holds the
// band's differing pixels and their margin. Nothing is masked: no hidden pixel can show.
struct Diferenca_Cartao {
    QRect Retangulo;  // the box of the card picture
    QByteArray Rgb;
};
QList<Diferenca_Cartao> Diferencas_Da_Referencia(const QImage& cartao, const QImage& referencia,
                                                 const QList<Foto_Camada>& fotos = {});

// An image object of 24-bit RGB pixels of a part of a picture (or of the pixels themselves,
// `largura` x `altura`), Flate-compressed.
Objeto_Pdf Imagem_Sem_Perda(int numero, const QImage& imagem, const QRect& parte);
Objeto_Pdf Imagem_Rgb_Sem_Perda(int numero, const QByteArray& rgb, int largura, int altura);
// An image object of a picture stored as JPEG (quality 0-100).
Objeto_Pdf Imagem_Jpeg(int numero, const QImage& imagem, int qualidade);

// The page's pixel grid at 150 dpi, in points (and so at 300 and 600 dpi, its halves and
// quarters), at which readers render a PDF page: the ends of the bars lie on it, so that they
// render sharp.
inline constexpr double Passo_Grade_Pdf = 72.0 / 150.0;

// Where a card lies on its page: its top-left corner in points from the page's top-left
// corner, points per card-picture pixel, and the page's height in points as the page's
// renderers take it (renderers that count their rows of pixels from the page's bottom have
// their lines there; with 0 they are taken to have them where those that count from the top do).
// The grid the bars are laid on: lines every Passo_Grade points from the page's top-left corner,
// halved at most Metades_Grade times for finer codes (a PDF page: 150, 300 and 600 dpi; a
// printer: its own pixels and their multiples).
struct Posicao_Cartao_Pagina {
    double X = 0;
    double Y = 0;
    double Escala_X = 1;
    double Escala_Y = 1;
    double Altura_Pagina = 0;
    double Passo_Grade = Passo_Grade_Pdf;
    int Metades_Grade = 2;
};

// How the bars of a code are laid along it. Each element keeps the width the card's drawing gives
// it within Tolerancia_Barras_Mm, and each edge its place within Deriva_Barras_Mm, but its edges
// come as near the lines of the coarsest of the 150, 300 and 600 dpi grids on which the narrowest
// element takes Passos_Minimos_Barras steps as that allows (Grade_Barras.h): a reader rendering
// the page there sees every wide element of a character wider than its narrow ones, where the
// widths as typed would fall between pixels (0.3 mm is 1.77 pixels at 150 dpi, and rendered as 1
// or 2 pixels next to a 0.6 mm one rendered as 3). A code cut by its box is cut on the page too.
// Where renderers that paint every pixel a bar touches leave no such layout at the grid's own
// resolution, the edges may move Deriva_Folgada_Barras_Mm and the wide bars may render a pixel
// wider (Barras_Na_Pagina).
inline constexpr double Tolerancia_Barras_Mm = 0.045;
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

// The card's form object `numeroForma` and the objects it draws. `fundo` is the number of the
// image object stored for `referencia` (0: none, the page's white shows); `referencia` is what
// lies under every card of the side as a picture of the card's size (white when there is no
// background). New object numbers are drawn from `proximo`.
// `fotos`, one for each of camadas.Fotos when given: the object number the output chose for the
// photo and whether this card stores it (a photo seen before is only drawn).
struct Foto_Pdf {
    int Numero = 0;  // 0: a new object of its own
    bool Guardar = true;
};
QList<Objeto_Pdf> Codifica_Cartao(int numeroForma, const QImage& cartao, const QImage& referencia, int fundo,
                                  const Camadas_Lado& camadas, const Posicao_Cartao_Pagina& posicao,
                                  std::atomic<int>& proximo, const QList<Foto_Pdf>& fotos = {});

// True for a photo the card's form draws (inside the card, its pixels at its box's size).
inline bool Foto_Entra(const Foto_Camada& foto, QSize cartao) {
    return !foto.Alvo.intersected(QRect(QPoint(0, 0), cartao)).isEmpty() &&
           foto.Imagem.size() == foto.Alvo.size();
}

// The JPEG quality of the photos: no loss to see at 300 dpi, and 1,000 photo cards of the
// benchmark in under 11 MB.
inline constexpr int Qualidade_Jpeg_Foto = 80;

// A key of a picture's size and pixels (two independent 64-bit hashes), for storing each distinct
// picture once.
struct Chave_Imagem {
    QSize Tamanho;
    size_t A = 0, B = 0;
    bool operator==(const Chave_Imagem& o) const { return Tamanho == o.Tamanho && A == o.A && B == o.B; }
};
Chave_Imagem Chave_Da_Imagem(const QImage& imagem);
inline size_t qHash(const Chave_Imagem& c, size_t semente = 0) {
    return ::qHash(c.A, semente) ^ c.B;
}

// Data Flate-compressed as a PDF stream wants it.
QByteArray Flate(const QByteArray& dados);
// 24-bit RGB bytes of a part of a picture.
QByteArray Bytes_Rgb(const QImage& imagem, const QRect& parte);

}  // namespace vestrel
