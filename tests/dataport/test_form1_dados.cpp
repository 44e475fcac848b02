// The import/export program's main window: start-up, database choice, mode switch, help,
// the positions button and the export through the execute button.

#include "apoio_dados.h"
#include "core/db/Conexao.h"

#include "core/Pessoa.h"
#include "core/db/Recordset.h"
#include "dataport/Banco_Dados.h"
#include "dataport/Tabela_Campos_Dados.h"
#include "dataport/ui/Form1.h"
#include "tests/support/Imagens_Ruins.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

class Form1Dados : public DadosTeste {
protected:
    template <typename T>
    T* C(const char* nome) {
        T* w = janela_.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QStringList Grupos() {
        QStringList r;
        auto* cmb = C<QComboBox>("cmbGrupos");
        for (int i = 0; i < cmb->count(); ++i)
            r << cmb->itemText(i);
        return r;
    }
    // The data folder the program finds (under the test's all-users data folder).
    QString PastaDados() const { return pasta_->path() + QStringLiteral("/xdg/Orvane/Vestrel/"); }

    Form1 janela_;
};

TEST_F(Form1Dados, PartidaSemDbTxtCriaOArquivoEMostraGruposETotal) {
    ASSERT_TRUE(janela_.Carregar({}, QStringLiteral("4.1.2")));
    EXPECT_TRUE(janela_.windowTitle().endsWith(QStringLiteral("-  V4.1.2")));
    EXPECT_EQ(janela_.windowTitle(), QStringLiteral("Importador/exportador de dados -  V4.1.2"));

    const QString esperado = PastaDados() + QStringLiteral("Vestrel.dbk");
    EXPECT_EQ(Le(PastaDados() + QStringLiteral("Db.txt")), esperado.toUtf8() + "\r\n");
    EXPECT_EQ(C<QLineEdit>("txtBanco")->text(), esperado);
    EXPECT_EQ(janela_.Cadastro_em_Uso().Caminho, esperado);
    EXPECT_EQ(Grupos(), (QStringList{"Nenhum grupo", "CLIENTES", "ALUNOS", "FUNCIONÁRIOS"}));
    EXPECT_EQ(C<QComboBox>("cmbGrupos")->currentIndex(), -1);
    EXPECT_EQ(C<QComboBox>("cmbGrupos")->itemData(0).toInt(), 0);
    EXPECT_EQ(C<QLabel>("lblTotal")->text(), QStringLiteral("Total: 0"));
    EXPECT_EQ(C<QLabel>("lblIncluidos")->text(), QStringLiteral("Total:"));
    EXPECT_EQ(C<QLineEdit>("txtCarctere2")->text(), QStringLiteral(";"));
    EXPECT_TRUE(C<QLineEdit>("txtCarctere2")->isEnabled());
    EXPECT_TRUE(C<QLineEdit>("txtCaractere")->isEnabled());
    EXPECT_TRUE(C<QRadioButton>("optLinha_3")->isChecked());
    EXPECT_EQ(C<QGroupBox>("fraGrupos")->title(), QStringLiteral("Colocar os nomes lidos no grupo abaixo"));
    EXPECT_EQ(Campos_Importaveis(janela_.Catalogo()).size(), 40);
    EXPECT_TRUE(svc_.mensagens.isEmpty());
}

TEST_F(Form1Dados, ArgumentoEscolheOBancoEGruposDesativadosOuSemNomeFicamFora) {
    const QString outro = NovoBanco(QStringLiteral("Outro Banco.dbk"));
    {
        const db::Conexao con = db::Conexao::Abrir(outro, Config().senha_banco);
        con.Executar(QStringLiteral("UPDATE GRUPOS SET situacao = 'd' WHERE nome = 'ALUNOS'"));
        con.Executar(QStringLiteral("UPDATE GRUPOS SET situacao = NULL WHERE nome = 'CLIENTES'"));
        con.Executar(QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (9, NULL, ' ')"));
        InserePessoas(con, 3);
    }
    ASSERT_TRUE(janela_.Carregar({outro}, QStringLiteral("1.0")));
    EXPECT_EQ(C<QLineEdit>("txtBanco")->text(), outro);
    EXPECT_EQ(Grupos(), (QStringList{"Nenhum grupo", "FUNCIONÁRIOS"}));
    EXPECT_EQ(C<QLabel>("lblTotal")->text(), QStringLiteral("Total: 3"));
    // Db.txt is still written with the default path.
    EXPECT_TRUE(QFile::exists(PastaDados() + QStringLiteral("Db.txt")));
}

TEST_F(Form1Dados, BancoQueNaoAbreDeixaOAnteriorEmUsoEmTudo) {
    const QString a = NovoBanco(QStringLiteral("a.dbk"));
    ASSERT_TRUE(janela_.Carregar({a}, QStringLiteral("1.0")));
    const QStringList grupos = Grupos();

    const QString lixo = Caminho(QStringLiteral("lixo.dbk"));
    Grava(lixo, QByteArray(8192, 'x'));
    svc_.caminhos.enqueue(lixo);
    janela_.cmdProcurarBanco_Click();
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith(QStringLiteral("Erro ao tentar abrir banco de dados ")));
    EXPECT_EQ(janela_.Cadastro_em_Uso().Caminho, a);
    EXPECT_EQ(janela_.Cadastro_em_Uso().Conexao->Caminho(), a);
    EXPECT_TRUE(janela_.Cadastro_em_Uso().Conexao.Aberta());
    EXPECT_EQ(C<QLineEdit>("txtBanco")->text(), a);
    EXPECT_EQ(Grupos(), grupos);
    EXPECT_EQ(janela_.Cadastro_em_Uso().Pasta_Fotos, pasta_->path() + QStringLiteral("/imagens/a"));
    // None of it is the main program's open register.
    EXPECT_TRUE(Caminho_Banco.isEmpty());
    EXPECT_FALSE(Banco_Aberto);
    EXPECT_FALSE(Db_Atual.Aberta());

    // A file that does not exist changes nothing and says nothing.
    svc_.caminhos.enqueue(Caminho(QStringLiteral("nao_existe.dbk")));
    janela_.cmdProcurarBanco_Click();
    EXPECT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(janela_.Cadastro_em_Uso().Caminho, a);

    // A good one replaces it.
    const QString b = NovoBanco(QStringLiteral("B.dbk"));
    svc_.caminhos.enqueue(b);
    janela_.cmdProcurarBanco_Click();
    EXPECT_EQ(janela_.Cadastro_em_Uso().Caminho, b);
    EXPECT_TRUE(janela_.Cadastro_em_Uso().Conexao.Aberta());
    EXPECT_EQ(C<QLineEdit>("txtBanco")->text(), b);
}

// A register where a FIFO, a symlink to one, a folder or a device stands, named on the command
// line or as the first line of Db.txt (as the main window starts this program), or chosen in the
// database picker: the window comes up at once and says why, in the main program's words; a FIFO
// does not hold the start before the window ever shows. A path that names nothing is still passed
// over without a word.
TEST_F(Form1Dados, BancoQueNaoEArquivoERecusadoNaPartidaENoSeletor) {
    const Caminhos_Ruins ruins(pasta_->path(), 1, QStringLiteral(".dbk"));
    ASSERT_TRUE(ruins.ok);
    const QString ausente = Caminho(QStringLiteral("nao-existe.dbk"));
    const QList<QPair<QString, QString>> casos = {{QStringLiteral("FIFO"), ruins.fifo},
                                                  {QStringLiteral("ligação para FIFO"), ruins.ligacao},
                                                  {QStringLiteral("pasta"), ruins.subpasta},
                                                  {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero")},
                                                  {QStringLiteral("ligação para /dev/zero"), ruins.zero},
                                                  {QStringLiteral("ausente"), ausente}};
    const auto esperadas = [&](const QString& caminho) {
        // The main program's words (tests/core/test_banco_abertura.cpp).
        return caminho == ausente
                   ? QStringList()
                   : QStringList{QStringLiteral("Não foi possível abrir o banco de dados \"") + caminho +
                                 QStringLiteral("\". O caminho não é de um arquivo comum (é uma pasta, um "
                                                "dispositivo ou uma fila).")};
    };
    ASSERT_TRUE(QDir().mkpath(PastaDados()));
    for (const auto& [nome, caminho] : casos) {
        for (const bool dbTxt : {false, true}) {
            SCOPED_TRACE(nome.toStdString() + (dbTxt ? " in Db.txt" : " as the argument"));
            Grava(PastaDados() + QStringLiteral("Db.txt"),
                  (dbTxt ? caminho : PastaDados() + QStringLiteral("Vestrel.dbk")).toUtf8() + "\r\n");
            svc_.mensagens.clear();
            Form1 janela;
            {
                Guarda_Fifo guarda(ruins.fifo);
                ASSERT_TRUE(
                    janela.Carregar(dbTxt ? QStringList() : QStringList{caminho}, QStringLiteral("1.0")));
                EXPECT_FALSE(guarda.Preso()) << "the start waited on the FIFO";
            }
            janela.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
            QStringList textos;
            for (const auto& m : svc_.mensagens)
                textos << m.texto;
            EXPECT_EQ(textos.join(QLatin1Char('\n')).toStdString(),
                      esperadas(caminho).join(QLatin1Char('\n')).toStdString());
            EXPECT_EQ(janela.findChild<QLineEdit*>(QStringLiteral("txtBanco"))->text(), caminho);
            EXPECT_FALSE(janela.Cadastro_em_Uso().Conexao.Aberta());
            EXPECT_EQ(janela.findChild<QComboBox*>(QStringLiteral("cmbGrupos"))->count(), 0);
        }
    }

    // Chosen in the picker of the shown, active window: the register in use stays in use.
    const QString bom = NovoBanco(QStringLiteral("bom.dbk"));
    ASSERT_TRUE(janela_.Carregar({bom}, QStringLiteral("1.0")));
    janela_.show();
    janela_.activateWindow();
    QApplication::setActiveWindow(&janela_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela_));
    const QStringList grupos = Grupos();
    for (const auto& [nome, caminho] : casos) {
        SCOPED_TRACE(nome.toStdString() + " in the picker");
        svc_.mensagens.clear();
        svc_.caminhos.enqueue(caminho);
        C<QToolButton>("cmdProcurarBanco")->setFocus();
        {
            Guarda_Fifo guarda(ruins.fifo);
            QTest::mouseClick(C<QToolButton>("cmdProcurarBanco"), Qt::LeftButton);
            EXPECT_FALSE(guarda.Preso()) << "the open waited on the FIFO";
        }
        QStringList textos;
        for (const auto& m : svc_.mensagens)
            textos << m.texto;
        EXPECT_EQ(textos.join(QLatin1Char('\n')).toStdString(),
                  esperadas(caminho).join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(janela_.Cadastro_em_Uso().Caminho, bom);
        EXPECT_TRUE(janela_.Cadastro_em_Uso().Conexao.Aberta());
        EXPECT_EQ(C<QLineEdit>("txtBanco")->text(), bom);
        EXPECT_EQ(Grupos(), grupos);
    }
    EXPECT_FALSE(QFileInfo(ruins.fifo).isFile());
}

TEST_F(Form1Dados, TrocaDeModoAjudaEGrupoNovo) {
    ASSERT_TRUE(janela_.Carregar({}, QStringLiteral("1.0")));
    auto* cmb = C<QComboBox>("cmbGrupos");
    cmb->setCurrentIndex(2);
    C<QRadioButton>("optExpImp_1")->setChecked(true);
    EXPECT_EQ(cmb->currentIndex(), 0);
    EXPECT_EQ(cmb->itemText(0), QStringLiteral("Todos"));
    EXPECT_EQ(C<QGroupBox>("fraGrupos")->title(), QStringLiteral("Exportar somente do grupo"));
    EXPECT_EQ(C<QLabel>("lblTotAtual")->text(), QStringLiteral("Nomes exportados"));
    EXPECT_TRUE(C<QGroupBox>("fraTipoLinha")->isHidden());
    EXPECT_FALSE(C<QGroupBox>("fraSeparar")->isHidden());
    EXPECT_TRUE(C<QWidget>("cmdAjustar")->isHidden());
    EXPECT_TRUE(janela_.Texto_Ajuda().startsWith(QStringLiteral("       Ajuda para Exportação de Dados:\n")));

    C<QRadioButton>("optExpImp_0")->setChecked(true);
    EXPECT_EQ(cmb->itemText(0), QStringLiteral("Nenhum"));
    EXPECT_EQ(C<QGroupBox>("fraGrupos")->title(),
              QStringLiteral("Colocar os nomes importados no grupo abaixo"));
    EXPECT_EQ(C<QLabel>("lblTotAtual")->text(), QStringLiteral("Nomes importados"));
    EXPECT_FALSE(C<QWidget>("cmdAjustar")->isHidden());

    // F1 in a text box shows the help of the mode; the box does not get the key.
    auto* arquivo = C<QLineEdit>("txtArquivo");
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(arquivo, &tecla);
    EXPECT_TRUE(tecla.isAccepted());
    EXPECT_TRUE(arquivo->text().isEmpty());
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.UltimaMensagem(), janela_.Texto_Ajuda());
    EXPECT_TRUE(
        svc_.UltimaMensagem().contains(QStringLiteral("9) Clique na Pasta verde para Sair.\n\nConsulte")));

    auto* criar = C<QCheckBox>("chkCriarGrupo");
    auto* grupo = C<QLineEdit>("txtGrupo");
    criar->setChecked(true);
    EXPECT_TRUE(grupo->isEnabled());
    grupo->setText(QStringLiteral("Novos"));
    criar->setChecked(false);
    EXPECT_TRUE(grupo->text().isEmpty());
    EXPECT_FALSE(grupo->isEnabled());

    janela_.Mensagem_Result(QStringLiteral("abc"));
    janela_.Mensagem_Result(QString());
    EXPECT_TRUE(C<QPlainTextEdit>("txtResult")->toPlainText().endsWith(QStringLiteral("-abc\n-\n")));
}

TEST_F(Form1Dados, BotaoDePosicoesConfereOArquivo) {
    ASSERT_TRUE(janela_.Carregar({}, QStringLiteral("1.0")));
    auto* arquivo = C<QLineEdit>("txtArquivo");
    janela_.cmdAjustar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Informar o nome do Arquivo"));
    arquivo->setText(Digitado(Caminho(QStringLiteral("Falta.CSV"))));
    janela_.cmdAjustar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Arquivo não encontrado"));
    Grava(Caminho(QStringLiteral("Planilha.xls")), "x");
    arquivo->setText(Digitado(Caminho(QStringLiteral("Planilha.xls"))));
    janela_.cmdAjustar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("O arquivo deve ter a extenção .txt ou .csv !"));

    // A name with capitals opens the window; the name keeps its case.
    const QString dados = Caminho(QStringLiteral("Pasta Nova/Lista.CSV"));
    QDir().mkpath(Caminho(QStringLiteral("Pasta Nova")));
    Grava(dados, "x\r\n");
    arquivo->setText(Digitado(dados));
    const auto usuario = Na_Janela("frmPosicoes");
    const int antes = svc_.mensagens.size();
    janela_.cmdAjustar_Click();
    EXPECT_TRUE(usuario->Terminou());
    EXPECT_EQ(svc_.mensagens.size(), antes);
    EXPECT_EQ(arquivo->text(), Digitado(dados));
    EXPECT_TRUE(janela_.Mapa().ajustado);
}

TEST_F(Form1Dados, EscolhaDoArquivoMantemMaiusculasELembraAPasta) {
    ASSERT_TRUE(janela_.Carregar({}, QStringLiteral("1.0")));
    svc_.caminhos.enqueue(QStringLiteral("/Dados/Lista.CSV"));
    janela_.cmdProcurar2_Click();
    EXPECT_EQ(C<QLineEdit>("txtArquivo")->text(), QStringLiteral("/Dados/Lista.CSV"));
    EXPECT_EQ(Config_Ler(QStringLiteral("config"), QStringLiteral("ultima_pasta_csv")),
              QStringLiteral("/Dados"));
    janela_.cmdProcurar2_Click();  // cancelled
    EXPECT_EQ(C<QLineEdit>("txtArquivo")->text(), QStringLiteral("/Dados/Lista.CSV"));
}

// The shown window's counters show every count whole: the label's text fits its width in the font
// it is drawn in, for every count of people a register can hold (a 1 GiB file, the size bound,
// holds at most 536,870,912 lines that are not blank; people are numbered below 2,147,483,648). A
// register of 1,764,700 people read "Total: 176470", and 6,300,000 people imported "Total: 63000".
class ContagensForm1 : public JanelaDadosTeste {
protected:
    // Why the label's text does not show whole in it; empty when it does.
    static std::string Cortado(const QLabel* rotulo) {
        const QFontMetrics medidas(rotulo->font());
        const int largura =
            rotulo->contentsRect().width() - 2 * rotulo->margin() - std::max(0, rotulo->indent());
        const int texto = medidas.horizontalAdvance(rotulo->text());
        if (texto <= largura && medidas.elidedText(rotulo->text(), Qt::ElideRight, largura) == rotulo->text())
            return {};
        return QStringLiteral("\"%1\" tem %2 px e cabem %3")
            .arg(rotulo->text())
            .arg(texto)
            .arg(largura)
            .toStdString();
    }
};

TEST_F(ContagensForm1, ContagensAteOLimiteCabemNosRotulos) {
    Mostra_Ativa();
    auto* total = C<QLabel>("lblTotal");
    auto* incluidos = C<QLabel>("lblIncluidos");
    // An import of three people counts them in the label as it goes.
    const QString arquivo = Caminho(QStringLiteral("tres.txt"));
    Grava(arquivo, "Ana\r\nBeto\r\nCris\r\n");
    Posicoes({"nome"});
    Importa(arquivo);
    EXPECT_EQ(incluidos->text(), QStringLiteral("Total: 3"));
    EXPECT_EQ(total->text(), QStringLiteral("Total: 3"));
    const QFont pequeno = total->font();
    for (const qint64 n :
         {qint64(1764700), qint64(6300000), qint64(99999999), qint64(536870912), qint64(2147483647)}) {
        SCOPED_TRACE(n);
        janela_.Mostra_Total(n);
        janela_.Mostra_Incluidos(static_cast<int>(n));
        QApplication::processEvents();
        EXPECT_EQ(total->text(), QStringLiteral("Total: %1").arg(n));
        EXPECT_EQ(incluidos->text(), QStringLiteral("Total: %1").arg(n));
        EXPECT_EQ(Cortado(total), "");
        EXPECT_EQ(Cortado(incluidos), "");
        EXPECT_TRUE(total->font().bold());
    }
    // A short count goes back to the counter's own size.
    janela_.Mostra_Total(3);
    EXPECT_EQ(total->font().pointSize(), pequeno.pointSize());
    EXPECT_EQ(total->font().pointSize(), 12);
}

}  // namespace
}  // namespace vestrel::teste
