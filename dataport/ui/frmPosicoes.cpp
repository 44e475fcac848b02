/*
 * Runs the positions window: a checkable list of the catalogue's fields whose marked lines give
 * the data file's columns, plus two e-mail switches. The constructor builds the controls, loads
 * the catalogue into lista_ and then reads the positions file over it when that file exists. Each
 * handler changes lista_ or mapa_ and calls Mostra_Lista, which copies lista_ into the widget;
 * lista_ holds the state, and only the current row is read back from the widget. Closing through
 * reject copies the list into mapa_ and writes the positions file only when lista_.alterada is
 * set.
 */
#include "dataport/ui/frmPosicoes.h"

#include "core/Servicos.h"
#include "core/ui/Botoes_Falados.h"
#include "core/ui/Centra_Janela.h"
#include "dataport/ui/Icones_Dados.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <utility>

namespace vestrel::impexp {
namespace {

// Converts a rectangle given in twips to pixels, 15 twips to a pixel with the fraction dropped.
// For example, T(240, 120, 6100, 300) gives a rectangle at (16, 8) sized 406 by 20.
QRect T(int esquerda, int topo, int largura, int altura) {
    return QRect(esquerda / 15, topo / 15, largura / 15, altura / 15);
}

// Builds a green button at a fixed rectangle with the hint as its tooltip. The arrow buttons pass
// an empty text and get an icon afterwards.
QPushButton* BotaoVerde(QWidget* pai, const char* nome, const QString& texto, const QString& dica,
                        const QRect& lugar) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setGeometry(lugar);
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: #1E8C32; color: white; font-weight: bold;"
                       " border: 1px solid #145A20; border-radius: 2px; padding: 0; }"
                       " QPushButton:pressed { background: #146E26; }"));
    return b;
}

}  // namespace

frmPosicoes::frmPosicoes(const QString& arquivoDados, const Catalogo_Campos& catalogo,
                         const Mapa_Colunas& mapa, QWidget* parent)
    : QDialog(parent), catalogo_(catalogo), mapa_(mapa) {
    setObjectName(QStringLiteral("frmPosicoes"));
    setWindowTitle(Titulo_Programa());
    setFixedSize(6900 / 15, 6735 / 15);  // a little wider than 6525 twips: the option texts fit
    setModal(true);
    // Built first because Le_Arquivo below ticks the e-mail check boxes, which must already exist.
    Monta_Controles();
    Nomeia_Botoes_Pela_Dica(this);
    Centra_Sobre(this, parent);

    caminhoPosicoes_ = impexp::Caminho_Posicoes(arquivoDados);
    lista_.Carrega_Lista_Campos(catalogo_);  // kept when there is no file, or none to read
    if (QFileInfo::exists(caminhoPosicoes_))
        Le_Arquivo(caminhoPosicoes_);
    Mostra_Lista();
    // Le_Arquivo marks the list as changed. This reset keeps a window that is merely opened and
    // closed from rewriting the positions file.
    lista_.alterada = false;
}

void frmPosicoes::Monta_Controles() {
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(11);
    setFont(fonte);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(paleta);
    // The font goes into the style sheet too: a style sheet does not pass a set font on.
    setStyleSheet(
        QStringLiteral("QWidget { font-family: 'Liberation Sans'; font-size: 11px; }"
                       " QListWidget { font-family: 'Liberation Mono'; font-size: 12px; }"));

    lblMensagem =
        new QLabel(QStringLiteral("Marque e ordene os campos a serem usados de acordo com o arquivo."), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
    lblMensagem->setGeometry(T(240, 120, 6100, 300));
    lblMensagem->setWordWrap(true);

    lblCampo = new QLabel(QStringLiteral("Campo"), this);
    lblCampo->setObjectName(QStringLiteral("lblCampo"));
    lblCampo->move(480 / 15, 480 / 15);
    lblCampo->setStyleSheet(QStringLiteral("color: #0000FF;"));

    lstCampos = new QListWidget(this);
    lstCampos->setObjectName(QStringLiteral("lstCampos"));
    lstCampos->setGeometry(T(360, 720, 3135, 5415));
    // With no horizontal scroll bar and no eliding, long field texts are cut at the list's edge
    // rather than shortened with dots.
    lstCampos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstCampos->setTextElideMode(Qt::ElideNone);
    lstCampos->setAccessibleName(QStringLiteral("Campos"));

    chkNomeEmail = new QCheckBox(QStringLiteral("Nome e e-mail juntos\n\"Fulano\" <fulano@email.com>"), this);
    chkNomeEmail->setObjectName(QStringLiteral("chkNomeEmail"));
    chkNomeEmail->setGeometry(T(3600, 840, 3200, 555));
    chkEmailCopiar = new QCheckBox(QStringLiteral("Copiar e-mail  para o campo Nome "), this);
    chkEmailCopiar->setObjectName(QStringLiteral("chkEmailCopiar"));
    chkEmailCopiar->setGeometry(T(3600, 1440, 3200, 555));

    cmdTodos = BotaoVerde(this, "cmdTodos", QStringLiteral("*"), QStringLiteral("Marcar Todos"),
                          T(3630, 3000, 300, 300));
    cmdNenhum = BotaoVerde(this, "cmdNenhum", QStringLiteral("[]"), QStringLiteral("Desmarcar Todos"),
                           T(3630, 3330, 300, 315));
    cmdRecarregar = BotaoVerde(this, "cmdRecarregar", QStringLiteral("#"),
                               QStringLiteral("Recarregar campos"), T(3990, 3330, 300, 315));
    cmdInvertir = BotaoVerde(this, "cmdInvertir", QStringLiteral(" - + "), QStringLiteral("Inverter Seleção"),
                             T(3630, 3720, 660, 300));
    cmdSobe = BotaoVerde(this, "cmdSobe", {},
                         QStringLiteral("Sobe a linha selecionada uma posição (deve estar setada)"),
                         T(60, 3000, 285, 300));
    cmdSobe->setIcon(Icone_Seta(true));
    cmdDesce = BotaoVerde(this, "cmdDesce", {},
                          QStringLiteral("Desce a linha selecionada uma posição (deve estar setada)"),
                          T(60, 3330, 285, 300));
    cmdDesce->setIcon(Icone_Seta(false));

    cmdAbrir = new QToolButton(this);
    cmdAbrir->setObjectName(QStringLiteral("cmdAbrir"));
    cmdAbrir->setGeometry(T(5535, 6240, 495, 495));
    cmdAbrir->setIcon(Icone_Pasta(false));
    cmdAbrir->setIconSize(QSize(24, 24));
    cmdAbrir->setAccessibleName(QStringLiteral("Abrir arquivo de posições"));
    cmdVoltar = new QToolButton(this);
    cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
    cmdVoltar->setToolTip(QStringLiteral("Voltar para tela principal"));
    cmdVoltar->setGeometry(T(6135, 6240, 525, 525));
    cmdVoltar->setIcon(Icone_Pasta(true));
    cmdVoltar->setIconSize(QSize(26, 26));

    // The mostrando_ test drops the itemChanged signals raised by Mostra_Lista's own setCheckState
    // calls, which would otherwise re-enter lstCampos_Marca.
    connect(lstCampos, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!mostrando_)
            lstCampos_Marca(lstCampos->row(item), item->checkState() == Qt::Checked);
    });
    connect(lstCampos, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!mostrando_)
            lstCampos_Click(lstCampos->row(item));
    });
    connect(cmdSobe, &QPushButton::clicked, this, &frmPosicoes::cmdSobe_Click);
    connect(cmdDesce, &QPushButton::clicked, this, &frmPosicoes::cmdDesce_Click);
    connect(cmdTodos, &QPushButton::clicked, this, &frmPosicoes::cmdTodos_Click);
    connect(cmdNenhum, &QPushButton::clicked, this, &frmPosicoes::cmdNenhum_Click);
    connect(cmdInvertir, &QPushButton::clicked, this, &frmPosicoes::cmdInvertir_Click);
    connect(cmdRecarregar, &QPushButton::clicked, this, &frmPosicoes::cmdRecarregar_Click);
    connect(cmdAbrir, &QToolButton::clicked, this, &frmPosicoes::cmdAbrir_Click);
    // The green folder button closes through reject, the same path as Escape, so the list is
    // copied and saved on the way out.
    connect(cmdVoltar, &QToolButton::clicked, this, &frmPosicoes::reject);
    connect(chkNomeEmail, &QCheckBox::clicked, this, &frmPosicoes::chkNomeEmail_Click);
    connect(chkEmailCopiar, &QCheckBox::clicked, this, &frmPosicoes::chkEmailCopiar_Click);
}

void frmPosicoes::Mostra_Lista() {
    mostrando_ = true;
    // The items are refilled in place: a click being handled may still refer to them.
    if (lstCampos->count() != lista_.linhas.size()) {
        lstCampos->clear();
        for (int i = 0; i < lista_.linhas.size(); ++i) {
            auto* item = new QListWidgetItem(lstCampos);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    for (int i = 0; i < lista_.linhas.size(); ++i) {
        const Linha_Posicao& l = lista_.linhas[i];
        QListWidgetItem* item = lstCampos->item(i);
        item->setText(l.texto);
        item->setData(Qt::UserRole, static_cast<int>(l.indice));
        item->setCheckState(l.marcada ? Qt::Checked : Qt::Unchecked);
    }
    // A negative current row clears the current item, and clearSelection makes sure no line stays
    // highlighted.
    lstCampos->setCurrentRow(lista_.atual);
    if (lista_.atual < 0)
        lstCampos->clearSelection();
    mostrando_ = false;
}

void frmPosicoes::Le_Arquivo(const QString& caminho) {
    Opcoes_Email opcoes;
    QString erro;
    Le_Arquivo_Posicoes(caminho, catalogo_, lista_, opcoes,
                        &erro);  // a broken file keeps what was read of it
    // A path that is no positions file to read (a folder, a FIFO, a device, far too large): said,
    // and the list stays as it was.
    if (!erro.isEmpty()) {
        MsgBox(QStringLiteral("Não foi possível ler o arquivo de posições ") + caminho +
               QStringLiteral(". ") + erro);
        return;
    }
    // Each switch comes back only when the file holds it. A present switch overrides both its
    // check box and mapa_; an absent one leaves the value mapa_ was built with.
    if (opcoes.nomeemailjuntos) {
        chkNomeEmail->setChecked(*opcoes.nomeemailjuntos);
        mapa_.nomeemailjuntos = *opcoes.nomeemailjuntos;
    }
    if (opcoes.NomeEmailiguais) {
        chkEmailCopiar->setChecked(*opcoes.NomeEmailiguais);
        mapa_.NomeEmailiguais = *opcoes.NomeEmailiguais;
    }
    // Set after every successful read, so a file chosen with the folder button is written to this
    // data file's positions path on close.
    lista_.alterada = true;
}

void frmPosicoes::lstCampos_Marca(int linha, bool marcada) {
    // Set so that lstCampos_Click, which the same click reaches next, leaves the current line
    // alone.
    marcou_ = true;
    lista_.Marca(linha, marcada);
    Mostra_Lista();
}

void frmPosicoes::lstCampos_Click(int linha) {
    // The click that ticked a box was handled with the tick: the marked line moved and stays current.
    if (std::exchange(marcou_, false))
        return;
    // A plain click makes the line current and marks the list changed. Ordena is then applied to
    // lista_, and the widget is refilled from the result.
    lista_.atual = linha;
    lista_.alterada = true;
    lista_.Ordena();
    Mostra_Lista();
}

void frmPosicoes::cmdSobe_Click() {
    // The current row is read back from the widget, because arrow keys can move it without any
    // click reaching lstCampos_Click. Sobe then acts on that row.
    lista_.atual = lstCampos->currentRow();
    lista_.Sobe();
    Mostra_Lista();
}

void frmPosicoes::cmdDesce_Click() {
    lista_.atual = lstCampos->currentRow();
    lista_.Desce();
    Mostra_Lista();
}

void frmPosicoes::cmdTodos_Click() {
    lista_.Todos();
    Mostra_Lista();
}

void frmPosicoes::cmdNenhum_Click() {
    // Like Sobe, Nenhum gets the widget's current row first.
    lista_.atual = lstCampos->currentRow();
    lista_.Nenhum();
    Mostra_Lista();
}

void frmPosicoes::cmdInvertir_Click() {
    lista_.Inverter();
    Mostra_Lista();
}

void frmPosicoes::cmdRecarregar_Click() {
    lista_.Recarregar(catalogo_);
    Mostra_Lista();
}

void frmPosicoes::cmdAbrir_Click() {
    const QString escolhido = Svc().AbrirArquivo(
        QString(), QStringLiteral("/"), QStringLiteral("Posições para arquivo texto (*.pos);;*.* (*)"));
    // An empty path means the dialog was cancelled, so nothing is read.
    if (escolhido.isEmpty())
        return;
    Le_Arquivo(escolhido);
    // Le_Arquivo does not refresh the widget itself, so the list is shown here.
    Mostra_Lista();
}

void frmPosicoes::chkNomeEmail_Click() {
    // The switch goes into mapa_ at once and marks the list changed, so the positions file carries
    // it on close.
    mapa_.nomeemailjuntos = chkNomeEmail->isChecked();
    lista_.alterada = true;
}

void frmPosicoes::chkEmailCopiar_Click() {
    mapa_.NomeEmailiguais = chkEmailCopiar->isChecked();
    lista_.alterada = true;
}

void frmPosicoes::reject() {
    // reject can be reached more than once, by the button, Escape or the window closing. fechada_
    // lets the map copy and the file write run only the first time, while QDialog::reject still
    // runs on each call.
    if (!fechada_) {
        fechada_ = true;
        // Hidden before the write, so a failure message appears with the window already gone.
        hide();
        // The marked lines go into mapa_ on each first close. The file is written only when
        // something changed, and a write error is reported without keeping the window open.
        lista_.Grava_Mapa(catalogo_, mapa_);
        if (lista_.alterada) {
            Opcoes_Email opcoes{mapa_.nomeemailjuntos, mapa_.NomeEmailiguais};
            const QString erro = Salva_Arquivo_Posicoes(caminhoPosicoes_, catalogo_, lista_, opcoes);
            if (!erro.isEmpty())
                MsgBox(QStringLiteral("Não foi possível gravar o arquivo de posições ") + caminhoPosicoes_ +
                       QStringLiteral(". ") + erro);
        }
    }
    QDialog::reject();
}

}  // namespace vestrel::impexp
