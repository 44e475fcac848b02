// The run set-up: outcomes, the printer dialog, the preview question, cancel, errors and the
// clean-up that leaves every window usable, the back reminder, long runs.

#include "core/Globais.h"
#include "designer/print/Montador_Impressao.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/ui/Impressao.h"
#include "designer/ui/frmImpressao.h"
#include "designer/ui/frmPreview.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// A designer window, a card and the set-up, printing to a PDF file.
struct Bancada {
    // The fake services record every message shown and answer the printer dialog and the questions
    // as the test sets them. Each Bancada has its own, so messages never carry over between cases.
    FakeServicos svc;
    QTemporaryDir dir;
    // The tests treat this model as ten cells, so one sheet holds ten cards and a start cell must
    // lie between 1 and 10.
    Modelo_Papel modelo = Modelo_2x5();
    QWidget desenho;
    Cartao_Teste cartao;
    // Built with the designer window as its parent. desenho is declared first, so it exists when
    // this is built and is destroyed after it.
    Impressao impressao{&desenho};
    Parametros_Impressao par;  // origin and choice come with each run
    QString arqVerso;
    Resultado_Impressao resultado;
    QString pdf;

    // Sends the printer to a PDF file on A4 with no margins, so cell positions can be read back
    // from the pages. It also writes the paper model into the temporary folder and shows the
    // designer window, whose enabled state the tests check after each run.
    Bancada() {
        pdf = dir.filePath(QStringLiteral("cartoes.pdf"));
        QPrinter& p = impressao.Impressora();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        par.Modelo_Papel = Grava_Modelo(dir.path(), modelo);
        par.Numero_Atual = 1;
        desenho.show();
    }
    // Status_Impressao is global, and resetting it keeps one case's outcome from leaking into the
    // next.
    ~Bancada() { Status_Impressao = 0; }
    // Builds a run from the test card and people, then overwrites the builder's parameters
    // wholesale with par plus this origin and choice. ASSERT_TRUE only returns from Roda, so a
    // failed build leaves resultado as it was and the calling test goes on.
    void Roda(Origem_Impressao origem, Quem_Imprimir quem, QList<int> numeros = {1, 2, 3}) {
        Resultado_Impressao falha;
        auto execucao = Montador_Impressao()
                            .Cartao_Desenhado_Por(cartao, arqVerso)
                            .Pessoas(std::make_unique<Pessoas_Teste>(numeros))
                            .Monta(falha);
        ASSERT_TRUE(execucao);
        execucao->Parametros = par;
        execucao->Parametros.Origem = origem;
        execucao->Parametros.Quem = quem;
        resultado = impressao.Pre_Impressao(*execucao);
    }
    // Returns person numbers 1 to n. For n of 0 or less the list is empty.
    QList<int> Numeros(int n) {
        QList<int> r;
        for (int i = 1; i <= n; ++i)
            r << i;
        return r;
    }
    // Any override cursor still set after a run makes this false.
    bool Cursor_Normal() const { return QApplication::overrideCursor() == nullptr; }
};

}  // namespace

TEST(ExecucaoImpressao, ImprimeEmPdfEDeixaTudoComoEstava) {
    Bancada b;
    // A portrait printer with a landscape model: the run must turn the page itself and afterwards
    // give the printer back in portrait.
    b.impressao.Impressora().setPageOrientation(QPageLayout::Portrait);
    b.modelo.Paisagem = 1;
    b.modelo.Largura = 50;
    // Rewritten after the changes, because the run reads the model from its file, not from
    // b.modelo.
    b.par.Modelo_Papel = Grava_Modelo(b.dir.path(), b.modelo);
    b.Roda(Origem_Impressao::Desenho, Quem_Imprimir::Todos);
    EXPECT_EQ(Status_Impressao, 0);
    EXPECT_TRUE(b.svc.mensagens.isEmpty()) << b.svc.UltimaMensagem().toStdString();
    const QList<QImage> paginas = Le_Paginas_Pdf(b.pdf);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_GT(paginas[0].width(), paginas[0].height());  // landscape for the run
    EXPECT_EQ(Celulas_Impressas(paginas, b.modelo).join(' '),
              QStringLiteral("p1 1,1=F1 p1 1,2=F2 p1 1,3=F3"));
    // The printer is put back and the windows are left as they were.
    EXPECT_EQ(b.impressao.Impressora().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(b.impressao.Janela_Progresso(), nullptr);
    EXPECT_TRUE(b.desenho.isEnabled());
    EXPECT_TRUE(b.Cursor_Normal());
    EXPECT_EQ(b.svc.dormido, 100 + 150 + 500);
}

TEST(ExecucaoImpressao, ResultadosDasSaidasAntecipadas) {
    struct Caso {
        const char* nome;
        std::function<void(Bancada&)> prepara;
        int origem;
        int status;
        QString mensagem;  // part of the last message ("" none)
    };
    // Each case stops the run before any card is drawn. The expected status is checked both in
    // Status_Impressao and in the result's own code.
    const QList<Caso> casos = {
        {"sem modelo", [](Bancada& b) { b.par.Modelo_Papel.clear(); }, 2, 1, "Escolher um Modelo de papel."},
        {"modelo ausente", [](Bancada& b) { b.par.Modelo_Papel = b.dir.filePath(QStringLiteral("x.vpm")); },
         2, 1, "Modelo de papel não encontrado."},
        {"modelo sem linhas",
         [](Bancada& b) {
             b.modelo.Linhas = 0;
             b.par.Modelo_Papel = Grava_Modelo(b.dir.path(), b.modelo);
         },
         3, 1, "Modelo de papel inválido"},
        {"modelo ilegível",
         [](Bancada& b) {
             // QFile closes when the lambda returns, so the bytes are on disk before the run reads
             // the model.
             QFile f(b.par.Modelo_Papel);
             f.open(QIODevice::WriteOnly);
             f.write("lixo");
         },
         2, 1, "Modelo de papel inválido"},
        {"célula inicial 0", [](Bancada& b) { b.par.Posicao = 0; }, 2, 1, "de 1 a 10."},
        {"célula inicial 11", [](Bancada& b) { b.par.Posicao = 11; }, 3, 1, "de 1 a 10."},
        {"diálogo cancelado", [](Bancada& b) { b.svc.impressoraAceita = false; }, 2, 2, ""},
        {"prévia recusada",
         [](Bancada& b) {
             // Cell 7 leaves cells 7 to 10, four cards, on the first sheet. The other 32 of the 36
             // cards need four more sheets at ten each.
             b.par.Copias = 4;
             b.par.Posicao = 7;  // 4 x 9 cards from cell 7: 5 sheets, not 4
             // The queued No answers the preview question, which gives status 3.
             b.svc.respostas.enqueue(Resposta::Nao);
         },
         3, 3, "prévusualizar 5 páginas ?"},
        {"sem impressora", [](Bancada& b) { b.svc.temImpressora = false; }, 3, 5,
         "É necessário ter uma impressora configurada para poder imprimir ou visualizar."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Bancada b;
        c.prepara(b);
        // Nine people in every case, so the refused-preview case has enough cards to need five
        // sheets.
        b.Roda(static_cast<Origem_Impressao>(c.origem), Quem_Imprimir::Todos, b.Numeros(9));
        EXPECT_EQ(Status_Impressao, c.status);
        EXPECT_EQ(b.resultado.Codigo(), c.status);
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(b.svc.mensagens.isEmpty()) << b.svc.UltimaMensagem().toStdString();
        else
            EXPECT_TRUE(b.svc.UltimaMensagem().contains(c.mensagem)) << b.svc.UltimaMensagem().toStdString();
        EXPECT_EQ(b.cartao.desenhos, 0);  // nothing printed
        EXPECT_EQ(b.impressao.Janela_Progresso(), nullptr);
        EXPECT_EQ(b.impressao.Janela_Previa(), nullptr);
        EXPECT_TRUE(b.desenho.isEnabled());
        EXPECT_TRUE(b.Cursor_Normal());
        // Each attach of the back during the stopped run is matched by a release.
        EXPECT_EQ(b.cartao.liberacoes, b.cartao.anexacoes);
    }
}

TEST(ExecucaoImpressao, PreviaDeQuatroFolhasNaoPerguntaEMostraAsPaginas) {
    Bancada b;
    // 40 cards fill exactly four sheets. Unlike the five-sheet case above, no question is asked,
    // so an empty reply queue is enough.
    b.par.Copias = 4;                // 4 x 10 cards: 4 sheets
    // Had the dialog been shown it would be cancelled and the status would be 2, so a status of 0
    // shows it was skipped.
    b.svc.impressoraAceita = false;  // a preview never shows the printer dialog
    b.Roda(Origem_Impressao::Previa, Quem_Imprimir::Todos, b.Numeros(10));
    EXPECT_EQ(Status_Impressao, 0);
    EXPECT_TRUE(b.svc.mensagens.isEmpty()) << b.svc.UltimaMensagem().toStdString();
    frmPreview* previa = b.impressao.Janela_Previa();
    ASSERT_NE(previa, nullptr);
    EXPECT_TRUE(previa->isVisible());
    EXPECT_FALSE(b.desenho.isEnabled());  // until the preview closes
    // One entry per sheet.
    EXPECT_EQ(previa->cmbPagina->count(), 4);
    EXPECT_EQ(previa->Pagina_Mostrada(), 1);
    // Closing the preview with Voltar is what gives the designer back.
    previa->cmdVoltar->click();
    EXPECT_TRUE(b.desenho.isEnabled());
}

TEST(ExecucaoImpressao, CancelarNaJanelaDeProgressoEncerraAExecucao) {
    // The designer is disabled while the print-options window that starts the run is open; the
    // progress window's Cancel works all the same. Closing the window as the window manager does
    // (Alt+F4, the title bar) is Cancel too: no run goes on with no way left to stop it.
    enum class Como { Botao, Fechar };
    struct Caso {
        int origem;
        bool desenhoHabilitado;
        Como como;
    };
    // Both origins with the designer enabled and disabled, plus the window-manager close once for
    // each origin.
    const Caso casos[] = {{2, true, Como::Botao},  {3, true, Como::Botao},  {2, false, Como::Botao},
                          {3, false, Como::Botao}, {2, true, Como::Fechar}, {3, false, Como::Fechar}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origem);
        SCOPED_TRACE(c.desenhoHabilitado);
        SCOPED_TRACE(c.como == Como::Botao ? "Cancelar" : "fechar a janela");
        Bancada b;
        b.desenho.setEnabled(c.desenhoHabilitado);
        // Runs before each draw with its number, and at the third draw stops the run from inside
        // it, the way a user's action arrives while cards are being drawn. It captures b and c by
        // reference, which holds because Roda returns within the same iteration.
        b.cartao.antes = [&b, &c](int desenho) {
            if (desenho != 3)
                return;
            frmImpressao* progresso = b.impressao.Janela_Progresso();
            ASSERT_TRUE(progresso);
            ASSERT_TRUE(progresso->isVisible());
            if (c.como == Como::Botao) {
                EXPECT_TRUE(progresso->cmdCancelar->isEnabled());
                progresso->cmdCancelar->click();
            } else {
                // The close the platform delivers for the window manager's close.
                ASSERT_TRUE(QTest::qWaitForWindowExposed(progresso));
                progresso->windowHandle()->close();
                EXPECT_FALSE(progresso->isVisible());
            }
        };
        b.Roda(static_cast<Origem_Impressao>(c.origem), Quem_Imprimir::Todos, b.Numeros(6));
        EXPECT_EQ(Status_Impressao, 4);
        // The third draw is counted even though the stop came before it. The PDF below still holds
        // only the first two cards.
        EXPECT_EQ(b.cartao.desenhos, 3);
        EXPECT_EQ(b.impressao.Janela_Progresso(), nullptr);
        EXPECT_EQ(b.impressao.Janela_Previa(), nullptr);  // the preview is dropped
        // The designer's enabled state is restored to what it was before the run, enabled or not.
        EXPECT_EQ(b.desenho.isEnabled(), c.desenhoHabilitado);
        EXPECT_TRUE(b.Cursor_Normal());
        if (c.origem == 2) {  // the cards already sent stay in the document
            EXPECT_EQ(Celulas_Impressas(Le_Paginas_Pdf(b.pdf), b.modelo).join(' '),
                      QStringLiteral("p1 1,1=F1 p1 1,2=F2"));
        }
    }
}

TEST(ExecucaoImpressao, ErroDuranteAExecucaoTerminaComResultado1ELimpa) {
    Bancada b;
    b.par.Verso_ao_lado = true;
    // With the back beside each front, three people give six draws. The fourth throws, so the run
    // fails after three cards are done.
    b.cartao.antes = [](int desenho) {
        if (desenho == 4)
            throw std::runtime_error("Imagem ilegível.");
    };
    b.Roda(Origem_Impressao::Desenho, Quem_Imprimir::Todos);
    EXPECT_EQ(Status_Impressao, 1);
    // The caller shows the error; the set-up and the engine show nothing.
    EXPECT_TRUE(b.svc.mensagens.isEmpty()) << b.svc.UltimaMensagem().toStdString();
    // The run's fixed prefix followed by the exception's own text.
    EXPECT_EQ(b.resultado.Mensagem_Erro(), QStringLiteral("Erro na impressão. Imagem ilegível."));
    EXPECT_FALSE(b.resultado.Recusa);
    EXPECT_EQ(b.cartao.liberacoes, 1);  // back released
    EXPECT_EQ(b.cartao.fins, 1);        // photo box emptied
    EXPECT_EQ(b.impressao.Janela_Progresso(), nullptr);
    EXPECT_TRUE(b.desenho.isEnabled());
    // Every top-level window is checked, not only the designer, so no window is left disabled by
    // the failed run.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(b.Cursor_Normal());
    // The engine is no longer running, so the next start below is not refused as a second run.
    EXPECT_FALSE(b.impressao.Motor().Em_Execucao());

    // The next run works.
    b.cartao.antes = nullptr;
    b.svc.mensagens.clear();
    // Verso_ao_lado is still set, so three people give six cells.
    b.Roda(Origem_Impressao::Desenho, Quem_Imprimir::Todos);
    EXPECT_EQ(Status_Impressao, 0);
    EXPECT_EQ(Celulas_Impressas(Le_Paginas_Pdf(b.pdf), b.modelo).size(), 6);
}

TEST(ExecucaoImpressao, SegundoInicioDuranteUmaExecucaoERecusado) {
    Bancada b;
    int statusDentro = -1;
    // At the second draw a new run is started from inside the first. Building it succeeds; only
    // its start is refused.
    b.cartao.antes = [&b, &statusDentro](int desenho) {
        if (desenho == 2) {
            b.Roda(Origem_Impressao::Desenho, Quem_Imprimir::Todos);
            // Read right after the refused start: the refusal leaves the status at 0 and sets no
            // error code.
            statusDentro = Status_Impressao;
        }
    };
    b.Roda(Origem_Impressao::Desenho, Quem_Imprimir::Todos);
    EXPECT_EQ(statusDentro, 0);
    EXPECT_TRUE(b.svc.Mostrou(QStringLiteral("Já existe uma impressão em andamento.")));
    EXPECT_EQ(Status_Impressao, 0);
    // Only the outer run's three people were drawn; the refused run drew none.
    EXPECT_EQ(b.cartao.desenhos, 3);
}

TEST(ExecucaoImpressao, LembreteDoVerso) {
    struct Caso {
        int origem;
        bool aoLado, versoCarregado, comArquivo;
        QString texto;  // "" no reminder
    } casos[] = {
        {2, false, false, true,
         "Este cartão possui verso.\nPara imprimir coloque as folhas do lado inverso e na ordem certa, "
         "clique em "
         "Verso e mande imprimir."},
        {3, false, false, true,
         "Este cartão possui verso.\nPara visualizar, clique em Verso e mande visualizar de novo."},
        {2, true, false, true, ""},
        {2, false, true, true, ""},
        {2, false, false, false, ""},
    };
    for (const Caso& c : casos) {
        Bancada b;
        const QString verso = b.dir.filePath(QStringLiteral("c_Verso.vcb"));
        // Opening for writing creates an empty back file, which QFile closes when the block ends.
        // The reminder needs the file to exist, the back not beside and the back not already
        // loaded. Each of the last three cases drops one of these conditions.
        if (c.comArquivo) {
            QFile f(verso);
            f.open(QIODevice::WriteOnly);
        }
        b.arqVerso = verso;
        b.par.Verso_ao_lado = c.aoLado;
        b.par.Verso_Carregado = c.versoCarregado;
        b.Roda(static_cast<Origem_Impressao>(c.origem), Quem_Imprimir::Todos);
        EXPECT_EQ(Status_Impressao, 0);
        // The whole last message is compared, so an empty text means no message was shown at all.
        EXPECT_EQ(b.svc.UltimaMensagem(), c.texto);
    }
}

TEST(ExecucaoImpressao, TotaisDaJanelaDeProgressoContamOQueSeImprime) {
    // People 1 to 5 on the 2 x 5 model; the totals shown match what the run fills.
    struct Caso {
        // Each row gives the totals the progress labels must show, written as "/n", for people 1
        // to 5 and ten cells. From cell 7, five people fill cells 7 to 10 of sheet one and one
        // cell of sheet two, giving /5 and /2. Asking for 4 from person 3 leaves only 3, 4 and 5,
        // so 2 copies give /6, on one sheet from cell 1 and on two sheets from cell 6. Duplex puts
        // three fronts on one sheet and three backs on another, giving /6 and /2.
        const char* nome;
        int quem;
        int64_t pessoas;
        const char* atual;
        int copias;
        int64_t posicao;
        bool aoLado, duplex;
        const char *cartoes, *folhas, *copiasTot;
    } casos[] = {
        {"três pessoas", 2, 3, "1", 1, 1, false, false, "/3", "/1", "/1"},
        {"verso ao lado", 2, 3, "1", 1, 1, true, false, "/6", "/1", "/1"},
        {"duplex", 2, 3, "1", 1, 1, false, true, "/6", "/2", "/1"},
        {"da célula 7", 1, 0, "", 1, 7, false, false, "/5", "/2", "/1"},
        {"pessoa atual, 3 cópias", 0, 1, "2", 3, 1, false, false, "/3", "/1", "/3"},
        {"4 pedidas, 3 restantes", 2, 4, "3", 2, 1, false, false, "/6", "/1", "/2"},
        {"4 pedidas, 3 restantes, célula 6", 2, 4, "3", 2, 6, false, false, "/6", "/2", "/2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FakeServicos svc;
        QTemporaryDir dir;
        Parametros_Impressao par;
        par.Modelo_Papel = Grava_Modelo(dir.path(), Modelo_2x5());
        par.Pessoas = c.pessoas;
        if (*c.atual)
            par.Numero_Atual = QString::fromUtf8(c.atual).toInt();
        par.Quem = static_cast<Quem_Imprimir>(c.quem);
        par.Copias = c.copias;
        par.Posicao = c.posicao;
        par.Verso_ao_lado = c.aoLado;
        par.Duplex = c.duplex;
        // Counts drawn cards on a fixed A4 page and writes no file, so the engine runs without any
        // printer.
        struct Saida_Contagem final : Saida_Impressao {
            int64_t cartoes = 0;
            void Prepara(bool, bool) override {}
            QSizeF Pagina_mm() const override { return {210, 297}; }
            void Nova_Folha(int64_t) override {}
            void Desenha_Cartao(const QImage&, const QRectF&) override { ++cartoes; }
            void Termina() override {}
        } saida;
        frmImpressao progresso;
        Pessoas_Teste pessoas({1, 2, 3, 4, 5});
        Cartao_Teste cartao;
        Motor_Impressao motor;
        // Calls the engine directly, without Impressao, with the progress window given to receive
        // the totals.
        const Resultado_Impressao r = motor.Imprimir_Cartao(cartao, pessoas, par, saida, &progresso);

        EXPECT_TRUE(r.Feita());
        EXPECT_TRUE(svc.mensagens.isEmpty()) << svc.UltimaMensagem().toStdString();
        EXPECT_EQ(progresso.lblImCartTot->text(), QString::fromUtf8(c.cartoes));
        EXPECT_EQ(progresso.lblImPagTot->text(), QString::fromUtf8(c.folhas));
        EXPECT_EQ(progresso.lblImCopTot->text(), QString::fromUtf8(c.copiasTot));
        // The counters end on the totals: the run filled exactly what it announced.
        EXPECT_EQ(QStringLiteral("/") + progresso.lblImCart->text(), progresso.lblImCartTot->text());
        EXPECT_EQ(QStringLiteral("/") + progresso.lblImPag->text(), progresso.lblImPagTot->text());
        EXPECT_EQ(QStringLiteral("/") + progresso.lblImCop->text(), progresso.lblImCopTot->text());
        // The sheet count the result reports matches the announced total.
        EXPECT_EQ(QStringLiteral("/%1").arg(r.Folhas), progresso.lblImPagTot->text());
    }
}

TEST(ExecucaoImpressao, CemMilPessoasComBarraNaFaixaDasCelulas) {
    // A small card so that the run stays quick; the counters are what matter.
    FakeServicos svc;
    QTemporaryDir dir;
    Modelo_Papel m = Modelo_2x5();
    m.Largura = 3;
    m.Altura = 3;
    Parametros_Impressao par;
    par.Modelo_Papel = Grava_Modelo(dir.path(), m);
    // With the back beside each front, 100,000 people give 200,000 cards, and at ten cells a sheet
    // that makes 20,000 sheets.
    par.Verso_ao_lado = true;

    struct Saida_Contagem final : Saida_Impressao {
        int64_t folhas = 0, cartoes = 0;
        void Prepara(bool, bool) override {}
        QSizeF Pagina_mm() const override { return {210, 297}; }
        // Keeps the number given for the latest sheet.
        void Nova_Folha(int64_t n) override { folhas = n; }
        void Desenha_Cartao(const QImage&, const QRectF&) override { ++cartoes; }
        void Termina() override {}
    } saida;
    frmImpressao progresso;
    int maiorBarra = 0;
    QList<int> numeros;
    for (int i = 1; i <= 100000; ++i)
        numeros << i;
    Pessoas_Teste pessoas(numeros);
    Cartao_Teste cartao;
    // Sampled before each draw, so it records how far the bar got while the run was still going.
    cartao.antes = [&](int) { maiorBarra = std::max(maiorBarra, progresso.Largura_Barra()); };
    Motor_Impressao motor;
    const Resultado_Impressao r = motor.Imprimir_Cartao(cartao, pessoas, par, saida, &progresso);

    EXPECT_TRUE(r.Feita());
    EXPECT_EQ(saida.cartoes, 200000);
    EXPECT_EQ(r.Folhas, 20000);
    EXPECT_EQ(r.Celulas, 200000);
    EXPECT_EQ(progresso.lblImCartTot->text(), QStringLiteral("/200000"));
    EXPECT_EQ(progresso.lblImPagTot->text(), QStringLiteral("/20000"));
    EXPECT_EQ(progresso.lblImCart->text(), QStringLiteral("200000"));
    EXPECT_EQ(progresso.lblImPag->text(), QStringLiteral("20000"));
    EXPECT_GT(maiorBarra, progresso.Largura_Total_Barra() / 2);  // the bar moved during the run
    // At the end the bar is full.
    EXPECT_EQ(progresso.Largura_Barra(), progresso.Largura_Total_Barra());
}
