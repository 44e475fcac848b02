#include "designer/print/Reserva_Cartoes.h"

#include <new>
#include <utility>

namespace vestrel {

QImage Reserva_Cartoes::Livre() {
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        // A picture held only here is free: nothing else can take a new reference to it.
        for (size_t i = 0; i < guardadas_.size(); ++i) {
            if (guardadas_[i].isDetached()) {
                QImage livre = std::move(guardadas_[i]);
                guardadas_[i] = std::move(guardadas_.back());
                guardadas_.pop_back();
                return livre;
            }
        }
    }
    QImage nova(tamanho_, QImage::Format_RGB32);
    if (nova.isNull())
        throw std::bad_alloc();
    return nova;
}

void Reserva_Cartoes::Devolve(QImage imagem) {
    if (imagem.size() != tamanho_ || imagem.format() != QImage::Format_RGB32)
        return;
    const std::lock_guard<std::mutex> trava(mutex_);
    guardadas_.push_back(std::move(imagem));
}

}  // namespace vestrel
