// The layering check, run on a scratch copy of the product with one line planted per kind of
// include: the check fails on every break and names the file, the line and the rule, and lets
// through what the architecture allows (comments, tests, what each layer may use). The real tree
// passes as it is.

#include <gtest/gtest.h>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Verifica_Camadas.h"

namespace fs = std::filesystem;
using vestrel::camadas::Formata;
using vestrel::camadas::Quebra;
using vestrel::camadas::Verifica_Camadas;

namespace {

const fs::path raiz_real = VESTREL_RAIZ;

// The product's folders copied under `destino`, as a fresh checkout would have them (no git, no
// build, no tests).
void Copia_Produto(const fs::path& destino) {
    for (const fs::directory_entry& e : fs::directory_iterator(raiz_real)) {
        const std::string nome = e.path().filename().string();
        if (!e.is_directory() || nome.starts_with(".") || nome.starts_with("build") || nome == "tests" ||
            nome == "bench" || nome == "scripts")
            continue;
        fs::copy(e.path(), destino / nome, fs::copy_options::recursive);
    }
}

// Plants `texto` in `onde` under `topo`: a folder ending in '/' gets it at the end of its first
// source file, a file name gets a new file. Returns the file, relative to the top, and the line
// `texto` starts on; the destructor puts the tree back as it was.
class Planta {
public:
    Planta(const fs::path& topo, const std::string& onde, const std::string& texto) : topo_(topo) {
        if (onde.ends_with('/')) {
            std::vector<fs::path> fontes;
            for (const fs::directory_entry& e : fs::directory_iterator(topo / onde))
                if (e.path().extension() == ".cpp")
                    fontes.push_back(e.path());
            std::sort(fontes.begin(), fontes.end());
            EXPECT_FALSE(fontes.empty()) << onde;
            arquivo_ = fontes.front().lexically_relative(topo);
            std::ifstream f(topo / arquivo_, std::ios::binary);
            original_.emplace((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        } else {
            arquivo_ = onde;
            for (fs::path p = arquivo_.parent_path(); !p.empty(); p = p.parent_path())
                if (!fs::exists(topo / p))
                    criada_ = p;
            fs::create_directories((topo / arquivo_).parent_path());
        }
        std::string novo = original_.value_or(std::string());
        linha_ = static_cast<int>(std::count(novo.begin(), novo.end(), '\n')) + 1;
        if (!novo.empty() && novo.back() != '\n') {
            novo += '\n';
            ++linha_;
        }
        std::ofstream(topo / arquivo_, std::ios::binary | std::ios::trunc) << novo << texto << '\n';
    }
    ~Planta() {
        if (original_)
            std::ofstream(topo_ / arquivo_, std::ios::binary | std::ios::trunc) << *original_;
        else
            fs::remove_all(topo_ / (criada_.empty() ? arquivo_ : criada_));
    }
    Planta(const Planta&) = delete;
    Planta& operator=(const Planta&) = delete;

    std::string Arquivo() const { return arquivo_.generic_string(); }
    int Linha() const { return linha_; }

private:
    fs::path topo_, arquivo_, criada_;
    std::optional<std::string> original_;
    int linha_ = 1;
};

// One scratch copy of the product for every test of the suite; each test puts back what it planted.
class Camadas : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        pasta_ = new QTemporaryDir;
        ASSERT_TRUE(pasta_->isValid());
        Copia_Produto(Topo());
    }
    static void TearDownTestSuite() {
        delete pasta_;
        pasta_ = nullptr;
    }
    static fs::path Topo() { return pasta_->path().toStdString(); }

    static std::string Saida(const vestrel::camadas::Resultado& r) {
        std::string saida;
        for (const Quebra& q : r.quebras)
            saida += Formata(q) + "\n";
        return saida;
    }

private:
    static inline QTemporaryDir* pasta_ = nullptr;
};

struct Caso {
    const char* nome;
    const char* onde;   // a folder ending in '/' (its first source file) or a new file
    const char* texto;  // the lines planted
    int linha;          // the line of `texto` that breaks the table (from 0), or -1 when none does
    const char* regra;  // what the rule printed names
};

const Caso casos[] = {
    // A folder of ours by any spelling: angled, quoted, relative, a header that is not there yet.
    {"CartaoIncluiJanelaAngular", "designer/print/", "#include <designer/ui/Impressao.h>", 0,
     "designer/print (the card library's print engine, no widgets) may not include designer/ui"},
    {"CartaoIncluiJanelaRelativo", "designer/print/", "#include \"../ui/Impressao.h\"", 0,
     "may not include designer/ui"},
    {"CartaoIncluiJanelaQueNaoExiste", "designer/render/", "#include \"designer/editor/Ainda_Nao_Existe.h\"",
     0, "designer/render (the card library's renderer, no widgets) may not include designer/editor"},
    {"NucleoIncluiCartao", "core/", "#include \"designer/model/Objeto_Cartao.h\"", 0,
     "core (the core, no widgets) may not include designer/model"},
    {"NucleoIncluiImportacao", "core/", "#include <dataport/Importacao.h>", 0,
     "core (the core, no widgets) may not include dataport"},
    {"BancoIncluiNucleoFechaCiclo", "core/db/", "#include \"../Banco.h\"", 0,
     "core/db (the database layer) may not include core"},
    {"ModeloIncluiRenderizador", "designer/model/", "#include \"../render/Barras.h\"", 0,
     "designer/model (the card library's model, no widgets) may not include designer/render"},
    {"RenderizadorIncluiMotor", "designer/render/", "#include \"designer/print/Motor_Impressao.h\"", 0,
     "may not include designer/print"},
    {"JanelaImpressaoIncluiEditor", "designer/ui/", "#include \"designer/editor/frmDesenho.h\"", 0,
     "designer/ui (the designer's print windows) may not include designer/editor"},
    {"DialogoIncluiJanelaDoDesenho", "dialogs/", "#include \"designer/ui/frmImpressao.h\"", 0,
     "dialogs (the auxiliary windows) may not include designer/ui"},
    {"NucleoUiIncluiJanelaPrincipal", "core/ui/", "#include \"register/frmEntrada.h\"", 0,
     "core/ui (the core's widgets) may not include register"},
    {"CadastroIncluiJanelaDaImportacao", "register/", "#include \"dataport/ui/Form1.h\"", 0,
     "may not include dataport/ui"},
    {"JanelaIncluiBanco", "register/", "#include \"core/db/Recordset.h\"", 0,
     "register (the person register's windows) may not include core/db"},
    {"DialogoIncluiCartao", "dialogs/", "#include \"designer/model/Objeto_Cartao.h\"", 0,
     "dialogs (the auxiliary windows) may not include designer/model"},
    // A window names no type of the database layer but the error it catches.
    {"JanelaNomeiaRecordset", "register/", "static vestrel::db::Recordset* selecao = nullptr;", 0,
     "register (the person register's windows) may not name the database layer's db::Recordset"},
    {"DialogoNomeiaConexao", "dialogs/", "void Usa(const db::Conexao&);", 0,
     "may not name the database layer's db::Conexao"},
    {"JanelaDeImpressaoNomeiaMarcador", "designer/ui/", "int x = 1'000;\nusing M = db::Marcador;", 1,
     "may not name the database layer's db::Marcador"},
    // However spelt: spaced, split over lines, or reached by taking in or renaming its namespace.
    {"JanelaNomeiaConexaoComEspaco", "register/", "void Usa(const db ::Conexao&);", 0,
     "register (the person register's windows) may not name the database layer's db::Conexao"},
    {"JanelaNomeiaRecordsetEmDuasLinhas", "register/", "static vestrel :: db\n  :: Recordset* r = nullptr;",
     0, "may not name the database layer's db::Recordset"},
    {"JanelaUsaNamespaceDoBanco", "register/", "using namespace vestrel::db;", 0,
     "register (the person register's windows) may not take in the database layer's namespace"},
    {"DialogoUsaNamespaceDoBancoEspacado", "dialogs/", "namespace vestrel {\nusing  namespace\tdb ;\n}", 1,
     "dialogs (the auxiliary windows) may not take in the database layer's namespace"},
    {"JanelaApelidaNamespaceDoBanco", "register/", "namespace x = vestrel::db;", 0,
     "may not take in the database layer's namespace"},
    {"JanelaDaImportacaoApelidaBanco", "dataport/ui/", "namespace vestrel {\nnamespace b = db;\n}", 1,
     "dataport/ui (the import/export windows) may not take in the database layer's namespace"},
    {"JanelaUsaTipoDoBanco", "designer/editor/", "using vestrel::db::Recordset;", 0,
     "may not name the database layer's db::Recordset"},
    // The definition that lets the layer's headers compile is the build's to give.
    {"JanelaAbreAPortaDoBanco", "register/", "#define VESTREL_CAMADA_BANCO\n#include \"core/Banco.h\"", 0,
     "register (the person register's windows) may not name VESTREL_CAMADA_BANCO"},
    {"NucleoAbreAPortaDoBanco", "core/", "#define VESTREL_CAMADA_BANCO 1", 0,
     "core (the core, no widgets) may not name VESTREL_CAMADA_BANCO"},
    // The card library reads people through core's view of a selection, not through the layer.
    {"CartaoIncluiBanco", "designer/print/", "#include \"core/db/Recordset.h\"", 0,
     "designer/print (the card library's print engine, no widgets) may not include core/db"},
    {"CartaoNomeiaRecordset", "designer/render/", "static const db::Recordset* rs = nullptr;", 0,
     "designer/render (the card library's renderer, no widgets) may not name the database layer's "
     "db::Recordset"},
    {"ProdutoIncluiTestes", "core/", "#include \"tests/support/Filho.h\"", 0,
     "may include only folders of the product, and tests/support is not one"},
    {"PastaForaDaTabela", "core/novo/Util.h", "#pragma once", -1,
     "the folder core/novo is not in the layer table"},
    {"FonteNoTopoDaArvore", "Solto.cpp", "int solto;", -1, "the top of the tree is not in the layer table"},
    // Qt by module, whatever the spelling.
    {"NucleoIncluiQWidget", "core/", "#include <QWidget>", 0,
     "core (the core, no widgets) may not use QtWidgets"},
    {"ImportacaoIncluiWidgetEntreAspas", "dataport/", "#include \"QPushButton\"", 0,
     "dataport (the import/export rules, no widgets) may not use QtWidgets"},
    {"ModeloIncluiModuloWidgets", "designer/model/", "#include <QtWidgets/QLabel>", 0,
     "may not use QtWidgets"},
    {"RenderizadorIncluiVideoWidget", "designer/render/", "#include <QtMultimediaWidgets/QVideoWidget>", 0,
     "may not use QtMultimediaWidgets"},
    {"MotorIncluiQPrinter", "designer/print/", "#include <QPrinter>", 0,
     "designer/print (the card library's print engine, no widgets) may not use QtPrintSupport"},
    {"ImportacaoIncluiDialogoImpressao", "dataport/", "#include <qprintdialog.h>", 0,
     "may not use QtPrintSupport"},
    {"DialogoIncluiVideoWidget", "dialogs/", "#include <QVideoWidget>", 0,
     "dialogs (the auxiliary windows) may not use QtMultimediaWidgets"},
    {"NucleoIncluiQtSql", "core/", "#include <QSqlDatabase>", 0, "may not use QtSql"},
    {"ImportacaoIncluiSqlite", "dataport/", "#include <sqlite3.h>", 0,
     "may not include the SQLCipher C API: only the database layer (core/db) speaks SQL"},
    // A Qt class declared rather than included.
    {"MotorDeclaraQWidget", "designer/print/", "class QWidget;", 0,
     "designer/print (the card library's print engine, no widgets) may not use QtWidgets, not even by "
     "declaring"},
    {"ImportacaoDeclaraPorMacro", "dataport/", "QT_FORWARD_DECLARE_CLASS(QDialog)", 0,
     "may not use QtWidgets, not even by declaring"},
    // The directive as the preprocessor reads it.
    {"DentroDeIf", "core/", "#if 0\n#include <QWidget>\n#endif", 1, "may not use QtWidgets"},
    {"LinhaContinuada", "designer/model/", "#include \\\n  <QMessageBox>", 0, "may not use QtWidgets"},
    {"ComentarioDentroDaDiretiva", "dataport/", "#/* x */include /* y */ <QWidget> // z", 0,
     "may not use QtWidgets"},
    {"TextoComAberturaDeComentario", "core/",
     "static const char* const padrao = \"fotos/*.jpg\";\n#include <QLabel>", 1, "may not use QtWidgets"},
    {"TextoCruComAberturaDeComentario", "core/",
     "static const char* const padrao = R\"x(/* \")x\";\n#include <QLabel>", 1, "may not use QtWidgets"},
    {"InclusaoPorMacro", "core/", "#define CABECALHO <QWidget>\n#include CABECALHO", 1,
     "names its header literally"},
    // What the architecture allows.
    {"ComentarioNomeiaQWidget", "core/",
     "// a QWidget is never made here, class QWidget; neither\n/* nor a QDialog */\n"
     "static const char* const nome = \"class QWidget;\";\nclass Quebra;",
     -1, nullptr},
    {"InclusaoComentada", "core/",
     "// #include <QWidget>\n/* #include <QtWidgets/QLabel>\n#include <QDialog> */", -1, nullptr},
    {"MotorPintaEmDispositivoPaginado", "designer/print/",
     "#include <QPagedPaintDevice>\n#include <QPdfWriter>", -1, nullptr},
    {"CadastroMostraCamera", "register/", "#include <QVideoWidget>\n#include <QCamera>", -1, nullptr},
    {"TextoCruComDiretiva", "designer/print/",
     "static const char* const exemplo = R\"(\n#include <QWidget>\n)\";", -1, nullptr},
    {"NucleoPassaJanelaComoAlca", "core/", "class QWidget;\nclass QPrinter;", -1, nullptr},
    {"JanelaPegaErroDoBanco", "dataport/ui/", "void Mostra(const vestrel::db::ErroBanco& e);", -1, nullptr},
    {"JanelaFalaDoBancoEmTexto", "designer/editor/",
     "// a db::Recordset is never held here\nstatic const char* const t = \"db::Conexao\";\n"
     "static const char* const u = R\"(db::Recordset)\";\nnamespace mongodb { int x; }\nint y = mongodb::x;",
     -1, nullptr},
    {"NucleoNomeiaRecordset", "core/", "static vestrel::db::Recordset* selecao = nullptr;", -1, nullptr},
    {"ImportacaoUsaNamespaceDoBanco", "dataport/", "namespace vestrel {\nusing namespace db;\n}", -1,
     nullptr},
    {"JanelaUsaNomeDoErroDoBanco", "register/",
     "using vestrel::db::ErroBanco;\nnamespace mongodb {}\nusing namespace mongodb;\nnamespace m = mongodb;",
     -1, nullptr},
    {"BancoFalaSql", "core/db/", "#include <sqlite3.h>", -1, nullptr},
    {"TesteIncluiJanela", "tests/core/test_plantado.cpp",
     "#include <QWidget>\n#include \"register/frmEntrada.h\"", -1, nullptr},
    {"BenchmarkIncluiJanela", "bench/bench_plantado.cpp", "#include <QWidget>", -1, nullptr},
};

// Each line planted alone in the copy: a break fails the check, which names the file, the line
// and the rule; what the architecture allows passes.
TEST_F(Camadas, CadaLinhaPlantadaJulgadaPelaTabela) {
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Planta planta(Topo(), caso.onde, caso.texto);
        const auto r = Verifica_Camadas(Topo(), VESTREL_QT_HEADERS);
        const std::string saida = Saida(r);
        if (!caso.regra) {
            EXPECT_TRUE(r.quebras.empty()) << saida;
            continue;
        }
        // The planted line is named with the rule; any other place named is a cycle the line closed.
        const std::string lugar =
            caso.linha < 0 ? planta.Arquivo() + ": "
                           : planta.Arquivo() + ":" + std::to_string(planta.Linha() + caso.linha) + ": ";
        bool achou = false;
        for (const Quebra& q : r.quebras) {
            const std::string linha = Formata(q);
            if (linha.starts_with(lugar) && linha.find(caso.regra) != std::string::npos)
                achou = true;
            else
                EXPECT_NE(q.regra.find("cycle"), std::string::npos) << "a place not planted: " << linha;
        }
        EXPECT_TRUE(achou) << "wanted " << lugar << "... " << caso.regra << "\ngot:\n" << saida;
    }
}

// A line that makes two folders include each other is named with the cycle it closes.
TEST_F(Camadas, CicloEntreDuasPastasEImpresso) {
    const Planta planta(Topo(), "core/db/", "#include \"core/Banco.h\"");
    const std::string saida = Saida(Verifica_Camadas(Topo(), VESTREL_QT_HEADERS));
    EXPECT_NE(saida.find("in a cycle: core -> core/db -> core"), std::string::npos) << saida;
}

// The program the test run calls: it passes the real tree and fails a planted break with the
// file, the line and the rule on its output; with no Qt headers to read, or run on a folder that is
// not the top of the tree, it refuses rather than pass.
TEST_F(Camadas, ProgramaPassaArvoreRealEFalhaQuebraPlantada) {
    auto roda = [](const QStringList& argumentos, QString& saida) {
        QProcess p;
        p.start(QStringLiteral(VESTREL_VERIFICA_CAMADAS), argumentos);
        EXPECT_TRUE(p.waitForFinished(60000));
        saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QString saida;
    EXPECT_EQ(roda({QString::fromStdString(raiz_real.string())}, saida), 0) << saida.toStdString();

    const QString topo = QString::fromStdString(Topo().string());
    EXPECT_EQ(roda({topo}, saida), 0) << saida.toStdString();
    {
        const Planta planta(Topo(), "designer/model/", "#include <QWidget>");
        EXPECT_EQ(roda({topo}, saida), 1);
        EXPECT_TRUE(
            saida.contains(QString::fromStdString(planta.Arquivo() + ":" + std::to_string(planta.Linha()) +
                                                  ": #include <QWidget>: designer/model (the card "
                                                  "library's model, no widgets) may not use QtWidgets")))
            << saida.toStdString();
    }
    EXPECT_EQ(roda({topo}, saida), 0) << saida.toStdString();
    EXPECT_EQ(roda({QStringLiteral("--qt"), topo + QStringLiteral("/nada"), topo}, saida), 2)
        << saida.toStdString();
    EXPECT_EQ(roda({topo + QStringLiteral("/core/db")}, saida), 2) << saida.toStdString();
}

}  // namespace
