#pragma once
// The start-up window: starts the program (names, folders, settings), keeps the maker's
// information picture up to date, shows it once a day for at least 5 seconds and then hands
// over to the main window.

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

namespace vestrel {

class Form1 : public QWidget {
    Q_OBJECT
public:
    // `entregar` loads and shows the main window; it runs once, at the hand-over.
    explicit Form1(std::function<void()> entregar, QWidget* parent = nullptr);

    // How the load ended.
    enum class Resultado {
        Entregue,    // shown today already and nothing needed: handed over, never shown
        AguardaOk,   // shown; OK is enabled and waits for its click
        ErroPastas,  // the data folder could not be had (the message was shown)
    };

    // The whole start-up sequence. `iniciarPrograma` false skips the program start (names,
    // folders, settings) for callers that did it already.
    Resultado Carregar(bool iniciarPrograma = true);

    void txtOk_Click();
    void txtMaisInfo_Click();

    // True when the last load downloaded and stored a new picture.
    bool BaixouFoto() const { return baixou_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Requests the picture and stores it when the answer is a valid picture.
    bool Baixar_Foto(const QString& caminho);
    void Mostrar_e_Aguardar();

    std::function<void()> entregar_;
    QLabel* Picture1 = nullptr;
    QLineEdit* txtMaisInfo = nullptr;
    QLineEdit* txtOk = nullptr;
    bool entregue_ = false;
    bool baixou_ = false;
};

}  // namespace vestrel
