// The person the main window holds, met through the shown, active window: memberships of a new
// person after the group editor deleted a group, the group keys on a new person, writes that
// fail (a register another program holds for writing, a file the user may not write) and leave
// the person, its boxes and Save as they were, and the card printed for the person as stored.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/editor/Grava_Cartao_Desenho.h"
#include "designer/editor/frmDesenho.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/test_impressao_apoio.h"
#include "designer/ui/Comandos_Impressao.h"
#include "designer/ui/Impressao.h"
#include "designer/ui/frmOpcoesCartoes.h"
#include "dialogs/frmGrupos.h"
#include "support/Usuario_Comum.h"
#include "test_entrada_apoio.h"
#include "tests/support/Usuario_Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace vestrel::teste {
namespace {

// A fresh register holds the groups 1 CLIENTES, 2 ALUNOS and 3 FUNCIONÁRIOS.
constexpr int kClientes = 1;
constexpr int kAlunos = 2;
constexpr int kFuncionarios = 3;

class EstadoPessoa : public EntradaTeste {
public:
    frmEntrada& J() { return *janela_; }
    template <class T>
    T* C(const char* nome) {
        return Controle<T>(J(), nome);
    }

    // A key on a control of the window, with the focus on it, as the keyboard gives it.
    void Tecla(QWidget* alvo, Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        if (!J().isActiveWindow()) {  // another window of the program had it
            QApplication::setActiveWindow(&J());
            EXPECT_TRUE(QTest::qWaitForWindowActive(&J()));
        }
        alvo->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), alvo);
        QTest::keyClick(alvo, tecla, mods);
    }
    void Digita(QLineEdit* caixa, const QString& texto) {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
    }
    void Clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Chooses the group in the group list, as the operator picks it.
    void Escolhe_Grupo(int grupo) {
        auto* lista = C<QComboBox>("cmbGrupos");
        lista->setCurrentIndex(lista->findData(grupo));
        ASSERT_GE(lista->currentIndex(), 0) << grupo;
    }

    // Opens the group editor with its button ("...") and runs `passos` in it before it closes
    // with its own button.
    void No_Editor_De_Grupos(const std::function<void(frmGrupos&)>& passos) {
        bool rodou = false;
        Usuario_Modal usuario([&](QWidget* modal) {
            auto* editor = qobject_cast<frmGrupos*>(modal);
            if (!editor)
                return false;  // not open yet
            rodou = true;
            passos(*editor);
            editor->cmdVoltar->click();
            return true;
        });
        Clica(C<QPushButton>("cmdGrupos"));
        EXPECT_TRUE(rodou) << "the group editor did not open";
    }
    // The editor's line of a group, chosen.
    static void Escolhe_No_Editor(frmGrupos& editor, const QString& nome) {
        for (int i = 0; i < editor.lstgrupos->count(); ++i)
            if (editor.lstgrupos->item(i)->text().mid(2).startsWith(nome)) {
                editor.lstgrupos->setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "no line " << nome.toStdString();
    }

    QStringList Lista() {
        QStringList r;
        auto* lista = C<QListWidget>("lstgrupos");
        for (int i = 0; i < lista->count(); ++i)
            r << lista->item(i)->text();
        return r;
    }
    QList<int> Grupos_Gravados(int pessoa) {
        QList<int> r;
        for (const QVariantList& l : Db_Atual->Linhas(
                 QStringLiteral("SELECT numero_grupo FROM CLIENTES_GRUPOS WHERE numero_cliente = ? "
                                "ORDER BY numero_grupo"),
                 {pessoa}))
            r << l.value(0).toInt();
        return r;
    }
    QString Marca_No_Banco(int pessoa) {
        return Valor(QStringLiteral("SELECT sel FROM CLIENTES WHERE numero = ?"), {pessoa}).toString();
    }
};

// ---------------------------------------------------------------------------------------
// A new person's groups and the group editor

// A new person put into a group that the group editor then deletes keeps no membership of it:
// Save writes no row for it, so a group made later with its number holds nobody. A group the
// editor only disables, because people belong to it, stays the new person's.
TEST_F(EstadoPessoa, GrupoExcluidoNoEditorNaoEhGravadoNaPessoaNova) {
    struct Caso {
        const char* nome;
        int grupo;
        QString linha;
        QList<int> gravados;  // the new person's memberships after Save
    };
    const Caso casos[] = {
        {"empty group, deleted", kFuncionarios, QStringLiteral("FUNCIONÁRIOS"), {}},
        {"group with members, disabled", kAlunos, QStringLiteral("ALUNOS"), {kAlunos}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString banco = NovoBanco(QStringLiteral("grupos_%1.dbk").arg(c.grupo));
        {
            db::Conexao con = Conecta(banco);
            InserePessoa(con, 1, QStringLiteral("ANA"));
            con.Executar(
                QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 2)"));
        }
        Abre(banco);
        Mostra(0);
        Clica(C<QPushButton>("cmdNovo"));
        Digita(C<QLineEdit>("txtNome"), QStringLiteral("CARLA"));
        Escolhe_Grupo(c.grupo);
        Clica(C<QPushButton>("cmdGrupoEntrar"));
        ASSERT_EQ(Lista(), QStringList{c.linha});

        No_Editor_De_Grupos([&](frmGrupos& editor) {
            Escolhe_No_Editor(editor, c.linha);
            editor.cmdExcluir->click();
        });
        EXPECT_TRUE(Lista().isEmpty());  // gone, or disabled and not offered
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GRUPOS WHERE numero = ?"), {c.grupo}).toInt(),
                  c.gravados.isEmpty() ? 0 : 1);

        Clica(C<QPushButton>("cmdGravar"));
        ASSERT_EQ(C<QLabel>("lblNseq")->text(), QStringLiteral("2"));
        EXPECT_EQ(Grupos_Gravados(2), c.gravados);
        EXPECT_EQ(Grupos_Gravados(1), QList<int>{kAlunos});
        janela_.reset();
        Fecha_Banco();
    }
}

// A group made in the editor, chosen for a new person, then deleted in the editor while a new
// group takes its freed number in the same visit: the new person's list and her Save keep
// neither.
TEST_F(EstadoPessoa, GrupoExcluidoENovoComOMesmoNumeroNaoEntraNaPessoaNova) {
    const QString banco = NovoBanco();
    {
        db::Conexao con = Conecta(banco);
        InserePessoa(con, 1, QStringLiteral("ANA"));
    }
    Abre(banco);
    Mostra(0);
    Clica(C<QPushButton>("cmdNovo"));
    Digita(C<QLineEdit>("txtNome"), QStringLiteral("CARLA"));
    const auto novoGrupo = [](frmGrupos& editor, const QString& nome) {
        editor.cmdNovo->click();
        QTest::keyClicks(editor.txtgr, nome);
        editor.cmdGravar->click();
    };
    No_Editor_De_Grupos([&](frmGrupos& editor) { novoGrupo(editor, QStringLiteral("TEMPGR")); });
    const int temp = Valor(QStringLiteral("SELECT numero FROM GRUPOS WHERE nome = 'TEMPGR'")).toInt();
    ASSERT_GT(temp, 0);
    Escolhe_Grupo(temp);
    Clica(C<QPushButton>("cmdGrupoEntrar"));
    ASSERT_EQ(Lista(), QStringList{QStringLiteral("TEMPGR")});

    No_Editor_De_Grupos([&](frmGrupos& editor) {
        Escolhe_No_Editor(editor, QStringLiteral("TEMPGR"));
        editor.cmdExcluir->click();
        novoGrupo(editor, QStringLiteral("DIRETORIA NOVA"));
    });
    ASSERT_EQ(Valor(QStringLiteral("SELECT numero FROM GRUPOS WHERE nome = 'DIRETORIA NOVA'")).toInt(), temp);
    EXPECT_TRUE(Lista().isEmpty());
    Clica(C<QPushButton>("cmdGravar"));
    ASSERT_EQ(C<QLabel>("lblNseq")->text(), QStringLiteral("2"));
    EXPECT_EQ(Grupos_Gravados(2), QList<int>{});
}

// Save of a saved person writes her row, not her memberships: what another program changed in
// them between show and Save stays as it left them.
TEST_F(EstadoPessoa, SalvarNaoReescreveGruposQueOutroProgramaMudou) {
    const QString banco = NovoBanco();
    {
        db::Conexao con = Conecta(banco);
        InserePessoa(con, 1, QStringLiteral("ANA"));
        con.Executar(
            QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 1)"));
        con.Executar(
            QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 2)"));
    }
    Abre(banco);
    Mostra(0);
    ASSERT_EQ(Lista().size(), 2);
    {
        db::Conexao outro = Conecta(banco);
        outro.Executar(
            QStringLiteral("DELETE FROM CLIENTES_GRUPOS WHERE numero_cliente = 1 AND numero_grupo = 2"));
        outro.Executar(
            QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 3)"));
    }
    Digita(C<QLineEdit>("txtTel"), QStringLiteral("3333"));
    Clica(C<QPushButton>("cmdGravar"));
    EXPECT_EQ(J().Ultima_Mens(), QStringLiteral("Dados foram salvos !"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT telefone1 FROM CLIENTES WHERE numero = 1")).toString(),
              QStringLiteral("3333"));
    EXPECT_EQ(Grupos_Gravados(1), (QList<int>{kClientes, kFuncionarios}));
}

// F5 to F8, with the keys given in the group editor, put a new person into the key's group and
// Ctrl takes it out again: only the list changes, and Save writes what it holds.
TEST_F(EstadoPessoa, TeclasDeGrupoNaPessoaNovaMudamSoALista) {
    const QString banco = NovoBanco();
    {
        db::Conexao con = Conecta(banco);
        InserePessoa(con, 1, QStringLiteral("ANA"));
    }
    Abre(banco);
    Mostra(0);
    No_Editor_De_Grupos([&](frmGrupos& editor) {
        Escolhe_No_Editor(editor, QStringLiteral("FUNCIONÁRIOS"));
        editor.cmdF[0]->click();  // F5
        Escolhe_No_Editor(editor, QStringLiteral("CLIENTES"));
        editor.cmdF[3]->click();  // F8
    });
    ASSERT_EQ(Config().FKey[0], kFuncionarios);

    Clica(C<QPushButton>("cmdNovo"));
    auto* nome = C<QLineEdit>("txtNome");
    Digita(nome, QStringLiteral("CARLA"));
    struct Passo {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        QStringList lista;
    };
    const Passo passos[] = {
        {Qt::Key_F5, Qt::NoModifier, {QStringLiteral("FUNCIONÁRIOS")}},
        {Qt::Key_F8, Qt::NoModifier, {QStringLiteral("FUNCIONÁRIOS"), QStringLiteral("CLIENTES")}},
        {Qt::Key_F5, Qt::NoModifier, {QStringLiteral("FUNCIONÁRIOS"), QStringLiteral("CLIENTES")}},
        {Qt::Key_F5, Qt::ControlModifier, {QStringLiteral("CLIENTES")}},
        {Qt::Key_F6, Qt::NoModifier, {QStringLiteral("CLIENTES")}},  // no group on the key
    };
    for (const Passo& p : passos) {
        Tecla(nome, p.tecla, p.mods);
        EXPECT_EQ(Lista(), p.lista) << p.tecla << " " << p.mods;
    }
    EXPECT_EQ(nome->text(), QStringLiteral("CARLA"));  // the keys never reached the box
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CLIENTES_GRUPOS")).toInt(), 0);
    Clica(C<QPushButton>("cmdGravar"));
    ASSERT_EQ(C<QLabel>("lblNseq")->text(), QStringLiteral("2"));
    EXPECT_EQ(Grupos_Gravados(2), QList<int>{kClientes});
}

// ---------------------------------------------------------------------------------------
// Writes that fail

// The commands that write at once, each run on ANA (shown, not marked, in ALUNOS) while its
// write fails; the F keys have F8 on CLIENTES and F5 on ALUNOS.
struct Comando_Escrita {
    const char* nome;
    std::function<void(EstadoPessoa&)> roda;
    const char* erro;  // the start of the message
};

class EscritaRecusada : public EstadoPessoa {
public:
    void SetUp() override {
        EstadoPessoa::SetUp();
        Config().FKey = {kAlunos, 0, 0, kClientes};
    }

    static std::vector<Comando_Escrita> Comandos() {
        return {
            {"F9", [](EstadoPessoa& t) { t.Tecla(t.C<QLineEdit>("txtCidade"), Qt::Key_F9); },
             "Erro ao marcar a pessoa - "},
            {"Enter with >>",
             [](EstadoPessoa& t) {
                 t.Escolhe_Grupo(kClientes);
                 t.Clica(t.C<QPushButton>("cmdGrupoEntrar"));
             },
             "Erro ao incluir a pessoa no grupo"},
            {"F8", [](EstadoPessoa& t) { t.Tecla(t.C<QLineEdit>("txtCidade"), Qt::Key_F8); },
             "Erro ao incluir a pessoa no grupo"},
            {"Leave with <<",
             [](EstadoPessoa& t) {
                 t.C<QListWidget>("lstgrupos")->setCurrentRow(0);
                 t.Clica(t.C<QPushButton>("cmdGrupoSair"));
             },
             "Erro ao retirar a pessoa do grupo"},
            {"Ctrl+F5",
             [](EstadoPessoa& t) { t.Tecla(t.C<QLineEdit>("txtCidade"), Qt::Key_F5, Qt::ControlModifier); },
             "Erro ao retirar a pessoa do grupo"},
            {"Ctrl+A (mark all)",
             [](EstadoPessoa& t) { t.Tecla(t.C<QLineEdit>("txtCidade"), Qt::Key_A, Qt::ControlModifier); },
             "Erro ao marcar todos - "},
            {"Ctrl+E (unmark all)",
             [](EstadoPessoa& t) { t.Tecla(t.C<QLineEdit>("txtCidade"), Qt::Key_E, Qt::ControlModifier); },
             "Erro ao desmarcar todos - "},
        };
    }

    // Runs the command with its write refused and checks that the person, its boxes and Save
    // are as they were; `banco`: and the register too (not while another program holds it).
    void Recusado(const Comando_Escrita& c, bool banco = true) {
        svc_.mensagens.clear();
        c.roda(*this);
        ASSERT_FALSE(svc_.mensagens.isEmpty()) << "no message";
        EXPECT_TRUE(svc_.UltimaMensagem().startsWith(QString::fromUtf8(c.erro)))
            << svc_.UltimaMensagem().toStdString();
        EXPECT_FALSE(C<QCheckBox>("chkSel")->isChecked());
        EXPECT_EQ(Lista(), QStringList{QStringLiteral("ALUNOS")});
        EXPECT_FALSE(C<QPushButton>("cmdGravar")->isEnabled());
        if (banco)
            Banco_Como_Estava();
    }
    void Banco_Como_Estava() {
        EXPECT_EQ(Marca_No_Banco(1), QStringLiteral("N"));
        EXPECT_EQ(Grupos_Gravados(1), QList<int>{kAlunos});
    }

    QString Banco_Ana(const QString& arquivo) {
        Cria_Banco_Arquivo(arquivo);
        db::Conexao con = Conecta(arquivo);
        InserePessoa(con, 1, QStringLiteral("ANA"));
        InserePessoa(con, 2, QStringLiteral("BIA"));
        con.Executar(
            QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 2)"));
        return arquivo;
    }
};

// Another program holds the register for writing (reads still pass) or alone (reads wait too):
// each command says so and changes nothing; a later edit saved once the register is free writes
// the mark and the groups the person has, not the ones the failed command would have given.
TEST_F(EscritaRecusada, RegistroOcupadoDeixaAPessoaComoEstava) {
    const QString banco = Banco_Ana(Caminho(QStringLiteral("ocupado.dbk")));
    for (const char* trava : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"})
        for (const Comando_Escrita& c : Comandos()) {
            SCOPED_TRACE(std::string(trava) + ", " + c.nome);
            Abre(banco);
            Mostra(0);
            // The window waits this long for the register before it gives up (seconds otherwise).
            Db_Atual->Valor(QStringLiteral("PRAGMA busy_timeout = 100"));
            {
                db::Conexao outro = Conecta(banco);
                outro.Executar(QString::fromLatin1(trava));
                Recusado(c, false);
                outro.Desfazer();
            }
            Banco_Como_Estava();
            auto* cidade = C<QLineEdit>("txtCidade");
            Digita(cidade, QStringLiteral("RECIFE"));
            Clica(C<QPushButton>("cmdGravar"));
            EXPECT_EQ(J().Ultima_Mens(), QStringLiteral("Dados foram salvos !"));
            EXPECT_FALSE(C<QPushButton>("cmdGravar")->isEnabled());
            EXPECT_EQ(Valor(QStringLiteral("SELECT cidade FROM CLIENTES WHERE numero = 1")).toString(),
                      QStringLiteral("RECIFE"));
            EXPECT_EQ(Marca_No_Banco(1), QStringLiteral("N"));
            EXPECT_EQ(Grupos_Gravados(1), QList<int>{kAlunos});
            EXPECT_EQ(Marca_No_Banco(2), QStringLiteral("N"));
            // ANA as she was, for the next command.
            Db_Atual->Executar(QStringLiteral("UPDATE CLIENTES SET cidade = NULL, sel = 'N'"));
            Db_Atual->Executar(QStringLiteral("DELETE FROM CLIENTES_GRUPOS"));
            Db_Atual->Executar(
                QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 2)"));
            janela_.reset();
            Fecha_Banco();
        }
}

// A register file the user may not write: each command says so and leaves the person, its boxes
// and Save as they were; so does a second try.
TEST_F(EscritaRecusada, ArquivoSomenteLeituraDeixaAPessoaComoEstava) {
    const Pasta_Usuario_Comum pasta(pasta_->path());
    if (pasta.Caminho().isEmpty())
        GTEST_SKIP() << pasta.Motivo();
    const QString banco = Banco_Ana(pasta.Caminho() + QStringLiteral("/somente_leitura.dbk"));
    chmod(QFile::encodeName(banco).constData(), 0444);
    const int r = ComoUsuarioComum([&] {
        Pasta_Dados = pasta.Caminho() + QLatin1Char('/');
        for (const Comando_Escrita& c : Comandos()) {
            SCOPED_TRACE(c.nome);
            Abre(banco);
            if (!Banco_Aberto)
                return 2;
            Mostra(0);
            Recusado(c);
            Recusado(c);
            janela_.reset();
            Fecha_Banco();
        }
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(r, 0);
}

// A mark written by F9 is the person's as stored: an edit saved afterwards goes through with that
// mark, never taken for a change made by another program.
TEST_F(EstadoPessoa, MarcaGravadaSegueNoSalvar) {
    const QString banco = NovoBanco();
    {
        db::Conexao con = Conecta(banco);
        InserePessoa(con, 1, QStringLiteral("ANA"));
    }
    Abre(banco);
    Mostra(0);
    auto* cidade = C<QLineEdit>("txtCidade");
    Tecla(cidade, Qt::Key_F9);
    EXPECT_TRUE(C<QCheckBox>("chkSel")->isChecked());
    EXPECT_FALSE(C<QPushButton>("cmdGravar")->isEnabled());
    EXPECT_EQ(Marca_No_Banco(1), QStringLiteral("S"));
    Digita(cidade, QStringLiteral("OLINDA"));
    svc_.mensagens.clear();
    Clica(C<QPushButton>("cmdGravar"));
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(J().Ultima_Mens(), QStringLiteral("Dados foram salvos !"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT cidade FROM CLIENTES WHERE numero = 1")).toString(),
              QStringLiteral("OLINDA"));
    EXPECT_EQ(Marca_No_Banco(1), QStringLiteral("S"));
    EXPECT_EQ(Principal()->Pessoa_Atual(), Le_Pessoa(Db_Atual, 1));
}

// ---------------------------------------------------------------------------------------
// The card of the shown person

// The working folder, set for the length of a test.
class Pasta_Trabalho {
public:
    explicit Pasta_Trabalho(const QString& pasta) : antes_(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(pasta));
    }
    ~Pasta_Trabalho() { QDir::setCurrent(antes_); }
    Pasta_Trabalho(const Pasta_Trabalho&) = delete;
    Pasta_Trabalho& operator=(const Pasta_Trabalho&) = delete;

private:
    QString antes_;
};

// A card that prints the person's name, large, over the whole badge.
QString Grava_Cartao_Nome(const QString& pasta) {
    Cartao c;
    c.Lado = QStringLiteral("F");
    c.Largura_Cartao = 85;
    c.Altura_Cartao = 54;
    c.Arquivo_Cartao = QDir(pasta).filePath(QStringLiteral("nome.vcb"));
    c.ArqCartaoVerso = Arquivo_Verso_De(c.Arquivo_Cartao);
    // The card keeps 100 characters of its paper model's path, too few for a long temporary
    // folder: the model is named from the working folder, which the test sets.
    Grava_Modelo(pasta, Modelo_Crachas(), QStringLiteral("crachas.vpm"));
    c.Modelo_Papel = QStringLiteral("crachas.vpm");
    Objeto_Cartao nome;
    nome.Tipo = Tipo_Objeto::CAMPO;
    nome.Numero_Campo = 2;  // Nome
    nome.Texto = QStringLiteral("Nome");
    nome.X = 10, nome.Y = 60, nome.Largura = 300, nome.Altura = 60;
    nome.Fonte = nome.Fonte_Texto = QStringLiteral("Arial");
    nome.Tamanho_Fonte = nome.Tamanho_Fonte_Texto = 24;
    nome.Espessura = 1;
    nome.Cor_Espaco = 0xFFFFFF;
    c.Acrescenta_Objeto(nome);
    EXPECT_TRUE(Grava_dados_Cartao(c));
    return c.Arquivo_Cartao;
}

// The card printed after the user declined to save an edited name is the card of the person as
// stored, through the direct print and through the print options' "Somente"; once the edit is
// saved the card carries it.
TEST_F(EstadoPessoa, CartaoImprimeAPessoaGuardada) {
    const QString banco = NovoBanco();
    {
        db::Conexao con = Conecta(banco);
        InserePessoa(con, 1, QStringLiteral("ANA"));
    }
    const Pasta_Trabalho trabalho(pasta_->path());
    Config().cartao_default = Grava_Cartao_Nome(pasta_->path());
    Abre(banco);
    Mostra(0);
    auto* nome = C<QLineEdit>("txtNome");
    const QString pdf = Caminho(QStringLiteral("cartao.pdf"));
    // The designer the print loads, hidden, printing into the PDF.
    const auto Desenho_Pdf = [&] {
        QFile::remove(pdf);
        frmDesenho* d = frmDesenho::Carrega(Comandos_Impressao());
        QPrinter& p = d->Impressao_Cartoes().Impressora();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    const auto Impresso = [&] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QFile::exists(pdf)) << svc_.UltimaMensagem().toStdString();
        return Renderiza_Pagina(pdf, 1, 100, pasta_->path());
    };
    const auto Impressao_Direta = [&] {
        Desenho_Pdf();
        Tecla(nome, Qt::Key_4, Qt::ControlModifier);
        return Impresso();
    };
    const auto Somente = [&] {
        Desenho_Pdf();
        Tecla(nome, Qt::Key_3, Qt::ControlModifier);
        frmOpcoesCartoes* opcoes = frmOpcoesCartoes::Aberta();
        EXPECT_NE(opcoes, nullptr);
        if (!opcoes)
            return QImage();
        EXPECT_EQ(opcoes->lblFulano->text(), QStringLiteral("Somente ANA"));
        opcoes->optFulano[0]->click();
        opcoes->cmdImprimir->click();
        return Impresso();
    };

    const QImage guardada = Impressao_Direta();
    ASSERT_FALSE(guardada.isNull());

    struct Caso {
        const char* nome;
        std::function<QImage()> imprime;
    };
    const Caso casos[] = {{"Ctrl+4", Impressao_Direta}, {"Ctrl+3, Somente", Somente}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nome->selectAll();
        Digita(nome, QStringLiteral("ZULEICA"));
        svc_.respostas.enqueue(Resposta::Nao);  // "Deseja salvar alterações dos dados ?"
        svc_.mensagens.clear();
        const QImage impressa = c.imprime();
        ASSERT_FALSE(svc_.mensagens.isEmpty());
        EXPECT_TRUE(svc_.mensagens.first().texto.startsWith(QStringLiteral("Deseja salvar")));
        EXPECT_TRUE(impressa == guardada) << "the card carries the name not saved";
        EXPECT_EQ(nome->text(), QStringLiteral("ZULEICA"));  // still on screen
        EXPECT_TRUE(J().isEnabled());
    }

    // Saved, the name reaches the card.
    Clica(C<QPushButton>("cmdGravar"));
    ASSERT_EQ(Valor(QStringLiteral("SELECT nome FROM CLIENTES WHERE numero = 1")).toString(),
              QStringLiteral("ZULEICA"));
    EXPECT_FALSE(Impressao_Direta() == guardada);
    // The hidden designer the prints loaded goes, so the next test starts without one.
    if (frmDesenho* d = frmDesenho::Carregado()) {
        EXPECT_TRUE(d->Descarrega());
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace vestrel::teste
