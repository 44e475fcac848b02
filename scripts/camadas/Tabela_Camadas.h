#pragma once
// The architecture as one table: every folder of the product, what it is, which folders of ours
// its files may include and which Qt modules. The layering check (Verifica_Camadas) holds every
// #include of the product to it; an edge the table does not list fails the test run.

#include <string_view>
#include <vector>

namespace vestrel::camadas {

struct Camada {
    std::string_view pasta;                // a folder, relative to the top of the tree
    std::string_view papel;                // what it is, for the messages
    std::vector<std::string_view> inclui;  // the other folders of ours it may include
    std::vector<std::string_view> qt;      // the Qt modules it may include
    bool sqlite = false;                   // may include the SQLCipher C API (<sqlite3.h>)
    // Qt modules whose classes it may name without including them (`class QWidget;`), as opaque
    // handles passed through an interface that a library above implements.
    std::vector<std::string_view> declara = {};
    // A library that does not use the database layer (the windows, the card library): it names
    // no type of it (`db::...`, however spaced) in its code but the error the layer throws,
    // db::ErroBanco, which it catches to report, and takes in or renames none of its namespace
    // (`using namespace vestrel::db`, `namespace b = db`). It reaches the register through core's
    // rules and the current selection (core/Selecao.h); its headers do not compile there anyway.
    bool so_erro_do_banco = false;
};

// Every folder of the product; a source file anywhere else below the tree's top folders that are
// not listed in Pastas_Fora_Do_Produto fails the check until the table names its folder.
const std::vector<Camada>& Tabela_Camadas();

// Top folders that are not the product: their files are not checked, and no product file may
// include them.
const std::vector<std::string_view>& Pastas_Fora_Do_Produto();

// The entry of `pasta`, or nullptr when the table has none.
const Camada* Camada_Da_Pasta(std::string_view pasta);

}  // namespace vestrel::camadas
