#include "designer/editor/Superficie_Desenho.h"

#include "designer/model/Vistas_Objeto.h"

#include <QPaintEvent>
#include <QPainter>

namespace vestrel {

Superficie_Desenho::Superficie_Desenho(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("picFundo"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void Superficie_Desenho::Define_Cartao(const Cartao* cartao) {
    cartao_ = cartao;
    Redesenha_Tudo();
}

void Superficie_Desenho::Redesenha_Tudo() {
    caixas_.clear();
    prontas_.clear();
    update();
}

void Superficie_Desenho::Redesenha_Objeto(int i) {
    if (i < 0)
        return;
    if (prontas_.size() <= i) {
        prontas_.resize(i + 1, false);
        caixas_.resize(i + 1);
    }
    prontas_[i] = false;
    caixas_[i] = QImage();
    // The old and the new place both need painting: the whole surface is repainted, which
    // only copies the kept pictures.
    update();
}

const QImage& Superficie_Desenho::Imagem_Objeto(int i) {
    static const QImage vazia;
    if (!cartao_ || i < 0 || i >= cartao_->Objetos.size())
        return vazia;
    if (prontas_.size() <= i) {
        prontas_.resize(i + 1, false);
        caixas_.resize(i + 1);
    }
    if (!prontas_[i]) {
        caixas_[i] = Imagem_Objeto_Tela(cartao_->Objetos[i], contexto_, buffer_);
        prontas_[i] = true;
    }
    return caixas_[i];
}

void Superficie_Desenho::Define_Fundo(const QImage& fundoEsticado) {
    fundo_ = fundoEsticado;
    update();
}

void Superficie_Desenho::Pinta(QPainter& p, const QRect& area) {
    p.fillRect(area, Qt::white);
    if (!fundo_.isNull())
        p.drawImage(QPoint(0, 0), fundo_);
    if (!cartao_)
        return;
    const int ultimo = std::min<int>(cartao_->Total_Objetos, static_cast<int>(cartao_->Objetos.size()) - 1);
    for (int i = 1; i <= ultimo; ++i) {
        if (!cartao_->Objeto_Vivo(i))
            continue;
        const Objeto_Cartao& o = cartao_->Objetos[i];
        if (o.Tipo == Tipo_Objeto::RETA || o.Tipo == Tipo_Objeto::FORMAS) {
            Desenha_Objeto_Tela(p, o, QImage());
            continue;
        }
        if (!area.intersects(Le_Caixa(o).Retangulo()))
            continue;
        Desenha_Objeto_Tela(p, o, Imagem_Objeto(i));
    }
}

void Superficie_Desenho::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    Pinta(p, evento->rect());
}

QImage Superficie_Desenho::Captura() {
    QImage img(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    QPainter p(&img);
    Pinta(p, img.rect());
    return img;
}

}  // namespace vestrel
