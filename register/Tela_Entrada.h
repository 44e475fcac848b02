#pragma once
// The controls of the main window, each built at its designed place (pixels of the client area,
// which starts under the menu bar; the toolbar is the client area's top strip) with the object
// name the program gives it, by which the register's tests reach it. The window (frmEntrada)
// derives from this and gives the controls their behaviour.

#include <QHash>
#include <QString>
#include <array>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;
class QWidget;

namespace vestrel {

class CaixaMascara;
class PainelMovel;
class AlcaMovel;

struct Tela_Entrada {
    // Builds the menus, the toolbar, the person fields and the panels into the window.
    void Monta_Tela(QMainWindow* janela);

    QWidget* central = nullptr;
    QToolBar* tlb1 = nullptr;

    // Person fields.
    QLabel* lblCadastro = nullptr;
    QLabel* lblNseq = nullptr;
    QLabel* lblDtInclusao = nullptr;
    QLabel* lblDtCadastro = nullptr;
    QLabel* lblNome = nullptr;
    QLineEdit* txtNome = nullptr;
    QFrame* shpNome = nullptr;
    QLabel* lblDtNasc = nullptr;
    CaixaMascara* txtNascimento = nullptr;
    QLabel* lblSexo = nullptr;
    QComboBox* cmbSexo = nullptr;
    QLabel* lblObs = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLabel* lblEnder = nullptr;
    QComboBox* cmbLogr = nullptr;
    QLineEdit* txtEnder = nullptr;
    QLabel* lblNumRua = nullptr;
    QLineEdit* txtNumeroCasa = nullptr;
    QLabel* lblCompl = nullptr;
    QLineEdit* txtComplemento = nullptr;
    QLabel* lblCidade = nullptr;
    QLineEdit* txtCidade = nullptr;
    QLabel* lblBairro = nullptr;
    QLineEdit* txtBairro = nullptr;
    QLabel* lblCep = nullptr;
    CaixaMascara* txtCep = nullptr;
    QLabel* lblUf = nullptr;
    QLineEdit* txtEstado = nullptr;
    QLabel* lblPais = nullptr;
    QLineEdit* txtPais = nullptr;
    QLabel* lblDdd = nullptr;
    QLineEdit* txtDDD = nullptr;
    QLabel* lblTel1 = nullptr;
    QLineEdit* txtTel = nullptr;
    QLabel* lblTel2 = nullptr;
    QLineEdit* txttel2 = nullptr;
    QLabel* lblFax = nullptr;
    QLineEdit* txtFax = nullptr;
    QLabel* lblCel = nullptr;
    QLineEdit* txtCelular = nullptr;
    QLabel* lblEmail = nullptr;
    QLineEdit* txtEmail = nullptr;
    QPushButton* cmdContatoEnvEmail = nullptr;
    QLabel* lblMatricula = nullptr;
    QLineEdit* txtMatricula = nullptr;
    QLabel* lblAdesao = nullptr;
    CaixaMascara* txtdtAdmissao = nullptr;
    QCheckBox* chkSel = nullptr;
    QLabel* lblMarcado = nullptr;
    std::array<QLabel*, 13> lblCampo{};     // 1 to 12
    std::array<QLineEdit*, 13> txtCampo{};  // 1 to 12

    // Group panel.
    PainelMovel* picGrupos = nullptr;
    QComboBox* cmbGrupos = nullptr;
    QListWidget* lstgrupos = nullptr;  // the person's groups (item data: group number)
    QPushButton* cmdGrupos = nullptr;
    QPushButton* cmdGrupoEntrar = nullptr;
    QPushButton* cmdGrupoSair = nullptr;

    // Photo panel and photo boxes.
    PainelMovel* fraFotos = nullptr;
    QPushButton* cmdFotoPeq = nullptr;
    QPushButton* cmdEditarFoto = nullptr;
    QPushButton* cmdFotoExcluirPeq = nullptr;
    QPushButton* cmdFotoTam = nullptr;  // its Tag: Fotos_Entrada::Tag_FotoTam
    QPushButton* cmdFotoJanela = nullptr;
    QPushButton* cmdFotoCapturar = nullptr;
    QPushButton* cmdFotoFonte = nullptr;
    QPushButton* cmdFotoAnt = nullptr;
    QPushButton* cmdFotoProx = nullptr;
    QLabel* lblFotoNum = nullptr;
    PainelMovel* picFoto = nullptr;
    PainelMovel* picFotoGrande = nullptr;

    // Totals panel.
    PainelMovel* picTotal = nullptr;
    QLabel* pwbTotal = nullptr;
    QLabel* imgFiltrando = nullptr;

    // Search panel.
    PainelMovel* picProcurar = nullptr;
    QLabel* lblProcurar = nullptr;
    QLineEdit* txtProcurar = nullptr;
    std::array<QRadioButton*, 4> optProcurarCampo{};
    std::array<QRadioButton*, 2> optProcurar{};
    QButtonGroup* grpProcurarCampo = nullptr;
    QButtonGroup* grpProcurar = nullptr;
    QPushButton* cmdListar = nullptr;
    QPushButton* cmdBuscar = nullptr;
    QPushButton* cmdProcurarProximo = nullptr;
    QPushButton* CmdNavegPri = nullptr;
    QPushButton* CmdNavegAnt = nullptr;
    QPushButton* CmdNavegProx = nullptr;
    QPushButton* CmdNavegUlt = nullptr;

    // Record buttons panel.
    PainelMovel* picRegistros = nullptr;
    QPushButton* cmdNovo = nullptr;
    QPushButton* cmdGravar = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdAjuda = nullptr;
    QLabel* lblReadOnly = nullptr;

    // Hidden panels and work boxes.
    PainelMovel* fraOcorrencias = nullptr;
    PainelMovel* fraOcorrencias2 = nullptr;
    std::array<AlcaMovel*, 9> picBolinha{};
    QLabel* picMens = nullptr;
    QLabel* picLogo = nullptr;  // the logo picture, fitted (hidden)
    QLabel* pic2 = nullptr;     // work box: the full picture last loaded (hidden)
    QLabel* picAuto2 = nullptr;
    QFrame* picMolduraCaptura = nullptr;
    QLabel* ezVidCap1 = nullptr;
    QListWidget* lstArq = nullptr;

    // Menus.
    QMenu* mnu_arquivo = nullptr;
    QAction* mnu_arquivo_parametros = nullptr;
    QAction* mnu_arquivo_impressora = nullptr;
    QAction* mnu_arquivo_ImpExp = nullptr;
    QAction* mnu_arquivo_Recarregar = nullptr;
    QAction* mnu_arquivo_Novo = nullptr;
    QAction* mnu_arquivo_SalvarComo = nullptr;
    QAction* mnu_arquivo_Abrir = nullptr;
    QAction* mnu_arquivo_reparar = nullptr;
    QAction* mnu_arquivo_sair = nullptr;
    QMenu* mnu_opc = nullptr;
    QAction* mnu_opc_filtro = nullptr;
    QMenu* mnu_opc_marcar = nullptr;
    QAction* mnu_opc_marcar_individual = nullptr;
    QAction* mnu_opc_marcar_desmarcar = nullptr;
    QAction* mnu_opc_marcar_todos = nullptr;
    QAction* mnu_opc_grupos = nullptr;
    QAction* mnu_opc_logradouros = nullptr;
    QAction* mnu_listagem = nullptr;
    QAction* p10 = nullptr;
    QAction* mnu_opc_pt = nullptr;
    QMenu* mnu_etiquetas = nullptr;
    QAction* mnu_etiq_modelos = nullptr;
    QAction* mnu_etiq_desenhos = nullptr;
    QAction* mnu_etiq_Imprimir = nullptr;
    QAction* mnu_etiq_Teste_CodBarras = nullptr;
    QAction* mnu_etiq_Listar_Modelos = nullptr;
    QAction* mnu_etiq_Listar_Cartoes = nullptr;
    QMenu* mnu_help = nullptr;
    QAction* mnu_help_Atalhos = nullptr;
    QAction* mnu_help_help = nullptr;
    QAction* mnu_help_about = nullptr;

    // The toolbar buttons by key (separators included).
    QHash<QString, QAction*> botoes_;

private:
    QMainWindow* janela_ = nullptr;
    void Monta_Controles();
    void Monta_Paineis();
    void Monta_Menus();
    void Monta_Barra();
};

}  // namespace vestrel
