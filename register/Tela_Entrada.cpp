// Building the main window's controls: menus, toolbar, person fields and panels.

#include "register/Tela_Entrada.h"

#include "core/ui/CaixaMascara.h"
#include "register/PainelMovel.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <utility>

namespace vestrel {

namespace {
// Height of every one-line box, combo and masked box on the form. With the 24-pixel spacing of
// most rows, this leaves a 3-pixel gap between boxes.
constexpr int AlturaCaixa = 21;
// Left edge of the first column of fields. Labels beside these fields are right-aligned so that
// they end exactly at this x.
constexpr int EsquerdaCampos = 80;
}  // namespace

// The order matters. central must exist and be the central widget before the builders run, since
// every control is parented to it. Monta_Paineis places picFotoGrande from txtDesc's position, so
// Monta_Controles must run first. Monta_Barra reads the window's width at that moment.
void Tela_Entrada::Monta_Tela(QMainWindow* janela) {
    janela_ = janela;
    // The window takes ownership of the area through setCentralWidget.
    central = new QWidget(janela);
    central->setObjectName(QStringLiteral("frmEntrada_area"));
    // The area paints its palette's Window colour behind all the controls.
    central->setAutoFillBackground(true);
    janela->setCentralWidget(central);
    Monta_Menus();
    Monta_Barra();
    Monta_Controles();
    Monta_Paineis();
}

// ---------------------------------------------------------------------------------------
// Menus

void Tela_Entrada::Monta_Menus() {
    // QMainWindow creates the menu bar on the first call to menuBar().
    auto* barra = janela_->menuBar();
    barra->setObjectName(QStringLiteral("mnu_barra"));
    // Gives each action an object name built from a C string read as Latin-1, so the names given
    // here are plain ASCII.
    auto entrada = [](QMenu* menu, const char* nome, const QString& texto) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    // Only the separators given a name are kept in members (p10, mnu_opc_pt); the others are
    // discarded.
    auto separador = [](QMenu* menu, const char* nome = nullptr) {
        QAction* a = menu->addSeparator();
        if (nome)
            a->setObjectName(QLatin1String(nome));
        return a;
    };

    // The ampersand marks the mnemonic letter, so Alt+A opens this menu.
    mnu_arquivo = barra->addMenu(QStringLiteral("&Arquivo"));
    mnu_arquivo->setObjectName(QStringLiteral("mnu_arquivo"));
    mnu_arquivo_parametros = entrada(mnu_arquivo, "mnu_arquivo_parametros", QStringLiteral("Configurações"));
    mnu_arquivo_impressora =
        entrada(mnu_arquivo, "mnu_arquivo_impressora", QStringLiteral("Config. Impressora"));
    separador(mnu_arquivo);
    mnu_arquivo_ImpExp =
        entrada(mnu_arquivo, "mnu_arquivo_ImpExp", QStringLiteral("Importar/Exportar Dados"));
    mnu_arquivo_Recarregar =
        entrada(mnu_arquivo, "mnu_arquivo_Recarregar", QStringLiteral("Recarregar (Dados do Banco)"));
    mnu_arquivo_Novo =
        entrada(mnu_arquivo, "mnu_arquivo_Novo", QStringLiteral("Novo (Banco de Dados Vazio)"));
    mnu_arquivo_SalvarComo =
        entrada(mnu_arquivo, "mnu_arquivo_SalvarComo", QStringLiteral("Salvar Como (backup)"));
    mnu_arquivo_Abrir = entrada(mnu_arquivo, "mnu_arquivo_Abrir", QStringLiteral("Abrir (Outro)"));
    mnu_arquivo_reparar =
        entrada(mnu_arquivo, "mnu_arquivo_reparar", QStringLiteral("Reparar Banco de Dados"));
    separador(mnu_arquivo);
    mnu_arquivo_sair = entrada(mnu_arquivo, "mnu_arquivo_sair", QStringLiteral("&Sair"));

    mnu_opc = barra->addMenu(QStringLiteral("&Opções"));
    mnu_opc->setObjectName(QStringLiteral("mnu_opc"));
    mnu_opc_filtro = entrada(mnu_opc, "mnu_opc_filtro", QStringLiteral("&Filtrar"));
    separador(mnu_opc);
    // Marcar is a submenu: its three entries go into mnu_opc_marcar, and Grupos, Logradouros and
    // Listagens go back to mnu_opc after it.
    mnu_opc_marcar = mnu_opc->addMenu(QStringLiteral("&Marcar"));
    mnu_opc_marcar->setObjectName(QStringLiteral("mnu_opc_marcar"));
    mnu_opc_marcar_individual =
        entrada(mnu_opc_marcar, "mnu_opc_marcar_individual", QStringLiteral("Marcar &Individual"));
    separador(mnu_opc_marcar);
    mnu_opc_marcar_desmarcar =
        entrada(mnu_opc_marcar, "mnu_opc_marcar_desmarcar", QStringLiteral("&Desmarcar Todos"));
    separador(mnu_opc_marcar);
    mnu_opc_marcar_todos = entrada(mnu_opc_marcar, "mnu_opc_marcar_todos", QStringLiteral("Marcar &Todos"));
    mnu_opc_grupos = entrada(mnu_opc, "mnu_opc_grupos", QStringLiteral("&Grupos"));
    mnu_opc_logradouros = entrada(mnu_opc, "mnu_opc_logradouros", QStringLiteral("Tipos de &Logradouros"));
    mnu_listagem = entrada(mnu_opc, "mnu_listagem", QStringLiteral("&Listagens"));
    // Three separators in a row close the Options menu; the last two are named and kept in p10 and
    // mnu_opc_pt.
    separador(mnu_opc);
    p10 = separador(mnu_opc, "p10");
    mnu_opc_pt = separador(mnu_opc, "mnu_opc_pt");

    mnu_etiquetas = barra->addMenu(QStringLiteral("&Cartões"));
    mnu_etiquetas->setObjectName(QStringLiteral("mnu_etiquetas"));
    mnu_etiq_modelos = entrada(mnu_etiquetas, "mnu_etiq_modelos", QStringLiteral("&Modelos de Papel"));
    separador(mnu_etiquetas);
    mnu_etiq_desenhos = entrada(mnu_etiquetas, "mnu_etiq_desenhos", QStringLiteral("&Cartões"));
    mnu_etiq_Imprimir = entrada(mnu_etiquetas, "mnu_etiq_Imprimir", QStringLiteral("&Imprimir"));
    mnu_etiq_Teste_CodBarras =
        entrada(mnu_etiquetas, "mnu_etiq_Teste_CodBarras", QStringLiteral("Teste Cód.Barras"));
    separador(mnu_etiquetas);
    mnu_etiq_Listar_Modelos =
        entrada(mnu_etiquetas, "mnu_etiq_Listar_Modelos", QStringLiteral("Listar todos os modelos"));
    mnu_etiq_Listar_Cartoes =
        entrada(mnu_etiquetas, "mnu_etiq_Listar_Cartoes", QStringLiteral("Listar todos os cartões"));

    mnu_help = barra->addMenu(QStringLiteral("A&juda"));
    mnu_help->setObjectName(QStringLiteral("mnu_help"));
    mnu_help_Atalhos = entrada(mnu_help, "mnu_help_Atalhos", QStringLiteral("A&talhos"));
    mnu_help_help = entrada(mnu_help, "mnu_help_help", QStringLiteral("A&juda"));
    mnu_help_about = entrada(mnu_help, "mnu_help_about", QStringLiteral("&Sobre"));
}

// ---------------------------------------------------------------------------------------
// Toolbar: 24 keyed buttons (separators carry keys too).

void Tela_Entrada::Monta_Barra() {
    // The toolbar is a plain child of central, not a QMainWindow tool area. It is placed by
    // setGeometry over the top of the area, and cannot be moved or floated.
    tlb1 = new QToolBar(central);
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setMovable(false);
    tlb1->setFloatable(false);
    tlb1->setIconSize(QSize(24, 24));
    tlb1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The window's width is read once, less one pixel, with a height of 36. Nothing in this code
    // lays the bar out again, so a later resize leaves it at this width.
    tlb1->setGeometry(0, 0, janela_->width() - 1, 36);
    tlb1->setAutoFillBackground(true);

    // A row whose dica is null is a separator; its icon and nome are then never read.
    struct Def {
        const char* chave;
        const char* dica;
        QStyle::StandardPixmap icone;
        const char* nome;  // what a screen reader says for the button (it shows only its icon)
    };
    // Rows appear on the bar in this order. The keys must be distinct, since botoes_ is keyed by
    // them.
    const Def defs[] = {
        {"FILTRAR", "TELA FILTRAR", QStyle::SP_FileDialogContentsView, "Tela de filtro"},
        {"MARCAR", "TELA MARCAR", QStyle::SP_DialogApplyButton, "Tela de marcação"},
        {"SEP1", nullptr, QStyle::SP_CustomBase, nullptr},
        {"FILTRAMARCADOS", "FILTRA MARCADOS", QStyle::SP_FileDialogDetailedView, "Filtrar os marcados"},
        {"DESFILTRAR", "DESFILTRA", QStyle::SP_FileDialogListView, "Desfazer o filtro"},
        {"SELECIONAR", "MARCAR / DESMARCAR", QStyle::SP_DialogYesButton, "Marcar ou desmarcar a pessoa"},
        {"SEP2", nullptr, QStyle::SP_CustomBase, nullptr},
        {"CARTOES", "TELA CARTÕES", QStyle::SP_FileDialogNewFolder, "Tela de cartões"},
        {"MODELOSPAPEIS", "TELA MODELOS DE PAPEIS", QStyle::SP_FileIcon, "Tela de modelos de papel"},
        {"SEP3", nullptr, QStyle::SP_CustomBase, nullptr},
        {"IMPRIMIRCARTOES", "IMPRIMIR CARTÕES", QStyle::SP_DialogSaveButton, "Imprimir cartões"},
        {"IMPDIRETO", "IMPRIMIR DIRETO", QStyle::SP_MediaPlay, "Imprimir direto"},
        {"LISTAGEM", "TELA LISTAGEM", QStyle::SP_FileDialogInfoView, "Tela de listagens"},
        {"SEP4", nullptr, QStyle::SP_CustomBase, nullptr},
        {"PROPRIEDADESIMPRESSORA", "CONFIGURACÕES DA IMPRESSORA", QStyle::SP_ComputerIcon,
         "Configurações da impressora"},
        {"PROPRIEDADES", "TELA CONFIGURACÕES", QStyle::SP_FileDialogToParent, "Tela de configurações"},
        {"SEP5", nullptr, QStyle::SP_CustomBase, nullptr},
        {"MOVER", "MOVER LIBERADO", QStyle::SP_ArrowUp, "Painéis móveis"},
        {"MOVERN", "MOVER TRAVADO", QStyle::SP_BrowserStop, "Painéis travados"},
        {"POSICAO", "POSICAO DEFAULT", QStyle::SP_BrowserReload, "Posição padrão dos painéis"},
        {"CAPTION", "POSIÇÃO TÍTULOS", QStyle::SP_TitleBarShadeButton, "Posição dos títulos dos campos"},
        {"SEP6", nullptr, QStyle::SP_CustomBase, nullptr},
        {"AJUDA", "AJUDA", QStyle::SP_DialogHelpButton, "Ajuda do programa"},
        {"SAIR", "SAIR", QStyle::SP_DialogCloseButton, "Sair do programa"},
    };
    for (const Def& d : defs) {
        const QString chave = QLatin1String(d.chave);
        QAction* a;
        // Separator rows still get an object name, data and an entry in botoes_. All 24 keys of
        // defs, the six SEP keys included, therefore look up an action.
        if (!d.dica) {
            a = tlb1->addSeparator();
        } else {
            // The button shows only its icon. The text is left empty, and the tooltip carries
            // dica.
            a = tlb1->addAction(janela_->style()->standardIcon(d.icone), QString());
            a->setToolTip(QString::fromUtf8(d.dica));
            // The accessible name is set on the tool button that the bar made for the action,
            // since the action itself has no text.
            tlb1->widgetForAction(a)->setAccessibleName(QString::fromUtf8(d.nome));
        }
        a->setObjectName(QStringLiteral("tlb1_") + chave);
        // The key is stored both in the action's data and as its botoes_ key, so code can go from
        // an action to its key and back.
        a->setData(chave);
        botoes_.insert(chave, a);
    }
}

// ---------------------------------------------------------------------------------------
// Person fields

void Tela_Entrada::Monta_Controles() {
    // The label is sized first so its width is known, then moved left by that width so it ends at
    // x. For example, a label 60 pixels wide placed for x 80 starts at 20, with its text ending 3
    // pixels short of the box.
    auto rotulo = [this](const char* nome, const QString& texto, int x, int y) {
        auto* l = new QLabel(texto, central);
        l->setObjectName(QLatin1String(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setContentsMargins(0, 0, 3, 0);
        l->adjustSize();
        l->move(x - l->width(), y);
        return l;
    };
    // A label standing above its field (left edges aligned).
    auto rotuloSobre = [this](const char* nome, const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, central);
        l->setObjectName(QLatin1String(nome));
        l->adjustSize();
        l->move(campo->x(), campo->y() - l->height() - 1);
        return l;
    };
    // setMaxLength caps how many characters the box accepts, whether typed or pasted.
    auto caixa = [this](const char* nome, int x, int y, int w, int max) {
        auto* t = new QLineEdit(central);
        t->setObjectName(QLatin1String(nome));
        t->setGeometry(x, y, w, AlturaCaixa);
        t->setMaxLength(max);
        return t;
    };
    auto mascara = [this](const char* nome, const QString& m, int x, int y, int w) {
        auto* t = new CaixaMascara(central, m);
        t->setObjectName(QLatin1String(nome));
        t->setGeometry(x, y, w, AlturaCaixa);
        return t;
    };
    // A read-only display, 19 pixels high, sunken, centred, black on pale yellow whatever the
    // window's theme.
    auto mostrador = [this](const char* nome, int x, int y, int w) {
        auto* l = new QLabel(central);
        l->setObjectName(QLatin1String(nome));
        l->setGeometry(x, y, w, 19);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 225));
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        return l;
    };
    const int x0 = EsquerdaCampos;
    // Labels beside sit 4 pixels below their field's top.
    const int dy = 4;
    // A text box with its label beside it, the label ending where the box begins.
    auto campo = [&](QLineEdit*& t, const char* nomeCaixa, int x, int y, int w, int max, QLabel*& l,
                     const char* nomeRotulo, const QString& texto) {
        // Both the box and its label are written back through the references, so the members are
        // set when the call returns.
        t = caixa(nomeCaixa, x, y, w, max);
        l = rotulo(nomeRotulo, texto, x, y + dy);
    };

    // Row 0 (40): number and registration date.
    lblNseq = mostrador("lblNseq", x0, 40, 64);
    // Labels beside the 19-pixel displays sit 2 pixels down instead of dy, matching the displays'
    // lower height.
    lblCadastro = rotulo("lblCadastro", QStringLiteral("Nº Cadastro:"), x0, 40 + 2);
    lblDtCadastro = mostrador("lblDtCadastro", 236, 40, 78);
    lblDtInclusao = rotulo("lblDtInclusao", QStringLiteral("Dt.Cadastro:"), 236, 40 + 2);

    // Row 1 (62): name, birth date, sex.
    txtNome = caixa("txtNome", x0, 62, 250, 60);
    lblNome = rotulo("lblNome", QStringLiteral("Nome:"), x0, 62 + dy);
    // The name's marker stands between the label and the box: keep the colon clear of it.
    lblNome->setContentsMargins(0, 0, 3 + 3 + 2, 0);
    lblNome->adjustSize();
    lblNome->move(x0 - lblNome->width(), lblNome->y());
    shpNome = new QFrame(central);
    shpNome->setObjectName(QStringLiteral("shpNome"));
    shpNome->setFrameShape(QFrame::NoFrame);
    shpNome->setAutoFillBackground(true);
    {
        QPalette p = shpNome->palette();
        p.setColor(QPalette::Window, QColor(230, 60, 40));
        shpNome->setPalette(p);
    }
    // The marker spans x 75 to 77, 2 pixels before the box at 80. The name label's text ends at
    // 72, left of the marker.
    shpNome->setGeometry(x0 - 3 - 2, 62, 3, AlturaCaixa);
    txtNascimento = mascara("txtNascimento", QStringLiteral("99/99/9999"), 338, 62, 74);
    lblDtNasc = rotuloSobre("lblDtNasc", QStringLiteral("Dt.Nascim."), txtNascimento);
    cmbSexo = new QComboBox(central);
    cmbSexo->setObjectName(QStringLiteral("cmbSexo"));
    // The first item is empty, for no sex given.
    cmbSexo->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});
    cmbSexo->setGeometry(418, 62, 50, AlturaCaixa);
    // Index -1 shows no item at all, not even the empty one.
    cmbSexo->setCurrentIndex(-1);
    lblSexo = rotuloSobre("lblSexo", QStringLiteral("Sexo"), cmbSexo);

    // Row 2 (86): observation.
    campo(txtDesc, "txtDesc", x0, 86, 254, 40, lblObs, "lblObs", QStringLiteral("Observação:"));

    // Row 3 (110): street type, street, house number, complement.
    cmbLogr = new QComboBox(central);
    cmbLogr->setObjectName(QStringLiteral("cmbLogr"));
    cmbLogr->setGeometry(x0, 110, 62, AlturaCaixa);
    lblEnder = rotulo("lblEnder", QStringLiteral("Endereço:"), x0, 110 + dy);
    // The street box starts at 146, which is 80 plus the 62-pixel combo plus a 4-pixel gap.
    txtEnder = caixa("txtEnder", 146, 110, 190, 60);
    txtNumeroCasa = caixa("txtNumeroCasa", 340, 110, 50, 6);
    lblNumRua = rotuloSobre("lblNumRua", QStringLiteral("Número"), txtNumeroCasa);
    txtComplemento = caixa("txtComplemento", 394, 110, 74, 10);
    lblCompl = rotuloSobre("lblCompl", QStringLiteral("Compl."), txtComplemento);

    // Row 4 (136): city, district.
    campo(txtCidade, "txtCidade", x0, 136, 190, 60, lblCidade, "lblCidade", QStringLiteral("Cidade:"));
    campo(txtBairro, "txtBairro", 318, 136, 150, 50, lblBairro, "lblBairro", QStringLiteral("Bairro:"));

    // Row 5 (160): postal code, state, country, area code.
    txtCep = mascara("txtCep", QStringLiteral("99999-999"), x0, 160, 70);
    lblCep = rotulo("lblCep", QStringLiteral("CEP:"), x0, 160 + dy);
    // The state box holds at most two characters.
    campo(txtEstado, "txtEstado", 184, 160, 28, 2, lblUf, "lblUf", QStringLiteral("UF:"));
    campo(txtPais, "txtPais", 250, 160, 118, 20, lblPais, "lblPais", QStringLiteral("País:"));
    campo(txtDDD, "txtDDD", 418, 160, 50, 5, lblDdd, "lblDdd", QStringLiteral("DDD:"));

    // Rows 6 and 7 (184, 208): phones.
    campo(txtTel, "txtTel", x0, 184, 150, 16, lblTel1, "lblTel1", QStringLiteral("Telefone 1:"));
    campo(txttel2, "txttel2", 318, 184, 150, 16, lblTel2, "lblTel2", QStringLiteral("Telefone 2:"));
    campo(txtFax, "txtFax", x0, 208, 150, 16, lblFax, "lblFax", QStringLiteral("Fax:"));
    campo(txtCelular, "txtCelular", 318, 208, 150, 16, lblCel, "lblCel", QStringLiteral("Celular:"));

    // Row 8 (232): e-mail and its button.
    campo(txtEmail, "txtEmail", x0, 232, 358, 50, lblEmail, "lblEmail", QStringLiteral("E-mail:"));
    cmdContatoEnvEmail = new QPushButton(central);
    cmdContatoEnvEmail->setObjectName(QStringLiteral("cmdContatoEnvEmail"));
    cmdContatoEnvEmail->setIcon(janela_->style()->standardIcon(QStyle::SP_ArrowRight));
    cmdContatoEnvEmail->setToolTip(QStringLiteral("Enviar e-mail"));
    // The e-mail button starts at 442, 4 pixels after the e-mail box, which ends at 80 + 358 =
    // 438.
    cmdContatoEnvEmail->setGeometry(442, 232, 26, AlturaCaixa);

    // Row 9 (256): registration number, admission date, mark.
    campo(txtMatricula, "txtMatricula", x0, 256, 110, 15, lblMatricula, "lblMatricula",
          QStringLiteral("Matrícula:"));
    txtdtAdmissao = mascara("txtdtAdmissao", QStringLiteral("99/99/9999"), 262, 256, 74);
    lblAdesao = rotulo("lblAdesao", QStringLiteral("Dt.Adesão:"), 262, 256 + dy);
    chkSel = new QCheckBox(central);
    chkSel->setObjectName(QStringLiteral("chkSel"));
    // The check box has no text of its own; lblMarcado, 2 pixels to its right, names it.
    chkSel->setGeometry(374, 256, 18, AlturaCaixa);
    lblMarcado = new QLabel(QStringLiteral("Marcado"), central);
    lblMarcado->setObjectName(QStringLiteral("lblMarcado"));
    lblMarcado->adjustSize();
    lblMarcado->move(394, 256 + dy);

    // Rows 10 to 15 (304 to 424): the twelve free fields, two per row.
    for (int k = 1; k <= 12; ++k) {
        // For example, k 1 gives row 0, y 304 and x 100; k 2 gives y 304 and x 318; k 12 gives row
        // 5, y 424 and x 318. Odd fields sit 20 pixels right of x0.
        const int linha = (k - 1) / 2;
        const int y = 304 + 24 * linha;
        const int x = (k % 2 == 1) ? x0 + 20 : 318;
        // The bytes behind each qPrintable live until the end of this statement, and caixa and
        // rotulo copy them into object names before then.
        campo(txtCampo[k], qPrintable(QStringLiteral("txtCampo%1").arg(k)), x, y, 150, 30, lblCampo[k],
              qPrintable(QStringLiteral("lblCampo%1").arg(k)), QStringLiteral("Campo%1").arg(k));
        txtCampo[k]->setAccessibleName(lblCampo[k]->text());  // follows the label (Define_Rotulo_Campo)
    }

    // Hidden work boxes.
    picMens = new QLabel(central);
    picMens->setObjectName(QStringLiteral("picMens"));
    picMens->setGeometry(0, 0, 280, 38);
    picMens->setFrameShape(QFrame::Box);
    picMens->setAutoFillBackground(true);
    picMens->hide();
    picLogo = new QLabel(central);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setGeometry(0, 0, 137, 161);
    picLogo->hide();
    pic2 = new QLabel(central);
    pic2->setObjectName(QStringLiteral("pic2"));
    pic2->hide();
    picAuto2 = new QLabel(central);
    picAuto2->setObjectName(QStringLiteral("picAuto2"));
    picAuto2->hide();
    picMolduraCaptura = new QFrame(central);
    picMolduraCaptura->setObjectName(QStringLiteral("picMolduraCaptura"));
    picMolduraCaptura->setAutoFillBackground(true);
    {
        QPalette p = picMolduraCaptura->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 255));
        picMolduraCaptura->setPalette(p);
    }
    // The frame sits where picFoto starts (500, 136). At 324 by 244, it leaves a 2-pixel blue
    // border around the 320 by 240 video label.
    picMolduraCaptura->setGeometry(500, 136, 324, 244);
    picMolduraCaptura->hide();
    ezVidCap1 = new QLabel(picMolduraCaptura);
    ezVidCap1->setObjectName(QStringLiteral("ezVidCap1"));
    ezVidCap1->setGeometry(2, 2, 320, 240);
    ezVidCap1->setAlignment(Qt::AlignCenter);  // a larger frame shows its centre, as a capture cuts it
    // A message shown in place of video wraps within the 320-pixel width.
    ezVidCap1->setWordWrap(true);
    // A video surface: dark whatever the window's colours (it says so when there is no camera).
    ezVidCap1->setStyleSheet(QStringLiteral("QLabel { background-color: black; color: white; }"));
    ezVidCap1->hide();
    lstArq = new QListWidget(central);
    lstArq->setObjectName(QStringLiteral("lstArq"));
    lstArq->hide();

    // What a screen reader says for each box: its label's words, written out.
    const std::pair<QWidget*, const char*> falados[] = {
        {txtNome, "Nome"},
        {txtNascimento, "Data de nascimento"},
        {cmbSexo, "Sexo"},
        {txtDesc, "Observação"},
        {cmbLogr, "Tipo de logradouro"},
        {txtEnder, "Endereço"},
        {txtNumeroCasa, "Número do endereço"},
        {txtComplemento, "Complemento do endereço"},
        {txtCidade, "Cidade"},
        {txtBairro, "Bairro"},
        {txtCep, "CEP"},
        {txtEstado, "UF"},
        {txtPais, "País"},
        {txtDDD, "DDD"},
        {txtTel, "Telefone 1"},
        {txttel2, "Telefone 2"},
        {txtFax, "Fax"},
        {txtCelular, "Celular"},
        {txtEmail, "E-mail"},
        {cmdContatoEnvEmail, "Enviar e-mail"},
        {txtMatricula, "Matrícula"},
        {txtdtAdmissao, "Data de adesão"},
        {chkSel, "Marcado"},
        {lstArq, "Lista de arquivos"},
    };
    // The names are read as UTF-8 because several carry accented letters.
    for (const auto& [controle, nome] : falados)
        controle->setAccessibleName(QString::fromUtf8(nome));
    // A combo box is heard by the item it shows (Qt names it so on Linux, its own name standing
    // only for an empty box); what the box is comes from the label beside it, which labels it,
    // and where the label says it only in part, from its description.
    lblSexo->setBuddy(cmbSexo);
    lblEnder->setBuddy(cmbLogr);
    // The label beside cmbLogr says only "Endereço:", so the description says which part of the
    // address this box is.
    cmbLogr->setAccessibleDescription(QStringLiteral("Tipo de logradouro"));
}

// ---------------------------------------------------------------------------------------
// The movable panels with their contents

void Tela_Entrada::Monta_Paineis() {
    // Each panel is a PainelMovel child of central. podeMover is left unset here, and an unset one
    // lets no panel move.
    auto painel = [this](const char* nome, int x, int y, int w, int h) {
        auto* p = new PainelMovel(central);
        p->setObjectName(QLatin1String(nome));
        p->setGeometry(x, y, w, h);
        p->setAutoFillBackground(true);
        return p;
    };
    // StrongFocus makes each button reachable by both Tab and click.
    auto botao = [](QWidget* pai, const char* nome, const QString& texto, const QString& dica, int x, int y,
                    int w, int h) {
        auto* b = new QPushButton(texto, pai);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        b->setGeometry(x, y, w, h);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    auto texto = [](QWidget* pai, const char* nome, const QString& t, int x, int y) {
        auto* l = new QLabel(t, pai);
        l->setObjectName(QLatin1String(nome));
        l->adjustSize();
        l->move(x, y);
        return l;
    };

    // 0: groups.
    picGrupos = painel("picGrupos", 56, 456, 505, 73);
    picGrupos->setFrameShape(QFrame::StyledPanel);
    QLabel* lblGruposExistentes =
        texto(picGrupos, "lblGruposExistentes", QStringLiteral("Grupos Existentes (F4):"), 20, 3);
    cmbGrupos = new QComboBox(picGrupos);
    cmbGrupos->setObjectName(QStringLiteral("cmbGrupos"));
    cmbGrupos->setGeometry(20, 19, 180, AlturaCaixa);
    lblGruposExistentes->setBuddy(cmbGrupos);  // what the box is, for a screen reader
    cmdGrupos = botao(picGrupos, "cmdGrupos", QStringLiteral("..."), QStringLiteral("Tela de Grupos"), 202,
                      19, 24, AlturaCaixa);
    texto(picGrupos, "lblTeclasEntrar", QStringLiteral("F5,F6,F7,F8  ->"), 20, 46);
    cmdGrupoEntrar =
        botao(picGrupos, "cmdGrupoEntrar", QStringLiteral(">>"),
              QStringLiteral("A pessoa entra para o grupo selecionado (a esquerda)"), 234, 12, 40, 24);
    cmdGrupoSair = botao(picGrupos, "cmdGrupoSair", QStringLiteral("<<"),
                         QStringLiteral("A pessoa sai do grupo selecionado (a direita)"), 234, 40, 40, 24);
    texto(picGrupos, "lblGruposPertence", QStringLiteral("Grupos ao qual pertence:"), 282, 3);
    lstgrupos = new QListWidget(picGrupos);
    lstgrupos->setObjectName(QStringLiteral("lstgrupos"));
    lstgrupos->setGeometry(282, 18, 200, 38);
    texto(picGrupos, "lblTeclasSair", QStringLiteral("<-  Ctrl + F5,F6,F7,F8"), 282, 57);

    // 1 and 6: occurrence frames, never shown.
    fraOcorrencias = painel("fraOcorrencias", 4, 242, 200, 100);
    // Hidden panels still get handles, indexes 1 and 6, so the handle indexes stay in order.
    fraOcorrencias->hide();
    fraOcorrencias2 = painel("fraOcorrencias2", 4, 86, 200, 100);
    fraOcorrencias2->hide();

    // 2: photo buttons.
    fraFotos = painel("fraFotos", 488, 40, 161, 81);
    fraFotos->setFrameShape(QFrame::StyledPanel);
    // Photo buttons at 18, 76 and 104, with the numbered display lblFotoNum between the arrows at
    // 46.
    cmdFotoAnt = botao(fraFotos, "cmdFotoAnt", QStringLiteral("<"),
                       QStringLiteral("Foto anterior da mesma pessoa"), 18, 4, 26, 22);
    lblFotoNum = new QLabel(fraFotos);
    lblFotoNum->setObjectName(QStringLiteral("lblFotoNum"));
    lblFotoNum->setGeometry(46, 4, 28, 22);
    lblFotoNum->setAlignment(Qt::AlignCenter);
    lblFotoNum->setFrameShape(QFrame::Panel);
    lblFotoNum->setFrameShadow(QFrame::Sunken);
    lblFotoNum->setToolTip(QStringLiteral("Número da foto"));
    cmdFotoProx = botao(fraFotos, "cmdFotoProx", QStringLiteral(">"),
                        QStringLiteral("Próxima foto desta pessoa"), 76, 4, 26, 22);
    cmdFotoTam = botao(fraFotos, "cmdFotoTam", QStringLiteral("&Grande"),
                       QStringLiteral("Mostrar a foto em tamanho Grande ou Pequeno"), 104, 4, 53, 22);
    cmdFotoPeq =
        botao(fraFotos, "cmdFotoPeq", QStringLiteral("Arq."),
              QStringLiteral("Incluir ou alterar foto  a  partir do arquivo (Alt+I)"), 18, 29, 34, 22);
    cmdEditarFoto = botao(fraFotos, "cmdEditarFoto", QStringLiteral("Abrir"),
                          QStringLiteral("Editar a foto (Alt+E)"), 53, 29, 34, 22);
    cmdFotoExcluirPeq = botao(fraFotos, "cmdFotoExcluirPeq", QStringLiteral("X"),
                              QStringLiteral("Excluir a foto  (Alt+X)"), 88, 29, 34, 22);
    cmdFotoJanela = botao(fraFotos, "cmdFotoJanela", QStringLiteral("Cam"),
                          QStringLiteral("Mostrar/Fechar janela para captura de foto pela WebCam  (Alt+W)"),
                          123, 29, 34, 22);
    cmdFotoCapturar =
        botao(fraFotos, "cmdFotoCapturar", QStringLiteral("Capturar"),
              QStringLiteral("Capturar a imagem da WebCam para a foto  (Alt+C)"), 18, 54, 68, 22);
    cmdFotoFonte = botao(fraFotos, "cmdFotoFonte", QStringLiteral("Fonte"),
                         QStringLiteral("Ajustar brilho, contraste etc da WebCam"), 89, 54, 68, 22);
    // Capture and camera settings start disabled.
    cmdFotoCapturar->setEnabled(false);
    cmdFotoFonte->setEnabled(false);

    // 3 and 8: photo boxes.
    picFoto = painel("picFoto", 500, 136, 137, 161);
    picFoto->setFrameShape(QFrame::Panel);
    picFoto->setFrameShadow(QFrame::Sunken);
    // The large photo takes txtDesc's corner, (80, 86). At 378 by 440, it covers the person fields
    // below when shown.
    picFotoGrande = painel("picFotoGrande", txtDesc->x(), txtDesc->y(), 378, 440);
    picFotoGrande->setFrameShape(QFrame::Panel);
    picFotoGrande->setFrameShadow(QFrame::Sunken);
    picFotoGrande->hide();

    // 4: totals.
    picTotal = painel("picTotal", 656, 40, 129, 65);
    picTotal->setFrameShape(QFrame::StyledPanel);
    texto(picTotal, "lblTotal", QStringLiteral("Registro / Total"), 18, 4);
    pwbTotal = new QLabel(picTotal);
    pwbTotal->setObjectName(QStringLiteral("pwbTotal"));
    {
        // A fixed 12-point bold Arial face for the record counter.
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(12);
        f.setBold(true);
        pwbTotal->setFont(f);
    }
    pwbTotal->setGeometry(4, 20, 121, 22);
    pwbTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pwbTotal->setContentsMargins(0, 0, 4, 0);
    pwbTotal->setAutoFillBackground(true);
    {
        QPalette p = pwbTotal->palette();
        p.setColor(QPalette::Window, Qt::black);
        // The counter shows green text on black, whatever the window's colours.
        p.setColor(QPalette::WindowText, QColor(0, 255, 0));
        pwbTotal->setPalette(p);
    }
    imgFiltrando = new QLabel(picTotal);
    imgFiltrando->setObjectName(QStringLiteral("imgFiltrando"));
    // The same standard icon as the FILTRAR toolbar button, shown at 16 by 16 only while a filter
    // is on.
    imgFiltrando->setPixmap(janela_->style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    imgFiltrando->setToolTip(QStringLiteral("Filtrando"));
    imgFiltrando->setGeometry(6, 45, 16, 16);
    imgFiltrando->hide();

    // 5: search and navigation.
    picProcurar = painel("picProcurar", 656, 112, 131, 236);
    lblProcurar = texto(picProcurar, "lblProcurar", QStringLiteral("PROCURAR (F3):"), 18, 4);
    txtProcurar = new QLineEdit(picProcurar);
    txtProcurar->setObjectName(QStringLiteral("txtProcurar"));
    txtProcurar->setMaxLength(50);
    txtProcurar->setGeometry(6, 19, 119, AlturaCaixa);
    // The groups are owned by the window, since a QButtonGroup is not a widget. Each button's id
    // is its index in optProcurarCampo, from 0 to 3.
    grpProcurarCampo = new QButtonGroup(janela_);
    const char* camposNome[4] = {"nome", "obser.", "n°cad.", "matric."};
    const char* camposDica[4] = {nullptr, "observação", "número Cadastro", "matrícula"};
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(camposNome[i]), picProcurar);
        o->setObjectName(QStringLiteral("optProcurarCampo_%1").arg(i));
        if (camposDica[i])
            o->setToolTip(QString::fromUtf8(camposDica[i]));
        // The buttons fill two columns: i 0 at (6, 44), i 1 at (68, 44), i 2 at (6, 62), i 3 at
        // (68, 62).
        o->setGeometry(i % 2 == 0 ? 6 : 68, 44 + 18 * (i / 2), 60, 17);
        grpProcurarCampo->addButton(o, i);
        optProcurarCampo[i] = o;
    }
    // The group is exclusive, so checking the first option leaves the others unchecked; searching
    // by name is the default.
    optProcurarCampo[0]->setChecked(true);
    grpProcurar = new QButtonGroup(janela_);
    const char* modos[2] = {"a partir do inicio.", "em qualquer parte."};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(modos[i]), picProcurar);
        o->setObjectName(QStringLiteral("optProcurar_%1").arg(i));
        // The two search modes stack at y 86 and 104, under the field options.
        o->setGeometry(6, 86 + 18 * i, 120, 17);
        grpProcurar->addButton(o, i);
        optProcurar[i] = o;
    }
    // The default mode searches from the start of the field.
    optProcurar[0]->setChecked(true);
    cmdListar = botao(picProcurar, "cmdListar", QString(), QStringLiteral("Listar nomes para escolher um."),
                      6, 128, 36, 30);
    cmdListar->setIcon(janela_->style()->standardIcon(QStyle::SP_FileDialogListView));
    cmdBuscar = botao(picProcurar, "cmdBuscar", QString(), QStringLiteral("Procurar por uma pessoa"), 48, 128,
                      36, 30);
    cmdBuscar->setIcon(janela_->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdProcurarProximo =
        botao(picProcurar, "cmdProcurarProximo", QString(),
              QStringLiteral("Procurar a próxima com o mesmo critério de procura"), 88, 128, 36, 30);
    cmdProcurarProximo->setIcon(janela_->style()->standardIcon(QStyle::SP_MediaSeekForward));
    CmdNavegPri = botao(picProcurar, "CmdNavegPri", QStringLiteral("|<<"),
                        QStringLiteral("Mudar para primeira pessoa ( Home)"), 6, 180, 29, 40);
    CmdNavegAnt = botao(picProcurar, "CmdNavegAnt", QStringLiteral("<"),
                        QStringLiteral("Mudar para pessoa anterior (PgUp)"), 36, 180, 29, 40);
    CmdNavegProx = botao(picProcurar, "CmdNavegProx", QStringLiteral(">"),
                         QStringLiteral("Mudar para próxima pessoa (PgDown)"), 66, 180, 29, 40);
    CmdNavegUlt = botao(picProcurar, "CmdNavegUlt", QStringLiteral(">>|"),
                        QStringLiteral("Mudar para última pessoa (End)"), 96, 180, 29, 40);

    // 7: record buttons.
    picRegistros = painel("picRegistros", 668, 356, 113, 137);
    // Only this panel starts its drag at the press itself; the others start at the first move.
    picRegistros->arrastaNoClique = true;
    picRegistros->setFrameShape(QFrame::StyledPanel);
    cmdNovo = botao(picRegistros, "cmdNovo", QStringLiteral("&Novo"), QStringLiteral("Nova pessoa (Alt+N)"),
                    18, 6, 88, 26);
    cmdGravar = botao(picRegistros, "cmdGravar", QStringLiteral("&Salvar"),
                      QStringLiteral("Salvar os dados (Alt+S)"), 18, 34, 88, 26);
    cmdExcluir = botao(picRegistros, "cmdExcluir", QStringLiteral("&Excluir"),
                       QStringLiteral("Excluir esta pessoa (Del)"), 18, 62, 88, 26);
    cmdAjuda = botao(picRegistros, "cmdAjuda", QStringLiteral("Ajuda"), QStringLiteral("AJUDA desta tela"),
                     18, 90, 88, 26);
    // The buttons' captions name the keys; the window's key table runs them.
    for (QPushButton* b : {cmdNovo, cmdGravar, cmdExcluir})
        b->setText(b->text().remove(QLatin1Char('&')));
    lblReadOnly = new QLabel(QStringLiteral("Somente Leitura"), picRegistros);
    lblReadOnly->setObjectName(QStringLiteral("lblReadOnly"));
    lblReadOnly->setGeometry(4, 118, 105, 16);
    lblReadOnly->setAlignment(Qt::AlignCenter);
    lblReadOnly->setAutoFillBackground(true);
    {
        QPalette p = lblReadOnly->palette();
        p.setColor(QPalette::Window, QColor(255, 0, 0));
        p.setColor(QPalette::WindowText, Qt::white);
        lblReadOnly->setPalette(p);
    }
    lblReadOnly->hide();
    // Saving starts disabled.
    cmdGravar->setEnabled(false);

    // What a screen reader says for each control: arrows, letters and short captions mean one
    // thing only beside their panel, so each is named in full.
    const std::pair<QWidget*, const char*> falados[] = {
        {cmbGrupos, "Grupos existentes"},
        {cmdGrupos, "Tela de grupos"},
        {cmdGrupoEntrar, "Entrar no grupo"},
        {cmdGrupoSair, "Sair do grupo"},
        {lstgrupos, "Grupos da pessoa"},
        {cmdFotoAnt, "Foto anterior"},
        {cmdFotoProx, "Próxima foto"},
        {cmdFotoTam, "Foto grande ou pequena"},
        {cmdFotoPeq, "Foto de um arquivo"},
        {cmdEditarFoto, "Editar a foto"},
        {cmdFotoExcluirPeq, "Excluir a foto"},
        {cmdFotoJanela, "Janela da WebCam"},
        {cmdFotoCapturar, "Capturar a foto da WebCam"},
        {cmdFotoFonte, "Ajustes da WebCam"},
        {txtProcurar, "Procurar"},
        {optProcurarCampo[0], "Procurar pelo nome"},
        {optProcurarCampo[1], "Procurar pela observação"},
        {optProcurarCampo[2], "Procurar pelo número de cadastro"},
        {optProcurarCampo[3], "Procurar pela matrícula"},
        {optProcurar[0], "Procurar a partir do início"},
        {optProcurar[1], "Procurar em qualquer parte"},
        {cmdListar, "Listar nomes"},
        {cmdBuscar, "Procurar uma pessoa"},
        {cmdProcurarProximo, "Procurar a próxima"},
        {CmdNavegPri, "Primeira pessoa"},
        {CmdNavegAnt, "Pessoa anterior"},
        {CmdNavegProx, "Próxima pessoa"},
        {CmdNavegUlt, "Última pessoa"},
        {cmdNovo, "Nova pessoa"},
        {cmdGravar, "Salvar os dados"},
        {cmdExcluir, "Excluir esta pessoa"},
        {cmdAjuda, "Ajuda desta tela"},
    };
    for (const auto& [controle, nome] : falados)
        controle->setAccessibleName(QString::fromUtf8(nome));

    // Handles, one per panel, in the order of their indexes.
    PainelMovel* ordem[9] = {picGrupos,   fraOcorrencias,  fraFotos,     picFoto,      picTotal,
                             picProcurar, fraOcorrencias2, picRegistros, picFotoGrande};
    for (int i = 0; i < 9; ++i) {
        // Each handle is a child of its panel, at its top-left corner and hidden until move mode,
        // so it travels with the panel.
        picBolinha[i] = new AlcaMovel(ordem[i], i);
        picBolinha[i]->setObjectName(QStringLiteral("picBolinha_%1").arg(i));
    }
}

}  // namespace vestrel
