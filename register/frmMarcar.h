#pragma once
// The marking window: every person of the current selection with the mark sign ("*"), marked
// and unmarked one at a time by mouse or keyboard, or in bulk over the selected rows or the
// whole list. Each change is stored at once; closing keeps everything.

#include "core/Lista_Selecao.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace vestrel {

class frmMarcar : public QDialog {
    Q_OBJECT
public:
    // Lists the current selection (Rs_Clientes); its position is not moved. With no database
    // open the list is empty.
    explicit frmMarcar(QWidget* pai = nullptr);

    // Toggles the person of a row (0-based) and stores the new mark.
    void Marca_Desmarca(int linha);
    // Click of the list on its focused row: the labels, and in mouse mode the toggle.
    void List1_Click();
    // Enter in the list: in keyboard mode every selected row is toggled once.
    void List1_Enter();
    // The bulk buttons over the rows in scope.
    void cmdTodos_Click();
    void cmdNenhum_Click();
    void cmdInvertir_Click();
    // Go to the line typed in txtIrLinha.
    void cmdIrLinha_Click();

    Lista_Selecao* Lista() const { return lista_; }
    // The row shown at the top of the list (-1 when empty).
    int Primeira_Visivel() const;

    QLabel* lblFormCaption = nullptr;
    QListView* List1 = nullptr;
    QCheckBox* chkTeclado = nullptr;
    QLabel* lblTeclado = nullptr;  // the check box's text, wrapped
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> optAplicar{};
    QPushButton* cmdTodos = nullptr;
    QPushButton* cmdNenhum = nullptr;
    QPushButton* cmdInvertir = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtIrLinha = nullptr;
    QPushButton* cmdIrLinha = nullptr;
    QLabel* lblSeta = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblUltimaLinha = nullptr;
    QLabel* lblSelecionados = nullptr;
    QPushButton* cmdVoltar = nullptr;
    QPushButton* cmdAjuda = nullptr;  // hidden, without action
    QLabel* Label1 = nullptr;         // hidden sample label for the colours

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Monta_Tela();
    // The rows in scope of the bulk buttons, first to last.
    std::vector<int> Linhas_Selecionadas() const;
    // Stores marks; a database error ends in a message.
    void Grava(Lista_Selecao::Operacao operacao, const std::vector<int>& linhas);
    void Aplica_Escopo(Lista_Selecao::Operacao operacao);
    void Posiciona_Seta();

    Lista_Selecao* lista_ = nullptr;
    bool teclaMovendo_ = false;  // the current row is moving by a key
    bool rolandoParaLinha_ = false;
};

}  // namespace vestrel
