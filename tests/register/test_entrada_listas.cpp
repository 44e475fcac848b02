// Refilling the window's lookup lists (groups, street types) after their editors close, after
// another register is opened and after a repair: the person on screen stays as it was, and
// nothing counts as changed.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "tests/register/test_entrada_apoio.h"
#include "tests/support/Usuario_Modal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace vestrel::teste {
namespace {

// Waits (within reason) until the window system has made `w` the active window.
void Espera_Ativa(QWidget* w) {
    QElapsedTimer relogio;
    relogio.start();
    while (!w->isActiveWindow() && relogio.elapsed() < 3000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

void Tecla(QWidget* alvo, int tecla) {
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &solta);
}

QStringList Itens(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t << lista->item(i)->text();
    return t;
}

class ListasTeste : public EntradaTeste {
protected:
    void SetUp() override {
        EntradaTeste::SetUp();
        banco_ = NovoBanco();
        {
            db::Conexao con = Conecta(banco_);
            InserePessoa(con, 1, QStringLiteral("CAIO"),
                         {{QStringLiteral("logradouro"), QStringLiteral("R.")}});
            InserePessoa(con, 2, QStringLiteral("ANA"),
                         {{QStringLiteral("logradouro"), QStringLiteral("Rua")}});
            con.Executar(
                QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 2)"));
            con.Executar(
                QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (2, 3)"));
            con.Executar(QStringLiteral("UPDATE PARAMETROS SET grupo = 2"));
        }
        outro_ = NovoBanco(QStringLiteral("outro.dbk"));
        Carrega(banco_);
        ASSERT_TRUE(Banco_Aberto);
        janela_->show();
        janela_->activateWindow();
        QApplication::setActiveWindow(janela_.get());
        Espera_Ativa(janela_.get());
        ASSERT_TRUE(janela_->isActiveWindow());
        svc_.mensagens.clear();
    }

    frmEntrada& J() { return *janela_; }

    // Gives `w` the keyboard focus, as a click or Tab would.
    void Foca(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w);
    }

    // Runs `abre`, which opens the modal editor `editor`; once the editor is the window on top
    // and active, the user presses Esc in it. Its name goes to `aberto` when it came.
    static void Esc_no_Editor(const char* editor, QString& aberto, const std::function<void()>& abre) {
        Usuario_Modal usuario([editor, &aberto](QWidget* w) {
            if (!w || w->objectName() != QLatin1String(editor))
                return false;  // not open yet
            if (!w->isActiveWindow()) {
                w->activateWindow();
                return false;
            }
            aberto = w->objectName();
            Tecla(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
            if (w->isVisible())
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();  // the editor must close for the case to mean anything
            return true;
        });
        abre();
    }

    QString banco_;
    QString outro_;
};

// What happens to the shown (or new) person, by what refilled the lists.
struct Caso_Recarga {
    const char* nome;
    bool novo;         // Novo pressed before (the default group listed, Save enabled)
    const char* foco;  // the control with the focus when the command runs
    std::function<void(frmEntrada&, QString& aberto)> roda;
    const char* janela;  // the modal editor expected to have opened ("" for none)
};

TEST_F(ListasTeste, RecarregarListasNaoMudaAPessoaNemPedeParaSalvar) {
    const std::vector<Caso_Recarga> casos = {
        {"reparar banco", false, "lstgrupos",
         [this](frmEntrada& j, QString&) {
             svc_.respostas.enqueue(Resposta::Sim);
             Controle<QAction>(j, "mnu_arquivo_reparar")->trigger();
         },
         ""},
        {"editor de grupos, pessoa mostrada", false, "lstgrupos",
         [](frmEntrada& j, QString& a) {
             Esc_no_Editor("frmGrupos", a, [&j] { Controle<QAction>(j, "mnu_opc_grupos")->trigger(); });
         },
         "frmGrupos"},
        {"editor de grupos pelo botao, pessoa nova", true, "lstgrupos",
         [](frmEntrada& j, QString& a) {
             Esc_no_Editor("frmGrupos", a, [&j] { Controle<QPushButton>(j, "cmdGrupos")->click(); });
         },
         "frmGrupos"},
        {"editor de logradouros, pessoa mostrada", false, "cmbLogr",
         [](frmEntrada& j, QString& a) {
             Esc_no_Editor("frmLogradouros", a,
                           [&j] { Controle<QAction>(j, "mnu_opc_logradouros")->trigger(); });
         },
         "frmLogradouros"},
        {"editor de logradouros, pessoa nova", true, "cmbLogr",
         [](frmEntrada& j, QString& a) {
             Esc_no_Editor("frmLogradouros", a,
                           [&j] { Controle<QAction>(j, "mnu_opc_logradouros")->trigger(); });
         },
         "frmLogradouros"},
        {"abrir outro banco", false, "cmbLogr",
         [this](frmEntrada& j, QString&) {
             svc_.caminhos.enqueue(outro_);
             Controle<QAction>(j, "mnu_arquivo_Abrir")->trigger();
         },
         ""},
    };
    for (const Caso_Recarga& c : casos) {
        SCOPED_TRACE(c.nome);
        if (Caminho_Banco != banco_) {
            ASSERT_TRUE(Abre_Banco(banco_));
            J().Desabilita_Tudo(true);
        }
        Controle<QLineEdit>(J(), "txtNome")->hide();  // shown afresh
        Mostra(0);
        if (c.novo) {
            J().Executa_Comando(ComandoTecla::Novo);
            Controle<QLineEdit>(J(), "txtNome")->setText(QStringLiteral("NOVA"));
        }
        const QStringList grupos = Itens(Controle<QListWidget>(J(), "lstgrupos"));
        const QString logradouro = Controle<QComboBox>(J(), "cmbLogr")->currentText();
        const bool salvar = Controle<QPushButton>(J(), "cmdGravar")->isEnabled();
        ASSERT_EQ(grupos, QStringList{QStringLiteral("ALUNOS")});
        ASSERT_EQ(logradouro, c.novo ? QString() : QStringLiteral("R."));
        ASSERT_EQ(salvar, c.novo);

        J().activateWindow();
        QApplication::setActiveWindow(janela_.get());
        Espera_Ativa(janela_.get());
        ASSERT_TRUE(J().isActiveWindow());
        Foca(J().findChild<QWidget*>(QLatin1String(c.foco)));
        svc_.mensagens.clear();
        QString aberto;
        c.roda(J(), aberto);
        QApplication::processEvents();
        EXPECT_EQ(aberto, QLatin1String(c.janela));

        EXPECT_EQ(Controle<QPushButton>(J(), "cmdGravar")->isEnabled(), salvar);
        if (!Controle<QLineEdit>(J(), "txtNome")->isHidden()) {
            EXPECT_EQ(Itens(Controle<QListWidget>(J(), "lstgrupos")), grupos);
            EXPECT_EQ(Controle<QComboBox>(J(), "cmbLogr")->currentText(), logradouro);
        }
        // The next guarded command asks nothing for an unchanged person.
        if (!c.novo) {
            svc_.mensagens.clear();
            EXPECT_TRUE(J().Verifica_Alteracoes());
            EXPECT_FALSE(svc_.Mostrou(QStringLiteral("Deseja salvar")))
                << svc_.UltimaMensagem().toStdString();
        } else {
            // The new person keeps the default group: Save writes its membership.
            J().Executa_Comando(ComandoTecla::Gravar);
            const QVariant numero = Valor(QStringLiteral("SELECT numero FROM CLIENTES WHERE nome = 'NOVA'"));
            ASSERT_FALSE(numero.isNull());
            EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(numero_grupo) FROM CLIENTES_GRUPOS "
                                           "WHERE numero_cliente = ?"),
                            {numero})
                          .toString(),
                      QStringLiteral("2"));
            Db_Atual->Executar(QStringLiteral("DELETE FROM CLIENTES_GRUPOS WHERE numero_cliente = ?"),
                               {numero});
            Db_Atual->Executar(QStringLiteral("DELETE FROM CLIENTES WHERE numero = ?"), {numero});
            Rs_Clientes.Reconsulta();
        }
    }
}

// A stored street type the refilled list no longer holds stays the person's: a save of
// another change keeps it.
TEST_F(ListasTeste, LogradouroQueSaiuDaListaContinuaGravado) {
    Mostra(0);
    Db_Atual->Executar(QStringLiteral("DELETE FROM LOGRADOUROS WHERE nome = 'R.'"));
    J().Recarrega_Logradouros();
    EXPECT_FALSE(Controle<QPushButton>(J(), "cmdGravar")->isEnabled());
    Controle<QLineEdit>(J(), "txtDesc")->setText(QStringLiteral("nota"));
    J().Executa_Comando(ComandoTecla::Gravar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT logradouro FROM CLIENTES WHERE numero = 1")).toString(),
              QStringLiteral("R."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT observacao FROM CLIENTES WHERE numero = 1")).toString(),
              QStringLiteral("nota"));

    // A type the operator chose stays chosen through a refill.
    Controle<QComboBox>(J(), "cmbLogr")
        ->setCurrentIndex(Controle<QComboBox>(J(), "cmbLogr")->findText(QStringLiteral("Av.")));
    J().Recarrega_Logradouros();
    EXPECT_EQ(Controle<QComboBox>(J(), "cmbLogr")->currentText(), QStringLiteral("Av."));
    J().Executa_Comando(ComandoTecla::Gravar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT logradouro FROM CLIENTES WHERE numero = 1")).toString(),
              QStringLiteral("Av."));
}

}  // namespace
}  // namespace vestrel::teste
