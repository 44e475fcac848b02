/*
 * Drives the user's side of modal windows in tests. The constructor starts a 10 ms timer whose
 * ticks run Vez from whatever event loop is running, a dialog's own included. Vez hands the active
 * modal window to the step until the step reports it is done. If the time limit passes first, Vez
 * fails the test with Janelas_Na_Tela's description of the screen and empties the stack of modal
 * windows with Fecha_Janelas_Modais. Janelas_Na_Tela builds its lines from Descreve and Textos.
 */
#include "tests/support/Usuario_Modal.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <utility>

namespace vestrel::teste {

Usuario_Modal::Usuario_Modal(std::function<bool(QWidget*)> passo, int limiteMs)
    : passo_(std::move(passo)), limiteMs_(limiteMs) {
    relogio_.setInterval(10);
    QObject::connect(&relogio_, &QTimer::timeout, [this] { Vez(); });
    // Counting starts here, so the limit covers the whole wait from construction.
    desde_.start();
    relogio_.start();
}

Usuario_Modal::~Usuario_Modal() {
    // Stopped so that no tick can call Vez once this object is gone.
    relogio_.stop();
}

void Usuario_Modal::Vez() {
    // Checked before the step: with the default of 30000 ms, the first tick after 30 s fails the
    // test. The message gives whole seconds, so 2500 ms shows as 2 s.
    if (desde_.elapsed() > limiteMs_) {
        relogio_.stop();
        esgotou_ = true;
        ADD_FAILURE() << "the user's part in a modal window was not done within " << limiteMs_ / 1000
                      << " s; on screen:\n"
                      << Janelas_Na_Tela();
        // Closing the modal windows lets the code under test return from its wait.
        Fecha_Janelas_Modais();
        return;
    }
    // Until the step returns true it is called again on every tick, with nullptr when no modal
    // window is up.
    if (passo_(QApplication::activeModalWidget())) {
        relogio_.stop();
        terminou_ = true;
    }
}

namespace {

QString Descreve(const QWidget* w) {
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        s += QStringLiteral(" \"%1\"").arg(w->objectName());
    return s;
}

QString Textos(const QWidget* janela) {
    QStringList textos;
    if (auto* caixa = qobject_cast<const QMessageBox*>(janela))
        textos << QStringLiteral("text: %1").arg(caixa->text());
    for (const QWidget* w : janela->findChildren<QWidget*>()) {
        if (w->window() != janela || !w->isVisibleTo(janela))
            continue;  // hidden, or a window of its own
        QString texto;
        // The first kind that matches wins. The contents of line edits, combo boxes and text boxes
        // are bracketed, and text boxes are cut to 200 characters.
        if (auto* l = qobject_cast<const QLabel*>(w))
            texto = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            texto = b->text();
        else if (auto* e = qobject_cast<const QLineEdit*>(w))
            texto = QStringLiteral("[%1]").arg(e->text());
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            texto = QStringLiteral("[%1]").arg(c->currentText());
        else if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
            texto = QStringLiteral("[%1]").arg(t->toPlainText().left(200));
        else if (auto* t = qobject_cast<const QTextEdit*>(w))
            texto = QStringLiteral("[%1]").arg(t->toPlainText().left(200));
        if (!texto.isEmpty())
            textos << QStringLiteral("%1: %2").arg(Descreve(w), texto);
    }
    return textos.join(QStringLiteral("; "));
}

}  // namespace

std::string Janelas_Na_Tela() {
    QStringList linhas;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        QString linha = QStringLiteral("  %1, title \"%2\"").arg(Descreve(w), w->windowTitle());
        if (w == QApplication::activeModalWidget())
            linha += QStringLiteral(", modal (on top)");
        else if (w->isModal())
            linha += QStringLiteral(", modal");
        if (w == QApplication::activeWindow())
            linha += QStringLiteral(", active");
        const QString textos = Textos(w);
        if (!textos.isEmpty())
            linha += QStringLiteral(": ") + textos;
        linhas << linha;
    }
    if (const QWidget* foco = QApplication::focusWidget())
        linhas << QStringLiteral("  focus: %1 in \"%2\"").arg(Descreve(foco), foco->window()->windowTitle());
    // Reached only when no visible window and no focus widget were found.
    if (linhas.isEmpty())
        return "  (no window)";
    return linhas.join(QLatin1Char('\n')).toStdString();
}

int Fecha_Janelas_Modais() {
    int fechadas = 0;
    // Bounded: a window that refuses to close is not tried for ever either.
    for (int vez = 0; vez < 20; ++vez) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        // A dialog is rejected so that its exec returns; any other window is asked to close.
        if (auto* dialogo = qobject_cast<QDialog*>(modal))
            dialogo->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();  // it refused: hidden, a dialog's own loop ends too
        // A window that was only hidden counts as closed too.
        ++fechadas;
    }
    return fechadas;
}

}  // namespace vestrel::teste
