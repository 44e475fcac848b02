#pragma once
// A selection's rows and connection, for core's own readers of its rows (the name lists, the
// listings, the print view, the person being edited) and for the tests: the database layer's
// objects, so this header compiles only where the layer's do. The windows read a selection
// through its verbs and through core's view of its rows (core/Leitor_Selecao.h).

#include "core/Selecao.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

namespace vestrel {

struct Selecao::Dados {
    db::Conexao banco;
    db::Recordset rs;
};

struct Acesso_Selecao {
    // The rows, whose cursor a reader never moves (it reads a clone), and their connection.
    static const db::Recordset& Registros(const Selecao& s) { return s.d_->rs; }
    static const db::Conexao& Conexao(const Selecao& s) { return s.d_->banco; }
};

}  // namespace vestrel
