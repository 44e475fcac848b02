#pragma once
// Output of a print run to a paged device: a QPrinter (paper or PDF) or a QPdfWriter.
// The card picture is stored losslessly, so the texts and bars drawn in it stay sharp.

#include "designer/print/Interfaces_Impressao.h"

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
    void Termina() override;

    // Ends the document if it is still open and puts back the orientation and duplex setting the
    // device had before Prepara. Safe to call more than once (the destructor calls it).
    void Encerra();

    int64_t Folhas_Abertas() const { return folhas_; }

protected:
    // A printer sets its duplex page turn here and puts it back in Restaura_Duplex.
    virtual void Define_Duplex(bool /*paisagem*/) {}
    virtual void Restaura_Duplex() {}

private:
    QPagedPaintDevice& dispositivo_;
    int16_t modo_ = 0;
    QPainter pintor_;
    bool preparado_ = false;
    QPageLayout::Orientation orientacaoAntes_ = QPageLayout::Portrait;
    int64_t folhas_ = 0;
    double pxPorMm_ = 0;
};

}  // namespace vestrel
