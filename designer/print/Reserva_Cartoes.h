#pragma once
// The card pictures of a print run, kept for the next cards: a picture handed to an output that
// holds on to it (a PDF file encodes it on a worker thread) comes back free once the output lets
// it go, and a later card is drawn into it. No card allocates fresh memory or copies the pixels
// of another while the run has a free picture.

#include <QImage>
#include <QSize>
#include <mutex>
#include <vector>

namespace vestrel {

class Reserva_Cartoes {
public:
    // Pictures of `tamanho`, Format_RGB32.
    explicit Reserva_Cartoes(QSize tamanho) : tamanho_(tamanho) {}
    Reserva_Cartoes(const Reserva_Cartoes&) = delete;
    Reserva_Cartoes& operator=(const Reserva_Cartoes&) = delete;

    QSize Tamanho() const { return tamanho_; }
    // A picture nobody else holds (its pixels are those of the card last drawn into it), or a new
    // one. Throws std::bad_alloc when there is no memory for it. Any thread.
    QImage Livre();
    // Gives back a picture taken with Livre once its card was handed over (the output may still
    // hold it). Any thread.
    void Devolve(QImage imagem);

private:
    std::mutex mutex_;
    QSize tamanho_;
    std::vector<QImage> guardadas_;
};

}  // namespace vestrel
