#pragma once
// The about window: program name, logo and version, the rights and freeware lines, the maker's
// site, and the button that opens the maker's version-check page (counted in qtd_checagem).

#include <QDialog>

class QLabel;
class QPushButton;

namespace vestrel {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* pai = nullptr);

    QLabel* lblFormCaption = nullptr;
    QLabel* asxPowerBanner1 = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblTitulo = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblVersao = nullptr;
    QLabel* lblCopy = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblTeste = nullptr;
    QLabel* lblVeja = nullptr;
    QLabel* lblLink = nullptr;
    QPushButton* cmdVerificVersao = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdVerificVersao_Click();
    void lblLink_Click();
    void cmdOK_Click();

    // The product logo as the window draws it.
    static QPixmap Logo_Produto(const QSize& tamanho);

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace vestrel
