// The database entries of the main window's menu, through the window itself.

#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "tests/register/test_entrada_apoio.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace vestrel::teste {
namespace {

// Fixture with three people: CAIO (1) unmarked, ANA (2) and BIA (3) marked. Prepara opens the main
// window on that file.
class MenuBancoJanela : public EntradaTeste {
protected:
    frmEntrada& Prepara() {
        banco_ = NovoBanco();
        {
            // The people are written through a separate connection that closes at the end of this
            // block, before Carrega opens the same file.
            db::Conexao con = Conecta(banco_);
            InserePessoa(con, 1, QStringLiteral("CAIO"));
            InserePessoa(con, 2, QStringLiteral("ANA"), {{QStringLiteral("sel"), QStringLiteral("S")}});
            InserePessoa(con, 3, QStringLiteral("BIA"), {{QStringLiteral("sel"), QStringLiteral("S")}});
        }
        return Carrega(banco_);
    }
    QString banco_;
};

TEST_F(MenuBancoJanela, AbrirArquivoRuimDeixaAJanelaUtilizavel) {
    frmEntrada& j = Prepara();
    // The file is written with bytes that are not a database, so opening it must fail.
    const QString lixo = Caminho(QStringLiteral("lixo.dbk"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x7f'));
    }
    // Earlier messages are cleared so the check sees only what Abrir reports. The queued path
    // answers the file dialog.
    svc_.mensagens.clear();
    svc_.caminhos.enqueue(lixo);
    Controle<QAction>(j, "mnu_arquivo_Abrir")->trigger();
    EXPECT_TRUE(
        svc_.UltimaMensagem().startsWith(QStringLiteral("Erro ao tentar abrir outro banco de dados - ")));
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_TRUE(Controle<QMenu>(j, "mnu_opc")->isEnabled());
    EXPECT_TRUE(Controle<QAction>(j, "mnu_arquivo_SalvarComo")->isEnabled());
    EXPECT_TRUE(Controle<QLineEdit>(j, "txtNome")->isHidden());
    // Moving shows people of the database still open.
    j.Executa_Comando(ComandoTecla::NavegUlt);
    // The last person is BIA, number 3, so navigation still reads the database that stayed open.
    EXPECT_EQ(Controle<QLineEdit>(j, "txtNome")->text(), QStringLiteral("BIA"));
}

TEST_F(MenuBancoJanela, RecarregarMantemSoOsMarcadosEMostraOPrimeiro) {
    frmEntrada& j = Prepara();
    j.Executa_Comando(ComandoTecla::FiltrarMarcados);
    // Person 1 is marked behind the window's back. Reloading keeps the marked-only filter, so it
    // now counts 3 people.
    Db_Atual->Executar(QStringLiteral("update CLIENTES set sel = 'S' where numero = 1"));
    Controle<QAction>(j, "mnu_arquivo_Recarregar")->trigger();
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 3);
    EXPECT_FALSE(Controle<QLabel>(j, "imgFiltrando")->isHidden());
    EXPECT_FALSE(Controle<QLineEdit>(j, "txtNome")->isHidden());
    // The first one shown is ANA, not CAIO, though CAIO has number 1.
    EXPECT_EQ(Controle<QLineEdit>(j, "txtNome")->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(Recarregar_Nomes);
}

// Another program has the register open: the repair offered by the menu says so and changes
// nothing, the window goes on with the same register, and what the other program writes
// afterwards is what the window shows.
TEST_F(MenuBancoJanela, RepararComOutroProgramaAbertoAvisaENaoTrocaOArquivo) {
    // The window and the database opened by Prepara are dropped, so Abre starts from a closed
    // file. The second connection, outro, stays open for the rest of the test as the other
    // program.
    Prepara();
    janela_.reset();
    Fecha_Banco();
    frmEntrada& j = Abre(banco_);
    const db::Conexao outro = Conecta(banco_);
    QFile arquivo(banco_);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray antes = arquivo.readAll();
    arquivo.close();

    // "Sim" answers the question asked before repairing.
    svc_.respostas.enqueue(Resposta::Sim);
    Controle<QAction>(j, "mnu_arquivo_reparar")->trigger();
    EXPECT_EQ(svc_.UltimaMensagem().toStdString(),
              "Não foi possivel Reparar o Banco de Dados - possivelmente o programa está sendo utilizado "
              "por outro usuário");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), antes);
    arquivo.close();
    // No backup file is left in the data folder after the refused repair.
    EXPECT_FALSE(QFileInfo::exists(Pasta_Dados + QStringLiteral("bk.bak")));
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_TRUE(Controle<QAction>(j, "mnu_arquivo_SalvarComo")->isEnabled());

    // The other connection still writes: one row changes. Moving to the first person rereads it
    // and shows the new name.
    EXPECT_EQ(outro.Executar(QStringLiteral("UPDATE CLIENTES SET nome = 'CAIO GRAVADO' WHERE numero = 1")),
              1);
    QTest::mouseClick(Controle<QPushButton>(j, "CmdNavegPri"), Qt::LeftButton);
    EXPECT_EQ(Controle<QLineEdit>(j, "txtNome")->text(), QStringLiteral("CAIO GRAVADO"));
}

}  // namespace
}  // namespace vestrel::teste
