/*
 * Prints the current client records either as full records or as a name listing, on a printer the
 * user picks for each print, with a font and colour chosen in the window. The chosen font is held
 * in Fonte_Escolhida_ and applies to one print only; fonteImpressora_ holds the print engine's
 * previous font, which is restored after each print. While a print runs, Tela_Impressao locks
 * every control except Cancelar, and the printing routines process events through a callback so
 * Cancelar can be clicked. imprimindo_ and done keep a print from being started twice and keep the
 * window open until it ends.
 */
#include "dialogs/frmListagens.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Listagens.h"
#include "core/Numeros.h"
#include "core/Servicos.h"
#include "core/ui/Cores.h"
#include "core/ui/Janela_Principal.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

namespace vestrel {

namespace {

// Converts a stored listing font to a QFont; a size of zero or less becomes 1, because QFont
// accepts only positive point sizes.
QFont Para_QFont(const Fonte_Listagem& f) {
    QFont q(f.Nome_Fonte);
    q.setPointSize(f.Tam_Fonte > 0 ? f.Tam_Fonte : 1);
    q.setBold(f.Negrito_Fonte);
    q.setItalic(f.Italico_Fonte);
    return q;
}

// What the full record reads of the main window when the print starts.
Dados_Ficha Dados_Da_Principal() {
    Dados_Ficha d;
    Janela_Principal* p = Principal();
    // Labels for fields 1 to 12 come from the main window; without one, field 7 is labelled
    // "Campo7" and the group list stays empty.
    for (int n = 1; n <= 12; ++n)
        d.rotulos[n] = p ? p->Rotulo_Campo(n) : QStringLiteral("Campo%1").arg(n);
    if (p)
        d.grupos = p->Grupos_Lista();
    return d;
}

}  // namespace

frmListagens::frmListagens(QWidget* pai) : Janela_Auxiliar("frmListagens", QStringLiteral("LISTAGENS"), pai) {
    // The printer's current font, as the window opens.
    Fonte_Escolhida_ = fonteImpressora_;
    Monta_Tela();
    Cores_Janela(this, Label19);
    Define_Cor_Texto(lblFonte, 0x000000);
    Pinta_Banner();

    // Installed after Monta_Tela so that every child already exists and gets the filter; a widget
    // created later would not pass through eventFilter.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    setMinimumSize(364, 0);
    Fixa_e_Centra();
}

frmListagens::~frmListagens() = default;

void frmListagens::Monta_Tela() {
    QVBoxLayout* corpo = Corpo();
    corpo->setContentsMargins(40, 6, 40, 4);
    corpo->setSpacing(10);

    Label19 = new QLabel(QStringLiteral("Escolha uma opção de impressão:"), this);
    Label19->setObjectName(QStringLiteral("Label19"));
    QFont f19(QStringLiteral("Sans Serif"));
    f19.setPointSizeF(8.25);
    f19.setBold(true);
    f19.setItalic(true);
    Label19->setFont(f19);
    corpo->addWidget(Label19);

    auto* opcoes = new QVBoxLayout;
    opcoes->setContentsMargins(20, 6, 0, 6);
    opcoes->setSpacing(10);
    const QString legendas[2] = {QStringLiteral("&1-Ficha completa"), QStringLiteral("Listagem de nomes")};
    for (int i = 0; i < 2; ++i) {
        opt1[i] = new QRadioButton(legendas[i], this);
        opt1[i]->setObjectName(QStringLiteral("opt1_%1").arg(i));
        opcoes->addWidget(opt1[i]);
    }
    corpo->addLayout(opcoes);

    // The column list of the name listing: hidden, nothing shows it or ticks a line of it.
    lstCampos = new QListWidget(this);
    lstCampos->setObjectName(QStringLiteral("lstCampos"));
    lstCampos->setVisible(false);
    lstCampos->setFocusPolicy(Qt::NoFocus);  // no user reaches it
    lstCampos->setAccessibleName(QStringLiteral("Colunas da listagem"));

    auto* fonte = new QHBoxLayout;
    fonte->setSpacing(3);
    lblFonte = new QLabel(QStringLiteral("Texto Exemplo"), this);
    lblFonte->setObjectName(QStringLiteral("lblFonte"));
    lblFonte->setToolTip(QStringLiteral("Exemplo de texto com a cor e fonte escolhidos"));
    lblFonte->setFrameShape(QFrame::Box);
    lblFonte->setAlignment(Qt::AlignCenter);
    lblFonte->setFixedSize(151, 35);
    lblFonte->setAutoFillBackground(true);
    lblFonte->setProperty("tipo_controle", QStringLiteral("outro"));
    Define_Cor_Fundo(lblFonte, 0xFFFFFF);
    fonte->addStretch(1);
    fonte->addWidget(lblFonte);

    auto botao = [this](const char* nome, const QString& texto, const QString& dica,
                        QStyle::StandardPixmap icone) { return Botao_Icone(nome, icone, dica, texto); };
    cmdCor = botao("cmdCor", QStringLiteral("Cor"),
                   QStringLiteral("Para escolher a cor a ser usada na impressão"), QStyle::SP_DesktopIcon);
    cmdFonte = botao("cmdFonte", QStringLiteral("Fonte"),
                     QStringLiteral("Para escolher a fonte a ser usada na impressão"),
                     QStyle::SP_FileDialogDetailedView);
    fonte->addWidget(cmdCor);
    fonte->addWidget(cmdFonte);
    fonte->addStretch(1);
    corpo->addLayout(fonte);
    corpo->addSpacing(16);

    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(6);
    cmdVoltar = botao("cmdVoltar", QStringLiteral("Voltar"), QStringLiteral("Voltar para tela principal"),
                      QStyle::SP_ArrowBack);
    cmdImprimir = botao("cmdImprimir", QStringLiteral("Imprimir"), QStringLiteral("Começar a impressão"),
                        QStyle::SP_DialogYesButton);
    cmdCancelar = botao("cmdCancelar", QStringLiteral("Cancelar"), QStringLiteral("&Cancelar Impressão"),
                        QStyle::SP_DialogCancelButton);
    cmdCancelar->setVisible(false);
    // Hidden but still holding its space, so showing it during a print does not shift Voltar and
    // Imprimir.
    QSizePolicy politica = cmdCancelar->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    cmdCancelar->setSizePolicy(politica);
    botoes->addStretch(1);
    botoes->addWidget(cmdVoltar);
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(cmdCancelar);
    botoes->addStretch(1);
    corpo->addLayout(botoes);

    connect(cmdFonte, &QPushButton::clicked, this, &frmListagens::cmdFonte_Click);
    connect(cmdCor, &QPushButton::clicked, this, &frmListagens::cmdCor_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmListagens::cmdImprimir_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmListagens::cmdCancelar_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmListagens::cmdVoltar_Click);
}

QPrinter& frmListagens::Impressora() {
    // Created on first use and kept for the window's lifetime, so settings picked in the print
    // dialog carry over to the next print from this window.
    if (!impressora_)
        impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *impressora_;
}

bool frmListagens::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // F1 is swallowed on the window and on each child that existed when the filters were
        // installed.
        if (tecla->key() == Qt::Key_F1)
            return true;  // consumed; the window has no help
    }
    return QDialog::eventFilter(alvo, evento);
}

void frmListagens::cmdFonte_Click() {
    const std::optional<QFont> escolha = Svc().EscolherFonte(Para_QFont(Fonte_Escolhida_));
    if (!escolha)
        return;
    Fonte_Escolhida_.Nome_Fonte = escolha->family();
    // The stored size goes through Tamanho_Inteiro, while the sample label keeps the dialog's
    // fractional size.
    Fonte_Escolhida_.Tam_Fonte = Tamanho_Inteiro(escolha->pointSizeF());
    Fonte_Escolhida_.Negrito_Fonte = escolha->bold();
    Fonte_Escolhida_.Italico_Fonte = escolha->italic();
    // The sample starts from the label's own font, so properties the dialog does not set stay as
    // they were.
    QFont amostra = lblFonte->font();
    amostra.setFamily(escolha->family());
    amostra.setPointSizeF(escolha->pointSizeF());
    amostra.setBold(escolha->bold());
    amostra.setItalic(escolha->italic());
    lblFonte->setFont(amostra);
}

void frmListagens::cmdCor_Click() {
    const std::optional<uint32_t> cor = Svc().EscolherCor(Cor_Texto_De(lblFonte));
    if (!cor)
        return;
    Define_Cor_Texto(lblFonte, *cor);
    // Read back from the label, so the stored colour is the one the sample shows.
    Fonte_Escolhida_.Cor_Fonte = Cor_Texto_De(lblFonte);
}

bool frmListagens::Escolhe_Impressora() {
    QPrinter& impressora = Impressora();
    // A cancelled dialog or an invalid printer both stop before anything is printed.
    if (!Svc().DialogoImpressora(impressora))
        return false;
    if (!impressora.isValid()) {
        MsgBox(QStringLiteral("A impressora escolhida não está disponível."), Icone::Critico);
        return false;
    }
    return true;
}

void frmListagens::Tela_Impressao(const QString& s) {
    // Any text other than "INI" ends the print state.
    const bool inicio = s == QLatin1String("INI");
    if (inicio) {
        // Reset at each start so that a cancel from an earlier print does not stop this one.
        Cancela_Impressao = false;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
    cmdCancelar->setVisible(inicio);
    // Disables every other control, so only Cancelar responds while events are processed during
    // the print.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdCor, cmdFonte, cmdVoltar, cmdImprimir, opt1[0], opt1[1]})
        w->setEnabled(!inicio);
}

void frmListagens::cmdImprimir_Click() {
    // A second call can arrive while processEvents runs inside the printing routines; this flag
    // turns it away.
    if (imprimindo_)
        return;
    // With neither option chosen only the message is shown; opt1[1] selects the name listing,
    // otherwise the full record is printed.
    if (!opt1[0]->isChecked() && !opt1[1]->isChecked()) {
        MsgBox(QStringLiteral("Escolha uma opção de impressão."));
        return;
    }
    if (!Escolhe_Impressora())
        return;

    imprimindo_ = true;
    Tela_Impressao(QStringLiteral("INI"));
    {
        // Scoped so that the engine is gone before the window returns to its normal state.
        Motor_Listagem motor(Impressora(), Config().nome_usuario, Svc().Agora().date());
        // The font read back after this call is what gets restored when the print ends.
        motor.Define_Fonte(fonteImpressora_);
        const Fonte_Listagem Fonte_Anterior = motor.Fonte();
        motor.Define_Fonte(Fonte_Escolhida_);
        // Passed to the printing routines so the window keeps handling events, including Cancelar
        // clicks, while they run.
        const auto eventos = [] { QCoreApplication::processEvents(); };
        try {
            motor.Prepara_Impressao();
            if (opt1[1]->isChecked())
                Imp_Colunas(motor, Rs_Clientes, eventos);
            else
                Imp_Ficha(motor, Rs_Clientes, Dados_Da_Principal(), Fonte_Escolhida_, eventos);
            motor.Termina_Impressao();
        } catch (const std::exception& erro) {
            // What was printed stays in the document, which is ended here.
            motor.Encerra();
            // The wait cursor is lifted for the message box and set again so the restore in
            // Tela_Impressao("FIM") stays balanced.
            QGuiApplication::restoreOverrideCursor();
            MsgBox(QStringLiteral("Erro na impressão da listagem. ") + QString::fromUtf8(erro.what()),
                   Icone::Critico);
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        }
        motor.Define_Fonte(Fonte_Anterior);
        // fonteImpressora_ takes the restored font, so the font chosen in the window applies to
        // this print only.
        fonteImpressora_ = motor.Fonte();
        motor.Encerra();
    }
    Tela_Impressao(QStringLiteral("FIM"));
    imprimindo_ = false;
}

void frmListagens::cmdCancelar_Click() {
    Cancela_Impressao = true;
}

void frmListagens::cmdVoltar_Click() {
    accept();
}

void frmListagens::done(int resultado) {
    // Closing is refused while a print runs, because events are processed during it and a close
    // request could otherwise end the window mid-print.
    if (imprimindo_)
        return;
    Janela_Auxiliar::done(resultado);
}

}  // namespace vestrel
