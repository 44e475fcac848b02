// The export: header, person lines, separators, groups, file safety, and the execute button.

#include "apoio_dados.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include "dataport/Banco_Dados.h"
#include "dataport/Erro_Dados.h"
#include "dataport/Exportacao.h"
#include "dataport/ui/Form1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

// Each test gets a new register "Exporta.dbk" and a connection `con_` held open on it. The catalog
// built from that connection is what `Exportar_Arquivo` uses for the header labels and the value
// columns.
class ExportacaoTeste : public DadosTeste {
protected:
    void SetUp() override {
        DadosTeste::SetUp();
        banco_ = NovoBanco(QStringLiteral("Exporta.dbk"));
        con_ = db::Conexao::Abrir(banco_, Config().senha_banco);
        // The header test expects label 24 to be "Curso" padded to ten characters: five letters
        // and five spaces.
        con_.Executar(QStringLiteral("UPDATE PARAMETROS SET campo1 = 'Curso'"));
        // A full person, a person with only its number, and a person with ';' in a value.
        con_.Executar(
            QStringLiteral("INSERT INTO CLIENTES (numero, nome, sexo, email, dtnascimento, dtcadastro, sel, "
                           "campo1, usuario) "
                           "VALUES (7, 'JOSÉ DA SILVA', 'M', 'jose@x.com.br', '1980-05-12', '2026-12-01', "
                           "'S', 'Direito', 3)"));
        con_.Executar(QStringLiteral("INSERT INTO CLIENTES (numero) VALUES (8)"));
        con_.Executar(QStringLiteral("INSERT INTO CLIENTES (numero, nome) VALUES (9, 'A;B')"));
        // The pair (7, 2) is inserted twice. The group test relies on this to show that a repeated
        // membership still gives person 7 a single line.
        con_.Executar(QStringLiteral(
            "INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (7, 2), (9, 2), (7, 2)"));
        // The catalog is read after the parameter update, so it carries the "Curso" label that the
        // header test checks.
        catalogo_ = Catalogo_Dados(con_);
    }
    // The window tests close this connection before a `Form1` opens the same file.
    db::Conexao con_;
    Catalogo_Campos catalogo_;
    QString banco_;
};

TEST_F(ExportacaoTeste, CabecalhoComPontoEVirgulaELinhasComOSeparadorEscolhido) {
    const QString saida = Caminho(QStringLiteral("Saida.CSV"));
    QList<int> contados;
    // Group 0 exports everyone. The callback receives the running count after each person, so
    // three people give 1, 2 and 3.
    const int total =
        Exportar_Arquivo(con_, catalogo_, 0, QStringLiteral("|"), saida, [&](int n) { contados << n; });
    EXPECT_EQ(total, 3);
    EXPECT_EQ(contados, (QList<int>{1, 2, 3}));

    const QStringList linhas = Linhas1252(saida);
    // One header line and one line for each of the three people.
    ASSERT_EQ(linhas.size(), 4);
    const QStringList rotulos = linhas[0].split(QLatin1Char(';'));
    // The labels are joined by ';' even though '|' was chosen. That gives 36 labels with 35
    // semicolons between them.
    ASSERT_EQ(rotulos.size(), 36);
    EXPECT_EQ(rotulos.first(), QStringLiteral("n.cadast."));
    EXPECT_EQ(rotulos[18], QStringLiteral("e-mail"));
    EXPECT_EQ(rotulos[19], QStringLiteral("dt.nascim."));
    EXPECT_EQ(rotulos[24], QStringLiteral("Curso     "));
    EXPECT_EQ(rotulos.last(), QStringLiteral("fld 12    "));
    EXPECT_FALSE(linhas[0].contains(QLatin1Char('|')));

    // Every value followed by the separator: 36 of them; dates dd/mm/yyyy, numbers as digits.
    const QStringList jose = linhas[1].split(QLatin1Char('|'));
    // Every one of the 36 values ends with '|'. Splitting on '|' therefore gives 37 pieces, and
    // the last piece is empty.
    ASSERT_EQ(jose.size(), 37);
    EXPECT_EQ(jose.last(), QString());
    EXPECT_EQ(jose[0], QStringLiteral("7"));
    EXPECT_EQ(jose[1], QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(jose[18], QStringLiteral("jose@x.com.br"));
    EXPECT_EQ(jose[19], QStringLiteral("12/05/1980"));
    EXPECT_EQ(jose[20], QStringLiteral("01/12/2026"));
    EXPECT_EQ(jose[21], QStringLiteral("S"));
    EXPECT_EQ(jose[24], QStringLiteral("Direito"));
    // Person 8 has only a number. The line is "8" followed by 36 separators, with nothing between
    // them.
    EXPECT_EQ(linhas[2], QStringLiteral("8") + QString(36, QLatin1Char('|')));
    // A ';' inside a value is written as it stands, with no quotes or escaping, when the separator
    // is '|'.
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("9|A;B|")));
    EXPECT_EQ(Le(saida).count("\xc9"), 1);  // É in Windows-1252
}

TEST_F(ExportacaoTeste, GrupoExportaCadaMembroUmaVezEGrupoVazioSoOCabecalho) {
    const QString saida = Caminho(QStringLiteral("grupo.txt"));
    // Group 2 holds people 7 and 9. The duplicate row for 7 does not add a third line, so the
    // return value is 2.
    EXPECT_EQ(Exportar_Arquivo(con_, catalogo_, 2, QStringLiteral(";"), saida), 2);
    QStringList linhas = Linhas1252(saida);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("7;")));
    // A data line ends every one of its 36 values with the separator. The header has 35, one
    // between each pair of labels.
    EXPECT_EQ(linhas[1].count(QLatin1Char(';')), 36);
    EXPECT_EQ(linhas[0].count(QLatin1Char(';')), 35);

    // Group 3 has no members. The same file is rewritten with only the header, and the call
    // returns 0.
    EXPECT_EQ(Exportar_Arquivo(con_, catalogo_, 3, QString(), saida), 0);
    EXPECT_EQ(Linhas1252(saida).size(), 1);

    // An empty separator runs the values together.
    Exportar_Arquivo(con_, catalogo_, 2, QString(), saida);
    EXPECT_TRUE(Linhas1252(saida)[2].startsWith(QStringLiteral("9A;B")));
}

TEST_F(ExportacaoTeste, TextoForaDoWindows1252FalhaEMantemOArquivoAnterior) {
    const QString saida = Caminho(QStringLiteral("saida.csv"));
    Grava(saida, "antigo\r\n");
    // 'Ω' has no Windows-1252 byte, so encoding person 9's line cannot succeed.
    con_.Executar(QStringLiteral("UPDATE CLIENTES SET nome = 'Ωmega' WHERE numero = 9"));
    try {
        Exportar_Arquivo(con_, catalogo_, 0, QStringLiteral(";"), saida);
        FAIL() << "sem erro";
    } catch (const Erro_Dados& e) {
        // The error description must name the number of the person whose text failed, here 9.
        EXPECT_TRUE(e.Descricao().contains(QStringLiteral("9"))) << e.Descricao().toStdString();
    }
    // The earlier bytes are still there, so the failed export neither replaced nor truncated the
    // existing file.
    EXPECT_EQ(Le(saida), QByteArray("antigo\r\n"));
    // A folder that does not exist is also reported as `Erro_Dados`, not as a silent failure.
    EXPECT_THROW(Exportar_Arquivo(con_, catalogo_, 0, QStringLiteral(";"),
                                  Caminho(QStringLiteral("nao/ha/pasta.csv"))),
                 Erro_Dados);
}

TEST_F(ExportacaoTeste, BotaoExecutarExportaOGrupoEscolhidoEPerguntaSeAbre) {
    con_.Fechar();
    Form1 janela;
    ASSERT_TRUE(janela.Carregar({banco_}, QStringLiteral("1.0")));
    janela.findChild<QRadioButton*>(QStringLiteral("optExpImp_1"))->setChecked(true);
    auto* cmb = janela.findChild<QComboBox*>(QStringLiteral("cmbGrupos"));
    cmb->setCurrentIndex(cmb->findText(QStringLiteral("ALUNOS")));
    // The "ALUNOS" entry carries group number 2, the group the fixture filled with people 7 and 9.
    ASSERT_EQ(cmb->currentData().toInt(), 2);

    // The file box is still empty, so clicking only asks for a file name.
    janela.cmdIniciar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Informar o nome do arquivo."));

    const QString saida = Caminho(QStringLiteral("Pasta Com Espaço/Alunos.CSV"));
    QDir().mkpath(Caminho(QStringLiteral("Pasta Com Espaço")));
    janela.findChild<QLineEdit*>(QStringLiteral("txtArquivo"))->setText(Digitado(saida));
    // The queued "Sim" answers the question about opening the file. `svc_.abertos` records what
    // was opened.
    svc_.respostas.enqueue(Resposta::Sim);
    janela.cmdIniciar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Deseja abrir o arquivo gerado ?"));
    EXPECT_EQ(svc_.mensagens.last().botoes, Botoes::SimNao);
    ASSERT_EQ(svc_.abertos.size(), 1);
    // The file written, named in full: the shell opens it from another working folder.
    EXPECT_EQ(svc_.abertos.first().toLocalFile(), QFileInfo(saida).canonicalFilePath());
    EXPECT_EQ(Linhas1252(saida).size(), 3);
    // `lblIncluidos` shows how many people were exported (2). `lblTotal` shows how many the
    // register holds (3).
    EXPECT_EQ(janela.findChild<QLabel*>(QStringLiteral("lblIncluidos"))->text(), QStringLiteral("Total: 2"));
    EXPECT_EQ(janela.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("Total: 3"));

    // "Todos" exports everyone; No leaves the file unopened.
    cmb->setCurrentIndex(0);
    svc_.respostas.enqueue(Resposta::Nao);
    janela.cmdIniciar_Click();
    // Header plus three people. The "Nao" answer adds nothing to `svc_.abertos`, which still holds
    // one entry.
    EXPECT_EQ(Linhas1252(saida).size(), 4);
    EXPECT_EQ(svc_.abertos.size(), 1);

    // A failure is reported with the execute button's text.
    janela.findChild<QLineEdit*>(QStringLiteral("txtArquivo"))
        ->setText(Digitado(Caminho(QStringLiteral("nao/ha/x.csv"))));
    janela.cmdIniciar_Click();
    EXPECT_TRUE(
        svc_.UltimaMensagem().startsWith(QStringLiteral("Erro na tentativa de importar dados. Erro: ")));
}

TEST_F(ExportacaoTeste, ExportacaoRecusadaNaoContaNinguemComoExportado) {
    con_.Fechar();
    Form1 janela;
    ASSERT_TRUE(janela.Carregar({banco_}, QStringLiteral("1.0")));
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    auto* contador = janela.findChild<QLabel*>(QStringLiteral("lblIncluidos"));
    auto* caixa = janela.findChild<QLineEdit*>(QStringLiteral("txtArquivo"));
    auto* executar = janela.findChild<QToolButton*>(QStringLiteral("cmdIniciar"));
    // The export option is chosen with a mouse click, as a user would choose it.
    QTest::mouseClick(janela.findChild<QRadioButton*>(QStringLiteral("optExpImp_1")), Qt::LeftButton);
    const QString saida = Caminho(QStringLiteral("todos.csv"));
    caixa->setFocus();
    // Typing key by key keeps the box's 100-character limit in force. `Digitado` checks that the
    // path fits within it.
    QTest::keyClicks(caixa, Digitado(saida));
    ASSERT_EQ(caixa->text(), Digitado(saida));

    // The third person, written after two were counted, has a letter Windows-1252 lacks (written
    // by another connection, as another program would).
    const db::Conexao outro = db::Conexao::Abrir(banco_, Config().senha_banco);
    outro.Executar(QStringLiteral("UPDATE CLIENTES SET nome = 'Ωmega' WHERE numero = 9"));
    // The counter's text is taken before the export that is about to fail.
    const QString antes = contador->text();
    QTest::mouseClick(executar, Qt::LeftButton);
    EXPECT_TRUE(
        svc_.UltimaMensagem().startsWith(QStringLiteral("Erro na tentativa de importar dados. Erro: ")))
        << svc_.UltimaMensagem().toStdString();
    // A failed export that had no earlier file leaves no file at all, not even a partial one.
    EXPECT_FALSE(QFileInfo::exists(saida));
    EXPECT_EQ(contador->text(), antes);

    // After an export that wrote its file, a refused one leaves that export's count.
    outro.Executar(QStringLiteral("UPDATE CLIENTES SET nome = 'Omega' WHERE numero = 9"));
    svc_.respostas.enqueue(Resposta::Nao);
    QTest::mouseClick(executar, Qt::LeftButton);
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Deseja abrir o arquivo gerado ?"));
    EXPECT_EQ(contador->text(), QStringLiteral("Total: 3"));
    outro.Executar(QStringLiteral("UPDATE CLIENTES SET nome = 'Ωmega' WHERE numero = 9"));
    // Now both person 8 and person 9 have text that cannot be encoded.
    outro.Executar(QStringLiteral("UPDATE CLIENTES SET nome = 'Ωmega' WHERE numero = 8"));
    QTest::mouseClick(executar, Qt::LeftButton);
    EXPECT_TRUE(
        svc_.UltimaMensagem().startsWith(QStringLiteral("Erro na tentativa de importar dados. Erro: ")));
    // The counter keeps the count of the last export that succeeded.
    EXPECT_EQ(contador->text(), QStringLiteral("Total: 3"));
    // The file still holds that export's header and three lines.
    EXPECT_EQ(Linhas1252(saida).size(), 4);
}

}  // namespace
}  // namespace vestrel::teste
