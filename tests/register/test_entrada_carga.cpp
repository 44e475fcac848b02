// Loading of the main window: new, refused, missing and older databases, the parameters
// taken from the database, the field catalogue and closing.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_entrada_apoio.h"

#include "core/ui/CaixaMascara.h"
#include "register/PainelMovel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRadioButton>

namespace vestrel::teste {

// A database made by Cria_Banco_Arquivo loads with no message. Nome_Empresa is set before Carrega
// because the title is built at load as "Vestrel - ", the company, " - " and the database path.
TEST_F(EntradaTeste, NovoBancoCarregaListasCatalogoPastaETitulo) {
    Config().Nome_Empresa = QStringLiteral("Clube Azul");
    const QString banco = NovoBanco();
    auto& w = Carrega(banco);

    // The last message is streamed only so that a failure shows what the window said.
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vestrel - Clube Azul - ") + banco);
    // Person controls hidden, database commands enabled, nothing to save.
    EXPECT_TRUE(Controle<QLineEdit>(w, "txtNome")->isHidden());
    EXPECT_TRUE(Controle<QPushButton>(w, "cmdNovo")->isEnabled());
    EXPECT_TRUE(Controle<PainelMovel>(w, "picProcurar")->isEnabled());
    EXPECT_TRUE(w.Botao("FILTRAR")->isEnabled());
    EXPECT_FALSE(w.Botao("SELECIONAR")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    // The first number is right-aligned in ten characters: nine spaces and the "0", then " / " and
    // the second number.
    EXPECT_EQ(Controle<QLabel>(w, "pwbTotal")->text(), QStringLiteral("         0 / 0"));
    // Panel layout locked.
    EXPECT_FALSE(w.Botao("MOVER")->isVisible());
    EXPECT_FALSE(w.Botao("POSICAO")->isEnabled());
    EXPECT_FALSE(Controle<QAction>(w, "mnu_etiq_Teste_CodBarras")->isVisible());
    EXPECT_EQ(Controle<QPushButton>(w, "cmdBuscar")->x(), 48);
    EXPECT_EQ(Controle<QPushButton>(w, "cmdProcurarProximo")->x(), 88);
    // Sub-folders and the photo folder beside the database.
    EXPECT_TRUE(QFileInfo(Pasta_Dados + "modelos").isDir());
    EXPECT_TRUE(QFileInfo(Pasta_Dados + "cartoes").isDir());
    // The photo folder is the "imagens" folder beside the database, named after the file's base
    // name: ".../clube.dbk" gives ".../imagens/clube", and the load creates it.
    EXPECT_EQ(Pasta_Fotos, pasta_->path() + "/imagens/clube");
    EXPECT_TRUE(QFileInfo(Pasta_Fotos).isDir());
    // Lists: the street types after an empty entry, the active groups by name.
    ASSERT_GE(Controle<QComboBox>(w, "cmbLogr")->count(), 2);
    EXPECT_EQ(Controle<QComboBox>(w, "cmbLogr")->itemText(0), QString());
    EXPECT_EQ(Controle<QComboBox>(w, "cmbLogr")->itemText(1), QStringLiteral("Av."));
    // The new database has three active groups. Each item's data holds the group's number, so
    // ALUNOS carries 2, the group the next test disables.
    ASSERT_EQ(Controle<QComboBox>(w, "cmbGrupos")->count(), 3);
    EXPECT_EQ(Controle<QComboBox>(w, "cmbGrupos")->itemText(0), QStringLiteral("ALUNOS"));
    EXPECT_EQ(Controle<QComboBox>(w, "cmbGrupos")->itemData(0).toInt(), 2);
    // The catalogue: 42 entries, the free fields labelled from PARAMETROS.
    EXPECT_EQ(Tabela_Campos.Qtd_Campos(), 42);
    EXPECT_EQ(Tabela_Campos[1].Campo, QStringLiteral("numero"));
    EXPECT_EQ(Tabela_Campos[1].Rotulo, QStringLiteral("n.cadast."));
    EXPECT_EQ(Tabela_Campos[25].Rotulo, QStringLiteral("dt.adesão"));
    EXPECT_EQ(Tabela_Campos[26].Campo, QStringLiteral("campo1"));
    EXPECT_EQ(Tabela_Campos[26].Rotulo, QStringLiteral("fld 1"));
    EXPECT_EQ(Tabela_Campos[37].Campo, QStringLiteral("campo12"));
    EXPECT_EQ(Tabela_Campos[42].Campo, QStringLiteral("OCORR"));
    EXPECT_EQ(Tabela_Campos[42].Rotulo, QStringLiteral("Ocorrências"));
}

// The parameter row is changed through a second connection. That connection closes at the end of
// the block, before Carrega opens the file.
TEST_F(EntradaTeste, ParametrosDoBancoDaoRotulosPadroesEGrupos) {
    const QString banco = NovoBanco();
    {
        auto con = Conecta(banco);
        con.Executar(
            QStringLiteral("UPDATE PARAMETROS SET campo1='Sócio', campo2=NULL, campo3='', "
                           "cidade='Recife', estado='PE', pais=NULL, grupo=3"));
        con.Executar(QStringLiteral("UPDATE GRUPOS SET situacao='d' WHERE numero=2"));
        // Group 4 has no name and a blank situation, and group 5 has a name but no situation; both
        // must be left out. Group 6, with a lower-case 'a', is kept.
        con.Executar(QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (4, NULL, ' ')"));
        con.Executar(QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (5, 'Álamo', NULL)"));
        con.Executar(QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (6, 'amigos', 'a')"));
    }
    auto& w = Carrega(banco);

    // A non-empty label gets a colon appended.
    EXPECT_EQ(Controle<QLabel>(w, QStringLiteral("lblCampo%1").arg(1))->text(), QStringLiteral("Sócio:"));
    // After the text changes, the label's right edge still meets the left edge of its box.
    EXPECT_EQ(Controle<QLabel>(w, QStringLiteral("lblCampo%1").arg(1))->x() +
                  Controle<QLabel>(w, QStringLiteral("lblCampo%1").arg(1))->width(),
              Controle<QLineEdit>(w, QStringLiteral("txtCampo%1").arg(1))->x());
    // A NULL label falls back to "Campo" plus the field's number, without a colon, and its title
    // stays empty.
    EXPECT_EQ(Controle<QLabel>(w, QStringLiteral("lblCampo%1").arg(2))->text(), QStringLiteral("Campo2"));
    EXPECT_EQ(Controle<QLabel>(w, QStringLiteral("lblCampo%1").arg(2))->x() +
                  Controle<QLabel>(w, QStringLiteral("lblCampo%1").arg(2))->width(),
              Controle<QLineEdit>(w, QStringLiteral("txtCampo%1").arg(2))->x());
    // An empty string is not a NULL: it is used as it stands, leaving only the colon.
    EXPECT_EQ(Controle<QLabel>(w, QStringLiteral("lblCampo%1").arg(3))->text(), QStringLiteral(":"));
    EXPECT_EQ(Tabela_Campos.Titulos_Campos[1], QStringLiteral("Sócio"));
    EXPECT_EQ(Tabela_Campos.Titulos_Campos[2], QString());
    // Entry 26 is campo1, so its catalogue label follows the same PARAMETROS value.
    EXPECT_EQ(Tabela_Campos[26].Rotulo, QStringLiteral("Sócio"));
    EXPECT_EQ(Padroes_Pessoa.Cidade, QStringLiteral("Recife"));
    EXPECT_EQ(Padroes_Pessoa.Estado, QStringLiteral("PE"));
    EXPECT_EQ(Padroes_Pessoa.Pais, QString());
    EXPECT_EQ(Padroes_Pessoa.Grupo, 3);
    // Disabled groups, groups without a name or a situation are left out; sorted by name.
    QStringList nomes;
    for (int i = 0; i < Controle<QComboBox>(w, "cmbGrupos")->count(); ++i)
        nomes << Controle<QComboBox>(w, "cmbGrupos")->itemText(i);
    // The order ignores case: "amigos" comes before "CLIENTES" even though lower-case letters have
    // higher codes.
    EXPECT_EQ(nomes, (QStringList{"amigos", "CLIENTES", "FUNCIONÁRIOS"}));
}

// The labels of the database opened before do not leak into one without parameters.
TEST_F(EntradaTeste, ParametrosSemLinhaDaoRotulosETitulosVazios) {
    const QString banco = NovoBanco();
    {
        auto con = Conecta(banco);
        con.Executar(QStringLiteral("DELETE FROM PARAMETROS"));
    }
    // Seeds the state a previous database would leave. The list entry at index 4 becomes campo4's
    // title, which is catalogue entry 29 (26 + 3).
    Tabela_Campos =
        Catalogo_Campos::Monta({QString(), QString(), QString(), QString(), QStringLiteral("anterior")});
    Padroes_Pessoa.Cidade = QStringLiteral("anterior");
    auto& w = Carrega(banco);
    EXPECT_EQ(Controle<QLabel>(w, QStringLiteral("lblCampo%1").arg(4))->text(), QStringLiteral("Campo4"));
    EXPECT_EQ(Tabela_Campos.Titulos_Campos[4], QString());
    EXPECT_EQ(Tabela_Campos[29].Rotulo, QString());
    // With no row, every default is reset, the group to 0 and the city to empty, instead of
    // keeping the previous values.
    EXPECT_EQ(Padroes_Pessoa.Grupo, 0);
    EXPECT_EQ(Padroes_Pessoa.Cidade, QString());
}

TEST_F(EntradaTeste, BancoRecusadoSegueOCaminhoDeErro) {
    // A file of 8192 'x' bytes is one the engine refuses to open.
    const QString banco = Caminho(QStringLiteral("lixo.dbk"));
    {
        QFile f(banco);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    Config_Gravar("config", "posx_ocorrencias", "10");  // a stored layout that must not be applied
    // Had the stored layout been applied, picGrupos would stand at x 300 instead of the 56 checked
    // at the end.
    Config_Gravar("config", "posx_grupo", "300");
    auto& w = Carrega(banco);

    ASSERT_EQ(svc_.mensagens.size(), 1);
    // The engine's English text does not reach the user: a Portuguese one, after a separator.
    EXPECT_EQ(
        svc_.mensagens[0].texto,
        QStringLiteral("Erro ao tentar abrir banco de dados - a senha do banco de dados não confere ou o "
                       "arquivo não é um banco de dados deste programa"));
    EXPECT_FALSE(Banco_Aberto);
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdNovo")->isEnabled());
    EXPECT_FALSE(Controle<PainelMovel>(w, "picProcurar")->isEnabled());
    EXPECT_FALSE(Controle<QMenu>(w, "mnu_opc")->isEnabled());
    EXPECT_FALSE(w.Botao("CARTOES")->isEnabled());
    // Of the commands checked, only the open action stays enabled, so another database can still
    // be chosen.
    EXPECT_TRUE(Controle<QAction>(w, "mnu_arquivo_Abrir")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    EXPECT_EQ(Controle<PainelMovel>(w, "picGrupos")->x(), 56);  // steps after the open did not run
}

// A missing file gives one message and disables the commands, yet the load runs on. Settings
// stored before it, such as the photo size, still reach the window.
TEST_F(EntradaTeste, BancoAusenteDesabilitaComandosMasTerminaACarga) {
    Config_Gravar("config", "ult_tam_foto", "&G Pequena");
    auto& w = Carrega(Caminho(QStringLiteral("nao_existe.dbk")));
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.mensagens[0].texto, QStringLiteral("Banco de dados não encontrado."));
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdNovo")->isEnabled());
    EXPECT_FALSE(w.Botao("MARCAR")->isEnabled());
    EXPECT_TRUE(Controle<QLineEdit>(w, "txtNome")->isHidden());
    // The ult_tam_foto stored before the load becomes the photo panel's Tag_FotoTam.
    EXPECT_EQ(w.Fotos().Tag_FotoTam, QStringLiteral("&G Pequena"));
    EXPECT_EQ(Controle<PainelMovel>(w, "picFotoGrande")->size(), QSize(378, 440));
    // The title ends after its prefix: no path is added for a database that was not opened.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vestrel - "));
}

// Builds every table of Esquema_Banco without three CLIENTES columns, as an older database would
// have them. The load must add those columns and then open the file.
TEST_F(EntradaTeste, BancoAntigoEAtualizadoEAbre) {
    const QString banco = Caminho(QStringLiteral("antigo.dbk"));
    {
        auto con = db::Conexao::Criar(banco, Config().senha_banco);
        for (const TabelaEsquema& t : Esquema_Banco()) {
            QStringList defs;
            for (const CampoEsquema& c : t.campos) {
                if (t.nome == QLatin1String("CLIENTES") &&
                    (c.nome == QLatin1String("nome_sem_acento") || c.nome == QLatin1String("status") ||
                     c.nome == QLatin1String("dominio")))
                    continue;
                defs << Definicao_Campo(t.nome, c);
            }
            con.Executar(
                QStringLiteral("CREATE TABLE %1 (%2)").arg(db::Identificador(t.nome), defs.join(',')));
        }
        con.Executar(QStringLiteral("INSERT INTO PARAMETROS (campo1) VALUES ('Cargo')"));
        con.Executar(
            QStringLiteral("INSERT INTO CLIENTES (numero, nome, email, sel) VALUES (7, 'José Antônio', "
                           "'ze@exemplo.com.br', 'S')"));
    }
    auto& w = Carrega(banco);
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Controle<QLabel>(w, "pwbTotal")->text(), QStringLiteral("         1 / 1"));
    EXPECT_EQ(Controle<QLabel>(w, QStringLiteral("lblCampo%1").arg(1))->text(), QStringLiteral("Cargo:"));
    Mostra(0);
    EXPECT_EQ(Controle<QLineEdit>(w, "txtNome")->text(), QStringLiteral("José Antônio"));
    // The stored sel of 'S' shows as a checked chkSel.
    EXPECT_TRUE(Controle<QCheckBox>(w, "chkSel")->isChecked());
    // The added nome_sem_acento is filled from nome with the accents removed and the case kept:
    // "José Antônio" gives "Jose Antonio".
    EXPECT_EQ(Valor(QStringLiteral("select nome_sem_acento from CLIENTES where numero=7")).toString(),
              QStringLiteral("Jose Antonio"));
}

// The stored search field picks the radio button at load. Each Carrega builds a new window over
// the same database.
TEST_F(EntradaTeste, OpcaoDeProcuraGuardadaESelecionadaNaCarga) {
    const QString banco = NovoBanco();
    struct Caso {
        int campo;
        int esperado;
    };
    // 2 is a valid option and is kept. 4 and -1 lie outside the options and fall back to option 0.
    for (const Caso c : {Caso{2, 2}, Caso{4, 0}, Caso{-1, 0}}) {
        Config().campo_buscar = static_cast<int16_t>(c.campo);
        auto& w = Carrega(banco);
        EXPECT_TRUE(
            Controle<QRadioButton>(w, QStringLiteral("optProcurarCampo_%1").arg(c.esperado))->isChecked())
            << c.campo;
    }
    // Also when the start-up database is missing and the search panel is disabled: the saved
    // field is shown with its mode, so the field kept at closing is the one on screen.
    Config().campo_buscar = 3;
    auto& w = Carrega(Caminho(QStringLiteral("nao_existe.dbk")));
    ASSERT_FALSE(Controle<PainelMovel>(w, "picProcurar")->isEnabled());
    EXPECT_TRUE(Controle<QRadioButton>(w, QStringLiteral("optProcurarCampo_%1").arg(3))->isChecked());
    EXPECT_TRUE(Controle<QRadioButton>(w, QStringLiteral("optProcurar_%1").arg(1))->isChecked());
    // isEnabledTo the panel leaves out the panel's own disabled state. So this checks that
    // optProcurar_0 is disabled by itself, while option 1 is the one set.
    EXPECT_FALSE(Controle<QRadioButton>(w, QStringLiteral("optProcurar_%1").arg(0))
                     ->isEnabledTo(Controle<PainelMovel>(w, "picProcurar")));
}

// Closing writes the settings as they stand at close, so the changes made after the load are the
// ones stored.
TEST_F(EntradaTeste, FechamentoGravaConfiguracoes) {
    auto& w = Carrega(NovoBanco());
    Config().campo_buscar = 3;
    Config().caption_sobre = true;
    w.Fotos().Tag_FotoTam = QStringLiteral("&G Pequena");
    Controle<PainelMovel>(w, "picTotal")->move(700, 50);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(Config_Ler("config", "campo_buscar"), QStringLiteral("3"));
    EXPECT_EQ(Config_Ler("config", "ult_tam_foto"), QStringLiteral("&G Pequena"));
    // A true flag is written as the text "True".
    EXPECT_EQ(Config_Ler("config", "caption_sobre"), QStringLiteral("True"));
    EXPECT_EQ(Config_Ler("config", "posx_total"), QStringLiteral("700"));
    EXPECT_EQ(Config_Ler("config", "posy_total"), QStringLiteral("50"));
    // Panels that were not moved are written too, at their current positions.
    EXPECT_EQ(Config_Ler("config", "posy_ocorrencias"), QStringLiteral("242"));
    EXPECT_EQ(Config_Ler("config", "posy_ocorrencias2"), QStringLiteral("86"));
}

TEST_F(EntradaTeste, FechamentoComSalvarRecusadoNaoFechaNemGrava) {
    const QString banco = NovoBanco();
    {
        auto con = Conecta(banco);
        InserePessoa(con, 1, QStringLiteral("Ana"));
    }
    auto& w = Carrega(banco);
    w.show();
    Mostra(0);
    // The stored row is shown first; the blanked name then makes the save offered at close fail.
    Controle<QLineEdit>(w, "txtNome")->setText(QStringLiteral("   "));  // a save of this is refused
    // The queued Sim answers the question, asked at close, whether to save the change.
    svc_.respostas.enqueue(Resposta::Sim);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(svc_.mensagens.last().texto, QStringLiteral("Preencha o nome obrigatóriamente."));
    // The default "ausente" comes back because a failed save stops the close before any setting is
    // written.
    EXPECT_EQ(Config_Ler("config", "campo_buscar", QStringLiteral("ausente")), QStringLiteral("ausente"));

    // Declining to save closes and writes the settings.
    svc_.respostas.enqueue(Resposta::Nao);
    EXPECT_TRUE(w.close());
    // With the save declined the close goes on. campo_buscar is written as "0", the value loaded
    // from the settings file that SetUp removed.
    EXPECT_EQ(Config_Ler("config", "campo_buscar"), QStringLiteral("0"));
}

// Another top-level window that ignores its close event stops the main window from closing.
TEST_F(EntradaTeste, FechamentoFechaAsOutrasJanelasOuDesiste) {
    auto& w = Carrega(NovoBanco());
    w.show();
    // A window that refuses to close (as a designer whose card could not be saved).
    class Recusa : public QWidget {
    protected:
        // The flag chooses between ignoring and accepting the event, so the same window first
        // refuses and then allows the close.
        void closeEvent(QCloseEvent* e) override { recusar ? e->ignore() : e->accept(); }

    public:
        bool recusar = true;
    } outra;
    outra.show();
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // An empty caption_sobre shows that no setting was written while the close was refused.
    EXPECT_TRUE(Config_Ler("config", "caption_sobre").isEmpty());
    outra.recusar = false;
    EXPECT_TRUE(w.close());
    // Once the other window accepts, closing the main window closes it as well.
    EXPECT_FALSE(outra.isVisible());
}

}  // namespace vestrel::teste

namespace vestrel::teste {

// While no selection has ever been opened, each activation disables the database commands
// again; once a database has been opened it leaves them alone.
TEST_F(EntradaTeste, AtivacaoSemSelecaoDesabilitaComandos) {
    // Shows and activates the window and lets the queued events run. It then sends
    // ActivationChange directly, so the handler runs even where the platform delivers none.
    auto ativa = [](frmEntrada& w) {
        w.show();
        w.activateWindow();
        QCoreApplication::processEvents();
        QEvent ativacao(QEvent::ActivationChange);
        QCoreApplication::sendEvent(&w, &ativacao);
    };
    auto& w = Carrega(Caminho(QStringLiteral("nao_existe.dbk")));
    // The commands are disabled before the activation; with no database ever opened, the
    // activation must leave them disabled.
    w.Desabilita_Tudo(true);
    ativa(w);
    if (!w.isActiveWindow())
        GTEST_SKIP() << "the platform gives no active window";
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdNovo")->isEnabled());

    // Carrega replaces janela_, which destroys the first window; w is not used after this line.
    auto& outra = Carrega(NovoBanco());
    ativa(outra);
    // The same activation, after a database was opened, leaves cmdNovo enabled.
    EXPECT_TRUE(Controle<QPushButton>(outra, "cmdNovo")->isEnabled());
}

}  // namespace vestrel::teste
