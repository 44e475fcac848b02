#include "designer/print/Saida_Paginada.h"

#include "designer/render/Estica_Imagem.h"

#include <QPagedPaintDevice>
#include <stdexcept>

namespace vestrel {

Saida_Paginada::Saida_Paginada(QPagedPaintDevice& dispositivo, int16_t modo)
    : dispositivo_(dispositivo), modo_(modo) {}

Saida_Paginada::~Saida_Paginada() {
    Encerra();
}

void Saida_Paginada::Prepara(bool paisagem, bool duplex) {
    if (!preparado_) {
        orientacaoAntes_ = dispositivo_.pageLayout().orientation();
        preparado_ = true;
    }
    dispositivo_.setPageOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (duplex)
        Define_Duplex(paisagem);
}

QSizeF Saida_Paginada::Pagina_mm() const {
    return dispositivo_.pageLayout().paintRect(QPageLayout::Millimeter).size();
}

void Saida_Paginada::Nova_Folha(int64_t n) {
    if (!pintor_.isActive()) {
        if (!pintor_.begin(&dispositivo_))
            throw std::runtime_error("Não foi possível iniciar o documento de impressão.");
        pintor_.setRenderHint(QPainter::LosslessImageRendering, true);
        pintor_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        pxPorMm_ = dispositivo_.logicalDpiX() / 25.4;
    } else if (n > folhas_) {
        if (!dispositivo_.newPage())
            throw std::runtime_error("Não foi possível começar uma nova folha na impressora.");
    }
    folhas_ = n;
}

void Saida_Paginada::Desenha_Cartao(const QImage& cartao, const QRectF& mm) {
    if (!pintor_.isActive())
        return;
    const double pyPorMm = dispositivo_.logicalDpiY() / 25.4;
    const QRectF alvo(mm.x() * pxPorMm_, mm.y() * pyPorMm, mm.width() * pxPorMm_, mm.height() * pyPorMm);
    const QSize pixels = alvo.toRect().size();
    if (Estica_Juntando(cartao.size(), pixels, modo_)) {
        if (const QImage menor = Estica_Imagem(cartao, pixels, modo_); !menor.isNull()) {
            pintor_.drawImage(alvo, menor);
            return;
        }
    }
    pintor_.drawImage(alvo, cartao);
}

void Saida_Paginada::Termina() {
    if (pintor_.isActive())
        pintor_.end();
}

void Saida_Paginada::Encerra() {
    Termina();
    if (preparado_) {
        dispositivo_.setPageOrientation(orientacaoAntes_);
        Restaura_Duplex();
        preparado_ = false;
    }
}

}  // namespace vestrel
