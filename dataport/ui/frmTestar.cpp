/*
 * Previews how the first five people of the data file will be stored. A top panel lists their
 * names, and five stacked lists below hold each person's field lines. The constructor builds the
 * panel and the lists, reads the preview with Le_Previa and fills them. Clicking a name slides the
 * shown list up out of sight and the chosen one down into place; Lista_Atual_ is the index of the
 * list now shown.
 */
#include "dataport/ui/frmTestar.h"

#include "core/Servicos.h"
#include "core/ui/Botoes_Falados.h"
#include "core/ui/Centra_Janela.h"
#include "dataport/ui/Icones_Dados.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QToolButton>

namespace vestrel::impexp {
namespace {

// Converts twips to pixels, 15 to a pixel. For example, T(600, 1680, 6375, 4110) puts each data
// list at (40, 112), 425 by 274.
QRect T(int esquerda, int topo, int largura, int altura) {
    return QRect(esquerda / 15, topo / 15, largura / 15, altura / 15);
}

// The resting top of a shown data list (112 px) and the length of one slide step (43 px).
constexpr int kTopoDados = 1680 / 15;
constexpr int kPassoDeslize = 650 / 15;

QLabel* Legenda(QWidget* pai, const QString& texto, const QRect& lugar, const char* estilo) {
    auto* l = new QLabel(texto, pai);
    l->setGeometry(lugar);
    l->setWordWrap(true);
    l->setStyleSheet(QLatin1String(estilo));
    return l;
}

}  // namespace

frmTestar::frmTestar(const QString& arquivo, const Mapa_Colunas& mapa, const QString& separador,
                     bool maiusculo, QWidget* parent, const Catalogo_Campos& catalogo)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmTestar"));
    setWindowTitle(Titulo_Programa());
    setFixedSize(7260 / 15, 7635 / 15);
    setModal(true);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(paleta);
    setStyleSheet(
        QStringLiteral("QWidget { font-family: 'Liberation Sans'; font-size: 11px; }"
                       " QListWidget#lstDados_0, QListWidget#lstDados_1, QListWidget#lstDados_2,"
                       " QListWidget#lstDados_3, QListWidget#lstDados_4"
                       " { font-family: 'Liberation Mono'; font-size: 12px; }"));

    // Five lists, one per previewed person, all on the same rectangle and hidden. Only the list of
    // the clicked name is shown.
    for (int i = 0; i < 5; ++i) {
        lstDados[i] = new QListWidget(this);
        lstDados[i]->setObjectName(QStringLiteral("lstDados_%1").arg(i));
        lstDados[i]->setGeometry(T(600, 1680, 6375, 4110));
        lstDados[i]->hide();
        lstDados[i]->setAccessibleName(QStringLiteral("Dados da pessoa %1").arg(i + 1));
    }
    // The top panel stands above the data lists, so a list sliding up passes behind it.
    picTopo = new QWidget(this);
    picTopo->setObjectName(QStringLiteral("picTopo"));
    // The panel is 110 pixels high across the whole width, just above the lists' resting top of
    // 112.
    picTopo->setGeometry(0, 0, width(), 1660 / 15);
    picTopo->setAutoFillBackground(true);
    Legenda(picTopo,
            QStringLiteral("5 primeiras pessoas (clique em uma delas para ver como vão ficar os campos)"),
            T(600, 60, 6375, 240), "color: #0000FF;");
    lstNomes = new QListWidget(picTopo);
    lstNomes->setAccessibleName(QStringLiteral("5 primeiras pessoas"));
    lstNomes->setObjectName(QStringLiteral("lstNomes"));
    lstNomes->setGeometry(T(600, 300, 6375, 1000));
    Legenda(picTopo, QStringLiteral("Dados (somente os campos com posições informadas)"),
            T(600, 1380, 6375, 240), "color: #0000FF;");

    Legenda(this,
            QStringLiteral(
                "OBS: Foram exibidos acima os 5 primeiros nomes do arquivo texto. Somente os campos que "
                "serão incluidos no banco de dados."),
            T(600, 5880, 5600, 480), "color: #000000;");
    Legenda(this,
            QStringLiteral(
                "É recomendado conferir todos os campos dos 5 nomes antes de EFETUAR a inclusão no banco de "
                "dados."),
            T(600, 6420, 5600, 480), "color: #C00000; font-weight: bold;");
    cmdVoltar = new QToolButton(this);
    cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
    cmdVoltar->setToolTip(QStringLiteral("Voltar para tela principal"));
    cmdVoltar->setGeometry(T(6450, 6900, 525, 525));
    cmdVoltar->setIcon(Icone_Pasta(true));
    cmdVoltar->setIconSize(QSize(26, 26));
    connect(cmdVoltar, &QToolButton::clicked, this, &QDialog::reject);
    Nomeia_Botoes_Pela_Dica(this);
    connect(lstNomes, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstNomes_Click(lstNomes->row(item)); });

    Centra_Sobre(this, parent);

    const Previa previa = Le_Previa(arquivo, mapa, separador, maiusculo, catalogo);
    // At most five people are shown, each filling the list of the same index. A name goes into
    // lstNomes only when its person is complete.
    for (int n = 0; n < previa.pessoas.size() && n < 5; ++n) {
        const Pessoa_Previa& p = previa.pessoas[n];
        lstDados[n]->addItems(p.linhas);
        if (p.completa)
            lstNomes->addItem(p.nome);
    }
    // A refusal is reported instead of the field-count error, never both.
    if (!previa.recusa.isEmpty())
        MsgBox(previa.recusa);
    else if (!previa.erro.isEmpty())
        MsgBox(QStringLiteral("Erro ao testar dados.\n"
                              "Possivelmente quantidades de campos separados por ponto e virgurla \n"
                              "é inferior a quantidade de campos marcados para importação.\n") +
               previa.erro);
    lstDados[0]->raise();
    picTopo->raise();
}

void frmTestar::Desliza(QListWidget* lista, int passo) {
    // Seven steps of passo pixels, each followed by a Dormir(50) pause and a repaint, so the
    // movement is seen while the handler blocks.
    for (int i = 0; i < 7; ++i) {
        lista->move(lista->x(), lista->y() + passo);
        Svc().Dormir(50);
        repaint();
    }
}

void frmTestar::lstNomes_Click(int n) {
    // Only rows 0 to 4 have a data list.
    if (n < 0 || n >= 5)
        return;
    picTopo->raise();
    if (Lista_Atual_ >= 0) {
        // The shown list slides up 7 × 43 = 301 pixels, from 112 to -189, behind the panel, and is
        // then hidden.
        Desliza(lstDados[Lista_Atual_], -kPassoDeslize);
        lstDados[Lista_Atual_]->hide();
    }
    QListWidget* lista = lstDados[n];
    // The new list starts at -173 (-2600/15), slides down 301 pixels to 128, and is then set at
    // 112.
    lista->move(lista->x(), -2600 / 15);
    lista->show();
    picTopo->raise();
    Desliza(lista, kPassoDeslize);
    lista->move(lista->x(), kTopoDados);
    Lista_Atual_ = n;
}

}  // namespace vestrel::impexp
