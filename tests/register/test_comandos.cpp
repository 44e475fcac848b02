// The main window's command surface: keys delivered to its controls through the key preview,
// the toolbar keys, the menu entries, the help page, the e-mail link and the start of the
// import/export program.

#include "core/Informacao.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/editor/frmDesenho.h"
#include "designer/ui/frmModelos.h"
#include "designer/ui/frmOpcoesCartoes.h"
#include "register/frmMarcar.h"
#include "register/frmNomes.h"
#include "test_entrada_apoio.h"
#include "tests/support/Usuario_Modal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace vestrel::teste {
namespace {

class ComandosTeste : public EntradaTeste {
protected:
    void SetUp() override {
        EntradaTeste::SetUp();
        const QString banco = NovoBanco();
        {
            db::Conexao con = Conecta(banco);
            for (int n = 1; n <= 8; ++n)
                InserePessoa(con, n, QStringLiteral("Pessoa %1").arg(n));
        }
        Carrega(banco);
        ASSERT_TRUE(Banco_Aberto);
        janela_->show();
        janela_->activateWindow();
        QApplication::processEvents();
        Mostra(3);
        svc_.mensagens.clear();
    }

    frmEntrada& J() { return *janela_; }
    QString Mostrado() const {
        return Controle<QLineEdit>(*janela_, "txtNome")->isHidden()
                   ? QString()
                   : Controle<QLabel>(*janela_, "lblNseq")->text();
    }

    // Delivers a key-down to a control of the window as the window system does: the shortcut
    // check first (viuAtalho: the window took the key from the menu accelerators), then the key.
    void Tecla(QWidget* alvo, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        alvo->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), alvo);
        QKeyEvent sobrepor(QEvent::ShortcutOverride, tecla, mods);
        sobrepor.ignore();
        QApplication::sendEvent(alvo, &sobrepor);
        viuAtalho = sobrepor.isAccepted();
        QKeyEvent evento(QEvent::KeyPress, tecla, mods);
        QApplication::sendEvent(alvo, &evento);
    }
    bool viuAtalho = false;

    // A pending change whose save will be refused (the name is blank) when the guard asks.
    void Pendente_Recusada() {
        Mostra(3);
        Controle<QLineEdit>(J(), "txtNome")->setText(QString());
        svc_.respostas.clear();
        svc_.respostas.enqueue(Resposta::Sim);
    }
    // While it lives, the modal window `janela` (any modal window when none is named), once it is
    // the one on top, has its name put in `aberta` and is accepted.
    [[nodiscard]] std::unique_ptr<Usuario_Modal> Fecha_Modal(const char* janela = nullptr) {
        aberta.clear();
        return std::make_unique<Usuario_Modal>([this, janela](QWidget* w) {
            if (!w || (janela && w->objectName() != QLatin1String(janela)))
                return false;  // not open yet
            aberta = w->objectName();
            if (auto* d = qobject_cast<QDialog*>(w))
                d->accept();
            else
                w->hide();
            return true;
        });
    }
    QString aberta;
};

// The commands that ask about a pending change before they run, by what they open.
struct Comando_Guardado {
    const char* nome;
    void (*roda)(frmEntrada&);
};
const Comando_Guardado kImprimirCartoes[] = {
    {"IMPRIMIRCARTOES", [](frmEntrada& j) { j.Botao("IMPRIMIRCARTOES")->trigger(); }},
    {"Ctrl+3", [](frmEntrada& j) { EXPECT_TRUE(j.Form_KeyDown(Qt::Key_3, Qt::ControlModifier, nullptr)); }},
};
const Comando_Guardado kListagens[] = {
    {"LISTAGEM", [](frmEntrada& j) { j.Botao("LISTAGEM")->trigger(); }},
    {"listagens", [](frmEntrada& j) { Controle<QAction>(j, "mnu_listagem")->trigger(); }},
};
const Comando_Guardado kConfiguracoes[] = {
    {"PROPRIEDADES", [](frmEntrada& j) { j.Botao("PROPRIEDADES")->trigger(); }},
    {"Ctrl+T", [](frmEntrada& j) { EXPECT_TRUE(j.Form_KeyDown(Qt::Key_T, Qt::ControlModifier, nullptr)); }},
};
const Comando_Guardado kCartoes[] = {
    {"CARTOES", [](frmEntrada& j) { j.Botao("CARTOES")->trigger(); }},
    {"Ctrl+2", [](frmEntrada& j) { EXPECT_TRUE(j.Form_KeyDown(Qt::Key_2, Qt::ControlModifier, nullptr)); }},
};
const Comando_Guardado kMarcar{"MARCAR", [](frmEntrada& j) { j.Botao(QStringLiteral("MARCAR"))->trigger(); }};

TEST_F(ComandosTeste, KeysReachTheCommandsBeforeTheFocusedControl) {
    ASSERT_EQ(Mostrado(), QStringLiteral("4"));
    // PgDn in the name box moves one person; Up three back.
    Tecla(Controle<QLineEdit>(J(), "txtNome"), Qt::Key_PageDown);
    EXPECT_EQ(Mostrado(), QStringLiteral("5"));
    Tecla(Controle<QLineEdit>(J(), "txtNome"), Qt::Key_Up);
    EXPECT_EQ(Mostrado(), QStringLiteral("2"));
    // Home in a plain text box moves the caret, in a date box it shows the first person.
    Controle<QLineEdit>(J(), "txtNome")->setCursorPosition(3);
    Tecla(Controle<QLineEdit>(J(), "txtNome"), Qt::Key_Home);
    EXPECT_EQ(Mostrado(), QStringLiteral("2"));
    EXPECT_EQ(Controle<QLineEdit>(J(), "txtNome")->cursorPosition(), 0);
    Tecla(Controle<CaixaMascara>(J(), "txtNascimento"), Qt::Key_End);
    EXPECT_EQ(Mostrado(), QStringLiteral("8"));
    Tecla(Controle<CaixaMascara>(J(), "txtNascimento"), Qt::Key_Home);
    EXPECT_EQ(Mostrado(), QStringLiteral("1"));
    // Down on a list stays in the list.
    Tecla(Controle<QListWidget>(J(), "lstgrupos"), Qt::Key_Down);
    EXPECT_EQ(Mostrado(), QStringLiteral("1"));
    // Delete in the name box deletes text; Save is enabled by the change, not by a delete.
    Controle<QLineEdit>(J(), "txtNome")->setCursorPosition(0);
    Tecla(Controle<QLineEdit>(J(), "txtNome"), Qt::Key_Delete);
    EXPECT_EQ(Controle<QLineEdit>(J(), "txtNome")->text(), QStringLiteral("essoa 1"));
    EXPECT_EQ(Valor("select count(*) from CLIENTES").toInt(), 8);
}

TEST_F(ComandosTeste, TableKeysAreNotMenuAcceleratorsAndOthersAre) {
    Tecla(Controle<QLineEdit>(J(), "txtNome"), Qt::Key_C, Qt::AltModifier);  // webcam capture, consumed
    EXPECT_TRUE(viuAtalho);
    Tecla(Controle<QLineEdit>(J(), "txtNome"), Qt::Key_O,
          Qt::AltModifier);  // "&Opções" stays a menu accelerator
    EXPECT_FALSE(viuAtalho);
    Tecla(Controle<QLineEdit>(J(), "txtNome"), Qt::Key_Escape);  // tecla_esc off: the control's
    EXPECT_FALSE(viuAtalho);
    EXPECT_TRUE(J().isVisible());
}

TEST_F(ComandosTeste, SearchBoxEnterSearchesAndF3Focuses) {
    Tecla(Controle<QLineEdit>(J(), "txtNome"), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Controle<QLineEdit>(J(), "txtProcurar"));
    Controle<QLineEdit>(J(), "txtProcurar")->setText(QStringLiteral("pessoa 7"));
    Tecla(Controle<QLineEdit>(J(), "txtProcurar"), Qt::Key_Return);
    EXPECT_EQ(Mostrado(), QStringLiteral("7"));
    // The next-person button's own Up and Down when the table leaves them (a modifier held).
    Tecla(Controle<QPushButton>(J(), "CmdNavegProx"), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Mostrado(), QStringLiteral("4"));
}

TEST_F(ComandosTeste, ToolbarKeysRunTheirCommands) {
    Db_Atual->Executar(QStringLiteral("update CLIENTES set sel='S' where numero in (2, 6)"));
    J().Botao(QStringLiteral("FILTRAMARCADOS"))->trigger();
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 2);
    J().Botao(QStringLiteral("SELECIONAR"))->trigger();
    EXPECT_EQ(Valor("select sel from CLIENTES where numero=2").toString(), QStringLiteral("N"));
    J().Botao(QStringLiteral("DESFILTRAR"))->trigger();
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 8);
    J().Botao(QStringLiteral("AJUDA"))->trigger();
    ASSERT_EQ(svc_.abertos.size(), 1);
    EXPECT_EQ(QUrlQuery(svc_.abertos[0]).queryItemValue(QStringLiteral("haba")), QStringLiteral("HELP"));
    // Separators, unknown keys and a key in other letter case do nothing.
    for (const char* chave : {"SEP1", "SEP6", "filtrar", "NADA", ""})
        if (QAction* botao = J().Botao(QLatin1String(chave)))
            botao->trigger();
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 8);
}

TEST_F(ComandosTeste, PaperModelWindowOpensModalWithoutGuardOrDatabase) {
    const struct {
        const char* nome;
        std::function<void()> comando;
    } casos[] = {
        {"menu", [&] { Controle<QAction>(J(), "mnu_etiq_modelos")->trigger(); }},
        {"Ctrl+1", [&] { EXPECT_TRUE(J().Form_KeyDown(Qt::Key_1, Qt::ControlModifier, nullptr)); }},
        {"MODELOSPAPEIS", [&] { J().Botao(QStringLiteral("MODELOSPAPEIS"))->trigger(); }},
    };
    for (const bool comBanco : {true, false}) {
        if (!comBanco)
            Fecha_Banco();
        for (const auto& c : casos) {
            // A pending change is neither asked about nor lost: the window needs no person.
            if (comBanco) {
                Mostra(2);
                Controle<QLineEdit>(J(), "txtDesc")->setText(QStringLiteral("alterado"));
            }
            svc_.mensagens.clear();
            svc_.respostas.clear();
            QString aberta;
            bool modal = false;
            Usuario_Modal usuario([&](QWidget* w) {
                auto* m = qobject_cast<frmModelos*>(w);
                if (!m)
                    return false;  // not open yet
                aberta = m->objectName();
                modal = m->isModal();
                m->reject();
                return true;
            });
            c.comando();
            EXPECT_EQ(aberta, QStringLiteral("frmModelos")) << c.nome;
            EXPECT_TRUE(modal) << c.nome;
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << c.nome << " " << svc_.UltimaMensagem().toStdString();
            if (comBanco) {
                EXPECT_EQ(Controle<QLineEdit>(J(), "txtDesc")->text(), QStringLiteral("alterado")) << c.nome;
                EXPECT_TRUE(Controle<QPushButton>(J(), "cmdGravar")->isEnabled()) << c.nome;
            }
        }
    }
}

TEST_F(ComandosTeste, GuardedCommandsOpenNothingWhenTheSaveIsRefused) {
    Config().cartao_default.clear();
    std::vector<Comando_Guardado> comandos{kMarcar};
    for (const auto& grupo :
         {std::span(kImprimirCartoes), std::span(kListagens), std::span(kConfiguracoes), std::span(kCartoes)})
        comandos.insert(comandos.end(), grupo.begin(), grupo.end());
    for (const Comando_Guardado& c : comandos) {
        Pendente_Recusada();
        const auto usuario = Fecha_Modal();
        c.roda(J());
        QCoreApplication::processEvents();
        EXPECT_TRUE(aberta.isEmpty()) << c.nome << " " << aberta.toStdString();
        EXPECT_EQ(frmOpcoesCartoes::Aberta(), nullptr) << c.nome;
        EXPECT_EQ(frmDesenho::Carregado(), nullptr) << c.nome;
    }
}

TEST_F(ComandosTeste, ImprimirCartoesDepoisDaGuarda) {
    Config().cartao_default.clear();
    for (const Comando_Guardado& c : kImprimirCartoes) {
        // The print options over the disabled main window, which it enables again on closing.
        Mostra(2);
        svc_.mensagens.clear();
        c.roda(J());
        frmOpcoesCartoes* j = frmOpcoesCartoes::Aberta();
        ASSERT_NE(j, nullptr) << c.nome;
        EXPECT_EQ(j->Origem, 1);
        EXPECT_TRUE(j->lblCartao->text().isEmpty());
        EXPECT_FALSE(J().isEnabled());
        j->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(J().isEnabled());
        EXPECT_TRUE(svc_.mensagens.isEmpty());
    }
    // The direct print without a default card says so and leaves the main window enabled.
    svc_.mensagens.clear();
    J().Botao("IMPDIRETO")->trigger();
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith(
        QStringLiteral("Não existe um cartão padrão configurado para impressão direta.")));
    EXPECT_TRUE(J().isEnabled());
}

TEST_F(ComandosTeste, ListagensEConfiguracoesAbremDepoisDaGuarda) {
    const struct {
        const Comando_Guardado& comando;
        const char* janela;
        bool escondeCampos;
    } casos[] = {
        {kListagens[0], "frmListagens", false},
        {kListagens[1], "frmListagens", false},
        {kConfiguracoes[0], "frmParametros", true},
        {kConfiguracoes[1], "frmParametros", true},
    };
    for (const auto& c : casos) {
        // No pending change: the window opens modal over the main window.
        Mostra(2);
        svc_.mensagens.clear();
        const auto usuario = Fecha_Modal(c.janela);
        c.comando.roda(J());
        EXPECT_EQ(aberta, QString::fromLatin1(c.janela)) << c.comando.nome;
        EXPECT_EQ(Controle<QLineEdit>(J(), "txtNome")->isHidden(), c.escondeCampos) << c.comando.nome;
    }
}

TEST_F(ComandosTeste, CartoesMostraODesenhoDepoisDaGuarda) {
    for (const Comando_Guardado& c : kCartoes) {
        // Without pending changes the designer opens, and a second command shows the same one.
        Mostra(2);
        svc_.mensagens.clear();
        c.roda(J());
        frmDesenho* desenho = frmDesenho::Carregado();
        ASSERT_NE(desenho, nullptr) << c.nome;
        EXPECT_TRUE(desenho->isVisible());
        c.roda(J());
        EXPECT_EQ(frmDesenho::Carregado(), desenho);
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        // Closing it (nothing pending) unloads it.
        EXPECT_TRUE(desenho->Descarrega());
        EXPECT_EQ(frmDesenho::Carregado(), nullptr);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ComandosTeste, EmailLinkKeepsTheAddressInsideTheLink) {
    const struct {
        const char* email;
        bool abre;
    } casos[] = {{"ana@clube.example", true},
                 {"a@", true},
                 {"sem arroba", false},
                 {"x@y.example?cc=z@w.example&body=oi#f", true}};
    for (const auto& c : casos) {
        svc_.abertos.clear();
        Controle<QLineEdit>(J(), "txtEmail")->setText(QString::fromUtf8(c.email));
        EXPECT_TRUE(J().Form_KeyDown(Qt::Key_F11, Qt::NoModifier, nullptr));
        ASSERT_EQ(svc_.abertos.size(), c.abre ? 1 : 0) << c.email;
        if (!c.abre)
            continue;
        const QUrl link = svc_.abertos[0];
        EXPECT_EQ(link.scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(link.path(QUrl::FullyDecoded), QString::fromUtf8(c.email));
        EXPECT_EQ(link.query(), QStringLiteral("Subject="));
        EXPECT_TRUE(link.fragment().isEmpty());
    }
}

TEST_F(ComandosTeste, ImportExportStartsAfterTheQuestion) {
    svc_.respostas.clear();
    svc_.respostas.enqueue(Resposta::Nao);
    Controle<QAction>(J(), "mnu_arquivo_ImpExp")->trigger();
    EXPECT_TRUE(svc_.programasIniciados.isEmpty());
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.mensagens[0].titulo, QStringLiteral("Importação/Exportação (Arquivo texto)"));
    EXPECT_EQ(svc_.mensagens[0].texto,
              QStringLiteral("A importação e exportação de dados é feita em programa "
                             "separado.\nDeseja inicia-lo agora ?"));
    svc_.respostas.clear();
    svc_.respostas.enqueue(Resposta::Sim);
    Controle<QAction>(J(), "mnu_arquivo_ImpExp")->trigger();
    EXPECT_EQ(svc_.programasIniciados, QStringList{Pasta_Programa + QStringLiteral("vcb_ImpExpDados")});

    // The printer settings start a program too, without a guard.
    Controle<QLineEdit>(J(), "txtNome")->setText(QStringLiteral("mudou"));
    svc_.mensagens.clear();
    J().Botao(QStringLiteral("PROPRIEDADESIMPRESSORA"))->trigger();
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_EQ(svc_.programasIniciados.size(), 2);
}

TEST_F(ComandosTeste, DatabaseKeysDoNothingWithoutADatabase) {
    Banco_Aberto = false;
    for (int tecla : {Qt::Key_F, Qt::Key_M, Qt::Key_A, Qt::Key_E, Qt::Key_Q, Qt::Key_D})
        EXPECT_TRUE(J().Form_KeyDown(tecla, Qt::ControlModifier, nullptr));
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_EQ(Valor("select count(*) from CLIENTES where sel='S'").toInt(), 0);
    Banco_Aberto = true;
    EXPECT_TRUE(J().Form_KeyDown(Qt::Key_A, Qt::ControlModifier, nullptr));
    EXPECT_EQ(Valor("select count(*) from CLIENTES where sel='S'").toInt(), 8);
}

TEST_F(ComandosTeste, JanelasMarcarENomesAbremModaisSobreAJanela) {
    // Runs `comando`; the modal window `nome` it opens is hidden once it is the one on top. Its
    // name, or "nada" when it did not come, goes to `abertas`.
    QStringList abertas;
    const auto fecha = [&abertas](const char* nome, const std::function<void()>& comando) {
        Usuario_Modal usuario([nome](QWidget* modal) {
            if (!modal || modal->objectName() != QLatin1String(nome))
                return false;
            modal->hide();
            return true;
        });
        comando();
        abertas << (usuario.Terminou() ? QString::fromLatin1(nome) : QStringLiteral("nada"));
    };
    // (A refused save opens nothing: GuardedCommandsOpenNothingWhenTheSaveIsRefused.)
    Mostra(2);
    fecha("frmMarcar", [&] { J().Botao(QStringLiteral("MARCAR"))->trigger(); });
    // F12 opens the name chooser, the same one each time: it is hidden, never unloaded.
    fecha("frmNomes", [&] { EXPECT_TRUE(J().Form_KeyDown(Qt::Key_F12, Qt::NoModifier, nullptr)); });
    fecha("frmNomes", [&] { Controle<QPushButton>(J(), "cmdListar")->click(); });
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmMarcar"), QStringLiteral("frmNomes"),
                                    QStringLiteral("frmNomes")}));
    EXPECT_EQ(J().findChildren<frmNomes*>().size(), 1);
    EXPECT_TRUE(J().findChildren<frmMarcar*>().isEmpty());
}

}  // namespace
}  // namespace vestrel::teste
