#pragma once
// Common frame of the auxiliary windows opened from the main window: a fixed modal dialog
// without a control box, centred on the screen, with the title banner `lblFormCaption`
// ("Vestrel - TITLE") across the top. Every way of closing it (its own button, Esc, the window
// manager) runs the window's unload procedure once, which cannot refuse.

#include <QDialog>
#include <QStyle>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

namespace vestrel {

struct Tabela_Nomes;

class Janela_Auxiliar : public QDialog {
    Q_OBJECT
public:
    // The banner.
    QLabel* lblFormCaption = nullptr;

public slots:
    void done(int resultado) override;

protected:
    Janela_Auxiliar(const char* nome, const QString& titulo, QWidget* pai);

    // Area below the banner where the window lays out its controls.
    QVBoxLayout* Corpo() const { return corpo_; }
    // An icon button with its tool tip (and a caption, when given).
    QPushButton* Botao_Icone(const char* nome, QStyle::StandardPixmap icone, const QString& dica,
                             const QString& texto = {});
    // Banner colours: white text on the list colour (or the given background).
    void Pinta_Banner(bool branco = true);
    // Runs `clique` as the old list's click did: when the user selects a line (a press on it, or
    // a key such as an arrow or the space bar; code that selects does the same unless
    // `*carregando` is set) and when the line already selected is pressed again. The list's
    // current line alone, which Qt sets when the list takes the focus, chooses nothing.
    void Liga_Clique_Lista(QListWidget* lista, const bool* carregando, std::function<void()> clique);
    // The selected line of a single-selection list, -1 when none is: the line that delete,
    // rename and the key buttons act on.
    static int Linha_Selecionada(const QListWidget* lista);
    // Fixes the size to the laid-out contents and centres the window on the screen.
    void Fixa_e_Centra();
    // The save road of a window that edits the names of `t` (groups, street types) in `lista`:
    // refuses a blank name, a rename without a selected and chosen line (`linha`) and a name the
    // table refuses,
    // saying why; then adds a row (`novo`: `acrescenta` gets its number) or renames the chosen
    // line's row (`renomeia` gets its item), the list changing only once the database took the
    // name. False when nothing was saved.
    bool Grava_Nome(const Tabela_Nomes& t, QListWidget* lista, int linha, bool novo, const QString& nome,
                    const std::function<void(int numero)>& acrescenta,
                    const std::function<void(QListWidgetItem* escolhida)>& renomeia);

    // The unload procedure; runs once, whatever closes the window.
    virtual void Descarrega() {}

private:
    QVBoxLayout* corpo_ = nullptr;
    bool descarregada_ = false;
};

}  // namespace vestrel
