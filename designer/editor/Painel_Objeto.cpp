/*
 * Builds the object properties column. At the top is a display-only OBJETO frame with the kind and
 * four position and size boxes. Below it, one frame per kind (photo, image, text, field and shape)
 * is stacked in a vertical layout, and a barcode frame is placed loose over the field frame.
 * Construction runs Monta to create the controls, Preenche_Listas to fill the drop-downs with
 * their signals blocked, Liga, and finally Esconde_Quadros, so no kind frame shows until an object
 * is given. Mostra keeps a copy of the object in objeto_, shows only the frame for its kind, and
 * writes its values through helpers that block each control's signals, so filling the panel does
 * not look like user edits. Esconde_Quadros and Limpa drop the copy.
 */
#include "designer/editor/Painel_Objeto.h"

#include "core/Numeros.h"
#include "core/ui/Cores.h"
#include "designer/editor/Controles_Desenho.h"
#include "designer/model/Edicao_Objeto.h"
#include "designer/render/Tipos_Barras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vestrel {

namespace {

// Helper for the photo and image buttons. With autoDefault off, Enter in a box does not press
// them. With Tab-only focus, a mouse click leaves the keyboard focus where it was.
QPushButton* Botao_Imagem(QWidget* pai, const QString& texto, const char* nome, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    b->setFixedHeight(22);
    return b;
}

// A number as the panel's boxes show it: the decimal comma, no needless digits.
QString Texto_Largura(float v) {
    // Seven significant digits remove the float's noise. For example, 0.4f widens to
    // 0.4000000059604645, prints as "0.4" and shows as "0,4"; 1.0f shows as "1".
    return QString::number(static_cast<double>(v), 'g', 7).replace(QLatin1Char('.'), QLatin1Char(','));
}

void Seleciona(QComboBox* c, int indice) {
    const QSignalBlocker b(c);
    // An index outside the list clears the selection instead. For example, 5 on a three-item list
    // and -1 both give -1, an empty box. The blocker keeps currentIndexChanged from reaching the
    // panel's handlers.
    c->setCurrentIndex(indice >= 0 && indice < c->count() ? indice : -1);
}

void Marca_Caixa(QCheckBox* c, bool v) {
    // Same idea as Seleciona: setting the state programmatically must not look to the panel's
    // handlers like the user checking the box.
    const QSignalBlocker b(c);
    c->setChecked(v);
}

void Texto_Caixa(QLineEdit* t, const QString& texto) {
    // Blocking stops setText's textChanged from reaching the panel's handlers during a fill.
    const QSignalBlocker b(t);
    t->setText(texto);
}

}  // namespace

Painel_Objeto::Painel_Objeto(const QStringList& campos, QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("picPropriedades"));
    setAutoFillBackground(true);
    // The panels' small type keeps every control of a frame inside its designed width.
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    Define_Cor_Fundo(this, 0xC0C0C0);
    lblTituloObjeto = Banner(this, QStringLiteral("Propriedades do Objeto"), "lblTituloObjeto");
    lblTituloObjeto->setGeometry(0, 0, 214, 18);
    Monta();
    Preenche_Listas(campos);
    Liga();
    Esconde_Quadros();
}

void Painel_Objeto::Monta() {
    auto* conteudo = new QWidget(this);
    conteudo->setObjectName(QStringLiteral("thisConteudo"));
    // The content area has fixed geometry: 198 wide and 420 high, starting at (8, 24), just below
    // the 18-high banner. The frames inside follow the vertical layout.
    conteudo->setGeometry(8, 24, 198, 420);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);

    // OBJETO: kind and place of the selection, display only.
    fraObjeto = Quadro_Grupo(conteudo, QStringLiteral("OBJETO"), "fraObjeto");
    {
        auto* g = new QGridLayout(fraObjeto);
        g->setContentsMargins(6, 4, 6, 6);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        cmbObjeto = Lista(fraObjeto, "cmbObjeto");
        // The kind list and the four boxes are disabled because they only display the selected
        // object's kind, position and size.
        cmbObjeto->setEnabled(false);
        g->addWidget(cmbObjeto, 0, 0, 1, 4);
        const char* rotulos[] = {"x", "y", "Larg.", "Alt."};
        for (int i = 0; i < 4; ++i) {
            g->addWidget(Rotulo(fraObjeto, QString::fromUtf8(rotulos[i]), nullptr), 1, i, Qt::AlignHCenter);
            txtX[i] = Caixa(fraObjeto, "txtX", 42);
            // The name given to Caixa is replaced by an indexed one, txtX_0 to txtX_3, for x, y,
            // width and height in that order.
            txtX[i]->setObjectName(QStringLiteral("txtX_%1").arg(i));
            txtX[i]->setEnabled(false);
            txtX[i]->setAlignment(Qt::AlignRight);
            g->addWidget(txtX[i], 2, i);
        }
    }
    coluna->addWidget(fraObjeto);

    Monta_Imagens(conteudo, coluna);

    fraTexto = Quadro_Grupo(conteudo, QStringLiteral("Texto"), "fraTexto");
    {
        auto* g = new QGridLayout(fraTexto);
        g->setContentsMargins(6, 4, 6, 6);
        g->setVerticalSpacing(3);
        g->setHorizontalSpacing(4);
        cmbFuncao = Lista(fraTexto, "cmbFuncao");
        g->addWidget(cmbFuncao, 0, 0, 1, 4);
        // "texto fixo" and its box take the place of the numbering rows when the text is fixed.
        lblTextoFixo = Rotulo(fraTexto, QStringLiteral("texto fixo"), "lblTextoFixo");
        g->addWidget(lblTextoFixo, 1, 0, 1, 4);
        txtTexto = Caixa(fraTexto, "txtTexto");
        txtTexto->setMaxLength(Largura_Texto);
        g->addWidget(txtTexto, 2, 0, 1, 4);
        lblTextoDe = Rotulo(fraTexto, QStringLiteral("de"), "lblTextoDe");
        g->addWidget(lblTextoDe, 3, 0);
        txtTextoDe = Caixa(fraTexto, "txtTextoDe", 58);
        g->addWidget(txtTextoDe, 3, 1);
        lblTextoAte = Rotulo(fraTexto, QStringLiteral("até"), "lblTextoAte");
        g->addWidget(lblTextoAte, 3, 2);
        txtTextoAte = Caixa(fraTexto, "txtTextoAte", 58);
        txtTextoAte->setMaxLength(Largura_Texto_Ate);
        g->addWidget(txtTextoAte, 3, 3);
        lblTextoDigito = Rotulo(fraTexto, QStringLiteral("digitos"), "lblTextoDigito");
        g->addWidget(lblTextoDigito, 4, 0);
        txtTextoDigitos = Caixa(fraTexto, "txtTextoDigitos", 58);
        g->addWidget(txtTextoDigitos, 4, 1);
        chkZerosEsquerda = Marca(fraTexto, QStringLiteral("zeros a esquerda"), "chkZerosEsquerda");
        // The leading-zeros box is kept hidden and outside the grid. Mostra still sets its checked
        // state from the numbering.
        chkZerosEsquerda->setVisible(false);
        chkRepetir = Marca(fraTexto, QStringLiteral("não repetir"), "chkRepetir");
        // Arruma_Quadro_Texto hides this box whatever the function, so it stays hidden once a text
        // object is arranged.
        g->addWidget(chkRepetir, 4, 2, 1, 2);
        g->addWidget(Rotulo(fraTexto, QStringLiteral("orientação")), 5, 0, 1, 2);
        cmbOrientacao[0] = Lista(fraTexto, "cmbOrientacao_0");
        g->addWidget(cmbOrientacao[0], 5, 2, 1, 2);
        chkFundoTransparente2 =
            Marca(fraTexto, QStringLiteral("Fundo Transparente"), "chkFundoTransparente2");
        g->addWidget(chkFundoTransparente2, 6, 0, 1, 4);
        // The sample arrays are indexed by owner, not in build order. lblFonte 0 is the text's
        // font, 1 the field title's and 2 the field value's. lblCor and lblGrossura use 0 for the
        // shape, 1 for the field and 2 for the text. cmdCor 4 and 5 belong to this text frame.
        lblFonte[0] = Amostra_Fonte(fraTexto, QStringLiteral("lblFonte_0"));
        g->addWidget(lblFonte[0], 7, 0, 1, 2);
        g->addWidget(Botoes_Fonte_Cor(fraTexto, cmdFonte[0], QStringLiteral("cmdFonte_0"), cmdCor[4],
                                      QStringLiteral("cmdCor_4")),
                     7, 2, 1, 2);
        g->addWidget(Rotulo(fraTexto, QStringLiteral("moldura")), 8, 0, 1, 2);
        cmbMoldura[1] = Lista(fraTexto, "cmbMoldura_1");
        g->addWidget(cmbMoldura[1], 8, 2, 1, 2);
        lblCor[2] = Amostra_Cor(fraTexto, QStringLiteral("lblCor_2"));
        g->addWidget(Cor_com_Botao(fraTexto, lblCor[2], cmdCor[5], QStringLiteral("cmdCor_5")), 9, 0, 1, 2);
        g->addWidget(Rotulo(fraTexto, QStringLiteral("espessura linha")), 10, 0, 1, 2);
        g->addWidget(Espessura(fraTexto, lblGrossura[2], QStringLiteral("lblGrossura_2"), cmdSetaUp5,
                               "cmdSetaUp5", cmdSetaDown5, "cmdSetaDown5"),
                     10, 2, 1, 2);
    }
    coluna->addWidget(fraTexto);

    fraCampo = Quadro_Grupo(conteudo, QStringLiteral("Campo do Banco de Dados"), "fraCampo");
    {
        auto* g = new QGridLayout(fraCampo);
        g->setContentsMargins(6, 4, 6, 6);
        g->setVerticalSpacing(3);
        g->setHorizontalSpacing(4);
        g->addWidget(Rotulo(fraCampo, QStringLiteral("campo")), 0, 0);
        cmbCampos = Lista(fraCampo, "cmbCampos");
        g->addWidget(cmbCampos, 0, 1, 1, 3);
        g->addWidget(Rotulo(fraCampo, QStringLiteral("título")), 1, 0);
        txtTitulo = Caixa(fraCampo, "txtTitulo");
        txtTitulo->setMaxLength(Largura_Texto);
        g->addWidget(txtTitulo, 1, 1, 1, 3);
        lblFonte[2] = Amostra_Fonte(fraCampo, QStringLiteral("lblFonte_2"));
        // lblFonte[2], the value font, sits left of lblFonte[1], the title font, even though both
        // come from the same field.
        lblFonte[2]->setToolTip(QStringLiteral("Fonte do conteúdo do campo"));
        g->addWidget(lblFonte[2], 2, 0, 1, 2);
        lblFonte[1] = Amostra_Fonte(fraCampo, QStringLiteral("lblFonte_1"));
        g->addWidget(lblFonte[1], 2, 2, 1, 2);
        g->addWidget(Botoes_Fonte_Cor(fraCampo, cmdFonte[2], QStringLiteral("cmdFonte_2"), cmdCor[2],
                                      QStringLiteral("cmdCor_2")),
                     3, 0, 1, 2);
        g->addWidget(Botoes_Fonte_Cor(fraCampo, cmdFonte[1], QStringLiteral("cmdFonte_1"), cmdCor[1],
                                      QStringLiteral("cmdCor_1")),
                     3, 2, 1, 2);
        g->addWidget(Rotulo(fraCampo, QStringLiteral("orientação")), 4, 0, 1, 2);
        cmbOrientacao[1] = Lista(fraCampo, "cmbOrientacao_1");
        g->addWidget(cmbOrientacao[1], 4, 2, 1, 2);
        chkCentralizar = Marca(fraCampo, QStringLiteral("Centralizar"), "chkCentralizar");
        chkCentralizar->setToolTip(QStringLiteral("Centraliza o conteúdo do campo no espaço delimitado"));
        g->addWidget(chkCentralizar, 5, 0, 1, 4);
        chkDimiFonte = Marca(fraCampo, QStringLiteral("Dim.Automatico"), "chkDimiFonte");
        chkDimiFonte->setToolTip(
            QStringLiteral("Diminuir o tamanho do fonte automaticamente para o conteúdo do "
                           "campo caber no espaço delimitado"));
        g->addWidget(chkDimiFonte, 6, 0, 1, 4);
        chkFundoTransparente = Marca(fraCampo, QStringLiteral("Fundo Transparente"), "chkFundoTransparente");
        chkFundoTransparente->setToolTip(QStringLiteral("Usar o fundo do texto transparente"));
        g->addWidget(chkFundoTransparente, 7, 0, 1, 4);
        g->addWidget(Rotulo(fraCampo, QStringLiteral("moldura no campo")), 8, 0, 1, 2);
        cmbMoldura[0] = Lista(fraCampo, "cmbMoldura_0");
        g->addWidget(cmbMoldura[0], 8, 2, 1, 2);
        lblCor[1] = Amostra_Cor(fraCampo, QStringLiteral("lblCor_1"));
        g->addWidget(Cor_com_Botao(fraCampo, lblCor[1], cmdCor[0], QStringLiteral("cmdCor_0")), 9, 0, 1, 2);
        g->addWidget(Rotulo(fraCampo, QStringLiteral("espessura linha")), 10, 0, 1, 2);
        g->addWidget(Espessura(fraCampo, lblGrossura[1], QStringLiteral("lblGrossura_1"), cmdSetaUp3,
                               "cmdSetaUp3", cmdSetaDown3, "cmdSetaDown3"),
                     10, 2, 1, 2);
        g->addWidget(Rotulo(fraCampo, QStringLiteral("usar código de barras")), 11, 0, 1, 4);
        cmbCodBarra = Lista(fraCampo, "cmbCodBarra");
        g->addWidget(cmbCodBarra, 12, 0, 1, 3);
        cmdCodBarrasProp = Botao(fraCampo, QStringLiteral("..."), "cmdCodBarrasProp",
                                 QStringLiteral("Propriedades do código de Barras"));
        cmdCodBarrasProp->setFixedWidth(28);
        // Mostra enables this button only when the field has a barcode type that
        // Tipo_Codigo_Barras_De recognises.
        g->addWidget(cmdCodBarrasProp, 12, 3);
        for (int k = 0; k < 4; ++k)
            g->setColumnStretch(k, 1);
    }
    coluna->addWidget(fraCampo);

    fraForma = Quadro_Grupo(conteudo, QStringLiteral("Forma Geométrica"), "fraForma");
    {
        auto* g = new QGridLayout(fraForma);
        g->setContentsMargins(6, 4, 6, 6);
        g->setVerticalSpacing(3);
        cmbForma = Lista(fraForma, "cmbForma");
        g->addWidget(cmbForma, 0, 0, 1, 2);
        lblCor[0] = Amostra_Cor(fraForma, QStringLiteral("lblCor_0"));
        // This frame is shared by lines and frames. Mostra retitles it "Reta" or "Moldura" and
        // hides the shape list for lines.
        g->addWidget(Cor_com_Botao(fraForma, lblCor[0], cmdCor[3], QStringLiteral("cmdCor_3")), 1, 0, 1, 2);
        g->addWidget(Rotulo(fraForma, QStringLiteral("espessura linha")), 2, 0);
        g->addWidget(Espessura(fraForma, lblGrossura[0], QStringLiteral("lblGrossura_0"), cmdSetaUp4,
                               "cmdSetaUp4", cmdSetaDown4, "cmdSetaDown4"),
                     2, 1);
    }
    coluna->addWidget(fraForma);
    coluna->addStretch(1);

    // The barcode panel opens over the lower half of the field frame.
    fraCodBarr1 = Quadro_Grupo(conteudo, QStringLiteral("Propriedades do código de Barras"), "fraCodBarr1");
    {
        auto* g = new QGridLayout(fraCodBarr1);
        g->setContentsMargins(6, 4, 6, 6);
        g->setVerticalSpacing(3);
        g->setHorizontalSpacing(4);
        lblCorBarra = Amostra_Cor(fraCodBarr1, QStringLiteral("lblCorBarra"));
        lblCorEspaco = Amostra_Cor(fraCodBarr1, QStringLiteral("lblCorEspaco"));
        // The spaces' colour sample starts white. Mostra later sets both colour samples from the
        // object's barcode.
        Define_Cor_Fundo(lblCorEspaco, 0xFFFFFF);
        cmdCorBarra = Botao(fraCodBarr1, QStringLiteral("Barras"), "cmdCorBarra",
                            QStringLiteral("Para mudar a cor das barras"));
        cmdCorEspaco = Botao(fraCodBarr1, QStringLiteral("Espaço"), "cmdCorEspaco",
                             QStringLiteral("Para mudar a cor do espaço entre as barras"));
        auto* cores = new QHBoxLayout;
        cores->setSpacing(3);
        cores->addWidget(cmdCorBarra);
        cores->addWidget(lblCorBarra);
        cores->addWidget(cmdCorEspaco);
        cores->addWidget(lblCorEspaco);
        cores->addStretch(1);
        cmdCodBarrasPropFechar =
            Botao(fraCodBarr1, QStringLiteral("X"), "cmdCodBarrasPropFechar", QStringLiteral("Fechar"));
        cmdCodBarrasPropFechar->setFixedWidth(22);
        cores->addWidget(cmdCodBarrasPropFechar);
        g->addLayout(cores, 0, 0, 1, 4);
        g->addWidget(Rotulo(fraCodBarr1, QStringLiteral("Dígitos")), 1, 0);
        cmbDigitos = Lista(fraCodBarr1, "cmbDigitos");
        cmbDigitos->setToolTip(QStringLiteral("Números de dígitos a ser usado"));
        cmbDigitos->setFixedWidth(42);
        g->addWidget(cmbDigitos, 1, 1);
        g->addWidget(Rotulo(fraCodBarr1, QStringLiteral("Num. Test")), 1, 2);
        txtNumTeste = Caixa(fraCodBarr1, "txtNumTeste", 46);
        // These starting values (test number 12345, thin bars 0,4 and thick bars 1) stand until an
        // object with a barcode is shown. They use the decimal comma that Texto_Largura also
        // produces.
        txtNumTeste->setText(QStringLiteral("12345"));
        txtNumTeste->setToolTip(QStringLiteral("Número para teste visual"));
        g->addWidget(txtNumTeste, 1, 3);
        g->addWidget(Rotulo(fraCodBarr1, QStringLiteral("largura barras")), 2, 0, 1, 4);
        g->addWidget(Rotulo(fraCodBarr1, QStringLiteral("Finas")), 3, 0);
        txtFina = Caixa(fraCodBarr1, "txtFina", 44);
        txtFina->setText(QStringLiteral("0,4"));
        txtFina->setToolTip(QStringLiteral("Largura das barras finas em milimetros"));
        g->addWidget(txtFina, 3, 1);
        g->addWidget(Rotulo(fraCodBarr1, QStringLiteral("Grossas")), 3, 2);
        txtBarras = Caixa(fraCodBarr1, "txtBarras", 44);
        txtBarras->setText(QStringLiteral("1"));
        txtBarras->setToolTip(QStringLiteral("Largura das barras grossas em milimetros"));
        g->addWidget(txtBarras, 3, 3);
        g->addWidget(Rotulo(fraCodBarr1, QStringLiteral("larg. espaços")), 4, 0, 1, 4);
        g->addWidget(Rotulo(fraCodBarr1, QStringLiteral("Finos")), 5, 0);
        txtEspFina = Caixa(fraCodBarr1, "txtEspFina", 44);
        txtEspFina->setText(QStringLiteral("0,4"));
        g->addWidget(txtEspFina, 5, 1);
        lblEspacosGrossos = Rotulo(fraCodBarr1, QStringLiteral("Grossos"), "lblEspacosGrossos");
        g->addWidget(lblEspacosGrossos, 5, 2);
        txtEspGross = Caixa(fraCodBarr1, "txtEspGross", 44);
        txtEspGross->setText(QStringLiteral("1"));
        g->addWidget(txtEspGross, 5, 3);
        g->addWidget(Rotulo(fraCodBarr1, QStringLiteral("Dígito de verificação")), 6, 0, 1, 4);
        cmbTipoDigito = Lista(fraCodBarr1, "cmbTipoDigito");
        g->addWidget(cmbTipoDigito, 7, 0, 1, 4);
    }
    // Being outside the column's layout, the frame needs its own geometry: y 200 inside the
    // content area, the full 198 width, and a height taken once from its size hint.
    // Esconde_Quadros hides it, and Mostra does not show it.
    fraCodBarr1->setGeometry(0, 200, 198, fraCodBarr1->sizeHint().height());
}

void Painel_Objeto::Preenche_Listas(const QStringList& campos) {
    // Every list except cmbDigitos is blocked while it is filled, so adding items and setting
    // first indices fire no handler. cmbDigitos is filled per barcode type by Preenche_Digitos.
    const QSignalBlocker b1(cmbCampos), b2(cmbFuncao), b3(cmbObjeto), b4(cmbMoldura[0]), b5(cmbMoldura[1]),
        b6(cmbForma), b7(cmbOrientacao[0]), b8(cmbOrientacao[1]), b9(cmbTipoDigito), b11(cmbCodBarra);
    cmbCampos->addItems(campos);
    // Arruma_Quadro_Texto treats index 0, "Texto Fixo", as fixed text. Any higher index shows the
    // numbering rows.
    cmbFuncao->addItems(
        {QStringLiteral("Texto Fixo"), QStringLiteral("Serial"), QStringLiteral("Núm.Aleatório")});
    // Mostra selects this list using the object's Tipo value directly as the index.
    cmbObjeto->addItems(Nomes_Tipos_Objeto());
    const QStringList molduras{QStringLiteral("Sem moldura"),   QStringLiteral("Retangular"),
                               QStringLiteral("Arredondada 1"), QStringLiteral("Cantos inclinados"),
                               QStringLiteral("Arredondada 2"), QStringLiteral("Arredondada 3")};
    cmbMoldura[0]->addItems(molduras);
    cmbMoldura[1]->addItems(molduras);
    // Mostra maps a frame's Forma 0 to index 0 and Forma 4 to index 1. Any other value leaves the
    // list blank.
    cmbForma->addItems({QStringLiteral("Retangular"), QStringLiteral("Arredondada")});
    const QStringList orientacoes{QStringLiteral("Horizontal"), QStringLiteral("Vertical - sobe"),
                                  QStringLiteral("Vertical - desce")};
    cmbOrientacao[0]->addItems(orientacoes);
    cmbOrientacao[1]->addItems(orientacoes);
    cmbTipoDigito->addItems({QStringLiteral("Não usar digito de veriifcação"),
                             QStringLiteral("Usar dígito UPC"), QStringLiteral("Usar Módulo 10"),
                             QStringLiteral("Usar Módulo 11")});
    cmbCodBarra->addItems(Lista_Tipos_Codigo_Barras());
    // The field list stays hidden until Mostra shows a CAMPO object.
    cmbCampos->setVisible(false);
    cmbCampos->setCurrentIndex(0);
    cmbCodBarra->setCurrentIndex(0);
    cmbMoldura[0]->setCurrentIndex(0);
    cmbMoldura[1]->setCurrentIndex(0);
    // The drop-down list is wider than the box.
    cmbCampos->view()->setMinimumWidth(110);
    cmbObjeto->setCurrentIndex(0);
}

void Painel_Objeto::Monta_Imagens(QWidget* conteudo, QVBoxLayout* coluna) {
    fraFoto = new QGroupBox(QStringLiteral("Foto"), conteudo);
    fraFoto->setObjectName(QStringLiteral("fraFoto"));
    fraFoto->setAutoFillBackground(true);
    {
        auto* g = new QGridLayout(fraFoto);
        g->setContentsMargins(6, 4, 6, 6);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(4);
        auto* rotulo = new QLabel(QStringLiteral("Foto n."), fraFoto);
        g->addWidget(rotulo, 0, 0);
        // Starts at "1". Mostra writes the photo object's Foto_Num here.
        lblFotoNum = new QLabel(QStringLiteral("1"), fraFoto);
        lblFotoNum->setObjectName(QStringLiteral("lblFotoNum"));
        lblFotoNum->setToolTip(QStringLiteral("Número da foto"));
        lblFotoNum->setMinimumWidth(24);
        lblFotoNum->setAlignment(Qt::AlignCenter);
        g->addWidget(lblFotoNum, 0, 1);
        cmdFotoAnt = Botao_Imagem(fraFoto, QStringLiteral("<"), "cmdFotoAnt",
                                  QStringLiteral("Foto anterior da mesma pessoa"));
        cmdFotoProx = Botao_Imagem(fraFoto, QStringLiteral(">"), "cmdFotoProx",
                                   QStringLiteral("Próxima foto desta pessoa"));
        for (QPushButton* b : {cmdFotoAnt, cmdFotoProx})
            b->setFixedWidth(26);
        auto* setas = new QHBoxLayout;
        setas->setSpacing(2);
        setas->addStretch(1);
        setas->addWidget(cmdFotoAnt);
        setas->addWidget(cmdFotoProx);
        g->addLayout(setas, 0, 2);
        auto* teste = new QLabel(QStringLiteral("Foto para teste:"), fraFoto);
        g->addWidget(teste, 1, 0, 1, 3);
        cmdFotoAtualTeste = Botao_Imagem(fraFoto, QStringLiteral("Atual"), "cmdFotoAtualTeste",
                                         QStringLiteral("Coloca foto real para teste"));
        cmdFotoRealTeste = Botao_Imagem(fraFoto, QStringLiteral("Arquivo..."), "cmdFotoRealTeste", QString());
        cmdFotoTeste = Botao_Imagem(fraFoto, QStringLiteral("Fictícia"), "cmdFotoTeste",
                                    QStringLiteral("Coloca foto ficticia para teste"));
        auto* botoes = new QHBoxLayout;
        botoes->setSpacing(3);
        for (QPushButton* b : {cmdFotoAtualTeste, cmdFotoRealTeste, cmdFotoTeste})
            botoes->addWidget(b, 1);
        g->addLayout(botoes, 2, 0, 1, 3);
        // Column 2 takes the spare width, and its leading stretch pushes the arrow buttons to the
        // right edge.
        g->setColumnStretch(2, 1);
    }
    coluna->addWidget(fraFoto);

    fraPropriedadeImagem = new QGroupBox(QStringLiteral("Imagem"), conteudo);
    fraPropriedadeImagem->setObjectName(QStringLiteral("fraPropriedadeImagem"));
    fraPropriedadeImagem->setAutoFillBackground(true);
    {
        auto* h = new QHBoxLayout(fraPropriedadeImagem);
        h->setContentsMargins(6, 4, 6, 6);
        h->setSpacing(4);
        cmdEditarImagem = Botao_Imagem(fraPropriedadeImagem, QStringLiteral("Editar imagem"),
                                       "cmdEditarImagem", QStringLiteral("Editar a imagem"));
        cmdAtualizarImagem =
            Botao_Imagem(fraPropriedadeImagem, QStringLiteral("Atualizar"), "cmdAtualizarImagem",
                         QStringLiteral("Clique aqui após acabar a edição no outro programa."));
        // Hidden until Mostra_Atualizar_Imagem(true), which offers a refresh after the image has
        // been edited in another program.
        cmdAtualizarImagem->setVisible(false);
        h->addWidget(cmdEditarImagem, 1);
        h->addWidget(cmdAtualizarImagem, 1);
    }
    coluna->addWidget(fraPropriedadeImagem);
}

void Painel_Objeto::Mostra_Amostra_Fonte(QLabel* amostra, const Fonte_Objeto& f) {
    // An empty name shows "Exemplo" and keeps the family the label already has, which can be a
    // previous object's. Likewise, a size of 0 or less keeps the current point size. Bold, italic
    // and colour are always set.
    amostra->setText(f.Nome.isEmpty() ? QStringLiteral("Exemplo") : f.Nome);
    amostra->setToolTip(f.Nome);
    QFont fonte = amostra->font();
    if (!f.Nome.isEmpty())
        fonte.setFamily(f.Nome);
    fonte.setBold(f.Negrito);
    fonte.setItalic(f.Italico);
    if (f.Tamanho > 0)
        fonte.setPointSize(f.Tamanho);
    amostra->setFont(fonte);
    Define_Cor_Texto(amostra, f.Cor);
}

void Painel_Objeto::Preenche_Digitos(int16_t tipo) {
    // An unknown type returns before clearing, so the previous digit list stays in place.
    const Tipo_Codigo_Barras* t = Tipo_Codigo_Barras_De(tipo);
    if (!t)
        return;
    const QSignalBlocker b(cmbDigitos);
    cmbDigitos->clear();
    cmbDigitos->addItems(t->Lista_Digitos());
    // No digit count is selected here. Mostra selects the object's count afterwards by matching
    // its text.
    cmbDigitos->setCurrentIndex(-1);
}

void Painel_Objeto::Esconde_Quadros() {
    // The kept object is dropped first. fraObjeto is not in the list, so the kind and position
    // boxes stay visible.
    objeto_.reset();
    for (QWidget* w :
         {static_cast<QWidget*>(fraCampo), static_cast<QWidget*>(fraFoto), static_cast<QWidget*>(fraTexto),
          static_cast<QWidget*>(fraForma), static_cast<QWidget*>(fraCodBarr1),
          static_cast<QWidget*>(cmbCampos), static_cast<QWidget*>(fraPropriedadeImagem)})
        w->setVisible(false);
}

void Painel_Objeto::Limpa() {
    Esconde_Quadros();
    // Leaves the OBJETO frame visible but empty, with its kind list at item 0.
    for (int k = 0; k < 4; ++k)
        txtX[k]->clear();
    Seleciona(cmbObjeto, 0);
}

void Painel_Objeto::Mostra(const Objeto_Cartao& o) {
    // Esconde_Quadros resets objeto_, so the copy must be stored after it. In the other order,
    // objeto_ would be empty for Arruma_Quadro_Texto below.
    Esconde_Quadros();
    objeto_ = o;
    // The kind value is used directly as the list index. A value past the end of the list leaves
    // the kind blank.
    Seleciona(cmbObjeto, o.Tipo);

    switch (o.Tipo) {
        case Tipo_Objeto::FOTO: {
            fraFoto->setVisible(true);
            lblFotoNum->setText(QString::number(Le_Imagem(o).Foto_Num));
            break;
        }
        case Tipo_Objeto::IMAGEM:
            fraPropriedadeImagem->setVisible(true);
            break;
        case Tipo_Objeto::TEXTO:
            fraTexto->setVisible(true);
            break;
        case Tipo_Objeto::CAMPO:
            fraCampo->setVisible(true);
            cmbCampos->setVisible(true);
            // Numero_Campo indexes the field names given to the constructor. An out-of-range
            // number leaves the field list blank.
            Seleciona(cmbCampos, Le_Campo(o).Numero_Campo);
            break;
        case Tipo_Objeto::RETA:
            fraForma->setTitle(QStringLiteral("Reta"));
            fraForma->setVisible(true);
            // A line has no shape choice, so the list is hidden here. The FORMAS case shows it
            // again because the frame is shared.
            cmbForma->setVisible(false);
            break;
        case Tipo_Objeto::FORMAS:
            fraForma->setTitle(QStringLiteral("Moldura"));
            fraForma->setVisible(true);
            cmbForma->setVisible(true);
            break;
        // Any other kind shows only the OBJETO frame.
        default:
            break;
    }

    // Position: a line's two end points, every other kind its box.
    if (o.Tipo == Tipo_Objeto::RETA) {
        const Vista_Reta r = Le_Reta(o);
        Mostra_Posicao(r.Inicio.x(), r.Inicio.y());
        Mostra_Tamanho(r.Fim.x(), r.Fim.y());
    } else {
        const Caixa_Objeto c = Le_Caixa(o);
        Mostra_Posicao(c.X, c.Y);
        Mostra_Tamanho(c.Largura, c.Altura);
    }

    if (o.Tipo == Tipo_Objeto::CAMPO) {
        const Vista_Campo c = Le_Campo(o);
        const Aparencia_Texto a = Le_Aparencia(o);
        Mostra_Amostra_Fonte(lblFonte[2], c.Fonte_Valor);
        Mostra_Amostra_Fonte(lblFonte[1], c.Fonte_Titulo);
        Seleciona(cmbMoldura[0], a.Moldura.Tipo);
        Texto_Caixa(txtTitulo, c.Titulo);
        Marca_Caixa(chkCentralizar, c.Centralizar);
        Marca_Caixa(chkDimiFonte, c.Dim_Automatico);
        Marca_Caixa(chkFundoTransparente, a.Fundo_Transparente);
        Seleciona(cmbOrientacao[1], a.Orientacao);
        // A type that Tipo_Codigo_Barras_De does not recognise counts as no barcode. The list then
        // shows item 0, the frame choice is enabled and the barcode properties button is disabled.
        const bool barras = Tipo_Codigo_Barras_De(c.Tipo_Barras) != nullptr;
        Seleciona(cmbCodBarra, barras ? Posicao_Tipo_Codigo_Barras(c.Tipo_Barras) : 0);
        cmbMoldura[0]->setEnabled(!barras);
        cmdCodBarrasProp->setEnabled(barras);
        if (barras) {
            const Vista_Barras b = Le_Barras(o);
            // The digit list must be filled before the count is selected, because findText
            // searches the list just built. For example, Digitos 8 selects the "8" item if this
            // type lists it; otherwise the result is -1 and the box is blank.
            Preenche_Digitos(b.Tipo);
            Define_Cor_Fundo(lblCorBarra, b.Cor_Barra);
            Define_Cor_Fundo(lblCorEspaco, b.Cor_Espaco);
            Seleciona(cmbDigitos, cmbDigitos->findText(QString::number(b.Digitos), Qt::MatchExactly));
            Texto_Caixa(txtFina, Texto_Largura(b.Barra_Fina));
            Texto_Caixa(txtBarras, Texto_Largura(b.Barra_Grossa));
            Texto_Caixa(txtEspFina, Texto_Largura(b.Espaco_Fino));
            Texto_Caixa(txtEspGross, Texto_Largura(b.Espaco_Grosso));
            // Thick spaces apply only to types whose descriptor sets Usa_Espaco_Grosso. For other
            // types, the box and its label are greyed out but keep their text.
            const bool largo = Tipo_Codigo_Barras_De(b.Tipo)->Usa_Espaco_Grosso;
            lblEspacosGrossos->setEnabled(largo);
            txtEspGross->setEnabled(largo);
            Seleciona(cmbTipoDigito, b.Tipo_Digito);
        }
    } else if (o.Tipo == Tipo_Objeto::TEXTO) {
        const Vista_Texto t = Le_Texto(o);
        const Aparencia_Texto a = Le_Aparencia(o);
        Seleciona(cmbFuncao, t.Funcao);
        // The current index, not t.Funcao, decides the layout. A Funcao outside the three items
        // was cleared to -1 by Seleciona and shows as fixed text. objeto_ is already set when
        // Arruma_Quadro_Texto reads it.
        Arruma_Quadro_Texto(cmbFuncao->currentIndex());
        Mostra_Amostra_Fonte(lblFonte[0], t.Fonte);
        Seleciona(cmbMoldura[1], a.Moldura.Tipo);
        Seleciona(cmbOrientacao[0], a.Orientacao);
        Texto_Caixa(txtTexto, t.Texto);
        // Numbering values are written only for a non-fixed function. In fixed mode, the numbering
        // boxes keep whatever they held and stay hidden.
        if (cmbFuncao->currentIndex() > 0) {
            const Vista_Numeracao n = Le_Numeracao(o);
            Texto_Caixa(txtTextoDe, QString::number(n.Inicio));
            Texto_Caixa(txtTextoDigitos, QString::number(n.Digitos));
            Marca_Caixa(chkZerosEsquerda, n.Zeros_a_Esquerda);
            Marca_Caixa(chkRepetir, n.Nao_Repetir);
            Texto_Caixa(txtTextoAte, n.Passo_Ou_Limite);
        }
        Marca_Caixa(chkFundoTransparente2, a.Fundo_Transparente);
    }

    // The frame colour and thickness samples, whatever the kind.
    int16_t espessura = 1;
    uint32_t corLinha = 0;
    // A line or a frame keeps its colour and thickness in its own data. Every other kind takes
    // them from its appearance's frame.
    switch (o.Tipo) {
        case Tipo_Objeto::RETA: {
            const Vista_Reta r = Le_Reta(o);
            espessura = r.Espessura;
            corLinha = r.Cor;
            break;
        }
        case Tipo_Objeto::FORMAS: {
            const Vista_Forma f = Le_Forma(o);
            espessura = f.Espessura;
            corLinha = f.Cor;
            break;
        }
        default: {
            const Moldura_Objeto_Vista m = Le_Aparencia(o).Moldura;
            espessura = m.Espessura;
            corLinha = m.Cor;
            break;
        }
    }
    // The same colour goes to all three colour samples, and the same thickness to all three
    // labels, whichever frame is visible.
    for (int k = 0; k < 3; ++k)
        Define_Cor_Fundo(lblCor[k], corLinha);
    Mostra_Espessura(espessura);

    if (o.Tipo == Tipo_Objeto::FORMAS) {
        const int16_t forma = Le_Forma(o).Forma;
        // For example, Forma 4 selects index 1, "Arredondada", while Forma 2 selects -1 and shows
        // a blank box.
        Seleciona(cmbForma, forma == 0 ? 0 : forma == 4 ? 1 : -1);
    }
}

void Painel_Objeto::Mostra_Espessura(int16_t espessura) {
    for (int k = 0; k < 3; ++k) {
        // espessuras_ keeps the number alongside the label text, with the same value for all three
        // frames.
        espessuras_[k] = espessura;
        lblGrossura[k]->setText(QString::number(espessura));
    }
}

void Painel_Objeto::Arruma_Quadro_Texto(int funcao) {
    // funcao of 0 or less covers both the fixed-text index 0 and a cleared -1 selection.
    const bool fixo = funcao <= 0;
    for (QWidget* w : {static_cast<QWidget*>(lblTextoDe), static_cast<QWidget*>(lblTextoAte),
                       static_cast<QWidget*>(lblTextoDigito), static_cast<QWidget*>(txtTextoDe),
                       static_cast<QWidget*>(txtTextoAte), static_cast<QWidget*>(txtTextoDigitos)})
        w->setVisible(!fixo);
    // Both checkboxes are hidden in every layout.
    chkRepetir->setVisible(false);
    chkZerosEsquerda->setVisible(false);
    lblTextoFixo->setVisible(fixo);
    txtTexto->setVisible(fixo);
    if (fixo) {
        lblTextoFixo->setText(QStringLiteral("texto fixo"));
        return;
    }
    // Serial labels the second box "somar" and other numbering functions label it "até". The box
    // keeps the Largura_Texto_Ate length limit either way.
    lblTextoAte->setText(funcao == Funcao_Texto::Serial ? QStringLiteral("somar") : QStringLiteral("até"));
    // When Mostrando confirms a text object, the numbering boxes are refilled from objeto_.
    // Switching the function then brings back the object's own values instead of what was typed.
    // Without that, the boxes keep their contents.
    if (Mostrando({Tipo_Objeto::TEXTO})) {
        const Vista_Numeracao n = Le_Numeracao(*objeto_);
        Texto_Caixa(txtTextoDe, QString::number(n.Inicio));
        Texto_Caixa(txtTextoAte, n.Passo_Ou_Limite);
        Texto_Caixa(txtTextoDigitos, QString::number(n.Digitos));
    }
}

void Painel_Objeto::Mostra_Posicao(int x, int y) {
    // The boxes take whole numbers. For a line, Mostra passes the start point here and the end
    // point to Mostra_Tamanho.
    txtX[0]->setText(QString::number(x));
    txtX[1]->setText(QString::number(y));
}

void Painel_Objeto::Mostra_Tamanho(int largura, int altura) {
    txtX[2]->setText(QString::number(largura));
    txtX[3]->setText(QString::number(altura));
}

void Painel_Objeto::Mostra_Atualizar_Imagem(bool mostrar) {
    cmdAtualizarImagem->setVisible(mostrar);
}

Fonte_Objeto Painel_Objeto::Fonte_Titulo() const {
    const QFont amostra = lblFonte[1]->font();
    // The title font is read back from its sample label, so that label holds the value Mostra
    // wrote. The point size passes through Arredonda before it narrows to int16_t, and the colour
    // comes from the label's text colour.
    return {amostra.family(), static_cast<int16_t>(Arredonda(amostra.pointSizeF())), amostra.bold(),
            amostra.italic(), Cor_Texto_De(lblFonte[1])};
}

// ---------------------------------------------------------------------------------------
// The colour scheme

QList<QWidget*> Painel_Objeto::Cores_Proprias() const {
    // Lists the labels whose colours carry the object's values (the three font samples and three
    // line-colour samples) together with the banner.
    return {lblFonte[0], lblFonte[1], lblFonte[2], lblCor[0], lblCor[1], lblCor[2], lblTituloObjeto};
}

void Painel_Objeto::Valores_em_Preto(bool tudo) {
    // With tudo set, all three font samples and all three thickness labels turn black. Otherwise
    // only lblGrossura 0 and 1, the shape's and the field's, are changed.
    if (tudo) {
        for (QLabel* l :
             {lblFonte[0], lblFonte[1], lblFonte[2], lblGrossura[0], lblGrossura[1], lblGrossura[2]})
            Define_Cor_Texto(l, 0x000000);
    } else {
        for (QLabel* l : {lblGrossura[0], lblGrossura[1]})
            Define_Cor_Texto(l, 0x000000);
    }
}

void Painel_Objeto::Define_Estilo_Titulo(const QString& estilo) {
    lblTituloObjeto->setStyleSheet(estilo);
}

void Painel_Objeto::resizeEvent(QResizeEvent* evento) {
    QFrame::resizeEvent(evento);
    // Only the width follows the panel, so the banner always spans it while keeping its 18-pixel
    // height from the constructor.
    lblTituloObjeto->resize(width(), lblTituloObjeto->height());
}

}  // namespace vestrel
