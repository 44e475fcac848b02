#pragma once
// The database layer's types as core's public headers name them: declared here, defined only in
// core/db, whose headers compile only in the libraries allowed to use the layer (core and the
// import/export rules). A window that includes a header of core can pass these along to core's
// rules but can do nothing with them: a row, a column or a statement of the layer does not
// compile there. The error the layer throws, db::ErroBanco, is complete everywhere
// (core/db/ErroBanco.h), so that a window can catch and report it.

#include "core/db/ErroBanco.h"

namespace vestrel::db {

class Conexao;
class Recordset;
struct InfoCampo;
// The field types (core/db/Conexao.h lists their values).
enum class TipoCampo : int;

}  // namespace vestrel::db
