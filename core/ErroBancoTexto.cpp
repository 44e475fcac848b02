/*
 * Turns an exception into user text. A db::ErroBanco gives its Descricao(), and any other
 * exception gives its what() read as UTF-8.
 */
#include "core/ErroBancoTexto.h"

namespace vestrel {

QString Texto_Erro_Banco(const db::ErroBanco& erro) {
    return erro.Descricao();
}

QString Texto_Erro(const std::exception& erro) {
    if (auto* b = dynamic_cast<const db::ErroBanco*>(&erro))
        return Texto_Erro_Banco(*b);
    return QString::fromUtf8(erro.what());
}

QString Mensagem_Erro_Banco(const QString& contexto, const std::exception& erro) {
    return contexto + QStringLiteral(" - ") + Texto_Erro(erro);
}

}  // namespace vestrel
