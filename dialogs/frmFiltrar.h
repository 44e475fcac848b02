#pragma once
// The filter window: narrows and sorts the register by mark, groups, sex and birth dates and
// makes the result the main window's current selection.

#include "core/Filtro_Pessoas.h"
#include "dialogs/Janela_Auxiliar.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vestrel {

class CaixaMascara;

class frmFiltrar : public Janela_Auxiliar {
    Q_OBJECT
public:
    explicit frmFiltrar(QWidget* pai = nullptr);

    QFrame* asxPanel1 = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* Option1[3] = {};  // 0 all, 1 marked, 2 not marked
    QFrame* pnlOutras = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cmbSexo = nullptr;
    CaixaMascara* txtNascimento1 = nullptr;
    CaixaMascara* txtNascimento2 = nullptr;
    QCheckBox* chkUsarMes = nullptr;
    QFrame* asxPanel3 = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* lstGrupos3 = nullptr;
    QRadioButton* optGrupos[3] = {};  // Somar, Pertencem a, Sem Grupos
    QPushButton* cmdDesmarcar = nullptr;
    QFrame* asxPanel4 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cmbCamposClassificacao1 = nullptr;
    QComboBox* cmbCamposClassificacao2 = nullptr;
    QRadioButton* Option3_Matricula = nullptr;  // Option3(2)
    QRadioButton* Option3_Grupo = nullptr;      // Option3(7)
    QPushButton* cmdVoltar = nullptr;
    QPushButton* cmdEscolher = nullptr;

    // The criteria as the controls hold them.
    Criterios_Filtro Criterios() const;

    void txtNascimento_LostFocus(CaixaMascara* caixa);
    void cmdDesmarcar_Click();
    void cmdVoltar_Click();
    void cmdEscolher_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Monta_Tela();
    void Carrega_Listas();

    bool listaGruposAtiva_ = false;  // a row was pressed or selected since the window opened or "D"
    bool carregando_ = false;
};

}  // namespace vestrel
