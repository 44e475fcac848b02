#pragma once
// The one way a picture file is read, by both programs and every window: the person's photo, the
// logo, a card's images and background, the photo printed on a card. The file is read by the
// guarded reader (core/Arquivo_Guardado.h): only a regular file (after symlinks) of at most
// Maior_Arquivo_Imagem bytes, opened without waiting. Widget-free.
//
// The picture comes the way its file says it is to be shown: a phone's JPEG with an EXIF
// orientation comes upright. The file itself is never changed.
//
//   const Imagem_Arquivo lida = Le_Arquivo_Imagem(caminho);
//   if (lida.falha != Falha_Imagem::Nenhuma)  mostrar a mensagem da janela;

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

namespace vestrel {

// The largest picture file read, 100 MiB: a camera's JPEG is a few megabytes and an uncompressed
// BMP of a large photo some tens.
inline constexpr qint64 Maior_Arquivo_Imagem = 100LL * 1024 * 1024;

enum class Falha_Imagem {
    Nenhuma,       // read
    Ausente,       // no such file (a dangling symlink too)
    Nao_E_Imagem,  // not a regular file, larger than Maior_Arquivo_Imagem, or no picture inside
    Ilegivel,      // could not be opened or read (permissions, a disk error)
    Incompleta,    // a picture cut short: the bytes end before it does (core/Imagem_Completa.h)
};

struct Imagem_Arquivo {
    QImage imagem;     // as it is to be shown; null unless read
    QByteArray bytes;  // the file's bytes as read, for a copy that keeps them as they are
    Falha_Imagem falha = Falha_Imagem::Nao_E_Imagem;
    bool Lida() const { return falha == Falha_Imagem::Nenhuma; }
};

// Opens the file for reading under the checks above, for a reader that streams it (a copy);
// `arquivo` is open only when Nenhuma is returned. Whoever reads it stops past
// Maior_Arquivo_Imagem bytes, should the file grow meanwhile.
Falha_Imagem Abre_Arquivo_Imagem(const QString& caminho, QFile& arquivo);

// Reads the file's bytes under the checks above; `bytes` is left empty unless Nenhuma is returned.
Falha_Imagem Le_Bytes_Imagem(const QString& caminho, QByteArray& bytes);

// Decodes a picture by its content, whatever a file name would say, with the orientation the
// file records applied. `limiteMB` bounds the decoded picture (0: the picture library's own
// bound); `formatos`, when given, are the only formats handed to a decoder (lower case, as the
// picture library names them: "bmp", "jpeg"). Null when the bytes hold no picture so read, or a
// picture cut short (Imagem_Completa), which the decoder would read as whole with made-up pixels.
QImage Decodifica_Imagem(const QByteArray& bytes, int limiteMB = 0, const QList<QByteArray>& formatos = {});

// Both steps: the file's bytes and its picture, or why there is none (Incompleta for a picture
// cut short, which no place takes).
Imagem_Arquivo Le_Arquivo_Imagem(const QString& caminho, int limiteMB = 0);

}  // namespace vestrel
