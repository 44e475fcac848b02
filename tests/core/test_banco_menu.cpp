// The database menu: reload, new, backup copy, open another and repair, over a real database
// file and a recording stand-in for the main window.

#include "core/BancoMenu.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "tests/core/test_banco_apoio.h"
#include "tests/support/Registro_Danificado.h"

#include <QDir>

namespace vestrel::teste {
namespace {

// Records every window call in chamadas, in order. Verifica_Alteracoes returns guardaAceita, which
// lets a test make the menu's guard refuse.
class JanelaBancoFalsa final : public JanelaBanco {
public:
    bool guardaAceita = true;
    QStringList chamadas;

    bool Verifica_Alteracoes() override {
        chamadas << QStringLiteral("Verifica_Alteracoes");
        return guardaAceita;
    }
    // The bool reaches arg as a number, so entries read "Mostra_Campos(0)" or "(1)", which is the
    // form the tests compare against.
    void Mostra_Campos(bool m) override { chamadas << QStringLiteral("Mostra_Campos(%1)").arg(m); }
    void Desabilita_Tudo(bool h) override { chamadas << QStringLiteral("Desabilita_Tudo(%1)").arg(h); }
    void Mostra_Primeiro() override { chamadas << QStringLiteral("Mostra_Primeiro"); }
    void Verif_tot_reg() override { chamadas << QStringLiteral("Verif_tot_reg"); }
    void Selecao_Todos() override { chamadas << QStringLiteral("Selecao_Todos"); }
    void Desabilita_Salvar() override { chamadas << QStringLiteral("Desabilita_Salvar"); }
};

class MenuBanco : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Each test starts with no remembered backup folder and remembering off, whatever earlier
        // tests stored.
        Config().pasta_backup.clear();
        Config().pasta_backup_lembrar = false;
        // The fixture database holds three people, and only number 2 is marked with sel = 'S'.
        banco_ = NovoBanco(QStringLiteral("clube.dbk"));
        {
            // This connection closes at the end of the block, before Abre_Banco makes the file the
            // program's current database.
            db::Conexao con = db::Conexao::Abrir(banco_, kSenhaTeste);
            InserePessoa(con, 1, QStringLiteral("ANA"));
            InserePessoa(con, 2, QStringLiteral("BIA"));
            InserePessoa(con, 3, QStringLiteral("CAIO"));
            con.Executar(QStringLiteral("UPDATE CLIENTES SET sel = 'S' WHERE numero = 2"));
        }
        ASSERT_TRUE(Abre_Banco(banco_));
        // Messages from opening are dropped, so each test sees only the messages from the action
        // it runs.
        svc_.mensagens.clear();
    }

    // Opens the file on a connection of its own, checks its integrity and counts the people. Tests
    // use it to show that a copy is a whole database readable with the password.
    static int Pessoas(const QString& arquivo) {
        db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
        EXPECT_EQ(con.Valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        return con.Valor(QStringLiteral("SELECT count(*) FROM CLIENTES")).toInt();
    }

    QString banco_;
    JanelaBancoFalsa janela_;
};

// The dated name keeps the base name up to its first dot, then adds _dd-MM-yyyy and .dbk:
// "minha.base.dbk" becomes "minha_31-12-2024.dbk".
TEST(NomeCopiaBanco, NomeDatadoEContadorParaNomesTomados) {
    EXPECT_EQ(Nome_Copia_Banco(QStringLiteral("/dados/clube.dbk"), QDate(2024, 3, 5)),
              QStringLiteral("clube_05-03-2024.dbk"));
    EXPECT_EQ(Nome_Copia_Banco(QStringLiteral("/dados/minha.base.dbk"), QDate(2024, 12, 31)),
              QStringLiteral("minha_31-12-2024.dbk"));

    QTemporaryDir pasta;
    const QString escolhido = pasta.filePath(QStringLiteral("clube_05-03-2024.dbk"));
    // A free name comes back unchanged. A taken one gets -002, then -003 once -002 is also taken.
    EXPECT_EQ(Destino_Copia(escolhido), escolhido);
    // Opening for writing creates an empty file, which is enough to make the name taken.
    QFile(escolhido).open(QIODevice::WriteOnly);
    EXPECT_EQ(Destino_Copia(escolhido), pasta.filePath(QStringLiteral("clube_05-03-2024-002.dbk")));
    QFile(pasta.filePath(QStringLiteral("clube_05-03-2024-002.dbk"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(Destino_Copia(escolhido), pasta.filePath(QStringLiteral("clube_05-03-2024-003.dbk")));
}

TEST_F(MenuBanco, CopiaPropoeONomeDatadoENuncaSobrescreveOArquivoAberto) {
    // Fixes the clock, so the proposed name carries 05-03-2024.
    svc_.agora = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    const QByteArray antes = Resumo(banco_);
    // The user picks the open database's own file.
    svc_.caminhos.enqueue(banco_);
    // The save dialog takes its answer from the queued path in svc_.
    Salvar_Copia_Banco(janela_);

    ASSERT_EQ(svc_.caminhosIniciais.size(), 1);
    // The dialog opens on the data folder with the dated name already filled in.
    EXPECT_EQ(svc_.caminhosIniciais.first(), Pasta_Dados + QStringLiteral("clube_05-03-2024.dbk"));
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Resumo(banco_), antes);
    // Because the chosen target is the open file itself, the copy goes to the picked name with the
    // -002 counter, not to the dated name.
    EXPECT_EQ(Pessoas(Caminho(QStringLiteral("clube-002.dbk"))), 3);
    // The open database stays open, on the same file.
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, banco_);
    // The program's selection still holds the three people after the copy.
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 3);
    EXPECT_TRUE(janela_.chamadas.contains(QStringLiteral("Mostra_Campos(0)")));
    // No work file is left beside the copy.
    EXPECT_EQ(QDir(pasta_->path()).entryList(QDir::Files).size(), 2);
}

TEST_F(MenuBanco, CopiaEOEstadoConfirmadoEnquantoOutroProgramaGrava) {
    // A separate connection starts a transaction and inserts a fourth person without committing
    // it.
    db::Conexao outro = db::Conexao::Abrir(banco_, kSenhaTeste);
    outro.Iniciar(true);
    InserePessoa(outro, 4, QStringLiteral("DORA"));

    // Through the open database's connection, and through one of its own.
    const QString copia = Caminho(QStringLiteral("copia.dbk"));
    // The first copy is made while the program's database is open; after Fecha_Banco, the second
    // copy has to use a connection of its own.
    Copia_Banco(banco_, copia);
    Fecha_Banco();
    const QString copia2 = Caminho(QStringLiteral("copia2.dbk"));
    Copia_Banco(banco_, copia2);
    // The rollback happens only after both copies, so the write stayed pending while they were
    // made.
    outro.Desfazer();

    EXPECT_EQ(Pessoas(copia), 3);  // keyed, whole, without the unfinished write
    EXPECT_EQ(Pessoas(copia2), 3);
    // An existing target is refused, and left as it was.
    EXPECT_THROW(Copia_Banco(banco_, copia), db::ErroBanco);
    EXPECT_EQ(Pessoas(copia), 3);
}

TEST_F(MenuBanco, CopiaLembraAPastaSoQuandoPedido) {
    const QString outra = Caminho(QStringLiteral("copias"));
    QDir().mkpath(outra);
    // With remembering off, the copy is written, but no folder is stored.
    svc_.caminhos.enqueue(outra + QStringLiteral("/a.dbk"));
    Salvar_Copia_Banco(janela_);
    EXPECT_TRUE(QFileInfo::exists(outra + QStringLiteral("/a.dbk")));
    EXPECT_TRUE(Config().pasta_backup.isEmpty());

    Config().pasta_backup_lembrar = true;
    svc_.caminhos.enqueue(outra + QStringLiteral("/b"));  // the default extension is added
    Salvar_Copia_Banco(janela_);
    EXPECT_TRUE(QFileInfo::exists(outra + QStringLiteral("/b.dbk")));
    EXPECT_EQ(Config().pasta_backup, outra);
    // With remembering on, the folder is stored in Config and saved under config/pasta_backup.
    EXPECT_EQ(Config_Ler(QStringLiteral("config"), QStringLiteral("pasta_backup")), outra);

    // The next backup starts in the remembered folder; Cancel says nothing and changes nothing.
    Salvar_Copia_Banco(janela_);
    // No path is queued for this dialog, so it ends as a cancel; it still opened in the remembered
    // folder with the dated name.
    EXPECT_TRUE(svc_.caminhosIniciais.last().startsWith(outra + QStringLiteral("/clube_")));
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_TRUE(Banco_Aberto);
}

TEST_F(MenuBanco, FalhaDaCopiaAvisaEMantemOBancoAberto) {
    svc_.caminhos.enqueue(Caminho(QStringLiteral("nao/existe/copia.dbk")));
    Salvar_Copia_Banco(janela_);
    // The text is compared exactly, including its run of spaces.
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("Não foi possivel Salvar o arquivo   - possivelmente o programa está sendo "
                             "utilizado por outro usuário"));
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, banco_);
}

TEST_F(MenuBanco, NovoRecusaNomeExistenteAntesDeFecharAlgo) {
    svc_.caminhos.enqueue(banco_);
    // The name is refused before anything is closed, so the open database and its three-row
    // selection stay as they were.
    Novo_Banco(janela_);
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("Já existe Banco de Dados com este nome, tente de novo."));
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, banco_);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 3);
    // The new-file dialog starts in the data folder itself, with no name proposed.
    EXPECT_EQ(svc_.caminhosIniciais.first(), Pasta_Dados);
}

TEST_F(MenuBanco, NovoCriaEAbreUmBancoVazio) {
    // A name without an extension gets .dbk, as the expected path below shows.
    svc_.caminhos.enqueue(Caminho(QStringLiteral("novo")));
    Novo_Banco(janela_);
    const QString novo = Caminho(QStringLiteral("novo.dbk"));
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, novo);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 0);
    // The window is enabled for the new, empty database, and saving is disabled.
    EXPECT_TRUE(janela_.chamadas.contains(QStringLiteral("Desabilita_Tudo(1)")));
    EXPECT_TRUE(janela_.chamadas.contains(QStringLiteral("Desabilita_Salvar")));
}

TEST_F(MenuBanco, NovoQueNaoPodeSerCriadoReabreOBancoAnterior) {
    // When creation fails, the error is shown and the previous database is opened again with the
    // window enabled.
    svc_.caminhos.enqueue(Caminho(QStringLiteral("nao/existe/novo.dbk")));
    Novo_Banco(janela_);
    EXPECT_TRUE(svc_.Mostrou(QStringLiteral("Erro ao tentar criar novo banco de dados - ")));
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, banco_);
    EXPECT_TRUE(janela_.chamadas.contains(QStringLiteral("Desabilita_Tudo(1)")));
}

TEST_F(MenuBanco, AbrirTrocaParaOutroBanco) {
    const QString outro = NovoBanco(QStringLiteral("outro.dbk"));
    // The spaces around the path are trimmed before the file is opened.
    svc_.caminhos.enqueue(QStringLiteral("  ") + outro + QStringLiteral(" "));
    Abrir_Outro_Banco(janela_);
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, outro);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 0);
    EXPECT_EQ(janela_.chamadas.last(), QStringLiteral("Desabilita_Tudo(1)"));
}

TEST_F(MenuBanco, AbrirArquivoRuimDeixaEstadoUtilizavel) {
    // A file the engine refuses: the open database stays open and usable.
    const QString lixo = Caminho(QStringLiteral("lixo.dbk"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 8192 bytes of 'x' are not a file the engine accepts with the key.
        f.write(QByteArray(8192, 'x'));
    }
    svc_.caminhos.enqueue(lixo);
    Abrir_Outro_Banco(janela_);
    EXPECT_TRUE(
        svc_.UltimaMensagem().startsWith(QStringLiteral("Erro ao tentar abrir outro banco de dados - ")))
        << svc_.UltimaMensagem().toStdString();
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, banco_);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 3);
    EXPECT_EQ(janela_.chamadas.last(), QStringLiteral("Desabilita_Tudo(1)"));

    // A database without the program's tables: no database, and the window knows it.
    const QString alheio = Caminho(QStringLiteral("alheio.dbk"));
    // Criar makes a keyed database with no tables, and it is closed so that Abrir_Outro_Banco can
    // open it.
    db::Conexao::Criar(alheio, kSenhaTeste).Fechar();
    svc_.caminhos.enqueue(alheio);
    Abrir_Outro_Banco(janela_);
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Este banco de dados não é válido."));
    EXPECT_FALSE(Banco_Aberto);
    // The old database was already closed before the new one was refused, so the window ends up
    // disabled.
    EXPECT_EQ(janela_.chamadas.last(), QStringLiteral("Desabilita_Tudo(0)"));

    // After that, a good file brings everything back.
    svc_.caminhos.enqueue(banco_);
    // Opening the fixture file again enables the window and restores the open state.
    Abrir_Outro_Banco(janela_);
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(janela_.chamadas.last(), QStringLiteral("Desabilita_Tudo(1)"));
}

TEST_F(MenuBanco, CancelarOuArquivoAusenteNaoMudaNada) {
    // The first call finds no queued path, which is a cancel. The second names a missing file.
    // Novo_Banco then also finds no path. None of them may show a message or change the open
    // database.
    Abrir_Outro_Banco(janela_);
    svc_.caminhos.enqueue(Caminho(QStringLiteral("nenhum.dbk")));
    Abrir_Outro_Banco(janela_);
    Novo_Banco(janela_);
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, banco_);
}

TEST_F(MenuBanco, AGuardaParaTodasAsEntradas) {
    // With the guard refusing, each of the five entries records only its Verifica_Alteracoes call,
    // shows nothing, and leaves the queued path unused.
    janela_.guardaAceita = false;
    svc_.caminhos.enqueue(Caminho(QStringLiteral("x.dbk")));
    for (auto* entrada :
         {&Recarregar_Dados, &Novo_Banco, &Salvar_Copia_Banco, &Abrir_Outro_Banco, &Reparar_Banco})
        entrada(janela_);
    EXPECT_EQ(janela_.chamadas.size(), 5);
    EXPECT_EQ(janela_.chamadas.count(QStringLiteral("Verifica_Alteracoes")), 5);
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_EQ(svc_.caminhos.size(), 1);
}

TEST_F(MenuBanco, RecarregarMantemOFiltroEVeLinhasDeOutroPrograma) {
    // Replaces the selection with a filter on sel = 'S', whose origin Reload must keep.
    Rs_Clientes = Selecao::De(
        Db_Atual, db::Recordset::Dynaset(Db_Atual, QStringLiteral("select * from CLIENTES where sel = 'S'")),
        Selecao::Origem::Filtro);
    {
        // Another connection adds people 4 and 5 and marks 5 with sel = 'S'; it closes at the end
        // of the block, before the reload.
        db::Conexao outro = db::Conexao::Abrir(banco_, kSenhaTeste);
        InserePessoa(outro, 4, QStringLiteral("DORA"));
        InserePessoa(outro, 5, QStringLiteral("EVA"));
        outro.Executar(QStringLiteral("UPDATE CLIENTES SET sel = 'S' WHERE numero = 5"));
    }
    // Cleared so that the test can see the reload set it.
    Recarregar_Nomes = false;
    Recarregar_Dados(janela_);
    // The filter survives the reload and now finds numbers 2 and 5, with 2 first.
    ASSERT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 2);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).Campo(QStringLiteral("numero")).toInt(), 2);
    EXPECT_TRUE(Recarregar_Nomes);
    // The window calls must be exactly these, in this order.
    EXPECT_EQ(janela_.chamadas,
              (QStringList{QStringLiteral("Verifica_Alteracoes"), QStringLiteral("Mostra_Campos(0)"),
                           QStringLiteral("Mostra_Primeiro"), QStringLiteral("Verif_tot_reg")}));
}

TEST_F(MenuBanco, RepararRespondidoNaoMantemOArquivoMasSelecionaTodos) {
    const QByteArray antes = Resumo(banco_);
    Rs_Clientes = Selecao::De(
        Db_Atual, db::Recordset::Dynaset(Db_Atual, QStringLiteral("select * from CLIENTES where sel = 'S'")),
        Selecao::Origem::Filtro);
    Recarregar_Nomes = false;
    // Answering No leaves the file untouched and makes no bk.bak, but the selection still returns
    // to all three people.
    svc_.respostas.enqueue(Resposta::Nao);

    Reparar_Banco(janela_);
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Reparar Banco de Dados agora ?"));
    EXPECT_EQ(Resumo(banco_), antes);
    EXPECT_FALSE(QFileInfo::exists(Pasta_Dados + QStringLiteral("bk.bak")));
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 3);
    EXPECT_TRUE(Recarregar_Nomes);
    EXPECT_EQ(janela_.chamadas.last(), QStringLiteral("Selecao_Todos"));
}

TEST_F(MenuBanco, RepararExecutaEReabre) {
    // Answering Yes repairs, reports "Reparar-Terminado", and reopens the same file with its three
    // people.
    svc_.respostas.enqueue(Resposta::Sim);
    Reparar_Banco(janela_);
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Reparar-Terminado"));
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, banco_);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 3);
}

// A register so damaged that it does not open (a page of people and the indexes the open reads
// them through): Repair stays offered for that file, and only after such a failure; it saves
// the readable people and opens the register.
TEST_F(MenuBanco, RegistroQueNaoAbrePorDanoAindaPodeSerReparado) {
    const QString danificado = Caminho(QStringLiteral("danificado.dbk"));
    // The large register holds 10000 people. The middle CLIENTES page is damaged, along with the
    // root page of each named index that has one (raiz > 0).
    Copia_Registro_Grande(danificado, kSenhaTeste);
    const std::vector<Pagina_Tabela> paginas =
        Paginas_Tabela(danificado, kSenhaTeste, QStringLiteral("CLIENTES"));
    const Pagina_Tabela meio = paginas[paginas.size() / 2];
    Danifica_Pagina(danificado, meio.numero);
    for (const char* indice : {"CLIENTES.ind1", "CLIENTES.busca_nome"})
        if (const int raiz = Pagina_Raiz(danificado, kSenhaTeste, QString::fromLatin1(indice)); raiz > 0)
            Danifica_Pagina(danificado, raiz);
    const QString lixo = Caminho(QStringLiteral("lixo.dbk"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, '\x33'));
    }

    const struct {
        QString arquivo;
        bool reparavel;
    } casos[] = {{danificado, true},
                 {lixo, false},
                 {Caminho(QStringLiteral("nenhum.dbk")), false},
                 {banco_, false},
                 {danificado, true}};
    // Repair is offered without forcing only right after the damaged file failed to open, and
    // Banco_Danificado names that file only then. Forcing with true must give true in every case.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        try {
            // Errors from opening are ignored, because only the state left afterwards is checked.
            Abre_Banco(c.arquivo);
        } catch (const db::ErroBanco&) {
        }
        EXPECT_EQ(Reparar_Habilitado(false), c.reparavel);
        EXPECT_EQ(Banco_Danificado(), c.reparavel ? c.arquivo : QString());
        EXPECT_TRUE(Reparar_Habilitado(true));
    }
    // The last case was the damaged file, so no database is open.
    ASSERT_FALSE(Banco_Aberto);

    svc_.mensagens.clear();
    svc_.respostas.enqueue(Resposta::Sim);
    Reparar_Banco(janela_);
    ASSERT_EQ(svc_.mensagens.size(), 2);
    EXPECT_EQ(svc_.mensagens[0].texto, QStringLiteral("Reparar Banco de Dados agora ?"));
    // The loss is given as a range from 1 to the number of rowids on the damaged page; a page with
    // 40 rowids would read "entre 1 e 40".
    EXPECT_TRUE(svc_.mensagens[1].texto.startsWith(
        QStringLiteral(
            "Reparar-Terminado\n\nO arquivo estava danificado. Não foi possível recuperar entre 1 e %1 "
            "pessoas.")
            .arg(meio.rowids.size())))
        << svc_.mensagens[1].texto.toStdString();
    ASSERT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, danificado);
    // The people left are 10000 minus the rowids on the damaged page; with 40 rowids, that is
    // 9960.
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(),
              10000 - static_cast<int>(meio.rowids.size()));
    EXPECT_TRUE(janela_.chamadas.contains(QStringLiteral("Desabilita_Tudo(1)")));
    EXPECT_EQ(janela_.chamadas.last(), QStringLiteral("Selecao_Todos"));
    // After the repair, the damaged path is cleared, so repair is no longer offered without
    // forcing.
    EXPECT_TRUE(Banco_Danificado().isEmpty());
    EXPECT_FALSE(Reparar_Habilitado(false));
}

}  // namespace
}  // namespace vestrel::teste
