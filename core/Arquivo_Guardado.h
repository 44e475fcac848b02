#pragma once
// The one way both programs read a file whose path comes from the user or lies beside one: a
// picture, a card file, a paper model, a data file to import and its positions file. Such a path
// may name anything: a FIFO would hold the program until another one opened it, a device such as
// /dev/zero never ends, a folder is no file. So only a regular file (after symlinks) of at most
// the bound of its kind is read; it is opened without waiting and looked at again on what was
// opened, so a file swapped for a FIFO after the first look is refused all the same.
// Widget-free.
//
//   QByteArray bytes;
//   QString erro;
//   const Falha_Arquivo falha = Le_Arquivo_Guardado(caminho, Maior_Arquivo_Cartao, bytes, &erro);
//   if (falha != Falha_Arquivo::Nenhuma)  mostrar a mensagem da janela, com Motivo_Falha_Arquivo;

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vestrel {

enum class Falha_Arquivo {
    Nenhuma,        // opened or read
    Ausente,        // no such file (a dangling symlink too), or no path
    Nao_E_Arquivo,  // a folder, a FIFO, a device or a socket: no regular file after symlinks
    Grande_Demais,  // a regular file larger than the bound of its kind
    Ilegivel,       // could not be opened or read (permissions, a disk error)
};

// What stands at `caminho`, looked at without opening it: Ausente, Nao_E_Arquivo, or Nenhuma for
// a regular file (after symlinks). The first look of the open below. A file that another layer
// opens itself looks at it first here, and that open keeps the rest of the rule: it does not wait
// and looks again at what it opened (the register's connection, core/db/Uso_Exclusivo.cpp, which
// must not open the file a second time: closing that descriptor would let go of the engine's own
// locks on it).
Falha_Arquivo Examina_Arquivo_Guardado(const QString& caminho);

// Opens the file for reading under the checks above, for a reader that streams it; `arquivo`
// is open only when Nenhuma is returned. Whoever reads it stops past `limite` bytes, should the
// file grow meanwhile. `erro` gets the system's description of an Ilegivel file.
Falha_Arquivo Abre_Arquivo_Guardado(const QString& caminho, qint64 limite, QFile& arquivo,
                                    QString* erro = nullptr);

// Reads the whole file under the checks above, to its end whatever size it gave when opened (the
// kernel's own files say they are empty), and never more than `limite` bytes. `bytes` is left
// empty unless Nenhuma is returned.
Falha_Arquivo Le_Arquivo_Guardado(const QString& caminho, qint64 limite, QByteArray& bytes,
                                  QString* erro = nullptr);

// Why a file was not read, as one Portuguese sentence for the user's message; `erro` is what
// the reader gave for an Ilegivel file. Empty for Nenhuma.
QString Motivo_Falha_Arquivo(Falha_Arquivo falha, const QString& erro = {});

}  // namespace vestrel
