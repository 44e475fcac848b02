// The two name editors (groups, street types) as a user meets them: the window shown and active,
// its list holding the keyboard focus. Only a click or a key on a line chooses it; the focus
// alone, which makes Qt put a current line in the list, chooses nothing.

#include "core/Teclas_Grupos.h"
#include "dialogs/frmGrupos.h"
#include "dialogs/frmLogradouros.h"
#include "test_dialogs_apoio.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace vestrel::teste {
namespace {

// One editor as the test drives it.
struct Editor {
    std::unique_ptr<Janela_Auxiliar> janela;
    QListWidget* lista = nullptr;
    QLineEdit* txtgr = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QList<QPushButton*> teclas;  // F5 to F8 (groups only)
};

struct Caso {
    const char* nome;
    std::function<Editor()> abre;
    // The whole table as text, to see that nothing in it changed.
    const char* retrato;
    // The names of the first three lines, as the text box shows them.
    QStringList nomes;
    // How many rows named as the argument are left active (deleted or disabled: 0).
    const char* ativos;
};

Editor Abre_Grupos() {
    auto j = std::make_unique<frmGrupos>();
    Editor e{nullptr, j->lstgrupos, j->txtgr, j->cmdExcluir, {}};
    for (QPushButton* b : j->cmdF)
        e.teclas << b;
    e.janela = std::move(j);
    return e;
}

Editor Abre_Logradouros() {
    auto j = std::make_unique<frmLogradouros>();
    Editor e{nullptr, j->lstLogradouros, j->txtgr, j->cmdExcluir, {}};
    e.janela = std::move(j);
    return e;
}

const Caso Casos[] = {
    {"grupos",
     Abre_Grupos,
     "select group_concat(numero || nome || situacao, ';') from GRUPOS",
     {"ALUNOS", "CLIENTES", "FUNCIONÁRIOS"},
     "select count(*) from GRUPOS where nome = ? and situacao <> 'd'"},
    {"logradouros",
     Abre_Logradouros,
     "select group_concat(numero || nome, ';') from LOGRADOUROS",
     {},
     "select count(*) from LOGRADOUROS where nome = ?"},
};

class EditoresNomes : public DialogoTeste {
protected:
    // Shows the window as the main window does and gives its list the keyboard focus.
    void Mostra(Editor& e) {
        e.janela->show();
        e.janela->activateWindow();
        QApplication::setActiveWindow(e.janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(e.janela.get()));
        e.lista->setFocus(Qt::ActiveWindowFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.lista->hasFocus(); }));
        QCoreApplication::processEvents();
    }
    static QStringList Nomes(const Caso& c, const Editor& e) {
        if (!c.nomes.isEmpty())
            return c.nomes;
        return {e.lista->item(0)->text(), e.lista->item(1)->text(), e.lista->item(2)->text()};
    }
    static void Clica_Linha(QListWidget* lista, int linha) {
        const QRect r = lista->visualItemRect(lista->item(linha));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
};

TEST_F(EditoresNomes, AbertoComFocoNaListaExcluirETeclasNaoFazemNada) {
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.nome);
        svc_.mensagens.clear();
        Config().FKey = {0, 0, 0, 0};
        const QString antes = Valor(c.retrato).toString();
        Editor e = c.abre();
        Mostra(e);
        ASSERT_GE(e.lista->count(), 3);
        EXPECT_EQ(e.txtgr->text().toStdString(), "");
        EXPECT_FALSE(e.txtgr->isEnabled());
        EXPECT_TRUE(e.lista->selectedItems().isEmpty());

        QTest::mouseClick(e.cmdExcluir, Qt::LeftButton);
        for (QPushButton* tecla : e.teclas)
            QTest::mouseClick(tecla, Qt::LeftButton);
        EXPECT_EQ(Valor(c.retrato).toString().toStdString(), antes.toStdString());
        EXPECT_EQ(Config().FKey, (Teclas_Grupos{0, 0, 0, 0}));
        EXPECT_EQ(e.txtgr->text().toStdString(), "");
        EXPECT_TRUE(svc_.mensagens.isEmpty());
        e.janela->reject();
    }
}

TEST_F(EditoresNomes, CliqueESetasEscolhemALinhaQueExcluirTira) {
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.nome);
        svc_.mensagens.clear();
        Editor e = c.abre();
        Mostra(e);
        ASSERT_GE(e.lista->count(), 3);
        const QStringList nomes = Nomes(c, e);

        // A click chooses the line under the mouse and hands the focus to the text box.
        Clica_Linha(e.lista, 1);
        EXPECT_EQ(e.txtgr->text(), nomes.at(1));
        EXPECT_TRUE(e.txtgr->isEnabled());
        EXPECT_TRUE(e.txtgr->hasFocus());
        // A press on the chosen line runs the click again, once: a pending edit is asked about.
        e.txtgr->setText("Outro nome");
        svc_.respostas.enqueue(Resposta::Nao);
        Clica_Linha(e.lista, 1);
        ASSERT_EQ(svc_.mensagens.size(), 1);
        EXPECT_EQ(svc_.UltimaMensagem(), "Deseja salvar as alterações ?");
        EXPECT_EQ(e.txtgr->text(), nomes.at(1));

        // An arrow key on the list chooses the next line.
        e.lista->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.lista->hasFocus(); }));
        QTest::keyClick(e.lista, Qt::Key_Down);
        EXPECT_EQ(e.txtgr->text(), nomes.at(2));
        e.lista->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.lista, Qt::Key_Up);
        EXPECT_EQ(e.txtgr->text(), nomes.at(1));

        // The line chosen last is the one that goes; the others stay.
        QTest::mouseClick(e.cmdExcluir, Qt::LeftButton);
        EXPECT_EQ(Valor(c.ativos, {nomes.at(1)}).toInt(), 0);
        EXPECT_EQ(Valor(c.ativos, {nomes.at(0)}).toInt(), 1);
        EXPECT_EQ(Valor(c.ativos, {nomes.at(2)}).toInt(), 1);
        e.janela->reject();
    }
}

}  // namespace
}  // namespace vestrel::teste
