#include "dataport/Erro_Dados.h"

#include "core/ErroBancoTexto.h"

namespace vestrel::impexp {

QString Descricao_Erro(const std::exception& erro) {
    if (const auto* e = dynamic_cast<const Erro_Dados*>(&erro))
        return e->Descricao();
    // Database errors (and anything else) through the program's one translation of them.
    return Texto_Erro(erro);
}

}  // namespace vestrel::impexp
