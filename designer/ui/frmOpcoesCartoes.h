#pragma once
// The print-options window: for whom cards are printed or previewed, how many copies, from which
// cell of the sheet and, when asked from the main window, with which card file. Opened modeless
// over its disabled opener (the main window for Origem 1, the designer otherwise), which it
// enables again when it closes. From the main window it prints the card file through the
// program's print service; from the designer, the designer's card through the designer.

#include "designer/print/Pedido_Impressao.h"
#include "designer/print/Tipos_Impressao.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vestrel {

namespace db {
class Recordset;
}

class Desenho_Impressao;
class Impressao;

class frmOpcoesCartoes : public QWidget {
    Q_OBJECT
public:
    // Loads the window for an origin; `dono` is the designer for Desenho and Previa, the main
    // window (or null) for Principal.
    frmOpcoesCartoes(Origem_Impressao origem, QWidget* dono);
    ~frmOpcoesCartoes() override;

    // Disables the opener and shows the window modeless, owned by it; `cartao`: the card offered
    // for Origem 1 (the default card), "" for none. Deleted when it closes.
    static frmOpcoesCartoes* Abre(Origem_Impressao origem, QWidget* dono, const QString& cartao = {});
    // The open print-options window, or null.
    static frmOpcoesCartoes* Aberta();

    int16_t Origem = 1;
    QString Fulano;

    void cmdImprimir_Click();
    void cmdImpVerso_Click();
    void cmdProcurar_Click();
    void cmbUltimos_Click(int indice);
    // The card file to print, shown in lblCartao (and its tooltip).
    void Define_Cartao(const QString& caminho);
    // Person choice 0, 1 or 2; -1 when none is selected.
    int Escolha() const;
    void Escolhe(int opcao);
    // The request as the window holds it now: its origin, the choice, the shown person, copies,
    // start cell and people from the current one.
    Pedido_Impressao Pedido() const;

    std::array<QRadioButton*, 3> optFulano{};
    QLabel* lblFulano = nullptr;
    QLabel* lblOutros = nullptr;
    QLabel* lblnPessoas = nullptr;
    QLabel* lblPessoas = nullptr;
    QToolButton* cmdSetaUp3 = nullptr;
    QToolButton* cmdSetaDown3 = nullptr;
    QGroupBox* fraQuem = nullptr;
    QGroupBox* fraCartao = nullptr;
    QLabel* lblCartao = nullptr;
    QLabel* lblDica = nullptr;
    QPushButton* cmdProcurar = nullptr;
    QComboBox* cmbUltimos = nullptr;
    QGroupBox* fraImpressao = nullptr;
    QLabel* lblCopias = nullptr;
    QLabel* lblPosicao = nullptr;
    QToolButton* cmdSetaUp = nullptr;
    QToolButton* cmdSetaDown = nullptr;
    QToolButton* cmdSetaUp2 = nullptr;
    QToolButton* cmdSetaDown2 = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdImpVerso = nullptr;
    QPushButton* cmdVoltar = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Monta();
    void Carrega_Captions();
    // One step of an arrow: the number goes up, or down while it is above 1, and its box shows it.
    void Passo(int64_t& valor, QLabel* caixa, int delta);
    void Mostra_Recentes(const QStringList& entradas);
    // The designer this window was opened over (Origem 2 and 3), or null.
    Desenho_Impressao* Desenho() const;
    // The main window's road: the print service kept from the first print until the road ends,
    // so that the back prints with the printer of the front.
    void Solta_Impressao();

    QPointer<QWidget> dono_;
    std::optional<int> numeroAtual_;  // the person shown in the main window when the window opened
    std::optional<Pessoa> atual_;
    int64_t copias_ = 1;
    int64_t posicao_ = 1;
    int64_t pessoas_ = 1;
    QStringList recentes_;
    std::shared_ptr<Impressao> impressao_;
    QString cartao_;               // the card file to print, shown in lblCartao
    QString versoPendente_;        // the back file offered by Imp. Verso
    bool versoOferecido_ = false;  // Imp. Verso is shown: Imprimir stays off
    bool fechado_ = false;

    static QPointer<frmOpcoesCartoes> aberta_;
};

}  // namespace vestrel
