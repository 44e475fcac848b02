#pragma once
// A webcam for tests: hands out a fixed picture as every frame, records what the window asked
// of it, and shows the picture in the capture control while the preview is on. Installing it
// makes it the camera of the main windows made afterwards; the destructor removes it.

#include "core/Captura_Video.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace vestrel::teste {

// A frame whose every pixel tells where it lies: red = x % 256, green = y % 256,
// blue = 100 + x / 256 (so a cut's origin can be read back from its first pixel).
inline QImage Quadro_Teste(int largura = 320, int altura = 240) {
    QImage q(largura, altura, QImage::Format_RGB32);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            q.setPixelColor(x, y, QColor(x % 256, y % 256, 100 + x / 256));
    return q;
}

struct Estado_Camera {
    bool disponivel = true;
    QImage quadro = Quadro_Teste();
    bool previa = false;
    int quadros_pedidos = 0;
};

class FakeCaptura final : public Captura_Video {
public:
    FakeCaptura(Estado_Camera& estado, QWidget* visor) : estado_(estado), visor_(visor) {}
    bool Disponivel() const override { return estado_.disponivel; }
    QSize Tamanho_Formato() const override { return estado_.disponivel ? estado_.quadro.size() : QSize(); }
    void Previa(bool ligada) override {
        estado_.previa = ligada && estado_.disponivel;
        if (auto* l = qobject_cast<QLabel*>(visor_.data()); l && estado_.disponivel)
            l->setPixmap(estado_.previa ? QPixmap::fromImage(estado_.quadro) : QPixmap());
    }
    bool Dialogo_Fonte_Disponivel() const override { return false; }
    void Dialogo_Fonte() override {}
    QImage Quadro() override {
        ++estado_.quadros_pedidos;
        return estado_.disponivel ? estado_.quadro : QImage();
    }

private:
    Estado_Camera& estado_;
    QPointer<QWidget> visor_;
};

// Installs the fake camera for its lifetime.
class Camera_Teste {
public:
    Estado_Camera estado;
    Camera_Teste() {
        Define_Fabrica_Captura(
            [this](QWidget* visor) { return std::make_unique<FakeCaptura>(estado, visor); });
    }
    ~Camera_Teste() { Define_Fabrica_Captura({}); }
    Camera_Teste(const Camera_Teste&) = delete;
    Camera_Teste& operator=(const Camera_Teste&) = delete;
};

}  // namespace vestrel::teste
