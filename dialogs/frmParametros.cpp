// The settings window: its pages and controls. Loading, the handlers and the closing are in
// frmParametros_Carga.cpp.

#include "dialogs/frmParametros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace vestrel {

namespace {

// Sets the Qt object name and hands back the same pointer typed as T, so a widget can be created,
// named and stored in one expression.
template <typename T>
T* Nomeia(T* w, const QString& nome) {
    w->setObjectName(nome);
    return w;
}

// A maximo of 0 or less skips setMaxLength and keeps Qt's default limit; txtEmpresa and
// txtBancoPadrao are made that way.
QLineEdit* Caixa(QWidget* pai, const QString& nome, int maximo) {
    auto* t = Nomeia(new QLineEdit(pai), nome);
    if (maximo > 0)
        t->setMaxLength(maximo);
    return t;
}

QCheckBox* Caixa_Selecao(QWidget* pai, const QString& nome, const QString& texto) {
    return Nomeia(new QCheckBox(texto, pai), nome);
}

// An icon button (the pickers' tool tip is "Procurar" unless told).
QPushButton* Botao(QWidget* pai, const QString& nome, const QString& texto, QStyle::StandardPixmap icone,
                   const QString& dica = QStringLiteral("Procurar")) {
    // The icon is taken from the parent's style. setAutoDefault(false) keeps the button from
    // becoming the dialog's default when it gets focus. An empty dica leaves the button without a
    // tool tip.
    auto* b = Nomeia(new QPushButton(texto, pai), nome);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

// A box with its picker beside it, under a caption.
QWidget* Linha_Pasta(QWidget* pai, const QString& legenda, QLineEdit* caixa, QPushButton* botao,
                     QCheckBox* lembrar = nullptr) {
    // Two-column grid with no margins. The caption spans both columns on row 0, the box and its
    // button share row 1, and the optional check box spans row 2. Making the caption the box's
    // buddy means a shortcut in the caption would move focus to the box.
    auto* w = new QWidget(pai);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    auto* rotulo = new QLabel(legenda, w);
    g->addWidget(rotulo, 0, 0, 1, 2);
    g->addWidget(caixa, 1, 0);
    rotulo->setBuddy(caixa);
    g->addWidget(botao, 1, 1);
    if (lembrar)
        g->addWidget(lembrar, 2, 0, 1, 2);
    return w;
}

}  // namespace

frmParametros::~frmParametros() = default;

void frmParametros::Monta_Tela() {
    QVBoxLayout* coluna = Corpo();
    // Zero margins let the tab strip run to the window's edges; the pages and the footer get their
    // 17-pixel side margins from their own layouts.
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    // The tab buttons stand in one row; the one of the page shown stands 6 pixels higher.
    auto* abas = new QWidget(this);
    abas->setObjectName(QStringLiteral("picAbas"));
    // The tab buttons are placed with move rather than a layout, so this fixed 70-pixel height is
    // the only thing that gives the strip room in the column.
    abas->setFixedHeight(70);
    const QString dicas[4] = {QStringLiteral("Opções de Campos"), QStringLiteral("Opções de Pastas"),
                              QStringLiteral("Opções de Fotos"), QStringLiteral("Opções Gerais")};
    const QStyle::StandardPixmap icones[4] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_DirIcon,
                                              QStyle::SP_DesktopIcon, QStyle::SP_FileDialogInfoView};
    for (int i = 0; i < 4; ++i) {
        cmdAba[i] = Botao(abas, QStringLiteral("cmdAba_%1").arg(i), QString(), icones[i], dicas[i]);
        cmdAba[i]->setFixedSize(35, 35);
        cmdAba[i]->setIconSize(QSize(22, 22));
        // x = 18 + i * 41 puts the 35-pixel buttons at 18, 59, 100 and 141, leaving 6 pixels
        // between them. At y 32 they end at 67, inside the 70-pixel strip, and raised by 6 to y 26
        // they still fit.
        cmdAba[i]->move(18 + i * 41, 32);
        cmdAba[i]->setAutoFillBackground(true);
        cmdAba[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: #ffffff; border: 1px solid #808080; }"));
    }
    coluna->addWidget(abas);

    paginas = Nomeia(new QStackedWidget(this), QStringLiteral("paginas"));
    paginas->setMinimumSize(720, 350);
    // The braced list runs the four builders left to right. Each builds its page without a parent,
    // and adding the page to the group box's layout below reparents it.
    QWidget* conteudos[4] = {Monta_Campos(), Monta_Pastas(), Monta_Fotos(), Monta_Gerais()};
    const QString titulos[4] = {QStringLiteral("Campos"), QStringLiteral("Pastas"), QStringLiteral("Fotos"),
                                QString()};
    // cmdAba[i] and fraTab[i] share the index, so page i of paginas is the page of tab button i.
    for (int i = 0; i < 4; ++i) {
        fraTab[i] = Nomeia(new QGroupBox(titulos[i], paginas), QStringLiteral("fraTab_%1").arg(i));
        fraTab[i]->setAccessibleName(dicas[i]);  // what a screen reader calls the page
        auto* l = new QVBoxLayout(fraTab[i]);
        l->setContentsMargins(10, 8, 10, 8);
        l->addWidget(conteudos[i]);
        paginas->addWidget(fraTab[i]);
    }
    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(17, 0, 17, 0);
    centro->addWidget(paginas);
    coluna->addLayout(centro);
    coluna->addSpacing(10);

    auto* rodape = new QHBoxLayout;
    rodape->setContentsMargins(17, 0, 17, 0);
    // Ajuda is hidden, and a hidden widget takes no room in the layout. The stretches on both
    // sides therefore centre Voltar in the footer.
    cmdAjuda = Botao(this, QStringLiteral("cmdAjuda"), QStringLiteral("AJUDA desta tela"),
                     QStyle::SP_DialogHelpButton, QString());
    cmdAjuda->setVisible(false);
    cmdVoltar = Botao(this, QStringLiteral("cmdVoltar"), QStringLiteral("Voltar"), QStyle::SP_ArrowBack,
                      QStringLiteral("Voltar para tela principal"));
    cmdVoltar->setMinimumSize(90, 35);
    rodape->addWidget(cmdAjuda);
    rodape->addStretch(1);
    rodape->addWidget(cmdVoltar);
    rodape->addStretch(1);
    coluna->addLayout(rodape);
}

// Two-column grid. The generic-field titles span rows 0 and 1 of column 0. Column 1 holds the
// default contents group on row 0, and the company name and logo on row 1.
QWidget* frmParametros::Monta_Campos() {
    auto* p = new QWidget;
    auto* l = new QGridLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setHorizontalSpacing(10);
    l->setVerticalSpacing(6);

    fraTitulos =
        Nomeia(new QGroupBox(QStringLiteral("Títulos que devem aparecer para os 12 campos genéricos"), p),
               QStringLiteral("fraTitulos"));
    auto* g = new QGridLayout(fraTitulos);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // Two boxes per grid row. i / 2 gives the row and (i % 2) * 2 the label's column, so Campo1
    // and Campo2 share row 0 at columns 0–1 and 2–3, and Campo12 (i = 11) lands on row 5 at
    // columns 2–3. Each title is limited to 10 characters.
    for (int i = 0; i < 12; ++i) {
        txtNomeCampo1[i] = Caixa(fraTitulos, QStringLiteral("txtNomeCampo1_%1").arg(i), 10);
        txtNomeCampo1[i]->setFixedWidth(90);
        auto* r = new QLabel(QStringLiteral("Campo%1:").arg(i + 1), fraTitulos);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int linha = i / 2;
        const int col = (i % 2) * 2;
        r->setBuddy(txtNomeCampo1[i]);
        g->addWidget(r, linha, col);
        g->addWidget(txtNomeCampo1[i], linha, col + 1);
    }
    l->addWidget(fraTitulos, 0, 0, 2, 1);

    fraConteudos =
        Nomeia(new QGroupBox(QStringLiteral("Conteudo automático dos campos quando for inclusão"), p),
               QStringLiteral("fraConteudos"));
    auto* c = new QGridLayout(fraConteudos);
    c->setHorizontalSpacing(6);
    c->setVerticalSpacing(4);
    Label1 = Nomeia(new QLabel(QStringLiteral("Cidade:"), fraConteudos), QStringLiteral("Label1"));
    txtCidade = Caixa(fraConteudos, QStringLiteral("txtCidade"), 40);
    // The state box takes 2 characters and is fixed at 34 pixels.
    txtEstado = Caixa(fraConteudos, QStringLiteral("txtEstado"), 2);
    txtEstado->setFixedWidth(34);
    // The country column holds 20 characters.
    txtPais = Caixa(fraConteudos, QStringLiteral("txtPais"), 20);
    cmbGrupos = Nomeia(new QComboBox(fraConteudos), QStringLiteral("cmbGrupos"));
    cmdInformarNome = Botao(fraConteudos, QStringLiteral("cmdInformarNome"), QStringLiteral("Informar nome"),
                            QStyle::SP_FileIcon, QString());
    // Hidden, and never added to the grid.
    cmdInformarNome->setVisible(false);
    auto* estado = new QLabel(QStringLiteral("Estado e Pais:"), fraConteudos);
    auto* grupo = new QLabel(QStringLiteral("Grupo:"), fraConteudos);
    Label1->setBuddy(txtCidade);
    estado->setBuddy(txtEstado);
    grupo->setBuddy(cmbGrupos);
    txtPais->setAccessibleName(QStringLiteral("País"));  // the second box of "Estado e Pais:"
    c->addWidget(Label1, 0, 0);
    c->addWidget(txtCidade, 0, 1, 1, 2);
    c->addWidget(estado, 1, 0);
    c->addWidget(txtEstado, 1, 1);
    c->addWidget(txtPais, 1, 2);
    c->addWidget(grupo, 2, 0);
    c->addWidget(cmbGrupos, 2, 1, 1, 2);
    // Only column 2 stretches. The country box grows while the state box keeps its 34 pixels, and
    // city and group span columns 1 and 2 so they grow with it.
    c->setColumnStretch(2, 1);
    l->addWidget(fraConteudos, 0, 1);

    auto* empresa = new QWidget(p);
    auto* e = new QVBoxLayout(empresa);
    e->setContentsMargins(0, 0, 0, 0);
    e->setSpacing(2);
    auto* rotuloEmpresa = new QLabel(QStringLiteral("Nome da Empresa"), empresa);
    e->addWidget(rotuloEmpresa);
    txtEmpresa = Caixa(empresa, QStringLiteral("txtEmpresa"), 0);
    rotuloEmpresa->setBuddy(txtEmpresa);
    e->addWidget(txtEmpresa);

    picLogos = Nomeia(new QGroupBox(p), QStringLiteral("picLogos"));
    auto* lg = new QGridLayout(picLogos);
    lg->setContentsMargins(6, 4, 6, 6);
    lblLogo = Nomeia(new QLabel(QStringLiteral("Logotipo"), picLogos), QStringLiteral("lblLogo"));
    lblLogo->setAlignment(Qt::AlignCenter);
    picPLogo = Nomeia(new QLabel(picLogos), QStringLiteral("picPLogo"));
    // A fixed 110×70 framed label with its content at the top left.
    picPLogo->setFixedSize(110, 70);
    picPLogo->setFrameShape(QFrame::StyledPanel);
    picPLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdLogo =
        Botao(picLogos, QStringLiteral("cmdLogo"), QStringLiteral("Procurar"), QStyle::SP_DialogOpenButton);
    cmdLogoExcluir = Botao(picLogos, QStringLiteral("cmdLogoExcluir"), QStringLiteral("Excluir"),
                           QStyle::SP_TrashIcon, QStringLiteral("Excluir"));
    lg->addWidget(lblLogo, 0, 0);
    // The picture spans rows 1 and 2 under the caption, with Procurar and Excluir stacked beside
    // it.
    lg->addWidget(picPLogo, 1, 0, 2, 1);
    lg->addWidget(cmdLogo, 1, 1);
    lg->addWidget(cmdLogoExcluir, 2, 1);

    auto* direita = new QVBoxLayout;
    direita->addWidget(empresa);
    direita->addWidget(picLogos);
    l->addLayout(direita, 1, 1);
    return p;
}

QWidget* frmParametros::Monta_Pastas() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);

    // Disabled, so the path can only be changed through cmdProcurarBanco.
    txtBancoPadrao = Caixa(p, QStringLiteral("txtBancoPadrao"), 0);
    txtBancoPadrao->setEnabled(false);
    cmdProcurarBanco = Botao(p, QStringLiteral("cmdProcurarBanco"), QString(), QStyle::SP_DialogOpenButton);
    l->addWidget(Linha_Pasta(p,
                             QStringLiteral("Banco de Dados Padrão (usado quando o programa inicia-pode ser "
                                            "alterado aqui)"),
                             txtBancoPadrao, cmdProcurarBanco));
    auto* banco = new QHBoxLayout;
    cmdAbrirPasta = Botao(p, QStringLiteral("cmdAbrirPasta"), QStringLiteral("Abrir a pasta"),
                          QStyle::SP_DirOpenIcon, QStringLiteral("Abrir a pasta"));
    cmdPenDrive = Botao(p, QStringLiteral("cmdPenDrive"), QStringLiteral("Pen Drive"), QStyle::SP_DriveFDIcon,
                        QStringLiteral("Pen Drive"));
    chkSomenteLeitura =
        Caixa_Selecao(p, QStringLiteral("chkSomenteLeitura"), QStringLiteral("Somente leitura"));
    chkSomenteLeitura->setToolTip(QStringLiteral("Se marcado não permite alterar dados neste micro"));
    // With autoFillBackground the check box paints its palette's background behind itself.
    chkSomenteLeitura->setAutoFillBackground(true);
    banco->addWidget(cmdAbrirPasta);
    banco->addWidget(cmdPenDrive);
    banco->addStretch(1);
    banco->addWidget(chkSomenteLeitura);
    l->addLayout(banco);

    // The backup and photo folder boxes each take at most 100 characters.
    txtPastaBackup = Caixa(p, QStringLiteral("txtPastaBackup"), 100);
    cmdProcurarPastaBackup =
        Botao(p, QStringLiteral("cmdProcurarPastaBackup"), QString(), QStyle::SP_DirIcon);
    chkLembrarPastaBackup = Caixa_Selecao(p, QStringLiteral("chkLembrarPastaBackup"),
                                          QStringLiteral("Lembrar a última utilizada"));
    l->addWidget(Linha_Pasta(p, QStringLiteral("Pasta para backup (opção do menu Salvar Como)"),
                             txtPastaBackup, cmdProcurarPastaBackup, chkLembrarPastaBackup));

    txtPasta1 = Caixa(p, QStringLiteral("txtPasta1"), 100);
    cmdProcurar1 = Botao(p, QStringLiteral("cmdProcurar1"), QString(), QStyle::SP_DirIcon);
    chkLembrar1 =
        Caixa_Selecao(p, QStringLiteral("chkLembrar1"), QStringLiteral("Lembrar a última utilizada"));
    l->addWidget(Linha_Pasta(p, QStringLiteral("Pasta para buscar Fotos (na hora de incluir foto)"),
                             txtPasta1, cmdProcurar1, chkLembrar1));

    // Hidden by the load.
    lblEmUso =
        Nomeia(new QLabel(QStringLiteral("Banco de Dados em uso no momento"), p), QStringLiteral("lblEmUso"));
    txtEmUso = Caixa(p, QStringLiteral("txtEmUso"), 0);
    lblPastaFotos1 = Nomeia(new QLabel(p), QStringLiteral("lblPastaFotos1"));
    lblPastaFotos2 =
        Nomeia(new QLabel(QStringLiteral("Pasta para fotos:"), p), QStringLiteral("lblPastaFotos2"));
    cmdAbrirPasta2 = Botao(p, QStringLiteral("cmdAbrirPasta2"), QString(), QStyle::SP_DirOpenIcon, QString());
    lblEmUso->setBuddy(txtEmUso);
    cmdAbrirPasta2->setAccessibleName(QStringLiteral("Abrir a pasta das fotos"));
    // These five are made hidden here and are never added to the page's layout.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblEmUso, txtEmUso, lblPastaFotos1, lblPastaFotos2, cmdAbrirPasta2})
        w->setVisible(false);
    // The stretch keeps the rows packed at the top of the page.
    l->addStretch(1);
    return p;
}

QWidget* frmParametros::Monta_Fotos() {
    auto* p = new QWidget;
    auto* l = new QGridLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setHorizontalSpacing(10);
    l->setVerticalSpacing(6);

    // Grid rows: the size choices and the webcam group on row 0, then the editor and image-folder
    // pickers on row 1, then the deform option across row 2, then the default card across row 3,
    // with row 4 taking the spare height.
    auto* tamanho = Nomeia(new QGroupBox(QStringLiteral("Mostrar a foto, primeiro no tamanho"), p),
                           QStringLiteral("fraMostrarFoto"));
    auto* t = new QVBoxLayout(tamanho);
    t->setSpacing(2);
    // nomes[0] is empty and the loop starts at 1, so each optMostrarFoto index matches its option
    // number from 1 to 4. optMostrarFoto[0] is not set here.
    const QString nomes[5] = {QString(), QStringLiteral("Pequeno"), QStringLiteral("Grande"),
                              QStringLiteral("Não mostrar foto"), QStringLiteral("Igual a última mostrada")};
    for (int i = 1; i <= 4; ++i) {
        optMostrarFoto[i] =
            Nomeia(new QRadioButton(nomes[i], tamanho), QStringLiteral("optMostrarFoto_%1").arg(i));
        t->addWidget(optMostrarFoto[i]);
    }
    l->addWidget(tamanho, 0, 0);

    auto* webcam = Nomeia(new QGroupBox(QStringLiteral("Web Cam"), p), QStringLiteral("fraWebCam"));
    auto* w = new QGridLayout(webcam);
    w->setHorizontalSpacing(4);
    w->setVerticalSpacing(3);
    chkJanela = Caixa_Selecao(webcam, QStringLiteral("chkJanela"),
                              QStringLiteral("Capturar somente a parte central. No tamanho:"));
    // Width and height take up to 6 characters each, in 50-pixel boxes.
    txtLargura = Caixa(webcam, QStringLiteral("txtLargura"), 6);
    txtAltura = Caixa(webcam, QStringLiteral("txtAltura"), 6);
    txtLargura->setFixedWidth(50);
    txtAltura->setFixedWidth(50);
    cmdFotoFormat = Botao(webcam, QStringLiteral("cmdFotoFormat"), QStringLiteral("Formato"),
                          QStyle::SP_ComputerIcon, QString());
    chkUsarWebCam = Caixa_Selecao(webcam, QStringLiteral("chkUsarWebCam"), QStringLiteral("Usar WebCam"));
    txtFormato = Caixa(webcam, QStringLiteral("txtFormato"), 0);
    // Both are hidden and never placed in the grid; txtFormato still gets an accessible name.
    chkUsarWebCam->setVisible(false);
    txtFormato->setVisible(false);
    txtFormato->setAccessibleName(QStringLiteral("Tamanho da WebCam"));
    auto* largura = new QLabel(QStringLiteral("Largura"), webcam);
    auto* altura = new QLabel(QStringLiteral("Altura"), webcam);
    largura->setBuddy(txtLargura);
    altura->setBuddy(txtAltura);
    // The check box spans the first four columns. Labels and boxes alternate on row 1, and Formato
    // spans two columns on row 2. The stretch on the empty column 4 keeps them to the left.
    w->addWidget(chkJanela, 0, 0, 1, 4);
    w->addWidget(largura, 1, 0);
    w->addWidget(txtLargura, 1, 1);
    w->addWidget(altura, 1, 2);
    w->addWidget(txtAltura, 1, 3);
    w->addWidget(cmdFotoFormat, 2, 0, 1, 2);
    w->setColumnStretch(4, 1);
    l->addWidget(webcam, 0, 1);

    txtEditorExterno = Caixa(p, QStringLiteral("txtEditorExterno"), 100);
    cmdProcurarEditor = Botao(p, QStringLiteral("cmdProcurarEditor"), QString(), QStyle::SP_DialogOpenButton);
    l->addWidget(
        Linha_Pasta(p, QStringLiteral("Editor de fotos externo:"), txtEditorExterno, cmdProcurarEditor), 1,
        0);

    txtPasta2 = Caixa(p, QStringLiteral("txtPasta2"), 100);
    cmdProcurar2 = Botao(p, QStringLiteral("cmdProcurar2"), QString(), QStyle::SP_DirIcon);
    chkLembrar2 =
        Caixa_Selecao(p, QStringLiteral("chkLembrar2"), QStringLiteral("Lembrar a última utilizada"));
    l->addWidget(Linha_Pasta(p, QStringLiteral("Pasta para buscar outras Imagens:"), txtPasta2, cmdProcurar2,
                             chkLembrar2),
                 1, 1);

    chkDeformar =
        Caixa_Selecao(p, QStringLiteral("chkDeformar"),
                      QStringLiteral("Permitir deformar fotos para caber na moldura (não aconselhável)"));
    l->addWidget(chkDeformar, 2, 0, 1, 2);

    fraCartao =
        Nomeia(new QGroupBox(QStringLiteral("Cartão Padrão (Default)"), p), QStringLiteral("fraCartao"));
    auto* c = new QHBoxLayout(fraCartao);
    optUmCartao[0] = Nomeia(new QRadioButton(QStringLiteral("Mostrar as opções de cartões"), fraCartao),
                            QStringLiteral("optUmCartao_0"));
    optUmCartao[1] = Nomeia(new QRadioButton(QStringLiteral("Cartão padrão (default):"), fraCartao),
                            QStringLiteral("optUmCartao_1"));
    // Both options are hidden and not added to the frame's layout, so the frame shows only
    // lblCartao and its picker.
    optUmCartao[0]->setVisible(false);
    optUmCartao[1]->setVisible(false);
    lblCartao = Nomeia(new QLabel(fraCartao), QStringLiteral("lblCartao"));
    lblCartao->setFrameShape(QFrame::Box);
    lblCartao->setAutoFillBackground(true);
    lblCartao->setMinimumHeight(24);
    lblCartao->setProperty("tipo_controle", QStringLiteral("outro"));
    // The stylesheet pins a white background and black text to this label alone, selected by its
    // object name.
    lblCartao->setStyleSheet(QStringLiteral("QLabel#lblCartao { background: #ffffff; color: #000000; }"));
    cmdProcurar = Botao(fraCartao, QStringLiteral("cmdProcurar"), QString(), QStyle::SP_DialogOpenButton);
    // Stretch factor 1 lets the label take the row's width beside the fixed picker.
    c->addWidget(lblCartao, 1);
    c->addWidget(cmdProcurar);
    l->addWidget(fraCartao, 3, 0, 1, 2);
    l->setRowStretch(4, 1);
    return p;
}

// The "Opções Gerais" group spans rows 0 and 1 of column 0. Colours sit on row 0 and Ocorrências
// on row 1 of column 1.
QWidget* frmParametros::Monta_Gerais() {
    auto* p = new QWidget;
    auto* l = new QGridLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setHorizontalSpacing(10);

    auto* gerais = Nomeia(new QGroupBox(QStringLiteral("Opções Gerais"), p), QStringLiteral("fraGerais"));
    auto* g = new QVBoxLayout(gerais);
    g->setSpacing(4);
    chkMiusculas =
        Caixa_Selecao(gerais, QStringLiteral("chkMiusculas"), QStringLiteral("Usar só maiusculas nos nomes"));
    chkNomeRepetidos =
        Caixa_Selecao(gerais, QStringLiteral("chkNomeRepetidos"), QStringLiteral("Aceitar nomes repetidos"));
    chkmatriculasRepetidas = Caixa_Selecao(gerais, QStringLiteral("chkmatriculasRepetidas"),
                                           QStringLiteral("Aceitar matrículas repetidas"));
    chkSempreMover = Caixa_Selecao(gerais, QStringLiteral("chkSempreMover"),
                                   QStringLiteral("Sempre mover o cursor para o campo \"Procurar\""));
    chkEsc =
        Caixa_Selecao(gerais, QStringLiteral("chkEsc"), QStringLiteral("Tecla ESC para sair do programa"));
    for (QWidget* w : std::initializer_list<QWidget*>{chkMiusculas, chkNomeRepetidos, chkmatriculasRepetidas,
                                                      chkSempreMover, chkEsc})
        g->addWidget(w);
    // chkAbertura is hidden and disabled, and chkDicasIniciais is hidden. Neither is added to the
    // group's layout.
    chkAbertura = Caixa_Selecao(gerais, QStringLiteral("chkAbertura"),
                                QStringLiteral("Não mostrar a abertura do programa"));
    chkAbertura->setVisible(false);
    chkAbertura->setEnabled(false);
    chkDicasIniciais = Caixa_Selecao(gerais, QStringLiteral("chkDicasIniciais"),
                                     QStringLiteral("Não mostrar Dicas Iniciais"));
    chkDicasIniciais->setVisible(false);
    g->addSpacing(8);
    // The password option and its box start disabled. The box takes up to 20 characters and masks
    // what is typed.
    chkSenha = Caixa_Selecao(gerais, QStringLiteral("chkSenha"),
                             QStringLiteral("Usar senha para inciar o programa"));
    chkSenha->setEnabled(false);
    auto* senha = new QHBoxLayout;
    auto* rotuloSenha = new QLabel(QStringLiteral("senha:"), gerais);
    senha->addWidget(rotuloSenha);
    txtSenha = Caixa(gerais, QStringLiteral("txtSenha"), 20);
    rotuloSenha->setBuddy(txtSenha);
    txtSenha->setEchoMode(QLineEdit::Password);
    txtSenha->setEnabled(false);
    txtSenha->setMaximumWidth(180);
    senha->addWidget(txtSenha);
    g->addWidget(chkSenha);
    g->addLayout(senha);
    g->addStretch(1);
    l->addWidget(gerais, 0, 0, 2, 1);

    fraCores = Nomeia(new QGroupBox(QStringLiteral("Cor da tela e títulos"), p), QStringLiteral("fraCores"));
    auto* c = new QGridLayout(fraCores);
    const QString rotulos[2] = {QStringLiteral("cor de fundo"), QStringLiteral("cor do texto")};
    const QString dicas[2] = {QStringLiteral("Cor de fundo"), QStringLiteral("Cor da frente")};
    // Row i holds a 40×24 framed swatch (autoFillBackground lets its palette colour show), a
    // caption and its picker. Index 0 is the background colour and index 1 the text colour.
    for (int i = 0; i < 2; ++i) {
        lblCor[i] = Nomeia(new QLabel(fraCores), QStringLiteral("lblCor_%1").arg(i));
        lblCor[i]->setFixedSize(40, 24);
        lblCor[i]->setFrameShape(QFrame::Box);
        lblCor[i]->setAutoFillBackground(true);
        lblCor[i]->setProperty("tipo_controle", QStringLiteral("outro"));
        cmdCor[i] =
            Botao(fraCores, QStringLiteral("cmdCor_%1").arg(i), QString(), QStyle::SP_DesktopIcon, dicas[i]);
        c->addWidget(lblCor[i], i, 0);
        c->addWidget(new QLabel(rotulos[i], fraCores), i, 1);
        c->addWidget(cmdCor[i], i, 2);
    }
    cmdCoresPadrao = Botao(fraCores, QStringLiteral("cmdCoresPadrao"), QStringLiteral("Cores padrões"),
                           QStyle::SP_BrowserReload, QStringLiteral("Cores padrões"));
    // "Cores padrões" spans all three columns on row 2.
    c->addWidget(cmdCoresPadrao, 2, 0, 1, 3);
    l->addWidget(fraCores, 0, 1);

    fraOcorr = Nomeia(new QGroupBox(QStringLiteral("Ocorrências"), p), QStringLiteral("fraOcorr"));
    auto* o = new QVBoxLayout(fraOcorr);
    const QString ocorr[4] = {QString(), QStringLiteral("Mostrar sempre que mudar a pessoa"),
                              QStringLiteral("Só quando solicitado (ao clicar)"),
                              QStringLiteral("Lembrar a opção da última vez")};
    // ocorr[0] is empty and the loop starts at 1, so optMostrar's indices 1 to 3 match the three
    // choices.
    for (int i = 1; i <= 3; ++i) {
        optMostrar[i] = Nomeia(new QRadioButton(ocorr[i], fraOcorr), QStringLiteral("optMostrar_%1").arg(i));
        o->addWidget(optMostrar[i]);
    }
    auto* tipo = new QLabel(QStringLiteral("Tipo de ocorrência default na inclusão"), fraOcorr);
    o->addWidget(tipo);
    cmbTipoOcorrencia = Nomeia(new QComboBox(fraOcorr), QStringLiteral("cmbTipoOcorrencia"));
    tipo->setBuddy(cmbTipoOcorrencia);
    o->addWidget(cmbTipoOcorrencia);
    l->addWidget(fraOcorr, 1, 1);
    // Row 1 takes the spare height, so the Ocorrências group and the lower part of "Opções Gerais"
    // grow with the page.
    l->setRowStretch(1, 1);
    return p;
}

}  // namespace vestrel
