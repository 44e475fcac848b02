#pragma once
// What an output may draw itself instead of taking it from the card picture: the bars of
// barcodes at their own widths, and the photos as pictures of their own. A PDF file and a printer
// draw the bars as vector boxes (each exactly as wide as designed, at any resolution a reader or
// the printer renders) and store the photos lossy, while the card picture keeps everything else
// losslessly.
//
// A renderer given a collector draws each barcode's box in the card picture as one even area
// of its space colour (the bars come here), draws the photos as usual, and tags the card
// picture with the number of its entry; the tag travels with copies of the picture (a back held
// for its duplex page), and the output takes the entry back with Retira.

#include "designer/render/DesenhoBarras.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace vestrel {

// The bars of one barcode as the renderer composed them: its elements along the code (from
// the buffer's x = 0, in card-picture pixels, unrounded) and where the buffer lies on the card.
// An output draws each bar itself, from its own position at its own width.
struct Barras_Vetoriais {
    QPointF Origem;                    // the card-picture point where the buffer's x = 0 starts
    int16_t Orientacao = 0;            // Orientacao_Texto: 0 along +x, 1 (Sobe) along -y, 2 (Desce) along +y
    int16_t Tipo = 0;                  // the kind (Tipo_Barras, the CAMPO's Funcao)
    double Comprimento = 0;            // the buffer's length along the code: elements are cut there
    double Altura = 0;                 // across the code: the bars run from Origem over this height
    QList<Elemento_Barras> Elementos;  // bars and spaces in order; only the bars are drawn
    // The pixels of the code's area that objects drawn after it paint over (what they paint,
    // not their boxes): there the card picture shows them, and no bar is drawn, as the card
    // picture of the preview shows it.
    QRegion Coberto;
};

// The card-picture pixels the code's buffer covers (its box as the card picture gets it).
inline QRect Area_Barras(const Barras_Vetoriais& b) {
    const int x = static_cast<int>(b.Origem.x());
    const int y = static_cast<int>(b.Origem.y());
    const int comprimento = static_cast<int>(b.Comprimento);
    const int altura = static_cast<int>(b.Altura);
    switch (b.Orientacao) {
        case 0:
            return QRect(x, y, comprimento, altura);
        case 1:  // the buffer's x = 0 at the bottom
            return QRect(x, y - comprimento, altura, comprimento);
        default:
            return QRect(x, y, altura, comprimento);
    }
}

// A photo as drawn into the card picture: its pixels at the size of `Alvo`, the box it covers
// in card-picture pixels (it may reach past the picture's edges, which clip it).
struct Foto_Camada {
    QImage Imagem;
    QRect Alvo;
};

struct Camadas_Lado {
    QList<Barras_Vetoriais> Barras;  // drawn over the card picture
    QList<Foto_Camada> Fotos;
    // The side's background with the objects that look the same on every card of the run (fixed
    // texts, pictures, lines, shapes), drawn once per run: what the output may store once and
    // draw under each card's own pixels. Null when the renderer gave none.
    QImage Referencia;
    // Where the card picture may differ from Referencia: what the objects that are not the same
    // on every card may paint, and the objects that meet them (Referencia_Lado). Elsewhere its
    // pixels are the reference's. None given: anywhere.
    std::optional<QRegion> Variavel;
};

// A side's reference for a run and where cards may differ from it (Camadas_Lado).
struct Referencia_Lado {
    QImage Imagem;
    QRegion Variavel;
};

// Cards may be drawn on several threads at once: each thread has its own open entry.
class Camadas_Cartao {
public:
    // Starts the calling thread's entry of a card picture about to be drawn and tags the picture
    // with it.
    void Novo_Cartao(QImage& cartao);
    // The calling thread's open entry of the card it is drawing (the renderer adds to it).
    Camadas_Lado& Atual();
    // Closes the calling thread's open entry: it waits for the output under the picture's tag.
    void Fecha_Cartao();
    // The entry of a card picture, taken out; empty for a picture without a tag.
    Camadas_Lado Retira(const QImage& cartao);
    // Drops every waiting entry (a run's end).
    void Limpa();
    // A side's reference for the run, drawn once by the first card that needs it: `desenha` makes
    // it (from the side's background) when there is none of the card's size `tamanho` yet. The threads
    // drawing at the same time wait for it.
    Referencia_Lado Referencia(bool verso, QSize tamanho, const std::function<Referencia_Lado()>& desenha);

private:
    struct Aberto {
        qint64 Numero = 0;
        Camadas_Lado Lado;
    };
    std::mutex mutex_;
    std::mutex mutexReferencia_;
    QHash<qint64, Camadas_Lado> prontos_;
    std::map<std::thread::id, Aberto> abertos_;  // nodes stay put while other threads add theirs
    Referencia_Lado referencias_[2];
    qint64 proximo_ = 1;
};

}  // namespace vestrel
