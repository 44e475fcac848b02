#pragma once
// The error every database operation throws. Its description is the engine's own text (or a
// Portuguese text of this layer); callers show it after their Portuguese context, for example
//   MsgBox("Erro ao tentar criar novo banco de dados - " + e.Descricao());

#include <QString>
#include <stdexcept>

namespace vestrel::db {

class ErroBanco : public std::runtime_error {
public:
    // codigo: the engine's result code (SQLITE_*), or 0 for errors of this layer.
    explicit ErroBanco(const QString& descricao, int codigo = 0)
        : std::runtime_error(descricao.toStdString()), descricao_(descricao), codigo_(codigo) {}

    const QString& Descricao() const { return descricao_; }
    int Codigo() const { return codigo_; }
    // The file is held by another connection or program (SQLITE_BUSY, SQLITE_LOCKED).
    bool Ocupado() const { return codigo_ == 5 || codigo_ == 6; }

private:
    QString descricao_;
    int codigo_;
};

}  // namespace vestrel::db
