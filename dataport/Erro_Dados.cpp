#include "dataport/Erro_Dados.h"

#include "core/db/ErroBanco.h"

namespace vestrel::impexp {

QString Descricao_Erro(const std::exception& erro) {
    if (const auto* e = dynamic_cast<const Erro_Dados*>(&erro))
        return e->Descricao();
    if (const auto* e = dynamic_cast<const db::ErroBanco*>(&erro))
        return e->Descricao();
    return QString::fromUtf8(erro.what());
}

}  // namespace vestrel::impexp
