#pragma once
// What happens to a person's photo file when a photo is taken from a file or from the
// webcam, or deleted. The photo's path comes from Caminho_Foto (core/Pessoa.h). Every new
// photo is written to a temporary file in the photo's folder and renamed over the old one only
// when complete, so a failed write keeps the old photo. Widget-free: the main window asks
// for the file and the frame, calls these and shows the picture they hand back.
//
//   const Resultado_Foto r = Foto_de_Arquivo(escolhido, Caminho_Foto(Pasta_Fotos, 7, 3), corte);
//   if (r.estado == Resultado_Foto::Estado::Gravada)  mostrar(r.imagem);

#include "core/Arquivo_Imagem.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace vestrel {

struct Resultado_Foto {
    enum class Estado {
        Gravada,        // the photo file holds the new photo
        Mesmo_Arquivo,  // the chosen file is the photo itself: nothing was done
        Falhou,         // nothing usable was written; `erro` says why, the old photo stays
    };
    Estado estado = Estado::Falhou;
    QImage imagem;  // the picture the work box holds afterwards (loaded, cut or captured)
    QString erro;   // Portuguese, for the user
};

// The crop rectangle for photos taken from a file (settings cortar_foto_*): applied only when
// `autocortar` is exactly 1.
struct Corte_Arquivo {
    int autocortar = 0;
    int x = 0;
    int y = 0;
    int largura = 0;
    int altura = 0;
};

// The largest picture file taken as a photo.
inline constexpr qint64 Maior_Arquivo_Foto = Maior_Arquivo_Imagem;

// A photo from a picture file (JPEG, BMP or GIF, recognised by its content), read by
// Le_Arquivo_Imagem: anything but a regular file of at most Maior_Arquivo_Foto bytes (a FIFO, a
// device, a folder) is "not a picture". Without the crop the file's own bytes become the photo,
// byte for byte; with it, the part cut from the picture as it is shown (a phone's EXIF
// orientation applied) is stored as JPEG. Choosing the photo's own file (same canonical path)
// changes nothing.
Resultado_Foto Foto_de_Arquivo(const QString& escolhido, const QString& caminhoFoto,
                               const Corte_Arquivo& corte);

// Top-left corner, in the frame, of the centre cut of a webcam frame. The work box that held
// the frame has a 2-pixel border on every side, so the cut is placed against the frame's size
// plus 4: ((width + 4 - cut width) / 2, (height + 4 - cut height) / 2), halving with the
// fraction dropped. A 320 x 240 frame cut to 137 x 161 gives (93, 41).
QPoint Origem_Corte_WebCam(const QSize& quadro, const QSize& corte);

// A photo from a webcam frame. The frame is first written as a BMP file at `arquivoQuadro`
// (the capture's work file, kept). `quadroInteiro`: the BMP bytes become the photo (a BMP
// under the ".jpg" name); otherwise the centre cut of `corte` pixels is stored as JPEG.
Resultado_Foto Foto_da_WebCam(const QImage& quadro, const QString& arquivoQuadro, const QString& caminhoFoto,
                              bool quadroInteiro, const QSize& corte);

// Deletes the photo file. True when it was deleted; false with an empty `erro` when there was
// no such file, or with the reason when it could not be deleted.
bool Exclui_Foto(const QString& caminhoFoto, QString* erro = nullptr);

// The picture of a photo file, as it is to be shown (Le_Arquivo_Imagem); a null picture when the
// file is missing or is not a picture this program reads.
QImage Le_Foto(const QString& caminho);

}  // namespace vestrel
