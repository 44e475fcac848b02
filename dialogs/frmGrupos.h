#pragma once
// The group editor: lists every group (active or disabled), adds and renames groups, disables,
// re-enables and deletes them, and binds groups to the keys F5 to F8. When it closes the main
// window's group list is refilled and the key bindings are stored.

#include "dialogs/Janela_Auxiliar.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vestrel {

class frmGrupos : public Janela_Auxiliar {
    Q_OBJECT
public:
    explicit frmGrupos(QWidget* pai = nullptr);

    QLabel* lblGrupos = nullptr;
    QListWidget* lstgrupos = nullptr;
    QLineEdit* txtgr = nullptr;
    QPushButton* cmdF[4] = {};
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdNovo = nullptr;
    QPushButton* cmdGravar = nullptr;
    QPushButton* cmdVoltar = nullptr;
    QLabel* picAtivar = nullptr;     // icon of cmdExcluir while a disabled group is chosen
    QLabel* picDesAtivar = nullptr;  // icon of cmdExcluir while an active group is chosen

    void Carrega_Grupos();
    // The key suffix of the line at `indice` (" - (F6)"), "" when no key holds its group.
    QString Grupo_Fkey(int indice) const;
    // The pending-edit prompt: false only when the user answered No.
    bool Atualizou_Dados();

    void lstgrupos_Click();
    void cmdNovo_Click();
    void cmdGravar_Click();
    void cmdExcluir_Click();
    void cmdF_Click(int tecla);
    void cmdVoltar_Click();

    // Which icon cmdExcluir shows: "picAtivar" or "picDesAtivar".
    QString Icone_Excluir() const { return iconeExcluir_; }

protected:
    void Descarrega() override;

private:
    void Monta_Tela();
    void Mostra_Icone_Excluir(bool desabilitado);
    // Rebuilds the text of a line from its group's name, state and keys.
    void Escreve_Linha(int indice);
    void Adiciona_Linha(int numero, const QString& nome, bool desabilitado);

    bool Novo_Item = false;
    int Linha_Escolhida = -1;
    bool carregando_ = false;  // list changes made by code are not a user's choice
    QString iconeExcluir_;
};

}  // namespace vestrel
