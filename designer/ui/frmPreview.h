#pragma once
// The preview window: the sheets of a preview run one at a time, a page chooser, panning by
// dragging the page, and Voltar, which gives the designer back.

#include "designer/print/Paginas_Previa.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace vestrel {

class frmPreview : public QWidget {
    Q_OBJECT
public:
    // `desenho`: the designer window, enabled again when the preview closes (may be null).
    explicit frmPreview(QWidget* desenho = nullptr, QWidget* pai = nullptr);

    // The pages of the run and their count (set by the run before Previsualizar).
    void Define_Paginas(std::shared_ptr<Paginas_Previa> paginas);
    int64_t Paginas = 0;
    // Fills the page chooser and shows page 1.
    void Previsualizar();

    // Page being shown (0 = the white template) and its place in the viewport.
    int64_t Pagina_Mostrada() const { return paginaMostrada_; }
    QPoint Posicao_Pagina() const;

    QLabel* lblTitulo = nullptr;  // title banner
    QComboBox* cmbPagina = nullptr;
    QWidget* Picture1 = nullptr;   // viewport
    QLabel* picPreview = nullptr;  // the page shown (index 0: the white template)
    QPushButton* cmdVoltar = nullptr;
    QPushButton* cmdImprimir = nullptr;  // hidden, without action
    QPushButton* cmdAjuda = nullptr;     // hidden, without action

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void cmbPagina_Click(int indice);
    void cmdVoltar_Click();
    void Mostra_Modelo();

    QPointer<QWidget> desenho_;
    std::shared_ptr<Paginas_Previa> paginas_;
    int64_t paginaMostrada_ = 0;
    QPoint inicioArrasto_;  // (0, 0): no drag under way
    QPoint arrastoJanela_;  // banner drag: pointer offset inside the window
    bool arrastandoJanela_ = false;
    bool fechando_ = false;
};

}  // namespace vestrel
