#pragma once
// The error every database operation throws. Its description is always a Portuguese text, ready
// to be shown after the caller's Portuguese context:
//   MsgBox("Erro ao tentar criar novo banco de dados - " + e.Descricao());
// An engine failure (an SQLITE_* result code) is worded here once, for every window: the common
// ones (wrong password or not a register, read-only file, a file another program replaced or
// moved, full disk, damaged file, file in use, disk errors, refused values) get a Portuguese
// sentence; any other keeps the engine's own text after "erro no banco de dados - detalhe: ".
// Texts of this layer (code 0) are already Portuguese.

#include <QString>
#include <stdexcept>

namespace vestrel::db {

class ErroBanco : public std::runtime_error {
public:
    // A write refused on a file another program moved or replaced under the connection (the
    // engine's SQLITE_READONLY_DBMOVED): the file must be opened again.
    static constexpr int kArquivoTrocado = 8 | (4 << 8);
    // A register path where something other than a regular file stands (after symlinks): a
    // folder, a FIFO, a device or a socket. The engine's SQLITE_CANTOPEN_ISDIR, which this layer
    // gives to every such file, found on what it opened.
    static constexpr int kNaoEArquivo = 14 | (2 << 8);

    // descricao: the engine's own text for an engine failure, or a Portuguese text of this layer;
    // codigo: the engine's result code (SQLITE_*), or 0 for errors of this layer.
    explicit ErroBanco(const QString& descricao, int codigo = 0)
        : ErroBanco(Portugues(descricao, codigo), descricao, codigo) {}

    // The Portuguese description (what() holds the same text, as UTF-8).
    const QString& Descricao() const { return descricao_; }
    // The text the engine gave, untranslated (for logs and tests).
    const QString& TextoMotor() const { return motor_; }
    int Codigo() const { return codigo_; }
    // The file is held by another connection or program (SQLITE_BUSY, SQLITE_LOCKED).
    bool Ocupado() const { return codigo_ == 5 || codigo_ == 6; }
    // The file is damaged (SQLITE_CORRUPT).
    bool Danificado() const { return (codigo_ & 0xff) == 11; }
    // The path names no regular file (kNaoEArquivo).
    bool Nao_E_Arquivo() const { return codigo_ == kNaoEArquivo; }

    // The Portuguese text of an engine failure `codigo` whose engine text is `motor`.
    static QString Portugues(const QString& motor, int codigo);
    // The text of a register file the user may not write (the engine's SQLITE_READONLY), for a
    // caller that finds so before the engine does.
    static QString Texto_Somente_Leitura();

private:
    ErroBanco(const QString& portugues, const QString& motor, int codigo)
        : std::runtime_error(portugues.toStdString()),
          descricao_(portugues),
          motor_(motor),
          codigo_(codigo) {}

    QString descricao_;
    QString motor_;
    int codigo_;
};

}  // namespace vestrel::db
