#pragma once
// The pages of a preview run. Each sheet is drawn on a page picture 1200 pixels wide and as
// tall as the printer page's proportions make it; a finished page is kept compressed in memory
// (24-bit pixels through zlib) and unpacked again when it is shown, so a long preview stays
// small: mostly white pages pack to a few hundred kilobytes.

#include "designer/print/Interfaces_Impressao.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <cstdint>

namespace vestrel {

class Paginas_Previa : public Saida_Impressao {
public:
    static constexpr int Largura_Pagina = 1200;

    // paginaMm: the printer's printable page in mm, portrait; Prepara turns it for a
    // landscape model. modo: the print quality, the stretch mode the cards are shrunk in.
    explicit Paginas_Previa(QSizeF paginaMm, int16_t modo = 0);

    void Prepara(bool paisagem, bool duplex) override;
    QSizeF Pagina_mm() const override { return paginaMm_; }
    void Nova_Folha(int64_t n) override;
    void Desenha_Cartao(const QImage& cartao, const QRectF& mm) override;
    void Termina() override;
    bool E_Previa() const override { return true; }

    // Pages kept (finished ones and the one being drawn).
    int64_t Paginas() const { return paginas_.size() + (atual_.isNull() ? 0 : 1); }
    // Page n (1 to Paginas()), unpacked; a null image outside that range.
    QImage Pagina(int64_t n) const;
    QSize Tamanho_Pagina() const;
    // Bytes held by the packed pages.
    int64_t Bytes_Guardados() const;
    void Limpa();

private:
    void Guarda_Atual();

    QSizeF paginaMm_;
    int16_t modo_ = 0;
    QList<QByteArray> paginas_;
    QImage atual_;
};

}  // namespace vestrel
