// The listings window: choosing, printing to a PDF file through the printer dialog, cancelling,
// errors, and the font and colour buttons.

#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "tests/core/test_banco_apoio.h"
#include "tests/support/FakeJanelaPrincipal.h"

#include "core/ui/Cores.h"
#include "dialogs/frmListagens.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace vestrel::teste {

namespace {

// Runs pdftotext with -layout and "-" as the output so the text comes back on standard output,
// waits up to 60 seconds, and decodes that output as UTF-8; if nothing was read, the result is
// empty and every contains check that follows fails.
QString Pdf_Texto(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Fixture for the listings window. It builds a register of eight people, gives person 2 two groups
// and opens it as the current database. It then points the window's own printer at a PDF file, so
// every print the tests trigger lands in a file they can read back.
class JanelaListagens : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // The user name must be set before the window prints, since the full listing is expected
        // to show it.
        Config().nome_usuario = QStringLiteral("Clube Azul");
        const QString c = NovoBanco();
        {
            // The connection exists only inside this block, so it is gone before Abre_Banco opens
            // the same file.
            db::Conexao con = db::Conexao::Abrir(c, kSenhaTeste);
            for (int i = 1; i <= 8; ++i)
                InserePessoa(con, i, QStringLiteral("Pessoa %1").arg(i));
            // Person 2 belongs to groups 5 and 9; through principal_.grupos below these become "A"
            // and "B", which the full listing shows as "Grupos: A / B".
            con.Executar(
                QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES "
                               "(2, 5), (2, 9)"));
        }
        ASSERT_TRUE(Abre_Banco(c));
        // Group names and the label of free field 3 come from the fake main window, not from the
        // register.
        principal_.grupos = {{9, QStringLiteral("B")}, {5, QStringLiteral("A")}};
        principal_.rotulos[3] = QStringLiteral("Time:");
        pdf_ = Caminho(QStringLiteral("listagem.pdf"));
        janela_ = std::make_unique<frmListagens>();
        // Setting PdfFormat and a file name on this printer makes printing write that file, while
        // svc_.impressoraAceita still decides whether the printer dialog lets the print go ahead.
        QPrinter& p = janela_->Impressora();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf_);
    }
    void TearDown() override {
        // The window is destroyed before the base fixture tears down the database it reads from.
        janela_.reset();
        Config().nome_usuario.clear();
        // Cancela_Impressao lives outside the window, so it is cleared here to keep one test's
        // value out of the next.
        Cancela_Impressao = false;
        BancoTeste::TearDown();
    }

    // Idle: every choice enabled, Cancel hidden.
    void Espera_Ociosa() const {
        // Each widget is checked on its own, and a failure names it by object name.
        for (QWidget* w :
             std::initializer_list<QWidget*>{janela_->cmdCor, janela_->cmdFonte, janela_->cmdVoltar,
                                             janela_->cmdImprimir, janela_->opt1[0], janela_->opt1[1]})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(janela_->cmdCancelar->isHidden());
        EXPECT_FALSE(janela_->Imprimindo());
    }

    FakeJanelaPrincipal principal_;
    QString pdf_;
    std::unique_ptr<frmListagens> janela_;
};

// Two ways that nothing is printed: with no option chosen, a message is shown and no file appears;
// with an option chosen but the printer dialog refused, no message is shown and no file appears,
// and the window is idle again.
TEST_F(JanelaListagens, SemOpcaoOuComDialogoCanceladoNadaSai) {
    janela_->cmdImprimir->click();
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Escolha uma opção de impressão."));
    EXPECT_FALSE(QFile::exists(pdf_));

    janela_->opt1[0]->setChecked(true);
    // With impressoraAceita set to false, the fake service answers the printer dialog as
    // cancelled.
    svc_.impressoraAceita = false;
    svc_.mensagens.clear();
    janela_->cmdImprimir->click();
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf_));
    Espera_Ociosa();
}

TEST_F(JanelaListagens, FichaCompletaComRotulosEGruposDaJanelaPrincipal) {
    // Moves to the last of the eight records, position 7 counting from zero, so that after
    // printing all records the position can be checked as unchanged.
    Rs_Clientes.Ultima();
    janela_->opt1[0]->setChecked(true);
    janela_->cmdImprimir->click();
    const QString t = Pdf_Texto(pdf_);
    EXPECT_TRUE(t.contains(QStringLiteral("Data:14/12/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Clube Azul")));
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(t.contains(QStringLiteral("NOME: Pessoa %1").arg(i))) << i;
    EXPECT_TRUE(t.contains(QStringLiteral("Grupos: A / B")));
    EXPECT_TRUE(t.contains(QStringLiteral("Time:")));
    EXPECT_TRUE(t.contains(QStringLiteral("---FIM---")));
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).AbsolutePosition(),
              7);  // the person shown does not move
    Espera_Ociosa();
    EXPECT_TRUE(janela_->isVisible() || !janela_->result());  // the window stays open
}

// Option 1 prints only the names: the header and end marker appear, but no per-record "NOME:"
// lines.
TEST_F(JanelaListagens, ListagemDeNomes) {
    janela_->opt1[1]->setChecked(true);
    janela_->cmdImprimir->click();
    const QString t = Pdf_Texto(pdf_);
    EXPECT_TRUE(t.contains(QStringLiteral("Dados selecionados")));
    EXPECT_TRUE(t.contains(QStringLiteral("---FIM---")));
    EXPECT_FALSE(t.contains(QStringLiteral("NOME:")));
}

TEST_F(JanelaListagens, CancelarDuranteAImpressao) {
    janela_->opt1[0]->setChecked(true);
    bool visivel = false;
    // The zero-delay timer can only fire when events are processed inside the click below, so it
    // sees the buttons mid-print: Cancel shown and enabled, Print disabled. It then clicks Cancel.
    QTimer::singleShot(0, janela_.get(), [&] {
        visivel = !janela_->cmdCancelar->isHidden() && janela_->cmdCancelar->isEnabled() &&
                  !janela_->cmdImprimir->isEnabled();
        janela_->cmdCancelar->click();
    });
    janela_->cmdImprimir->click();
    EXPECT_TRUE(visivel);
    const QString t = Pdf_Texto(pdf_);
    // The cancel takes effect after the first record: Pessoa 1 is printed, Pessoa 2 is not, and
    // the end marker is still written.
    EXPECT_TRUE(t.contains(QStringLiteral("NOME: Pessoa 1")));
    EXPECT_FALSE(t.contains(QStringLiteral("Pessoa 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("---FIM---")));
    Espera_Ociosa();
}

TEST_F(JanelaListagens, ErroNoBancoTerminaComMensagemEJanelaOciosa) {
    // Without CLIENTES_GRUPOS, reading a person's groups fails partway through the full listing.
    Db_Atual->Executar(QStringLiteral("DROP TABLE CLIENTES_GRUPOS"));
    janela_->opt1[0]->setChecked(true);
    janela_->cmdImprimir->click();
    ASSERT_FALSE(svc_.mensagens.isEmpty());
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith(QStringLiteral("Erro na impressão da listagem. ")));
    Espera_Ociosa();
    // The document was ended and can be read, with what was printed before the error.
    EXPECT_TRUE(Pdf_Texto(pdf_).contains(QStringLiteral("Relatório")));
    // A second print starts afresh.
    svc_.mensagens.clear();
    janela_->opt1[1]->setChecked(true);
    janela_->cmdImprimir->click();
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_TRUE(Pdf_Texto(pdf_).contains(QStringLiteral("---FIM---")));
}

TEST_F(JanelaListagens, FonteECorEscolhidas) {
    const Fonte_Listagem inicial = janela_->Fonte_Escolhida();
    // svc_.fonte and svc_.cor are still unset here, so both fake dialogs act as cancelled and the
    // chosen font must stay as it was.
    janela_->cmdFonte->click();  // cancelled
    janela_->cmdCor->click();
    EXPECT_EQ(janela_->Fonte_Escolhida(), inicial);

    // 10.5 points shows the split: the label keeps 10.5 exactly, while Fonte_Escolhida stores a
    // whole size, and 10.5 rounds to 10.
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(10.5);
    f.setBold(true);
    svc_.fonte = f;
    svc_.cor = 0x0000FF;
    janela_->cmdFonte->click();
    janela_->cmdCor->click();
    const Fonte_Listagem e = janela_->Fonte_Escolhida();
    EXPECT_EQ(e.Tam_Fonte, 10);  // halves to even
    EXPECT_TRUE(e.Negrito_Fonte);
    EXPECT_FALSE(e.Italico_Fonte);
    EXPECT_EQ(e.Cor_Fonte, 0x0000FFu);
    EXPECT_TRUE(janela_->lblFonte->font().bold());
    EXPECT_DOUBLE_EQ(janela_->lblFonte->font().pointSizeF(), 10.5);
    EXPECT_EQ(Cor_Texto_De(janela_->lblFonte), 0x0000FFu);
}

}  // namespace vestrel::teste
