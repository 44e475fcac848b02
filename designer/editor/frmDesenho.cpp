/*
 * Card designer window, with at most one instance tracked in carregado_. The constructor builds
 * the toolbars, menu, surface and panels, then loads an empty card with redrawing suppressed.
 * After that it applies the colour scheme, the recent list, the marker colours and the print type,
 * and finally hands the card and itself, as mouse listener, to the surface. Object edits go
 * through Escreve_Objeto, which makes the surface compose one box again and may set the changed
 * flag that enables Save. Keys reach Key_Down through eventFilter. Closing is refused while a
 * print run is going or while Atualizou_Dados returns false.
 */
#include "designer/editor/frmDesenho.h"

#include "core/Configuracao.h"
#include "core/Servicos.h"
#include "core/ui/Borda3D.h"
#include "core/ui/Botoes_Falados.h"
#include "core/ui/Cores.h"
#include "core/ui/Janela_Principal.h"
#include "designer/editor/Superficie_Desenho.h"
#include "designer/model/Recentes.h"
#include "designer/render/ModoImpressao.h"
#include "designer/ui/Impressao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolBar>

namespace vestrel {

// QPointer clears itself when the window is destroyed, so a deleted window is never returned.
QPointer<frmDesenho> frmDesenho::carregado_;

namespace {

// The designed back colour of the window; a scheme equal to it leaves the designed colours.
constexpr uint32_t Cor_Projetada = 0xFF8080;

}  // namespace

// The first window built becomes carregado_, even when it is built without Carrega.
frmDesenho::frmDesenho(Comandos_Desenho comandos, const QStringList& titulosCampos, QWidget* pai)
    : QWidget(pai, Qt::Window), comandos_(std::move(comandos)) {
    setObjectName(QStringLiteral("frmDesenho"));
    // No control box: the window closes only through its own commands.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    listaCampos_ = vestrel::Lista_Campos(titulosCampos);
    if (!carregado_)
        carregado_ = this;

    Monta_Barras();
    Monta_Menu();
    Monta_Superficie();
    Monta_Painel_Objeto();
    Monta_Painel_Cartao();
    Liga_Imagens();

    // Loading, in its order.
    cartao_.Sem_Redesenho = true;
    // Assigning a fresh Cartao replaces the flag with the new card's, so it is set again; while it
    // is set, Escreve_Objeto returns at once, and filling the lists composes no boxes.
    cartao_ = Cartao();
    cartao_.Sem_Redesenho = true;
    cartao_.Largura_Cartao = 85;
    cartao_.Altura_Cartao = 54;
    Preenche_Listas();
    cartao_.Sem_Redesenho = false;
    // The card starts unchanged, which leaves Save disabled.
    Alterou_Cartao(false);
    setWindowTitle(Nome_Programa + QStringLiteral(" - ") + QStringLiteral("CARTÕES - Criar e Imprimir"));
    Desenha_Reguas();
    Marca_Lado(true);
    Habilita_campos(false);
    // The designed size; shown maximised, the design area takes the room the screen gives.
    resize(800, 554);
    Posiciona_Paineis();
    Cores_Projetadas();
    Ajusta_Cores_Tela3(Label1);
    Cores_Banners();
    for (QLabel* l : {lblCopias, lblPosicao})
        Define_Cor_Texto(l, 0x000000);
    picPropriedades->Valores_em_Preto(false);
    Define_Cor_Fundo(picTlbArquivo, static_cast<uint32_t>(Config().cor_fundo));
    Define_Cor_Fundo(picTlbEdicao, static_cast<uint32_t>(Config().cor_fundo));
    Define_Cor_Fundo(this, Config().cor_lista);
    Posiciona_Area();
    recentes_ = Le_Recentes(Lista_Recentes::Cartoes_Desenho);
    Mostra_Recentes(recentes_);
    Le_Cores_Caixas();
    const int tipo = Verifica_Tipo_Impressao();
    {
        // The index is set with signals blocked so no connected handler runs during load; the
        // handler is then called directly only when a type was found.
        const QSignalBlocker b(cmbTipoImpressao);
        cmbTipoImpressao->setCurrentIndex(tipo);
    }
    if (tipo >= 0)
        cmbTipoImpressao_Click();
    // This runs after cmbTipoImpressao_Click, so the mode the surface keeps is
    // Qualidade_Impressao(), not the combo's value.
    picFundo->Contexto().Modo_Impressao = Qualidade_Impressao();
    // The surface gets the card only once loading is over.
    picFundo->Define_Cartao(&cartao_);
    picFundo->Define_Ouvinte(this);

    // The keys of the window: every control passes on the keys it has no use for (a text box
    // keeps Delete), so they all reach the window's own handler.
    installEventFilter(this);
    picPropriedades->installEventFilter(this);
    picPropriedadesCartao->installEventFilter(this);
    Nomeia_Botoes_Pela_Dica(this);  // the toolbars' keys show icons alone
}

frmDesenho::~frmDesenho() {
    if (carregado_ == this)
        carregado_ = nullptr;
}

// An existing window is returned as it is, and the new arguments are ignored. A new window deletes
// itself when closed, and carregado_ then becomes null.
frmDesenho* frmDesenho::Carrega(const Comandos_Desenho& comandos, const QStringList& titulosCampos) {
    if (carregado_)
        return carregado_;
    auto* janela = new frmDesenho(comandos, titulosCampos);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    carregado_ = janela;
    return janela;
}

frmDesenho* frmDesenho::Carregado() {
    return carregado_;
}

void frmDesenho::Mostra() {
    // Maximised also where no window manager does it.
    if (QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
}

bool frmDesenho::Descarrega() {
    return close();
}

// ---------------------------------------------------------------------------------------
// Changed flag, guard, enabling

void frmDesenho::Alterou_Cartao(bool b) {
    // The flag drives both the Save button and the Save menu item.
    cartao_.Cartao_Alterado = b;
    if (QAction* salvar = Botao_Arquivo(QStringLiteral("SALVAR")))
        salvar->setEnabled(b);
    mn_Arquivo_Salvar->setEnabled(b);
}

// Disabling forces Save off even when the card has changes. Enabling leaves Save as Alterou_Cartao
// last set it.
void frmDesenho::Habilita_campos(bool b) {
    for (const char* chave : {"IMPRIMIR", "VISUALIZAR", "EXCLUIR"})
        if (QAction* a = Botao_Arquivo(QLatin1String(chave)))
            a->setEnabled(b);
    for (QAction* a : tlb1->actions())
        a->setEnabled(b);
    for (QAction* a :
         {mn_Arquivo_Excluir, mn_Arquivo_Imprimir, mn_Arquivo_Visualizar, mn_Arquivo_Salvar_Como})
        a->setEnabled(b);
    picPropriedadesCartao->Habilita(b);
    if (!b) {
        Botao_Arquivo(QStringLiteral("SALVAR"))->setEnabled(false);
        mn_Arquivo_Salvar->setEnabled(false);
    }
    // Save As works on the front only.
    if (b && !cartao_.Editando_Frente())
        mn_Arquivo_Salvar_Como->setEnabled(false);
}

// Sem_Redesenho wraps the property display so showing the card's values composes no boxes through
// Escreve_Objeto.
void frmDesenho::limpa_Quadro() {
    Mostra_Esconde_Contorno(false);
    cartao_.Sem_Redesenho = true;
    Mostra_Propriedades(true);
    cartao_.Sem_Redesenho = false;
}

void frmDesenho::Limpa_Campos_Desenho() {
    cartao_.Limpa();
    Limpa_Vista_Desenho();
}

// The card's pictures, the background and the surface's kept boxes are dropped, and the selection
// is hidden. The rulers are reset, and the changed flag is cleared last.
void frmDesenho::Limpa_Vista_Desenho() {
    Esquece_Imagens_Desenho();
    picFundo->Remove_Fundo();
    picFundo->Redesenha_Tudo();
    Mostra_Esconde_Contorno(false);
    limpa_Quadro();
    Mostra_Alcas_Reta(false);
    controleAtual_ = 0;
    Arrastando = false;
    picPropriedadesCartao->Mostra_Modelo(QString());
    Mostra_Nome_Cartao(QString());
    // The rulers back at their unscrolled places.
    picReguaHoriz->move(lblReguas->geometry().right() + 1, picReguaHoriz->y());
    picReguaVert->move(picReguaVert->x(), lblReguas->geometry().bottom() + 1);
    Alterou_Cartao(false);
}

void frmDesenho::Fecha_Desenho() {
    Descarrega();
}

// c is the object index, and At says whether this counts as an edit. Nothing happens while
// Sem_Redesenho is set, not even the changed flag.
void frmDesenho::Escreve_Objeto(int c, bool At) {
    if (cartao_.Sem_Redesenho)
        return;
    picFundo->Redesenha_Objeto(c);
    if (At)
        Alterou_Cartao(true);
}

// Objeto_Atual must lie in 1..Total_Objetos. The type is read before the record is deleted, and
// the surface then repaints the old place.
void frmDesenho::Exclui_Objeto_Selecionado() {
    const int i = cartao_.Objeto_Atual;
    if (i < 1 || i > cartao_.Total_Objetos)
        return;
    // Its control is hidden with the contour and, for a line, both end handles.
    Mostra_Esconde_Contorno(false);
    if (cartao_.Objetos[i].Tipo == Tipo_Objeto::RETA)
        Mostra_Alcas_Reta(false);
    cartao_.Exclui_Objeto(i);
    picPropriedades->Esquece();
    picFundo->Redesenha_Objeto(i);
    Alterou_Cartao(true);
}

void frmDesenho::cmbTipoImpressao_Click() {
    // The combo is 0-based and the stored type 1-based. No selection (-1) gives 0 and returns.
    // Index 2 stores 3 in the configuration, the surface context and the config file.
    const int k = cmbTipoImpressao->currentIndex() + 1;
    if (k < 1)
        return;
    Config().tipo_impressao = static_cast<int16_t>(k);
    picFundo->Contexto().Modo_Impressao = static_cast<int16_t>(k);
    Config_GravarNumero(QStringLiteral("config"), QStringLiteral("tipo_impressao"), k);
}

void frmDesenho::Mostra_Area(bool mostrar) {
    // resizeEvent reads areaVisivel_ to decide whether to refit the area.
    areaVisivel_ = mostrar;
    picGrande->setVisible(mostrar);
}

// ---------------------------------------------------------------------------------------
// Colours

void frmDesenho::Le_Cores_Caixas() {
    const QString secao = QStringLiteral("cores");
    constexpr int32_t padrao = 15790280;  // red 200, green 240, blue 240
    // Each colour comes from the "cores" section and is copied with the field list into the
    // surface context, where box composition reads it.
    Cor_Marca_Texto = static_cast<uint32_t>(Config_LerLong(secao, QStringLiteral("texto"), padrao));
    Cor_Marca_Campo = static_cast<uint32_t>(Config_LerLong(secao, QStringLiteral("campo"), padrao));
    Cor_Marca_Foto = static_cast<uint32_t>(Config_LerLong(secao, QStringLiteral("foto"), padrao));
    Cor_Marca_Logo = static_cast<uint32_t>(Config_LerLong(secao, QStringLiteral("logo"), padrao));
    Contexto_Tela& ctx = picFundo->Contexto();
    ctx.Cor_Marca_Texto = Cor_Marca_Texto;
    ctx.Cor_Marca_Campo = Cor_Marca_Campo;
    ctx.Cor_Marca_Foto = Cor_Marca_Foto;
    ctx.Cor_Marca_Logo = Cor_Marca_Logo;
    ctx.Lista_Campos = listaCampos_;
}

void frmDesenho::Ajusta_Cores_Tela3(QLabel* lbl) {
    const Configuracao& c = Config();
    const auto fundo = static_cast<uint32_t>(c.cor_fundo);
    const auto frente = static_cast<uint32_t>(c.cor_frente);
    temEtchedPanels_ = false;
    // Panels are recoloured only when the window's colour differs from the scheme and the scheme
    // is not the designed colour. temEtchedPanels_ records this, and eventFilter uses it to draw
    // borders.
    if (Cor_Fundo_De(this) != fundo && fundo != Cor_Projetada) {
        for (QWidget* w :
             {static_cast<QWidget*>(picPropriedades), static_cast<QWidget*>(picPropriedadesCartao),
              static_cast<QWidget*>(picTlbArquivo), static_cast<QWidget*>(picTlbEdicao)})
            Define_Cor_Fundo(w, fundo);
        // The frames of the object panel and the print frame.
        for (QGroupBox* g : findChildren<QGroupBox*>())
            Define_Cor_Fundo(g, fundo);
        for (QCheckBox* k : findChildren<QCheckBox*>())
            Define_Cor_Fundo(k, fundo);
        temEtchedPanels_ = true;
        picPropriedades->update();
        picPropriedadesCartao->update();
    }
    // Text is recoloured only when the sample label's colour differs from the scheme.
    if (lbl && Cor_Texto_De(lbl) != frente) {
        // Samples and value boxes keep their own colours; the banners follow the scheme apart.
        QList<QWidget*> proprios = picPropriedades->Cores_Proprias();
        proprios << picPropriedadesCartao->Titulo() << picReguaHoriz << picReguaVert;
        for (QWidget* w : findChildren<QWidget*>()) {
            if ((qobject_cast<QCheckBox*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QLabel*>(w)) &&
                !proprios.contains(w))
                Define_Cor_Texto(w, frente);
        }
        picPropriedadesCartao->Nome_em_Preto();
    }
}

// ---------------------------------------------------------------------------------------
// Events

bool frmDesenho::Key_Down(QKeyEvent* tecla) {
    switch (tecla->key()) {
        case Qt::Key_F1:
            tlbArquivo_ButtonClick(QStringLiteral("AJUDA"));
            // F1 opens help and returns false, so the key still goes on.
            return false;  // the key still reaches the focused control
        case Qt::Key_Escape:
            // Escape closes only when the configuration allows it.
            if (!Config().tecla_esc)
                return false;
            Fecha_Desenho();
            return true;
        case Qt::Key_Delete: {
            // Delete acts only with a contour or line handles showing, and not while the focus is
            // in an editable text control.
            if (!Contorno_Visivel() && !Alcas_Reta_Visiveis())
                return false;
            QWidget* foco = QApplication::focusWidget();
            if (qobject_cast<QLineEdit*>(foco) || qobject_cast<QTextEdit*>(foco) ||
                qobject_cast<QPlainTextEdit*>(foco) ||
                (qobject_cast<QComboBox*>(foco) && static_cast<QComboBox*>(foco)->isEditable()))
                return false;
            Exclui_Objeto_Selecionado();
            return true;
        }
        default:
            return false;
    }
}

bool frmDesenho::eventFilter(QObject* objeto, QEvent* evento) {
    // Only key presses on the window itself reach Key_Down.
    if (evento->type() == QEvent::KeyPress && objeto == this)
        return Key_Down(static_cast<QKeyEvent*>(evento));
    if (evento->type() == QEvent::Paint && temEtchedPanels_ &&
        (objeto == picPropriedades || objeto == picPropriedadesCartao)) {
        auto* painel = static_cast<QWidget*>(objeto);
        QPainter p(painel);
        if (painel == picPropriedades)
            Borda_3D(4, 20, 210, 448, p, 0xC0C0C0);
        else
            Borda_3D(1, 12, 800, 97, p, 0xC0C0C0);
        // The border is drawn first and the event is passed on, so the panel's own painting
        // follows.
        return false;
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmDesenho::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // The largest design area, scroll bars included, in an etched magenta frame.
    Borda_3D(picGrande->x() + 1, picGrande->y() + 1,
             picGrande->x() + larguraVisivel_ + lblScroll->width() - 3,
             picGrande->y() + alturaVisivel_ + lblScroll->height() - 1, p, 0x800080);
}

void frmDesenho::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // Resizes that arrive before the panels exist are skipped.
    if (!picPropriedades || !picGrande)
        return;
    Posiciona_Paineis();
    Posiciona_Area();
    if (areaVisivel_)
        Ajusta_Area();
    update();
}

void frmDesenho::closeEvent(QCloseEvent* evento) {
    // The card of a run under way stays until the run ends.
    if (impressao_ && impressao_->Em_Execucao()) {
        evento->ignore();
        return;
    }
    // A false result from Atualizou_Dados keeps the window open.
    if (!Atualizou_Dados()) {
        evento->ignore();
        return;
    }
    evento->accept();
    if (carregado_ == this)
        carregado_ = nullptr;
    // On a close, the window stops being carregado_ and the main window is enabled again.
    if (Janela_Principal* principal = Principal())
        principal->Habilita(true);
}

// ---------------------------------------------------------------------------------------
// Card reader events

void frmDesenho::Tamanho_Lido(Cartao&) {
    // Reader callback: the card size is known, so the design area is fitted to it.
    Ajusta_tamanho();
}

void frmDesenho::Fundo_Lido(Cartao&) {
    Ajusta_Imagem_Fundo();
}

void frmDesenho::Objeto_Lido(Cartao&, int indice, bool soVerso) {
    // Objects read only for the back are not drawn. The rest are drawn with At false, so reading
    // does not mark the card as changed.
    if (!soVerso)
        Escreve_Objeto(indice, false);
}

}  // namespace vestrel
