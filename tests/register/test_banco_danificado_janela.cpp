// A read-only, replaced or damaged register met through the main window and its marking and name
// windows: every engine error reads in Portuguese (none shows the engine's English text), and a
// register that fails to open because it is damaged can be repaired from the window's menu.

#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "register/frmMarcar.h"
#include "register/frmNomes.h"
#include "tests/register/test_entrada_apoio.h"
#include "tests/support/Registro_Danificado.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <functional>

namespace vestrel::teste {
namespace {

// Pieces of the engine's own texts, which must never reach a message.
const char* const kIngles[] = {"readonly", "attempt to", "malformed", "disk image", "database",
                               "no such",  "locked",     "not a",     "constraint"};

class ErrosBancoJanela : public EntradaTeste {
protected:
    // Shows the person stored at rowid `rowid` of the selection.
    void MostraRowid(qint64 rowid) {
        Mostra(static_cast<int>(rowid - 1));
        svc_.mensagens.clear();
    }

    // Runs `acao` and checks what it said: at least one message, each in Portuguese, the last
    // one with `contem`.
    void Confere(const char* nome, const std::function<void()>& acao, const QString& contem) {
        SCOPED_TRACE(nome);
        svc_.mensagens.clear();
        acao();
        ASSERT_FALSE(svc_.mensagens.isEmpty());
        for (const MensagemRegistrada& m : svc_.mensagens)
            for (const char* ingles : kIngles)
                EXPECT_FALSE(m.texto.contains(QLatin1String(ingles), Qt::CaseInsensitive))
                    << m.texto.toStdString();
        EXPECT_TRUE(svc_.UltimaMensagem().contains(contem)) << svc_.UltimaMensagem().toStdString();
    }
};

// A register the program may read but not write (as a read-only file or folder gives it).
TEST_F(ErrosBancoJanela, RegistroSomenteLeituraEmPortuguesEmCadaComando) {
    const QString banco = NovoBanco();
    {
        db::Conexao con = Conecta(banco);
        InserePessoa(con, 1, QStringLiteral("ANA"));
        InserePessoa(con, 2, QStringLiteral("BIA"));
    }
    frmEntrada& w = Abre(banco);
    Db_Atual->Executar(QStringLiteral("PRAGMA query_only = 1"));
    const QString leitura = QStringLiteral("somente leitura");

    Confere(
        "Salvar",
        [&] {
            MostraRowid(1);
            Controle<QLineEdit>(w, "txtCidade")->setFocus();
            QTest::keyClicks(Controle<QLineEdit>(w, "txtCidade"), QStringLiteral("Recife"));
            QTest::mouseClick(Controle<QPushButton>(w, "cmdGravar"), Qt::LeftButton);
        },
        leitura);
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith(QStringLiteral("Erro ao salvar os dados - ")));
    Confere(
        "Excluir",
        [&] {
            MostraRowid(2);
            svc_.respostas.enqueue(Resposta::Sim);
            QTest::mouseClick(Controle<QPushButton>(w, "cmdExcluir"), Qt::LeftButton);
        },
        leitura);
    Confere(
        "F9",
        [&] {
            MostraRowid(1);
            Controle<QLineEdit>(w, "txtNome")->setFocus();
            QTest::keyClick(Controle<QLineEdit>(w, "txtNome"), Qt::Key_F9);
        },
        leitura);
    Confere(
        "Marcar todos", [&] { Controle<QAction>(w, "mnu_opc_marcar_todos")->trigger(); }, leitura);
    Confere(
        "Desmarcar todos", [&] { Controle<QAction>(w, "mnu_opc_marcar_desmarcar")->trigger(); }, leitura);
    Confere(
        "Janela de marcação",
        [&] {
            frmMarcar j(&w);
            j.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
            j.optAplicar[1]->setChecked(true);
            QTest::mouseClick(j.cmdTodos, Qt::LeftButton);
        },
        leitura);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT count(*) FROM CLIENTES WHERE cidade IS NOT NULL OR sel = 'S'")).toInt(),
        0);
}

// The register's file taken from under the open window by another program, replaced by another
// register or moved away: Save says so, not that the file is read-only, and keeps the person as
// typed, ready to be saved again; the file now at the name is left as it was.
TEST_F(ErrosBancoJanela, RegistroSubstituidoOuMovidoAoSalvarNaoESomenteLeitura) {
    for (const bool substituido : {true, false}) {
        SCOPED_TRACE(substituido ? "substituído" : "movido");
        const QString banco = NovoBanco();
        {
            db::Conexao con = Conecta(banco);
            InserePessoa(con, 1, QStringLiteral("ANA"));
        }
        const QString outro = NovoBanco(QStringLiteral("outro.dbk"));
        {
            db::Conexao con = Conecta(outro);
            InserePessoa(con, 1, QStringLiteral("BIA"));
        }
        frmEntrada& w = Abre(banco);
        MostraRowid(1);
        auto* cidade = Controle<QLineEdit>(w, "txtCidade");
        cidade->setFocus();
        QTest::keyClicks(cidade, QStringLiteral("Recife"));

        const QByteArray nome = QFile::encodeName(banco);
        if (substituido)
            ASSERT_EQ(::rename(QFile::encodeName(outro).constData(), nome.constData()), 0);
        else
            ASSERT_EQ(::rename(nome.constData(),
                               QFile::encodeName(Caminho(QStringLiteral("longe.dbk"))).constData()),
                      0);
        Confere(
            "Salvar", [&] { QTest::mouseClick(Controle<QPushButton>(w, "cmdGravar"), Qt::LeftButton); },
            QString());
        EXPECT_EQ(svc_.UltimaMensagem().toStdString(),
                  std::string("Erro ao salvar os dados - o arquivo do banco de dados foi substituído ou "
                              "movido por outro programa; abra-o novamente"));
        EXPECT_EQ(cidade->text(), QStringLiteral("Recife"));
        EXPECT_EQ(Controle<QLineEdit>(w, "txtNome")->text(), QStringLiteral("ANA"));
        EXPECT_TRUE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
        janela_.reset();
        Fecha_Banco();
        if (substituido) {
            db::Conexao depois = Conecta(banco);
            EXPECT_EQ(depois.Linhas(QStringLiteral("SELECT nome, cidade FROM CLIENTES")),
                      (QList<QVariantList>{{QStringLiteral("BIA"), QVariant()}}));
        }
        QFile::remove(banco);
        QFile::remove(outro);
        QFile::remove(Caminho(QStringLiteral("longe.dbk")));
    }
}

// A register with a damaged page of people in the middle: it opens, and every command that
// reaches those people says the file is damaged and points to the repair.
TEST_F(ErrosBancoJanela, RegistroDanificadoEmPortuguesEmCadaComando) {
    const QString banco = Caminho(QStringLiteral("danificado.dbk"));
    Copia_Registro_Grande(banco, Config().senha_banco);
    const std::vector<Pagina_Tabela> paginas =
        Paginas_Tabela(banco, Config().senha_banco, QStringLiteral("CLIENTES"));
    const Pagina_Tabela meio = paginas[paginas.size() / 2];
    Danifica_Pagina(banco, meio.numero);
    // A second copy damaged so that it does not even open.
    const QString outro = Caminho(QStringLiteral("outro.dbk"));
    QFile::copy(banco, outro);
    for (const char* indice : {"CLIENTES.ind1", "CLIENTES.busca_nome"})
        if (const int raiz = Pagina_Raiz(outro, Config().senha_banco, QString::fromLatin1(indice)); raiz > 0)
            Danifica_Pagina(outro, raiz);

    frmEntrada& w = Abre(banco);
    const QString danificado = QStringLiteral("danificado; use \"Reparar banco de dados\" no menu Arquivo");

    Confere(
        "Filtrar marcados", [&] { w.Botao(QStringLiteral("FILTRAMARCADOS"))->trigger(); }, danificado);
    Confere(
        "Marcar todos", [&] { Controle<QAction>(w, "mnu_opc_marcar_todos")->trigger(); }, danificado);
    Confere(
        "Mostrar uma pessoa da página danificada",
        [&] {
            MostraRowid(meio.rowids.front() - 1);
            QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegProx"), Qt::LeftButton);
        },
        danificado);
    Confere(
        "Escolha de nome",
        [&] {
            frmNomes j(&w);
            j.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
            j.List1->selectionModel()->select(j.Lista()->index(static_cast<int>(meio.rowids.front() - 1)),
                                              QItemSelectionModel::ClearAndSelect);
            j.cmdEscolher_Click();
        },
        danificado);
    Confere(
        "Abrir outro banco",
        [&] {
            svc_.caminhos.enqueue(outro);
            Controle<QAction>(w, "mnu_arquivo_Abrir")->trigger();
        },
        danificado);
}

// A register so damaged that the start-up open fails: Repair stays enabled (only for that kind of
// failure), and repairing opens it with the readable people.
TEST_F(ErrosBancoJanela, RegistroQueNaoAbrePorDanoEReparadoPeloMenu) {
    const QString banco = Caminho(QStringLiteral("danificado.dbk"));
    Copia_Registro_Grande(banco, Config().senha_banco);
    const std::vector<Pagina_Tabela> paginas =
        Paginas_Tabela(banco, Config().senha_banco, QStringLiteral("CLIENTES"));
    const Pagina_Tabela meio = paginas[paginas.size() / 2];
    Danifica_Pagina(banco, meio.numero);
    for (const char* indice : {"CLIENTES.ind1", "CLIENTES.busca_nome"})
        if (const int raiz = Pagina_Raiz(banco, Config().senha_banco, QString::fromLatin1(indice)); raiz > 0)
            Danifica_Pagina(banco, raiz);
    const QString lixo = Caminho(QStringLiteral("lixo.dbk"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, '\x33'));
    }

    // Any other failure to open leaves Repair disabled, as every command that needs a register.
    {
        janela_ = std::make_unique<frmEntrada>();
        janela_->Carrega({lixo});
        EXPECT_FALSE(Banco_Aberto);
        EXPECT_FALSE(Controle<QAction>(*janela_, "mnu_arquivo_reparar")->isEnabled());
        janela_.reset();
    }

    svc_.mensagens.clear();
    janela_ = std::make_unique<frmEntrada>();
    frmEntrada& w = *janela_;
    w.Carrega({banco});
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.mensagens[0].texto,
              QStringLiteral(
                  "Erro ao tentar abrir banco de dados - o arquivo do banco de dados está danificado; use "
                  "\"Reparar banco de dados\" no menu Arquivo"));
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_FALSE(Banco_Aberto);
    EXPECT_TRUE(Controle<QAction>(w, "mnu_arquivo_reparar")->isEnabled());
    EXPECT_FALSE(Controle<QAction>(w, "mnu_arquivo_SalvarComo")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdNovo")->isEnabled());

    svc_.mensagens.clear();
    svc_.respostas.enqueue(Resposta::Sim);
    Controle<QAction>(w, "mnu_arquivo_reparar")->trigger();
    ASSERT_EQ(svc_.mensagens.size(), 2);
    EXPECT_TRUE(svc_.mensagens[1].texto.startsWith(
        QStringLiteral("Reparar-Terminado\n\nO arquivo estava danificado.")))
        << svc_.mensagens[1].texto.toStdString();
    ASSERT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, banco);
    const int pessoas = 10000 - static_cast<int>(meio.rowids.size());
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), pessoas);
    // The register's commands are back, nothing waits to be saved, and the people can be browsed.
    EXPECT_TRUE(Controle<QAction>(w, "mnu_arquivo_SalvarComo")->isEnabled());
    EXPECT_TRUE(Controle<QPushButton>(w, "cmdNovo")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegUlt"), Qt::LeftButton);
    EXPECT_EQ(Controle<QLineEdit>(w, "txtNome")->text(), QStringLiteral("Pessoa Número 10000 da Silva"));
    EXPECT_EQ(Controle<QLabel>(w, "pwbTotal")->text().trimmed(), QStringLiteral("%1 / %1").arg(pessoas));
}

}  // namespace
}  // namespace vestrel::teste
