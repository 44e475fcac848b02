#pragma once
// The error the import and the export throw for a fault of their own (a file that cannot be
// written or read, text the file's code page cannot hold, a line with too few columns); its
// description is shown after the caller's Portuguese context. Database errors stay db::ErroBanco.

#include <QString>
#include <stdexcept>

namespace vestrel::impexp {

class Erro_Dados : public std::runtime_error {
public:
    explicit Erro_Dados(const QString& descricao)
        : std::runtime_error(descricao.toStdString()), descricao_(descricao) {}
    const QString& Descricao() const { return descricao_; }

private:
    QString descricao_;
};

// Description of any error the import or the export can raise.
QString Descricao_Erro(const std::exception& erro);

}  // namespace vestrel::impexp
