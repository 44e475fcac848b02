/*
 * Keeps the preview's pages as pictures. Each sheet is drawn in memory at a fixed pixel width,
 * with its height following the page's proportions, and cards are shrunk onto it at their
 * millimetre places. When a new sheet starts or the run ends, the finished sheet is packed row by
 * row and compressed. Pagina gives back any page: the open one as it is, the others unpacked
 * against the current page size.
 */
#include "designer/print/Paginas_Previa.h"

#include "core/Numeros.h"
#include "designer/render/Estica_Imagem.h"
#include "designer/render/ModoImpressao.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vestrel {

Paginas_Previa::Paginas_Previa(QSizeF paginaMm, int16_t modo) : paginaMm_(paginaMm), modo_(modo) {}

// Only orientation matters here: the page is turned so its longer side follows paisagem, and the
// duplex flag is ignored.
void Paginas_Previa::Prepara(bool paisagem, bool) {
    const bool deitada = paginaMm_.width() > paginaMm_.height();
    if (paisagem != deitada)
        paginaMm_.transpose();
}

QSize Paginas_Previa::Tamanho_Pagina() const {
    if (paginaMm_.width() <= 0)
        return {};
    // Height keeps the page's proportions at the fixed width: a 210 × 297 mm page at a width of
    // 1000 pixels gives 1414.
    const int altura = static_cast<int>(Arredonda(paginaMm_.height() * Largura_Pagina / paginaMm_.width()));
    return {Largura_Pagina, std::max(altura, 1)};
}

void Paginas_Previa::Nova_Folha(int64_t n) {
    // A sheet already started is not started again, so repeated calls with the same number change
    // nothing.
    if (n <= Paginas())
        return;
    // The finished page is compressed before the next one is allocated, so only one full-size page
    // is held uncompressed.
    Guarda_Atual();
    const QSize tamanho = Tamanho_Pagina();
    if (tamanho.isEmpty())
        throw std::runtime_error("A página da impressora não tem tamanho.");
    atual_ = QImage(tamanho, QImage::Format_RGB32);
    if (atual_.isNull())
        throw std::runtime_error("Memória insuficiente para a página da pré-visualização.");
    atual_.fill(Qt::white);
}

void Paginas_Previa::Desenha_Cartao(const QImage& cartao, const QRectF& mm) {
    if (atual_.isNull())
        return;
    const double fator = Largura_Pagina / paginaMm_.width();  // page pixels per mm
    QPainter p(&atual_);
    // The card is shrunk onto the page in the print quality's stretch mode.
    p.setRenderHint(QPainter::SmoothPixmapTransform,
                    Transformacao_Impressao(modo_) == Qt::SmoothTransformation);
    const QRect alvo(static_cast<int>(Arredonda(mm.x() * fator)), static_cast<int>(Arredonda(mm.y() * fator)),
                     static_cast<int>(Arredonda(mm.width() * fator)),
                     static_cast<int>(Arredonda(mm.height() * fator)));
    // When the stretch mode asks for a shrink that merges pixels, the card is resized first and
    // drawn unscaled. If that gives nothing, QPainter scales it instead.
    if (Estica_Juntando(cartao.size(), alvo.size(), modo_)) {
        if (const QImage menor = Estica_Imagem(cartao, alvo.size(), modo_); !menor.isNull()) {
            p.drawImage(alvo.topLeft(), menor);
            return;
        }
    }
    p.drawImage(alvo, cartao);
}

void Paginas_Previa::Termina() {
    Guarda_Atual();
}

void Paginas_Previa::Guarda_Atual() {
    if (atual_.isNull())
        return;
    // Rows are packed at exactly three bytes a pixel, without scanline padding, so Pagina can
    // rebuild the picture from the page size alone. Level 1 favours speed over size.
    const QImage rgb = atual_.convertToFormat(QImage::Format_RGB888);
    atual_ = QImage();
    QByteArray linhas;
    linhas.reserve(static_cast<qsizetype>(rgb.width()) * 3 * rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        linhas.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    paginas_.append(qCompress(linhas, 1));
}

QImage Paginas_Previa::Pagina(int64_t n) const {
    if (n < 1 || n > Paginas())
        return {};
    // The open page is not in the compressed list yet.
    if (n == paginas_.size() + 1)
        return atual_;
    const QSize tamanho = Tamanho_Pagina();
    const QByteArray linhas = qUncompress(paginas_.at(n - 1));
    const qsizetype porLinha = static_cast<qsizetype>(tamanho.width()) * 3;
    // A buffer that does not match the current page size, such as after the orientation was
    // turned, gives a null picture.
    if (linhas.size() != porLinha * tamanho.height())
        return {};
    QImage img(tamanho, QImage::Format_RGB888);
    for (int y = 0; y < tamanho.height(); ++y)
        memcpy(img.scanLine(y), linhas.constData() + porLinha * y, porLinha);
    return img;
}

int64_t Paginas_Previa::Bytes_Guardados() const {
    int64_t total = 0;
    for (const QByteArray& b : paginas_)
        total += b.size();
    return total;
}

void Paginas_Previa::Limpa() {
    paginas_.clear();
    atual_ = QImage();
}

}  // namespace vestrel
