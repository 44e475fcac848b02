// The settings window: what it shows when it opens and what closing it applies and stores.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "tests/core/test_banco_apoio.h"
#include "tests/support/FakeJanelaPrincipal.h"
#include "tests/support/Imagens_Ruins.h"

#include "core/Opcoes.h"
#include "core/ui/Cores.h"
#include "dialogs/frmParametros.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <functional>

namespace vestrel::teste {

// Fixture for the settings window. Each test starts with no settings file, so the load fills every
// default. Tear-down deletes the file again and resets Config(), so values the window applied do
// not reach later tests. banco_padrao is the register path that Db.txt is expected to hold.
class JanelaParametros : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        QFile::remove(Config_Arquivo());
        Carrega_Configuracao();  // every key missing: the defaults
        // The password is set after the load, which would otherwise leave it at its default.
        Config().senha_banco = kSenhaTeste;
        banco_padrao = Caminho(QStringLiteral("Vestrel.dbk"));
    }
    void TearDown() override {
        QFile::remove(Config_Arquivo());
        // Assigning a fresh Configuracao undoes everything the window applied during the test.
        Config() = Configuracao{};
        BancoTeste::TearDown();
    }

    // Creates a register; the optional extra step runs on its own connection, which closes at the
    // end of the if block before Abre_Banco opens the file.
    void Abre_Banco_Novo(const std::function<void(db::Conexao&)>& extra = {}) {
        const QString c = NovoBanco();
        if (extra) {
            db::Conexao con = db::Conexao::Abrir(c, kSenhaTeste);
            extra(con);
        }
        ASSERT_TRUE(Abre_Banco(c));
    }

    // Opens the window, lets `mexe` change it, and closes it with Voltar.
    void Abre_E_Fecha(const std::function<void(frmParametros&)>& mexe = {}) {
        // The window is shown so that the visibility checks mean something. Closing with Voltar is
        // the path that applies and stores the settings, which the tests then read back.
        frmParametros j;
        j.show();
        if (mexe)
            mexe(j);
        j.cmdVoltar->click();
        EXPECT_FALSE(j.isVisible());
    }

    // Reads the INI file directly under the "config" group; "<ausente>" tells a missing key apart
    // from an empty value.
    static QString Guardado(const QString& chave) {
        QSettings s(Config_Arquivo(), QSettings::IniFormat);
        return s.value(QStringLiteral("config/") + chave, QStringLiteral("<ausente>")).toString();
    }

    // Returns the raw contents of Db.txt in Pasta_Dados, or "<ausente>" when it cannot be opened.
    QString Db_Txt() const {
        QFile f(Pasta_Dados + QStringLiteral("Db.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<ausente>");
    }

    // Reads a field of the first PARAMETROS row; when the table has no row, the result is a null
    // QVariant.
    QVariant Parametro(const QString& campo) const {
        db::Recordset rs = db::Recordset::Snapshot(Db_Atual, QStringLiteral("select * from PARAMETROS"));
        return rs.Eof() ? QVariant() : rs.Campo(campo);
    }

    FakeJanelaPrincipal principal_;
};

// Opening and closing with defaults writes every listed key with its default, removes the stale
// proteger2 key, and writes Db.txt with the default register path and CRLF.
TEST_F(JanelaParametros, AbrirEFecharGravaAsChavesComSeusPadroes) {
    Abre_Banco_Novo();
    // The extra key is written before opening, so the check below shows that closing removes it.
    Config_Gravar(QStringLiteral("config"), QStringLiteral("proteger2"), QStringLiteral("xyz"));
    Abre_E_Fecha();
    const struct {
        const char* chave;
        const char* valor;
    } chaves[] = {
        {"pasta_busca_fotos", ""},
        {"pasta_busca_imagens", ""},
        {"pasta_backup", ""},
        {"pasta_busca_fotos_lembrar", "False"},
        {"pasta_busca_imagens_lembrar", "False"},
        {"pasta_backup_lembrar", "False"},
        {"mostra_ocorrencias2", "3"},
        {"imagem_prop", "True"},
        {"foto_peq_grande", "1"},
        {"usar_abertura", "False"},
        {"web_cam_janela", "False"},
        {"web_cam_janela_larg", "137"},
        {"web_cam_janela_alt", "161"},
        {"cartao_default", ""},
        {"arquivo_logo", ""},
        {"dicas_iniciais", "True"},
        {"nome_maiusculo", "True"},
        {"repetir_nome", "True"},
        {"repetir_matricula", "True"},
        {"cor_fundo", "2377728"},
        {"cor_frente", "16777215"},
        {"sempre_mover", "0"},
        {"readonly", "False"},
        {"tecla_esc", "False"},
        {"editor_externo", ""},
        {"Nome_Empresa", ""},
        {"proteger", "False"},
    };
    // Each key is compared on its own, and a failure names the key.
    for (const auto& c : chaves)
        EXPECT_EQ(Guardado(QLatin1String(c.chave)), QString::fromUtf8(c.valor)) << c.chave;
    EXPECT_EQ(Guardado(QStringLiteral("proteger2")), QStringLiteral("<ausente>"));
    EXPECT_EQ(Db_Txt(), banco_padrao + QStringLiteral("\r\n"));
    // cor_lista is derived from the background and foreground colours by Calcula_Cor_Lista; with
    // the default colours it gives this value.
    EXPECT_EQ(Config().cor_lista, 9610368u);
    EXPECT_TRUE(principal_.chamadas.contains(QStringLiteral("Aplica_Configuracao")));
    // The free-field titles went into PARAMETROS (the row added) and onto the main window.
    EXPECT_EQ(Parametro(QStringLiteral("campo1")).toString(), QString());
    EXPECT_EQ(principal_.rotulos[1], QStringLiteral(":"));
}

TEST_F(JanelaParametros, TamanhosDaWebCam) {
    const struct {
        const char* texto;
        int esperado;
    } casos[] = {{"150.5", 150}, {"151.5", 152}, {"12abc", 12}, {"abc", 137}, {"0", 137},
                 {"-3", 137},    {"40000", 137}, {"", 137},     {" 1 5", 15}};
    for (const auto& c : casos) {
        Abre_E_Fecha([&](frmParametros& j) {
            EXPECT_TRUE(j.chkJanela->isChecked());
            j.txtLargura->setText(QString::fromUtf8(c.texto));
            j.txtAltura->setText(QString::fromUtf8(c.texto));
        });
        EXPECT_EQ(Config().web_cam_janela_larg, c.esperado) << c.texto;
        // When the width falls back to 137, the height falls back to 161; otherwise the height
        // equals the width, since both boxes got the same text.
        EXPECT_EQ(Config().web_cam_janela_alt, c.esperado == 137 ? 161 : c.esperado) << c.texto;
    }
    // Unticked: True, 137 and 161 whatever the boxes held; ticking again shows 137 and 161.
    Abre_E_Fecha([](frmParametros& j) {
        // The last case of the loop, " 1 5", left 15 in the box.
        EXPECT_EQ(j.txtLargura->text(), QStringLiteral("15"));
        // Unticking disables the size boxes and empties them.
        j.chkJanela->setChecked(false);
        EXPECT_FALSE(j.txtLargura->isEnabled());
        EXPECT_TRUE(j.txtLargura->text().isEmpty());
    });
    EXPECT_EQ(Guardado(QStringLiteral("web_cam_janela")), QStringLiteral("True"));
    EXPECT_EQ(Guardado(QStringLiteral("web_cam_janela_larg")), QStringLiteral("137"));
    Abre_E_Fecha([](frmParametros& j) {
        EXPECT_FALSE(j.chkJanela->isChecked());
        // Ticking again fills the boxes with the fallback sizes.
        j.chkJanela->setChecked(true);
        EXPECT_EQ(j.txtLargura->text(), QStringLiteral("137"));
        EXPECT_EQ(j.txtAltura->text(), QStringLiteral("161"));
    });
}

// Field titles come from the main window's labels: spaces and the trailing colon are removed, and
// a label with no colon gives an empty title. On closing, the titles are stored without the colon,
// and the labels get it back.
TEST_F(JanelaParametros, TitulosDosCamposEPadroesDeInclusao) {
    Abre_Banco_Novo([](db::Conexao& con) {
        con.Executar(
            QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (40, 'Banda', ' '), "
                           "(60, 'Antigos', 'd')"));
    });
    // rotulos is indexed from 1, while txtNomeCampo1 is indexed from 0, so rotulos[3] shows in
    // txtNomeCampo1[2].
    principal_.rotulos[3] = QStringLiteral("  Time: ");
    principal_.rotulos[5] = QStringLiteral("Campo5");
    Define_Padroes_Cadastro(
        {QStringLiteral("Recife"), QStringLiteral("PE"), QStringLiteral("Brasil"), 60, 0});
    Abre_E_Fecha([](frmParametros& j) {
        EXPECT_EQ(j.txtNomeCampo1[2]->text(), QStringLiteral("Time"));
        EXPECT_EQ(j.txtNomeCampo1[4]->text(), QString());
        EXPECT_EQ(j.txtCidade->text(), QStringLiteral("Recife"));
        // Every group, disabled ones too, after an empty entry; the default one selected.
        EXPECT_TRUE(j.cmbGrupos->itemText(0).isEmpty());
        EXPECT_EQ(j.cmbGrupos->currentText(), QStringLiteral("Antigos"));
        EXPECT_EQ(j.cmbGrupos->currentData().toInt(), 60);
        EXPECT_EQ(j.txtPais->maxLength(), 20);
        j.txtNomeCampo1[0]->setText(QStringLiteral("Sócio"));
        j.txtCidade->setText(QStringLiteral("Olinda"));
        j.cmbGrupos->setCurrentIndex(j.cmbGrupos->findText(QStringLiteral("Banda")));
        // Typed letters of the state become capitals.
        j.txtEstado->clear();
        for (const QChar c : {QChar(u's'), QChar(u'p')}) {
            // A KeyPress with key code 0 carries only the character text, so this exercises the
            // state box's handling of typed text.
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(j.txtEstado, &tecla);
        }
        EXPECT_EQ(j.txtEstado->text(), QStringLiteral("SP"));
        // Only capitals the register keeps, as in the main window: "µ" stays (its capital is Greek).
        j.txtEstado->clear();
        for (const QChar c : {QChar(u'ÿ'), QChar(u'µ')}) {
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(j.txtEstado, &tecla);
        }
        EXPECT_EQ(j.txtEstado->text(), QStringLiteral("Ÿµ"));
        // Setting "SP" again fixes the state value checked after closing.
        j.txtEstado->setText(QStringLiteral("SP"));
    });
    // Field 1 gets its new title plus a colon, field 3 keeps "Time:", and field 5, whose title box
    // was empty, becomes just ":".
    EXPECT_EQ(principal_.rotulos[1], QStringLiteral("Sócio:"));
    EXPECT_EQ(principal_.rotulos[3], QStringLiteral("Time:"));
    EXPECT_EQ(principal_.rotulos[5], QStringLiteral(":"));
    EXPECT_EQ(Parametro(QStringLiteral("campo1")).toString(), QStringLiteral("Sócio"));
    EXPECT_EQ(Parametro(QStringLiteral("campo3")).toString(), QStringLiteral("Time"));
    EXPECT_EQ(Parametro(QStringLiteral("cidade")).toString(), QStringLiteral("Olinda"));
    EXPECT_EQ(Parametro(QStringLiteral("estado")).toString(), QStringLiteral("SP"));
    // Each combo item carries its group number as data, so choosing "Banda" stores 40.
    EXPECT_EQ(Parametro(QStringLiteral("grupo")).toInt(), 40);
    EXPECT_EQ(Cadastro_do_Programa().Padroes.Cidade, QStringLiteral("Olinda"));
    EXPECT_EQ(Cadastro_do_Programa().Padroes.Grupo, 40);
    // Defaults before the main window refreshes; labels after it.
    ASSERT_TRUE(principal_.padroesAoAplicar);
    // padroesAoAplicar holds the defaults as they were when the main window was asked to apply
    // them, so "Olinda" there shows they were already updated.
    EXPECT_EQ(principal_.padroesAoAplicar->Cidade, QStringLiteral("Olinda"));

    // A default group that no group has leaves the list without a selection.
    Padroes_Novo semGrupo = Cadastro_do_Programa().Padroes;
    semGrupo.Grupo = 99;
    Define_Padroes_Cadastro(semGrupo);
    Abre_E_Fecha([](frmParametros& j) { EXPECT_EQ(j.cmbGrupos->currentIndex(), -1); });
    // With no item selected, the stored group keeps its earlier value of 40.
    EXPECT_EQ(Parametro(QStringLiteral("grupo")).toInt(), 40);
}

// Without an open register, the title and content frames are disabled and the group list is empty.
// The company name is still saved to the INI file and Config(), and the program defaults stay as
// they were.
TEST_F(JanelaParametros, SemBancoAbertoAsMoldurasFicamDesabilitadas) {
    Define_Padroes_Cadastro({QStringLiteral("Natal"), {}, {}, 0, 0});
    Abre_E_Fecha([](frmParametros& j) {
        EXPECT_FALSE(j.fraTitulos->isEnabled());
        EXPECT_FALSE(j.fraConteudos->isEnabled());
        EXPECT_EQ(j.cmbGrupos->count(), 0);
        j.txtEmpresa->setText(QStringLiteral("Clube Azul"));
    });
    EXPECT_EQ(Guardado(QStringLiteral("Nome_Empresa")), QStringLiteral("Clube Azul"));
    EXPECT_EQ(Config().Nome_Empresa, QStringLiteral("Clube Azul"));
    EXPECT_EQ(Cadastro_do_Programa().Padroes.Cidade, QStringLiteral("Natal"));
}

// svc_.cor is the colour the fake colour dialog returns, and cmdCor[1] applies it to the
// foreground. The second opening shows the stored choices back, and the default-colours button
// puts the foreground back to its default value.
TEST_F(JanelaParametros, SomenteLeituraCoresEOpcoes) {
    svc_.cor = 0x112233;
    Abre_E_Fecha([](frmParametros& j) {
        j.chkSomenteLeitura->setChecked(true);
        // Ticking read-only paints the box's background with 0x0000FF.
        EXPECT_EQ(Cor_Fundo_De(j.chkSomenteLeitura), 0x0000FFu);
        j.cmdCor[1]->click();
        j.chkSempreMover->setChecked(true);
        j.chkMiusculas->setChecked(false);
        j.optMostrarFoto[3]->setChecked(true);
        j.chkDeformar->setChecked(true);
    });
    EXPECT_TRUE(Config().readonly);
    EXPECT_EQ(Guardado(QStringLiteral("readonly")), QStringLiteral("True"));
    EXPECT_EQ(Guardado(QStringLiteral("cor_frente")), QString::number(0x112233));
    EXPECT_EQ(Guardado(QStringLiteral("sempre_mover")), QStringLiteral("1"));
    EXPECT_EQ(Guardado(QStringLiteral("nome_maiusculo")), QStringLiteral("False"));
    EXPECT_EQ(Guardado(QStringLiteral("foto_peq_grande")), QStringLiteral("3"));
    EXPECT_EQ(Guardado(QStringLiteral("imagem_prop")), QStringLiteral("False"));
    // The list colour is recomputed from the default background and the new foreground.
    EXPECT_EQ(Config().cor_lista, Calcula_Cor_Lista(cor_fundo_padrao, 0x112233));
    EXPECT_TRUE(principal_.chamadas.contains(QStringLiteral("Aplica_Configuracao")));

    Abre_E_Fecha([](frmParametros& j) {
        EXPECT_TRUE(j.chkSomenteLeitura->isChecked());
        EXPECT_EQ(Cor_Fundo_De(j.lblCor[1]), 0x112233u);
        EXPECT_TRUE(j.optMostrarFoto[3]->isChecked());
        j.cmdCoresPadrao->click();
    });
    EXPECT_EQ(Guardado(QStringLiteral("cor_frente")), QStringLiteral("16777215"));
}

// The PARAMETROS table is dropped after the register is open. Closing reports the database error,
// but the INI key and Db.txt are still written.
TEST_F(JanelaParametros, BancoRecusaParametrosEConfiguracaoAindaGravada) {
    Abre_Banco_Novo();
    Db_Atual->Executar(QStringLiteral("DROP TABLE PARAMETROS"));
    Abre_E_Fecha([](frmParametros& j) { j.chkEsc->setChecked(true); });
    EXPECT_TRUE(
        svc_.UltimaMensagem().startsWith(QStringLiteral("Erro ao gravar os parâmetros do banco de dados - ")))
        << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Guardado(QStringLiteral("tecla_esc")), QStringLiteral("True"));
    EXPECT_EQ(Db_Txt(), banco_padrao + QStringLiteral("\r\n"));
}

TEST_F(JanelaParametros, DbTxtQueNaoPodeSerGravadoEAvisado) {
    // The folder does not exist, so Db.txt cannot be created. The warning is shown, and the INI
    // file is still written with its keys.
    Pasta_Dados = Caminho(QStringLiteral("nao/existe/"));
    Abre_E_Fecha();
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith(QStringLiteral("Não foi possível gravar Db.txt")));
    EXPECT_EQ(Guardado(QStringLiteral("readonly")), QStringLiteral("False"));
}

// svc_.caminhos hands out one path per file dialog, in queue order: two for the folder buttons,
// then the bad file and the 200 by 100 image for the two logo clicks.
TEST_F(JanelaParametros, AbasPastasELogotipo) {
    const QString imagem = Caminho(QStringLiteral("logo.png"));
    // The image is twice as wide as it is tall, so the preview is checked for keeping that ratio.
    QImage(200, 100, QImage::Format_RGB32).save(imagem);
    const QString ruim = Caminho(QStringLiteral("ruim.jpg"));
    {
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é uma imagem");
    }
    for (const QString& c : {QStringLiteral("/fotos/clube/a.jpg"), QStringLiteral("/b.jpg"), ruim, imagem})
        svc_.caminhos.enqueue(c);
    Abre_E_Fecha([&](frmParametros& j) {
        EXPECT_EQ(j.Aba_Atual(), 0);
        j.cmdAba[2]->click();
        EXPECT_EQ(j.Aba_Atual(), 2);
        // The chosen tab button sits 6 pixels higher than the others.
        EXPECT_EQ(j.cmdAba[2]->y(), 26);
        EXPECT_EQ(j.cmdAba[0]->y(), 32);
        EXPECT_FALSE(j.fraTab[0]->isVisible());
        EXPECT_TRUE(j.fraTab[2]->isVisible());

        j.cmdProcurar1->click();
        // A folder button keeps the directory of the chosen file: "/fotos/clube/a.jpg" gives
        // "/fotos/clube", and "/b.jpg" gives "/".
        EXPECT_EQ(j.txtPasta1->text(), QStringLiteral("/fotos/clube"));
        j.cmdProcurar2->click();
        EXPECT_EQ(j.txtPasta2->text(), QStringLiteral("/"));
        // Ticking the first remember box disables its folder box and its button.
        j.chkLembrar1->setChecked(true);
        EXPECT_FALSE(j.txtPasta1->isEnabled());
        EXPECT_FALSE(j.cmdProcurar1->isEnabled());

        // The bad file leaves arquivo_logo empty; only the valid image sets it and asks the main
        // window to reload the logo.
        j.cmdLogo->click();  // not a picture
        EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Imagem inválida"));
        EXPECT_TRUE(Config().arquivo_logo.isEmpty());
        j.cmdLogo->click();
        EXPECT_EQ(Config().arquivo_logo, imagem);
        EXPECT_TRUE(principal_.chamadas.contains(QStringLiteral("Carrega_Logo")));
        ASSERT_FALSE(j.picPLogo->pixmap().isNull());
        EXPECT_EQ(j.picPLogo->pixmap().width(), 2 * j.picPLogo->pixmap().height());

        // Webcam: the box "Usar WebCam" stays hidden; with no camera the format button says so.
        EXPECT_TRUE(j.chkUsarWebCam->isHidden());
        j.cmdFotoFormat->click();
        EXPECT_TRUE(svc_.UltimaMensagem().startsWith(QStringLiteral("Nenhuma câmera")))
            << svc_.UltimaMensagem().toStdString();
        j.cmdPenDrive->click();
        EXPECT_TRUE(svc_.UltimaMensagem().contains(QStringLiteral("use_current_folder.txt")));
    });
    // The webcam flag ends up set even though its box stays hidden.
    EXPECT_TRUE(Config().usar_web_cam);
    EXPECT_EQ(Guardado(QStringLiteral("pasta_busca_fotos")), QStringLiteral("/fotos/clube"));
    EXPECT_EQ(Guardado(QStringLiteral("pasta_busca_fotos_lembrar")), QStringLiteral("True"));
    EXPECT_EQ(Guardado(QStringLiteral("arquivo_logo")), imagem);

    // The next opening shows the logo; Excluir empties it at once.
    principal_.chamadas.clear();
    Abre_E_Fecha([&](frmParametros& j) {
        // Each opening starts on the first tab again.
        EXPECT_EQ(j.Aba_Atual(), 0);
        EXPECT_FALSE(j.picPLogo->pixmap().isNull());
        j.cmdLogoExcluir->click();
        EXPECT_TRUE(Config().arquivo_logo.isEmpty());
        EXPECT_TRUE(principal_.chamadas.contains(QStringLiteral("Carrega_Logo")));
    });
    EXPECT_EQ(Guardado(QStringLiteral("arquivo_logo")), QString());
}

// A tab button pressed from the keyboard, in the shown and active window: the focus goes to the
// pages, which draw no focus frame and which a screen reader says by the words of the tab shown,
// and the next Tab goes on into the page shown.
TEST_F(JanelaParametros, TrocaDeAbaPoeOFocoNaPaginaComONomeDaAba) {
    // The window must be shown and active before keyboard focus can move inside it.
    frmParametros j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    // Tabs 1, 3 and then 0, so each step leaves a different tab, and the last one returns to the
    // first.
    for (int aba : {1, 3, 0}) {
        SCOPED_TRACE(aba);
        // TabFocusReason gives the button focus as if it had been reached from the keyboard.
        j.cmdAba[aba]->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return j.cmdAba[aba]->hasFocus(); }));
        QTest::keyClick(j.cmdAba[aba], Qt::Key_Space);
        EXPECT_EQ(j.Aba_Atual(), aba);
        QWidget* foco = QApplication::focusWidget();
        // Focus must land on the pages widget itself, not on a widget inside the page.
        ASSERT_EQ(foco, static_cast<QWidget*>(j.paginas))
            << (foco ? foco->objectName().toStdString() : "none");
        // The pages widget and the tab button both take their accessible name from the tab's
        // tooltip.
        EXPECT_EQ(foco->accessibleName(), j.cmdAba[aba]->toolTip());
        EXPECT_EQ(j.cmdAba[aba]->accessibleName(), j.cmdAba[aba]->toolTip());
        // Tab goes on into the page.
        QTest::keyClick(foco, Qt::Key_Tab);
        foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && j.fraTab[aba]->isAncestorOf(foco))
            << (foco ? foco->objectName().toStdString() : "none");
    }
    j.cmdVoltar->click();
}

// The logo, read where the window reads it: the button's choice and the logo the window shows
// as it opens. A path that is a FIFO, a symlink to one, /dev/zero, a folder or a file past the
// size limit is answered at once, the button's with "Imagem inválida", and the logo stays as it
// was; a phone's portrait (EXIF orientation 1, 3, 6 or 8) shows upright.
TEST_F(JanelaParametros, LogoQueNaoEArquivoDeImagemOuRetratoDoCelular) {
    // Caminhos_Ruins creates, under "ruins", the paths the logo must refuse, and lists them by
    // case name; ok reports whether they were all made.
    Abre_Banco_Novo();
    ASSERT_TRUE(QDir().mkpath(Caminho(QStringLiteral("ruins"))));
    const Caminhos_Ruins criados(Caminho(QStringLiteral("ruins")));
    ASSERT_TRUE(criados.ok);
    const QString bom = Caminho(QStringLiteral("logo.bmp"));
    // A valid BMP logo is set first, so each refused path can be checked against a logo that must
    // stay as it was.
    ASSERT_TRUE(Retrato_Teste().save(bom, "BMP"));
    // Opens the window shown and active, on the logo's page with its button focused, and gives
    // `faz` the window.
    const auto na_janela = [&](const std::function<void(frmParametros&)>& faz) {
        frmParametros j;
        j.show();
        QApplication::setActiveWindow(&j);
        j.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
        // Finds which of the first three pages holds cmdLogo and clicks its tab, so the focused
        // button can receive Space.
        int aba = 0;
        while (aba < 3 && !j.fraTab[aba]->isAncestorOf(j.cmdLogo))
            ++aba;
        QTest::mouseClick(j.cmdAba[aba], Qt::LeftButton);
        j.cmdLogo->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return j.cmdLogo->hasFocus(); }));
        faz(j);
        j.cmdVoltar->click();
    };
    for (const auto& par : criados.Casos()) {
        const QString& caso = par.first;
        const QString& caminho = par.second;  // a name of its own, as the lambda below captures it
        SCOPED_TRACE(caso.toStdString());
        Config().arquivo_logo = bom;
        svc_.mensagens.clear();
        na_janela([&](frmParametros& j) {
            // The guard is made before the click, and Preso() must be false after it; that is how
            // the test checks that the answer came at once.
            Guarda_Fifo guarda(criados.fifo);
            svc_.caminhos.enqueue(caminho);
            QTest::keyClick(j.cmdLogo, Qt::Key_Space);
            EXPECT_FALSE(guarda.Preso());
            EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Imagem inválida"));
            // After the refusal, the earlier logo stays in both the setting and the preview.
            EXPECT_EQ(Config().arquivo_logo, bom);
            EXPECT_FALSE(j.picPLogo->pixmap().isNull());
        });
        // The window opening over a logo setting that names such a path.
        Config().arquivo_logo = caminho;
        svc_.mensagens.clear();
        // The second half: the window opens with the bad path already in the setting. The preview
        // stays empty, no message is shown, and the guard still reports no hang.
        Guarda_Fifo guarda(criados.fifo);
        na_janela([&](frmParametros& j) { EXPECT_TRUE(j.picPLogo->pixmap().isNull()); });
        EXPECT_FALSE(guarda.Preso());
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    }
    // For each EXIF orientation, a JPEG is written and chosen as the logo. Canto_Vermelho must
    // give 0 both right after choosing it and on the next opening, when the window reads the
    // setting.
    for (int orientacao : Orientacoes_Exif) {
        SCOPED_TRACE(orientacao);
        const QString celular = Caminho(QStringLiteral("celular%1.jpg").arg(orientacao));
        ASSERT_TRUE(Grava_Jpeg_Orientado(celular, orientacao));
        svc_.mensagens.clear();
        na_janela([&](frmParametros& j) {
            svc_.caminhos.enqueue(celular);
            QTest::keyClick(j.cmdLogo, Qt::Key_Space);
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
            EXPECT_EQ(Config().arquivo_logo, celular);
            EXPECT_EQ(Canto_Vermelho(j.picPLogo->pixmap().toImage()), 0);
        });
        na_janela([&](frmParametros& j) { EXPECT_EQ(Canto_Vermelho(j.picPLogo->pixmap().toImage()), 0); });
    }
}

// Tira2p trims spaces and removes the trailing colon. Text without a trailing colon, a lone colon,
// empty text and a colon in the middle ("a: b") all give an empty result.
TEST(Opcoes, Tira2p) {
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {{"Time:", "Time"}, {"  Time:  ", "Time"}, {"Campo5", ""}, {"", ""}, {":", ""}, {"a: b", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(Tira2p(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida)) << c.entrada;
}

}  // namespace vestrel::teste
