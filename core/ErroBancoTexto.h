#pragma once
// The Portuguese text of a database error, for messages shown to the user. The common engine
// failures (wrong password or not a register, read-only file, full disk, damaged file, file in
// use by another program, disk errors) get a Portuguese sentence; any other error keeps the
// engine's own description. Callers join it to their context text:
//   MsgBox(Mensagem_Erro_Banco("Erro ao salvar os dados", e));
//     -> "Erro ao salvar os dados - o arquivo do banco de dados está danificado ..."

#include "core/db/ErroBanco.h"

#include <QString>
#include <exception>

namespace vestrel {

// The Portuguese description of the error. An engine failure not listed above gives the
// engine's text after the separator " - detalhe: ".
QString Texto_Erro_Banco(const db::ErroBanco& erro);
// The same for any exception (a database error as above, anything else its what()).
QString Texto_Erro(const std::exception& erro);
// "<contexto> - <Texto_Erro(erro)>".
QString Mensagem_Erro_Banco(const QString& contexto, const std::exception& erro);

}  // namespace vestrel
