#pragma once
// The name chooser: the names of the people of the current selection, to pick one and have
// the main window show that person. Left by hiding, so the list is kept between openings; it
// is built again only when Recarregar_Nomes says the selection was replaced since.

#include <QDialog>
#include <functional>

class QLabel;
class QListView;
class QPushButton;

namespace vestrel {

class Lista_Selecao;

class frmNomes : public QDialog {
    Q_OBJECT
public:
    explicit frmNomes(QWidget* pai = nullptr);

    // Activation: colours, and the list built again when the flag asks for it.
    void Ativa();
    // Shows the chosen person in the main window (after its pending-changes guard) and hides
    // the window; nothing happens with no row chosen or a person no longer in the selection.
    void cmdEscolher_Click();
    void cmdVoltar_Click();

    // How the main window is asked: its pending-changes guard and the showing of the current
    // row of the selection. By default the registered main window (core/ui/Janela_Principal.h)
    // answers; the opener may give its own.
    std::function<bool()> Guarda;
    std::function<void()> Mostra;

    Lista_Selecao* Lista() const { return lista_; }
    // How many times the list was built (it is built only when the selection changed).
    int Montagens() const { return montagens_; }

    QLabel* lblFormCaption = nullptr;
    QLabel* asxPowerBanner1 = nullptr;
    QListView* List1 = nullptr;
    QPushButton* cmdEscolher = nullptr;
    QPushButton* cmdVoltar = nullptr;
    QPushButton* cmdAjuda = nullptr;  // hidden, without action
    QLabel* Label1 = nullptr;         // hidden sample label for the colours

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Monta_Tela();

    Lista_Selecao* lista_ = nullptr;
    int montagens_ = 0;
};

}  // namespace vestrel
