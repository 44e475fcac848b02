#pragma once
// The listings window: prints the people of the current selection as full records or as the
// name listing, on the printer chosen in the printer dialog (paper or a PDF file), in a font
// and colour the user may choose. A Cancel button stops a running print.

#include "core/Motor_Listagem.h"
#include "dialogs/Janela_Auxiliar.h"

#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace vestrel {

class frmListagens : public Janela_Auxiliar {
    Q_OBJECT
public:
    explicit frmListagens(QWidget* pai = nullptr);
    ~frmListagens() override;

    // The printer of this window's listings; the printer dialog sets it for one run.
    QPrinter& Impressora();
    const Fonte_Listagem& Fonte_Escolhida() const { return Fonte_Escolhida_; }
    bool Imprimindo() const { return imprimindo_; }

    QLabel* Label19 = nullptr;
    std::array<QRadioButton*, 2> opt1{};
    QLabel* lblFonte = nullptr;
    QPushButton* cmdCor = nullptr;
    QPushButton* cmdFonte = nullptr;
    QPushButton* cmdVoltar = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QListWidget* lstCampos = nullptr;

    void cmdFonte_Click();
    void cmdCor_Click();
    void cmdImprimir_Click();
    void cmdCancelar_Click();
    void cmdVoltar_Click();

public slots:
    // No closing while a print runs.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void Monta_Tela();
    void Tela_Impressao(const QString& s);
    bool Escolhe_Impressora();

    Fonte_Listagem Fonte_Escolhida_;
    // The printer's own font, which every job starts from and gets back.
    Fonte_Listagem fonteImpressora_ = Fonte_Padrao_Impressora();
    std::unique_ptr<QPrinter> impressora_;
    bool imprimindo_ = false;
};

}  // namespace vestrel
