#pragma once
// The card designer window. It holds one side of a card (front or back) as the card model
// (`Cartao`) and is a view of it: the design surface paints the model, the panels show it, the
// file commands open, save, create and delete card files through the card library.
//
// There is one designer in the program (Carregado()). The main window shows it for designing,
// through the designer's opener; only the designer's own print keys print with it. Every unload
// that the pending-changes guard lets through enables the main window again.
//
// The window is split over several files: frmDesenho.cpp (load, layout, colours, keys, paint,
// closing, the changed flag), frmDesenho_Paineis.cpp (the toolbars, the popup menu and both
// property panels), frmDesenho_Superficie.cpp (the design surface, rulers and scroll bars),
// frmDesenho_Arquivo.cpp (the card file commands and the dispatch of the toolbar and menu).

#include "designer/editor/Superficie_Desenho.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Imagens_Cartao.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/model/Vistas_Objeto.h"
#include "designer/print/Pedido_Impressao.h"
#include "designer/print/Tipos_Impressao.h"
#include "designer/ui/Desenho_Impressao.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace vestrel {

class frmDesenho : public QWidget,
                   public Desenho_Impressao,
                   private Eventos_Leitura_Cartao,
                   private Mouse_Superficie {
    Q_OBJECT
public:
    // Loads the window (hidden). `comandos`: how it opens the print windows and runs its prints.
    // `titulosCampos`: the twelve free-field labels as they are now; they go into the field list
    // once, at load.
    explicit frmDesenho(Comandos_Desenho comandos, const QStringList& titulosCampos = {},
                        QWidget* pai = nullptr);
    ~frmDesenho() override;

    // The one designer: loads it (hidden, deleted when it unloads) unless it is loaded already.
    static frmDesenho* Carrega(const Comandos_Desenho& comandos, const QStringList& titulosCampos = {});
    // The loaded designer, or null.
    static frmDesenho* Carregado();
    // Shows the loaded designer for designing (maximised, in front).
    void Mostra();
    void Mostra_Desenho() override { Mostra(); }
    // Unloads through the pending-changes guard; false when the user's save failed and the
    // window stays.
    bool Descarrega();

    // ---- the document ----
    Cartao& Cartao_Atual() { return cartao_; }
    const Cartao& Cartao_Atual() const { return cartao_; }
    Superficie_Desenho* Superficie() const { return picFundo; }
    bool Cartao_Alterado() const { return cartao_.Cartao_Alterado; }

    // ---- window procedures ----
    void Alterou_Cartao(bool b);
    bool Atualizou_Dados();
    void Habilita_campos(bool b);
    void limpa_Quadro();
    void Limpa_Campos_Desenho();
    void Fecha_Desenho();
    // Redraws object c from its record; At also marks the card changed. Nothing happens while
    // Sem_Redesenho is set.
    void Escreve_Objeto(int c, bool At);

    // ---- the surface ----
    void Ajusta_tamanho();
    void Ajusta_Imagem_Fundo();
    // Sizes the surface from the card size and sets up the viewport and the scroll bars (the
    // part of Ajusta_tamanho that also runs when the window changes size).
    void Ajusta_Area();
    int Largura_Visivel() const { return larguraVisivel_; }
    int Altura_Visivel() const { return alturaVisivel_; }
    void hscr_Change();
    void vscr_Change();

    // ---- file commands ----
    // Opens a card: FV "" the Open dialog, "F" the front, "V" the back, anything else a path.
    // False when the pending-changes save failed, the path names no file, or the card file was
    // refused; callers stop then.
    bool tb_Abrir(const QString& FV);
    void cmdVerso_Click();
    void mn_Arquivo_Salvar_Como_Click();
    void Exclui_Cartao();
    void Novo_Cartao();
    void Muda_Tamanho_Cartao();
    bool Salva_Cartao();
    void tlbArquivo_ButtonClick(const QString& chave);
    void tlb1_ButtonClick(const QString& chave);
    void mn_Arquivo_Recente_Click(int indice);
    void cmdPag_Click();
    // Deletes the selected object (the Delete key while the contour shows).
    void Exclui_Objeto_Selecionado();

    // ---- objects: creation, selection, dragging, resizing (frmDesenho_Objetos.cpp) ----
    // Appends a new object of the kind, W x H, selects it and shows its panel; false when the
    // side holds the most objects it can.
    bool inclui_Novo_Objeto(int16_t Tipo, int W, int H);
    void Posiciona_Contorno(int indice);
    void Mostra_Esconde_Contorno(bool Mostrar);
    void Move_contorno();
    void Move_linha(int xx1, int yy1, int xx2, int yy2);
    // Fills the object panel from the selected object, or clears it (LIMPAR), leaving the
    // card's changed state as it was.
    void Mostra_Propriedades(bool LIMPAR);
    bool Contorno_Visivel() const;
    bool Alcas_Reta_Visiveis() const;
    // The side being edited: "F" front or "V" back (the side button leads to the other).
    QString Lado_Editado() const {
        return cartao_.Editando_Frente() ? QStringLiteral("F") : QStringLiteral("V");
    }

    // ---- printing (frmDesenho_Impressao.cpp) ----
    // The print and preview commands: the print-options window over the disabled designer.
    void tb_Imprimir();
    void tb_Visualizar();
    // Runs the card loaded here for the request: for `recImp`, or for the request's person alone
    // when it asks for the current person. The labels lblCopias, lblPosicao and lblPessoas show
    // the request's numbers. The outcome is also left in Status_Impressao; the card is left
    // untouched (a request for the front alone does not change its print flags).
    Resultado_Impressao Pre_Impressao(const Pedido_Impressao& pedido, const db::Recordset& recImp);
    // Shows the request's copies, start cell and number of people in the print labels.
    void Mostra_Pedido(const Pedido_Impressao& pedido);
    // The program's print service as this window keeps it (the printer, the progress and preview
    // windows).
    Impressao& Impressao_Cartoes() override;
    // What the print windows use (Desenho_Impressao).
    Resultado_Impressao Imprime(const Pedido_Impressao& pedido, const db::Recordset& pessoas) override {
        return Pre_Impressao(pedido, pessoas);
    }

    // ---- pictures: test photo, editor trips, background (frmDesenho_Imagens.cpp) ----
    // Paints the test photo, when there is one, into the selected FOTO object's box.
    void Ajusta_foto_teste();
    // The IMAGEMFUNDO key: a picture file becomes the background of the side.
    void Escolhe_Imagem_Fundo();
    void cmdFotoAtualTeste_Click();
    void cmdFotoRealTeste_Click();
    void cmdFotoTeste_Click();
    void cmdFotoAnt_Click();
    void cmdFotoProx_Click();
    void cmdEditar_Click();
    void cmdEditarAtualizar_Click();
    void cmdEditarImagem_Click();
    void cmdAtualizarImagem_Click();
    void cmdExcluirFundo_Click();
    // The test photo shown in FOTO boxes (null: none).
    const QImage& Foto_Teste() const { return picFundo->Contexto().Foto_Teste; }
    // The sample photo is on (one switch for the window).
    bool Foto_Ficticia_Ativa = false;

    // ---- the paper model (frmDesenho_Modelo.cpp) ----
    void cmdModeloPapel_Click();
    void cmdModeloPapelEditar_Click();

    // ---- print parameters (read by the print engine of a run) ----
    void cmbTipoImpressao_Click();
    // Sets the card's three print flags from code (a card opened, a print run): the boxes show
    // them as given and the card is not marked changed.
    void Define_Opcoes_Cartao(int versoAoLado, int duplex, int naoImprimirFundo);

    // ---- the object panel's editing controls (frmDesenho_Propriedades.cpp) ----
    void cmbCodBarra_Click();
    void cmbDigitos_Click();
    void cmbFuncao_Click();
    void cmbOrientacao_Click(int indice);
    void cmbForma_Click();
    void cmbMoldura_Click(int indice);
    // One step of a thickness arrow: value label 0 shape frame, 1 field frame, 2 text frame.
    void Seta_Espessura(int indice, bool subir);
    void cmdFonte_Click(int indice);
    void cmdCor_Click(int indice);
    void cmdCorBarra_Click();
    void cmdCorEspaco_Click();
    void cmdCodBarrasProp_Click();
    void cmdCodBarrasPropFechar_Click();

    // ---- controls (named as the system names them) ----
    QFrame* picTlbArquivo = nullptr;
    QPushButton* cmdPag = nullptr;
    QToolBar* tlbArquivo = nullptr;
    QFrame* picTlbEdicao = nullptr;
    QToolBar* tlb1 = nullptr;
    QLabel* picReguaHoriz = nullptr;
    QLabel* picReguaVert = nullptr;
    QLabel* lblReguas = nullptr;
    QWidget* picGrande = nullptr;
    Superficie_Desenho* picFundo = nullptr;
    QScrollBar* hscr = nullptr;
    QScrollBar* vscr = nullptr;
    QLabel* lblScroll = nullptr;

    QFrame* picPropriedades = nullptr;
    QLabel* lblTituloObjeto = nullptr;
    QGroupBox* fraObjeto = nullptr;
    QComboBox* cmbObjeto = nullptr;
    std::array<QLineEdit*, 6> txtX{};  // 0..3 the object, 4 and 5 the card size
    QGroupBox* fraFoto = nullptr;
    QLabel* lblFotoNum = nullptr;
    QPushButton* cmdFotoAtualTeste = nullptr;
    QPushButton* cmdFotoRealTeste = nullptr;
    QPushButton* cmdFotoTeste = nullptr;
    QPushButton* cmdFotoAnt = nullptr;
    QPushButton* cmdFotoProx = nullptr;
    QGroupBox* fraPropriedadeImagem = nullptr;
    QPushButton* cmdEditarImagem = nullptr;
    QPushButton* cmdAtualizarImagem = nullptr;
    QGroupBox* fraTexto = nullptr;
    QComboBox* cmbFuncao = nullptr;
    QLineEdit* txtTexto = nullptr;
    QLineEdit* txtTextoDe = nullptr;
    QLineEdit* txtTextoAte = nullptr;
    QLineEdit* txtTextoDigitos = nullptr;
    QLabel* lblTextoFixo = nullptr;
    QLabel* lblTextoDe = nullptr;
    QLabel* lblTextoAte = nullptr;
    QLabel* lblTextoDigito = nullptr;
    QCheckBox* chkZerosEsquerda = nullptr;
    QCheckBox* chkRepetir = nullptr;
    QCheckBox* chkFundoTransparente2 = nullptr;
    QGroupBox* fraCampo = nullptr;
    QComboBox* cmbCampos = nullptr;
    QLineEdit* txtTitulo = nullptr;
    QCheckBox* chkCentralizar = nullptr;
    QCheckBox* chkDimiFonte = nullptr;
    QCheckBox* chkFundoTransparente = nullptr;
    QComboBox* cmbCodBarra = nullptr;
    QPushButton* cmdCodBarrasProp = nullptr;
    QGroupBox* fraCodBarr1 = nullptr;
    QLabel* lblCorBarra = nullptr;
    QLabel* lblCorEspaco = nullptr;
    QComboBox* cmbDigitos = nullptr;
    QLineEdit* txtNumTeste = nullptr;
    QLineEdit* txtFina = nullptr;
    QLineEdit* txtBarras = nullptr;
    QLineEdit* txtEspFina = nullptr;
    QLineEdit* txtEspGross = nullptr;
    QComboBox* cmbTipoDigito = nullptr;
    QLabel* lblEspacosGrossos = nullptr;
    QPushButton* cmdCorBarra = nullptr;
    QPushButton* cmdCorEspaco = nullptr;
    QPushButton* cmdCodBarrasPropFechar = nullptr;
    std::array<QPushButton*, 3> cmdFonte{};
    std::array<QPushButton*, 6> cmdCor{};
    QToolButton* cmdSetaUp3 = nullptr;
    QToolButton* cmdSetaDown3 = nullptr;
    QToolButton* cmdSetaUp4 = nullptr;
    QToolButton* cmdSetaDown4 = nullptr;
    QToolButton* cmdSetaUp5 = nullptr;
    QToolButton* cmdSetaDown5 = nullptr;
    QGroupBox* fraForma = nullptr;
    QComboBox* cmbForma = nullptr;
    std::array<QComboBox*, 2> cmbMoldura{};
    std::array<QComboBox*, 2> cmbOrientacao{};
    std::array<QLabel*, 3> lblFonte{};
    std::array<QLabel*, 3> lblCor{};
    std::array<QLabel*, 3> lblGrossura{};
    QGroupBox* fraImpressao = nullptr;
    QLabel* lblCopias = nullptr;
    QLabel* lblPosicao = nullptr;
    QLabel* lblPessoas = nullptr;
    QComboBox* cmbTipoImpressao = nullptr;
    QLabel* Label1 = nullptr;  // the colour scheme's reference label

    QFrame* picPropriedadesCartao = nullptr;
    QLabel* lblTituloCartao = nullptr;
    QLabel* lblNomeCartao = nullptr;
    QLineEdit* txtModeloPapel = nullptr;
    QPushButton* cmdModeloPapel = nullptr;
    QPushButton* cmdModeloPapelEditar = nullptr;
    QPushButton* cmdMudar = nullptr;
    QPushButton* cmdEditar = nullptr;
    QPushButton* cmdEditarAtualizar = nullptr;
    QPushButton* cmdExcluirFundo = nullptr;
    QPushButton* cmdVerso = nullptr;
    QCheckBox* chkVerso_ao_lado = nullptr;
    QCheckBox* chkDuplex = nullptr;
    QCheckBox* chkNaoImagemFundo = nullptr;

    QMenu* mn_Arquivo = nullptr;
    QAction* mn_Arquivo_Novo = nullptr;
    QAction* mn_Arquivo_Abrir = nullptr;
    QAction* mn_Arquivo_Salvar = nullptr;
    QAction* mn_Arquivo_Salvar_Como = nullptr;
    QAction* mn_Arquivo_Imprimir = nullptr;
    QAction* mn_Arquivo_Visualizar = nullptr;
    QAction* mn_Arquivo_Excluir = nullptr;
    QAction* mn_Arquivo_Ajuda = nullptr;
    QAction* mn_Arquivo_Fechar = nullptr;
    std::array<QAction*, 5> mn_Arquivo_Recente{};

    // A file toolbar or object toolbar button by its key (null when there is none).
    QAction* Botao_Arquivo(const QString& chave) const;
    QAction* Botao_Objeto(const QString& chave) const;

    // The field list (positions 0 to 39) as loaded.
    const QStringList& Lista_Campos() const { return listaCampos_; }

    // Box colours read from section "cores".
    uint32_t Cor_Marca_Texto = 15790280;
    uint32_t Cor_Marca_Campo = 15790280;
    uint32_t Cor_Marca_Foto = 15790280;
    uint32_t Cor_Marca_Logo = 15790280;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // Mouse_Superficie: the mouse on the design surface.
    void pic_MouseDown(int indice, Qt::MouseButtons botoes, QPointF dentro) override;
    void pic_MouseMove(int indice, Qt::MouseButtons botoes, QPointF dentro) override;
    void pic_MouseUp(int indice, QPointF dentro) override;
    void lblQ_MouseDown(int alca, Qt::MouseButtons botoes, QPointF dentro) override;
    void lblQ_MouseMove(int alca, Qt::MouseButtons botoes, QPointF dentro) override;
    void lblQ_MouseUp(int alca) override;
    void lblR1_MouseDown(int alca, Qt::MouseButtons botoes, QPointF dentro) override;
    void lblR1_MouseMove(int alca, Qt::MouseButtons botoes, QPointF dentro) override;
    void lblR1_MouseUp(int alca) override;
    void picFundo_MouseDown(Qt::MouseButtons botoes, QPointF ponto) override;
    void picFundo_MouseMove(Qt::MouseButtons botoes, QPointF ponto) override;
    void picFundo_MouseUp() override;
    void Mostra_Alcas_Reta(bool mostrar);
    bool Proporcional() const;
    uint32_t Cor_Marcador(int16_t tipo) const;
    Fonte_Objeto Fonte_Caixa() const;

    // Eventos_Leitura_Cartao: the card reader tells the window what it loaded.
    void Tamanho_Lido(Cartao& cartao) override;
    void Fundo_Lido(Cartao& cartao) override;
    void Objeto_Lido(Cartao& cartao, int indice, bool soVerso) override;

    void Monta_Barras();
    void Monta_Menu();
    void Monta_Painel_Objeto();
    void Monta_Painel_Cartao();
    void Liga_Painel_Objeto();
    // The selected object when it is alive and of one of the kinds; null otherwise, so no
    // handler writes through a stale selection.
    Objeto_Cartao* Selecionado(std::initializer_list<int16_t> tipos);
    void Redesenha_e_Marca() { Escreve_Objeto(cartao_.Objeto_Atual, true); }
    void Arruma_Quadro_Texto(int funcao);
    void Carrega_Padroes_Barras(int16_t tipo);
    void Preenche_Digitos(int16_t tipo);
    void Largura_Barra_Mudou(QLineEdit* caixa);
    void Mostra_Amostra_Fonte(QLabel* amostra, const Fonte_Objeto& fonte);
    void Monta_Superficie();
    void Preenche_Listas();
    void Desenha_Reguas();
    void Posiciona_Paineis();
    void Posiciona_Area();
    void Ajusta_Cores_Tela3(QLabel* lbl);
    void Cores_Projetadas();
    void Cores_Banners();
    void Le_Cores_Caixas();
    void Mostra_Recentes(const QStringList& entradas);
    void Atualiza_Recentes(const QString& arq);
    void Marca_Lado(bool frente);
    void Mostra_Nome_Cartao(const QString& caminho);
    void Mostra_Cartao();
    void Marca_Opcao_Cartao(QCheckBox* marca);
    QString Dialogo_Cartao(bool salvar);
    bool Key_Down(QKeyEvent* tecla);

    Cartao cartao_;
    QStringList listaCampos_;
    int larguraVisivel_ = 0;
    int alturaVisivel_ = 0;
    bool temEtchedPanels_ = false;  // the colour scheme drew the etched frames of the panels
    bool fechando_ = false;

    // Drag state of the surface.
    bool Arrastando = false;
    int X_Arrasto = 0, Y_Arrasto = 0;
    int X_Alca = 0, Y_Alca = 0;
    int Largura_Inicial = 0, Altura_Inicial = 0;
    float Proporcao = 0;
    bool Selecionado_no_Fundo = false;
    int controleAtual_ = 0;  // Controle_Atual: the index of the object whose control is current

    void Liga_Modelo_Papel();
    void Mostra_Modelo_Papel(const QString& caminho);

    // Pictures (frmDesenho_Imagens.cpp).
    void Monta_Quadros_Imagem(QWidget* conteudo, QVBoxLayout* coluna);
    void Liga_Imagens();
    void Mostra_Quadro_Imagem(int indice);
    void Esquece_Imagens_Desenho();
    bool Mostra_Foto_Teste(const QString& arquivo);
    void Muda_Numero_Foto(int passo);
    Viagem_Editor viagemFundo_;
    Viagem_Editor viagemImagem_;
    quint64 desenho_ = 0;  // counts the designs held since loading (a trip belongs to one)

    Comandos_Desenho comandos_;
    std::shared_ptr<Impressao> impressao_;  // given by comandos_.Nova_Impressao on first use

    static QPointer<frmDesenho> carregado_;
};

}  // namespace vestrel
