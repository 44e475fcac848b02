#include "designer/print/Saida_Paginada.h"

#include "core/Numeros.h"
#include "designer/render/Estica_Imagem.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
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
        pyPorMm_ = dispositivo_.logicalDpiY() / 25.4;
        // The painter's coordinates are the device's pixels from the corner of the printable
        // area, which the device puts on whole pixels of the page.
        const int resolucao = std::max(1, dispositivo_.logicalDpiX());
        const QPageLayout pagina = dispositivo_.pageLayout();
        origemPontos_ = QPointF(pagina.paintRectPixels(resolucao).topLeft()) * 72.0 / resolucao;
        if (pintor_.paintEngine() && pintor_.paintEngine()->type() == QPaintEngine::Pdf) {
            // A device that writes PDF (a PDF file, or a system printer, whose driver renders the
            // PDF it is given): its page is rendered at the renderers' resolutions, some counting
            // their pixels from the page's bottom, whose height the file gives in whole points.
            alturaPagina_ = pagina.fullRectPoints().height();
            passoGrade_ = Passo_Grade_Pdf;
            metadesGrade_ = 2;
        } else {
            // A printer that renders the page itself: its own pixels, counted from the top, and
            // the coarsest of their multiples by 2, 4, ... that is no coarser than 150 dpi.
            alturaPagina_ = 0;
            metadesGrade_ = 0;
            while ((2 << metadesGrade_) * 150 <= resolucao)
                ++metadesGrade_;
            passoGrade_ = 72.0 / resolucao * (1 << metadesGrade_);
        }
    } else if (n > folhas_) {
        if (!dispositivo_.newPage())
            throw std::runtime_error("Não foi possível começar uma nova folha na impressora.");
    }
    folhas_ = n;
}

void Saida_Paginada::Desenha_Cartao(const QImage& cartao, const QRectF& mm) {
    Coloca_Cartao(cartao, mm, QImage());
}

void Saida_Paginada::Desenha_Cartao_Sobre_Fundo(const QImage& cartao, const QRectF& mm, const QImage& fundo) {
    Coloca_Cartao(cartao, mm, fundo);
}

void Saida_Paginada::Desenha_Imagem_Cartao(const QImage& cartao, const QRectF& alvo) {
    const QSize pixels = alvo.toRect().size();
    if (Estica_Juntando(cartao.size(), pixels, modo_)) {
        if (const QImage menor = Estica_Imagem(cartao, pixels, modo_); !menor.isNull()) {
            pintor_.drawImage(alvo, menor);
            return;
        }
    }
    pintor_.drawImage(alvo, cartao);
}

Posicao_Cartao_Pagina Saida_Paginada::Posicao(const QRectF& alvo, QSize cartao) const {
    const double pontosX = 25.4 / 72.0 * pxPorMm_;  // device pixels per point
    const double pontosY = 25.4 / 72.0 * pyPorMm_;
    Posicao_Cartao_Pagina p;
    p.X = origemPontos_.x() + alvo.x() / pontosX;
    p.Y = origemPontos_.y() + alvo.y() / pontosY;
    p.Escala_X = alvo.width() / cartao.width() / pontosX;
    p.Escala_Y = alvo.height() / cartao.height() / pontosY;
    p.Altura_Pagina = alturaPagina_;
    p.Passo_Grade = passoGrade_;
    p.Metades_Grade = metadesGrade_;
    return p;
}

void Saida_Paginada::Coloca_Cartao(const QImage& cartao, const QRectF& mm, const QImage& fundoDado) {
    Camadas_Lado camadas = camadas_.Retira(cartao);
    if (!pintor_.isActive() || cartao.isNull())
        return;
    const QRectF alvo(mm.x() * pxPorMm_, mm.y() * pyPorMm_, mm.width() * pxPorMm_, mm.height() * pyPorMm_);
    if (camadas.Barras.isEmpty() && camadas.Fotos.isEmpty()) {
        Desenha_Imagem_Cartao(cartao, alvo);
        return;
    }
    const QImage copia = cartao.convertToFormat(QImage::Format_RGB32);
    const QRect inteiro(QPoint(0, 0), copia.size());
    pintor_.save();
    if (Estica_Juntando(copia.size(), alvo.toRect().size(), modo_)) {
        // A device of fewer pixels than the card picture: the whole picture gathered to them.
        Desenha_Imagem_Cartao(copia, alvo);
        pintor_.translate(alvo.topLeft());
        pintor_.scale(alvo.width() / copia.width(), alvo.height() / copia.height());
    } else {
        pintor_.translate(alvo.topLeft());
        pintor_.scale(alvo.width() / copia.width(), alvo.height() / copia.height());
        pintor_.setClipRect(inteiro);
        // What lies under every card of the side (the same picture for the whole run, which the
        // device stores once), else the page's white.
        QImage fundo = camadas.Referencia.size() == copia.size() ? camadas.Referencia : fundoDado;
        if (fundo.size() != copia.size() || fundo.format() != QImage::Format_RGB32)
            fundo = QImage();
        if (!fundo.isNull())
            pintor_.drawImage(inteiro, fundo);
        // The photos, stored as the device stores photos (JPEG in a PDF).
        pintor_.setRenderHint(QPainter::LosslessImageRendering, false);
        for (const Foto_Camada& f : std::as_const(camadas.Fotos))
            if (Foto_Entra(f, copia.size()))
                pintor_.drawImage(f.Alvo, f.Imagem);
        pintor_.setRenderHint(QPainter::LosslessImageRendering, true);
        // What differs from those, losslessly.
        for (const Diferenca_Cartao& faixa : Diferencas_Da_Referencia(copia, fundo, camadas.Fotos)) {
            const QRect& r = faixa.Retangulo;
            const QImage parte(reinterpret_cast<const uchar*>(faixa.Rgb.constData()), r.width(), r.height(),
                               r.width() * 3, QImage::Format_RGB888);
            pintor_.drawImage(r, parte);
        }
    }
    // The bars on top, but where objects drawn after the code paint over it.
    const Posicao_Cartao_Pagina posicao = Posicao(alvo, copia.size());
    pintor_.setPen(Qt::NoPen);
    for (const Barras_Vetoriais& b : std::as_const(camadas.Barras)) {
        const QList<Barra_Pagina> barras = Barras_Da_Pagina(b, posicao);
        if (barras.isEmpty())
            continue;
        if (b.Coberto.isEmpty())
            pintor_.setClipRect(inteiro);
        else
            pintor_.setClipRegion(QRegion(inteiro).subtracted(b.Coberto));
        for (const Barra_Pagina& barra : barras)
            pintor_.fillRect(barra.Caixa, CorParaQColor(barra.Cor));
    }
    pintor_.restore();
}

void Saida_Paginada::Termina() {
    camadas_.Limpa();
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
