#pragma once
// Paths that are no file a program may wait on or read to the end (pictures by default, or any
// kind of file with its size bound), and JPEG files a phone would write for a portrait, with the
// EXIF orientation that brings them upright.
//
//   Caminhos_Ruins ruins(pasta);
//   for (const auto& [nome, caminho] : ruins.Casos()) { Guarda_Fifo guarda(ruins.fifo); ... }

#include "core/Arquivo_Imagem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QString>
#include <QTransform>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace vestrel::teste {

// A FIFO, a symlink to it, /dev/zero, a folder and a sparse file one byte past `limite` (the size
// bound of the kind of file read; a picture's by default), all named like that kind's files
// (`extensao`) in `pasta`. For pictures /dev/zero is named as it is; for any other kind it is
// reached through a symlink named like the kind's files, as one found beside another file is.
struct Caminhos_Ruins {
    explicit Caminhos_Ruins(const QString& pasta, qint64 limite = Maior_Arquivo_Imagem,
                            const QString& extensao = QStringLiteral(".jpg"))
        : fifo(pasta + QStringLiteral("/fila") + extensao),
          ligacao(pasta + QStringLiteral("/ligacao") + extensao),
          zero(extensao == QLatin1String(".jpg") ? QStringLiteral("/dev/zero")
                                                 : pasta + QStringLiteral("/zero") + extensao),
          grande(pasta + QStringLiteral("/enorme") + extensao),
          subpasta(pasta + QStringLiteral("/pasta") + extensao) {
        ok = ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 &&
             ::symlink(QFile::encodeName(fifo).constData(), QFile::encodeName(ligacao).constData()) == 0 &&
             (zero == QLatin1String("/dev/zero") ||
              ::symlink("/dev/zero", QFile::encodeName(zero).constData()) == 0) &&
             QDir().mkpath(subpasta);
        QFile f(grande);
        ok = ok && f.open(QIODevice::WriteOnly) && f.resize(limite + 1);  // takes no room
    }
    QList<QPair<QString, QString>> Casos() const {
        return {{QStringLiteral("FIFO"), fifo},
                {QStringLiteral("ligação para FIFO"), ligacao},
                {QStringLiteral("/dev/zero"), zero},
                {QStringLiteral("pasta"), subpasta},
                {QStringLiteral("arquivo grande demais"), grande}};
    }
    QString fifo, ligacao, zero, grande, subpasta;
    bool ok = false;
};

// While it lives, a reader stuck opening the FIFO is let go after 20 seconds by a writer that
// opens and closes the other end; Preso() then says so, and the test fails instead of hanging.
class Guarda_Fifo {
public:
    explicit Guarda_Fifo(const QString& fifo)
        : fifo_(QFile::encodeName(fifo)), terminou_(feito_.get_future()), vigia_([this] {
              if (terminou_.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
                  return;
              preso_ = true;
              const int fd = ::open(fifo_.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          }) {}
    ~Guarda_Fifo() { Termina(); }
    // Ends the watch; true when the reader had to be let go.
    bool Preso() {
        Termina();
        return preso_;
    }
    Guarda_Fifo(const Guarda_Fifo&) = delete;
    Guarda_Fifo& operator=(const Guarda_Fifo&) = delete;

private:
    void Termina() {
        if (!vigia_.joinable())
            return;
        feito_.set_value();
        vigia_.join();
    }
    QByteArray fifo_;
    std::promise<void> feito_;
    std::future<void> terminou_;
    std::atomic<bool> preso_{false};
    std::thread vigia_;
};

// The upright portrait every oriented file below shows: 30 x 40, white, red in its top-left
// quarter.
inline QImage Retrato_Teste() {
    QImage r(30, 40, QImage::Format_RGB32);
    r.fill(Qt::white);
    QPainter(&r).fillRect(0, 0, 15, 20, QColor(255, 0, 0));
    return r;
}

// The EXIF orientations of a camera's JPEG: 1 as stored, 3 turned 180°, 6 to be turned 90°
// clockwise, 8 to be turned 90° counter-clockwise.
inline const QList<int> Orientacoes_Exif = {1, 3, 6, 8};

// The JPEG a phone stores for Retrato_Teste held with EXIF orientation `orientacao`: its pixels
// lie as the camera saw them (40 x 30 for 6 and 8) and the tag says how to turn them upright.
// The tag is one hand-written APP1 segment put right after the JFIF header.
inline QByteArray Jpeg_Orientado(int orientacao) {
    const int giro = orientacao == 3 ? 180 : orientacao == 6 ? -90 : orientacao == 8 ? 90 : 0;
    const QImage guardada = Retrato_Teste().transformed(QTransform().rotate(giro));
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        guardada.save(&b, "JPEG", 95);
    }
    // APP1: "Exif", a big-endian TIFF header, and one IFD of one SHORT entry, 0x0112.
    QByteArray exif = QByteArray::fromHex(
        "FFE10022457869660000"
        "4D4D002A00000008"
        "0001"
        "011200030000000100");
    exif.append(static_cast<char>(orientacao));
    exif.append(
        QByteArray::fromHex("0000"
                            "00000000"));
    int depois = 2;  // after SOI, and after APP0 when there is one
    if (static_cast<uchar>(jpeg[2]) == 0xFF && static_cast<uchar>(jpeg[3]) == 0xE0)
        depois = 4 + (static_cast<uchar>(jpeg[4]) << 8 | static_cast<uchar>(jpeg[5]));
    jpeg.insert(depois, exif);
    return jpeg;
}

// Writes Jpeg_Orientado(orientacao) into the file `caminho`; false when it cannot.
inline bool Grava_Jpeg_Orientado(const QString& caminho, int orientacao) {
    const QByteArray jpeg = Jpeg_Orientado(orientacao);
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(jpeg) == jpeg.size();
}

// Where the red quarter of a shown or printed portrait lies: 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right; -1 when no quarter, or more than one, is red.
inline int Canto_Vermelho(const QImage& imagem) {
    if (imagem.isNull())
        return -1;
    int canto = -1;
    for (int i = 0; i < 4; ++i) {
        const QColor c =
            imagem.pixelColor(imagem.width() * (i % 2 ? 3 : 1) / 4, imagem.height() * (i / 2 ? 3 : 1) / 4);
        if (c.red() > 180 && c.green() < 90 && c.blue() < 90) {
            if (canto >= 0)
                return -1;
            canto = i;
        }
    }
    return canto;
}

}  // namespace vestrel::teste
