// The designer's toolbars, its popup file menu and the two property panels.

#include "designer/editor/Controles_Desenho.h"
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

// The edit strip starts right below the file strip, at this height.
constexpr int Altura_Barra_Arquivo = 44;
constexpr int Largura_Barra_Objetos = 44;

}  // namespace

QAction* frmDesenho::Botao_Arquivo(const QString& chave) const {
    // Actions are found by the key stored in their data, and nullptr is returned for an unknown
    // key.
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

// The strips have fixed geometry: the file strip across the top, 800 wide, and the object strip
// down the left under it, 406 tall.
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
    // A null entry in the table stands for a separator; the tooltip repeats the key except for
    // HOME.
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
        // The key kept in data is what Botao_Arquivo searches for and what the click handler
        // receives.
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
    // The order here is the strip's top-to-bottom order; the keys are the strings tlb1_ButtonClick
    // compares.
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

// Salvar, Imprimir, Visualizar and Ajuda go through tlbArquivo_ButtonClick, so the menu and
// toolbar share one path; the others call their handlers directly.
void frmDesenho::Monta_Menu() {
    mn_Arquivo = new QMenu(QStringLiteral("Arquivo"), this);
    mn_Arquivo->setObjectName(QStringLiteral("mn_Arquivo"));
    // The generic lambda takes any callable handler and returns the new action, so each entry can
    // be kept in its member.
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
    // Five recent-file slots are made empty here; Mostra_Recentes fills them and each passes its
    // index on a click.
    for (int i = 0; i < 5; ++i) {
        QAction* a = mn_Arquivo->addAction(QString());
        a->setObjectName(QStringLiteral("mn_Arquivo_Recente_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mn_Arquivo_Recente_Click(i); });
        mn_Arquivo_Recente[i] = a;
    }
}

void frmDesenho::Mostra_Recentes(const QStringList& entradas) {
    for (int i = 0; i < 5; ++i) {
        // Entries past the fifth are ignored; a slot with no entry gets empty text but is still
        // made visible.
        const QString caminho = i < entradas.size() ? entradas[i] : QString();
        // An "&" in a path is shown as it is, not as a mnemonic.
        QString mostrado = caminho;
        // Doubling the ampersand keeps it literal, so "A&B" is shown as typed, while data keeps
        // the raw path for opening.
        mn_Arquivo_Recente[i]->setText(mostrado.replace(QLatin1Char('&'), QStringLiteral("&&")));
        mn_Arquivo_Recente[i]->setData(caminho);
        mn_Arquivo_Recente[i]->setVisible(true);
    }
}

void frmDesenho::Monta_Painel_Objeto() {
    picPropriedades = new Painel_Objeto(listaCampos_, this);
    // Liga_Painel_Objeto connects the panel's signals to the designer.
    Liga_Painel_Objeto();

    // Print parameters of a run and the print-quality box: never shown.
    fraImpressao = Quadro_Grupo(picPropriedades, QStringLiteral("Impressão"), "fraImpressao");
    {
        // Mostra_Pedido writes these labels; the people count in row 2 has no caption.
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
        // activated fires only on a user's choice, so filling the list does not trigger the
        // handler.
        connect(cmbTipoImpressao, &QComboBox::activated, this, [this] { cmbTipoImpressao_Click(); });
        g->addWidget(cmbTipoImpressao, 3, 1);
    }
    fraImpressao->setGeometry(8, 451, 198, 120);
    fraImpressao->setVisible(false);

    // The reference label of the colour scheme.
    Label1 = Rotulo(picPropriedades, QString(), "Label1");
    // The label sits at 1x1 px and stays hidden.
    Label1->setGeometry(0, 0, 1, 1);
    Label1->setVisible(false);
    Define_Cor_Texto(Label1, 0xFFFFFF);
}

void frmDesenho::Monta_Painel_Cartao() {
    picPropriedadesCartao = new Painel_Cartao(this);
    Painel_Cartao* p = picPropriedadesCartao;
    // Each panel signal is passed to a designer handler, so the panel itself never changes the
    // card.
    connect(p, &Painel_Cartao::Mudar_Tamanho, this, [this] { Muda_Tamanho_Cartao(); });
    connect(p, &Painel_Cartao::Trocar_Lado, this, [this] { cmdVerso_Click(); });
    connect(p, &Painel_Cartao::Opcao_Marcada, this,
            [this](int qual, bool marcada) { Marca_Opcao_Cartao(qual, marcada); });
    connect(p, &Painel_Cartao::Escolher_Modelo, this, [this] { cmdModeloPapel_Click(); });
    connect(p, &Painel_Cartao::Editar_Modelo, this, [this] { cmdModeloPapelEditar_Click(); });
    connect(p, &Painel_Cartao::Editar_Fundo, this, [this] { cmdEditar_Click(); });
    connect(p, &Painel_Cartao::Atualizar_Fundo, this, [this] { cmdEditarAtualizar_Click(); });
    connect(p, &Painel_Cartao::Excluir_Fundo, this, [this] { cmdExcluirFundo_Click(); });
}

void frmDesenho::Cores_Projetadas() {
    // White texts on black frames over the panels' greys; the samples and value boxes in black.
    for (QFrame* painel :
         {static_cast<QFrame*>(picPropriedades), static_cast<QFrame*>(picPropriedadesCartao)}) {
        // Every descendant is visited: group boxes get a black background and white text, check
        // boxes and labels white text.
        for (QWidget* w : painel->findChildren<QWidget*>()) {
            if (qobject_cast<QGroupBox*>(w)) {
                Define_Cor_Fundo(w, 0x000000);
                Define_Cor_Texto(w, 0xFFFFFF);
            } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QLabel*>(w)) {
                Define_Cor_Texto(w, 0xFFFFFF);
            }
        }
    }
    // Runs after the loop so these labels, children of the hidden print box, end in black rather
    // than white.
    for (QLabel* l : {lblCopias, lblPosicao, lblPessoas})
        Define_Cor_Texto(l, 0x000000);
    picPropriedadesCartao->Nome_em_Preto();
    picPropriedades->Valores_em_Preto(true);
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
    // The same sheet serves both strips, so their buttons look alike.
    tlbArquivo->setStyleSheet(botoes);
    tlb1->setStyleSheet(botoes);
}

// The title banners: the panel's name in bold on a band from the list colour to the background.
void frmDesenho::Cores_Banners() {
    // The colours come from the configuration on each call, so calling again applies changed
    // settings.
    const QColor de = CorParaQColor(Config().cor_lista);
    const QColor ate = CorParaQColor(static_cast<uint32_t>(Config().cor_fundo));
    const QColor texto = CorParaQColor(static_cast<uint32_t>(Config().cor_frente));
    const QString estilo = QStringLiteral(
                               "QLabel { color: %1; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                               "stop:0 %2, stop:1 %3); border-bottom: 1px solid rgba(0,0,0,90); }")
                               .arg(texto.name(), de.name(), ate.name());
    picPropriedades->Define_Estilo_Titulo(estilo);
    picPropriedadesCartao->Define_Estilo_Titulo(estilo);
}

void frmDesenho::Preenche_Listas() {
    // The blocker stops signals during the fill; items are appended, so a second call would list
    // them twice.
    const QSignalBlocker b(cmbTipoImpressao);
    cmbTipoImpressao->addItems({QStringLiteral("1 - Sistemas antigos"), QStringLiteral("2 "),
                                QStringLiteral("3 "), QStringLiteral("4 - Sistemas modernos")});
}

}  // namespace vestrel
