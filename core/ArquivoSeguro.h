#pragma once
// Files written over an existing one go through a temporary file and a rename (QSaveFile),
// so a failed write never destroys the old file.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace vestrel {

// Finishes a save: the buffered data is flushed and checked before the rename, because a
// write cut short at commit time alone (a full disk) is not reported. On failure the
// temporary file is dropped, the old file stays whole and the reason is returned.
// Returns the empty text on success.
QString Conclui_Gravacao(QSaveFile& arquivo);

// Why writing `caminho` through `arquivo` failed, as one Portuguese sentence for the user (the
// device's own text is the system's English): the folder is missing, a folder or something else
// that is no regular file stands at the path, writing is not allowed, the disk is full (also a
// write that came out short without a reason), or the file could not be written. Asked before
// the temporary file of a QSaveFile is dropped.
QString Descricao_Falha_Gravacao(const QFileDevice& arquivo, const QString& caminho);

// Writes the whole content to the path that way; *erro gets the reason on failure, as
// Descricao_Falha_Gravacao gives it. A path where something other than a regular file stands
// (a FIFO, a device, a symlink to one) is refused and left as it is.
bool Grava_Arquivo_Seguro(const QString& caminho, const QByteArray& dados, QString* erro = nullptr);

}  // namespace vestrel
