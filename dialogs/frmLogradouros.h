#pragma once
// The street-type editor: lists, adds, renames and deletes the street types that the main
// window offers for a person's address, and refills the main window's list when it closes.

#include "dialogs/Janela_Auxiliar.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vestrel {

class frmLogradouros : public Janela_Auxiliar {
    Q_OBJECT
public:
    explicit frmLogradouros(QWidget* pai = nullptr);

    QLabel* lblGrupos = nullptr;
    QListWidget* lstLogradouros = nullptr;
    QLineEdit* txtgr = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdNovo = nullptr;
    QPushButton* cmdGravar = nullptr;
    QPushButton* cmdVoltar = nullptr;

    // The pending-edit prompt: false only when the user answered No.
    bool Atualizou_Dados();

    void lstLogradouros_Click();
    void cmdNovo_Click();
    void cmdGravar_Click();
    void cmdExcluir_Click();
    void cmdVoltar_Click();

protected:
    void Descarrega() override;

private:
    void Monta_Tela();
    void Carrega_Logradouros();

    bool Novo_Item = false;
    int Linha_Escolhida = -1;
    bool Texto_Alterado = false;
    bool carregando_ = false;  // list changes made by code are not a user's choice
};

}  // namespace vestrel
