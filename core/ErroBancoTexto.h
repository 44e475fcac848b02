#pragma once
// The Portuguese text of an error, for messages shown to the user. A database error's own
// description is already Portuguese (db::ErroBanco words the engine's failures); these join it
// to a caller's context text:
//   MsgBox(Mensagem_Erro_Banco("Erro ao salvar os dados", e));
//     -> "Erro ao salvar os dados - o arquivo do banco de dados está danificado ..."

#include "core/db/ErroBanco.h"

#include <QString>
#include <exception>

namespace vestrel {

// The Portuguese description of a database error (its Descricao()).
QString Texto_Erro_Banco(const db::ErroBanco& erro);
// The same for any exception (a database error as above, anything else its what()).
QString Texto_Erro(const std::exception& erro);
// "<contexto> - <Texto_Erro(erro)>".
QString Mensagem_Erro_Banco(const QString& contexto, const std::exception& erro);

}  // namespace vestrel
