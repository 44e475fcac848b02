#include "designer/render/Camadas_Cartao.h"

namespace vestrel {

namespace {
const QString Chave = QStringLiteral("vestrel-camadas");
}

void Camadas_Cartao::Novo_Cartao(QImage& cartao) {
    const std::lock_guard<std::mutex> trava(mutex_);
    atual_ = {};
    numeroAtual_ = proximo_++;
    cartao.setText(Chave, QString::number(numeroAtual_));
}

void Camadas_Cartao::Fecha_Cartao() {
    const std::lock_guard<std::mutex> trava(mutex_);
    if (numeroAtual_ == 0)
        return;
    prontos_.insert(numeroAtual_, std::move(atual_));
    atual_ = {};
    numeroAtual_ = 0;
}

Camadas_Lado Camadas_Cartao::Retira(const QImage& cartao) {
    bool ok = false;
    const qint64 n = cartao.text(Chave).toLongLong(&ok);
    if (!ok)
        return {};
    const std::lock_guard<std::mutex> trava(mutex_);
    return prontos_.take(n);
}

void Camadas_Cartao::Limpa() {
    const std::lock_guard<std::mutex> trava(mutex_);
    prontos_.clear();
    atual_ = {};
    referencias_[0] = referencias_[1] = QImage();
    numeroAtual_ = 0;
}

}  // namespace vestrel
