/*
 * Drives the default camera. The constructor builds the camera, the session and the still capture
 * once, and picks a format. Previa starts or stops the camera and the preview widget, and Quadro
 * takes one picture. The preview widget is made on the first Previa(true) and kept; while it runs,
 * each frame it receives is kept as Quadro's fallback picture. With no default camera nothing is
 * built, and Previa and Quadro return at once.
 */
#include "register/Captura_Qt.h"

#include "core/Fotos_Pessoa.h"

#include <QCamera>
#include <QCameraFormat>
#include <QEvent>
#include <QEventLoop>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>

namespace vestrel {
namespace {

// Scans in the camera's order. An exact 320 x 240 wins at once. Otherwise the smallest area among
// formats at least 320 wide wins, the earlier one on a tie; failing that, the first format. An
// empty list gives a null format. E.g. 640x480, 352x288, 1280x720 gives 352x288 (101376 pixels).
QCameraFormat Escolhe_Formato(const QCameraDevice& dispositivo) {
    const QList<QCameraFormat> formatos = dispositivo.videoFormats();
    if (formatos.isEmpty())
        return {};
    const QCameraFormat* menor = nullptr;
    for (const QCameraFormat& f : formatos) {
        if (f.resolution() == QSize(320, 240))
            return f;
        if (f.resolution().width() >= 320 &&
            (!menor || f.resolution().width() * f.resolution().height() <
                           menor->resolution().width() * menor->resolution().height()))
            menor = &f;
    }
    return menor ? *menor : formatos.first();
}

}  // namespace

// Returns before building anything when there is no default camera, leaving camera_ null so
// Disponivel is false.
Captura_Qt::Captura_Qt(QWidget* visor) : visor_(visor) {
    const QCameraDevice dispositivo = QMediaDevices::defaultVideoInput();
    if (dispositivo.isNull())
        return;
    camera_ = new QCamera(dispositivo, this);
    const QCameraFormat formato = Escolhe_Formato(dispositivo);
    if (!formato.isNull()) {
        camera_->setCameraFormat(formato);
        formato_ = formato.resolution();
    } else {
        // A camera that lists no formats keeps its own format, and formato_ is taken as 320 x 240
        // for placing the preview.
        formato_ = QSize(320, 240);
    }
    sessao_ = new QMediaCaptureSession(this);
    sessao_->setCamera(camera_);
    captura_ = new QImageCapture(this);
    sessao_->setImageCapture(captura_);
    // The filter re-places the preview whenever the capture control is resized.
    if (visor_)
        visor_->installEventFilter(this);
}

// The camera, session and capture are children of this object, so Qt deletes them with it; only
// the camera needs stopping.
Captura_Qt::~Captura_Qt() {
    if (camera_)
        camera_->stop();
}

void Captura_Qt::Previa(bool ligada) {
    if (!camera_)
        return;
    if (ligada) {
        // Built only on the first switch-on that has a control to draw in; later calls reuse it.
        if (!video_ && visor_) {
            video_ = new QVideoWidget(visor_);
            sessao_->setVideoOutput(video_);
            connect(video_->videoSink(), &QVideoSink::videoFrameChanged, this,
                    [this](const QVideoFrame& quadro) {
                        // Frames are ignored while the preview is off. ultimoQuadro_ is not
                        // cleared on switching off, so it may hold a frame from an earlier run.
                        if (!capturando_)
                            return;
                        const QImage imagem = quadro.toImage();
                        if (!imagem.isNull())
                            ultimoQuadro_ = imagem;
                    });
        }
        capturando_ = true;
        Posiciona_Video();
        if (video_)
            video_->show();
        camera_->start();
    } else {
        capturando_ = false;
        camera_->stop();
        if (video_)
            video_->hide();
    }
}

// Asks for a still and waits in a nested event loop for up to 5000 ms, with user input held back.
// A picture, an error for this request or the time limit ends the wait. Returns an empty image
// when there is no camera or it is not running.
QImage Captura_Qt::Quadro() {
    if (!camera_ || !camera_->isActive())
        return {};
    QImage resultado;
    if (captura_->isReadyForCapture()) {
        QEventLoop laco;
        QTimer limite;
        limite.setSingleShot(true);
        bool terminou = false;
        // Stays -1 until capture() returns. A signal delivered during that call is accepted
        // whatever its id.
        int pedido = -1;
        connect(captura_, &QImageCapture::imageCaptured, &laco, [&](int id, const QImage& imagem) {
            if (pedido < 0 || id == pedido) {
                resultado = imagem;
                terminou = true;
                laco.quit();
            }
        });
        connect(captura_, &QImageCapture::errorOccurred, &laco,
                [&](int id, QImageCapture::Error, const QString&) {
                    // An error with a negative id, not tied to any request, also ends the wait.
                    if (pedido < 0 || id == pedido || id < 0) {
                        terminou = true;
                        laco.quit();
                    }
                });
        connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
        pedido = captura_->capture();
        // A refused request (negative id), or one already answered inside capture(), skips the
        // wait.
        if (pedido >= 0 && !terminou) {
            limite.start(5000);
            laco.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    // A camera that cannot take stills still shows frames: the last one is the picture.
    if (resultado.isNull())
        resultado = ultimoQuadro_;
    // If no still arrived, this is the last preview frame, which may be empty.
    return resultado;
}

// Passes every event on; only resizes of the capture control re-place the preview.
bool Captura_Qt::eventFilter(QObject* obj, QEvent* evento) {
    if (obj == visor_ && evento->type() == QEvent::Resize)
        Posiciona_Video();
    return QObject::eventFilter(obj, evento);
}

void Captura_Qt::Posiciona_Video() {
    if (!video_ || !visor_)
        return;
    // The preview shows the frame at its own size; a smaller control shows the part of it
    // that a capture cuts out.
    const QSize alvo = visor_->size();
    QPoint origem(0, 0);
    if (alvo != formato_)
        origem = Origem_Corte_WebCam(formato_, alvo);
    // The video widget keeps the format's size and is shifted by minus the crop origin, so the
    // part at that origin shows at the control's top-left corner. When the control is exactly the
    // format's size, the origin stays 0,0.
    video_->setGeometry(QRect(-origem, formato_));
}

}  // namespace vestrel
