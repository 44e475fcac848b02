#pragma once
// The progress window of a card print run: cards, sheets and copies with their totals, a bar
// and Cancel. Shown modeless on top of the other windows while the engine runs; the engine's
// question whether to stop runs the window events, so the window stays responsive. Closing it
// (its Cancel, Alt+F4 or the title bar) cancels the run.

#include "designer/print/Interfaces_Impressao.h"

#include <QWidget>

class QLabel;
class QFrame;
class QPushButton;

namespace vestrel {

class frmImpressao : public QWidget, public Progresso_Impressao {
    Q_OBJECT
public:
    explicit frmImpressao(QWidget* pai = nullptr);

    void Totais(int64_t cartoes, int64_t folhas, int32_t copias, int64_t celulas) override;
    void Cartao(int64_t n) override;
    void Folha(int64_t n) override;
    void Copia(int32_t n) override;
    void Barra(int64_t celulasFeitas) override;
    // Runs the pending window events, then tells whether Cancel was pressed or the window closed.
    bool Cancelada() override;
    void Fecha() override;

    // Width of the blue strip, in pixels of the bar's panel.
    int Largura_Barra() const;
    int Largura_Total_Barra() const;

    QLabel* lblImCart = nullptr;
    QLabel* lblImCartTot = nullptr;
    QLabel* lblImPag = nullptr;
    QLabel* lblImPagTot = nullptr;
    QLabel* lblImCop = nullptr;
    QLabel* lblImCopTot = nullptr;
    QFrame* pnlPrinting = nullptr;
    QFrame* pnlFundoProgress = nullptr;
    QFrame* pnlProgress = nullptr;
    QPushButton* cmdCancelar = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void cmdCancelar_Click();
    void Mostra(QLabel* rotulo, const QString& texto);

    QLabel* lblTitulo_ = nullptr;
    int64_t celulasRun_ = 1;
    bool cancelada_ = false;
    bool terminada_ = false;  // the engine closed it at the end of its run
};

}  // namespace vestrel
