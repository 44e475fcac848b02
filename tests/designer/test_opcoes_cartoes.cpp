// The print-options window and the direct print of the default card: captions, messages, the
// people, copies and start cell that reach the PDF, the back road and the card left untouched.

#include "core/Arquivo_Guardado.h"
#include "core/Banco.h"
#include "core/Pessoa.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/print/Tipos_Impressao.h"
#include "designer/ui/Comandos_Impressao.h"
#include "designer/ui/Impressao.h"
#include "designer/ui/Impressao_Direta.h"
#include "designer/ui/frmOpcoesCartoes.h"
#include "support/Imagens_Ruins.h"
#include "test_desenho_apoio.h"
#include "test_impressao_apoio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

class OpcoesCartoes : public DesenhoBancoTeste {
protected:
    void SetUp() override {
        DesenhoBancoTeste::SetUp();
        for (int n = 1; n <= 10; ++n) {
            Db_Atual->Executar(QStringLiteral("INSERT INTO CLIENTES (numero, nome, nome_sem_acento, sel) "
                                              "VALUES (?, ?, ?, 'N')"),
                               {n, QStringLiteral("Pessoa %1").arg(n), QStringLiteral("PESSOA %1").arg(n)});
            QImage foto(300, 200, QImage::Format_RGB32);
            foto.fill(Cor_Celula(n, false));
            foto.save(Pasta_Fotos + QStringLiteral("/%1P01.jpg").arg(n, 5, 10, QLatin1Char('0')), "JPG", 100);
        }
        Abre_Clientes();
        principal_.numero = 2;
        principal_.pessoa = Le_Pessoa(Db_Atual, 2);
        principal_.nome = QStringLiteral("Pessoa 2");
        principal_.total = 10;
        modelo = Modelo_2x5();
        cartao = Grava_Cartao(QStringLiteral("cracha.vcb"));
    }
    // A front of one photo over the whole card on the 2 x 5 model; `verso`: a back file too,
    // a background of the back's colour.
    QString Grava_Cartao(const QString& nome, bool verso = false, int aoLado = 0) {
        Cartao c;
        c.Lado = QStringLiteral("F");
        c.Arquivo_Cartao = Caminho(QStringLiteral("cartoes/") + nome);
        c.ArqCartaoVerso = Arquivo_Verso_De(c.Arquivo_Cartao);
        c.Verso_ao_lado = aoLado;
        c.Modelo_Papel = trabalho_.Curto(Grava_Modelo(dir_.path(), modelo));
        Objeto_Cartao foto;
        foto.Tipo = Tipo_Objeto::FOTO;
        foto.Largura = 321;
        foto.Altura = 214;
        foto.Foto_Num = 1;
        foto.Espessura = 1;
        c.Acrescenta_Objeto(foto);
        EXPECT_TRUE(Grava_dados_Cartao(c));
        if (verso) {
            Cartao v;
            v.Lado = QStringLiteral("V");
            v.Arquivo_Cartao = c.Arquivo_Cartao;
            v.ArqCartaoVerso = c.ArqCartaoVerso;
            v.Modelo_Papel = c.Modelo_Papel;
            v.Fundo = QImage(200, 130, QImage::Format_RGB32);
            v.Fundo.fill(Cor_Celula(9, true));
            EXPECT_TRUE(Grava_dados_Cartao(v));
        }
        return c.Arquivo_Cartao;
    }

    // The program's print service, kept for the test, printing into a PDF.
    void Impressora_Pdf() {
        servico_ = Impressao::Do_Programa();
        QPrinter& p = servico_->Impressora();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(Pdf());
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    // The one designer, loaded hidden, printing into the PDF with the program's print service.
    frmDesenho* Desenho_Pdf() {
        Impressora_Pdf();
        frmDesenho* d = frmDesenho::Carrega(Comandos_Impressao());
        EXPECT_EQ(&d->Impressao_Cartoes(), servico_.get());
        return d;
    }
    QStringList Celulas() { return Celulas_Impressas(Le_Paginas_Pdf(Pdf()), modelo); }

    Modelo_Papel modelo;
    QString cartao;
    std::shared_ptr<Impressao> servico_;
};

void Clica(QToolButton* b, int vezes) {
    for (int i = 0; i < vezes; ++i)
        b->click();
}

}  // namespace

TEST_F(OpcoesCartoes, LegendasDoNomeEAsSetasQueParamEm1) {
    struct Caso {
        QString nome;
        QString terceira;
    };
    const Caso casos[] = {
        {QStringLiteral("Maria Aparecida da Silva1"),
         QStringLiteral("Pessoas a partir da atual (Maria Aparecida da)")},
        {QStringLiteral("Maria Aparecida Silv"),
         QStringLiteral("Pessoas a partir da atual (Maria Aparecida Silv)")},
    };
    for (const Caso& c : casos) {
        principal_.nome = c.nome;
        principal_.total = 7;
        frmOpcoesCartoes j(Origem_Impressao::Principal, nullptr);
        EXPECT_EQ(j.lblFulano->text(), QStringLiteral("Somente ") + c.nome);
        EXPECT_EQ(j.lblOutros->text(), QStringLiteral("Para todas as 7 pessoas"));
        EXPECT_EQ(j.lblnPessoas->text(), c.terceira);
        EXPECT_EQ(j.Escolha(), -1);
        Clica(j.cmdSetaUp, 3);
        Clica(j.cmdSetaDown, 5);
        Clica(j.cmdSetaUp2, 2);
        EXPECT_EQ(j.lblCopias->text(), QStringLiteral("1"));
        EXPECT_EQ(j.lblPosicao->text(), QStringLiteral("3"));
        Clica(j.cmdSetaUp3, 1);
        EXPECT_EQ(j.lblPessoas->text(), QStringLiteral("2"));
        EXPECT_EQ(j.Escolha(), 2);
        EXPECT_TRUE(j.cmdSetaUp->autoRepeat());
        EXPECT_FALSE(j.cmdSetaUp3->autoRepeat());
    }
    // Opened from the designer there is no card to choose.
    frmOpcoesCartoes d(Origem_Impressao::Previa, nullptr);
    EXPECT_TRUE(d.fraCartao->isHidden());
    EXPECT_EQ(d.cmdImprimir->toolTip(), QStringLiteral("Visualizar"));
}

TEST_F(OpcoesCartoes, DoDesenhoTresCopiasDeSetePessoasAPartirDaCelula5) {
    frmDesenho* d = Desenho_Pdf();
    ASSERT_TRUE(d->tb_Abrir(cartao));
    d->tb_Imprimir();
    frmOpcoesCartoes* j = frmOpcoesCartoes::Aberta();
    ASSERT_NE(j, nullptr);
    EXPECT_FALSE(d->isEnabled());
    EXPECT_TRUE(j->fraCartao->isHidden());
    Clica(j->cmdSetaUp, 2);
    Clica(j->cmdSetaUp2, 4);
    Clica(j->cmdSetaUp3, 6);
    EXPECT_EQ(j->lblPessoas->text(), QStringLiteral("7"));
    j->cmdImprimir_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmOpcoesCartoes::Aberta(), nullptr);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_EQ(Status_Impressao, 0);

    const QStringList celulas = Celulas();
    ASSERT_EQ(celulas.size(), 21) << celulas.join(' ').toStdString();
    EXPECT_TRUE(celulas.first().startsWith(QStringLiteral("p1 1,5="))) << celulas.first().toStdString();
    for (int n = 2; n <= 8; ++n)
        EXPECT_EQ(celulas.filter(QStringLiteral("=F%1").arg(n)).size(), 3) << n;
    EXPECT_EQ(frmDesenho::Carregado(), d);  // the designer stays for designing
}

TEST_F(OpcoesCartoes, MensagensDeImprimir) {
    struct Caso {
        std::optional<int> numero;
        int escolha;
        QString cartao;
        QString mensagem;
        bool fecha;
    };
    const QString inexistente = Caminho(QStringLiteral("cartoes/nao.vcb"));
    const Caso casos[] = {
        {std::nullopt, 0, cartao, QStringLiteral("Escolha uma pessoa na tela principal primeiro."), true},
        {2, -1, cartao, QStringLiteral("Informe para quem deseja imprimir/visualizar."), false},
        {2, 0, QString(), QStringLiteral("Informe o nome do cartão."), false},
        {2, 0, inexistente, QStringLiteral("Cartão informado não encontrado."), false},
    };
    for (const Caso& c : casos) {
        principal_.numero = c.numero;
        principal_.chamadas.clear();
        frmOpcoesCartoes* j = frmOpcoesCartoes::Abre(Origem_Impressao::Principal, nullptr, c.cartao);
        EXPECT_TRUE(principal_.chamadas.contains(QStringLiteral("Habilita(0)")));
        j->Escolhe(c.escolha);
        j->cmdImprimir_Click();
        EXPECT_EQ(svc_.UltimaMensagem(), c.mensagem);
        EXPECT_EQ(frmOpcoesCartoes::Aberta() == nullptr, c.fecha) << c.mensagem.toStdString();
        EXPECT_EQ(frmDesenho::Carregado(), nullptr);
        if (frmOpcoesCartoes::Aberta())
            frmOpcoesCartoes::Aberta()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(principal_.chamadas.last(), QStringLiteral("Habilita(1)"));
    }
}

// The card chosen in the window, or the paper model that card names, is a FIFO, a symlink to
// one, a symlink to /dev/zero, a folder or a file past its kind's size bound: the print click
// answers at once with the message for a file it cannot read, and nothing is printed.
TEST_F(OpcoesCartoes, CartaoOuModeloQueNaoEArquivoNaoPrendeAImpressao) {
    Impressora_Pdf();
    const QString pastaCartoes = Caminho(QStringLiteral("ruins_cartao"));
    const QString pastaModelos = Caminho(QStringLiteral("ruins_modelo"));
    ASSERT_TRUE(QDir().mkpath(pastaCartoes) && QDir().mkpath(pastaModelos));
    const Caminhos_Ruins cartoes(pastaCartoes, Maior_Arquivo_Cartao, QStringLiteral(".vcb"));
    const Caminhos_Ruins modelos(pastaModelos, Maior_Arquivo_Modelo, QStringLiteral(".vpm"));
    ASSERT_TRUE(cartoes.ok && modelos.ok);
    struct Lugar {
        const char* nome;
        const Caminhos_Ruins& ruins;
        std::function<QString(const QString&)> cartao;    // the card to print, given the bad path
        std::function<QString(const QString&)> mensagem;  // what the user is told
    };
    const Lugar lugares[] = {
        {"cartão", cartoes, [](const QString& ruim) { return ruim; },
         [&](const QString& ruim) {
             return QStringLiteral("Não foi possível abrir o cartão \"%1\".\n%2")
                 .arg(ruim, Motivo_Falha_Arquivo(ruim == cartoes.grande ? Falha_Arquivo::Grande_Demais
                                                                        : Falha_Arquivo::Nao_E_Arquivo));
         }},
        {"modelo de papel", modelos,
         [&](const QString& ruim) {
             Cartao c;
             c.Lado = QStringLiteral("F");
             c.Arquivo_Cartao = Caminho(QStringLiteral("cartoes/modelo_ruim.vcb"));
             c.Modelo_Papel = trabalho_.Curto(ruim);
             Objeto_Cartao foto;
             foto.Tipo = Tipo_Objeto::FOTO;
             foto.Largura = 100, foto.Altura = 100, foto.Foto_Num = 1;
             c.Acrescenta_Objeto(foto);
             EXPECT_TRUE(Grava_dados_Cartao(c));
             return c.Arquivo_Cartao;
         },
         [](const QString&) { return Msg_Modelo_Invalido; }},
    };
    for (const Lugar& lugar : lugares) {
        for (const auto& [caso, ruim] : lugar.ruins.Casos()) {
            SCOPED_TRACE(std::string(lugar.nome) + " / " + caso.toStdString());
            const QString escolhido = lugar.cartao(ruim);
            svc_.mensagens.clear();
            frmOpcoesCartoes* j = frmOpcoesCartoes::Abre(Origem_Impressao::Principal, nullptr, QString());
            ASSERT_TRUE(QTest::qWaitForWindowActive(j));
            svc_.caminhos.enqueue(escolhido);
            QTest::mouseClick(j->cmdProcurar, Qt::LeftButton);
            j->Escolhe(0);
            {
                Guarda_Fifo guarda(lugar.ruins.fifo);
                QTest::mouseClick(j->cmdImprimir, Qt::LeftButton);
                EXPECT_FALSE(guarda.Preso());
            }
            EXPECT_TRUE(svc_.Mostrou(lugar.mensagem(ruim))) << svc_.UltimaMensagem().toStdString();
            EXPECT_FALSE(QFileInfo::exists(Pdf()));
            if (frmOpcoesCartoes::Aberta())
                frmOpcoesCartoes::Aberta()->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(OpcoesCartoes, DaPrincipalAFrenteOfereceImpVersoEOVersoFechaTudo) {
    cartao = Grava_Cartao(QStringLiteral("com_verso.vcb"), true);
    Impressora_Pdf();
    frmOpcoesCartoes* j = frmOpcoesCartoes::Abre(Origem_Impressao::Principal, nullptr, cartao);
    Clica(j->cmdSetaUp3, 2);
    EXPECT_EQ(j->lblPessoas->text(), QStringLiteral("3"));
    j->cmdImprimir_Click();
    EXPECT_EQ(Celulas().join(' '), QStringLiteral("p1 1,1=F2 p1 1,2=F3 p1 1,3=F4"));
    ASSERT_EQ(frmOpcoesCartoes::Aberta(), j);
    EXPECT_FALSE(j->cmdImpVerso->isHidden());
    EXPECT_FALSE(j->cmdImprimir->isEnabled());
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("Este cartão possui verso.\rPara imprimir o verso, \rcoloque a "
                             "folha no lado\rinverso e clique em Imp. Verso."));
    EXPECT_EQ(frmDesenho::Carregado(), nullptr);  // the card file is printed without a designer

    j->cmdImpVerso_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Celulas().filter(QStringLiteral("=V9")).size(), 3);
    EXPECT_EQ(frmOpcoesCartoes::Aberta(), nullptr);
    EXPECT_EQ(frmDesenho::Carregado(), nullptr);
    EXPECT_EQ(principal_.chamadas.last(), QStringLiteral("Habilita(1)"));
}

TEST_F(OpcoesCartoes, ImpressaoDiretaMensagensDoCartaoPadrao) {
    Config().cartao_default.clear();
    Imprime_Cartao_Padrao();
    EXPECT_EQ(
        svc_.UltimaMensagem(),
        QStringLiteral("Não existe um cartão padrão configurado para impressão direta.\rEntre na tela de "
                       "configurações para informar o cartão padrão (Default)."));
    Config().cartao_default = Caminho(QStringLiteral("cartoes/sumiu.vcb"));
    Imprime_Cartao_Padrao();
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("O cartão padrão (Default) não foi encontrado.\rEntre na tela "
                             "de configurações para corrigir ou informar outro cartão."));
    EXPECT_EQ(frmDesenho::Carregado(), nullptr);
    EXPECT_TRUE(principal_.chamadas.isEmpty());
}

TEST_F(OpcoesCartoes, ImpressaoDiretaDeCartaoComVersoAoLadoNaoPerguntaENaoMudaOArquivo) {
    for (const bool duplex : {false, true}) {
        SCOPED_TRACE(duplex);
        cartao = Grava_Cartao(QStringLiteral("padrao.vcb"), true, duplex ? 0 : 1);
        if (duplex) {
            // Written through the designer, as a user would set it.
            frmDesenho* d = frmDesenho::Carrega(Comandos_Impressao());
            ASSERT_TRUE(d->tb_Abrir(cartao));
            Filho<QCheckBox>(*d, "chkDuplex")->click();
            ASSERT_TRUE(d->Salva_Cartao());
            delete d;
        }
        QFile f(cartao);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        Config().cartao_default = cartao;
        svc_.mensagens.clear();
        principal_.chamadas.clear();
        Impressora_Pdf();
        Imprime_Cartao_Padrao();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Celulas().join(' '), QStringLiteral("p1 1,1=F2"));
        for (const MensagemRegistrada& m : svc_.mensagens)
            EXPECT_EQ(m.botoes, Botoes::Ok) << m.texto.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
        f.close();
        EXPECT_EQ(frmDesenho::Carregado(), nullptr);
        EXPECT_EQ(principal_.chamadas.first(), QStringLiteral("Habilita(0)"));
        EXPECT_EQ(principal_.chamadas.last(), QStringLiteral("Habilita(1)"));
    }
}

TEST_F(OpcoesCartoes, OutraImpressaoDuranteUmaExecucaoERecusada) {
    Config().cartao_default = cartao;
    frmDesenho* d = Desenho_Pdf();
    ASSERT_TRUE(d->tb_Abrir(cartao));
    bool tentou = false;
    // The engine lets window events run between cards: the direct print asked then is refused
    // and the card of the run stays. The timer goes with the test, so it cannot fire later.
    QTimer durante;
    durante.setSingleShot(true);
    QObject::connect(&durante, &QTimer::timeout, [&] {
        tentou = true;
        Imprime_Cartao_Padrao();
    });
    durante.start(0);
    d->tb_Imprimir();
    frmOpcoesCartoes* j = frmOpcoesCartoes::Aberta();
    j->Escolhe(1);
    j->cmdImprimir_Click();
    EXPECT_TRUE(tentou);
    EXPECT_TRUE(svc_.Mostrou(Msg_Impressao_Em_Andamento));
    EXPECT_EQ(Status_Impressao, 0);
    EXPECT_EQ(Celulas().size(), 10);
}

TEST_F(OpcoesCartoes, ImpressaoDiretaDeixaODesenhoDoUsuarioComSeuCartao) {
    // The user is designing another card, with changes not saved yet, when Ctrl+4 prints the
    // default card: the designer stays shown with its card and its changes, nothing is asked,
    // and the default card prints with the designer's printer.
    Config().cartao_default = cartao;
    const QString emTrabalho = Grava_Cartao(QStringLiteral("em_trabalho.vcb"));
    frmDesenho* d = Desenho_Pdf();
    ASSERT_TRUE(d->tb_Abrir(emTrabalho));
    d->Mostra();
    d->activateWindow();
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    d->Cartao_Atual().Objetos[1].X += 10;
    d->Alterou_Cartao(true);
    svc_.mensagens.clear();
    principal_.chamadas.clear();

    Imprime_Cartao_Padrao();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(Celulas().join(' '), QStringLiteral("p1 1,1=F2"));
    for (const MensagemRegistrada& m : svc_.mensagens)
        EXPECT_EQ(m.botoes, Botoes::Ok) << m.texto.toStdString();
    ASSERT_EQ(frmDesenho::Carregado(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Cartao_Atual().Arquivo_Cartao, emTrabalho);
    EXPECT_TRUE(d->Cartao_Alterado());
    EXPECT_EQ(d->Cartao_Atual().Objetos[1].X, 10);
    EXPECT_EQ(principal_.chamadas.first(), QStringLiteral("Habilita(0)"));
    EXPECT_EQ(principal_.chamadas.last(), QStringLiteral("Habilita(1)"));
    delete d;
}

namespace {

// Where the direct print of a fresh program leaves its PDF: set for this test program run again
// as a fresh program.
const char* const Pdf_Programa_Novo = "VESTREL_TESTE_PDF_PROGRAMA_NOVO";

// A picture of fine stripes, which nearest-pixel and smooth stretching tell apart.
QImage Listras(int largura, int altura, QColor a, QColor b) {
    QImage imagem(largura, altura, QImage::Format_RGB32);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            imagem.setPixelColor(x, y, ((x / 2 + y / 3) % 2) ? a : b);
    return imagem;
}

}  // namespace

TEST_F(OpcoesCartoes, ImpressaoDiretaNaQualidadeConfiguradaComOuSemODesenho) {
    // A card with a background and a photo, both stretched when printed; the print quality was
    // never chosen (it becomes halftone).
    Cartao c;
    c.Lado = QStringLiteral("F");
    c.Arquivo_Cartao = Caminho(QStringLiteral("cartoes/qualidade.vcb"));
    c.ArqCartaoVerso = Arquivo_Verso_De(c.Arquivo_Cartao);
    c.Modelo_Papel = trabalho_.Curto(Grava_Modelo(dir_.path(), modelo));
    c.Fundo = Listras(150, 100, QColor(20, 60, 160), QColor(240, 230, 120));
    Objeto_Cartao foto;
    foto.Tipo = Tipo_Objeto::FOTO;
    foto.X = 20;
    foto.Y = 20;
    foto.Largura = 160;
    foto.Altura = 170;
    foto.Foto_Num = 1;
    foto.Espessura = 1;
    c.Acrescenta_Objeto(foto);
    ASSERT_TRUE(Grava_dados_Cartao(c));
    ASSERT_TRUE(Listras(90, 100, Qt::black, Qt::white)
                    .save(Pasta_Fotos + QStringLiteral("/00002P01.jpg"), "JPG", 100));
    Config().cartao_default = c.Arquivo_Cartao;
    Config().tipo_impressao = 0;
    Config_Apagar(QStringLiteral("config"), QStringLiteral("tipo_impressao"));

    const QString destino = qEnvironmentVariable(Pdf_Programa_Novo);
    if (!destino.isEmpty()) {
        // Run again as a fresh program: the direct print right after the start, no designer.
        Impressora_Pdf();
        Imprime_Cartao_Padrao();
        EXPECT_EQ(Status_Impressao, 0);
        EXPECT_TRUE(QFile::copy(Pdf(), destino));
        return;
    }

    // The same direct print in a fresh program (this test program run for this test alone).
    const QString novo = Caminho(QStringLiteral("programa_novo.pdf"));
    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(Pdf_Programa_Novo), novo);
    // It runs this test alone, whatever share of the tests this process was given.
    for (const char* v :
         {"GTEST_OUTPUT", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        ambiente.remove(QString::fromLatin1(v));
    programa.setProcessEnvironment(ambiente);
    const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    programa.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=%1.%2")
             .arg(QString::fromLatin1(teste->test_suite_name()), QString::fromLatin1(teste->name()))});
    ASSERT_TRUE(programa.waitForFinished(180000));
    ASSERT_EQ(programa.exitCode(), 0) << programa.readAll().toStdString();
    ASSERT_TRUE(QFileInfo(novo).isFile());

    // Here, after the designer was opened.
    frmDesenho* d = frmDesenho::Carrega(Comandos_Impressao());
    d->Mostra();
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    delete d;
    Impressora_Pdf();
    Imprime_Cartao_Padrao();
    EXPECT_EQ(Status_Impressao, 0);
    const QImage semDesenho = Renderiza_Pagina(novo, 1, 150, dir_.path());
    const QImage comDesenho = Renderiza_Pagina(Pdf(), 1, 150, dir_.path());
    ASSERT_FALSE(semDesenho.isNull());
    EXPECT_TRUE(semDesenho == comDesenho);

    // Both photos are the smooth ones: the same card in a quality that picks pixels differs
    // there. The photo's box on the page: the first cell, 5 mm from the left and 10 mm from the
    // top, takes the card's design pixels.
    Config().tipo_impressao = 1;
    Imprime_Cartao_Padrao();
    const QImage pixelsEscolhidos = Renderiza_Pagina(Pdf(), 1, 150, dir_.path());
    ASSERT_EQ(pixelsEscolhidos.size(), comDesenho.size());
    const double porMm = 150 / 25.4;
    const double mmX = modelo.Largura / Pixels_Tela(c.Largura_Cartao);
    const double mmY = modelo.Altura / Pixels_Tela(c.Altura_Cartao);
    const QRect caixa = QRectF(QPointF((5 + foto.X * mmX) * porMm, (10 + foto.Y * mmY) * porMm),
                               QSizeF(foto.Largura * mmX * porMm, foto.Altura * mmY * porMm))
                            .toRect()
                            .adjusted(3, 3, -3, -3);
    EXPECT_FALSE(pixelsEscolhidos.copy(caixa) == comDesenho.copy(caixa));
}
