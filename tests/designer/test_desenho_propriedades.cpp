// The designer's object panel: filling it for each kind without touching the changed state,
// the editing controls and their defaults, the font and colour buttons, the barcode panel and
// the card's print flags, checked in the saved card file where it matters.

#include "core/Numeros.h"
#include "core/ui/Cores.h"
#include "designer/model/Edicao_Objeto.h"
#include "designer/render/ModoImpressao.h"
#include "test_cartao_apoio.h"
#include "test_desenho_apoio.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QValidator>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

class PainelDesenho : public DesenhoTeste {
protected:
    // Order matters: the base SetUp prepares svc_ and the window is opened before anything is
    // queued, so the path and the 85x54 text are in place when Novo_Cartao runs and takes them
    // from svc_.
    void SetUp() override {
        DesenhoTeste::SetUp();
        arquivo_ = Caminho(QStringLiteral("painel.vcb"));
        Abre_Janela();
        svc_.caminhos.enqueue(arquivo_);
        svc_.textos.enqueue(QStringLiteral("85x54"));
        J().Novo_Cartao();
        J().Cartao_Atual().Modelo_Papel = arquivo_;  // no warning when saving
        // Messages left over from opening the window and making the card are dropped, so a test
        // that checks svc_.mensagens sees only its own.
        svc_.mensagens.clear();
    }

    // Cria triggers the toolbar action named by chave; the tests then use O() for the new object,
    // which they take to be the selected one.
    void Cria(const char* chave) { J().Botao_Objeto(QLatin1String(chave))->trigger(); }
    // O() returns a reference into the current card's Objetos at Objeto_Atual. Writing through it
    // skips the panel, so nothing is redrawn or marked by that write alone.
    Objeto_Cartao& O() { return J().Cartao_Atual().Objetos[J().Cartao_Atual().Objeto_Atual]; }
    // ASSERT in a void helper only returns from the helper, so a failed save is reported but the
    // calling test goes on.
    void Salva() {
        ASSERT_TRUE(J().Salva_Cartao());
        ASSERT_FALSE(J().Cartao_Alterado());
    }
    // The selected object as the saved file holds it.
    Objeto_Cartao Lido() {
        // Lido uses EXPECT because it returns a value. It saves, then reads the file into a fresh
        // Cartao. value() yields a default Objeto_Cartao if the saved card lacks the selected
        // index.
        EXPECT_TRUE(J().Salva_Cartao());
        Cartao lido;
        QString lado;
        // lado is an output that these tests never check.
        EXPECT_TRUE(Le_dados_Cartao(arquivo_, lado, false, lido));
        return lido.Objetos.value(J().Cartao_Atual().Objeto_Atual);
    }
    // A barcode field: a CAMPO with a field chosen and the barcode type at `posicao` of the list.
    void Cria_Barras(int posicao) {
        // Position 1 of cmbCampos is the first field. In the barcode list, position 1 is "i2x5"
        // and position 2 is "3 9", as the tests below show.
        Cria("CAMPO");
        Escolhe_Item(Filho<QComboBox>(J(), "cmbCampos"), 1);
        Escolhe_Item(Filho<QComboBox>(J(), "cmbCodBarra"), posicao);
    }

    // The card file that Salva writes and Lido reads back, in the fixture's own directory.
    QString arquivo_;
};

// For each kind of object, the test checks that only its frame is shown and that the type list
// follows the object. It also checks that filling the panel never changes the changed flag or the
// SALVAR button.
TEST_F(PainelDesenho, PreenchimentoDeCadaTipoSemMudarOEstado) {
    Cartao c = Cartao_Exemplo();
    // Photo number 0 is written to the file so that showing it can be seen to display and store 1
    // without marking the card.
    c.Objetos[1].Foto_Num = 0;
    const QString caminho = Caminho(QStringLiteral("exemplo.vcb"));
    Grava_Exemplo(c, caminho);
    ASSERT_TRUE(J().tb_Abrir(caminho));
    ASSERT_FALSE(J().Cartao_Alterado());
    frmDesenho& j = J();
    // Objects 2 and 5 share fraTexto, 3 and 6 share fraCampo, and 7 and 8 share fraForma. Index 4
    // has no case.
    const struct {
        int indice;
        QWidget* quadro;
    } casos[] = {{1, Filho<QGroupBox>(j, "fraFoto")},  {2, Filho<QGroupBox>(j, "fraTexto")},
                 {3, Filho<QGroupBox>(j, "fraCampo")}, {5, Filho<QGroupBox>(j, "fraTexto")},
                 {6, Filho<QGroupBox>(j, "fraCampo")}, {7, Filho<QGroupBox>(j, "fraForma")},
                 {8, Filho<QGroupBox>(j, "fraForma")}, {9, Filho<QGroupBox>(j, "fraPropriedadeImagem")}};
    // fraCodBarr1 is in the list although no case expects it, so the barcode frame must stay
    // hidden whenever an object is merely shown.
    const QList<QWidget*> quadros{Filho<QGroupBox>(j, "fraFoto"),
                                  Filho<QGroupBox>(j, "fraTexto"),
                                  Filho<QGroupBox>(j, "fraCampo"),
                                  Filho<QGroupBox>(j, "fraForma"),
                                  Filho<QGroupBox>(j, "fraPropriedadeImagem"),
                                  Filho<QGroupBox>(j, "fraCodBarr1")};
    // The first round runs on the card as opened. The second runs after Alterou_Cartao(true),
    // where showing objects must not clear the mark.
    for (int volta = 0; volta < 2; ++volta) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.indice);
            // Objeto_Atual is an int16_t, hence the cast.
            j.Cartao_Atual().Objeto_Atual = static_cast<int16_t>(caso.indice);
            j.Mostra_Propriedades(false);
            for (QWidget* q : quadros)
                EXPECT_EQ(!q->isHidden(), q == caso.quadro) << q->objectName().toStdString();
            EXPECT_EQ(Filho<QComboBox>(j, "cmbObjeto")->currentIndex(),
                      j.Cartao_Atual().Objetos[caso.indice].Tipo);
            // Shown on a saved card, nothing counts as a change; on a changed card it stays one.
            EXPECT_EQ(j.Cartao_Alterado(), volta == 1);
            // SALVAR is enabled exactly when the card counts as changed.
            EXPECT_EQ(j.Botao_Arquivo(QStringLiteral("SALVAR"))->isEnabled(), volta == 1);
        }
        j.Alterou_Cartao(true);
    }
    // The mark is cleared so the checks below can prove that filling the panel for each object
    // leaves the card unchanged.
    j.Alterou_Cartao(false);

    auto mostra = [&j](int i) {
        j.Cartao_Atual().Objeto_Atual = static_cast<int16_t>(i);
        j.Mostra_Propriedades(false);
    };
    mostra(1);
    // Worked case: Foto_Num 0 from the file is shown as "1", and the object now holds 1. The card
    // is still unchanged at the end.
    EXPECT_EQ(Filho<QLabel>(j, "lblFotoNum")->text(), QStringLiteral("1"));
    EXPECT_EQ(j.Cartao_Atual().Objetos[1].Foto_Num, 1);
    mostra(2);
    EXPECT_EQ(Filho<QLineEdit>(j, "txtTexto")->text(), QStringLiteral("CLUBE VESTREL"));
    EXPECT_FALSE(Filho<QLineEdit>(j, "txtTexto")->isHidden());
    EXPECT_TRUE(Filho<QLineEdit>(j, "txtTextoDe")->isHidden());
    EXPECT_TRUE(Filho<QLabel>(j, "lblFonte_0")->font().bold());
    // The text label carries the object's colour, 0x7A3A10, and its bold font.
    EXPECT_EQ(Cor_Texto_De(Filho<QLabel>(j, "lblFonte_0")), 0x7A3A10u);
    mostra(3);
    EXPECT_EQ(Filho<QComboBox>(j, "cmbCampos")->currentIndex(), 2);
    EXPECT_EQ(Filho<QLineEdit>(j, "txtTitulo")->text(), QStringLiteral("Nome"));
    EXPECT_EQ(Filho<QComboBox>(j, "cmbMoldura_0")->currentIndex(), Moldura::Retangular);
    EXPECT_TRUE(Filho<QComboBox>(j, "cmbMoldura_0")->isEnabled());
    // A field without a barcode has its frame list enabled and its barcode button disabled. Object
    // 6 below shows the reverse.
    EXPECT_FALSE(Filho<QPushButton>(j, "cmdCodBarrasProp")->isEnabled());
    EXPECT_EQ(Cor_Fundo_De(Filho<QLabel>(j, "lblCor_1")), 0x808080u);
    mostra(5);
    EXPECT_TRUE(Filho<QLineEdit>(j, "txtTexto")->isHidden());
    EXPECT_FALSE(Filho<QLineEdit>(j, "txtTextoDe")->isHidden());
    EXPECT_EQ(Filho<QLabel>(j, "lblTextoAte")->text(), QStringLiteral("somar"));
    mostra(6);
    // Object 6 is an i2x5 field: 25 digit counts on offer, 6 shown, and the thin bar written with
    // a decimal comma.
    EXPECT_EQ(Filho<QComboBox>(j, "cmbCodBarra")->currentText(), QStringLiteral("i2x5"));
    EXPECT_EQ(Filho<QComboBox>(j, "cmbDigitos")->count(), 25);
    EXPECT_EQ(Filho<QComboBox>(j, "cmbDigitos")->currentText(), QStringLiteral("6"));
    EXPECT_EQ(Filho<QLineEdit>(j, "txtFina")->text(), QStringLiteral("0,4"));
    EXPECT_FALSE(Filho<QComboBox>(j, "cmbMoldura_0")->isEnabled());
    EXPECT_TRUE(Filho<QPushButton>(j, "cmdCodBarrasProp")->isEnabled());
    // Clicking the barcode button twice still leaves the frame shown, so a second click does not
    // hide it.
    Filho<QPushButton>(j, "cmdCodBarrasProp")->click();
    Filho<QPushButton>(j, "cmdCodBarrasProp")->click();
    EXPECT_FALSE(Filho<QGroupBox>(j, "fraCodBarr1")->isHidden());
    mostra(7);  // a line: its two end points, the frame "Reta" without the shape list
    // Showing another object hides the barcode frame again.
    EXPECT_TRUE(Filho<QGroupBox>(j, "fraCodBarr1")->isHidden());
    EXPECT_EQ(Filho<QGroupBox>(j, "fraForma")->title(), QStringLiteral("Reta"));
    EXPECT_TRUE(Filho<QComboBox>(j, "cmbForma")->isHidden());
    QStringList pontos;
    for (int k = 0; k < 4; ++k)
        pontos << Filho<QLineEdit>(j, QStringLiteral("txtX_%1").arg(k))->text();
    EXPECT_EQ(pontos, QStringList({"12", "36", "308", "36"}));
    // The line's thickness is shown as a label, not as an editable box.
    EXPECT_EQ(Filho<QLabel>(j, "lblGrossura_0")->text(), QStringLiteral("2"));
    mostra(8);
    EXPECT_EQ(Filho<QGroupBox>(j, "fraForma")->title(), QStringLiteral("Moldura"));
    EXPECT_EQ(Filho<QComboBox>(j, "cmbForma")->currentText(), QStringLiteral("Arredondada"));
    EXPECT_FALSE(j.Cartao_Alterado());

    // Showing with true clears the panel: "Nenhum objeto", empty coordinate boxes and every frame
    // hidden.
    j.Mostra_Propriedades(true);
    EXPECT_EQ(Filho<QComboBox>(j, "cmbObjeto")->currentText(), QStringLiteral("Nenhum objeto"));
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Filho<QLineEdit>(j, QStringLiteral("txtX_%1").arg(k))->text().isEmpty());
    for (QWidget* q : quadros)
        EXPECT_TRUE(q->isHidden());
}

// Opening a card whose file has both "Verso ao lado" and "Duplex" set, and showing its objects,
// neither marks it changed nor rewrites it: closing asks nothing.
TEST_F(PainelDesenho, OpcoesDoArquivoNaoMarcamAlteracao) {
    // All three print flags are set in the file, so the check boxes must come up checked from the
    // file alone.
    Cartao c = Cartao_Exemplo();
    c.Verso_ao_lado = 1;
    c.Duplex = 1;
    c.Nao_Imprimir_Fundo = 1;
    const QString caminho = Caminho(QStringLiteral("ambos.vcb"));
    Grava_Exemplo(c, caminho);
    // The file's bytes are kept so the test can later prove that closing did not rewrite it.
    const QByteArray antes = Bytes(caminho);
    ASSERT_TRUE(J().tb_Abrir(caminho));
    EXPECT_TRUE(Filho<QCheckBox>(J(), "chkVerso_ao_lado")->isChecked());
    EXPECT_TRUE(Filho<QCheckBox>(J(), "chkDuplex")->isChecked());
    EXPECT_TRUE(Filho<QCheckBox>(J(), "chkNaoImagemFundo")->isChecked());
    // Objects are numbered from 1 to Total_Objetos inclusive.
    for (int i = 1; i <= J().Cartao_Atual().Total_Objetos; ++i) {
        J().Cartao_Atual().Objeto_Atual = static_cast<int16_t>(i);
        J().Mostra_Propriedades(false);
    }
    // A print run setting the flags from code is no change either.
    J().Define_Opcoes_Cartao(0, 0, 1);
    // Two calls with different values, and neither one marks the card.
    J().Define_Opcoes_Cartao(1, 1, 1);
    EXPECT_FALSE(J().Cartao_Alterado());
    svc_.mensagens.clear();
    // Atualizou_Dados succeeds with no message shown and the file's bytes are unchanged, so
    // nothing was asked or written.
    EXPECT_TRUE(J().Atualizou_Dados());
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_EQ(Bytes(caminho), antes);
}

TEST_F(PainelDesenho, VersoAoLadoEDuplexSeExcluem) {
    Cria("FOTO");  // an empty side is not written
    Salva();
    // The check box is clicked on a saved card, so the mark can come only from this click.
    Filho<QCheckBox>(J(), "chkVerso_ao_lado")->click();
    EXPECT_TRUE(J().Cartao_Alterado());
    // Checking Duplex unchecks Verso ao lado.
    Filho<QCheckBox>(J(), "chkDuplex")->click();
    EXPECT_FALSE(Filho<QCheckBox>(J(), "chkVerso_ao_lado")->isChecked());
    Salva();
    Cartao lido;
    QString lado;
    ASSERT_TRUE(Le_dados_Cartao(arquivo_, lado, false, lido));
    // The digits are Verso_ao_lado, Duplex and Nao_Imprimir_Fundo, in that order. The saved file
    // holds Duplex alone.
    EXPECT_EQ(QString("%1%2%3").arg(lido.Verso_ao_lado).arg(lido.Duplex).arg(lido.Nao_Imprimir_Fundo),
              QStringLiteral("010"));
    // The reverse holds too: checking Verso ao lado clears Duplex both in the box and in the card.
    Filho<QCheckBox>(J(), "chkVerso_ao_lado")->click();
    EXPECT_FALSE(Filho<QCheckBox>(J(), "chkDuplex")->isChecked());
    EXPECT_EQ(J().Cartao_Atual().Duplex, 0);
    // Unchecking one leaves the other as it is.
    Filho<QCheckBox>(J(), "chkVerso_ao_lado")->click();
    EXPECT_FALSE(Filho<QCheckBox>(J(), "chkDuplex")->isChecked());
}

TEST_F(PainelDesenho, PadroesDosTiposDeBarras) {
    Cria_Barras(1);  // "i2x5"
    EXPECT_FALSE(Filho<QComboBox>(J(), "cmbMoldura_0")->isEnabled());
    EXPECT_TRUE(Filho<QPushButton>(J(), "cmdCodBarrasProp")->isEnabled());
    EXPECT_EQ(Filho<QComboBox>(J(), "cmbDigitos")->count(), 25);
    EXPECT_TRUE(Filho<QLineEdit>(J(), "txtEspGross")->isEnabled());
    // Worked defaults for i2x5 as saved: 6 digits, bars and spaces 0.6/1.2 mm, black bars (0),
    // white spaces (0xFFFFFF) and no frame.
    Objeto_Cartao o = Lido();
    EXPECT_EQ(o.Funcao, Tipo_Barras::I2x5);
    EXPECT_EQ(o.Digitos, 6);
    EXPECT_FLOAT_EQ(o.Barra_Fina, 0.6f);
    EXPECT_FLOAT_EQ(o.Barra_Grossa, 1.2f);
    EXPECT_FLOAT_EQ(o.Espaco_Fino, 0.6f);
    EXPECT_FLOAT_EQ(o.Espaco_Grosso, 1.2f);
    EXPECT_EQ(o.Tipo_Digito, 0);
    EXPECT_EQ(o.Cor_Barra, 0);
    EXPECT_EQ(o.Cor_Espaco, 0xFFFFFF);
    EXPECT_EQ(o.Tipo_Moldura, Moldura::Nenhuma);

    Escolhe_Item(Filho<QComboBox>(J(), "cmbCodBarra"), 2);  // "3 9"
    // For "3 9" the digit list grows to 51 entries and keeps 6. The thick-space box and its label
    // are disabled, and the widths become 0.5/1.0 mm.
    EXPECT_EQ(Filho<QComboBox>(J(), "cmbDigitos")->count(), 51);
    EXPECT_EQ(Filho<QComboBox>(J(), "cmbDigitos")->currentText(), QStringLiteral("6"));
    EXPECT_FALSE(Filho<QLineEdit>(J(), "txtEspGross")->isEnabled());
    EXPECT_FALSE(Filho<QLabel>(J(), "lblEspacosGrossos")->isEnabled());
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtFina")->text(), QStringLiteral("0,5"));
    o = Lido();
    EXPECT_EQ(o.Funcao, Tipo_Barras::Code39);
    EXPECT_EQ(o.Digitos, 6);
    EXPECT_FLOAT_EQ(o.Barra_Fina, 0.5f);
    EXPECT_FLOAT_EQ(o.Barra_Grossa, 1.0f);
    EXPECT_FLOAT_EQ(o.Espaco_Fino, 0.5f);
    EXPECT_FLOAT_EQ(o.Espaco_Grosso, 1.0f);

    // Choosing the type the field has keeps what was set; the frame list is cleared again.
    Filho<QLineEdit>(J(), "txtFina")->setText(QStringLiteral("0,7"));
    // The frame list is enabled by hand so the next step can show that choosing the type again
    // disables it.
    Filho<QComboBox>(J(), "cmbMoldura_0")->setEnabled(true);
    // The index already shown is chosen again, which must still act.
    Escolhe_Item(Filho<QComboBox>(J(), "cmbCodBarra"), Filho<QComboBox>(J(), "cmbCodBarra")->currentIndex());
    EXPECT_FLOAT_EQ(O().Barra_Fina, 0.7f);
    EXPECT_FALSE(Filho<QComboBox>(J(), "cmbMoldura_0")->isEnabled());
    // -1 means the frame list shows no entry at all.
    EXPECT_EQ(Filho<QComboBox>(J(), "cmbMoldura_0")->currentIndex(), -1);

    // The barcode frame is opened first so the next step can show that "Não Usar" hides it.
    Filho<QPushButton>(J(), "cmdCodBarrasProp")->click();
    Escolhe_Item(Filho<QComboBox>(J(), "cmbCodBarra"), 0);  // "Não Usar"
    EXPECT_TRUE(Filho<QGroupBox>(J(), "fraCodBarr1")->isHidden());
    EXPECT_TRUE(Filho<QComboBox>(J(), "cmbMoldura_0")->isEnabled());
    EXPECT_FALSE(Filho<QPushButton>(J(), "cmdCodBarrasProp")->isEnabled());
    EXPECT_EQ(Lido().Funcao, Tipo_Barras::Nenhum);
}

TEST_F(PainelDesenho, LargurasDasBarras) {
    Cria_Barras(1);
    // These are the four width boxes: thin and thick bars, thin and thick spaces.
    const QList<QLineEdit*> caixas{Filho<QLineEdit>(J(), "txtFina"), Filho<QLineEdit>(J(), "txtBarras"),
                                   Filho<QLineEdit>(J(), "txtEspFina"), Filho<QLineEdit>(J(), "txtEspGross")};
    for (QLineEdit* t : caixas) {
        SCOPED_TRACE(t->objectName().toStdString());
        // Saving each round gives a clean flag, so any mark seen later comes from this box alone.
        Salva();
        const Vista_Barras antes = Le_Barras(O());
        // Empty, zero, a lone comma and 0,0 are rejected. They change neither the stored widths
        // nor the changed flag.
        for (const char* invalido : {"", "0", ",", "0,0"}) {
            t->setText(QLatin1String(invalido));
            EXPECT_EQ(Le_Barras(O()), antes) << invalido;
        }
        EXPECT_FALSE(J().Cartao_Alterado());
        // 0,9 is accepted, marks the card and changes the stored widths.
        t->setText(QStringLiteral("0,9"));
        EXPECT_TRUE(J().Cartao_Alterado());
        EXPECT_NE(Le_Barras(O()), antes);
        // A point typed is a comma; letters never enter.
        QString digitado = QStringLiteral("1.5");
        // validate may rewrite the string it is given, which is how the point becomes a comma.
        int pos = 0;
        EXPECT_EQ(t->validator()->validate(digitado, pos), QValidator::Acceptable);
        EXPECT_EQ(digitado, QStringLiteral("1,5"));
        QString letra = QStringLiteral("1a");
        EXPECT_EQ(t->validator()->validate(letra, pos), QValidator::Invalid);
    }
    // Every box was last set to 0,9, so the first and last widths both read 0.9 from the file.
    const Objeto_Cartao o = Lido();
    EXPECT_FLOAT_EQ(o.Barra_Fina, 0.9f);
    EXPECT_FLOAT_EQ(o.Espaco_Grosso, 0.9f);
}

TEST_F(PainelDesenho, NumeroDeTesteEDigitos) {
    // The test number is typed before any barcode exists. Choosing i2x5 with 6 digits pads it with
    // zeros to 012345.
    Filho<QLineEdit>(J(), "txtNumTeste")->setText(QStringLiteral("12345"));
    Cria_Barras(1);
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtNumTeste")->text(), QStringLiteral("012345"));
    Salva();
    // Worked example: with 4 digits, 012345 keeps its last four characters, 2345. Changing the
    // digit count marks the card.
    Escolhe_Item(Filho<QComboBox>(J(), "cmbDigitos"),
                 Filho<QComboBox>(J(), "cmbDigitos")->findText(QStringLiteral("4")));
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtNumTeste")->text(), QStringLiteral("2345"));
    EXPECT_TRUE(J().Cartao_Alterado());
    EXPECT_EQ(Lido().Digitos, 4);
    Salva();
    // The test number is not part of the card.
    Filho<QLineEdit>(J(), "txtNumTeste")->setText(QStringLiteral("777"));
    EXPECT_FALSE(J().Cartao_Alterado());
    // The typed test number still reaches the drawing surface's context although the card is not
    // marked.
    EXPECT_EQ(J().Superficie()->Contexto().Numero_Teste, QStringLiteral("777"));

    // Formata_Numero_Teste cases. Digit strings shorter than the count are zero-padded. Longer
    // text keeps its rightmost characters. A count of 0 leaves the text as it is. Short letters
    // are not padded, and empty text stays empty.
    const struct {
        const char* texto;
        int digitos;
        const char* esperado;
    } casos[] = {{"12345", 6, "012345"}, {"012345", 4, "2345"},   {"12345", 0, "12345"},
                 {"ABC", 6, "ABC"},      {"ABCDEFGH", 4, "EFGH"}, {"", 3, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(Formata_Numero_Teste(QLatin1String(c.texto), c.digitos), QLatin1String(c.esperado))
            << c.texto << " " << c.digitos;
}

// The user choosing the entry a list already shows acts as any other choice: with the window
// shown and active, the list focused, opened from the keyboard and its entry taken with Enter.
TEST_F(PainelDesenho, EscolherOItemJaMostradoAge) {
    // The window must be shown and active for keyboard events to reach the lists.
    J().show();
    J().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&J()));
    // Each step waits for its effect (focus, popup open, popup closed) before the next key, so
    // events are not lost to a window that has not caught up.
    auto escolhe_o_mostrado = [](QComboBox* lista) {
        ASSERT_TRUE(lista->isVisible() && lista->isEnabled()) << lista->objectName().toStdString();
        lista->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->hasFocus(); }));
        QTest::keyClick(lista, Qt::Key_Down, Qt::AltModifier);  // opens the list
        ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->view()->isVisible(); }));
        // Return takes the highlighted entry, which is the one the list already shows.
        QTest::keyClick(lista->view(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([lista] { return !lista->view()->isVisible(); }));
    };

    // The digit count already shown: the test number gets its six digits, the card is marked.
    Filho<QLineEdit>(J(), "txtNumTeste")->setText(QStringLiteral("12345"));
    Cria("CAMPO");
    Escolhe_Item(Filho<QComboBox>(J(), "cmbCampos"), 1);
    Escolhe_Item(Filho<QComboBox>(J(), "cmbCodBarra"), 1);  // "i2x5", six digits
    // Choosing i2x5 has already padded the number to 012345. It is typed short again so that
    // 012345 afterwards proves the repeated digit choice formatted it anew.
    Filho<QLineEdit>(J(), "txtNumTeste")->setText(QStringLiteral("12345"));
    Salva();
    // The barcode frame holds cmbDigitos, so it must be open for the list to be visible.
    QTest::mouseClick(Filho<QPushButton>(J(), "cmdCodBarrasProp"), Qt::LeftButton);
    ASSERT_TRUE(Filho<QGroupBox>(J(), "fraCodBarr1")->isVisible());
    ASSERT_EQ(Filho<QComboBox>(J(), "cmbDigitos")->currentText(), QStringLiteral("6"));
    escolhe_o_mostrado(Filho<QComboBox>(J(), "cmbDigitos"));
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtNumTeste")->text(), QStringLiteral("012345"));
    EXPECT_TRUE(J().Cartao_Alterado());
    QTest::mouseClick(Filho<QPushButton>(J(), "cmdCodBarrasPropFechar"), Qt::LeftButton);

    // Every other list of the panel: the shown entry chosen again redraws and marks the card;
    // the orientation alone does nothing when it stays the same.
    const struct {
        const char* objeto;
        QComboBox* lista;
        bool marca;
    } casos[] = {
        {"CAMPO", Filho<QComboBox>(J(), "cmbCampos"), true},
        {"CAMPO", Filho<QComboBox>(J(), "cmbMoldura_0"), true},
        {"CAMPO", Filho<QComboBox>(J(), "cmbOrientacao_1"), false},
        {"TEXTO", Filho<QComboBox>(J(), "cmbFuncao"), true},
        {"TEXTO", Filho<QComboBox>(J(), "cmbMoldura_1"), true},
        {"TEXTO", Filho<QComboBox>(J(), "cmbOrientacao_0"), false},
        {"MOLDURA", Filho<QComboBox>(J(), "cmbForma"), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lista->objectName().toStdString());
        // Each case gets a new object of its kind and a cleared flag, so the mark comes only from
        // the list.
        Cria(c.objeto);
        J().Alterou_Cartao(false);
        const int antes = c.lista->currentIndex();
        escolhe_o_mostrado(c.lista);
        EXPECT_EQ(c.lista->currentIndex(), antes);
        EXPECT_EQ(J().Cartao_Alterado(), c.marca);
    }

    // The barcode type already chosen keeps the widths but clears the frame again; the check
    // digit list marks the card.
    Cria("CAMPO");
    Escolhe_Item(Filho<QComboBox>(J(), "cmbCampos"), 1);
    // The frame is chosen before the barcode type. Because choosing the type clears it, the model
    // is set to Retangular directly afterwards, so clearing it again can be seen.
    Escolhe_Item(Filho<QComboBox>(J(), "cmbMoldura_0"), Moldura::Retangular);
    Escolhe_Item(Filho<QComboBox>(J(), "cmbCodBarra"), 1);
    O().Tipo_Moldura = Moldura::Retangular;
    Filho<QLineEdit>(J(), "txtFina")->setText(QStringLiteral("0,7"));
    J().Alterou_Cartao(false);
    // Choosing the shown type resets the frame to Nenhuma, keeps the thin bar at 0.7 and marks the
    // card.
    escolhe_o_mostrado(Filho<QComboBox>(J(), "cmbCodBarra"));
    EXPECT_EQ(O().Tipo_Moldura, Moldura::Nenhuma);
    EXPECT_FLOAT_EQ(O().Barra_Fina, 0.7f);
    EXPECT_TRUE(J().Cartao_Alterado());
    QTest::mouseClick(Filho<QPushButton>(J(), "cmdCodBarrasProp"), Qt::LeftButton);
    J().Alterou_Cartao(false);
    // The check digit list is in the barcode frame, which the click above opened.
    escolhe_o_mostrado(Filho<QComboBox>(J(), "cmbTipoDigito"));
    EXPECT_TRUE(J().Cartao_Alterado());
}

TEST_F(PainelDesenho, OrientacaoTrocaLarguraEAltura) {
    for (const char* chave : {"TEXTO", "CAMPO"}) {
        SCOPED_TRACE(chave);
        Cria(chave);
        QComboBox* orientacao = Filho<QComboBox>(
            J(), QLatin1String(chave) == QLatin1String("TEXTO") ? "cmbOrientacao_0" : "cmbOrientacao_1");
        // Worked example: a new object of 110x20 turned to Sobe becomes 20x110. The width and
        // height boxes follow.
        Escolhe_Item(orientacao, Orientacao_Texto::Sobe);
        EXPECT_EQ(QSize(O().Largura, O().Altura), QSize(20, 110));
        EXPECT_EQ(Filho<QLineEdit>(J(), "txtX_2")->text(), QStringLiteral("20"));
        EXPECT_EQ(Filho<QLineEdit>(J(), "txtX_3")->text(), QStringLiteral("110"));
        // Going from Sobe to Desce stays vertical, so the size is not swapped a second time.
        Escolhe_Item(orientacao, Orientacao_Texto::Desce);
        EXPECT_EQ(QSize(O().Largura, O().Altura), QSize(20, 110));
        EXPECT_EQ(O().Orientacao, Orientacao_Texto::Desce);
        Escolhe_Item(orientacao, Orientacao_Texto::Horizontal);
        EXPECT_EQ(QSize(O().Largura, O().Altura), QSize(110, 20));
    }
}

TEST_F(PainelDesenho, FontesArredondadasAoPar) {
    Cria("TEXTO");
    Salva();
    // With no font queued, the dialog counts as cancelled and nothing is marked.
    svc_.fonte.reset();
    Filho<QPushButton>(J(), "cmdFonte_0")->click();  // cancelled
    EXPECT_FALSE(J().Cartao_Alterado());

    QFont f(QStringLiteral("Liberation Serif"));
    f.setPointSizeF(10.5);
    f.setBold(true);
    svc_.fonte = f;
    Filho<QPushButton>(J(), "cmdFonte_0")->click();
    // The label keeps the exact 10.5 points and shows the family name, while the file stores a
    // whole size.
    EXPECT_DOUBLE_EQ(Filho<QLabel>(J(), "lblFonte_0")->font().pointSizeF(), 10.5);
    EXPECT_EQ(Filho<QLabel>(J(), "lblFonte_0")->text(), QStringLiteral("Liberation Serif"));
    Objeto_Cartao o = Lido();
    // Worked rounding: 10.5 points is stored as 10 and 11.5 points as 12, the nearest even whole
    // number. Bold and italic are stored as -1 when set and 0 when not.
    EXPECT_EQ(o.Tamanho_Fonte_Texto, 10);
    EXPECT_EQ(o.Negrito_Texto, -1);
    EXPECT_EQ(o.Fonte_Texto, QStringLiteral("Liberation Serif"));

    f.setPointSizeF(11.5);
    f.setBold(false);
    f.setItalic(true);
    svc_.fonte = f;
    Cria("CAMPO");
    Escolhe_Item(Filho<QComboBox>(J(), "cmbCampos"), 2);
    Filho<QPushButton>(J(), "cmdFonte_2")->click();  // the value's font
    o = Lido();
    EXPECT_EQ(o.Tamanho_Fonte, 12);
    EXPECT_EQ(o.Italico, -1);
    EXPECT_EQ(o.Negrito, 0);
    f.setPointSizeF(7);
    svc_.fonte = f;
    Filho<QPushButton>(J(), "cmdFonte_1")->click();  // the title's font
    o = Lido();
    // The title's font goes to Tamanho_Fonte_Texto, and the value's size of 12 is left as it was.
    EXPECT_EQ(o.Tamanho_Fonte_Texto, 7);
    EXPECT_EQ(o.Tamanho_Fonte, 12);
}

TEST_F(PainelDesenho, CoresComoOsArquivosGuardam) {
    Cria("TEXTO");
    Salva();
    // With no colour queued, the dialog counts as cancelled and the card stays unmarked.
    svc_.cor.reset();
    Filho<QPushButton>(J(), "cmdCor_4")->click();  // cancelled
    EXPECT_FALSE(J().Cartao_Alterado());
    svc_.cor = QColorParaCor(Qt::red);
    Filho<QPushButton>(J(), "cmdCor_4")->click();
    svc_.cor = QColorParaCor(Qt::blue);
    Filho<QPushButton>(J(), "cmdCor_5")->click();
    // Colours are stored with red in the low byte: red is 255 and blue is 16711680 (0xFF0000). The
    // colour label shows the same number.
    EXPECT_EQ(Cor_Fundo_De(Filho<QLabel>(J(), "lblCor_2")), 16711680u);
    // A button of another frame does nothing to this text.
    svc_.cor = QColorParaCor(Qt::green);
    Filho<QPushButton>(J(), "cmdCor_3")->click();
    Objeto_Cartao o = Lido();
    // cmdCor_4 set the text colour to red and cmdCor_5 the line colour to blue. The green from
    // cmdCor_3 reached neither.
    EXPECT_EQ(o.Cor_Texto, 255);
    EXPECT_EQ(o.Cor_Linha, 16711680);

    // A Code 39 field: bars blue, spaces red, and cmdCor_0 sets the field's line colour.
    Cria_Barras(2);
    svc_.cor = QColorParaCor(Qt::blue);
    Filho<QPushButton>(J(), "cmdCorBarra")->click();
    svc_.cor = QColorParaCor(Qt::red);
    Filho<QPushButton>(J(), "cmdCorEspaco")->click();
    Filho<QPushButton>(J(), "cmdCor_0")->click();
    o = Lido();
    EXPECT_EQ(o.Cor_Barra, 16711680);
    EXPECT_EQ(o.Cor_Espaco, 255);
    EXPECT_EQ(o.Cor_Linha, 255);
}

TEST_F(PainelDesenho, TextoNumeradoEMarcas) {
    Cria("TEXTO");
    Escolhe_Item(Filho<QComboBox>(J(), "cmbFuncao"), Funcao_Texto::Serial);
    // Choosing Serial stores the function and labels the second box "somar", with a default of 5
    // digits.
    EXPECT_EQ(O().Funcao, Funcao_Texto::Serial);
    EXPECT_EQ(Filho<QLabel>(J(), "lblTextoAte")->text(), QStringLiteral("somar"));
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtTextoDigitos")->text(), QStringLiteral("5"));
    Filho<QLineEdit>(J(), "txtTextoDe")->setText(QStringLiteral("250"));
    Filho<QLineEdit>(J(), "txtTextoAte")->setText(QStringLiteral("3"));
    Filho<QLineEdit>(J(), "txtTextoDigitos")->setText(QStringLiteral("8"));
    Objeto_Cartao o = Lido();
    // For a numbered text, the start is stored in Cor, the second box in Texto_Ate as text, and
    // the digit count in Tamanho_Fonte.
    EXPECT_EQ(o.Cor, 250);
    EXPECT_EQ(o.Texto_Ate, QStringLiteral("3"));
    EXPECT_EQ(o.Tamanho_Fonte, 8);
    // Emptied boxes store 0 and "0"; a start beyond the 32-bit range is held at its top.
    Filho<QLineEdit>(J(), "txtTextoDe")->setText(QString());
    Filho<QLineEdit>(J(), "txtTextoAte")->setText(QString());
    Filho<QLineEdit>(J(), "txtTextoDigitos")->setText(QString());
    o = Lido();
    EXPECT_EQ(o.Cor, 0);
    EXPECT_EQ(o.Texto_Ate, QStringLiteral("0"));
    EXPECT_EQ(o.Tamanho_Fonte, 0);
    Filho<QLineEdit>(J(), "txtTextoDe")->setText(QStringLiteral("99999999999"));
    // Worked clamp: 99999999999 does not fit in 32 bits and is stored as 2147483647.
    EXPECT_EQ(O().Cor, 2147483647);
    Escolhe_Item(Filho<QComboBox>(J(), "cmbFuncao"), Funcao_Texto::Aleatorio);
    // Random numbering labels the second box "até" instead of "somar".
    EXPECT_EQ(Filho<QLabel>(J(), "lblTextoAte")->text(), QStringLiteral("até"));
    Escolhe_Item(Filho<QComboBox>(J(), "cmbFuncao"), Funcao_Texto::Texto_Fixo);
    // Fixed text hides the start box and uses txtTexto instead.
    EXPECT_TRUE(Filho<QLineEdit>(J(), "txtTextoDe")->isHidden());
    Filho<QLineEdit>(J(), "txtTexto")->setText(QStringLiteral("Sócio"));
    Filho<QCheckBox>(J(), "chkFundoTransparente2")->setChecked(true);
    Escolhe_Item(Filho<QComboBox>(J(), "cmbMoldura_1"), Moldura::Arredondada2);
    o = Lido();
    EXPECT_EQ(o.Texto, QStringLiteral("Sócio"));
    EXPECT_EQ(o.Fundo_Transparente, 1);
    EXPECT_EQ(o.Tipo_Moldura, Moldura::Arredondada2);

    Cria("CAMPO");
    Escolhe_Item(Filho<QComboBox>(J(), "cmbCampos"), 3);
    Filho<QLineEdit>(J(), "txtTitulo")->setText(QStringLiteral("Nome:"));
    Salva();
    // Each check box must mark the card on its own, hence the cleared flag before each click.
    for (QCheckBox* c : {Filho<QCheckBox>(J(), "chkCentralizar"), Filho<QCheckBox>(J(), "chkDimiFonte"),
                         Filho<QCheckBox>(J(), "chkFundoTransparente")}) {
        J().Alterou_Cartao(false);
        c->click();
        EXPECT_TRUE(J().Cartao_Alterado()) << c->objectName().toStdString();
    }
    o = Lido();
    EXPECT_EQ(o.Numero_Campo, 3);
    EXPECT_EQ(o.Texto, QStringLiteral("Nome:"));
    // The digits are Centralizar, Dim_Automatico and Fundo_Transparente, all set by the clicks
    // above.
    EXPECT_EQ(QString("%1%2%3").arg(o.Centralizar).arg(o.Dim_Automatico).arg(o.Fundo_Transparente),
              QStringLiteral("111"));
}

TEST_F(PainelDesenho, EspessuraEForma) {
    Cria("RETA");
    Salva();
    // Worked example: a new line has thickness 2. One step down gives 1, three up give 4, and one
    // down leaves 3 in the file.
    J().findChild<QToolButton*>(QStringLiteral("cmdSetaDown4"))->click();
    EXPECT_EQ(Filho<QLabel>(J(), "lblGrossura_0")->text(), QStringLiteral("1"));
    EXPECT_EQ(O().Espessura, 1);
    EXPECT_TRUE(J().Cartao_Alterado());
    for (int k = 0; k < 3; ++k)
        J().findChild<QToolButton*>(QStringLiteral("cmdSetaUp4"))->click();
    J().findChild<QToolButton*>(QStringLiteral("cmdSetaDown4"))->click();
    EXPECT_EQ(Lido().Espessura, 3);

    Cria("MOLDURA");
    // Entry 1 of the shape list stores Forma 4 with the frame type Arredondada1.
    Escolhe_Item(Filho<QComboBox>(J(), "cmbForma"), 1);
    Objeto_Cartao o = Lido();
    EXPECT_EQ(o.Forma, 4);
    EXPECT_EQ(o.Tipo_Moldura, Moldura::Arredondada1);
    // An arrow of another frame leaves the shape alone.
    J().findChild<QToolButton*>(QStringLiteral("cmdSetaUp3"))->click();
    // The new frame's thickness stays 1.
    EXPECT_EQ(O().Espessura, 1);
}

// A deleted object is never written through the selection it leaves behind.
TEST_F(PainelDesenho, ObjetoExcluidoNaoEEditado) {
    Cria("TEXTO");
    Filho<QLineEdit>(J(), "txtTexto")->setText(QStringLiteral("abc"));
    // The index is kept so the deleted object's slot can be inspected after the selection moves
    // away.
    const int i = J().Cartao_Atual().Objeto_Atual;
    J().Exclui_Objeto_Selecionado();
    // Typing and choosing a colour after the delete must not reach slot i: its text stays "abc"
    // and its text colour 0.
    Filho<QLineEdit>(J(), "txtTexto")->setText(QStringLiteral("xyz"));
    svc_.cor = 255;
    Filho<QPushButton>(J(), "cmdCor_4")->click();
    EXPECT_EQ(J().Cartao_Atual().Objetos[i].Texto, QStringLiteral("abc"));
    EXPECT_EQ(J().Cartao_Atual().Objetos[i].Cor_Texto, 0);
}

TEST_F(PainelDesenho, ModoDeImpressaoGravadoSemAlterarOCartao) {
    Cria("FOTO");  // an empty side is not written
    Salva();
    // Entry 2 of the print-mode list sets quality 3. The setting is written to the user's ini file
    // under config/tipo_impressao, not to the card, which stays unmarked.
    Escolhe_Item(Filho<QComboBox>(J(), "cmbTipoImpressao"), 2);
    EXPECT_EQ(Qualidade_Impressao(), 3);
    EXPECT_EQ(
        QSettings(QSettings::IniFormat, QSettings::UserScope, Nome_Aplicacao_Config, Nome_Aplicacao_Config)
            .value(QStringLiteral("config/tipo_impressao"))
            .toString(),
        QStringLiteral("3"));
    EXPECT_FALSE(J().Cartao_Alterado());
}

}  // namespace
