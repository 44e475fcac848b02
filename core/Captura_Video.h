#pragma once
// The webcam as the main window uses it: the size of the camera's video format, the live
// preview, the driver's source dialog and a grab of the current frame. Widget-free: the
// Qt Multimedia implementation lives with the main window (register/Captura_Qt.h) and tests
// install a fake that hands out a fixed picture. Without a camera every operation answers
// "nothing": no size, no frame, no dialog.
//
//   Define_Fabrica_Captura([](QWidget* visor) { return std::make_unique<Captura_Qt>(visor); });
//   std::unique_ptr<Captura_Video> cam = Cria_Captura(ezVidCap1);   // the preview shows in it

#include <QImage>
#include <QSize>
#include <functional>
#include <memory>

class QWidget;

namespace vestrel {

class Captura_Video {
public:
    virtual ~Captura_Video() = default;
    // A camera is there to use.
    virtual bool Disponivel() const = 0;
    // The size of the camera's video format, the size the capture control takes when it sizes
    // itself; an empty size without a camera.
    virtual QSize Tamanho_Formato() const = 0;
    // Live preview in the capture control on or off.
    virtual void Previa(bool ligada) = 0;
    // The driver's dialog for brightness, contrast and the like.
    virtual bool Dialogo_Fonte_Disponivel() const = 0;
    virtual void Dialogo_Fonte() = 0;
    // The current frame; a null picture when none can be had.
    virtual QImage Quadro() = 0;
};

// No camera at all.
class Captura_Nenhuma final : public Captura_Video {
public:
    bool Disponivel() const override { return false; }
    QSize Tamanho_Formato() const override { return {}; }
    void Previa(bool) override {}
    bool Dialogo_Fonte_Disponivel() const override { return false; }
    void Dialogo_Fonte() override {}
    QImage Quadro() override { return {}; }
};

// Makes the capture for a preview surface (the capture control of the main window).
using Fabrica_Captura = std::function<std::unique_ptr<Captura_Video>(QWidget* visor)>;
// Installs the factory the main window uses; an empty one restores the default (no camera).
void Define_Fabrica_Captura(Fabrica_Captura fabrica);
std::unique_ptr<Captura_Video> Cria_Captura(QWidget* visor);

}  // namespace vestrel
