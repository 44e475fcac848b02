/*
 * Edits paper models stored as .vpm files: eight measure boxes and a landscape box, with open,
 * new, save, save as and delete, reached from buttons or a popup menu that also lists five recent
 * files. modelo_ holds the path being edited and alterado_ tracks unsaved edits. alterado_ is set
 * by a key filter installed on every child, by textEdited and by the landscape box, and cleared
 * only after a load or a successful save. Before opening another model, starting a new one or
 * leaving, Confirma_Gravacao_Modelo offers to save. cmdVoltar_Click copies modelo_ into escolhido_
 * before closing.
 */
#include "designer/ui/frmModelos.h"
#include "core/ui/Faixa_Titulo.h"

#include "core/BancoAmpulheta.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/ui/Centra_Janela.h"
#include "core/ui/Cores.h"
#include "designer/model/Modelo_Papel.h"
#include "designer/model/Recentes.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace vestrel {

namespace {

// One filter serves both the open and the save dialogs.
const QString Filtro = QStringLiteral("*.vpm (*.vpm)");

QString Pasta_Modelos() {
    // The folder name is appended to Pasta_Dados with no separator added.
    return Pasta_Dados + QStringLiteral("modelos");
}

// The default extension of the dialogs.
QString Com_Extensao(const QString& nome) {
    // A name without a suffix gets .vpm ("carta" becomes "carta.vpm"); a name with any suffix is
    // kept as typed.
    return QFileInfo(nome).suffix().isEmpty() ? nome + QStringLiteral(".vpm") : nome;
}

// A measure as the locale writes it shortest (25,4; 85).
QString Texto_Medida(float valor) {
    // Rounding to two decimals first hides float noise: 25.4f widens to about 25.3999996, which
    // times 100 rounds to 2540, giving 25.4 and then "25,4" in a locale that uses the comma.
    const double v = std::round(static_cast<double>(valor) * 100.0) / 100.0;
    return QLocale().toString(v, 'g', QLocale::FloatingPointShortest);
}

QLineEdit* Caixa(QWidget* pai, const char* nome) {
    auto* t = new QLineEdit(pai);
    t->setObjectName(QLatin1String(nome));
    t->setAlignment(Qt::AlignRight);
    t->setFixedWidth(90);
    return t;
}

}  // namespace

// Monta_Tela must run first, since the colours, the recent list and the key filters below all need
// the widgets it creates.
frmModelos::frmModelos(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmModelos"));
    setModal(true);
    // A fixed window without a control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Monta_Tela();

    cmdGravar->setEnabled(false);
    alterado_ = false;
    Cores_Janela(this, lblDica);
    lblTitulo->setAutoFillBackground(true);
    Define_Cor_Fundo(lblTitulo, Config().cor_lista);
    Define_Cor_Texto(lblTitulo, Config().cor_frente);
    Define_Cor_Texto(lblModelo, 0x000000);
    Define_Cor_Fundo(lblModelo, 0xE0E0E0);
    // The stored recent list fills the five menu slots.
    Mostra_Recentes(Le_Recentes(Lista_Recentes::Modelos_Papel));

    // Every typed character passes through the window first.
    const QList<QWidget*> filhos = findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        // The menu is itself a child widget of the dialog, so without this check it would be
        // filtered like the others.
        if (qobject_cast<QMenu*>(w) == nullptr) {  // the menu keeps its own keys
            w->installEventFilter(this);
        }
    }
    // The dialog itself is filtered as well, so keys that reach it directly follow the same rules.
    installEventFilter(this);

    adjustSize();
    setFixedSize(sizeHint());
    Centra_Na_Tela(this);
}

void frmModelos::Monta_Tela() {
    const QString titulo = Nome_Programa + QStringLiteral(" - MODELOS DE PAPEL");
    setWindowTitle(titulo);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 10);
    coluna->setSpacing(8);

    lblTitulo = Faixa_Titulo(this, titulo, "lblTitulo");
    coluna->addWidget(lblTitulo);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 0, 12, 0);
    corpo->setSpacing(8);
    coluna->addLayout(corpo);

    lblModelo = new QLabel(this);
    lblModelo->setObjectName(QStringLiteral("lblModelo"));
    lblModelo->setFrameShape(QFrame::Box);
    lblModelo->setWordWrap(true);
    lblModelo->setAutoFillBackground(true);
    lblModelo->setMargin(4);
    lblModelo->setMinimumHeight(36);
    // Its place is kept while it is hidden, so the window does not jump.
    QSizePolicy politica = lblModelo->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    lblModelo->setSizePolicy(politica);
    lblModelo->setVisible(false);
    corpo->addWidget(lblModelo);

    fraModelo = new QGroupBox(QStringLiteral("Medidas"), this);
    fraModelo->setObjectName(QStringLiteral("fraModelo"));
    // The measures stay disabled until a model is opened or created.
    fraModelo->setEnabled(false);
    auto* grade = new QGridLayout(fraModelo);
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(8);
    txtLinhas = Caixa(fraModelo, "txtLinhas");
    txtColunas = Caixa(fraModelo, "txtColunas");
    txtEspLinhas = Caixa(fraModelo, "txtEspLinhas");
    txtEspColunas = Caixa(fraModelo, "txtEspColunas");
    txtLargura = Caixa(fraModelo, "txtLargura");
    txtAltura = Caixa(fraModelo, "txtAltura");
    txtEsquerda = Caixa(fraModelo, "txtEsquerda");
    txtSuperior = Caixa(fraModelo, "txtSuperior");
    const struct {
        const char* legenda;
        QLineEdit* esquerda;
        QLineEdit* direita;
    } linhas[] = {{"1) Núm. de Linhas e Colunas de cartões", txtLinhas, txtColunas},
                  {"2) Espaço entre linhas - entre colunas ", txtEspLinhas, txtEspColunas},
                  {"3) Largura e Altura de cada cartão", txtLargura, txtAltura},
                  {"4) Margem Esquerda e Superior da folha", txtEsquerda, txtSuperior}};
    int r = 0;
    for (const auto& l : linhas) {
        auto* rotulo = new QLabel(QString::fromUtf8(l.legenda), fraModelo);
        rotulo->setObjectName(QStringLiteral("lblItem_%1").arg(r));
        grade->addWidget(rotulo, r, 0);
        grade->addWidget(l.esquerda, r, 1);
        grade->addWidget(l.direita, r, 2);
        ++r;
    }
    chkPaisagem = new QCheckBox(QStringLiteral("imprimir deitado (paisagem)"), fraModelo);
    chkPaisagem->setObjectName(QStringLiteral("chkPaisagem"));
    // The landscape box takes row 4, below the four measure rows, and the hint row 5.
    grade->addWidget(chkPaisagem, r++, 0, 1, 3);
    lblDica = new QLabel(QStringLiteral("Informar os itens 2 ao 4 em milimetros"), fraModelo);
    lblDica->setObjectName(QStringLiteral("lblDica"));
    QFont italico = lblDica->font();
    italico.setItalic(true);
    lblDica->setFont(italico);
    grade->addWidget(lblDica, r, 0, 1, 3);
    corpo->addWidget(fraModelo);

    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(6);
    // Buttons are never auto-default, so Enter presses none of them; SP_CustomBase stands for "no
    // icon".
    auto botao = [this, botoes](const char* nome, const QString& texto, const QString& dica,
                                QStyle::StandardPixmap icone) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        if (icone != QStyle::SP_CustomBase) {
            b->setIcon(style()->standardIcon(icone));
        }
        botoes->addWidget(b);
        return b;
    };
    cmdPag =
        botao("cmdPag", QStringLiteral("&Menu"), QStringLiteral("Páginas"), QStyle::SP_TitleBarUnshadeButton);
    botoes->addSpacing(8);
    cmdAbrir = botao("cmdAbrir", QStringLiteral("Abrir"), QStringLiteral("Abrir um modelo"),
                     QStyle::SP_DialogOpenButton);
    cmdNovo =
        botao("cmdNovo", QStringLiteral("Novo"), QStringLiteral("Criar um modelo"), QStyle::SP_FileIcon);
    cmdGravar = botao("cmdGravar", QStringLiteral("Salvar"),
                      QStringLiteral("Salvar os dados alterados/incluidos"), QStyle::SP_DialogSaveButton);
    cmdExcluir = botao("cmdExcluir", QStringLiteral("Excluir"), QStringLiteral("Excluir o modelo"),
                       QStyle::SP_TrashIcon);
    botoes->addStretch(1);
    cmdAjuda = botao("cmdAjuda", QStringLiteral("Ajuda"), QString(), QStyle::SP_DialogHelpButton);
    cmdAjuda->setVisible(false);
    cmdVoltar = botao("cmdVoltar", QStringLiteral("Voltar"), QStringLiteral("Voltar"), QStyle::SP_ArrowBack);
    corpo->addLayout(botoes);

    mn_Arquivo = new QMenu(this);
    mn_Arquivo->setObjectName(QStringLiteral("mn_Arquivo"));
    auto acao = [this](const char* nome, const QString& texto) {
        QAction* a = mn_Arquivo->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    mn_Arquivo_Abrir = acao("mn_Arquivo_Abrir", QStringLiteral("&Abrir"));
    mn_Arquivo_Novo = acao("mn_Arquivo_Novo", QStringLiteral("&Novo"));
    mn_Arquivo_Salvar = acao("mn_Arquivo_Salvar", QStringLiteral("&Salvar"));
    mn_Arquivo_Salvar_Como = acao("mn_Arquivo_Salvar_Como", QStringLiteral("Salvar &Como"));
    mn_Arquivo_Excluir = acao("mn_Arquivo_Excluir", QStringLiteral("E&xcluir"));
    mn_Arquivo_Ajuda = acao("mn_Arquivo_Ajuda", QStringLiteral("A&juda"));
    mn_Arquivo_Fechar = acao("mn_Arquivo_Fechar", QStringLiteral("&Fechar"));
    mn_Arquivo->addSeparator();
    // Each action reads its path from its data when triggered, so it opens whatever
    // Mostra_Recentes last put in that slot; an empty slot passes an empty path, and
    // Procura_Modelo then shows the open dialog.
    for (int i = 0; i < 5; ++i) {
        mn_Arquivo_Recente[i] = mn_Arquivo->addAction(QString());
        mn_Arquivo_Recente[i]->setObjectName(QStringLiteral("mn_Arquivo_Recente_%1").arg(i));
        connect(mn_Arquivo_Recente[i], &QAction::triggered, this,
                [this, i] { Procura_Modelo(mn_Arquivo_Recente[i]->data().toString()); });
    }

    connect(cmdPag, &QPushButton::clicked, this, &frmModelos::cmdPag_Click);
    connect(cmdAbrir, &QPushButton::clicked, this, &frmModelos::cmdAbrir_Click);
    connect(cmdNovo, &QPushButton::clicked, this, &frmModelos::cmdNovo_Click);
    connect(cmdGravar, &QPushButton::clicked, this, &frmModelos::cmdGravar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmModelos::cmdExcluir_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmModelos::cmdVoltar_Click);
    connect(mn_Arquivo_Abrir, &QAction::triggered, this, &frmModelos::cmdAbrir_Click);
    connect(mn_Arquivo_Novo, &QAction::triggered, this, &frmModelos::cmdNovo_Click);
    connect(mn_Arquivo_Salvar, &QAction::triggered, this, &frmModelos::cmdGravar_Click);
    connect(mn_Arquivo_Salvar_Como, &QAction::triggered, this, &frmModelos::mn_Arquivo_Salvar_Como_Click);
    connect(mn_Arquivo_Excluir, &QAction::triggered, this, &frmModelos::cmdExcluir_Click);
    connect(mn_Arquivo_Fechar, &QAction::triggered, this, &frmModelos::cmdVoltar_Click);

    // A click on the landscape box is a change; so is any edit the key filter does not see
    // (Delete, pasting), so that no change goes unasked.
    connect(chkPaisagem, &QCheckBox::clicked, this, &frmModelos::Marca_Alteracao);
    // textEdited fires only on user edits, never on setText or clear, so loading or clearing the
    // boxes does not mark a change.
    for (QLineEdit* t : Caixas()) {
        connect(t, &QLineEdit::textEdited, this, &frmModelos::Marca_Alteracao);
    }
}

QList<QLineEdit*> frmModelos::Caixas() const {
    // This order must match the textos array in cmdGravar_Click, which pairs each box with its
    // stored text by index.
    return {txtLinhas,  txtColunas, txtEspLinhas, txtEspColunas,
            txtLargura, txtAltura,  txtEsquerda,  txtSuperior};
}

void frmModelos::Mostra_Recentes(const QStringList& entradas) {
    for (int i = 0; i < 5; ++i) {
        // value(i) gives an empty string past the end of the list, so a shorter list leaves the
        // remaining slots blank.
        const QString caminho = entradas.value(i);
        QString texto = caminho;
        // Each & is doubled so Qt does not treat it as a mnemonic marker, while the data keeps the
        // raw path.
        mn_Arquivo_Recente[i]->setText(texto.replace(QLatin1Char('&'), QStringLiteral("&&")));
        mn_Arquivo_Recente[i]->setData(caminho);
    }
}

void frmModelos::Atualiza_Recentes(const QString& arq) {
    QStringList entradas;
    for (QAction* a : mn_Arquivo_Recente) {
        entradas << a->data().toString();
    }
    // The qualified name reaches the free function, not this member; the list it returns is shown
    // again.
    Mostra_Recentes(vestrel::Atualiza_Recentes(Lista_Recentes::Modelos_Papel, entradas, arq));
}

void frmModelos::Marca_Alteracao() {
    alterado_ = true;
    cmdGravar->setEnabled(true);
}

// Filters keys for the dialog and all its children. F1 is eaten; Backspace counts as a change;
// keys with no text, Tab, Delete and Ctrl or Alt chords pass unmarked; digits and the comma pass
// and count as a change; any other key with text is eaten. Typing "2.5" therefore leaves "25", and
// Space, Enter and Esc never reach a focused widget.
bool frmModelos::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_F1) {
            return true;
        }
        // Backspace is marked even in an empty box or on a button, since the filter does not look
        // at the target.
        if (tecla->key() == Qt::Key_Backspace) {
            Marca_Alteracao();
            return false;
        }
        const QString texto = tecla->text();
        if (texto.isEmpty() || tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab ||
            tecla->key() == Qt::Key_Delete ||
            (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            return false;  // not a typed character
        }
        const QChar c = texto.at(0);
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',')) {
            Marca_Alteracao();
            return false;
        }
        return true;  // letters, the point, the minus sign, blanks, Enter, Esc...
    }
    return QDialog::eventFilter(objeto, evento);
}

// alterado_ is not touched here, and clear() does not emit textEdited.
void frmModelos::Limpa_Linhas() {
    for (QLineEdit* t : Caixas()) {
        t->clear();
    }
    chkPaisagem->setChecked(false);
}

void frmModelos::Habilita_campos(bool b) {
    cmdExcluir->setEnabled(b);
    cmdGravar->setEnabled(b);
    fraModelo->setEnabled(b);
}

// Answering No keeps the edits unsaved; callers that load or create afterwards reset alterado_
// themselves.
void frmModelos::Confirma_Gravacao_Modelo() {
    if (!alterado_) {
        return;
    }
    if (Svc().Mensagem(QStringLiteral("Deseja salvar dados alterados ?"), Botoes::SimNao, Icone::Pergunta,
                       QStringLiteral("    ") + Nome_Programa) == Resposta::Sim) {
        cmdGravar_Click();
    }
}

void frmModelos::Mostra_Modelo_Nome(const QString& caminho) {
    lblModelo->setText(caminho);
    lblModelo->setToolTip(caminho);
    lblModelo->setVisible(true);
}

QString frmModelos::Dialogo_Salvar() {
    const QString nome =
        Svc().SalvarArquivo(QStringLiteral("Salvar modelo de papel"), Pasta_Modelos(), Filtro);
    // A blank or whitespace-only answer means the dialog was cancelled.
    return nome.trimmed().isEmpty() ? QString() : Com_Extensao(nome);
}

// The pending-changes question comes before the save dialog, even if that dialog is then
// cancelled. Nothing is written yet: the file is created by the first save, and Save stays off
// until an edit marks a change.
void frmModelos::cmdNovo_Click() {
    Confirma_Gravacao_Modelo();
    const QString nome = Dialogo_Salvar();
    if (nome.isEmpty()) {
        return;
    }
    if (QFile::exists(nome) &&
        Svc().Mensagem(QStringLiteral("Já existe um modelo com esse nome, deseja sobrescrever ?"),
                       Botoes::SimNao, Icone::Pergunta) != Resposta::Sim) {
        return;
    }
    modelo_ = nome;
    Mostra_Modelo_Nome(nome);
    fraModelo->setEnabled(true);
    cmdGravar->setEnabled(false);
    // Delete stays off because the new name has no file behind it yet.
    cmdExcluir->setEnabled(false);
    Limpa_Linhas();
    txtLinhas->setFocus();
}

void frmModelos::Procura_Modelo(const QString& arq) {
    Confirma_Gravacao_Modelo();
    Limpa_Linhas();
    QString caminho = arq;
    // A path from the recent list is checked for existence; an empty one opens the dialog.
    if (!caminho.isEmpty()) {
        // Something there that is no model (a folder, a FIFO) is refused by the reader below.
        if (!QFileInfo::exists(caminho)) {
            MsgBox(QStringLiteral("Arquivo não existe mais."));
            return;
        }
    } else {
        caminho = Svc().AbrirArquivo(QStringLiteral("Abrir modelo de papel"), Pasta_Modelos(), Filtro);
        if (caminho.trimmed().isEmpty()) {
            return;
        }
    }

    Modelo_Papel m;
    // Le_Modelo_Papel reports the file as missing, unreadable, or read into m.
    const Leitura_Modelo lido = Le_Modelo_Papel(caminho, m);
    if (lido == Leitura_Modelo::Ausente) {
        MsgBox(QStringLiteral("Arquivo não existe mais."));
        return;
    }
    if (lido == Leitura_Modelo::Ilegivel) {
        MsgBox(QStringLiteral("O arquivo \"%1\" não é um modelo de papel válido ou está danificado.")
                   .arg(caminho),
               Icone::Critico);
        return;
    }
    txtLinhas->setText(QString::number(m.Linhas));
    txtColunas->setText(QString::number(m.Colunas));
    txtEspLinhas->setText(Texto_Medida(m.Espaco_Linhas));
    txtEspColunas->setText(Texto_Medida(m.Espaco_Colunas));
    txtLargura->setText(Texto_Medida(m.Largura));
    txtAltura->setText(Texto_Medida(m.Altura));
    txtEsquerda->setText(Texto_Medida(m.Margem_Esquerda));
    txtSuperior->setText(Texto_Medida(m.Margem_Superior));
    // Only a stored 1 checks the box; any other value leaves it clear.
    chkPaisagem->setChecked(m.Paisagem == 1);

    Mostra_Modelo_Nome(caminho);
    modelo_ = caminho;
    Habilita_campos(true);
    // Habilita_campos turned Save on, so it is turned off again; the setText calls did not mark a
    // change, so the loaded model starts clean.
    cmdGravar->setEnabled(false);
    alterado_ = false;
    Atualiza_Recentes(caminho);
}

void frmModelos::cmdGravar_Click() {
    if (modelo_.isEmpty()) {
        return;
    }
    Textos_Modelo_Papel t;
    t.Linhas = txtLinhas->text();
    t.Colunas = txtColunas->text();
    t.Espaco_Linhas = txtEspLinhas->text();
    t.Espaco_Colunas = txtEspColunas->text();
    t.Largura = txtLargura->text();
    t.Altura = txtAltura->text();
    t.Margem_Esquerda = txtEsquerda->text();
    t.Margem_Superior = txtSuperior->text();
    t.Paisagem = chkPaisagem->isChecked() ? 1 : 0;
    // t is passed on and may come back altered, which the loop below shows in the boxes.
    const bool ok = Grava_Modelo_Papel(modelo_, t);
    // Empty boxes now show the 0 they were stored (or checked) as.
    const QString* textos[] = {&t.Linhas,  &t.Colunas, &t.Espaco_Linhas,   &t.Espaco_Colunas,
                               &t.Largura, &t.Altura,  &t.Margem_Esquerda, &t.Margem_Superior};
    const QList<QLineEdit*> caixas = Caixas();
    for (int i = 0; i < caixas.size(); ++i) {
        // Only boxes whose text differs are set, and setText marks no change.
        if (caixas[i]->text() != *textos[i]) {
            caixas[i]->setText(*textos[i]);
        }
    }
    // On a failed save, alterado_ and the Save button stay as they were, so the edits can be saved
    // again.
    if (ok) {
        alterado_ = false;
        cmdGravar->setEnabled(false);
        Atualiza_Recentes(modelo_);
    }
}

void frmModelos::mn_Arquivo_Salvar_Como_Click() {
    const QString nome = Dialogo_Salvar();
    if (nome.isEmpty()) {
        return;
    }
    if (QFile::exists(nome) &&
        Svc().Mensagem(QStringLiteral("Já existe um arquivo com este nome, deseja sobrescrever ?"),
                       Botoes::SimNao, Icone::Pergunta) != Resposta::Sim) {
        return;
    }
    // The current boxes are written under the new name, which from now on is the model being
    // edited.
    modelo_ = nome;
    lblModelo->setText(nome);
    lblModelo->setToolTip(nome);
    cmdGravar_Click();
    Atualiza_Recentes(nome);
}

void frmModelos::cmdExcluir_Click() {
    if (Svc().Mensagem(QStringLiteral("Tem certeza que quer excluir o modelo de papel ") + lblModelo->text() +
                           QStringLiteral(" ?"),
                       Botoes::SimNao, Icone::Pergunta) != Resposta::Sim) {
        return;
    }
    Ampulheta ampulheta;
    // The file is removed only when modelo_ names a regular file; otherwise, or after a removal,
    // the form is cleared.
    if (!modelo_.isEmpty() && QFileInfo(modelo_).isFile() && !QFile::remove(modelo_)) {
        ampulheta.Restaura();
        MsgBox(QStringLiteral("Não foi possível excluir o modelo de papel \"%1\".").arg(modelo_),
               Icone::Critico);
        return;
    }
    Limpa_Linhas();
    fraModelo->setEnabled(false);
    cmdGravar->setEnabled(false);
    cmdExcluir->setEnabled(false);
    cmdNovo->setEnabled(true);
    cmdAbrir->setEnabled(true);
    lblModelo->setVisible(false);
}

void frmModelos::cmdPag_Click() {
    // The menu opens just below the button's lower-left corner.
    mn_Arquivo->popup(cmdPag->mapToGlobal(QPoint(0, cmdPag->height())));
}

void frmModelos::cmdVoltar_Click() {
    // escolhido_ takes the current path before close(), and QDialog routes the close through
    // reject().
    escolhido_ = modelo_;
    close();
}

void frmModelos::reject() {
    // Every way out asks about pending changes once.
    if (!fechando_) {
        fechando_ = true;
        Confirma_Gravacao_Modelo();
    }
    QDialog::reject();
    fechando_ = false;
}

}  // namespace vestrel
