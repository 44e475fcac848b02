#include "designer/print/Camadas_Pagina.h"

#include <utility>

namespace vestrel {

Camadas_Pagina::Camadas_Pagina(const QImage& cartao, Camadas_Lado camadas, const QImage& fundo)
    : cartao_(cartao.convertToFormat(QImage::Format_RGB32)), camadas_(std::move(camadas)) {
    const bool referencia = camadas_.Referencia.size() == cartao_.size();
    fundo_ = referencia ? camadas_.Referencia : fundo;
    camadas_.Referencia = QImage();
    if (fundo_.size() != cartao_.size() || fundo_.format() != QImage::Format_RGB32)
        fundo_ = QImage();
    // Where the card may differ holds only against the reference it was drawn with.
    if (!referencia || fundo_.isNull())
        camadas_.Variavel.reset();
}

void Camadas_Pagina::Pinta(Pintor_Camadas& pintor, const Posicao_Cartao_Pagina& posicao, bool inteiro) const {
    if (inteiro) {
        pintor.Cartao_Inteiro(cartao_);
    } else {
        if (!fundo_.isNull())
            pintor.Fundo(fundo_);
        for (qsizetype i = 0; i < camadas_.Fotos.size(); ++i)
            if (Foto_Entra(camadas_.Fotos[i], cartao_.size()))
                pintor.Foto(i, camadas_.Fotos[i]);
        // The photos are laid over the reference too, so that only what was drawn over them is
        // painted again.
        const QRegion* variavel = camadas_.Variavel ? &*camadas_.Variavel : nullptr;
        for (const Diferenca_Cartao& faixa :
             Diferencas_Da_Referencia(cartao_, fundo_, camadas_.Fotos, variavel))
            pintor.Faixa(faixa);
    }
    for (const Barras_Vetoriais& b : camadas_.Barras) {
        const QList<Barra_Pagina> barras = Barras_Da_Pagina(b, posicao);
        if (barras.isEmpty())
            continue;
        const QRect area =
            b.Coberto.isEmpty() ? Area_Barras(b) : Area_Barras(b).united(b.Coberto.boundingRect());
        pintor.Barras(barras, area, b.Coberto);
    }
}

}  // namespace vestrel
