#pragma once
// How one card goes into the PDF file: a form of its own, in card-picture pixels, that paints the
// card's layers (Camadas_Pagina.h) as PDF operators: what lies under every card of the side
// (stored once per run), the photos (JPEG), the parts of the card picture that differ from those
// two (lossless, in bands of rows with a margin of pixels equal to what lies under them, and no
// mask, so nothing hidden darkens what a reader shows when it scales the page), and on top the
// barcodes' bars as filled vector boxes, each at its own width, left out of the pixels objects
// drawn after a code paint over it.

#include "designer/print/Camadas_Pagina.h"
#include "designer/print/Regras_Camadas.h"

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

// An image object of 24-bit RGB pixels of a part of a picture (or of the pixels themselves,
// `largura` x `altura`), Flate-compressed.
Objeto_Pdf Imagem_Sem_Perda(int numero, const QImage& imagem, const QRect& parte);
Objeto_Pdf Imagem_Rgb_Sem_Perda(int numero, const QByteArray& rgb, int largura, int altura);
// An image object of a picture stored as JPEG (quality 0-100).
Objeto_Pdf Imagem_Jpeg(int numero, const QImage& imagem, int qualidade);

// The card's form object `numeroForma` and the objects it draws. `fundo` is the number of the
// image object stored for what lies under the card (cartao.Fundo(); 0 when that is the page's
// white). New object numbers are drawn from `proximo`.
// `fotos`, one for each of cartao.Camadas().Fotos when given: the object number the output chose for the
// photo and whether this card stores it (a photo seen before is only drawn).
struct Foto_Pdf {
    int Numero = 0;  // 0: a new object of its own
    bool Guardar = true;
};
QList<Objeto_Pdf> Codifica_Cartao(int numeroForma, const Camadas_Pagina& cartao, int fundo,
                                  const Posicao_Cartao_Pagina& posicao, std::atomic<int>& proximo,
                                  const QList<Foto_Pdf>& fotos = {});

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

}  // namespace vestrel
