#include "designer/print/Saida_Paginada.h"

#include "core/Numeros.h"
#include "designer/render/Estica_Imagem.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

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
            larguraPagina_ = pagina.fullRectPoints().width();
            passoGrade_ = Passo_Grade_Pdf;
            metadesGrade_ = 2;
        } else {
            // A printer that renders the page itself: its own pixels, counted from the top, and
            // the coarsest of their multiples by 2, 4, ... that is no coarser than 150 dpi.
            alturaPagina_ = 0;
            larguraPagina_ = 0;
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
    p.Largura_Pagina = larguraPagina_;
    p.Passo_Grade = passoGrade_;
    p.Metades_Grade = metadesGrade_;
    return p;
}

namespace {

// The card's layers as painter calls, in card-picture pixels (the painter is set on the card's
// place), inside the card.
class Pintor_Paginado final : public Pintor_Camadas {
public:
    // `cartao`: the card picture's rectangle; `inteiro` draws the whole picture on the device.
    Pintor_Paginado(QPainter& pintor, QRect cartao, std::function<void()> inteiro)
        : pintor_(pintor), cartao_(cartao), inteiro_(std::move(inteiro)) {}

    void Cartao_Inteiro(const QImage&) override { inteiro_(); }

    // The same picture for the whole run, which the device stores once.
    void Fundo(const QImage& fundo) override { pintor_.drawImage(cartao_, fundo); }

    // Stored as the device stores photos (JPEG in a PDF).
    void Foto(qsizetype, const Foto_Camada& foto) override {
        pintor_.setRenderHint(QPainter::LosslessImageRendering, false);
        pintor_.drawImage(foto.Alvo, foto.Imagem);
        pintor_.setRenderHint(QPainter::LosslessImageRendering, true);
    }

    void Faixa(const Diferenca_Cartao& faixa) override {
        const QRect& r = faixa.Retangulo;
        const QImage parte(reinterpret_cast<const uchar*>(faixa.Rgb.constData()), r.width(), r.height(),
                           r.width() * 3, QImage::Format_RGB888);
        pintor_.drawImage(r, parte);
    }

    void Barras(const QList<Barra_Pagina>& barras, const QRect& area, const QRegion& coberto) override {
        if (coberto.isEmpty())
            pintor_.setClipRect(cartao_);
        else
            pintor_.setClipRegion(QRegion(area.intersected(cartao_)).subtracted(coberto));
        if (!semContorno_) {  // once, after the pictures (set before them, it made a PDF larger)
            pintor_.setPen(Qt::NoPen);
            semContorno_ = true;
        }
        for (const Barra_Pagina& barra : barras)
            pintor_.fillRect(barra.Caixa, CorParaQColor(barra.Cor));
    }

private:
    QPainter& pintor_;
    QRect cartao_;
    std::function<void()> inteiro_;
    bool semContorno_ = false;
};

}  // namespace

void Saida_Paginada::Coloca_Cartao(const QImage& cartao, const QRectF& mm, const QImage& fundo) {
    Camadas_Lado camadas = camadas_.Retira(cartao);
    if (!pintor_.isActive() || cartao.isNull())
        return;
    const QRectF alvo(mm.x() * pxPorMm_, mm.y() * pyPorMm_, mm.width() * pxPorMm_, mm.height() * pyPorMm_);
    const Camadas_Pagina pagina(cartao, std::move(camadas), fundo);
    const QImage& copia = pagina.Cartao();
    pintor_.save();
    // A device of fewer pixels than the card picture in a mode that gathers them takes the whole
    // picture gathered to them, and the bars over it.
    const bool inteiro = Estica_Juntando(copia.size(), alvo.toRect().size(), modo_);
    const QTransform naPagina = pintor_.worldTransform();
    Pintor_Paginado pintor(pintor_, QRect(QPoint(0, 0), copia.size()), [&] {
        pintor_.save();
        pintor_.setClipping(false);
        pintor_.setWorldTransform(naPagina);
        Desenha_Imagem_Cartao(copia, alvo);
        pintor_.restore();
    });
    pintor_.translate(alvo.topLeft());
    pintor_.scale(alvo.width() / copia.width(), alvo.height() / copia.height());
    pintor_.setClipRect(QRect(QPoint(0, 0), copia.size()));
    pagina.Pinta(pintor, Posicao(alvo, copia.size()), inteiro);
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
