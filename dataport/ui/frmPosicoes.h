#pragma once
// The positions window: which person field each column of the data file holds. The marked
// lines of the list, from the top, stand for the columns from left to right. The list rules
// and the positions file live in dataport/Posicoes.h; this window shows the list and passes clicks on.

#include "dataport/Posicoes.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace vestrel::impexp {

class frmPosicoes : public QDialog {
    Q_OBJECT
public:
    // `arquivoDados` is the data file whose positions file is read and written; `catalogo` the
    // open database's field catalogue; `mapa` the column map chosen so far (its e-mail switches
    // hold until the file or the user sets them).
    frmPosicoes(const QString& arquivoDados, const Catalogo_Campos& catalogo, const Mapa_Colunas& mapa,
                QWidget* parent = nullptr);

    const Lista_Posicoes& Lista() const { return lista_; }
    // The column map: as given, with the e-mail switches as read or clicked, and the list's
    // marked lines once the window was closed.
    const Mapa_Colunas& Mapa() const { return mapa_; }
    QString Caminho_Posicoes() const { return caminhoPosicoes_; }

    // Handlers, public so that tests drive them as the user does.
    void lstCampos_Marca(int linha, bool marcada);
    void lstCampos_Click(int linha);
    void cmdSobe_Click();
    void cmdDesce_Click();
    void cmdTodos_Click();
    void cmdNenhum_Click();
    void cmdInvertir_Click();
    void cmdRecarregar_Click();
    void cmdAbrir_Click();
    void chkNomeEmail_Click();
    void chkEmailCopiar_Click();
    // The closing: copies the list into the column map and writes the positions file when
    // something changed.
    void reject() override;

private:
    void Monta_Controles();
    void Mostra_Lista();
    void Le_Arquivo(const QString& caminho);

    QString caminhoPosicoes_;
    Catalogo_Campos catalogo_;
    Mapa_Colunas mapa_;
    Lista_Posicoes lista_;
    bool mostrando_ = false;  // the list widget is being refilled from the list
    bool fechada_ = false;
    bool marcou_ = false;  // the click being handled ticked or cleared a box

    QLabel* lblMensagem = nullptr;
    QLabel* lblCampo = nullptr;
    QListWidget* lstCampos = nullptr;
    QCheckBox* chkNomeEmail = nullptr;
    QCheckBox* chkEmailCopiar = nullptr;
    QPushButton* cmdTodos = nullptr;
    QPushButton* cmdNenhum = nullptr;
    QPushButton* cmdRecarregar = nullptr;
    QPushButton* cmdInvertir = nullptr;
    QPushButton* cmdSobe = nullptr;
    QPushButton* cmdDesce = nullptr;
    QToolButton* cmdAbrir = nullptr;
    QToolButton* cmdVoltar = nullptr;
};

}  // namespace vestrel::impexp
