/*
 * Hands each card's layer sets from the thread that draws the card to the code that later receives
 * its picture. Each thread has one open card, keyed by its thread id. Novo_Cartao numbers that
 * card and writes the number into the picture's text, Atual lends that thread's layers, and
 * Fecha_Cartao files them under the number. Retira then reads the number back from the picture and
 * takes the layers out. The front and back reference sides are cached separately under a second
 * mutex.
 */
#include "designer/render/Camadas_Cartao.h"

namespace vestrel {

namespace {
const QString Chave = QStringLiteral("vestrel-camadas");
}

void Camadas_Cartao::Novo_Cartao(QImage& cartao) {
    const std::lock_guard<std::mutex> trava(mutex_);
    Aberto& aberto = abertos_[std::this_thread::get_id()];
    aberto.Lado = {};
    aberto.Numero = proximo_++;
    cartao.setText(Chave, QString::number(aberto.Numero));
}

Camadas_Lado& Camadas_Cartao::Atual() {
    const std::lock_guard<std::mutex> trava(mutex_);
    return abertos_[std::this_thread::get_id()].Lado;
}

void Camadas_Cartao::Fecha_Cartao() {
    const std::lock_guard<std::mutex> trava(mutex_);
    const auto it = abertos_.find(std::this_thread::get_id());
    // A thread with no entry, or whose entry is numbered 0, has no card to file.
    if (it == abertos_.end() || it->second.Numero == 0)
        return;
    prontos_.insert(it->second.Numero, std::move(it->second.Lado));
    it->second = {};
}

Camadas_Lado Camadas_Cartao::Retira(const QImage& cartao) {
    bool ok = false;
    const qint64 n = cartao.text(Chave).toLongLong(&ok);
    // A picture without the key, or with unreadable text there, yields empty layers.
    if (!ok)
        return {};
    const std::lock_guard<std::mutex> trava(mutex_);
    // take removes the entry, so each card's layers are handed out only once.
    return prontos_.take(n);
}

void Camadas_Cartao::Limpa() {
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        prontos_.clear();
        abertos_.clear();
    }
    // The two mutexes are taken one after the other, never held together.
    const std::lock_guard<std::mutex> trava(mutexReferencia_);
    referencias_[0] = referencias_[1] = {};
}

Referencia_Lado Camadas_Cartao::Referencia(bool verso, QSize tamanho,
                                           const std::function<Referencia_Lado()>& desenha) {
    const std::lock_guard<std::mutex> trava(mutexReferencia_);
    Referencia_Lado& referencia = referencias_[verso ? 1 : 0];
    // The drawing runs under the lock, so other callers wait; a differing size forces a redraw.
    if (referencia.Imagem.size() != tamanho)
        referencia = desenha();
    return referencia;
}

}  // namespace vestrel
