// Objects on the design surface, driven with synthetic mouse events: creation from the object
// toolbar, picking, dragging and resizing boxes, picking and moving lines and frames, deleting.

#include "designer/editor/Superficie_Desenho.h"
#include "designer/model/Geometria_Objetos.h"
#include "test_cartao_apoio.h"
#include "test_desenho_apoio.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

class ObjetosDesenho : public DesenhoTeste {
protected:
    void SetUp() override {
        DesenhoTeste::SetUp();
        arquivo_ = Caminho(QStringLiteral("obj.vcb"));
        Abre_Janela();
        svc_.caminhos.enqueue(arquivo_);
        svc_.textos.enqueue(QStringLiteral("85x54"));
        J().Novo_Cartao();
        ASSERT_FALSE(Filho<QWidget>(J(), "picGrande")->isHidden());
        J().Cartao_Atual().Modelo_Papel = arquivo_;  // no warning when saving
        svc_.mensagens.clear();
    }

    void Mouse(QEvent::Type tipo, QPointF p, Qt::MouseButton botao = Qt::LeftButton) {
        const Qt::MouseButtons botoes =
            tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(botao);
        QMouseEvent e(tipo, p, J().Superficie()->mapToGlobal(p),
                      tipo == QEvent::MouseMove ? Qt::NoButton : botao, botoes, Qt::NoModifier);
        QApplication::sendEvent(J().Superficie(), &e);
    }
    void Arrasta(QPointF de, QPointF para, Qt::MouseButton botao = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, de, botao);
        Mouse(QEvent::MouseMove, para, botao);
        Mouse(QEvent::MouseButtonRelease, para, botao);
    }
    void Cria(const char* chave) { J().Botao_Objeto(QLatin1String(chave))->trigger(); }
    const Objeto_Cartao& O(int i) { return J().Cartao_Atual().Objetos[i]; }
    // Saves, reopens and gives back the objects as read from the file.
    QList<Objeto_Cartao> Salva_e_Le() {
        EXPECT_TRUE(J().Salva_Cartao());
        Cartao lido;
        QString lado;
        EXPECT_TRUE(Le_dados_Cartao(arquivo_, lado, false, lido));
        return lido.Objetos;
    }

    QString arquivo_;
};

TEST_F(ObjetosDesenho, CriacaoPorTecla) {
    const struct {
        const char* chave;
        int16_t tipo;
        int x, y, largura, altura;
    } casos[] = {
        {"FOTO", Tipo_Objeto::FOTO, 0, 0, 60, 80},      {"TEXTO", Tipo_Objeto::TEXTO, 0, 0, 110, 20},
        {"CAMPO", Tipo_Objeto::CAMPO, 0, 0, 110, 20},   {"RETA", Tipo_Objeto::RETA, 10, 10, 30, 30},
        {"MOLDURA", Tipo_Objeto::FORMAS, 0, 0, 70, 70}, {"IMAGEM", Tipo_Objeto::IMAGEM, 0, 0, 100, 110},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        Cria(c.chave);
        ++n;
        const Objeto_Cartao& o = O(n);
        EXPECT_EQ(J().Cartao_Atual().Total_Objetos, n);
        EXPECT_EQ(J().Cartao_Atual().Objeto_Atual, n);
        EXPECT_EQ(o.Tipo, c.tipo);
        EXPECT_EQ(o.Sequencia, n);
        EXPECT_EQ(o.Espessura, 1);
        EXPECT_EQ((QList<int>{o.X, o.Y, o.Largura, o.Altura}), (QList<int>{c.x, c.y, c.largura, c.altura}));
        EXPECT_TRUE(J().Cartao_Alterado());
        EXPECT_EQ(Filho<QComboBox>(J(), "cmbObjeto")->currentIndex(), c.tipo);
        // A line shows its two end handles and no contour; every other kind the contour.
        EXPECT_EQ(J().Contorno_Visivel(), c.tipo != Tipo_Objeto::RETA);
        EXPECT_EQ(J().Alcas_Reta_Visiveis(), c.tipo == Tipo_Objeto::RETA);
    }
    // Kind defaults.
    EXPECT_EQ(O(2).Tamanho_Fonte, 5);
    EXPECT_EQ(O(2).Texto_Ate, QStringLiteral("0"));
    EXPECT_EQ(O(2).Negrito, 1);
    EXPECT_EQ(O(2).Fonte_Texto, QStringLiteral("Arial"));
    EXPECT_EQ(O(2).Tamanho_Fonte_Texto, 8);
    EXPECT_EQ(O(3).Numero_Campo, 0);
    EXPECT_EQ(O(3).Fonte, QStringLiteral("Arial"));
    EXPECT_EQ(O(5).Tipo_Moldura, 1);
    EXPECT_EQ(O(5).Forma, 0);
    EXPECT_TRUE(O(6).Imagem.isNull());  // the dialog was cancelled: the box stays empty
    // After a delete the next object still takes the highest index plus one.
    J().Exclui_Objeto_Selecionado();
    Cria("FOTO");
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 7);
    EXPECT_EQ(O(7).Sequencia, 7);
    EXPECT_EQ(O(6).Sequencia, -1);
    // A new field cannot be saved before its field is chosen.
    EXPECT_FALSE(J().Salva_Cartao());
    EXPECT_TRUE(svc_.Mostrou(QStringLiteral("Todos os objetos CAMPO devem ter o nome do campo informado.")));
}

TEST_F(ObjetosDesenho, LinhaCriadaMostraOQuadroDaLinha) {
    Cria("MOLDURA");
    ASSERT_EQ(Filho<QGroupBox>(J(), "fraForma")->title(), QStringLiteral("Moldura"));
    Cria("RETA");
    EXPECT_TRUE(Filho<QGroupBox>(J(), "fraForma")->isVisibleTo(Filho<QFrame>(J(), "picPropriedades")));
    EXPECT_EQ(Filho<QGroupBox>(J(), "fraForma")->title(), QStringLiteral("Reta"));
    EXPECT_TRUE(Filho<QComboBox>(J(), "cmbForma")->isHidden());
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtX_2")->text(), QStringLiteral("40"));
    EXPECT_FALSE(J().Contorno_Visivel());
}

TEST_F(ObjetosDesenho, ImagemEncaixadaNaCaixa) {
    const struct {
        int w, h;
        bool prop;
        int largura, altura;
    } casos[] = {{200, 100, true, 100, 50}, {100, 200, true, 55, 110}, {200, 100, false, 100, 110}};
    for (const auto& c : casos) {
        const QString figura = Caminho(QStringLiteral("f%1x%2.png").arg(c.w).arg(c.h));
        ASSERT_TRUE(Imagem_Teste(c.w, c.h, qRgb(0, 128, 255)).save(figura));
        Config().imagem_prop = c.prop;
        svc_.caminhos.enqueue(figura);
        Cria("IMAGEM");
        const Objeto_Cartao& o = O(J().Cartao_Atual().Total_Objetos);
        EXPECT_EQ(QSize(o.Largura, o.Altura), QSize(c.largura, c.altura))
            << c.w << "x" << c.h << " " << c.prop;
        EXPECT_EQ(o.Imagem.size(), QSize(c.w, c.h));
        EXPECT_EQ(Filho<QLineEdit>(J(), "txtX_2")->text(), QString::number(c.largura));
    }
    // A file that is no picture leaves the object empty and says so.
    const QString ruim = Caminho(QStringLiteral("ruim.jpg"));
    ASSERT_TRUE(Gravar_Arquivo(ruim, "nada"));
    svc_.caminhos.enqueue(ruim);
    Cria("IMAGEM");
    const Objeto_Cartao& o = O(J().Cartao_Atual().Total_Objetos);
    EXPECT_EQ(o.Tipo, Tipo_Objeto::IMAGEM);
    EXPECT_TRUE(o.Imagem.isNull());
    EXPECT_EQ(QSize(o.Largura, o.Altura), QSize(100, 110));
    EXPECT_TRUE(svc_.Mostrou(QStringLiteral("Não foi possível ler a imagem")));
}

TEST_F(ObjetosDesenho, LogoSemLogoConfiguradoAvisa) {
    Cria("LOGO");
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("Não há logo configurado.\nPara configurar um, vá no menu da "
                             "tela principal -> Arquivo/Configurações -> Geral/Logo"));
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 0);
    // With a logo it is fitted, always keeping its proportions.
    principal_.logo = Imagem_Teste(40, 20, qRgb(255, 0, 0));
    Config().arquivo_logo = Caminho(QStringLiteral("logo.png"));
    ASSERT_TRUE(principal_.logo.save(Config().arquivo_logo));
    Config().imagem_prop = false;
    Cria("LOGO");
    ASSERT_EQ(J().Cartao_Atual().Total_Objetos, 1);
    EXPECT_EQ(O(1).Tipo, Tipo_Objeto::LOGO);
    EXPECT_EQ(QSize(O(1).Largura, O(1).Altura), QSize(60, 30));
}

TEST_F(ObjetosDesenho, ArrastarERedimensionarGravaNoArquivo) {
    Cria("FOTO");
    Cria("TEXTO");
    // A drag from the middle of the FOTO (under the TEXTO's corner? no: the TEXTO is 20 high).
    Arrasta(QPointF(30, 40), QPointF(45, 50));
    EXPECT_EQ(J().Cartao_Atual().Objeto_Atual, 1);
    EXPECT_EQ(QPoint(O(1).X, O(1).Y), QPoint(15, 10));
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtX_0")->text(), QStringLiteral("15"));
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtX_1")->text(), QStringLiteral("10"));
    // The TEXTO (110 wide at (0, 0), over the FOTO): handle 3 pulled 10 pixels right.
    Arrasta(QPointF(5, 5), QPointF(5, 5));
    ASSERT_EQ(J().Cartao_Atual().Objeto_Atual, 2);
    const QPointF alca3 = J().Superficie()->lblQ[3] + QPointF(2, 2);
    Arrasta(alca3, alca3 + QPointF(10, 0));
    EXPECT_EQ(O(2).Largura, 122);
    EXPECT_EQ(O(2).Altura, 20);
    const QList<Objeto_Cartao> lidos = Salva_e_Le();
    ASSERT_EQ(lidos.size(), 3);
    EXPECT_EQ(QPoint(lidos[1].X, lidos[1].Y), QPoint(15, 10));
    EXPECT_EQ(lidos[2].Largura, 122);
    // In the file: a 137-byte head (no background), then records of 494 bytes with Largura at
    // 464, X at 469 and Y at 474.
    const QByteArray bytes = Ler_Arquivo(arquivo_);
    constexpr int cabeca = 137, registro = 494;
    EXPECT_EQ(bytes.mid(cabeca + 469, 10), QByteArray("0001500010"));
    EXPECT_EQ(bytes.mid(cabeca + registro + 464, 5), QByteArray("00122"));
}

TEST_F(ObjetosDesenho, AlcasQueNaoRedimensionam) {
    Cria("TEXTO");
    for (int k : {0, 1, 2, 6, 7}) {
        J().Alterou_Cartao(false);
        const QPointF a = J().Superficie()->lblQ[k] + QPointF(2, 2);
        Arrasta(a, a + QPointF(20, 20));
        EXPECT_EQ(QSize(O(1).Largura, O(1).Altura), QSize(110, 20)) << k;
        EXPECT_TRUE(J().Cartao_Alterado()) << k;
    }
    // Pulled left past its own left edge, the box stops above width 0.
    const QPointF a3 = J().Superficie()->lblQ[3] + QPointF(2, 2);
    Arrasta(a3, a3 - QPointF(300, 0));
    EXPECT_GT(O(1).Largura, 0);
    EXPECT_EQ(O(1).Largura, 110);
    // A right-button drag on a handle resizes nothing; on a box it moves it.
    const QPointF a4 = J().Superficie()->lblQ[4] + QPointF(2, 2);
    Arrasta(a4, a4 + QPointF(30, 30), Qt::RightButton);
    EXPECT_EQ(QSize(O(1).Largura, O(1).Altura), QSize(110, 20));
    Arrasta(QPointF(50, 10), QPointF(60, 30), Qt::RightButton);
    EXPECT_EQ(QPoint(O(1).X, O(1).Y), QPoint(10, 20));
}

// A handle answers presses on its own 5 x 5 pixels only. The window shown and active, driven
// with the mouse: the row under the top middle handle belongs to the box, and so does nothing
// on the column right of the right handle.
TEST_F(ObjetosDesenho, AlcaTemCincoPorCincoPixels) {
    J().show();
    J().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&J()));
    QWidget* superficie = J().Superficie();
    auto arrasta = [superficie](QPoint de, QPoint para) {
        QTest::mousePress(superficie, Qt::LeftButton, Qt::NoModifier, de);
        QTest::mouseMove(superficie, para);
        QTest::mouseRelease(superficie, Qt::LeftButton, Qt::NoModifier, para);
    };
    Cria("FOTO");  // 60 x 80 at (0, 0)
    arrasta(QPoint(30, 40), QPoint(70, 80));
    ASSERT_EQ(QPoint(O(1).X, O(1).Y), QPoint(40, 40));
    // The contour at (38, 38), 64 x 84: handle 1 covers columns 68 to 72 and rows 36 to 40,
    // handle 3 columns 100 to 104 and rows 78 to 82.
    ASSERT_EQ(J().Superficie()->lblQ[1], QPointF(68, 36));
    ASSERT_EQ(J().Superficie()->lblQ[3], QPointF(100, 78));

    // The handle's last row, the box's top edge: the handle takes it and moves nothing.
    arrasta(QPoint(70, 40), QPoint(80, 50));
    EXPECT_EQ(QPoint(O(1).X, O(1).Y), QPoint(40, 40));
    // One pixel inside the box's top edge, at its middle: the box is dragged.
    arrasta(QPoint(70, 41), QPoint(80, 51));
    EXPECT_EQ(QPoint(O(1).X, O(1).Y), QPoint(50, 50));
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtX_0")->text(), QStringLiteral("50"));

    // Handle 3, now at (110, 88): its last column resizes (10 pixels pulled, 2 added).
    ASSERT_EQ(J().Superficie()->lblQ[3], QPointF(110, 88));
    arrasta(QPoint(114, 90), QPoint(124, 90));
    EXPECT_EQ(O(1).Largura, 72);
    // The column after the handle, now at (122, 88), is the empty surface: nothing resizes.
    ASSERT_EQ(J().Superficie()->lblQ[3], QPointF(122, 88));
    arrasta(QPoint(127, 90), QPoint(137, 90));
    EXPECT_EQ(O(1).Largura, 72);
}

TEST_F(ObjetosDesenho, ImagemProporcionalSegueAAltura) {
    const QString figura = Caminho(QStringLiteral("p.png"));
    ASSERT_TRUE(Imagem_Teste(200, 100, qRgb(0, 128, 255)).save(figura));
    Config().imagem_prop = true;
    svc_.caminhos.enqueue(figura);
    Cria("IMAGEM");
    ASSERT_EQ(QSize(O(1).Largura, O(1).Altura), QSize(100, 50));
    const QPointF a3 = J().Superficie()->lblQ[3] + QPointF(2, 2);
    Arrasta(a3, a3 + QPointF(18, 0));
    EXPECT_EQ(O(1).Largura, 120);
    EXPECT_EQ(O(1).Altura, 60);
}

TEST_F(ObjetosDesenho, EscolhaDeLinhas) {
    Cria("RETA");  // (10, 10) to (40, 40)
    const struct {
        double x, y;
        bool pega;
    } casos[] = {{25, 29, true}, {44, 40, true}, {25, 33, false}, {45, 40, false}};
    for (const auto& c : casos) {
        Arrasta(QPointF(c.x, c.y), QPointF(c.x, c.y));
        EXPECT_EQ(J().Cartao_Atual().Objeto_Atual, c.pega ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(J().Alcas_Reta_Visiveis(), c.pega) << c.x << "," << c.y;
    }
    EXPECT_TRUE(Perto_da_Linha(12, 12, 10, 10, 10, 10));
    EXPECT_FALSE(Perto_da_Linha(15, 10, 10, 10, 10, 10));
    // Dragging a picked line by (7, 3) moves both points.
    Arrasta(QPointF(25, 25), QPointF(32, 28));
    EXPECT_EQ((QList<int>{O(1).X, O(1).Y, O(1).Largura, O(1).Altura}), (QList<int>{17, 13, 30, 30}));
    // The end handle dragged left of the start: a negative offset, shown by its size.
    const QPointF fim = J().Superficie()->lblR1[1] + QPointF(2, 2);
    Arrasta(fim, fim - QPointF(50, 0));
    EXPECT_EQ(O(1).Largura, -18);
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtX_2")->text(), QStringLiteral("18"));
}

TEST_F(ObjetosDesenho, MolduraSoPeloContorno) {
    Cria("MOLDURA");
    Objeto_Cartao& f = J().Cartao_Atual().Objetos[1];
    f.Largura = 200, f.Altura = 150;
    Cria("RETA");
    // Inside the large frame, away from its edges and from the line: nothing.
    Arrasta(QPointF(100, 100), QPointF(100, 100));
    EXPECT_EQ(J().Cartao_Atual().Objeto_Atual, 0);
    EXPECT_FALSE(J().Contorno_Visivel());
    // On its edge: picked and framed; the lower index wins where the line crosses it.
    Arrasta(QPointF(150, 2), QPointF(150, 2));
    EXPECT_EQ(J().Cartao_Atual().Objeto_Atual, 1);
    EXPECT_TRUE(J().Contorno_Visivel());
    EXPECT_EQ(Filho<QGroupBox>(J(), "fraForma")->title(), QStringLiteral("Moldura"));
    J().Cartao_Atual().Objetos[2].X = 0;  // the line now starts on the frame's corner
    Arrasta(QPointF(1, 11), QPointF(1, 11));
    EXPECT_EQ(J().Cartao_Atual().Objeto_Atual, 1);
    // A deleted frame is skipped.
    J().Exclui_Objeto_Selecionado();
    Arrasta(QPointF(1, 11), QPointF(1, 11));
    EXPECT_EQ(J().Cartao_Atual().Objeto_Atual, 2);
}

TEST_F(ObjetosDesenho, CaixasEmpilhadasNaOrdemDosIndices) {
    Cria("FOTO");
    Cria("FOTO");
    Arrasta(QPointF(10, 10), QPointF(10, 10));
    EXPECT_EQ(J().Cartao_Atual().Objeto_Atual, 2);  // the later one lies in front
    EXPECT_EQ(Caixa_Em(J().Cartao_Atual(), QPointF(59.5, 79.5)), 2);
    EXPECT_EQ(Caixa_Em(J().Cartao_Atual(), QPointF(60, 10)), 0);
}

TEST_F(ObjetosDesenho, DeleteSalvaEReabreNaOrdem) {
    Cria("TEXTO");
    Cria("FOTO");
    Cria("MOLDURA");
    Arrasta(QPointF(30, 50), QPointF(30, 50));  // the FOTO
    ASSERT_EQ(J().Cartao_Atual().Objeto_Atual, 2);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&J(), &del);
    EXPECT_EQ(O(2).Sequencia, -1);
    EXPECT_FALSE(J().Contorno_Visivel());
    const QList<Objeto_Cartao> lidos = Salva_e_Le();
    ASSERT_EQ(lidos.size(), 3);
    EXPECT_EQ(lidos[1].Tipo, Tipo_Objeto::TEXTO);
    EXPECT_EQ(lidos[2].Tipo, Tipo_Objeto::FORMAS);
    // Delete with the focus in a text box deletes nothing.
    ASSERT_TRUE(J().tb_Abrir(arquivo_));
    Arrasta(QPointF(30, 10), QPointF(30, 10));
    ASSERT_EQ(J().Cartao_Atual().Objeto_Atual, 1);
    QApplication::sendEvent(Filho<QLineEdit>(J(), "txtTexto"), &del);
    EXPECT_EQ(O(1).Sequencia, 1);
}

TEST_F(ObjetosDesenho, ObjetoAlemDoLimiteRecusado) {
    Cartao& c = J().Cartao_Atual();
    c.Objetos.resize(Maximo_Objetos + 1);
    c.Total_Objetos = Maximo_Objetos;
    c.Contador_Objetos = Maximo_Objetos;
    Cria("TEXTO");
    EXPECT_EQ(c.Total_Objetos, Maximo_Objetos);
    EXPECT_TRUE(svc_.Mostrou(QStringLiteral("maior número de objetos")));
}

TEST_F(ObjetosDesenho, SelecionarNaoMudaOEstadoDeAlterado) {
    Cria("FOTO");
    Cria("TEXTO");
    ASSERT_TRUE(J().Salva_Cartao());
    EXPECT_FALSE(J().Cartao_Alterado());
    // Pressing and releasing a box without moving selects it; a FOTO's photo number 0 shows 1.
    J().Cartao_Atual().Objetos[1].Foto_Num = 0;
    Arrasta(QPointF(30, 50), QPointF(30, 50));
    EXPECT_EQ(J().Cartao_Atual().Objeto_Atual, 1);
    EXPECT_EQ(O(1).Foto_Num, 1);
    EXPECT_EQ(QPoint(O(1).X, O(1).Y), QPoint(0, 0));
    EXPECT_FALSE(J().Cartao_Alterado());
    EXPECT_FALSE(J().Botao_Arquivo(QStringLiteral("SALVAR"))->isEnabled());
}

}  // namespace
