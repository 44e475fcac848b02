#pragma once
// Output of a print run to a paged device: a QPrinter (paper or PDF) or a QPdfWriter.
// As in a PDF file (Saida_Pdf.h), a card reaches the page in the layers Camadas_Pagina.h paints,
// here as painter calls: what lies under every card of the side, once per run, the photos as
// pictures of their own, the parts of the card picture that differ from those losslessly, and on
// top the barcodes' bars as vector boxes whose edges lie on the pixel grid the page is rendered at
// (the device's own pixels; for a device that writes PDF, the grids of the renderers that read
// it), left out where objects drawn after a code paint over it. A card picture drawn without
// layers goes the same way (what differs from the page's white, or from the side's background
// when the output is given it, losslessly, so the texts drawn in it stay sharp).

#include "designer/print/Camadas_Pagina.h"
#include "designer/print/Interfaces_Impressao.h"
#include "designer/print/Regras_Camadas.h"
#include "designer/render/Camadas_Cartao.h"

#include <QPageLayout>
#include <QPainter>
#include <cstdint>

class QPagedPaintDevice;

namespace vestrel {

class Saida_Paginada : public Saida_Impressao {
public:
    // `modo`: the print quality's stretch mode. In the modes that gather pixels (1, 2 and 4) a
    // card picture larger than the device's pixels of its cell is gathered down to them here
    // (Estica_Imagem), so the device shrinks nothing.
    explicit Saida_Paginada(QPagedPaintDevice& dispositivo, int16_t modo = 0);
    ~Saida_Paginada() override;

    void Prepara(bool paisagem, bool duplex) override;
    QSizeF Pagina_mm() const override;
    void Nova_Folha(int64_t n) override;
    void Desenha_Cartao(const QImage& cartao, const QRectF& mm) override;
    void Desenha_Cartao_Sobre_Fundo(const QImage& cartao, const QRectF& mm, const QImage& fundo) override;
    void Termina() override;
    Camadas_Cartao* Camadas() override { return &camadas_; }

    // Ends the document if it is still open and puts back the orientation and duplex setting the
    // device had before Prepara. Safe to call more than once (the destructor calls it).
    void Encerra();

    int64_t Folhas_Abertas() const { return folhas_; }

protected:
    // A printer sets its duplex page turn here and puts it back in Restaura_Duplex.
    virtual void Define_Duplex(bool /*paisagem*/) {}
    virtual void Restaura_Duplex() {}

private:
    void Coloca_Cartao(const QImage& cartao, const QRectF& mm, const QImage& fundo);
    // The whole card picture over `alvo` (device pixels), gathered down to them in the modes that
    // gather.
    void Desenha_Imagem_Cartao(const QImage& cartao, const QRectF& alvo);
    // Where the bars of a card drawn over `alvo` lie on the page, for Barras_Da_Pagina.
    Posicao_Cartao_Pagina Posicao(const QRectF& alvo, QSize cartao) const;

    QPagedPaintDevice& dispositivo_;
    int16_t modo_ = 0;
    QPainter pintor_;
    bool preparado_ = false;
    QPageLayout::Orientation orientacaoAntes_ = QPageLayout::Portrait;
    int64_t folhas_ = 0;
    double pxPorMm_ = 0;
    double pyPorMm_ = 0;
    // The page as the bars are laid on it: the painter's origin in points from the page's
    // top-left corner, the page's height and width and its grid (Posicao_Cartao_Pagina).
    QPointF origemPontos_;
    double alturaPagina_ = 0;
    double larguraPagina_ = 0;
    double passoGrade_ = Passo_Grade_Pdf;
    int metadesGrade_ = 2;
    Camadas_Cartao camadas_;
};

}  // namespace vestrel
