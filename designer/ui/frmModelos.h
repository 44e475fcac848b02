#pragma once
// The paper-model window: creates, opens, edits, saves and deletes paper-model files, and
// hands the model it holds back to the designer (Modelo_Escolhido) when it is left.

#include <QDialog>
#include <QStringList>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vestrel {

class frmModelos : public QDialog {
    Q_OBJECT
public:
    explicit frmModelos(QWidget* pai = nullptr);

    // Opens the model at `arq`, or asks for one with the Open dialog when `arq` is empty.
    void Procura_Modelo(const QString& arq);
    // Puts `arq` at the top of the window's recent list and stores the list.
    void Atualiza_Recentes(const QString& arq);

    QString Caminho_Modelo() const { return modelo_; }
    // The model the window held when it was left by Voltar, which the designer takes as the
    // card's paper model; empty before that, or when it held none.
    QString Modelo_Escolhido() const { return escolhido_; }
    bool Alterado() const { return alterado_; }

    QLabel* lblTitulo = nullptr;
    QLabel* lblModelo = nullptr;
    QLabel* lblDica = nullptr;
    QGroupBox* fraModelo = nullptr;
    QLineEdit* txtLinhas = nullptr;
    QLineEdit* txtColunas = nullptr;
    QLineEdit* txtEspLinhas = nullptr;
    QLineEdit* txtEspColunas = nullptr;
    QLineEdit* txtLargura = nullptr;
    QLineEdit* txtAltura = nullptr;
    QLineEdit* txtEsquerda = nullptr;
    QLineEdit* txtSuperior = nullptr;
    QCheckBox* chkPaisagem = nullptr;
    QPushButton* cmdPag = nullptr;
    QPushButton* cmdAbrir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdNovo = nullptr;
    QPushButton* cmdGravar = nullptr;
    QPushButton* cmdVoltar = nullptr;
    QPushButton* cmdAjuda = nullptr;  // hidden, without action

    QMenu* mn_Arquivo = nullptr;
    QAction* mn_Arquivo_Abrir = nullptr;
    QAction* mn_Arquivo_Novo = nullptr;
    QAction* mn_Arquivo_Salvar = nullptr;
    QAction* mn_Arquivo_Salvar_Como = nullptr;
    QAction* mn_Arquivo_Excluir = nullptr;
    QAction* mn_Arquivo_Ajuda = nullptr;
    QAction* mn_Arquivo_Fechar = nullptr;
    QAction* mn_Arquivo_Recente[5] = {};

    void cmdNovo_Click();
    void cmdAbrir_Click() { Procura_Modelo(QString()); }
    void cmdGravar_Click();
    void mn_Arquivo_Salvar_Como_Click();
    void cmdExcluir_Click();
    void cmdPag_Click();
    void cmdVoltar_Click();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Monta_Tela();
    void Limpa_Linhas();
    void Habilita_campos(bool b);
    void Confirma_Gravacao_Modelo();
    void Marca_Alteracao();
    void Mostra_Recentes(const QStringList& entradas);
    void Mostra_Modelo_Nome(const QString& caminho);
    QString Dialogo_Salvar();
    QList<QLineEdit*> Caixas() const;

    QString modelo_;
    QString escolhido_;
    bool alterado_ = false;
    bool fechando_ = false;
};

}  // namespace vestrel
