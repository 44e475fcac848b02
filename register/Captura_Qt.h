#pragma once
// The webcam through Qt Multimedia: the system's default camera in a capture session, its
// live picture in a video widget inside the capture control, frames taken with an image
// capture. The video format is 320 x 240 when the camera offers it (the size the photo
// settings are made for), else the smallest format at least 320 wide, else the first.

#include "core/Captura_Video.h"

#include <QCameraDevice>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QVideoWidget;
class QWidget;

namespace vestrel {

class Captura_Qt final : public QObject, public Captura_Video {
    Q_OBJECT
public:
    // `visor`: the capture control; the preview is drawn inside it.
    explicit Captura_Qt(QWidget* visor);
    ~Captura_Qt() override;

    bool Disponivel() const override { return camera_ != nullptr; }
    QSize Tamanho_Formato() const override { return formato_; }
    void Previa(bool ligada) override;
    // Qt Multimedia offers no driver dialog for the video source.
    bool Dialogo_Fonte_Disponivel() const override { return false; }
    void Dialogo_Fonte() override {}
    QImage Quadro() override;

protected:
    bool eventFilter(QObject* obj, QEvent* evento) override;

private:
    void Posiciona_Video();

    QPointer<QWidget> visor_;
    QCamera* camera_ = nullptr;
    QMediaCaptureSession* sessao_ = nullptr;
    QImageCapture* captura_ = nullptr;
    QVideoWidget* video_ = nullptr;
    QSize formato_;
    QImage ultimoQuadro_;  // the last frame the preview received
    bool capturando_ = false;
};

}  // namespace vestrel
