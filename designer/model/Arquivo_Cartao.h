#pragma once
// Card files (.vcb): one side of a card design as fixed-width text fields with the background
// and the IMAGEM pictures embedded as byte blocks. Version "v00006" is written; versions 1 to 6
// are read.

#include "core/Servicos.h"
#include "designer/model/Objeto_Cartao.h"

#include <QByteArray>
#include <QString>

namespace vestrel {

inline constexpr int Versao_Atual_Cartao = 6;

// The largest card file read, 256 MiB: a side's background and pictures are stored as bitmaps of
// a few megabytes each; anything far larger is no card file.
inline constexpr qint64 Maior_Arquivo_Cartao = 256LL * 1024 * 1024;

// What the reader tells the designer while it loads a side. The designer overrides these to
// resize its surface and create the objects' controls; this base does nothing (headless use).
class Eventos_Leitura_Cartao {
public:
    virtual ~Eventos_Leitura_Cartao() = default;
    // Loading (not appending): the card size is in Largura_Cartao/Altura_Cartao.
    virtual void Tamanho_Lido(Cartao& /*cartao*/) {}
    // Loading (not appending): the background is in cartao.Fundo.
    virtual void Fundo_Lido(Cartao& /*cartao*/) {}
    // Object `indice` is in place (Sem_Redesenho already cleared). When appending the back
    // its control is to stay hidden.
    virtual void Objeto_Lido(Cartao& /*cartao*/, int /*indice*/, bool /*soVerso*/) {}
};

// Message shown for a card file that cannot be read (cut short, a count or a number that is
// not one, a value out of its range, a picture that is not a picture).
QString Mensagem_Cartao_Ilegivel(const QString& caminho);

// What a save has to tell the user; the writer itself shows nothing.
struct Avisos_Gravacao {
    // Why nothing was saved, as it is shown, and its icon; "" after a save.
    QString Erro;
    Icone Icone_Erro = Icone::Nenhum;
    // The refusal of a live CAMPO object without its field.
    bool Campo_Sem_Nome = false;
    // After a save: the paper model is missing or not found ("" when it is there).
    QString Aviso_Modelo;
};

// Saves the side being edited to its file (the front to Arquivo_Cartao with the letter "F",
// the back to ArqCartaoVerso with "V"). A side with no background and no live object writes
// nothing (true; an existing file and Cartao_Alterado stay as they were). Refuses a live CAMPO
// object without a field ("Todos os objetos CAMPO devem ter o nome do campo informado."). The
// file is replaced whole through a temporary file; a failed write keeps the old file. On success clears
// Cartao_Alterado and tells when the paper model is missing or not found. Shows nothing: the
// designer's save (Grava_dados_Cartao) tells the user.
bool Grava_Arquivo_Cartao(Cartao& cartao, Avisos_Gravacao& avisos);

// The bytes the writer would store for the side (pictures as BMP). False, with the reason in
// `erro`, when a text cannot be held by Windows-1252 or a picture cannot be encoded.
bool Monta_dados_Cartao(const Cartao& cartao, QByteArray& saida, QString* erro = nullptr);

// Reads a card file. FV receives the side letter stored in it.
// So_Verso false: loads the side into `cartao` (which the caller has cleared): size,
//   background, print flags, paper model, objects at 1..n (Contador_Objetos untouched).
// So_Verso true: appends the file's objects at Primeiro_Verso.. (Primeiro_Verso is set to
//   Total_Objetos + 1) and puts the back's size, background and "Não Imprimir Imagem de
//   fundo" in cartao.Verso; nothing of the front's own state changes.
// A damaged file is refused whole with Mensagem_Cartao_Ilegivel and nothing changes (when
// appending, the back range is left empty); a newer version is refused with its message. The
// file is read by the guarded reader: a path that is no regular file, or one larger than
// Maior_Arquivo_Cartao, is refused at once with "Não foi possível abrir o cartão" and the reason.
bool Le_dados_Cartao(const QString& caminho, QString& FV, bool So_Verso, Cartao& cartao,
                     Eventos_Leitura_Cartao* eventos = nullptr);
// The same over bytes already in memory; `caminho` only names the file in messages.
bool Le_dados_Cartao_Bytes(const QByteArray& dados, const QString& caminho, QString& FV, bool So_Verso,
                           Cartao& cartao, Eventos_Leitura_Cartao* eventos = nullptr);

// Appends the back (ArqCartaoVerso) after the front for a print run that prints both sides.
// Without a back file nothing is appended (Primeiro_Verso 0, Ultimo_Verso -10) and the result
// is true; false when the back file was refused (then the range is empty).
bool Carrega_conteudo_Verso(Cartao& cartao, Eventos_Leitura_Cartao* eventos = nullptr);
// Removes the appended back again (its slots and run-local state).
void DesCarrega_conteudo_Verso(Cartao& cartao);

}  // namespace vestrel
