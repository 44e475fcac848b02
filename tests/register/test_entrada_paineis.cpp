// Movable panels of the main window (default and stored places, move mode, dragging) and
// the label layout with labels beside or above their fields.

#include "test_entrada_apoio.h"

#include "register/PainelMovel.h"

#include <QAction>
#include <QMouseEvent>

namespace vestrel::teste {

namespace {
// Gives a widget's position within its parent as a QPoint, so the checks below compare places in
// one EXPECT_EQ.
QPoint Pos(const QWidget* w) {
    return w->pos();
}
}  // namespace

// With nothing stored, each panel opens at a fixed default place. Fechamento writes the current
// places to the config, and a new window on the same database puts them back. The large photo
// panel is the exception: it is placed on the description box, not at a stored point.
TEST_F(EntradaTeste, PrimeiraCargaUsaLayoutPadraoEFechamentoGuardaOMesmo) {
    auto& w = Carrega(NovoBanco());
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picGrupos")), QPoint(56, 456));
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "fraFotos")), QPoint(488, 40));
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picFoto")), QPoint(500, 136));
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picTotal")), QPoint(656, 40));
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picProcurar")), QPoint(656, 112));
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picRegistros")), QPoint(668, 356));
    // The large photo panel's default is the description box's own position, so the expected value
    // is read from that box and not written as a number.
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picFotoGrande")), Pos(Controle<QLineEdit>(w, "txtDesc")));
    // The default layout puts labels beside their fields.
    EXPECT_FALSE(Config().caption_sobre);
    ASSERT_TRUE(w.Fechamento());  // writes the places
    // The stored x of the large photo is the description box's x, written with QString::number.
    // Comparing the raw config string also checks how the number is formatted.
    EXPECT_EQ(Config_Ler("config", "posx_fotog"), QString::number(Controle<QLineEdit>(w, "txtDesc")->x()));

    // Moved panels come back where they were left.
    Controle<PainelMovel>(w, "picProcurar")->move(300, 200);
    // A negative x is accepted and restored unchanged, so a panel left partly outside the area
    // keeps its place.
    Controle<PainelMovel>(w, "picGrupos")->move(-20, 600);
    // Wide screens: four-digit places are written without a thousands separator.
    Controle<PainelMovel>(w, "picTotal")->move(1100, 1024);
    ASSERT_TRUE(w.Fechamento());  // writes the places
    // The config string is compared as is, so "1100" passes and a text with a group separator
    // fails.
    EXPECT_EQ(Config_Ler("config", "posx_total"), QStringLiteral("1100"));
    // Carrega builds a new window that reads the places written by the second Fechamento.
    auto& outra = Carrega(Caminho_Banco);
    EXPECT_EQ(Pos(Controle<PainelMovel>(outra, "picProcurar")), QPoint(300, 200));
    EXPECT_EQ(Pos(Controle<PainelMovel>(outra, "picGrupos")), QPoint(-20, 600));
    EXPECT_EQ(Pos(Controle<PainelMovel>(outra, "picTotal")), QPoint(1100, 1024));
    EXPECT_EQ(Pos(Controle<PainelMovel>(outra, "picFotoGrande")), Pos(Controle<QLineEdit>(outra, "txtDesc")));
}

// The occurrence places are valid. The search panel's x is a word, and the groups panel has only
// an x. Loading must show no message, keep the database open and put both panels at their
// defaults.
TEST_F(EntradaTeste, PosicaoGuardadaInvalidaVoltaAoPadraoSemErro) {
    Config_Gravar("config", "posy_ocorrencias", "242");
    Config_Gravar("config", "posx_ocorrencias", "4");
    Config_Gravar("config", "posy_ocorrencias2", "86");
    Config_Gravar("config", "posx_ocorrencias2", "4");
    // Text where a number belongs must not raise an error or leave the panel at some partial
    // place.
    Config_Gravar("config", "posx_procurar", "trezentos");
    Config_Gravar("config", "posx_grupo", "10");
    auto& w = Carrega(NovoBanco());
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picProcurar")), QPoint(656, 112));
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picGrupos")), QPoint(56, 456));
}

// CAPTION is enabled only in move mode. Triggering it puts labels above their fields and moves the
// boxes down; triggering it again restores every place exactly. POSICAO then brings the panels
// home and clears the setting even when labels were above.
TEST_F(EntradaTeste, LegendasSobreEDeVolta) {
    auto& w = Carrega(NovoBanco());
    const QPoint nome = Pos(Controle<QLineEdit>(w, "txtNome")),
                 campo12 = Pos(Controle<QLineEdit>(w, QStringLiteral("txtCampo%1").arg(12))),
                 nasc = Pos(Controle<CaixaMascara>(w, "txtNascimento"));
    // The height of one label is the unit for the label offsets checked in both modes.
    const int H = Controle<QLabel>(w, "lblCadastro")->height();

    // Move mode comes first because CAPTION is disabled outside it (see the last check of the drag
    // test).
    w.Botao("MOVERN")->trigger();
    ASSERT_TRUE(w.Botao("CAPTION")->isEnabled());
    w.Botao("CAPTION")->trigger();
    EXPECT_TRUE(Config().caption_sobre);
    // With labels above, the name box moves down by the 15 + 10 pixels the test fixes, and the
    // twelfth free field moves down by 165.
    EXPECT_EQ(Controle<QLineEdit>(w, "txtNome")->y(), nome.y() + 15 + 10);
    EXPECT_EQ(Controle<QLineEdit>(w, QStringLiteral("txtCampo%1").arg(12))->y(), campo12.y() + 165);
    EXPECT_EQ(Controle<QLabel>(w, "lblNome")->x(), Controle<QLineEdit>(w, "txtNome")->x());
    // The label's bottom ends one pixel above the box: label top = box top − (H + 1).
    EXPECT_EQ(Controle<QLabel>(w, "lblNome")->y(), Controle<QLineEdit>(w, "txtNome")->y() - (H + 1));
    EXPECT_EQ(Controle<QLabel>(w, "lblDtNasc")->y() + Controle<QLabel>(w, "lblDtNasc")->height() + 1,
              Controle<CaixaMascara>(w, "txtNascimento")->y());
    // The items drawn beside a box move with it: the marker in front of the name, the e-mail send
    // button and the marked label.
    EXPECT_EQ(Controle<QFrame>(w, "shpNome")->y(), Controle<QLineEdit>(w, "txtNome")->y());
    EXPECT_EQ(Controle<QPushButton>(w, "cmdContatoEnvEmail")->y(), Controle<QLineEdit>(w, "txtEmail")->y());
    EXPECT_EQ(Controle<QLabel>(w, "lblMarcado")->y(), Controle<QCheckBox>(w, "chkSel")->y());

    w.Botao("CAPTION")->trigger();
    EXPECT_FALSE(Config().caption_sobre);
    // Going back leaves no drift, so switching many times never moves a box a little further each
    // time.
    EXPECT_EQ(Pos(Controle<QLineEdit>(w, "txtNome")), nome);
    EXPECT_EQ(Pos(Controle<QLineEdit>(w, QStringLiteral("txtCampo%1").arg(12))), campo12);
    EXPECT_EQ(Pos(Controle<CaixaMascara>(w, "txtNascimento")), nasc);
    // Beside its box, the label's right edge meets the box's left edge. Its top is the box top
    // plus H/2 rounded to nearest; with H = 13, nearbyint(6.5) gives 6 under the default
    // ties-to-even rounding.
    EXPECT_EQ(Controle<QLabel>(w, "lblNome")->x() + Controle<QLabel>(w, "lblNome")->width(),
              Controle<QLineEdit>(w, "txtNome")->x());
    EXPECT_EQ(Controle<QLabel>(w, "lblNome")->y(),
              Controle<QLineEdit>(w, "txtNome")->y() + static_cast<int>(std::nearbyint(H / 2.0)));
    // The birth date label ends one pixel above its box in both modes, so this pair keeps the same
    // rule.
    EXPECT_EQ(Controle<QLabel>(w, "lblDtNasc")->y() + Controle<QLabel>(w, "lblDtNasc")->height() + 1,
              Controle<CaixaMascara>(w, "txtNascimento")->y());

    // Default layout with labels above: panels home, labels beside, setting cleared.
    w.Botao("CAPTION")->trigger();
    // The panel is moved away so that POSICAO can be seen bringing it back.
    Controle<PainelMovel>(w, "picTotal")->move(10, 10);
    const QPoint desc = Pos(Controle<QLineEdit>(w, "txtDesc"));
    // POSICAO runs while labels are above. Afterward the labels are beside again, the panels are
    // at their defaults and the boxes are where they first were.
    w.Botao("POSICAO")->trigger();
    EXPECT_FALSE(Config().caption_sobre);
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picTotal")), QPoint(656, 40));
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picFotoGrande")), desc);
    EXPECT_EQ(Pos(Controle<QLineEdit>(w, "txtNome")), nome);
}

// The rectangle the name label's text takes up must not meet the marker frame in front of the name
// box. This is checked three times: beside, above, beside again.
TEST_F(EntradaTeste, LegendaDoNomeNaoFicaSobAMarcaDoNome) {
    auto& w = Carrega(NovoBanco());
    w.show();
    // Beside and above: the marker in front of the name box never covers the label's text.
    for (int volta = 0; volta < 3; ++volta) {
        const QRect texto =
            Controle<QLabel>(w, "lblNome")->contentsRect().translated(Controle<QLabel>(w, "lblNome")->pos());
        const int largura = Controle<QLabel>(w, "lblNome")
                                ->fontMetrics()
                                .horizontalAdvance(Controle<QLabel>(w, "lblNome")->text());
        // The text's rectangle is taken as ending at the right edge of the label's contents, with
        // the width the font gives for the label's text.
        const QRect escrito(texto.right() - largura + 1, texto.top(), largura, texto.height());
        EXPECT_FALSE(escrito.intersects(Controle<QFrame>(w, "shpNome")->geometry())) << volta;
        // Move mode is entered only once, before the first CAPTION, since CAPTION is disabled
        // outside it. After that each pass toggles the layout.
        if (volta == 0)
            w.Botao("MOVERN")->trigger();
        w.Botao("CAPTION")->trigger();
    }
}

// Labels above, stored together with the occurrence places, are applied at load. The twelfth free
// field sits 165 below its usual 424, and its label starts at the box's x.
TEST_F(EntradaTeste, LegendasSobreGuardadasSaoAplicadasNaCarga) {
    Config_Gravar("config", "posy_ocorrencias", "242");
    Config_Gravar("config", "posx_ocorrencias", "4");
    Config_Gravar("config", "posy_ocorrencias2", "86");
    Config_Gravar("config", "posx_ocorrencias2", "4");
    Config_Gravar("config", "caption_sobre", "True");
    // The config is read again so the keys just written reach Config() before the window is built.
    Carrega_Configuracao();
    auto& w = Carrega(NovoBanco());
    EXPECT_EQ(Controle<QLineEdit>(w, QStringLiteral("txtCampo%1").arg(12))->y(), 424 + 165);
    EXPECT_EQ(Controle<QLabel>(w, QStringLiteral("lblCampo%1").arg(12))->x(),
              Controle<QLineEdit>(w, QStringLiteral("txtCampo%1").arg(12))->x());
}

// Labels above stored but no panel places: the default places, labels beside, no box moved.
TEST_F(EntradaTeste, LegendasSobreSemPosicoesGuardadasNaoMovemOsCampos) {
    Config_Gravar("config", "caption_sobre", "True");
    Carrega_Configuracao();
    auto& w = Carrega(NovoBanco());
    // The setting itself is switched off in Config(), not only left undrawn.
    EXPECT_FALSE(Config().caption_sobre);
    EXPECT_EQ(Controle<QLineEdit>(w, QStringLiteral("txtCampo%1").arg(12))->y(), 424);
    EXPECT_EQ(Controle<QLabel>(w, "lblNome")->x() + Controle<QLabel>(w, "lblNome")->width(),
              Controle<QLineEdit>(w, "txtNome")->x());
}

// Outside move mode a drag does nothing. In move mode a drag with the left button alone moves a
// panel by the drag distance, and a handle drags the panel it belongs to. Leaving move mode hides
// the handles and disables CAPTION.
TEST_F(EntradaTeste, ModoMoverLiberaArrastoSoComBotaoEsquerdo) {
    auto& w = Carrega(NovoBanco());
    w.show();
    // Sends a press at (5,5), a move to (45,25) with the given buttons held and a release, all in
    // the target's own coordinates. That is a drag of (40,20).
    auto arrasta = [&](QWidget* alvo, Qt::MouseButtons botoes) {
        const QPoint inicio(5, 5), fim(45, 25);
        QMouseEvent press(QEvent::MouseButtonPress, inicio, alvo->mapToGlobal(inicio), Qt::LeftButton, botoes,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &press);
        QMouseEvent move(QEvent::MouseMove, fim, alvo->mapToGlobal(fim), Qt::NoButton, botoes,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &move);
        QMouseEvent solta(QEvent::MouseButtonRelease, fim, alvo->mapToGlobal(fim), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &solta);
    };
    const QPoint antes = Pos(Controle<PainelMovel>(w, "picTotal"));
    arrasta(Controle<PainelMovel>(w, "picTotal"), Qt::LeftButton);
    // The panel stays put because it is locked, and its handle stays hidden.
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picTotal")), antes);  // locked
    EXPECT_TRUE(Controle<AlcaMovel>(w, QStringLiteral("picBolinha_%1").arg(4))->isHidden());

    w.Botao("MOVERN")->trigger();
    EXPECT_TRUE(Controle<PainelMovel>(w, "picTotal")->podeMover());
    EXPECT_FALSE(Controle<AlcaMovel>(w, QStringLiteral("picBolinha_%1").arg(4))->isHidden());
    EXPECT_TRUE(w.Botao("MOVER")->isVisible());
    // Left and right held together do not count as a drag, so the panel stays at the same place.
    arrasta(Controle<PainelMovel>(w, "picTotal"), Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picTotal")), antes);
    arrasta(Controle<PainelMovel>(w, "picTotal"), Qt::LeftButton);
    // The left button alone moves the panel by exactly (45−5, 25−5) = (40,20).
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picTotal")), antes + QPoint(40, 20));
    arrasta(Controle<AlcaMovel>(w, QStringLiteral("picBolinha_%1").arg(5)), Qt::LeftButton);
    // Dragging handle 5 moves the search panel by the same (40,20), starting from its default
    // (656,112).
    EXPECT_EQ(Pos(Controle<PainelMovel>(w, "picProcurar")), QPoint(656 + 40, 112 + 20));

    // MOVER leaves move mode.
    w.Botao("MOVER")->trigger();
    EXPECT_FALSE(Controle<PainelMovel>(w, "picTotal")->podeMover());
    EXPECT_TRUE(Controle<AlcaMovel>(w, QStringLiteral("picBolinha_%1").arg(4))->isHidden());
    EXPECT_FALSE(w.Botao("CAPTION")->isEnabled());
}

}  // namespace vestrel::teste
