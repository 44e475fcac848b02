#pragma once
// The user at the keyboard while the code under test waits in a window of its own (a dialog's
// exec, a message box, a file dialog): every 10 ms, from the event loop that window runs, `passo`
// is given the modal window then up (nullptr while there is none) and returns true once it has
// done its part, which ends the polling. Should it not have done so within the time limit, the
// test fails with what was on screen (every visible top-level window: class, name, title and the
// texts it shows) and every modal window is closed, so that the code under test returns and the
// test ends instead of waiting for ever. The polling also ends when this object goes.

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <string>

class QWidget;

namespace vestrel::teste {

class Usuario_Modal final {
public:
    // A dialog that works closes within a second; this leaves room for a loaded machine running
    // the sanitizers.
    static constexpr int kLimitePadraoMs = 30000;

    explicit Usuario_Modal(std::function<bool(QWidget* modal)> passo, int limiteMs = kLimitePadraoMs);
    ~Usuario_Modal();
    Usuario_Modal(const Usuario_Modal&) = delete;
    Usuario_Modal& operator=(const Usuario_Modal&) = delete;

    void Para() { relogio_.stop(); }
    bool Terminou() const { return terminou_; }  // `passo` said it was done
    bool Esgotou() const { return esgotou_; }    // the time limit came first

private:
    void Vez();

    std::function<bool(QWidget*)> passo_;
    int limiteMs_;
    QElapsedTimer desde_;
    QTimer relogio_;
    bool terminou_ = false;
    bool esgotou_ = false;
};

// Every visible top-level window, one a line: class, object name, title, modality, and the texts of
// its labels, buttons and text boxes (a message box's text too).
std::string Janelas_Na_Tela();

// Closes every modal window (a dialog is rejected, any other window closed); how many it closed.
int Fecha_Janelas_Modais();

}  // namespace vestrel::teste
