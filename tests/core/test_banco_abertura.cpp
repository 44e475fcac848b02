// Start-up path, opening, closing, upgrade of an older file and repair of the person database.

#include "core/BancoEsquema.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_banco_apoio.h"

#include "core/ProcedimentosTexto.h"
#include "tests/support/Imagens_Ruins.h"
#include "tests/support/Usuario_Comum.h"

#include <QDir>
#include <cstdio>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// Test double for the loader that Abre_Banco calls once the register is open. It counts its calls
// and records how many people Rs_Clientes held at that moment, so a test can check both how often
// and when the loader ran.
class Carregador : public CarregadorParametros {
public:
    // Stays 0 when Abre_Banco refuses a file. Tests compare it before and after to prove that a
    // refusal never reached the loader.
    int chamadas = 0;
    // -1 until the first call, so a loader that never ran cannot pass for an empty register.
    int pessoas = -1;
    void Carrega_Paremetros_do_DB() override {
        ++chamadas;
        // The count is read when the loader runs. A value of 2 in the open test therefore shows
        // that the selection is already filled before the loader is called.
        pessoas = Acesso_Selecao::Registros(Rs_Clientes).RecordCount();
    }
};

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes the file hold exactly `conteudo`, so an empty array leaves an empty Db.txt. The
// ASSERT inside this helper only returns from the helper, not from the test.
void Gravar(const QString& arquivo, const QByteArray& conteudo) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

}  // namespace

class AberturaTest : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Installed after the base SetUp. The base TearDown passes nullptr, so the pointer to this
        // member never outlives the fixture.
        DefinirCarregadorParametros(&carregador_);
    }
    // A file of the older layout: CLIENTES without nome_sem_acento, status and dominio.
    // `nomeLivre` leaves the name without its size limit, as a damaged older file might have it.
    QString BancoAntigo(const QList<QVariantList>& pessoas, bool nomeLivre = false) {
        // Builds the file with the current schema's column definitions, minus the three newer
        // fields. The schema order is kept, so the upgrade has to append those three at the end:
        // 37 columns become the 40 that the upgrade test expects.
        const QString arquivo = Caminho("antigo.dbk");
        db::Conexao con = db::Conexao::Criar(arquivo, kSenhaTeste);
        QStringList colunas;
        for (const CampoEsquema& c : Esquema_Tabela("CLIENTES").campos) {
            if (c.nome == "nome_sem_acento" || c.nome == "status" || c.nome == "dominio")
                continue;
            // With `nomeLivre` the name is declared as TEXT(60) instead of its schema definition.
            // This lets the failed-upgrade test store a 61-character name.
            colunas << (nomeLivre && c.nome == "nome" ? QStringLiteral("nome TEXT(60)")
                                                      : Definicao_Campo("CLIENTES", c));
        }
        con.Executar("CREATE TABLE CLIENTES (" + colunas.join(", ") + ")");
        // PARAMETROS is created because a file without that exact table is refused as not valid.
        con.Executar("CREATE TABLE PARAMETROS (campo1 TEXT(10))");
        for (const QVariantList& p : pessoas)
            con.Executar("INSERT INTO CLIENTES (numero, nome, email) VALUES (?, ?, ?)", p);
        // Closed before returning, so the open under test is the only connection on the file.
        con.Fechar();
        return arquivo;
    }
    Carregador carregador_;
};

TEST_F(AberturaTest, FirstRunWritesDbTxtAndCreatesTheDefaultDatabase) {
    const QString padrao = Pasta_Dados + "Vestrel.dbk";
    // With no arguments and no Db.txt, this call also writes Db.txt (UTF-8 path plus CRLF), sets
    // banco_padrao and creates the default file, as the next lines check.
    EXPECT_EQ(Caminho_Banco_Inicial(QStringList()), padrao);
    EXPECT_EQ(Ler(Pasta_Dados + "Db.txt"), padrao.toUtf8() + "\r\n");
    EXPECT_EQ(banco_padrao, padrao);
    EXPECT_TRUE(QFileInfo::exists(padrao));
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_TRUE(Abre_Banco(padrao));
    EXPECT_TRUE(svc_.mensagens.isEmpty());  // a new file needs no upgrade
}

TEST_F(AberturaTest, CommandLineNamesTheDatabaseAndDbTxtIsStillMade) {
    struct Caso {
        QStringList argumentos;
        QString esperado;
    };
    const QString padrao = Pasta_Dados + "Vestrel.dbk";
    // A quoted segment inside a single argument is cut out, and only the first of two arguments
    // counts. An empty list falls back to the default file.
    const QList<Caso> casos = {
        {{"/dados/São Paulo/clientes.dbk"}, "/dados/São Paulo/clientes.dbk"},  // quotes already removed
        {{"\"/dados/outro.dbk\""}, "/dados/outro.dbk"},
        {{"abc \"/dados/x y.dbk\" def"}, "/dados/x y.dbk"},
        {{"/dados/primeiro.dbk", "/dados/segundo.dbk"}, "/dados/primeiro.dbk"},
        {{}, padrao},
    };
    for (const Caso& c : casos) {
        // Db.txt is removed before each case, so every case proves it is written again.
        QFile::remove(Pasta_Dados + "Db.txt");
        EXPECT_EQ(Caminho_Banco_Inicial(c.argumentos), c.esperado) << c.argumentos.join(' ').toStdString();
        EXPECT_TRUE(QFileInfo::exists(Pasta_Dados + "Db.txt"));
        // banco_padrao stays the default even when the command line names another file.
        EXPECT_EQ(banco_padrao, padrao);
    }
}

TEST_F(AberturaTest, DbTxtIsReadAsUtf8AndAnUnusableOneGivesNoPath) {
    Gravar(Pasta_Dados + "Db.txt",
           QStringLiteral("/srv/cadastro/Associação.dbk\r\nsegunda linha\r\n").toUtf8());
    // Only the first line of Db.txt is used, decoded as UTF-8. Because Db.txt names a file, the
    // default one is not created.
    EXPECT_EQ(Caminho_Banco_Inicial(QStringList()), "/srv/cadastro/Associação.dbk");
    EXPECT_FALSE(QFileInfo::exists(Pasta_Dados + "Vestrel.dbk"));

    Gravar(Pasta_Dados + "Db.txt", "");
    // An empty Db.txt yields an empty path, even though the command line names a file.
    EXPECT_EQ(Caminho_Banco_Inicial(QStringList({"/x.dbk"})), "");

    // The data folder cannot take Db.txt.
    QFile::remove(Pasta_Dados + "Db.txt");
    // The data folder does not exist, so Db.txt cannot be written and the result is empty.
    Pasta_Dados = Caminho("nao-existe/");
    EXPECT_EQ(Caminho_Banco_Inicial(QStringList()), "");
}

TEST_F(AberturaTest, OpenSetsTheStateAndCallsTheMainWindowLoader) {
    const QString arquivo = NovoBanco();
    {
        // The connection lives in its own scope and is closed before Abre_Banco runs.
        const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
        InserePessoa(con, 1, "Ana");
        InserePessoa(con, 2, "Bia");
    }
    ASSERT_TRUE(Abre_Banco(arquivo));
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_TRUE(Recarregar_Nomes);
    EXPECT_EQ(Caminho_Banco, arquivo);
    EXPECT_EQ(carregador_.chamadas, 1);
    EXPECT_EQ(carregador_.pessoas, 2);
    // After the open the selection is positioned on its first row.
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).Campo("nome").toString(), "Ana");
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    Fecha_Banco();
    EXPECT_FALSE(Banco_Aberto);
    EXPECT_FALSE(Db_Atual.Aberta());
    EXPECT_FALSE(Acesso_Selecao::Registros(Rs_Clientes).Aberto());
    Fecha_Banco();  // closing twice is harmless
}

TEST_F(AberturaTest, RefusedFilesLeaveTheStateClosed) {
    EXPECT_FALSE(Abre_Banco(Caminho("nao-existe.dbk")));
    EXPECT_EQ(svc_.UltimaMensagem(), "Banco de dados não encontrado.");
    // Every message box carries the program title.
    EXPECT_EQ(svc_.mensagens.last().titulo, Titulo_Programa());

    // A table "parametros" is not the table "PARAMETROS".
    const QString arquivo = Caminho("sem-parametros.dbk");
    {
        db::Conexao con = db::Conexao::Criar(arquivo, kSenhaTeste);
        // The table name check is case-sensitive, so lowercase "parametros" does not count as
        // PARAMETROS.
        con.Executar("CREATE TABLE parametros (campo1 TEXT(10)); CREATE TABLE CLIENTES (numero LONG)");
    }
    // A SHA-256 digest taken before the open. An equal digest afterwards shows that the refusal
    // wrote nothing, not even an upgrade.
    const QByteArray antes = Resumo(arquivo);
    EXPECT_FALSE(Abre_Banco(arquivo));
    EXPECT_EQ(svc_.UltimaMensagem(), "Este banco de dados não é válido.");
    EXPECT_FALSE(Banco_Aberto);
    EXPECT_FALSE(Db_Atual.Aberta());
    EXPECT_EQ(Resumo(arquivo), antes);
    EXPECT_EQ(carregador_.chamadas, 0);
}

// A start-up path (the command line or the first line of Db.txt) where a FIFO, a symlink to one,
// a folder or a device stands: refused at once with the path and the reason, not as missing, and
// the register that was open is closed as for any refused file. A FIFO does not hold the program.
TEST_F(AberturaTest, PathWhereNoRegularFileStandsIsRefusedWithItsReason) {
    // Creates the bad paths (FIFO, link to the FIFO, subfolder, link to /dev/zero) in the test
    // folder. `ok` must hold before they are used.
    const Caminhos_Ruins ruins(pasta_->path(), 1, QStringLiteral(".dbk"));
    ASSERT_TRUE(ruins.ok);
    const QString ausente = Caminho("nao-existe.dbk");
    const QList<QPair<QString, QString>> casos = {
        {"FIFO", ruins.fifo},       {"ligação para FIFO", ruins.ligacao},   {"pasta", ruins.subpasta},
        {"/dev/zero", "/dev/zero"}, {"ligação para /dev/zero", ruins.zero}, {"ausente", ausente}};
    const QString bom = NovoBanco();
    for (const auto& [nome, caminho] : casos) {
        // Each bad path is tried from both sources. On the command-line pass, Db.txt holds the
        // good file, so the result shows that the argument wins over Db.txt.
        for (const bool dbTxt : {false, true}) {
            SCOPED_TRACE(nome.toStdString() + (dbTxt ? " in Db.txt" : " on the command line"));
            Gravar(Pasta_Dados + "Db.txt", (dbTxt ? caminho : bom).toUtf8() + "\r\n");
            const QString inicial = Caminho_Banco_Inicial(dbTxt ? QStringList() : QStringList{caminho});
            // The start-up path is returned as given; what stands there is only checked by
            // Abre_Banco.
            EXPECT_EQ(inicial, caminho);
            // A good register is opened first, so the refusal must also close it.
            ASSERT_TRUE(Abre_Banco(bom));
            svc_.mensagens.clear();
            const int chamadas = carregador_.chamadas;
            Guarda_Fifo guarda(ruins.fifo);
            EXPECT_FALSE(Abre_Banco(inicial));
            EXPECT_FALSE(guarda.Preso()) << "the open waited on the FIFO";
            ASSERT_EQ(svc_.mensagens.size(), 1);
            // A missing path keeps the not-found message. Every other kind gets the quoted path
            // and the reason.
            const QString esperada =
                caminho == ausente
                    ? QStringLiteral("Banco de dados não encontrado.")
                    : "Não foi possível abrir o banco de dados \"" + caminho +
                          "\". O caminho não é de um arquivo comum (é uma pasta, um dispositivo "
                          "ou uma fila).";
            EXPECT_EQ(svc_.UltimaMensagem().toStdString(), esperada.toStdString());
            EXPECT_EQ(svc_.mensagens.last().titulo, Titulo_Programa());
            EXPECT_FALSE(Banco_Aberto);
            EXPECT_FALSE(Db_Atual.Aberta());
            EXPECT_EQ(carregador_.chamadas, chamadas);
        }
    }
    // The refusals replaced nothing: the FIFO is still not a regular file and the subfolder is
    // still a folder.
    EXPECT_FALSE(QFileInfo(ruins.fifo).isFile());
    EXPECT_TRUE(QFileInfo(ruins.subpasta).isDir());
}

TEST_F(AberturaTest, EngineErrorReachesTheCallerAndChangesNothing) {
    const QString bom = NovoBanco();
    ASSERT_TRUE(Abre_Banco(bom));
    const QString outro = Caminho("outro.dbk");
    {
        // Cria_Banco_Arquivo uses the configured password. Swapping it briefly makes a file that
        // kTestPassword cannot open, and restoring it keeps later opens working.
        const QString senha = Config().senha_banco;
        Config().senha_banco = "outra senha";
        Cria_Banco_Arquivo(outro);
        Config().senha_banco = senha;
    }
    svc_.mensagens.clear();
    // The engine error escapes as db::ErroBanco with no message shown. Unlike a refused file, the
    // register that was open stays open.
    EXPECT_THROW(Abre_Banco(outro), db::ErroBanco);
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, bom);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 0);
    // A newly created file holds three groups.
    EXPECT_EQ(Db_Atual->Valor("SELECT count(*) FROM GRUPOS").toInt(), 3);
}

TEST_F(AberturaTest, OlderFileIsUpgradedOnceAndEveryPersonFilled) {
    const QString arquivo = BancoAntigo({{1, "José Ávila", "jose@exemplo.com.br"},
                                         {2, QVariant(), "sem-arroba"},  // a person without a name
                                         {3, "Zoë D'Arc", QVariant()}});
    ASSERT_TRUE(Abre_Banco(arquivo));
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.UltimaMensagem(), "Banco de dados atualizado para nova versão.");

    const QList<db::InfoCampo> campos = Db_Atual->Campos("CLIENTES");
    // 37 older columns plus the three appended ones.
    ASSERT_EQ(campos.size(), 40);
    EXPECT_EQ(campos[37].nome, "nome_sem_acento");  // appended after the older fields
    EXPECT_EQ(campos[38].nome, "status");
    EXPECT_EQ(campos[39].nome, "dominio");
    EXPECT_EQ(campos[39].tamanho, 60);
    EXPECT_EQ(Db_Atual->Linhas("SELECT numero, nome_sem_acento, dominio FROM CLIENTES ORDER BY numero"),
              (QList<QVariantList>{
                  {1, "Jose Avila", "exemplo.com.br"}, {2, "", ""}, {3, Tira_Acentos("Zoë D'Arc"), ""}}));
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 3);

    Fecha_Banco();
    ASSERT_TRUE(Abre_Banco(arquivo));
    // Still one message: the second open finds nothing to upgrade.
    EXPECT_EQ(svc_.mensagens.size(), 1);  // nothing more to do
}

TEST_F(AberturaTest, FailedUpgradeIsReportedUndoneAndTheOpenGoesOn) {
    // Its name does not fit the 60 characters of nome_sem_acento.
    const QString arquivo = BancoAntigo({{1, "Ana", "a@b.c"}, {2, QString(61, 'x'), "x@y.z"}}, true);
    ASSERT_TRUE(Abre_Banco(arquivo));
    ASSERT_EQ(svc_.mensagens.size(), 1);
    // The error text comes before a fixed suffix and names the failing column.
    EXPECT_TRUE(svc_.UltimaMensagem().endsWith("  -  Erro na Atualização do banco de dados."))
        << svc_.UltimaMensagem().toStdString();
    EXPECT_TRUE(svc_.UltimaMensagem().contains("CLIENTES.nome_sem_acento"));
    EXPECT_TRUE(Banco_Aberto);
    // The open continues after the failed upgrade and loads both people.
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 2);
    // One transaction: nothing half-done, so the next open tries again.
    EXPECT_FALSE(Existe_Campo("CLIENTES", "status", Db_Atual));
    EXPECT_FALSE(Existe_Campo("CLIENTES", "nome_sem_acento", Db_Atual));
}

TEST_F(AberturaTest, ExisteCampoMatchesExactNames) {
    const db::Conexao con = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
    EXPECT_TRUE(Existe_Campo("CLIENTES", "status", con));
    EXPECT_FALSE(Existe_Campo("CLIENTES", "STATUS", con));
    EXPECT_FALSE(Existe_Campo("CLIENTES", "statu", con));
    EXPECT_TRUE(Existe_Campo("GRUPOS", "situacao", con));
    // A missing table throws instead of returning false.
    EXPECT_THROW(Existe_Campo("NAO_HA", "x", con), db::ErroBanco);
    EXPECT_THROW(Existe_Campo("CLIENTES\"); DROP TABLE GRUPOS; --", "x", con), db::ErroBanco);
    EXPECT_TRUE(con.ExisteTabela("GRUPOS"));
}

TEST_F(AberturaTest, RepairKeepsBothWorkFilesAndReopens) {
    const QString arquivo = NovoBanco();
    {
        const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
        db::Transacao t(con);
        // 300 people in one transaction, then 290 deleted, leave free pages for the repair to
        // reclaim.
        for (int i = 1; i <= 300; ++i)
            InserePessoa(con, i, QStringLiteral("Pessoa %1").arg(i));
        t.Confirmar();
        con.Executar("DELETE FROM CLIENTES WHERE numero > 10");  // room to compact
    }
    ASSERT_TRUE(Abre_Banco(arquivo));
    const QByteArray original = Ler(arquivo);

    // No: nothing changes.
    svc_.respostas.enqueue(Resposta::Nao);
    // Answering No changes nothing and creates no backup.
    Repara_Banco();
    EXPECT_EQ(svc_.UltimaMensagem(), "Reparar Banco de Dados agora ?");
    EXPECT_EQ(svc_.mensagens.last().botoes, Botoes::SimNao);
    EXPECT_EQ(svc_.mensagens.last().padrao, Resposta::Nao);  // Enter does not start a repair
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_FALSE(QFileInfo::exists(Pasta_Dados + "bk.bak"));

    // The repair runs twice; the second must succeed even though bk.bak and bk_2.dbk already exist
    // from the first.
    for (int vez = 0; vez < 2; ++vez) {
        svc_.respostas.enqueue(Resposta::Sim);
        Repara_Banco();
        EXPECT_EQ(svc_.UltimaMensagem(), "Reparar-Terminado");
        EXPECT_TRUE(Banco_Aberto);
        EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 10);
        EXPECT_EQ(Db_Atual->Valor("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(Db_Atual->Valor("SELECT nome FROM GRUPOS WHERE numero = 3").toString(), "FUNCIONÁRIOS");
        // The register and bk_2.dbk are byte-identical after each repair, so the compacted copy is
        // kept beside the register.
        EXPECT_EQ(Ler(arquivo), Ler(Pasta_Dados + "bk_2.dbk"));
        if (vez == 0) {
            // Only the first pass checks that bk.bak holds the pre-repair bytes and that
            // compaction shrank the file.
            EXPECT_EQ(Ler(Pasta_Dados + "bk.bak"), original);  // the file as it was
            EXPECT_LT(Ler(arquivo).size(), original.size());
        }
    }
    // The compacted copy keeps the layout: the new file still opens with the password.
    EXPECT_NO_THROW(db::Conexao::Abrir(Pasta_Dados + "bk_2.dbk", kSenhaTeste));
}

TEST_F(AberturaTest, FailedRepairSaysSoAndReopens) {
    const QString arquivo = NovoBanco();
    ASSERT_TRUE(Abre_Banco(arquivo));
    // The compacted copy cannot be made: a folder stands in the place of its work file.
    QDir().mkpath(Pasta_Dados + "bk_2.dbk.novo/x");
    svc_.respostas.enqueue(Resposta::Sim);
    Repara_Banco();
    EXPECT_EQ(
        svc_.UltimaMensagem(),
        "Não foi possivel Reparar o Banco de Dados - possivelmente o programa está sendo utilizado por outro "
        "usuário");
    EXPECT_FALSE(svc_.Mostrou("Reparar-Terminado"));
    // After the failure the same register is open again.
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, arquivo);
}

// A register the user may read but not write, as a read-only file or in a read-only folder: the
// repair says so, not that another user holds it, and leaves the file, and the register open.
TEST_F(AberturaTest, RepairOfAFileTheUserMayNotWriteSaysItIsReadOnly) {
    const Pasta_Usuario_Comum pasta(pasta_->path());
    // When no ordinary user is available, the test is skipped with the reason given.
    if (pasta.Caminho().isEmpty())
        GTEST_SKIP() << pasta.Motivo();
    const QString arquivo = pasta.Caminho() + QStringLiteral("/teste.dbk");
    Cria_Banco_Arquivo(arquivo);
    const QByteArray antes = Ler(arquivo);
    const QString esperado = QStringLiteral(
        "Não foi possivel Reparar o Banco de Dados - o arquivo do banco de dados não pode ser alterado "
        "(somente leitura)");
    // Reports through its return code: 0 on success, 1 to 4 for the step that went wrong. An
    // unexpected message is printed to stderr.
    const auto repara = [&] {
        // The data folder is the protected folder too, so any work file would appear there. The
        // check at the end requires that only teste.dbk remains.
        Pasta_Dados = pasta.Caminho() + QLatin1Char('/');
        if (!Abre_Banco(arquivo))
            return 1;
        svc_.mensagens.clear();
        svc_.respostas.enqueue(Resposta::Sim);
        Repara_Banco();
        if (svc_.UltimaMensagem() != esperado) {
            fprintf(stderr, "%s\n", qPrintable(svc_.UltimaMensagem()));
            return 2;
        }
        if (!Banco_Aberto || Caminho_Banco != arquivo ||
            Acesso_Selecao::Registros(Rs_Clientes).RecordCount() != 0)
            return 3;
        return QDir(pasta.Caminho()).entryList(QDir::Files) == QStringList{QStringLiteral("teste.dbk")} ? 0
                                                                                                        : 4;
    };
    // First the file is read-only. It is made writable again before the folder becomes read-only,
    // and the folder is restored to 0755 so the temporary folder can be removed.
    chmod(QFile::encodeName(arquivo).constData(), 0444);
    EXPECT_EQ(ComoUsuarioComum(repara), 0) << "read-only file";
    chmod(QFile::encodeName(arquivo).constData(), 0666);
    pasta.Modo(0555);
    EXPECT_EQ(ComoUsuarioComum(repara), 0) << "read-only folder";
    pasta.Modo(0755);
    // Neither attempt changed the file's bytes.
    EXPECT_EQ(Ler(arquivo), antes);
}

TEST_F(AberturaTest, RepairOfADamagedFileSavesWhatCanBeRead) {
    const QString arquivo = NovoBanco();
    {
        const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
        db::Transacao t(con);
        // 3000 long names make the index span many pages, so its root is not page 1.
        for (int i = 1; i <= 3000; ++i)
            InserePessoa(con, i, QStringLiteral("Pessoa %1 com nome comprido para ocupar páginas").arg(i));
        t.Confirmar();
    }
    // Damage the root page of the name index: the people stay readable, the check fails.
    int raiz = 0;
    {
        const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
        raiz = con.Valor("SELECT rootpage FROM sqlite_master WHERE tbl_name = 'CLIENTES' AND type = 'index'")
                   .toInt();
    }
    ASSERT_GT(raiz, 1);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Page numbers start at 1; this offset assumes 4096-byte pages. For example, root 5 gives
        // 4 * 4096 + 100 = 16484. From there, 200 filler bytes are written inside that page.
        f.seek((raiz - 1) * 4096 + 100);
        f.write(QByteArray(200, '\x5a'));
    }
    ASSERT_TRUE(Abre_Banco(arquivo));
    bool integro = true;
    // The damage can make the check throw rather than return a non-"ok" text; both count as
    // damaged.
    try {
        integro = Db_Atual->Valor("PRAGMA integrity_check").toString() == "ok";
    } catch (const db::ErroBanco&) {
        integro = false;
    }
    EXPECT_FALSE(integro);
    svc_.respostas.enqueue(Resposta::Sim);
    Repara_Banco();
    EXPECT_EQ(svc_.UltimaMensagem(), "Reparar-Terminado");
    ASSERT_TRUE(Banco_Aberto);
    EXPECT_EQ(Db_Atual->Valor("PRAGMA integrity_check").toString(), "ok");
    // All 3000 people were read back from the table even though its index was damaged.
    EXPECT_EQ(Db_Atual->Valor("SELECT count(*) FROM CLIENTES").toInt(), 3000);
    // The five "ind1" indexes and the name-search index the open adds.
    EXPECT_EQ(Db_Atual->Valor("SELECT count(*) FROM sqlite_master WHERE type = 'index'").toInt(), 6);
    // The rebuilt file differs from the backup of the damaged one.
    EXPECT_NE(Ler(Pasta_Dados + "bk.bak"), Ler(arquivo));
    EXPECT_EQ(Db_Atual->Valor("SELECT count(*) FROM GRUPOS").toInt(), 3);
    // The rebuilt schema still has the CLIENTES fields.
    EXPECT_TRUE(Existe_Campo("CLIENTES", "usuario", Db_Atual));
}

TEST_F(AberturaTest, RepairWhileAnotherProgramWritesFailsAndLosesNothing) {
    const QString arquivo = NovoBanco();
    ASSERT_TRUE(Abre_Banco(arquivo));
    const db::Conexao outro = db::Conexao::Abrir(arquivo, kSenhaTeste);
    // The other connection writes inside an open transaction, so it holds the file while the
    // repair runs.
    outro.Iniciar(true);
    InserePessoa(outro, 1, "Gravada pelo outro programa");
    svc_.respostas.enqueue(Resposta::Sim);
    Repara_Banco();  // waits for the busy timeout, then gives up
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith("Não foi possivel Reparar o Banco de Dados"));
    // Committed after the repair. The row is then visible through Db_Atual, which shows the repair
    // did not replace the file under the other connection.
    outro.Confirmar();
    ASSERT_TRUE(Banco_Aberto);
    EXPECT_EQ(Db_Atual->Valor("SELECT nome FROM CLIENTES").toString(), "Gravada pelo outro programa");
    // The failed repair leaves no work file behind.
    EXPECT_FALSE(QFileInfo::exists(Pasta_Dados + "bk_2.dbk.novo"));
}

TEST_F(AberturaTest, FileWithoutPeopleTableIsReportedAndLeftClosed) {
    ASSERT_TRUE(Abre_Banco(NovoBanco()));
    const QString arquivo = Caminho("so-parametros.dbk");
    {
        db::Conexao con = db::Conexao::Criar(arquivo, kSenhaTeste);
        con.Executar("CREATE TABLE PARAMETROS (campo1 TEXT(10))");
    }
    // A file without CLIENTES throws. Unlike the wrong-password case, the previous register ends
    // up closed and its selection is closed too.
    EXPECT_THROW(Abre_Banco(arquivo), db::ErroBanco);
    EXPECT_FALSE(Banco_Aberto);
    EXPECT_FALSE(Db_Atual.Aberta());
    EXPECT_FALSE(Acesso_Selecao::Registros(Rs_Clientes).Aberto());
}
