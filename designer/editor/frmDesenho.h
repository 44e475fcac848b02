#pragma once
// The card designer window. It holds one side of a card (front or back) as the card model
// (`Cartao`) and is a view of it: the design surface paints the model, the panels show it, the
// file commands open, save, create and delete card files through the card library.
//
// There is one designer in the program (Carregado()). The main window shows it for designing,
// through the designer's opener; its own print keys open the print-options window, which runs the
// card it holds (Desenho_Impressao::Imprime). Every unload that the pending-changes guard lets
// through enables the main window again.
//
// The window is split over several files: frmDesenho.cpp (load, layout, colours, keys, paint,
// closing, the changed flag), frmDesenho_Paineis.cpp (the toolbars, the popup menu and the card
// panel, Painel_Cartao), frmDesenho_Propriedades.cpp (the object panel, Painel_Objeto, showing the
// selected object and its edits written into the card), frmDesenho_Superficie.cpp (the design
// surface, rulers and scroll bars), frmDesenho_Objetos.cpp (creating, selecting and moving
// objects), frmDesenho_Imagens.cpp (test photos, image-editor trips, the background),
// frmDesenho_Modelo.cpp (the card's paper model), frmDesenho_Impressao.cpp (the print and preview
// commands and the run of its card) and frmDesenho_Arquivo.cpp (the file commands, which run the
// procedures of Arquivo_Desenho.h, and the dispatch of the toolbar and menu). Its controls are its own: tests
// and other windows reach them by object name.

#include "designer/editor/Arquivo_Desenho.h"
#include "designer/editor/Painel_Cartao.h"
#include "designer/editor/Painel_Objeto.h"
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
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace vestrel {

class frmDesenho : public QWidget,
                   public Desenho_Impressao,
                   private Eventos_Arquivo_Desenho,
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
    // Runs the card loaded here for the request: for the people of `pessoas`, or with none for
    // the request's person alone. The labels lblCopias, lblPosicao and lblPessoas show
    // the request's numbers. The outcome is also left in Status_Impressao; the card is left
    // untouched (a request for the front alone does not change its print flags).
    Resultado_Impressao Pre_Impressao(const Pedido_Impressao& pedido, const Selecao* pessoas);
    // Shows the request's copies, start cell and number of people in the print labels.
    void Mostra_Pedido(const Pedido_Impressao& pedido);
    // The program's print service as this window keeps it (the printer, the progress and preview
    // windows).
    Impressao& Impressao_Cartoes() override;
    // What the print windows use (Desenho_Impressao).
    Resultado_Impressao Imprime(const Pedido_Impressao& pedido, const Selecao* pessoas) override {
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
    // Controls (named as the system names them).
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

    Painel_Objeto* picPropriedades = nullptr;  // the object panel
    QGroupBox* fraImpressao = nullptr;
    QLabel* lblCopias = nullptr;
    QLabel* lblPosicao = nullptr;
    QLabel* lblPessoas = nullptr;
    QComboBox* cmbTipoImpressao = nullptr;
    QLabel* Label1 = nullptr;  // the colour scheme's reference label

    Painel_Cartao* picPropriedadesCartao = nullptr;  // the card panel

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
    // Eventos_Arquivo_Desenho: a file command emptied the card or gave it a new name.
    void Cartao_Limpo(Cartao& cartao) override;
    void Nome_Cartao(const QString& caminho) override;
    // The view of an emptied card: no pictures, no selection, no paper model, no name.
    void Limpa_Vista_Desenho();
    // The saved state shown after a save (the save buttons; the focus on the paper model when
    // its warning was shown).
    void Mostra_Gravacao(bool avisouModelo);
    // The design area shown (a card open) or hidden (none).
    void Mostra_Area(bool mostrar);

    void Monta_Barras();
    void Monta_Menu();
    void Monta_Painel_Objeto();
    void Monta_Painel_Cartao();
    // Connects the object panel: its edits are written into the selected object.
    void Liga_Painel_Objeto();
    void Aplica_Edicao(int16_t tipo, const Painel_Objeto::Mudanca& mudanca, Painel_Objeto::Efeito efeito);
    // The selected object when it is alive and of one of the kinds; null otherwise, so no
    // handler writes through a stale selection.
    Objeto_Cartao* Selecionado(std::initializer_list<int16_t> tipos);
    void Redesenha_e_Marca() { Escreve_Objeto(cartao_.Objeto_Atual, true); }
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
    void Marca_Lado(bool frente);
    void Mostra_Nome_Cartao(const QString& caminho);
    void Mostra_Cartao();
    // The user checked or cleared one of the card's print flags (Painel_Cartao::Opcao).
    void Marca_Opcao_Cartao(int opcao, bool marcada);
    bool Key_Down(QKeyEvent* tecla);

    Cartao cartao_;
    QStringList listaCampos_;
    int larguraVisivel_ = 0;
    int alturaVisivel_ = 0;
    bool temEtchedPanels_ = false;  // the colour scheme drew the etched frames of the panels
    bool fechando_ = false;
    QStringList recentes_;                      // the five recent cards as the menu shows them
    QString ladoOposto_ = QStringLiteral("V");  // the side the side button opens
    bool areaVisivel_ = false;                  // the design area is shown (a card is open)

    // Drag state of the surface.
    bool Arrastando = false;
    int X_Arrasto = 0, Y_Arrasto = 0;
    int X_Alca = 0, Y_Alca = 0;
    int Largura_Inicial = 0, Altura_Inicial = 0;
    float Proporcao = 0;
    bool Selecionado_no_Fundo = false;
    int controleAtual_ = 0;  // Controle_Atual: the index of the object whose control is current

    void Mostra_Modelo_Papel(const QString& caminho);

    // Pictures (frmDesenho_Imagens.cpp).
    void Liga_Imagens();
    void Mostra_Quadro_Imagem(int indice);
    void Esquece_Imagens_Desenho();
    bool Mostra_Foto_Teste(const QString& arquivo);
    Viagem_Editor viagemFundo_;
    Viagem_Editor viagemImagem_;
    quint64 desenho_ = 0;  // counts the designs held since loading (a trip belongs to one)

    Comandos_Desenho comandos_;
    std::shared_ptr<Impressao> impressao_;  // given by comandos_.Nova_Impressao on first use

    static QPointer<frmDesenho> carregado_;
};

}  // namespace vestrel
