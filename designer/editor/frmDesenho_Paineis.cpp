// The designer's toolbars, its popup file menu and the two property panels.

#include "designer/editor/Icones_Desenho.h"
#include "designer/editor/frmDesenho.h"

#include "core/Configuracao.h"
#include "core/Numeros.h"
#include "core/ui/Cores.h"
#include "designer/model/Recentes.h"
#include "designer/render/Tipos_Barras.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vestrel {

namespace {

constexpr int Altura_Barra_Arquivo = 44;
constexpr int Largura_Barra_Objetos = 44;

QLabel* Rotulo(QWidget* pai, const QString& texto, const char* nome = nullptr) {
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

QLineEdit* Caixa(QWidget* pai, const char* nome, int largura = 0) {
    auto* t = new QLineEdit(pai);
    t->setObjectName(QLatin1String(nome));
    if (largura > 0)
        t->setFixedWidth(largura);
    return t;
}

QComboBox* Lista(QWidget* pai, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QCheckBox* Marca(QWidget* pai, const QString& texto, const char* nome) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QPushButton* Botao(QWidget* pai, const QString& texto, const char* nome, const QString& dica = {}) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QGroupBox* Quadro_Grupo(QWidget* pai, const QString& titulo, const char* nome) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    g->setAutoFillBackground(true);
    return g;
}

// A colour sample: a small box whose back colour shows the colour.
QLabel* Amostra_Cor(QWidget* pai, const QString& nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFixedSize(22, 18);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    Define_Cor_Fundo(l, 0x000000);
    return l;
}

// The font sample "Exemplo" on a white ground.
QLabel* Amostra_Fonte(QWidget* pai, const QString& nome) {
    auto* l = new QLabel(QStringLiteral("Exemplo"), pai);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAutoFillBackground(true);
    l->setMinimumHeight(22);
    l->setFont(QFont(QStringLiteral("Arial"), 8));
    Define_Cor_Fundo(l, 0xFFFFFF);
    Define_Cor_Texto(l, 0x000000);
    return l;
}

// A title banner: bold text on the list colour across its panel.
QLabel* Banner(QWidget* pai, const QString& texto, const char* nome) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setAutoFillBackground(true);
    l->setIndent(6);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The thickness value with its arrows; a held arrow repeats its step.
QWidget* Espessura(QWidget* pai, QLabel*& valor, const QString& nomeValor, QToolButton*& cima,
                   const char* acima, QToolButton*& baixo, const char* abaixo) {
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    valor = new QLabel(QStringLiteral("1"), w);
    valor->setObjectName(nomeValor);
    valor->setAlignment(Qt::AlignCenter);
    valor->setFixedSize(28, 20);
    valor->setFrameShape(QFrame::StyledPanel);
    valor->setAutoFillBackground(true);
    Define_Cor_Fundo(valor, 0xFFFFFF);
    cima = new QToolButton(w);
    cima->setObjectName(QLatin1String(acima));
    cima->setText(QStringLiteral("▲"));
    cima->setFixedSize(18, 20);
    baixo = new QToolButton(w);
    baixo->setObjectName(QLatin1String(abaixo));
    baixo->setText(QStringLiteral("▼"));
    baixo->setFixedSize(18, 20);
    for (QToolButton* b : {cima, baixo}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(300);
        b->setAutoRepeatInterval(110);
    }
    h->addWidget(valor);
    h->addWidget(cima);
    h->addWidget(baixo);
    h->addStretch(1);
    return w;
}

QPushButton* Botao_Pequeno(QWidget* pai, const QString& texto, const QString& nome, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    b->setFixedHeight(20);
    return b;
}

// The font and colour buttons under a font sample.
QWidget* Botoes_Fonte_Cor(QWidget* pai, QPushButton*& fonte, const QString& nomeFonte, QPushButton*& cor,
                          const QString& nomeCor) {
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    fonte = Botao_Pequeno(w, QStringLiteral("Fonte"), nomeFonte, QStringLiteral("Escolher a fonte"));
    cor = Botao_Pequeno(w, QStringLiteral("Cor"), nomeCor, QStringLiteral("Escolher a cor do texto"));
    h->addWidget(fonte);
    h->addWidget(cor);
    return w;
}

// A colour sample with the button that changes it.
QWidget* Cor_com_Botao(QWidget* pai, QLabel* amostra, QPushButton*& cor, const QString& nomeCor) {
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    amostra->setParent(w);
    cor = Botao_Pequeno(w, QStringLiteral("Cor"), nomeCor, QStringLiteral("Escolher a cor da linha"));
    cor->setFixedWidth(40);
    h->addWidget(amostra);
    h->addWidget(cor);
    h->addStretch(1);
    return w;
}

}  // namespace

QAction* frmDesenho::Botao_Arquivo(const QString& chave) const {
    for (QAction* a : tlbArquivo->actions())
        if (a->data().toString() == chave)
            return a;
    return nullptr;
}

QAction* frmDesenho::Botao_Objeto(const QString& chave) const {
    for (QAction* a : tlb1->actions())
        if (a->data().toString() == chave)
            return a;
    return nullptr;
}

void frmDesenho::Monta_Barras() {
    picTlbArquivo = new QFrame(this);
    picTlbArquivo->setObjectName(QStringLiteral("picTlbArquivo"));
    picTlbArquivo->setAutoFillBackground(true);
    picTlbArquivo->setGeometry(0, 0, 800, Altura_Barra_Arquivo);
    auto* linha = new QHBoxLayout(picTlbArquivo);
    linha->setContentsMargins(4, 2, 4, 2);
    linha->setSpacing(6);
    cmdPag = Botao(picTlbArquivo, QStringLiteral("&Menu"), "cmdPag", QStringLiteral("Páginas"));
    cmdPag->setFixedHeight(34);
    cmdPag->setMinimumWidth(64);
    connect(cmdPag, &QPushButton::clicked, this, [this] { cmdPag_Click(); });
    linha->addWidget(cmdPag);
    tlbArquivo = new QToolBar(picTlbArquivo);
    tlbArquivo->setObjectName(QStringLiteral("tlbArquivo"));
    tlbArquivo->setIconSize(QSize(28, 28));
    tlbArquivo->setMovable(false);
    const struct {
        const char* chave;
        const char* dica;
    } botoes[] = {{"NOVO", "NOVO"},   {"ABRIR", "ABRIR"},         {"SALVAR", "SALVAR"},
                  {nullptr, nullptr}, {"IMPRIMIR", "IMPRIMIR"},   {"VISUALIZAR", "VISUALIZAR"},
                  {nullptr, nullptr}, {"EXCLUIR", "EXCLUIR"},     {nullptr, nullptr},
                  {"AJUDA", "AJUDA"}, {"HOME", "TELA PRINCIPAL"}, {"FECHAR", "FECHAR"}};
    for (const auto& b : botoes) {
        if (!b.chave) {
            tlbArquivo->addSeparator();
            continue;
        }
        const QString chave = QLatin1String(b.chave);
        QAction* a = tlbArquivo->addAction(Icone_Desenho(chave), QString());
        a->setData(chave);
        a->setObjectName(QStringLiteral("tlbArquivo_") + chave);
        a->setToolTip(QString::fromUtf8(b.dica));
        connect(a, &QAction::triggered, this, [this, chave] { tlbArquivo_ButtonClick(chave); });
    }
    linha->addWidget(tlbArquivo);
    linha->addStretch(1);

    picTlbEdicao = new QFrame(this);
    picTlbEdicao->setObjectName(QStringLiteral("picTlbEdicao"));
    picTlbEdicao->setAutoFillBackground(true);
    picTlbEdicao->setGeometry(0, Altura_Barra_Arquivo, Largura_Barra_Objetos, 406);
    auto* coluna = new QVBoxLayout(picTlbEdicao);
    coluna->setContentsMargins(2, 4, 2, 4);
    tlb1 = new QToolBar(picTlbEdicao);
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setOrientation(Qt::Vertical);
    tlb1->setIconSize(QSize(28, 28));
    tlb1->setMovable(false);
    for (const char* c : {"FOTO", "IMAGEM", "TEXTO", "CAMPO", "RETA", "MOLDURA", "IMAGEMFUNDO", "LOGO"}) {
        const QString chave = QLatin1String(c);
        QAction* a = tlb1->addAction(Icone_Desenho(chave), QString());
        a->setData(chave);
        a->setObjectName(QStringLiteral("tlb1_") + chave);
        a->setToolTip(chave == QLatin1String("IMAGEMFUNDO") ? QStringLiteral("IMAGEM DE FUNDO") : chave);
        connect(a, &QAction::triggered, this, [this, chave] { tlb1_ButtonClick(chave); });
    }
    coluna->addWidget(tlb1);
    coluna->addStretch(1);
}

void frmDesenho::Monta_Menu() {
    mn_Arquivo = new QMenu(QStringLiteral("Arquivo"), this);
    mn_Arquivo->setObjectName(QStringLiteral("mn_Arquivo"));
    auto entrada = [this](const char* nome, const QString& texto, auto acao) {
        QAction* a = mn_Arquivo->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    mn_Arquivo_Novo = entrada("mn_Arquivo_Novo", QStringLiteral("&Novo"), [this] { Novo_Cartao(); });
    mn_Arquivo_Abrir = entrada("mn_Arquivo_Abrir", QStringLiteral("&Abrir"), [this] { tb_Abrir(QString()); });
    mn_Arquivo_Salvar = entrada("mn_Arquivo_Salvar", QStringLiteral("&Salvar"),
                                [this] { tlbArquivo_ButtonClick(QStringLiteral("SALVAR")); });
    mn_Arquivo_Salvar_Como = entrada("mn_Arquivo_Salvar_Como", QStringLiteral("Salvar &Como"),
                                     [this] { mn_Arquivo_Salvar_Como_Click(); });
    mn_Arquivo->addSeparator();
    mn_Arquivo_Imprimir = entrada("mn_Arquivo_Imprimir", QStringLiteral("&Imprimir"),
                                  [this] { tlbArquivo_ButtonClick(QStringLiteral("IMPRIMIR")); });
    mn_Arquivo_Visualizar = entrada("mn_Arquivo_Visualizar", QStringLiteral("Pré &Visualizar"),
                                    [this] { tlbArquivo_ButtonClick(QStringLiteral("VISUALIZAR")); });
    mn_Arquivo->addSeparator();
    mn_Arquivo_Excluir =
        entrada("mn_Arquivo_Excluir", QStringLiteral("&Excluir"), [this] { Exclui_Cartao(); });
    mn_Arquivo->addSeparator();
    mn_Arquivo_Ajuda = entrada("mn_Arquivo_Ajuda", QStringLiteral("A&juda"),
                               [this] { tlbArquivo_ButtonClick(QStringLiteral("AJUDA")); });
    mn_Arquivo_Fechar = entrada("mn_Arquivo_Fechar", QStringLiteral("&Fechar"), [this] { Fecha_Desenho(); });
    mn_Arquivo->addSeparator();
    for (int i = 0; i < 5; ++i) {
        QAction* a = mn_Arquivo->addAction(QString());
        a->setObjectName(QStringLiteral("mn_Arquivo_Recente_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mn_Arquivo_Recente_Click(i); });
        mn_Arquivo_Recente[i] = a;
    }
}

void frmDesenho::Mostra_Recentes(const QStringList& entradas) {
    for (int i = 0; i < 5; ++i) {
        const QString caminho = i < entradas.size() ? entradas[i] : QString();
        // An "&" in a path is shown as it is, not as a mnemonic.
        QString mostrado = caminho;
        mn_Arquivo_Recente[i]->setText(mostrado.replace(QLatin1Char('&'), QStringLiteral("&&")));
        mn_Arquivo_Recente[i]->setData(caminho);
        mn_Arquivo_Recente[i]->setVisible(true);
    }
}

void frmDesenho::Monta_Painel_Objeto() {
    picPropriedades = new QFrame(this);
    picPropriedades->setObjectName(QStringLiteral("picPropriedades"));
    picPropriedades->setAutoFillBackground(true);
    // The panels' small type keeps every control of a frame inside its designed width.
    picPropriedades->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    Define_Cor_Fundo(picPropriedades, 0xC0C0C0);
    lblTituloObjeto = Banner(picPropriedades, QStringLiteral("Propriedades do Objeto"), "lblTituloObjeto");
    lblTituloObjeto->setGeometry(0, 0, 214, 18);

    auto* conteudo = new QWidget(picPropriedades);
    conteudo->setObjectName(QStringLiteral("picPropriedadesConteudo"));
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
        cmbObjeto->setEnabled(false);
        g->addWidget(cmbObjeto, 0, 0, 1, 4);
        const char* rotulos[] = {"x", "y", "Larg.", "Alt."};
        for (int i = 0; i < 4; ++i) {
            g->addWidget(Rotulo(fraObjeto, QString::fromUtf8(rotulos[i]), nullptr), 1, i, Qt::AlignHCenter);
            txtX[i] = Caixa(fraObjeto, "txtX", 42);
            txtX[i]->setObjectName(QStringLiteral("txtX_%1").arg(i));
            txtX[i]->setEnabled(false);
            txtX[i]->setAlignment(Qt::AlignRight);
            g->addWidget(txtX[i], 2, i);
        }
    }
    coluna->addWidget(fraObjeto);

    Monta_Quadros_Imagem(conteudo, coluna);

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
        chkZerosEsquerda->setVisible(false);
        chkRepetir = Marca(fraTexto, QStringLiteral("não repetir"), "chkRepetir");
        g->addWidget(chkRepetir, 4, 2, 1, 2);
        g->addWidget(Rotulo(fraTexto, QStringLiteral("orientação")), 5, 0, 1, 2);
        cmbOrientacao[0] = Lista(fraTexto, "cmbOrientacao_0");
        g->addWidget(cmbOrientacao[0], 5, 2, 1, 2);
        chkFundoTransparente2 =
            Marca(fraTexto, QStringLiteral("Fundo Transparente"), "chkFundoTransparente2");
        g->addWidget(chkFundoTransparente2, 6, 0, 1, 4);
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
    fraCodBarr1->setGeometry(0, 200, 198, fraCodBarr1->sizeHint().height());

    // Print parameters of a run and the print-quality box: never shown.
    fraImpressao = Quadro_Grupo(picPropriedades, QStringLiteral("Impressão"), "fraImpressao");
    {
        auto* g = new QGridLayout(fraImpressao);
        g->addWidget(Rotulo(fraImpressao, QStringLiteral("Cópias")), 0, 0);
        lblCopias = Rotulo(fraImpressao, QStringLiteral("1"), "lblCopias");
        g->addWidget(lblCopias, 0, 1);
        g->addWidget(Rotulo(fraImpressao, QStringLiteral("Pos.Ini.")), 1, 0);
        lblPosicao = Rotulo(fraImpressao, QStringLiteral("1"), "lblPosicao");
        g->addWidget(lblPosicao, 1, 1);
        lblPessoas = Rotulo(fraImpressao, QStringLiteral("1"), "lblPessoas");
        g->addWidget(lblPessoas, 2, 1);
        g->addWidget(Rotulo(fraImpressao, QStringLiteral("Modo de impressão")), 3, 0);
        cmbTipoImpressao = Lista(fraImpressao, "cmbTipoImpressao");
        g->addWidget(cmbTipoImpressao, 3, 1);
    }
    fraImpressao->setGeometry(8, 451, 198, 120);
    fraImpressao->setVisible(false);

    // The reference label of the colour scheme.
    Label1 = Rotulo(picPropriedades, QString(), "Label1");
    Label1->setGeometry(0, 0, 1, 1);
    Label1->setVisible(false);
    Define_Cor_Texto(Label1, 0xFFFFFF);

    Liga_Painel_Objeto();

    for (QWidget* w : {static_cast<QWidget*>(fraFoto), static_cast<QWidget*>(fraPropriedadeImagem),
                       static_cast<QWidget*>(fraTexto), static_cast<QWidget*>(fraCampo),
                       static_cast<QWidget*>(fraForma), static_cast<QWidget*>(fraCodBarr1)})
        w->setVisible(false);
}

void frmDesenho::Monta_Painel_Cartao() {
    picPropriedadesCartao = new QFrame(this);
    picPropriedadesCartao->setObjectName(QStringLiteral("picPropriedadesCartao"));
    picPropriedadesCartao->setAutoFillBackground(true);
    Define_Cor_Fundo(picPropriedadesCartao, 0x404040);
    lblTituloCartao =
        Banner(picPropriedadesCartao, QStringLiteral("Propriedades do Cartão"), "lblTituloCartao");
    lblTituloCartao->setGeometry(0, 0, 803, 16);

    auto* conteudo = new QWidget(picPropriedadesCartao);
    conteudo->setObjectName(QStringLiteral("picPropriedadesCartaoConteudo"));
    conteudo->setGeometry(8, 18, 788, 76);
    auto* g = new QGridLayout(conteudo);
    g->setContentsMargins(0, 2, 0, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    g->addWidget(Rotulo(conteudo, QStringLiteral("nome:")), 0, 0);
    lblNomeCartao = Rotulo(conteudo, QString(), "lblNomeCartao");
    lblNomeCartao->setAutoFillBackground(true);
    lblNomeCartao->setFrameShape(QFrame::StyledPanel);
    lblNomeCartao->setMinimumHeight(22);
    lblNomeCartao->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Define_Cor_Fundo(lblNomeCartao, 0xE0E0E0);
    Define_Cor_Texto(lblNomeCartao, 0x000000);
    g->addWidget(lblNomeCartao, 0, 1, 1, 5);
    g->addWidget(Rotulo(conteudo, QStringLiteral("modelo de papel:")), 0, 6);
    txtModeloPapel = Caixa(conteudo, "txtModeloPapel");
    txtModeloPapel->setReadOnly(true);
    g->addWidget(txtModeloPapel, 0, 7, 1, 2);
    const QString dicaModelo = QStringLiteral("Informar o modelo de papel a ser usado com este cartão.");
    cmdModeloPapel = Botao(conteudo, QStringLiteral("..."), "cmdModeloPapel", dicaModelo);
    cmdModeloPapel->setFixedWidth(30);
    g->addWidget(cmdModeloPapel, 0, 9);
    cmdModeloPapelEditar = Botao(conteudo, QStringLiteral("Editar"), "cmdModeloPapelEditar", dicaModelo);
    g->addWidget(cmdModeloPapelEditar, 0, 10);

    cmdMudar =
        Botao(conteudo, QStringLiteral("Tamanho"), "cmdMudar", QStringLiteral("Mudar o tamanho do cartão"));
    connect(cmdMudar, &QPushButton::clicked, this, [this] { Muda_Tamanho_Cartao(); });
    g->addWidget(cmdMudar, 1, 0);
    txtX[4] = Caixa(conteudo, "txtX_4", 52);
    txtX[5] = Caixa(conteudo, "txtX_5", 52);
    for (QLineEdit* t : {txtX[4], txtX[5]}) {
        t->setEnabled(false);
        t->setAlignment(Qt::AlignRight);
    }
    g->addWidget(txtX[4], 1, 1);
    g->addWidget(Rotulo(conteudo, QStringLiteral("x")), 1, 2, Qt::AlignCenter);
    g->addWidget(txtX[5], 1, 3);
    g->addWidget(Rotulo(conteudo, QStringLiteral("mm")), 1, 4);
    cmdEditar = Botao(conteudo, QStringLiteral("Editar fundo"), "cmdEditar",
                      QStringLiteral("Editar a imagem de fundo usando o programa associado ao tipo BMP."));
    g->addWidget(cmdEditar, 1, 5);
    cmdEditarAtualizar = Botao(conteudo, QStringLiteral("Atualizar"), "cmdEditarAtualizar",
                               QStringLiteral("Clique aqui após acabar a edição no outro programa."));
    cmdEditarAtualizar->setVisible(false);
    g->addWidget(cmdEditarAtualizar, 1, 6);
    cmdExcluirFundo = Botao(conteudo, QStringLiteral("Excluir fundo"), "cmdExcluirFundo",
                            QStringLiteral("Exclui a imagem de fundo do cartão"));
    g->addWidget(cmdExcluirFundo, 1, 7);
    cmdVerso = Botao(conteudo, QStringLiteral("Frente / Verso"), "cmdVerso",
                     QStringLiteral("Para trabalhar o verso do cartão, ou voltar a trabalhar a frente."));
    cmdVerso->setAutoFillBackground(true);
    connect(cmdVerso, &QPushButton::clicked, this, [this] { cmdVerso_Click(); });
    g->addWidget(cmdVerso, 1, 8, 1, 3);

    auto* marcas = new QHBoxLayout;
    marcas->setSpacing(18);
    chkVerso_ao_lado = Marca(conteudo, QStringLiteral("Verso ao lado"), "chkVerso_ao_lado");
    chkDuplex = Marca(conteudo, QStringLiteral("Duplex"), "chkDuplex");
    chkNaoImagemFundo = Marca(conteudo, QStringLiteral("Não Imprimir Imagem de fundo"), "chkNaoImagemFundo");
    for (QCheckBox* c : {chkVerso_ao_lado, chkDuplex, chkNaoImagemFundo})
        connect(c, &QCheckBox::clicked, this, [this, c] { Marca_Opcao_Cartao(c); });
    marcas->addWidget(chkVerso_ao_lado);
    marcas->addWidget(chkDuplex);
    marcas->addWidget(chkNaoImagemFundo);
    marcas->addStretch(1);
    g->addLayout(marcas, 2, 1, 1, 10);
    g->setColumnStretch(7, 1);
}

void frmDesenho::Cores_Projetadas() {
    // White texts on black frames over the panels' greys; the samples and value boxes in black.
    for (QFrame* painel : {picPropriedades, picPropriedadesCartao}) {
        for (QWidget* w : painel->findChildren<QWidget*>()) {
            if (qobject_cast<QGroupBox*>(w)) {
                Define_Cor_Fundo(w, 0x000000);
                Define_Cor_Texto(w, 0xFFFFFF);
            } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QLabel*>(w)) {
                Define_Cor_Texto(w, 0xFFFFFF);
            }
        }
    }
    for (QLabel* l : {lblNomeCartao, lblFonte[0], lblFonte[1], lblFonte[2], lblGrossura[0], lblGrossura[1],
                      lblGrossura[2], lblCopias, lblPosicao, lblPessoas})
        Define_Cor_Texto(l, 0x000000);
    Define_Cor_Fundo(picTlbArquivo, 0x000000);
    Define_Cor_Fundo(picTlbEdicao, 0x000000);
    // The toolbar buttons stand on light tiles, whatever the strips' colour.
    const QString botoes = QStringLiteral(
        "QToolButton { background: rgba(255,255,255,215); border: 1px solid rgba(0,0,0,60); border-radius: "
        "5px;"
        " margin: 2px; padding: 2px; }"
        "QToolButton:hover { background: white; border-color: rgba(0,0,0,140); }"
        "QToolButton:pressed { background: #d8e4f4; }"
        "QToolButton:disabled { background: rgba(255,255,255,90); }"
        "QToolBar { background: transparent; border: none; spacing: 2px; }"
        "QToolBar::separator { width: 10px; height: 10px; }");
    tlbArquivo->setStyleSheet(botoes);
    tlb1->setStyleSheet(botoes);
}

// The title banners: the panel's name in bold on a band from the list colour to the background.
void frmDesenho::Cores_Banners() {
    const QColor de = CorParaQColor(Config().cor_lista);
    const QColor ate = CorParaQColor(static_cast<uint32_t>(Config().cor_fundo));
    const QColor texto = CorParaQColor(static_cast<uint32_t>(Config().cor_frente));
    const QString estilo = QStringLiteral(
                               "QLabel { color: %1; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                               "stop:0 %2, stop:1 %3); border-bottom: 1px solid rgba(0,0,0,90); }")
                               .arg(texto.name(), de.name(), ate.name());
    lblTituloObjeto->setStyleSheet(estilo);
    lblTituloCartao->setStyleSheet(estilo);
}

void frmDesenho::Preenche_Listas() {
    const QSignalBlocker b1(cmbCampos), b2(cmbFuncao), b3(cmbObjeto), b4(cmbMoldura[0]), b5(cmbMoldura[1]),
        b6(cmbForma), b7(cmbOrientacao[0]), b8(cmbOrientacao[1]), b9(cmbTipoDigito), b10(cmbTipoImpressao),
        b11(cmbCodBarra);
    cmbCampos->addItems(listaCampos_);
    cmbFuncao->addItems(
        {QStringLiteral("Texto Fixo"), QStringLiteral("Serial"), QStringLiteral("Núm.Aleatório")});
    cmbObjeto->addItems(Nomes_Tipos_Objeto());
    const QStringList molduras{QStringLiteral("Sem moldura"),   QStringLiteral("Retangular"),
                               QStringLiteral("Arredondada 1"), QStringLiteral("Cantos inclinados"),
                               QStringLiteral("Arredondada 2"), QStringLiteral("Arredondada 3")};
    cmbMoldura[0]->addItems(molduras);
    cmbMoldura[1]->addItems(molduras);
    cmbForma->addItems({QStringLiteral("Retangular"), QStringLiteral("Arredondada")});
    const QStringList orientacoes{QStringLiteral("Horizontal"), QStringLiteral("Vertical - sobe"),
                                  QStringLiteral("Vertical - desce")};
    cmbOrientacao[0]->addItems(orientacoes);
    cmbOrientacao[1]->addItems(orientacoes);
    cmbTipoDigito->addItems({QStringLiteral("Não usar digito de veriifcação"),
                             QStringLiteral("Usar dígito UPC"), QStringLiteral("Usar Módulo 10"),
                             QStringLiteral("Usar Módulo 11")});
    cmbTipoImpressao->addItems({QStringLiteral("1 - Sistemas antigos"), QStringLiteral("2 "),
                                QStringLiteral("3 "), QStringLiteral("4 - Sistemas modernos")});
    cmbCodBarra->addItems(Lista_Tipos_Codigo_Barras());
    cmbCampos->setVisible(false);
    cmbCampos->setCurrentIndex(0);
    cmbCodBarra->setCurrentIndex(0);
    cmbMoldura[0]->setCurrentIndex(0);
    cmbMoldura[1]->setCurrentIndex(0);
    // The drop-down list is wider than the box.
    cmbCampos->view()->setMinimumWidth(110);
    cmbObjeto->setCurrentIndex(0);
}

}  // namespace vestrel
