#pragma once
// Pictures that enter a card design from outside: a file the user picks (an IMAGEM object, the
// background, a test photo), and the trips to the user's image editor. Widget-free: the designer
// hands in the pictures and shows the results.
//
// An editor trip writes the picture to a work file in the program's private temporary folder,
// starts the editor on it with an argument list (never a shell), and later reads the file back.
// Each kind of trip has its own work file, so a background and an image can be out at the same
// time, and two running programs never share one.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vestrel {

// A picture file, read by Le_Arquivo_Imagem (only a regular file, the format told by the content,
// upright as the file says it is to be shown) and put in the form a card keeps it in: 32-bit
// opaque pixels, transparent parts on white. Pictures larger than the card library accepts are
// refused. Null when the file cannot be read.
QImage Le_Imagem_Arquivo(const QString& caminho);
// The form a card keeps a picture in (see above); null stays null.
QImage Imagem_Para_Cartao(const QImage& imagem);
// The message for a picture file that could not be read.
QString Mensagem_Imagem_Ilegivel(const QString& caminho);

// The picture sent for a side without background: blank, twice the surface's width and height,
// in the window colour (white).
QImage Fundo_Em_Branco(const QSize& superficie);

// What an editor trip carries.
enum class Destino_Editor { Fundo, Imagem };

// The work file of a trip: <private temporary folder>/temp-<process>-fundo.bmp (or -imagem.bmp).
QString Arquivo_Editor(Destino_Editor destino);

// Writes the picture to the work file as a bitmap, deleting the old file first. False, with the
// Portuguese reason in `erro`, when it cannot be written.
bool Grava_Arquivo_Editor(const QImage& imagem, const QString& arquivo, QString* erro = nullptr);

// How the editor is started on a work file. With the setting `editor_externo` empty (or blank)
// the file is opened with the program the desktop associates with it; otherwise that program is
// started with the file's path as its one argument, in the working folder `pasta`.
struct Chamada_Editor {
    bool Associado = false;  // open the file with the desktop's program
    QString Programa;
    QStringList Argumentos;
    QString Pasta;
};
Chamada_Editor Monta_Chamada_Editor(const QString& editorExterno, const QString& arquivo,
                                    const QString& pasta);

// Starts the editor as `Monta_Chamada_Editor` says, through the platform services, without
// waiting for it. False with a Portuguese message in `erro` when it could not be started.
bool Abre_No_Editor(const QString& editorExterno, const QString& arquivo, const QString& pasta,
                    QString* erro = nullptr);

// One trip to the editor, from the send to the refresh. `Desenho` identifies the design the
// picture came from (the designer counts its designs), `Indice` the IMAGEM object for an image.
struct Viagem_Editor {
    bool Ativa = false;
    QString Arquivo;
    int Indice = 0;
    quint64 Desenho = 0;
    void Encerra() { *this = Viagem_Editor(); }
};

}  // namespace vestrel
