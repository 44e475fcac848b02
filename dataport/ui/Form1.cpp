/*
 * Runs the import/export program's main window, a fixed-size form whose controls are placed in
 * twips, where the user picks a register and a text file and then imports or exports people
 * through Importar_Arquivo or Exportar_Arquivo. Carregar must be called after construction: it
 * opens the starting register and sets up the separator boxes. The handlers share state: cadastro_
 * is the open register with its catalogue, arquivo_ follows the file box, mapa_ holds the field
 * positions set in frmPosicoes, and incluidos_ holds the last count. Photos left by an interrupted
 * import are finished by conclusao_, which starts once the window is painted and blocks the
 * register buttons while it runs. Log lines go to txtResult, either one at a time or collected
 * through Acumula_Result and written in batches.
 */
#include "dataport/ui/Form1.h"

#include "core/Arquivo_Guardado.h"
#include "core/Banco.h"
#include "core/BancoAmpulheta.h"
#include "core/Configuracao.h"
#include "core/ErroBancoTexto.h"
#include "core/Globais.h"
#include "core/Pastas.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "core/ui/Botoes_Falados.h"
#include "core/ui/Centra_Janela.h"
#include "dataport/Erro_Dados.h"
#include "dataport/Exportacao.h"
#include "dataport/Importacao.h"
#include "dataport/Posicoes.h"
#include "dataport/ui/Icones_Dados.h"
#include "dataport/ui/frmPosicoes.h"
#include "dataport/ui/frmTestar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVersionNumber>
#include <memory>

namespace vestrel::impexp {
namespace {

// Places are kept in the window's own unit, twips: 15 to a pixel.
QRect T(int esquerda, int topo, int largura, int altura) {
    // Integer division drops any remainder, so T(120, 0, 7815, 735) gives the pixel rectangle (8,
    // 0, 521, 49).
    return QRect(esquerda / 15, topo / 15, largura / 15, altura / 15);
}

// Config key, in the "config" section, that holds the folder of the last data file chosen in the
// picker; it is read back as the picker's starting folder.
const QString kChaveUltimaPasta = QStringLiteral("ultima_pasta_csv");
// Characters the user may type into the file name box; a path chosen in the picker goes in whole.
constexpr int kMaiorNomeDigitado = 100;
// The form's grey, used in the style sheet; Monta_Controles also puts the same 0xE0 grey in the
// palette.
const QString kCinza = QStringLiteral("#E0E0E0");

// Makes a child of `pai`, so Qt deletes it with the parent, and gives it an object name and a
// geometry already in pixels (callers pass T(...)).
template <typename W>
W* Cria(QWidget* pai, const char* nome, const QRect& lugar) {
    auto* w = new W(pai);
    w->setObjectName(QLatin1String(nome));
    w->setGeometry(lugar);
    return w;
}

// A group box at a twip rectangle; the frames built with an empty title draw only their border.
QGroupBox* Moldura(QWidget* pai, const char* nome, const QString& titulo, const QRect& lugar) {
    auto* f = Cria<QGroupBox>(pai, nome, lugar);
    f->setTitle(titulo);
    return f;
}

// Places the label at a twip position and sizes it to its text, so no width is given; callers that
// change the text later call adjustSize again.
QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto, int esquerda, int topo) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->move(esquerda / 15, topo / 15);
    l->adjustSize();
    return l;
}

// The icon is inset 4 px on each side: a 495-twip button is 33 px, so its icon is 25 px. With
// autoRaise off, the button's border is always drawn.
QToolButton* BotaoFigura(QWidget* pai, const char* nome, const QString& dica, const QIcon& icone,
                         const QRect& lugar) {
    auto* b = Cria<QToolButton>(pai, nome, lugar);
    b->setToolTip(dica);
    b->setIcon(icone);
    b->setIconSize(QSize(lugar.width() - 8, lugar.height() - 8));
    b->setAutoRaise(false);
    return b;
}

// The counters' text: white, bold, 12 points, unless a long count needs a smaller size.
constexpr int kPontosContador = 12;
// Floor of the size search: at 6 points the text is shown even if it still overflows.
constexpr int kMenoresPontosContador = 6;

// The size is set in the label's own sheet because the form's sheet fixes font-size for every
// QWidget, and that would override a font set on the label.
QString Estilo_Contador(const QString& fundo, int pontos) {
    return QStringLiteral(
               "QLabel { background: %1; color: white; font-weight: bold; font-size: %2pt;"
               " border: 1px solid #404040; padding-left: 3px; }")
        .arg(fundo)
        .arg(pontos);
}

// Keeps the background and the current point size as dynamic properties ("fundo", "pontos") so
// Mostra_Contador can rebuild the sheet later; it starts as "Total:" with no number.
QLabel* Contador(QWidget* pai, const char* nome, const QString& dica, const QString& fundo,
                 const QRect& lugar) {
    auto* l = Cria<QLabel>(pai, nome, lugar);
    l->setText(QStringLiteral("Total:"));
    l->setToolTip(dica);
    l->setFrameShape(QFrame::Box);
    l->setProperty("fundo", fundo);
    l->setProperty("pontos", kPontosContador);
    l->setStyleSheet(Estilo_Contador(fundo, kPontosContador));
    return l;
}

// Shows `texto` in a counter whole: in 12 points while it fits the box, otherwise in the largest
// size below that fits (a count of ten digits, more people than a register can number, fits in
// some 8 points). The digits all have one width, so the size is worked out again only when the
// text's length changes (an import shows every person it stores).
void Mostra_Contador(QLabel* l, const QString& texto) {
    // "Total:" to "Total: 5" changes the length from 6 to 8 and triggers a new measure; "Total: 5"
    // to "Total: 6" does not.
    if (texto.size() != l->text().size()) {
        // Applies the style sheet before the box is measured, so the measurement uses the styled
        // label.
        l->ensurePolished();
        // Room for the text: the contents width minus the margin on both sides and any positive
        // indent (a negative indent counts as none).
        const int largura = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
        QFont fonte = l->font();
        int pontos = kPontosContador;
        // Tries 12, 11 and so on down to 7 and stops at the first size that fits; if none fits,
        // the loop ends at 6 without measuring it.
        for (; pontos > kMenoresPontosContador; --pontos) {
            fonte.setPointSize(pontos);
            if (QFontMetrics(fonte).horizontalAdvance(texto) <= largura)
                break;
        }
        // The sheet is reset only when the chosen size differs from the stored one, so repeated
        // counts of the same length leave the style alone.
        if (pontos != l->property("pontos").toInt()) {
            l->setProperty("pontos", pontos);
            l->setStyleSheet(Estilo_Contador(l->property("fundo").toString(), pontos));
        }
    }
    l->setText(texto);
}

}  // namespace

// The window has no maximize button and a fixed 8130×7050 twips, which is 542×470 px. The event
// filter goes on every child that exists once Monta_Controles has run, so F1 is caught wherever
// the focus is; widgets created later are not filtered.
Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    cadastro_.Catalogo = {};  // no catalogue before a register is open
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(8130 / 15, 7050 / 15);
    Monta_Controles();
    Nomeia_Botoes_Pela_Dica(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);
}

// Builds every control at a fixed twip place and then connects the signals. fraTipoLinha and
// fraSeparar share one rectangle, and optExpImp_Click shows only the one for the current mode.
// txtResult, when shown, covers the middle of the form from the file-type frame down to the
// long-field frames.
void Form1::Monta_Controles() {
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(11);
    setFont(fonte);
    setAutoFillBackground(true);
    // The font goes into the style sheet too: a style sheet does not pass a set font on.
    setStyleSheet(QStringLiteral("QWidget { font-family: 'Liberation Sans'; font-size: 11px; }"
                                 " vestrel--impexp--Form1 { background: %1; }"
                                 " QGroupBox { color: #0000FF; border: 1px solid #A0A0A0; border-radius: 2px;"
                                 " margin-top: 6px; }"
                                 " QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
                                 " QGroupBox > QLabel { color: #0000FF; }")
                      .arg(kCinza));
    // The palette repeats the sheet's grey, so the background that autoFillBackground paints
    // matches it.
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(paleta);

    Frame1 = Moldura(this, "Frame1", {}, T(120, 0, 7815, 735));
    optExpImp[0] = Cria<QRadioButton>(Frame1, "optExpImp_0", T(720, 240, 3135, 255));
    optExpImp[0]->setText(QStringLiteral("&Importar dados de arquivo"));
    optExpImp[1] = Cria<QRadioButton>(Frame1, "optExpImp_1", T(4200, 240, 3135, 255));
    optExpImp[1]->setText(QStringLiteral("E&xportar dados para arquivo"));
    // Checked before the toggled signal is connected, so optExpImp_Click does not run here; the
    // form starts in the import layout built below.
    optExpImp[0]->setChecked(true);

    Frame2 = Moldura(this, "Frame2", {}, T(120, 840, 7815, 975));
    Label6 = Rotulo(Frame2, "Label6", QStringLiteral("Banco de Dados a ser usado"), 120, 135);
    txtBanco = Cria<QLineEdit>(Frame2, "txtBanco", T(120, 360, 6615, 285));
    // Shows the path of the open register (cadastro_.Caminho after a successful open); the user
    // changes it only through the picker.
    txtBanco->setReadOnly(true);
    cmdProcurarBanco = BotaoFigura(Frame2, "cmdProcurarBanco", QStringLiteral("Procurar Banco de Dados"),
                                   Icone_Pasta(false), T(6840, 120, 495, 495));
    // Chooses the folder the register picker starts in: Pasta_Dados for the first button,
    // Pasta_Programa for the second.
    optPasta[0] = Cria<QRadioButton>(Frame2, "optPasta_0", T(4200, 640, 1455, 255));
    optPasta[0]->setText(QStringLiteral("Pasta de dados"));
    optPasta[1] = Cria<QRadioButton>(Frame2, "optPasta_1", T(5760, 640, 1935, 255));
    optPasta[1]->setText(QStringLiteral("Pasta da aplicação"));
    optPasta[0]->setChecked(true);

    fraTipoLinha = Moldura(this, "fraTipoLinha", QStringLiteral("Tipo do Arquivo"), T(120, 1900, 7815, 855));
    optLinha3 = Cria<QRadioButton>(fraTipoLinha, "optLinha_3", T(1560, 270, 1215, 255));
    optLinha3->setText(QStringLiteral("CSV ou TXT"));
    lblCaractere2 = Rotulo(fraTipoLinha, "lblCaractere2", QStringLiteral("com o Caractere:"), 2940, 300);
    lblCaractere2->setEnabled(false);
    // Import separator; optLinha_Click fills and enables it. Export uses txtCaractere in
    // fraSeparar instead.
    txtCarctere2 = Cria<QLineEdit>(fraTipoLinha, "txtCarctere2", T(4260, 255, 360, 285));
    txtCarctere2->setEnabled(false);

    fraSeparar = Moldura(this, "fraSeparar", QStringLiteral("Tipo do Arquivo"), T(120, 1900, 7815, 855));
    optSeparar4 = Cria<QRadioButton>(fraSeparar, "optSeparar_4", T(4500, 270, 2160, 255));
    optSeparar4->setText(QStringLiteral("CSV com o  Caractere:"));
    txtCaractere = Cria<QLineEdit>(fraSeparar, "txtCaractere", T(6720, 255, 375, 285));
    txtCaractere->setText(QStringLiteral(";"));
    txtCaractere->setEnabled(false);
    fraSeparar->hide();

    Frame4 = Moldura(this, "Frame4", {}, T(120, 2800, 7815, 855));
    Label1 = Rotulo(Frame4, "Label1", QStringLiteral("Nome do arquivo "), 120, 120);
    txtArquivo = Cria<QLineEdit>(Frame4, "txtArquivo", T(120, 345, 6615, 285));
    // Limits typing only; cmdProcurar2_Click raises the limit when a longer path is chosen.
    txtArquivo->setMaxLength(kMaiorNomeDigitado);
    cmdProcurar2 = BotaoFigura(Frame4, "cmdProcurar2", QStringLiteral("Procurar arquivo "),
                               Icone_Pasta(false), T(6840, 195, 495, 495));

    fraGrupos = Moldura(this, "fraGrupos", QStringLiteral("Colocar os nomes lidos no grupo abaixo"),
                        T(120, 3720, 7815, 1095));
    Label4 = Rotulo(fraGrupos, "Label4", QStringLiteral("Grupos Existentes:"), 240, 240);
    cmbGrupos = Cria<QComboBox>(fraGrupos, "cmbGrupos", T(240, 450, 3315, 315));
    txtGrupo = Cria<QLineEdit>(fraGrupos, "txtGrupo", T(3840, 450, 3615, 300));
    txtGrupo->setMaxLength(100);
    txtGrupo->setEnabled(false);
    // Toggling this enables txtGrupo, or clears and disables it, through chkCriarGrupo_Click.
    chkCriarGrupo = Cria<QCheckBox>(fraGrupos, "chkCriarGrupo", T(3840, 780, 2535, 255));
    chkCriarGrupo->setText(QStringLiteral("Criar novo grupo"));

    fraMaiusculo = Moldura(this, "fraMaiusculo", QStringLiteral("Nomes"), T(120, 4815, 3615, 735));
    optMaiusculo[0] = Cria<QRadioButton>(fraMaiusculo, "optMaiusculo_0", T(120, 300, 2220, 255));
    optMaiusculo[0]->setText(QStringLiteral("Converter para maiúsculo"));
    optMaiusculo[1] = Cria<QRadioButton>(fraMaiusculo, "optMaiusculo_1", T(2370, 300, 1215, 255));
    optMaiusculo[1]->setText(QStringLiteral("Não alterar"));
    // By default names are stored as read, without conversion to capitals.
    optMaiusculo[1]->setChecked(true);

    // The two long-field options stand one above the other: their texts do not fit side by side.
    fraTruncar = Moldura(this, "fraTruncar", QStringLiteral("Campos longos"), T(3840, 4815, 4095, 735));
    optCampoLongo[0] = Cria<QRadioButton>(fraTruncar, "optCampoLongo_0", T(240, 200, 3700, 255));
    optCampoLongo[0]->setText(QStringLiteral("Avisar e cancelar a importação"));
    optCampoLongo[1] = Cria<QRadioButton>(fraTruncar, "optCampoLongo_1", T(240, 450, 3700, 255));
    optCampoLongo[1]->setText(QStringLiteral("Truncar e avisar depois"));
    // Default: long fields are truncated and reported afterwards (opcoes.truncar in Importar).
    optCampoLongo[1]->setChecked(true);

    Frame5 = Moldura(this, "Frame5", {}, T(120, 5570, 3975, 855));
    Label2 = Rotulo(Frame5, "Label2", QStringLiteral("Nomes existentes"), 240, 120);
    lblTotal = Contador(Frame5, "lblTotal", QStringLiteral("Total de nomes que já estão no banco de dados."),
                        QStringLiteral("#808080"), T(240, 360, 1575, 375));
    lblTotAtual = Rotulo(Frame5, "lblTotAtual", QStringLiteral("Nomes importados"), 1920, 120);
    lblIncluidos =
        Contador(Frame5, "lblIncluidos", QStringLiteral("Total que já foi incluido por este programa."),
                 QStringLiteral("#00C0C0"), T(1920, 360, 1575, 375));

    Frame3 = Moldura(this, "Frame3", {}, T(4200, 5570, 3735, 855));
    cmdAjustar = BotaoFigura(Frame3, "cmdAjustar", QStringLiteral("Marcar posições dos campos"),
                             Icone_Lapis(), T(840, 200, 525, 525));
    cmdTestar =
        BotaoFigura(Frame3, "cmdTestar", QStringLiteral("Testar"), Icone_Regua(), T(1485, 200, 525, 525));
    cmdIniciar = BotaoFigura(Frame3, "cmdIniciar", QStringLiteral("Executar"), Icone_Asterisco(),
                             T(2160, 200, 525, 525));

    // Hidden until the first log is written; it then reopens the log after the user closes it.
    cmdResulVer = Cria<QPushButton>(this, "cmdResulVer", T(120, 6480, 1905, 345));
    cmdResulVer->setText(QStringLiteral("Ver último resultado"));
    cmdResulVer->hide();
    cmdVoltar =
        BotaoFigura(this, "cmdVoltar", QStringLiteral("Sair"), Icone_Pasta(true), T(3480, 6480, 525, 525));
    cmdAjuda = BotaoFigura(this, "cmdAjuda", QStringLiteral("Ajuda"), Icone_Ajuda(), T(4080, 6480, 525, 525));

    // Placed over the frames in the form's middle; cmdFecharResult sits in its top-right corner,
    // and both are raised above the frames when shown.
    txtResult = Cria<QPlainTextEdit>(this, "txtResult", T(120, 1920, 7815, 3615));
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtResult->hide();
    cmdFecharResult = Cria<QPushButton>(this, "cmdFecharResult", T(7560, 1980, 300, 300));
    cmdFecharResult->setText(QStringLiteral("X"));
    cmdFecharResult->hide();
    txtResult->setAccessibleName(QStringLiteral("Resultado"));
    cmdFecharResult->setAccessibleName(QStringLiteral("Fechar o resultado"));

    // What each box is: the label above or beside it.
    Label6->setBuddy(txtBanco);
    lblCaractere2->setBuddy(txtCarctere2);
    Label1->setBuddy(txtArquivo);
    Label4->setBuddy(cmbGrupos);

    // toggled fires on both buttons at each change; acting only on `on` gives a single
    // optExpImp_Click call per switch.
    connect(optExpImp[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optExpImp_Click(0);
    });
    connect(optExpImp[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optExpImp_Click(1);
    });
    // arquivo_ follows every edit, typed or set by the picker, and the handlers read it rather
    // than the box.
    connect(txtArquivo, &QLineEdit::textChanged, this, [this](const QString& texto) { arquivo_ = texto; });
    connect(chkCriarGrupo, &QCheckBox::toggled, this, [this] { chkCriarGrupo_Click(); });
    connect(optLinha3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optLinha_Click(3);
    });
    connect(optSeparar4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optSeparar_Click(4);
    });
    connect(cmdProcurarBanco, &QToolButton::clicked, this, &Form1::cmdProcurarBanco_Click);
    connect(cmdProcurar2, &QToolButton::clicked, this, &Form1::cmdProcurar2_Click);
    connect(cmdResulVer, &QPushButton::clicked, this, &Form1::cmdResulVer_Click);
    connect(cmdFecharResult, &QPushButton::clicked, this, &Form1::cmdFecharResult_Click);
    connect(cmdAjuda, &QToolButton::clicked, this, &Form1::cmdAjuda_Click);
    connect(cmdVoltar, &QToolButton::clicked, this, &Form1::cmdVoltar_Click);
    connect(cmdAjustar, &QToolButton::clicked, this, &Form1::cmdAjustar_Click);
    connect(cmdTestar, &QToolButton::clicked, this, &Form1::cmdTestar_Click);
    connect(cmdIniciar, &QToolButton::clicked, this, &Form1::cmdIniciar_Click);
}

// Returns false only when the program's folders cannot be made. The register is opened here,
// before the window is shown, so pending photos are started from the first paint. QVersionNumber
// gives 0 for missing parts, so "1.2" is shown as V1.2.0.
bool Form1::Carregar(const QStringList& argumentos, const QString& versao) {
    Centra_Na_Tela(this);
    const QVersionNumber v = QVersionNumber::fromString(versao);
    setWindowTitle(
        QStringLiteral("Importador/exportador de dados - ") +
        QStringLiteral(" V%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion()));

    if (!Define_Pastas()) {
        MsgBox(QStringLiteral("Não foi possível criar a pasta de dados do programa."));
        return false;
    }
    // The path to open first comes from the command-line arguments through Caminho_Banco_Inicial
    // and is shown in the box before it is opened.
    const QString inicial = Caminho_Banco_Inicial(argumentos);
    txtBanco->setText(inicial);
    Abre_banco2(inicial);

    // Checking the button runs optLinha_Click through its connection; the direct calls that follow
    // set the same state again, so the ";" separators are ready even if the button was already
    // checked.
    optLinha3->setChecked(true);
    optLinha_Click(3);
    optSeparar4->setChecked(true);
    optSeparar_Click(4);
    return true;
}

// When opening fails, cadastro_, the group list and the counters keep the register that was
// already in use, because they are replaced only after Abre_Banco_Dados returns. The current
// catalogue is passed along with the path.
void Form1::Abre_banco2(const QString& caminho) {
    // A path that names nothing is passed over without a word; one where a folder, a FIFO or a
    // device stands is refused at once, as the main program refuses it (a FIFO would otherwise
    // hold the program before its window ever showed).
    if (!caminho.trimmed().isEmpty()) {
        // A blank path skips this check and goes straight to Abre_Banco_Dados.
        const Falha_Arquivo falha = Examina_Arquivo_Guardado(caminho);
        if (falha == Falha_Arquivo::Ausente)
            return;
        if (falha == Falha_Arquivo::Nao_E_Arquivo) {
            MsgBox(Mensagem_Banco_Nao_E_Arquivo(caminho));
            return;
        }
    }
    try {
        Banco_Dados dados = Abre_Banco_Dados(caminho, cadastro_.Catalogo);
        // The register that was in use is closed once the new one is read.
        if (!cadastro_.Conexao.Mesma(dados.cadastro.Conexao))
            cadastro_.Conexao.Fecha();
        cadastro_ = std::move(dados.cadastro);
        cmbGrupos->clear();
        cmbGrupos->addItem(QStringLiteral("Nenhum grupo"), 0);
        for (const Grupo_Ativo& g : dados.grupos)
            cmbGrupos->addItem(g.nome, static_cast<int>(g.numero));
        // No item is selected, so Grupo_Escolhido gives 0 until the user picks a group.
        cmbGrupos->setCurrentIndex(-1);
        Mostra_Total(dados.total);
        txtBanco->setText(cadastro_.Caminho);
        // Pending photos are started only once the window can show progress: at once through the
        // event loop when visible, otherwise when eventFilter sees the first paint with concluir_
        // set.
        if (Conclusao_Fotos_Passos::Ha_Fotos_A_Concluir(cadastro_.Pasta_Fotos)) {
            concluir_ = true;
            if (isVisible())
                QTimer::singleShot(0, this, &Form1::Inicia_Conclusao_Fotos);
        }
    } catch (const db::ErroBanco& e) {
        // Put in the file's place after the look above: refused on what the connection opened.
        MsgBox(e.Nao_E_Arquivo()
                   ? Mensagem_Banco_Nao_E_Arquivo(caminho)
                   : QStringLiteral("Erro ao tentar abrir banco de dados ") + Descricao_Erro(e));
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Erro ao tentar abrir banco de dados ") + Descricao_Erro(e));
    }
}

// Both a paint and Abre_banco2 can schedule this, and the guard stops a second start. concluir_ is
// cleared before Inicia, so later paints do not try again even when Inicia refuses.
void Form1::Inicia_Conclusao_Fotos() {
    if (!concluir_ || conclusao_.Ativa())
        return;
    concluir_ = false;
    const bool iniciada = conclusao_.Inicia(
        cadastro_, [this](int feitas, int total) { Mostra_Progresso_Fotos(feitas, total); },
        [this] {
            // The end callback reports one of two outcomes: with total 10 and feitas 6 it says it
            // stopped at 6 of 10; with all done and nomeadas 7, it says 7 went to stored people
            // and 3 were removed.
            const int total = conclusao_.Total();
            const int feitas = conclusao_.Feitas();
            const int nomeadas = conclusao_.Nomeadas();
            if (feitas < total)
                Mensagem_Result(
                    QStringLiteral("A conclusão das fotos parou em %1 de %2; as demais ficam para a "
                                   "próxima abertura do banco de dados.")
                        .arg(feitas)
                        .arg(total));
            else
                Mensagem_Result(QStringLiteral("Fotos concluídas: %1 passaram às pessoas gravadas e %2 foram "
                                               "retiradas.")
                                    .arg(nomeadas)
                                    .arg(total - nomeadas));
        });
    if (!iniciada)
        return;  // another program is finishing them
    txtResult->clear();
    cmdResulVer->show();
    cmdResulVer_Click();
    Mensagem_Result(QStringLiteral("Uma importação interrompida deixou fotos por concluir. Aguarde."));
    // An empty message writes a line holding only "-", which separates the heading from the count
    // line.
    Mensagem_Result(QString());
    Mostra_Progresso_Fotos(0, conclusao_.Total());
}

// Keeps a single progress line: while the count is still the last written line, it is rewritten in
// place, and any line written after it makes the next call add a new count line.
void Form1::Mostra_Progresso_Fotos(int feitas, int total) {
    const QString texto = QStringLiteral("-Fotos: %1 de %2").arg(feitas).arg(total);
    // The log ends with an empty line: the one before it is this count once it is written.
    const QTextBlock ultima = txtResult->document()->lastBlock().previous();
    if (ultima.isValid() && ultima.text().startsWith(QStringLiteral("-Fotos: "))) {
        // The cursor starts at the beginning of the count line and is extended to its end, so
        // insertText replaces "-Fotos: 3 de 10" as a whole with the new count.
        QTextCursor cursor(ultima);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(texto);
    } else {
        // The leading '-' is dropped because Mensagem_Result adds one.
        Mensagem_Result(texto.mid(1));
    }
}

// Guard for every action that uses the register or its file: while the photos are being finished,
// it shows a message and returns true, and the caller stops.
bool Form1::Recusa_Durante_Conclusao() {
    if (!conclusao_.Ativa())
        return false;
    MsgBox(QStringLiteral("Aguarde a conclusão das fotos da importação interrompida."));
    return true;
}

// Pending lines are written first so that lines keep their order. Each line is written as '-', the
// text and a newline at the document's end, wherever the user left the cursor.
void Form1::Mensagem_Result(const QString& texto) {
    Descarrega_Result();
    txtResult->moveCursor(QTextCursor::End);
    txtResult->insertPlainText(QLatin1Char('-') + texto + QLatin1Char('\n'));
}

// Collects import log lines in memory instead of writing each one to the widget; they reach
// txtResult in batches of 10,000 lines or when Descarrega_Result is called after the import.
void Form1::Acumula_Result(const QString& texto) {
    resultPendente_ += QLatin1Char('-');
    resultPendente_ += texto;
    resultPendente_ += QLatin1Char('\n');
    // 10,000 lines of a refusal are about 3 MB of text.
    if (++linhasPendentes_ >= 10000)
        Descarrega_Result();
}

// Writes the collected lines in one insert and resets both the text and the line count.
void Form1::Descarrega_Result() {
    if (resultPendente_.isEmpty())
        return;
    txtResult->moveCursor(QTextCursor::End);
    txtResult->insertPlainText(resultPendente_);
    resultPendente_.clear();
    linhasPendentes_ = 0;
}

bool Form1::Modo_Importar() const {
    return optExpImp[0]->isChecked();
}

// Switching mode clears the last count (incluidos_ becomes empty and the counter shows "Total:"),
// returns a chosen group to the first item, and shows or hides the controls that belong to one
// mode.
void Form1::optExpImp_Click(int indice) {
    if (cmbGrupos->currentIndex() >= 0)
        cmbGrupos->setCurrentIndex(0);
    incluidos_.reset();
    Mostra_Incluidos(incluidos_);
    const bool exportar = indice == 1;
    fraSeparar->setVisible(exportar);
    for (QWidget* w : std::initializer_list<QWidget*>{fraTipoLinha, fraMaiusculo, fraTruncar, chkCriarGrupo,
                                                      txtGrupo, cmdTestar, cmdAjustar})
        w->setVisible(!exportar);
    if (exportar) {
        fraGrupos->setTitle(QStringLiteral("Exportar somente do grupo"));
        lblTotAtual->setText(QStringLiteral("Nomes exportados"));
    } else {
        fraGrupos->setTitle(QStringLiteral("Colocar os nomes importados no grupo abaixo"));
        lblTotAtual->setText(QStringLiteral("Nomes importados"));
    }
    lblTotAtual->adjustSize();
    // The first item's data stays 0, and Grupo_Escolhido gives 0 for index 0 anyway, so the rename
    // changes only its text.
    if (cmbGrupos->count() > 0)
        cmbGrupos->setItemText(0, exportar ? QStringLiteral("Todos") : QStringLiteral("Nenhum"));
}

// Unchecking also empties the group name, so Importar never sends a stale name with criarGrupo
// false.
void Form1::chkCriarGrupo_Click() {
    if (chkCriarGrupo->isChecked()) {
        txtGrupo->setEnabled(true);
    } else {
        txtGrupo->clear();
        txtGrupo->setEnabled(false);
    }
}

// Each call sets the import separator back to ";" and enables it; the argument is not used.
void Form1::optLinha_Click(int) {
    txtCarctere2->setText(QStringLiteral(";"));
    lblCaractere2->setEnabled(true);
    txtCarctere2->setEnabled(true);
}

void Form1::optSeparar_Click(int) {
    txtCaractere->setEnabled(true);
}

void Form1::cmdProcurarBanco_Click() {
    if (Recusa_Durante_Conclusao())
        return;
    // The picker starts in the data folder or the program folder, as the optPasta buttons choose.
    const QString pasta = optPasta[0]->isChecked() ? Pasta_Dados : Pasta_Programa;
    const QString escolhido = Svc().AbrirArquivo(
        QString(), pasta, QStringLiteral("Banco de dados do Moriva/Vestrel (*.dbk);;*.* (*)"));
    if (escolhido.isEmpty())
        return;
    Abre_banco2(escolhido);
}

void Form1::cmdProcurar2_Click() {
    // Starts in the folder saved after the last pick, or "/" when none is saved.
    const QString pasta = Config_Ler(QStringLiteral("config"), kChaveUltimaPasta, QStringLiteral("/"));
    const QString escolhido = Svc().AbrirArquivo(
        QString(), pasta,
        QStringLiteral("Arquivos texto (*.csv ou *.txt) (*.csv *.txt);;Só Arquivos texto (*.txt) (*.txt);;"
                       "Só Arquivos CSV (*.csv) (*.csv)"));
    if (escolhido.isEmpty())
        return;
    // The box's limit is for typing: a longer chosen path widens it rather than being cut.
    txtArquivo->setMaxLength(std::max<int>(kMaiorNomeDigitado, escolhido.size()));
    txtArquivo->setText(escolhido);
    // Only a completed pick saves its folder; cancelling leaves the saved folder as it was.
    Config_Gravar(QStringLiteral("config"), kChaveUltimaPasta, Pasta_do_Arquivo(escolhido));
}

// Shows the log and its close button above the frames they cover.
void Form1::cmdResulVer_Click() {
    txtResult->show();
    cmdFecharResult->show();
    txtResult->raise();
    cmdFecharResult->raise();
}

void Form1::cmdFecharResult_Click() {
    txtResult->hide();
    cmdFecharResult->hide();
}

// Builds the help for the current mode from its fixed lines, one per line, and ends with a pointer
// to the site.
QString Form1::Texto_Ajuda() const {
    static const char* const importar[] = {
        "       Ajuda para Importação de Dados:",
        "2) Infomre o Banco de Dados a ser usado (para o qual importar).",
        "3) Informe o tipo do arquivo a importar. ",
        "4) Informe o nome (e caminho) do arquivo do qual extrair os dados.",
        "5) Informe as opções adicionais desejadas (grupo,nome,truncar).",
        "6) Clique no Lapis para informar quais campos e posições (obrigatório).",
        "7) Clique na Régua para testar antes de executar (obrigatório).",
        "8) Após testar, se estiver correto, clique no * verde para Executar.",
        "9) Clique na Pasta verde para Sair.",
    };
    static const char* const exportar[] = {
        "       Ajuda para Exportação de Dados:",
        "2) Infomre o Banco de Dados a partir do qual importar.",
        "3) Informe o nome (e caminho) do arquivo para os dados.",
        "4) Informe as opções adicionais desejadas.",
        "5) Clique em Executar.",
        "6) Experimente também a opçao relatórios para exportar dados.",
    };
    QString texto;
    if (Modo_Importar()) {
        for (const char* linha : importar)
            texto += QString::fromUtf8(linha) + QLatin1Char('\n');
    } else {
        for (const char* linha : exportar)
            texto += QString::fromUtf8(linha) + QLatin1Char('\n');
    }
    return texto + QLatin1Char('\n') + QStringLiteral("Consulte no site mais informações.");
}

void Form1::cmdAjuda_Click() {
    MsgBox(Texto_Ajuda());
}

// Quitting the application's event loop ends the program, not only this window.
void Form1::cmdVoltar_Click() {
    close();
    QCoreApplication::quit();
}

// Checks, in order, that a file is named, that it exists and that its extension is .txt or .csv.
// The positions window starts from the current mapa_, and mapa_ takes the window's map however it
// was closed.
void Form1::cmdAjustar_Click() {
    if (Recusa_Durante_Conclusao())
        return;
    const QString arquivo = arquivo_;
    if (arquivo.isEmpty()) {
        MsgBox(QStringLiteral("Informar o nome do Arquivo"));
        return;
    }
    if (!QFileInfo::exists(arquivo)) {
        MsgBox(QStringLiteral("Arquivo não encontrado"));
        return;
    }
    if (!Extensao_Dados_Valida(arquivo)) {
        MsgBox(QStringLiteral("O arquivo deve ter a extenção .txt ou .csv !"));
        return;
    }
    frmPosicoes janela(arquivo, cadastro_.Catalogo, mapa_, this);
    janela.exec();
    mapa_ = janela.Mapa();
}

// Testing needs a register path and a map marked as adjusted by the positions window; the test
// window gets the import separator and the capitals option.
void Form1::cmdTestar_Click() {
    if (Recusa_Durante_Conclusao())
        return;
    if (txtBanco->text().isEmpty()) {
        MsgBox(QStringLiteral("Informar o nome do banco de dados."));
        return;
    }
    if (arquivo_.isEmpty() || !mapa_.ajustado) {
        MsgBox(QStringLiteral("Informar o nome do arquivo e ajustar as posições primeiro."));
        return;
    }
    frmTestar janela(arquivo_, mapa_, txtCarctere2->text(), optMaiusculo[0]->isChecked(), this,
                     cadastro_.Catalogo);
    janela.exec();
}

// Export needs only a file name. Import also needs an adjusted map and, when a new group is to be
// created, its name. The import log starts with the start time and the register path before any
// row is read.
void Form1::cmdIniciar_Click() {
    if (Recusa_Durante_Conclusao())
        return;
    if (txtBanco->text().isEmpty()) {
        MsgBox(QStringLiteral("Informar o nome do banco de dados."));
        return;
    }
    if (!Modo_Importar()) {
        if (arquivo_.isEmpty()) {
            MsgBox(QStringLiteral("Informar o nome do arquivo."));
            return;
        }
        try {
            Exportar();
        } catch (const std::exception& e) {
            MsgBox(QStringLiteral("Erro na tentativa de importar dados. Erro: ") + Descricao_Erro(e));
        }
        return;
    }
    if (arquivo_.isEmpty() || !mapa_.ajustado) {
        MsgBox(QStringLiteral("Informar o nome do arquivo e ajustar as posições primeiro."));
        return;
    }
    if (chkCriarGrupo->isChecked() && txtGrupo->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Preencher o nome do grupo."));
        return;
    }
    txtResult->clear();
    cmdResulVer->show();
    cmdResulVer_Click();
    const QDateTime agora = Svc().Agora();
    Mensagem_Result(QStringLiteral("Início da Importação: ") +
                    agora.toString(QStringLiteral("dd/MM/yyyy-HH:mm")));
    Mensagem_Result(QString());
    Mensagem_Result(QStringLiteral("Banco a ser usado: ") + txtBanco->text());
    try {
        // The photo folder is created only when the map includes a photo field.
        if (Vai_Importar_Foto(mapa_))
            Cria_Pasta_Imagens(cadastro_.Pasta_Fotos);
        Importar();
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Erro na tentativa de importar dados. Erro: ") + Descricao_Erro(e));
    }
}

// Takes every option from the form, then runs the import with the hourglass held. Log lines are
// collected and flushed on each way out. The counter ends showing the new total on success and the
// previous incluidos_ on any failure, because the progress callback changes the label as rows go
// in.
void Form1::Importar() {
    Ampulheta ampulheta;
    Opcoes_Importacao opcoes;
    opcoes.arquivo = arquivo_;
    opcoes.separador = txtCarctere2->text();
    opcoes.criarGrupo = chkCriarGrupo->isChecked();
    opcoes.nomeGrupo = txtGrupo->text();
    opcoes.grupo = Grupo_Escolhido();
    opcoes.maiusculo = optMaiusculo[0]->isChecked();
    opcoes.truncar = optCampoLongo[1]->isChecked();
    opcoes.pastaFotos = cadastro_.Pasta_Fotos;
    opcoes.hoje = Svc().Agora().date();
    opcoes.catalogo = cadastro_.Catalogo;
    Avisos_Importacao avisos;
    avisos.log = [this](const QString& texto) { Acumula_Result(texto); };
    // The callback gets each running count of stored people; Conta_Incluidos limits how often the
    // label is repainted.
    avisos.gravados = Conta_Incluidos();
    int gravados = 0;
    Fim_Importacao fim;
    try {
        fim = Importar_Arquivo(cadastro_.Conexao, mapa_, opcoes, avisos, gravados);
    } catch (const Erro_Importacao& e) {
        Descarrega_Result();
        // Undone as a whole: the people counted on the way were not stored.
        Mostra_Incluidos(incluidos_);
        // The cursor goes back to normal before the message box, which would otherwise open under
        // the hourglass.
        ampulheta.Restaura();
        MsgBox(e.Mensagem());
        return;
    } catch (...) {
        Descarrega_Result();
        Mostra_Incluidos(incluidos_);
        // Other errors go up to cmdIniciar_Click, which reports them.
        throw;
    }
    Descarrega_Result();
    if (fim == Fim_Importacao::Arquivo_Ausente) {
        Mostra_Incluidos(incluidos_);
        ampulheta.Restaura();
        MsgBox(QStringLiteral("Arquivo não existe."));
        return;
    }
    incluidos_ = gravados;
    Mostra_Incluidos(incluidos_);
    // The register's total is counted again from the database rather than added to, so people
    // stored by others also show.
    Mostra_Total(Total_Pessoas(cadastro_.Conexao));
    Mensagem_Result(QStringLiteral("Total importado  %1").arg(gravados));
    Mensagem_Result(QString());
    Mensagem_Result(QStringLiteral("Fim: ") + Svc().Agora().toString(QStringLiteral("dd/MM/yyyy-HH:mm")));
    Mensagem_Result(QString());
}

void Form1::Mostra_Total(qint64 total) {
    Mostra_Contador(lblTotal, QStringLiteral("Total: %1").arg(total));
}

// An empty value shows the bare "Total:", as after a mode switch or before any run.
void Form1::Mostra_Incluidos(std::optional<int> total) {
    Mostra_Contador(lblIncluidos, total ? QStringLiteral("Total: %1").arg(*total) : QStringLiteral("Total:"));
}

// The timer is shared so that every copy of the returned function uses one clock. Every call
// updates the text, but the label is repainted right away only for the first person and then at
// most every 50 ms; for example, counts 2 to 40 that arrive within 50 ms of the last paint only
// change the text.
std::function<void(int)> Form1::Conta_Incluidos() {
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    // The first person shows at once; then the label is painted at most every 50 ms.
    return [this, relogio](int total) {
        Mostra_Incluidos(total);
        if (total == 1 || relogio->elapsed() >= 50) {
            lblIncluidos->repaint();
            relogio->restart();
        }
    };
}

// Index -1 (nothing chosen) or 0 (the first item) gives 0; any other item gives the group number
// stored with it, as an int16_t.
int16_t Form1::Grupo_Escolhido() const {
    if (cmbGrupos->currentIndex() <= 0)
        return 0;
    return static_cast<int16_t>(cmbGrupos->currentData().toInt());
}

// The hourglass lives in an inner block, so it is gone before the question about opening the file.
// Errors go up to cmdIniciar_Click after the counter is restored.
void Form1::Exportar() {
    const QString caminho = arquivo_;
    {
        Ampulheta ampulheta;
        int total = 0;
        try {
            total = Exportar_Arquivo(cadastro_.Conexao, cadastro_.Catalogo, Grupo_Escolhido(),
                                     txtCaractere->text(), caminho, Conta_Incluidos());
        } catch (...) {
            // A failed export writes no file, so the people counted on the way were not exported.
            Mostra_Incluidos(incluidos_);
            throw;
        }
        incluidos_ = total;
        Mostra_Incluidos(incluidos_);
    }
    // The shell opens the file from another working folder: it gets the file's full path.
    if (Svc().Mensagem(QStringLiteral("Deseja abrir o arquivo gerado ?"), Botoes::SimNao) == Resposta::Sim)
        Svc().AbrirComPrograma(QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath()));
}

// Runs for the form and for every child filtered in the constructor. A paint of the form while
// concluir_ is set schedules the photo completion, and Inicia_Conclusao_Fotos clears the flag, so
// later paints do nothing. F1 opens the help from any filtered widget.
bool Form1::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == this && evento->type() == QEvent::Paint && concluir_)
        QTimer::singleShot(0, this, &Form1::Inicia_Conclusao_Fotos);
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        cmdAjuda_Click();
        return true;
    }
    // Accepting the ShortcutOverride makes F1 come as a KeyPress to the filter rather than being
    // taken as a shortcut elsewhere.
    if (evento->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        evento->accept();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace vestrel::impexp
