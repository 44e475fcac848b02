#pragma once
// One painting of a card's layers for every output. A card drawn for an output that takes its
// layers apart (Camadas_Cartao.h) reaches the page in this order: what lies under every card of
// the side (stored once per run), the photos over it, the parts of the card picture that differ
// from those two (losslessly), and on top the bars of its codes, each left out where objects
// drawn after the code paint over it. Camadas_Pagina decides what lies under the card and the
// order; each output paints the layers its own way behind Pintor_Camadas (the PDF writer as
// operators of the card's form, a paged device as painter calls), with the rules of
// Regras_Camadas.h.

#include "designer/print/Regras_Camadas.h"
#include "designer/render/Camadas_Cartao.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>

namespace vestrel {

// What an output does with each layer of a card, in card-picture pixels with y growing
// downwards (the output has placed the card on its page).
class Pintor_Camadas {
public:
    virtual ~Pintor_Camadas() = default;
    // The whole card picture, in place of the three layers under the bars.
    virtual void Cartao_Inteiro(const QImage& cartao) = 0;
    // What lies under every card of the side, over the whole card.
    virtual void Fundo(const QImage& fundo) = 0;
    // Photo `indice` of the card's layers (one that Foto_Entra), over its box.
    virtual void Foto(qsizetype indice, const Foto_Camada& foto) = 0;
    // The card's own pixels of a band, over its box.
    virtual void Faixa(const Diferenca_Cartao& faixa) = 0;
    // The bars of one code, filled in their colours. Where `coberto` holds pixels (objects drawn
    // after the code paint there), only inside `area` and out of those pixels.
    virtual void Barras(const QList<Barra_Pagina>& barras, const QRect& area, const QRegion& coberto) = 0;
};

// A card as it reaches its page: its picture, the layers its renderer handed apart, and what
// lies under every card of the side.
class Camadas_Pagina {
public:
    // `fundo`: the side's background alone as the output was given it (null when it was not).
    Camadas_Pagina(const QImage& cartao, Camadas_Lado camadas, const QImage& fundo);

    // The card picture, 32-bit RGB.
    const QImage& Cartao() const { return cartao_; }
    // What lies under every card of the side: the renderer's reference (the background with the
    // objects that are the same on every card) when it gives one of the card's size, else the
    // background alone; null when neither fits the card: the page's white.
    const QImage& Fundo() const { return fundo_; }
    const Camadas_Lado& Camadas() const { return camadas_; }

    // Paints the card through `pintor`, in order: what lies under the bars, which is the whole
    // card picture when `inteiro` (an output that takes the card whole, as a device with fewer
    // pixels than the picture that gathers it to them), else what lies under every card, the
    // photos that fit the card and the bands of its own pixels that differ from those two; then
    // the bars of each code where the card lies at `posicao`.
    void Pinta(Pintor_Camadas& pintor, const Posicao_Cartao_Pagina& posicao, bool inteiro = false) const;

private:
    QImage cartao_;
    Camadas_Lado camadas_;
    QImage fundo_;
};

}  // namespace vestrel
