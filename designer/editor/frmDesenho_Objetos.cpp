// Objects on the design surface: creation from the object toolbar, selection with the contour
// and its handles, dragging boxes, resizing with the handles, picking and moving lines and
// frames. The object panel it fills is frmDesenho_Propriedades.cpp.

#include "designer/editor/Superficie_Desenho.h"
#include "designer/editor/frmDesenho.h"

#include "core/Configuracao.h"
#include "core/Imagens.h"
#include "core/Numeros.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "core/ui/Cores.h"
#include "core/ui/Janela_Principal.h"
#include "designer/model/Geometria_Objetos.h"
#include "designer/model/Imagens_Cartao.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace vestrel {

namespace {

// Rounds with Arredonda, then converts to int; every handle and drag coordinate in this file goes
// through it.
int Inteiro(double v) {
    return static_cast<int>(Arredonda(v));
}

// mid(a, b): a + b rounded, then halved with the fraction dropped.
double Meio(double a, double b) {
    return static_cast<double>(Arredonda(a + b) / 2);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Creation

Fonte_Objeto frmDesenho::Fonte_Caixa() const {
    // The font of the object-box template.
    return {QStringLiteral("Arial"), 8, false, false, 0};
}

// The colour is picked by type; any type other than FOTO, TEXTO and CAMPO gets the logo colour, so
// IMAGEM shares it with LOGO.
uint32_t frmDesenho::Cor_Marcador(int16_t tipo) const {
    switch (tipo) {
        case Tipo_Objeto::FOTO:
            return Cor_Marca_Foto;
        case Tipo_Objeto::TEXTO:
            return Cor_Marca_Texto;
        case Tipo_Objeto::CAMPO:
            return Cor_Marca_Campo;
        default:
            return Cor_Marca_Logo;
    }
}

// Returns false only when the card refuses the object; the caller then stops.
bool frmDesenho::inclui_Novo_Objeto(int16_t Tipo, int W, int H) {
    // Hides the handles of any line picked before, so they do not stay on screen beside the new
    // object.
    Mostra_Alcas_Reta(false);
    // The CAMPO title font is that of the title sample, as the last CAMPO shown left it.
    const int i =
        cartao_.Acrescenta_Objeto(Objeto_Novo(Tipo, W, H, Fonte_Caixa(), picPropriedades->Fonte_Titulo()));
    // Acrescenta_Objeto returns 0 when the card already holds Maximo_Objetos objects, since index
    // 0 is never a real object.
    if (i == 0) {
        MsgBox(QStringLiteral("O cartão já tem o maior número de objetos possível (%1).").arg(Maximo_Objetos),
               Icone::Exclamacao);
        return false;
    }
    // Both indices are set because dragging and resizing read controleAtual_, while the panel and
    // Move_linha read Objeto_Atual.
    cartao_.Objeto_Atual = static_cast<int16_t>(i);
    controleAtual_ = i;
    Alterou_Cartao(true);
    // A line gets two endpoint handles instead of the contour; each handle is placed 2 px up and
    // left of its endpoint.
    if (Tipo == Tipo_Objeto::RETA) {
        const Vista_Reta r = Le_Reta(cartao_.Objetos[i]);
        picFundo->lblR1[0] = QPointF(r.Inicio) - QPointF(2, 2);
        picFundo->lblR1[1] = QPointF(r.Fim) - QPointF(2, 2);
        Mostra_Alcas_Reta(true);
        Mostra_Esconde_Contorno(false);
        picFundo->Redesenha_Objeto(i);
        // The panel shows the line's own frame, as picking a line does.
        Mostra_Propriedades(false);
        return true;
    }
    // A frame is drawn at once; the other types show a coloured marker until they get content.
    if (Tipo != Tipo_Objeto::FORMAS)
        picFundo->Mostra_Marcador(i, Cor_Marcador(Tipo));
    else
        picFundo->Redesenha_Objeto(i);
    Posiciona_Contorno(i);
    Mostra_Propriedades(false);
    return true;
}

void frmDesenho::tlb1_ButtonClick(const QString& chave) {
    // Clears any grab offset left from an earlier drag.
    X_Arrasto = Y_Arrasto = 0;
    if (chave == QLatin1String("FOTO")) {
        inclui_Novo_Objeto(Tipo_Objeto::FOTO, 60, 80);
    } else if (chave == QLatin1String("TEXTO")) {
        inclui_Novo_Objeto(Tipo_Objeto::TEXTO, 110, 20);
    } else if (chave == QLatin1String("CAMPO")) {
        inclui_Novo_Objeto(Tipo_Objeto::CAMPO, 110, 20);
    } else if (chave == QLatin1String("RETA")) {
        inclui_Novo_Objeto(Tipo_Objeto::RETA, 110, 20);
    } else if (chave == QLatin1String("MOLDURA")) {
        inclui_Novo_Objeto(Tipo_Objeto::FORMAS, 70, 70);
    } else if (chave == QLatin1String("IMAGEMFUNDO")) {
        Escolhe_Imagem_Fundo();
    } else if (chave == QLatin1String("IMAGEM") || chave == QLatin1String("LOGO")) {
        const bool logo = chave == QLatin1String("LOGO");
        QString arquivo;
        bool proporcional = true;
        // A logo needs a logo configured in the main window; otherwise nothing is created.
        if (logo) {
            Janela_Principal* principal = Principal();
            if (!principal || principal->Logo().isNull()) {
                MsgBox(QStringLiteral(
                    "Não há logo configurado.\nPara configurar um, vá no menu da tela principal "
                    "-> Arquivo/Configurações -> Geral/Logo"));
                return;
            }
            // The object is created before the file is checked, so a missing logo file leaves it
            // as a bare marker.
            if (!inclui_Novo_Objeto(Tipo_Objeto::LOGO, 60, 80))
                return;
            const QString& a = Config().arquivo_logo;
            if (!a.isEmpty() && QFileInfo(a).isFile())
                arquivo = a;
        } else {
            if (!inclui_Novo_Objeto(Tipo_Objeto::IMAGEM, 100, 110))
                return;
            // An image asks for a file and follows the configured proportional setting; a logo
            // always keeps its proportions.
            arquivo = Svc().AbrirArquivo(QString(), Config().pasta_busca_imagens,
                                         QStringLiteral("Imagens (*.jpg *.bmp *.gif);;Todos (*)"));
            proporcional = Config().imagem_prop;
        }
        // A cancelled dialog or an empty path leaves the new object empty, with its marker.
        if (arquivo.isEmpty())
            return;
        // inclui_Novo_Objeto has just made the new object the current one.
        const int i = cartao_.Objeto_Atual;
        const QImage figura = Le_Imagem_Arquivo(arquivo);
        if (figura.isNull() || figura.width() < 1 || figura.height() < 1) {
            // The object stays, empty, with its marker colour.
            MsgBox(Mensagem_Imagem_Ilegivel(arquivo), Icone::Exclamacao);
            return;
        }
        Objeto_Cartao& o = cartao_.Objetos[i];
        o.Imagem = figura;
        Caixa_Objeto caixa = Le_Caixa(o);
        // Encaixa_Tamanho turns the default box size and the picture's size into the final box
        // size, with the proportional flag passed through.
        const QSize tamanho =
            Encaixa_Tamanho(QSize(caixa.Largura, caixa.Altura), figura.size(), proporcional);
        caixa.Largura = static_cast<int16_t>(tamanho.width());
        caixa.Altura = static_cast<int16_t>(tamanho.height());
        Grava(o, caixa);
        picFundo->Redesenha_Objeto(i);
        Posiciona_Contorno(i);
        picPropriedades->Mostra_Tamanho(caixa.Largura, caixa.Altura);
        // Only images update the remembered folder, and only when the configuration asks for it.
        if (!logo && Config().pasta_busca_imagens_lembrar)
            Config().pasta_busca_imagens = Pasta_do_Arquivo(arquivo);
    }
}

// ---------------------------------------------------------------------------------------
// The contour and the handles

bool frmDesenho::Contorno_Visivel() const {
    return picFundo->Contorno_Visivel;
}

bool frmDesenho::Alcas_Reta_Visiveis() const {
    return picFundo->Alcas_Reta_Visiveis;
}

void frmDesenho::Mostra_Alcas_Reta(bool mostrar) {
    // Setting the flag alone does not repaint, hence the update.
    picFundo->Alcas_Reta_Visiveis = mostrar;
    picFundo->update();
}

void frmDesenho::Posiciona_Contorno(int indice) {
    // Index 0 and indices past the list are ignored.
    if (indice < 1 || indice >= cartao_.Objetos.size())
        return;
    const QRect r = Le_Caixa(cartao_.Objetos[indice]).Retangulo();
    // The contour sits 2 px outside the box on each side: a box at (10,20) of 60x80 gives a
    // contour at (8,18) of 64x84.
    picFundo->Contorno = QRectF(r.x() - 2, r.y() - 2, r.width() + 4, r.height() + 4);
    Mostra_Esconde_Contorno(true);
}

void frmDesenho::Mostra_Esconde_Contorno(bool Mostrar) {
    if (!picFundo)
        return;
    picFundo->Contorno_Visivel = Mostrar;
    // Handle positions are recomputed only when showing; hiding keeps the old ones.
    if (Mostrar)
        picFundo->lblQ = Alcas_Contorno(picFundo->Contorno);
    picFundo->update();
}

void frmDesenho::Move_contorno() {
    // Uses controleAtual_, the object being dragged, which may differ from Objeto_Atual.
    const int i = controleAtual_;
    if (i < 1 || i >= cartao_.Objetos.size())
        return;
    const QRect r = Le_Caixa(cartao_.Objetos[i]).Retangulo();
    // Only the position changes, because a drag keeps the size; resizing changes the contour size
    // itself.
    picFundo->Contorno.moveTopLeft(QPointF(r.x() - 2, r.y() - 2));
    Mostra_Esconde_Contorno(true);
}

// ---------------------------------------------------------------------------------------
// Boxes: select and drag

void frmDesenho::pic_MouseDown(int indice, Qt::MouseButtons, QPointF dentro) {
    // Set on every press, even while a drag is under way.
    controleAtual_ = indice;
    const int anterior = cartao_.Objeto_Atual;
    // A press during a drag keeps the first grab point; the grab point is in the box's own
    // coordinates.
    if (!Arrastando) {
        X_Arrasto = Inteiro(dentro.x());
        Y_Arrasto = Inteiro(dentro.y());
        Arrastando = true;
        Posiciona_Contorno(indice);
        Mostra_Alcas_Reta(false);
        cartao_.Objeto_Atual = static_cast<int16_t>(indice);
    }
    // The panel is refreshed only when the selection really changed.
    if (cartao_.Objeto_Atual != anterior)
        Mostra_Propriedades(false);
}

void frmDesenho::pic_MouseMove(int indice, Qt::MouseButtons, QPointF dentro) {
    // Moves made over a box other than the pressed one are ignored.
    if (!Arrastando || indice != controleAtual_)
        return;
    Objeto_Cartao& o = cartao_.Objetos[indice];
    Caixa_Objeto caixa = Le_Caixa(o);
    // Because the box moves with the pointer, the grab point stays fixed inside it, and the
    // pointer's offset from it is the displacement: a box at (100,50) grabbed at (5,5), with the
    // pointer now at (8,4), goes to (103,49).
    const double esquerda = caixa.X + (dentro.x() - X_Arrasto);
    const double topo = caixa.Y + (dentro.y() - Y_Arrasto);
    const int x = Inteiro(esquerda);
    const int y = Inteiro(topo);
    picPropriedades->Mostra_Posicao(x, y);
    // The card is written and marked changed only when the rounded position moved, although the
    // panel shows the position on every move.
    if (x != caixa.X || y != caixa.Y) {
        caixa.X = static_cast<int16_t>(x);
        caixa.Y = static_cast<int16_t>(y);
        Grava(o, caixa);
        Move_contorno();
        Alterou_Cartao(true);
        picFundo->update();
    }
}

void frmDesenho::pic_MouseUp(int, QPointF) {
    // Arrastando is shared with handle resizing, so releasing here also ends any resize.
    Arrastando = false;
    picFundo->setFocus();
    X_Arrasto = Y_Arrasto = 0;
}

// ---------------------------------------------------------------------------------------
// Resizing with the handles

bool frmDesenho::Proporcional() const {
    const int i = controleAtual_;
    // Off when the configuration disables it, or when no object is current.
    if (i < 1 || i >= cartao_.Objetos.size() || !Config().imagem_prop)
        return false;
    const Objeto_Cartao& o = cartao_.Objetos[i];
    switch (o.Tipo) {
        case Tipo_Objeto::IMAGEM:
        case Tipo_Objeto::LOGO:
            return !o.Imagem.isNull();
        case Tipo_Objeto::FOTO:
            // A photo has no picture of its own, so the test photo of the surface's context
            // decides.
            return !picFundo->Contexto().Foto_Teste.isNull();
        default:
            return false;
    }
}

void frmDesenho::lblQ_MouseDown(int, Qt::MouseButtons, QPointF dentro) {
    const int i = controleAtual_;
    // A handle cannot start a resize while a box drag is running, because both use Arrastando.
    if (Arrastando || i < 1 || i >= cartao_.Objetos.size())
        return;
    X_Alca = Inteiro(dentro.x());
    Y_Alca = Inteiro(dentro.y());
    const Caixa_Objeto c = Le_Caixa(cartao_.Objetos[i]);
    Largura_Inicial = c.Largura;
    Altura_Inicial = c.Altura;
    // Height over width, e.g. 60x80 gives 1.333; a zero width gives 0.
    Proporcao = c.Largura != 0 ? static_cast<float>(c.Altura) / static_cast<float>(c.Largura) : 0.0f;
    Arrastando = true;
}

void frmDesenho::lblQ_MouseMove(int alca, Qt::MouseButtons botoes, QPointF dentro) {
    const int i = controleAtual_;
    if (!(botoes & Qt::LeftButton) || !Arrastando || i < 1 || i >= cartao_.Objetos.size())
        return;
    // Handles are numbered clockwise from the top-left (0), with 1 top middle, 2 top right, 3
    // right middle, 4 bottom right, 5 bottom middle, 6 bottom left and 7 left middle; only right
    // (3), bottom (5) and the corner (4) resize.
    if (alca != 3 && alca != 4 && alca != 5)
        return;
    auto& h = picFundo->lblQ;
    QRectF& contorno = picFundo->Contorno;
    Objeto_Cartao& o = cartao_.Objetos[i];
    Caixa_Objeto caixa = Le_Caixa(o);
    const double esquerda = caixa.X;
    const double topo = caixa.Y;
    const double dx = dentro.x() - X_Alca;
    const double dy = dentro.y() - Y_Alca;
    // The handle moves with the pointer, so its position plus the pointer's offset, plus 2, is the
    // new edge.
    const double novaEsquerda = h[alca].x() + dx + 2;
    const double novoTopo = h[alca].y() + dy + 2;
    const bool proporcional = Proporcional();
    double largura = caixa.Largura;
    double altura = caixa.Altura;
    switch (alca) {
        case 3:
            // The width must stay positive and the right edge must stay more than 4 px right of
            // the top-left handle; otherwise the move is ignored.
            if (!(Largura_Inicial + dx > 0 && novaEsquerda > h[0].x() + 4))
                return;
            h[3].setX(novaEsquerda);
            h[2].setX(novaEsquerda);
            h[4].setX(novaEsquerda);
            // The middle handles of the top and bottom edges are put midway between the left and
            // right columns.
            h[1].setX(Meio(h[3].x(), h[0].x()));
            h[5].setX(h[1].x());
            largura = h[3].x() - esquerda;
            contorno.setWidth(largura + 4);
            if (proporcional) {
                // Height follows width by the recorded ratio: with 1.333 and a width of 90 the
                // height becomes 120, and the bottom row of handles moves with it.
                altura = Proporcao * largura;
                h[5].setY(topo + altura + 2);
                h[4].setY(h[5].y());
                h[6].setY(h[5].y());
                h[3].setY(Meio(h[5].y(), h[0].y()));
                h[7].setY(h[3].y());
                contorno.setHeight(altura + 4);
            }
            break;
        case 5:
            if (!(Altura_Inicial + dy > 0 && novoTopo > h[0].y() + 4))
                return;
            h[5].setY(novoTopo);
            h[4].setY(novoTopo);
            h[6].setY(novoTopo);
            h[3].setY(Meio(h[5].y(), h[0].y()));
            h[7].setY(h[3].y());
            altura = h[5].y() - topo;
            contorno.setHeight(altura + 4);
            // A zero ratio skips the proportional width, so it never divides by zero.
            if (proporcional && Proporcao != 0) {
                largura = altura / Proporcao;
                h[3].setX(esquerda + largura + 2);
                h[4].setX(h[3].x());
                h[2].setX(h[3].x());
                h[1].setX(Meio(h[2].x(), h[0].x()));
                h[5].setX(h[1].x());
                contorno.setWidth(largura + 4);
            }
            break;
        default:  // 4
            if (!(Altura_Inicial + dy > 0 && Largura_Inicial + dx > 0 && novaEsquerda > h[0].x() + 4 &&
                  novoTopo > h[0].y() + 4))
                return;
            h[4].setX(novaEsquerda);
            // In proportional mode the corner's height comes from Proporcao rather than from the
            // pointer's y.
            h[4].setY(proporcional ? topo + Proporcao * largura + 2 : novoTopo);
            h[2].setX(h[4].x());
            h[3].setX(h[4].x());
            h[5].setX(Meio(h[4].x(), h[0].x()));
            h[1].setX(h[5].x());
            h[6].setY(h[4].y());
            h[5].setY(h[4].y());
            h[3].setY(Meio(h[4].y(), h[0].y()));
            h[7].setY(h[3].y());
            largura = h[4].x() - esquerda;
            altura = h[4].y() - topo;
            contorno.setWidth(largura + 4);
            contorno.setHeight(altura + 4);
            break;
    }
    // The size is rounded and stored in 16 bits; the handles and contour keep their fractional
    // positions.
    caixa.Largura = static_cast<int16_t>(Inteiro(largura));
    caixa.Altura = static_cast<int16_t>(Inteiro(altura));
    Grava(o, caixa);
    picPropriedades->Mostra_Tamanho(caixa.Largura, caixa.Altura);
    picFundo->update();
}

void frmDesenho::lblQ_MouseUp(int) {
    X_Alca = Y_Alca = 0;
    Arrastando = false;
    // On release the object is written again with its final size.
    Escreve_Objeto(cartao_.Objeto_Atual, true);
    picFundo->setFocus();
}

// ---------------------------------------------------------------------------------------
// Lines and frames picked on the surface

void frmDesenho::Move_linha(int xx1, int yy1, int xx2, int yy2) {
    // Works on Objeto_Atual, which picking a line on the background sets.
    const int i = cartao_.Objeto_Atual;
    if (i < 1 || i >= cartao_.Objetos.size())
        return;
    Objeto_Cartao& o = cartao_.Objetos[i];
    Vista_Reta r = Le_Reta(o);
    r.Inicio = QPoint(xx1, yy1);
    r.Fim = QPoint(xx2, yy2);
    Grava(o, r);
    picFundo->update();
}

void frmDesenho::picFundo_MouseDown(Qt::MouseButtons, QPointF ponto) {
    // A click on the background first clears any selection and moving pointer, so an empty spot
    // leaves nothing selected.
    picFundo->Ponteiro_Mover(false);
    cartao_.Objeto_Atual = 0;
    Selecionado_no_Fundo = false;
    X_Arrasto = Y_Arrasto = 0;
    Mostra_Alcas_Reta(false);
    limpa_Quadro();
    // Only lines and frames are picked here; 0 means an empty spot.
    const int i = Linha_Ou_Moldura_Em(cartao_, ponto);
    if (i == 0)
        return;
    // This flag enables background dragging in picFundo_MouseMove.
    Selecionado_no_Fundo = true;
    cartao_.Objeto_Atual = static_cast<int16_t>(i);
    controleAtual_ = i;
    X_Arrasto = Inteiro(ponto.x());
    Y_Arrasto = Inteiro(ponto.y());
    const Objeto_Cartao& o = cartao_.Objetos[i];
    if (o.Tipo == Tipo_Objeto::RETA) {
        const Vista_Reta r = Le_Reta(o);
        picFundo->lblR1[0] = QPointF(r.Inicio) - QPointF(2, 2);
        picFundo->lblR1[1] = QPointF(r.Fim) - QPointF(2, 2);
        Mostra_Alcas_Reta(true);
    } else {
        Posiciona_Contorno(i);
    }
    Mostra_Propriedades(false);
    // The move pointer is shown only while something is picked.
    picFundo->Ponteiro_Mover(true);
}

void frmDesenho::picFundo_MouseMove(Qt::MouseButtons botoes, QPointF ponto) {
    if (!(botoes & Qt::LeftButton) || !Selecionado_no_Fundo)
        return;
    // Motion that does not move off the last point is ignored.
    if (ponto.x() == X_Arrasto && ponto.y() == Y_Arrasto)
        return;
    const int i = cartao_.Objeto_Atual;
    if (!cartao_.Objeto_Vivo(i))
        return;
    Objeto_Cartao& o = cartao_.Objetos[i];
    if (o.Tipo == Tipo_Objeto::RETA) {
        const Vista_Reta r = Le_Reta(o);
        // Points here are surface coordinates, so the reference is moved after each step: a press
        // at (50,50) then a move to (53,48) shifts the line by (3,-2), and (53,48) becomes the new
        // reference.
        const double mx = ponto.x() - X_Arrasto;
        const double my = ponto.y() - Y_Arrasto;
        Move_linha(Inteiro(mx + r.Inicio.x()), Inteiro(my + r.Inicio.y()), Inteiro(mx + r.Fim.x()),
                   Inteiro(my + r.Fim.y()));
        const Vista_Reta nova = Le_Reta(o);
        picFundo->lblR1[0] = QPointF(nova.Inicio) - QPointF(2, 2);
        picFundo->lblR1[1] = QPointF(nova.Fim) - QPointF(2, 2);
        picPropriedades->Mostra_Posicao(nova.Inicio.x(), nova.Inicio.y());
    } else if (o.Tipo == Tipo_Objeto::FORMAS) {
        Caixa_Objeto c = Le_Caixa(o);
        c.X = static_cast<int16_t>(Inteiro(c.X + ponto.x() - X_Arrasto));
        c.Y = static_cast<int16_t>(Inteiro(c.Y + ponto.y() - Y_Arrasto));
        Grava(o, c);
        Move_contorno();
        picPropriedades->Mostra_Posicao(c.X, c.Y);
    } else {
        // A picked object of any other type does not move.
        return;
    }
    X_Arrasto = Inteiro(ponto.x());
    Y_Arrasto = Inteiro(ponto.y());
    Alterou_Cartao(true);
    picFundo->update();
}

void frmDesenho::picFundo_MouseUp() {
    picFundo->Ponteiro_Mover(false);
}

void frmDesenho::lblR1_MouseDown(int, Qt::MouseButtons, QPointF dentro) {
    // Only one drag at a time: a running drag keeps its grab point.
    if (Arrastando)
        return;
    X_Arrasto = Inteiro(dentro.x());
    Y_Arrasto = Inteiro(dentro.y());
    Arrastando = true;
}

void frmDesenho::lblR1_MouseMove(int alca, Qt::MouseButtons botoes, QPointF dentro) {
    const int i = cartao_.Objeto_Atual;
    // Endpoints move only while the current object is a live line.
    if (!(botoes & Qt::LeftButton) || !Arrastando || !cartao_.Objeto_Vivo(i) ||
        cartao_.Objetos[i].Tipo != Tipo_Objeto::RETA)
        return;
    QPointF& h = picFundo->lblR1[alca];
    // The handle moves by the pointer's offset from the grab point, and the endpoint is taken 2 px
    // down and right of it, the inverse of the 2 px used when handles are placed.
    h += QPointF(dentro.x() - X_Arrasto + 2, dentro.y() - Y_Arrasto + 2);
    const Vista_Reta r = Le_Reta(cartao_.Objetos[i]);
    const QPoint ponto(Inteiro(h.x() + 2), Inteiro(h.y() + 2));
    // Handle 1 moves the end, handle 0 the start.
    if (alca == 1)
        Move_linha(r.Inicio.x(), r.Inicio.y(), ponto.x(), ponto.y());
    else
        Move_linha(ponto.x(), ponto.y(), r.Fim.x(), r.Fim.y());
    const Vista_Reta nova = Le_Reta(cartao_.Objetos[i]);
    picPropriedades->Mostra_Posicao(nova.Inicio.x(), nova.Inicio.y());
    // The size is shown as absolute extents, so a line from (40,10) to (10,30) shows 30x20.
    picPropriedades->Mostra_Tamanho(std::abs(nova.Fim.x() - nova.Inicio.x()),
                                    std::abs(nova.Fim.y() - nova.Inicio.y()));
    Alterou_Cartao(true);
}

void frmDesenho::lblR1_MouseUp(int) {
    X_Arrasto = Y_Arrasto = 0;
    Arrastando = false;
    picFundo->setFocus();
}

}  // namespace vestrel
