#include "Tabela_Camadas.h"

namespace vestrel::camadas {

namespace {

// What every library may take from Qt. The widget-free libraries take no QtWidgets and no
// QtPrintSupport (QPrinter and the print dialogs live in a library that itself links QtWidgets):
// the print engine paints on a QPagedPaintDevice, and the window that starts a run gives it the
// printer. core also links QtNetwork for the services. Above core/ui every window may use what
// core and core/ui link; the camera modules only where the camera is (the settings window lists
// the cameras, the main window shows one).
#define QT_SEM_JANELAS "QtCore", "QtGui"
#define QT_JANELAS QT_SEM_JANELAS, "QtNetwork", "QtWidgets", "QtPrintSupport"
#define BIBLIOTECA_CARTAO "designer/model", "designer/render", "designer/print"

const std::vector<Camada> tabela = {
    // core: no widgets; core/db is the database layer under it, the only one that talks to the
    // engine (the SQLCipher C API). Core's rules hand it their statements.
    //
    // Who may use the database layer: core and the import/export rules (dataport, whose import
    // and export are statements of their own over the register), and no other library. The build
    // keeps it so: the layer's headers compile only where the definition VESTREL_CAMADA_BANCO is
    // given, and vestrel_usa_banco gives it privately to those two libraries (and to the tests and
    // benchmarks), so it reaches none that links them. Core's public headers include none of the
    // layer's: they declare its types (core/Declara_Banco.h) and hold the connection as a handle of
    // core's own (core/Conexao_Cadastro.h); its error, db::ErroBanco, is the one header of the layer
    // every library sees. The last field below marks the libraries that must not use it, checked
    // word by word as a second wall.
    {"core/db", "the database layer", {}, {"QtCore"}, true},
    // Its platform services and its camera interface take the window or the printer a dialog or a
    // preview needs as an opaque handle; core/ui and the main window implement them.
    {"core",
     "the core, no widgets",
     {"core/db"},
     {QT_SEM_JANELAS, "QtNetwork"},
     false,
     {"QtWidgets", "QtPrintSupport"}},
    // The card library (no widgets): the model, drawn by the renderer, printed by the print engine.
    // It reads the people of a run through core's view of a selection's rows (core/Leitor_Selecao.h).
    {"designer/model", "the card library's model, no widgets", {"core"}, {QT_SEM_JANELAS}, false, {}, true},
    {"designer/render",
     "the card library's renderer, no widgets",
     {"designer/model", "core"},
     {QT_SEM_JANELAS},
     false,
     {},
     true},
    {"designer/print",
     "the card library's print engine, no widgets",
     {"designer/render", "designer/model", "core"},
     {QT_SEM_JANELAS},
     false,
     {},
     true},
    // The import/export rules (no widgets) rest on core and the database layer.
    {"dataport", "the import/export rules, no widgets", {"core", "core/db"}, {QT_SEM_JANELAS}},
    // The windows, from here up, reach the register through core's rules, never through the
    // database layer: none includes a header of core/db, and none names a type of it in its code
    // (the last field, checked word by word) but the error it catches, db::ErroBanco. The
    // people a window steps through, lists or prints are the current selection, a value of core
    // (core/Selecao.h) moved by its own verbs; a window hands it, and the open connection
    // (Db_Atual, a core/Conexao_Cadastro.h handle), to core's rules as they are, without reading a
    // row or a column of the layer itself. First the widgets every window shares, and the
    // main-window contract other windows reach it by.
    {"core/ui", "the core's widgets", {"core"}, {QT_JANELAS}, false, {}, true},
    // The windows: the auxiliary windows over core's rules alone (dialogs/CMakeLists.txt links
    // core/ui and core, nothing of the card library), and the designer's windows over the card
    // library.
    {"dialogs", "the auxiliary windows", {"core/ui", "core"}, {QT_JANELAS, "QtMultimedia"}, false, {}, true},
    {"designer/ui",
     "the designer's print windows",
     {BIBLIOTECA_CARTAO, "core/ui", "core"},
     {QT_JANELAS},
     false,
     {},
     true},
    {"designer/editor",
     "the designer's editing windows",
     {"designer/ui", BIBLIOTECA_CARTAO, "core/ui", "core"},
     {QT_JANELAS},
     false,
     {},
     true},
    {"register",
     "the person register's windows",
     {"dialogs", "designer/editor", "designer/ui", BIBLIOTECA_CARTAO, "core/ui", "core"},
     {QT_JANELAS, "QtMultimedia", "QtMultimediaWidgets"},
     false,
     {},
     true},
    {"dataport/ui",
     "the import/export windows",
     {"dataport", "core/ui", "core"},
     {QT_JANELAS},
     false,
     {},
     true},
    // The two programs.
    {"app",
     "the programs' entry points",
     {"register", "dialogs", "designer/editor", "designer/ui", BIBLIOTECA_CARTAO, "dataport/ui", "dataport",
      "core/ui", "core"},
     {QT_JANELAS, "QtMultimedia", "QtMultimediaWidgets"}},
};

#undef QT_SEM_JANELAS
#undef QT_JANELAS
#undef BIBLIOTECA_CARTAO

const std::vector<std::string_view> fora = {"tests", "bench", "scripts"};

}  // namespace

const std::vector<Camada>& Tabela_Camadas() {
    return tabela;
}

const std::vector<std::string_view>& Pastas_Fora_Do_Produto() {
    return fora;
}

const Camada* Camada_Da_Pasta(std::string_view pasta) {
    for (const Camada& c : tabela)
        if (c.pasta == pasta)
            return &c;
    return nullptr;
}

}  // namespace vestrel::camadas
