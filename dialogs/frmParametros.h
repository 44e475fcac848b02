#pragma once
// The settings window: four pages of options (free-field titles and defaults for new people,
// folders and the default database, photos and webcam, general options and colours). It fills
// its boxes from the settings in memory, the open database and the main window when it opens,
// and its only way out, Voltar, applies and stores everything: the settings store, PARAMETROS
// (while a database is open) and Db.txt.

#include "dialogs/Janela_Auxiliar.h"

#include <QString>
#include <array>
#include <optional>

class QImage;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vestrel {

class frmParametros : public Janela_Auxiliar {
    Q_OBJECT
public:
    explicit frmParametros(QWidget* pai = nullptr);
    ~frmParametros() override;

    int Aba_Atual() const { return Aba_Atual_; }

    std::array<QPushButton*, 4> cmdAba{};
    std::array<QGroupBox*, 4> fraTab{};
    QStackedWidget* paginas = nullptr;
    QPushButton* cmdAjuda = nullptr;
    QPushButton* cmdVoltar = nullptr;

    // Page 0: fields.
    QGroupBox* fraTitulos = nullptr;
    std::array<QLineEdit*, 12> txtNomeCampo1{};
    QGroupBox* fraConteudos = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtCidade = nullptr;
    QLineEdit* txtEstado = nullptr;
    QLineEdit* txtPais = nullptr;
    QComboBox* cmbGrupos = nullptr;
    QPushButton* cmdInformarNome = nullptr;
    QLineEdit* txtEmpresa = nullptr;
    QGroupBox* picLogos = nullptr;
    QLabel* picPLogo = nullptr;
    QLabel* lblLogo = nullptr;
    QPushButton* cmdLogo = nullptr;
    QPushButton* cmdLogoExcluir = nullptr;

    // Page 1: folders.
    QLineEdit* txtBancoPadrao = nullptr;
    QPushButton* cmdProcurarBanco = nullptr;
    QPushButton* cmdAbrirPasta = nullptr;
    QPushButton* cmdPenDrive = nullptr;
    QCheckBox* chkSomenteLeitura = nullptr;
    QLineEdit* txtPastaBackup = nullptr;
    QPushButton* cmdProcurarPastaBackup = nullptr;
    QCheckBox* chkLembrarPastaBackup = nullptr;
    QLineEdit* txtPasta1 = nullptr;
    QPushButton* cmdProcurar1 = nullptr;
    QCheckBox* chkLembrar1 = nullptr;
    QLabel* lblEmUso = nullptr;
    QLineEdit* txtEmUso = nullptr;
    QLabel* lblPastaFotos1 = nullptr;
    QLabel* lblPastaFotos2 = nullptr;
    QPushButton* cmdAbrirPasta2 = nullptr;

    // Page 2: photos.
    std::array<QRadioButton*, 5> optMostrarFoto{};  // 1 to 4
    QLineEdit* txtEditorExterno = nullptr;
    QPushButton* cmdProcurarEditor = nullptr;
    QCheckBox* chkJanela = nullptr;
    QLineEdit* txtLargura = nullptr;
    QLineEdit* txtAltura = nullptr;
    QPushButton* cmdFotoFormat = nullptr;
    QCheckBox* chkUsarWebCam = nullptr;
    QLineEdit* txtFormato = nullptr;
    QCheckBox* chkDeformar = nullptr;
    QLineEdit* txtPasta2 = nullptr;
    QPushButton* cmdProcurar2 = nullptr;
    QCheckBox* chkLembrar2 = nullptr;
    QGroupBox* fraCartao = nullptr;
    QLabel* lblCartao = nullptr;
    QPushButton* cmdProcurar = nullptr;
    std::array<QRadioButton*, 2> optUmCartao{};

    // Page 3: general options.
    QCheckBox* chkMiusculas = nullptr;
    QCheckBox* chkNomeRepetidos = nullptr;
    QCheckBox* chkmatriculasRepetidas = nullptr;
    QCheckBox* chkSempreMover = nullptr;
    QCheckBox* chkEsc = nullptr;
    QGroupBox* fraCores = nullptr;
    std::array<QLabel*, 2> lblCor{};
    std::array<QPushButton*, 2> cmdCor{};
    QPushButton* cmdCoresPadrao = nullptr;
    QCheckBox* chkSenha = nullptr;
    QLineEdit* txtSenha = nullptr;
    QCheckBox* chkAbertura = nullptr;
    QCheckBox* chkDicasIniciais = nullptr;
    QGroupBox* fraOcorr = nullptr;
    std::array<QRadioButton*, 4> optMostrar{};  // 1 to 3
    QComboBox* cmbTipoOcorrencia = nullptr;

    void cmdAba_Click(int i);
    void cmdVoltar_Click();
    void cmdLogo_Click();
    void cmdLogoExcluir_Click();
    void cmdCor_Click(int i);
    void cmdCoresPadrao_Click();
    void cmdFotoFormat_Click();
    void cmdPenDrive_Click();
    void cmdAbrirPasta_Click();

protected:
    void showEvent(QShowEvent* evento) override;
    // Applies and stores every value, however the window closes.
    void Descarrega() override;

private:
    // What the one common dialog keeps from one picker to the next while the window is open.
    struct Dialogo {
        QString filtro;
        QString pasta;
    };
    enum class Resultado { Caminho, Pasta };

    void Monta_Tela();
    QWidget* Monta_Campos();
    QWidget* Monta_Pastas();
    QWidget* Monta_Fotos();
    QWidget* Monta_Gerais();
    void Carga();
    void Liga_Eventos();
    void Mostra_Logo(const QImage& imagem);
    // A file picker: the filter and starting folder given (or those left by the last picker),
    // then the chosen path or its folder into `alvo`. False when cancelled.
    bool Procura(const QString& titulo, const std::optional<QString>& filtro,
                 const std::optional<QString>& pasta, Resultado resultado, QString& alvo);

    int Aba_Atual_ = 0;
    int Largura_Logo = 0;
    int Altura_Logo = 0;
    Dialogo dlg1_;
};

}  // namespace vestrel
