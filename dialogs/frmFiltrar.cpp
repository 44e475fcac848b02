/*
 * Collects filter and sort criteria in a modal window, runs the filter against the database and
 * hands the result to the main window as its new selection. The constructor builds four panels in
 * Monta_Tela, checks the default options, fills the group list and sort boxes in Carrega_Listas,
 * then colours and sizes the window. Two flags govern the group list: carregando_ is held while
 * code changes the list so its signals are ignored, and listaGruposAtiva_ records that the user
 * touched it. cmdEscolher_Click checks the birth dates, turns Criterios into a filter with
 * Monta_Filtro, and closes on a non-empty result or offers another try on an empty one.
 */
#include "dialogs/frmFiltrar.h"

#include "core/Banco.h"
#include "core/BancoAmpulheta.h"
#include "core/Cadastro.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Numeros.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"
#include "core/Tabelas_Auxiliares.h"
#include "core/ui/Botoes_Falados.h"
#include "core/ui/CaixaMascara.h"
#include "core/ui/Cores.h"
#include "core/ui/Janela_Principal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vestrel {

namespace {

// Entries 1 to 37 of the field catalogue are the database columns of a person.
constexpr int Campos_Classificacao = 37;

// Copies the widget's current font before making it bold, so the title keeps the family and size
// inherited from the window.
QLabel* Titulo_Painel(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Autofill lets the background colour that the constructor gives each panel actually show.
QFrame* Painel(QWidget* pai, const char* nome) {
    auto* p = new QFrame(pai);
    p->setObjectName(QLatin1String(nome));
    p->setFrameShape(QFrame::StyledPanel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    return p;
}

QRadioButton* Opcao(QWidget* pai, const QString& nome, const QString& texto, const QString& dica = {}) {
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(nome);
    o->setToolTip(dica);
    return o;
}

}  // namespace

// Order matters: the controls must exist before defaults are checked and items loaded, and
// Fixa_e_Centra comes last so the fixed size fits the filled, styled contents.
frmFiltrar::frmFiltrar(QWidget* pai) : Janela_Auxiliar("frmFiltrar", QStringLiteral("FILTRAR"), pai) {
    Monta_Tela();
    // Defaults: everyone regardless of marks, and groups added together (Somar).
    Option1[0]->setChecked(true);
    optGrupos[0]->setChecked(true);
    Carrega_Listas();
    Cores_Janela(this, Label1);
    for (QFrame* p : {asxPanel1, pnlOutras, asxPanel3, asxPanel4})
        Define_Cor_Fundo(p, Config().cor_lista);
    // The list's Base, the colour behind its rows, is set to the list colour so the rows match the
    // panels around them.
    QPalette lista = lstGrupos3->palette();
    lista.setColor(QPalette::Base, CorParaQColor(static_cast<uint32_t>(Config().cor_lista)));
    lstGrupos3->setPalette(lista);
    Pinta_Banner();
    Nomeia_Botoes_Pela_Dica(this);
    Fixa_e_Centra();
}

void frmFiltrar::Monta_Tela() {
    QFont negrito(QStringLiteral("MS Sans Serif"));
    negrito.setPointSizeF(8.25);
    negrito.setBold(true);
    // The bold 8.25-point font set on the window is inherited by each control that sets none of
    // its own; the banner is given Arial 12 bold again right after.
    setFont(negrito);
    lblFormCaption->setFont([] {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(12);
        f.setBold(true);
        return f;
    }());

    auto* grade = new QGridLayout;
    grade->setSpacing(8);
    Corpo()->addLayout(grade);

    // Marks.
    asxPanel1 = Painel(this, "asxPanel1");
    {
        auto* v = new QVBoxLayout(asxPanel1);
        Label1 = Titulo_Painel(asxPanel1, "Label1", QStringLiteral("Filtrar os marcados:"));
        v->addWidget(Label1);
        // Indices do not follow screen order: the buttons are created and laid out as 0, 2, 1, so
        // the panel reads all, not marked, marked, while Criterios reads index 1 as marked and 2
        // as not marked.
        Option1[0] =
            Opcao(asxPanel1, QStringLiteral("Option1_0"), QStringLiteral("Usar TODOS (ignorar a marcação)"));
        Option1[2] = Opcao(asxPanel1, QStringLiteral("Option1_2"), QStringLiteral("Usar só os NÃO marcados"));
        Option1[1] = Opcao(asxPanel1, QStringLiteral("Option1_1"), QStringLiteral("Usar só os MARCADOS"));
        // Each panel has its own button group, so a choice in one panel leaves the radio buttons
        // of the others alone.
        auto* grupo = new QButtonGroup(asxPanel1);
        for (int i : {0, 2, 1}) {
            grupo->addButton(Option1[i]);
            v->addWidget(Option1[i]);
        }
        v->addStretch(1);
    }
    grade->addWidget(asxPanel1, 0, 0);

    // Groups.
    asxPanel3 = Painel(this, "asxPanel3");
    {
        auto* g = new QGridLayout(asxPanel3);
        Label4 = Titulo_Painel(asxPanel3, "Label4", QStringLiteral("Filtrar os GRUPOS selecionados:"));
        g->addWidget(Label4, 0, 0, 1, 2);
        lstGrupos3 = new QListWidget(asxPanel3);
        lstGrupos3->setObjectName(QStringLiteral("lstGrupos3"));
        // Extended selection lets Ctrl and Shift pick several groups; Criterios collects every
        // selected row.
        lstGrupos3->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lstGrupos3->setMinimumSize(170, 110);
        g->addWidget(lstGrupos3, 1, 0, 4, 1);
        // A list takes no name from a label that names it: it is named with the label's words.
        lstGrupos3->setAccessibleName(QStringLiteral("Grupos a filtrar"));
        optGrupos[0] = Opcao(asxPanel3, QStringLiteral("optGrupos_0"), QStringLiteral("Somar"),
                             QStringLiteral("Todas as pessoas dos grupos selecionados"));
        optGrupos[1] = Opcao(asxPanel3, QStringLiteral("optGrupos_1"), QStringLiteral("Pertencem a"),
                             QStringLiteral("Somente as pessoas que pertençam aos grupos selecionados"));
        optGrupos[2] = Opcao(asxPanel3, QStringLiteral("optGrupos_2"), QStringLiteral("Sem Grupos"),
                             QStringLiteral("Pessoas que não pertençam a nenhum grupo"));
        auto* grupo = new QButtonGroup(asxPanel3);
        for (int i = 0; i < 3; ++i) {
            grupo->addButton(optGrupos[i]);
            g->addWidget(optGrupos[i], 1 + i, 1);
        }
        // The one-letter button sits in the last row under the group options and clears both the
        // selection and the current row.
        cmdDesmarcar = new QPushButton(QStringLiteral("D"), asxPanel3);
        cmdDesmarcar->setObjectName(QStringLiteral("cmdDesmarcar"));
        cmdDesmarcar->setToolTip(QStringLiteral("Desmarca todos"));
        cmdDesmarcar->setAccessibleName(cmdDesmarcar->toolTip());  // its caption is one letter
        cmdDesmarcar->setAutoDefault(false);
        cmdDesmarcar->setFixedSize(28, 24);
        g->addWidget(cmdDesmarcar, 4, 1, Qt::AlignLeft | Qt::AlignBottom);
    }
    grade->addWidget(asxPanel3, 0, 1);

    // Sex and birth dates.
    pnlOutras = Painel(this, "pnlOutras");
    {
        auto* g = new QGridLayout(pnlOutras);
        Label2 = Titulo_Painel(pnlOutras, "Label2", QStringLiteral("Outras opções de Filtragem"));
        g->addWidget(Label2, 0, 0, 1, 3);
        auto* label30 = new QLabel(QStringLiteral("Sexo:"), pnlOutras);
        label30->setObjectName(QStringLiteral("Label30"));
        g->addWidget(label30, 1, 0);
        cmbSexo = new QComboBox(pnlOutras);
        cmbSexo->setObjectName(QStringLiteral("cmbSexo"));
        // The blank first item and index -1 both give an empty currentText, which Criterios copies
        // into sexo.
        cmbSexo->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});
        cmbSexo->setCurrentIndex(-1);
        cmbSexo->setFixedWidth(60);
        g->addWidget(cmbSexo, 1, 1, Qt::AlignLeft);
        label30->setBuddy(cmbSexo);
        auto* label17 = new QLabel(QStringLiteral("Dt Nascimento entre:"), pnlOutras);
        label17->setObjectName(QStringLiteral("Label17"));
        g->addWidget(label17, 2, 0, 1, 3);
        txtNascimento1 = new CaixaMascara(pnlOutras);
        txtNascimento1->setObjectName(QStringLiteral("txtNascimento1"));
        txtNascimento2 = new CaixaMascara(pnlOutras);
        txtNascimento2->setObjectName(QStringLiteral("txtNascimento2"));
        for (CaixaMascara* c : {txtNascimento1, txtNascimento2}) {
            c->setFixedWidth(90);
            // The window filters the two date boxes so it can check each one as it loses focus.
            c->installEventFilter(this);
        }
        g->addWidget(txtNascimento1, 3, 0);
        auto* e = new QLabel(QStringLiteral("e"), pnlOutras);
        e->setObjectName(QStringLiteral("Label18"));
        g->addWidget(e, 3, 1, Qt::AlignCenter);
        g->addWidget(txtNascimento2, 3, 2);
        // The two ends of the range: the label says what the first is, "e" joins the second.
        label17->setBuddy(txtNascimento1);
        e->setBuddy(txtNascimento2);
        txtNascimento1->setAccessibleName(QStringLiteral("Data de nascimento inicial"));
        txtNascimento2->setAccessibleName(QStringLiteral("Data de nascimento final"));
        chkUsarMes = new QCheckBox(QStringLiteral("Usar somente o mes das datas acima"), pnlOutras);
        chkUsarMes->setObjectName(QStringLiteral("chkUsarMes"));
        g->addWidget(chkUsarMes, 4, 0, 1, 3);
        g->setRowStretch(5, 1);
    }
    grade->addWidget(pnlOutras, 1, 0);

    // Sorting.
    asxPanel4 = Painel(this, "asxPanel4");
    {
        auto* g = new QGridLayout(asxPanel4);
        Label3 = Titulo_Painel(asxPanel4, "Label3", QStringLiteral("Classificar por:"));
        g->addWidget(Label3, 0, 0, 1, 2);
        cmbCamposClassificacao1 = new QComboBox(asxPanel4);
        cmbCamposClassificacao1->setObjectName(QStringLiteral("cmbCamposClassificacao1"));
        g->addWidget(cmbCamposClassificacao1, 1, 0, 1, 2);
        auto* label8 = new QLabel(QStringLiteral("seguido por:"), asxPanel4);
        label8->setObjectName(QStringLiteral("Label8"));
        g->addWidget(label8, 2, 0, 1, 2);
        cmbCamposClassificacao2 = new QComboBox(asxPanel4);
        cmbCamposClassificacao2->setObjectName(QStringLiteral("cmbCamposClassificacao2"));
        g->addWidget(cmbCamposClassificacao2, 3, 0, 1, 2);
        Label3->setBuddy(cmbCamposClassificacao1);
        label8->setBuddy(cmbCamposClassificacao2);
        cmbCamposClassificacao2->setAccessibleDescription(QStringLiteral("Classificar em seguida por"));
        // Neither sort option starts checked; Criterios sets opcao_grupo only when Grupo is
        // checked.
        Option3_Matricula = Opcao(asxPanel4, QStringLiteral("Option3_2"), QStringLiteral("Matrícula"));
        Option3_Grupo = Opcao(asxPanel4, QStringLiteral("Option3_7"), QStringLiteral("Grupo"));
        auto* grupo = new QButtonGroup(asxPanel4);
        grupo->addButton(Option3_Matricula);
        grupo->addButton(Option3_Grupo);
        g->addWidget(Option3_Matricula, 4, 0);
        g->addWidget(Option3_Grupo, 4, 1);
        g->setRowStretch(5, 1);
    }
    grade->addWidget(asxPanel4, 1, 1);

    auto* botoes = new QHBoxLayout;
    cmdVoltar = Botao_Icone("cmdVoltar", QStyle::SP_ArrowBack, QStringLiteral("Voltar sem filtrar"));
    cmdEscolher = Botao_Icone("cmdEscolher", QStyle::SP_DialogApplyButton, QStringLiteral("Aplicar Filtro"));
    botoes->addStretch(1);
    botoes->addWidget(cmdVoltar);
    botoes->addWidget(cmdEscolher);
    Corpo()->addLayout(botoes);

    // The user touched the list: a press on a row, or a key that changes the selection. The
    // current row that Qt gives the list when it takes the focus is no touch.
    connect(lstGrupos3, &QListWidget::itemPressed, this, [this] {
        if (!carregando_)
            listaGruposAtiva_ = true;
    });
    // Requiring a current row keeps a selection change made with no current row from marking the
    // list as touched.
    connect(lstGrupos3, &QListWidget::itemSelectionChanged, this, [this] {
        if (!carregando_ && lstGrupos3->currentRow() >= 0)
            listaGruposAtiva_ = true;
    });
    connect(cmdDesmarcar, &QPushButton::clicked, this, &frmFiltrar::cmdDesmarcar_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmFiltrar::cmdVoltar_Click);
    connect(cmdEscolher, &QPushButton::clicked, this, &frmFiltrar::cmdEscolher_Click);
}

void frmFiltrar::Carrega_Listas() {
    // carregando_ stays raised while items are added and the selection and current row are
    // cleared, so both list handlers ignore the signals these calls emit; listaGruposAtiva_ is
    // reset only after it is lowered.
    carregando_ = true;
    // The active groups, by name, as the main window lists them.
    try {
        for (const Linha_Auxiliar& g : Le_Grupos_Ativos(Db_Atual)) {
            auto* item = new QListWidgetItem(g.nome);
            item->setData(Qt::UserRole, g.numero);
            lstGrupos3->addItem(item);
        }
    } catch (const db::ErroBanco& e) {
        // Loading goes on after a database error: the list keeps any groups added before it and
        // the sort boxes are still filled.
        MsgBox(QStringLiteral("Erro ao ler os grupos - ") + e.Descricao(), Icone::Critico);
    }
    lstGrupos3->clearSelection();
    lstGrupos3->setCurrentRow(-1);
    // Entries 1 to 37 of the field catalogue, by label.
    for (int n = 1; n <= Campos_Classificacao; ++n) {
        // The catalogue is read from index 1, not 0; each combo item shows Rotulo and keeps the
        // column name Campo as its data, which Criterios reads back.
        const QString rotulo = Tabela_Campos[n].Rotulo;
        const QString campo = Tabela_Campos[n].Campo;
        cmbCamposClassificacao1->addItem(rotulo, campo);
        cmbCamposClassificacao2->addItem(rotulo, campo);
    }
    // Index -1 leaves both sort boxes blank, so ordem1 and ordem2 stay empty until the user picks
    // a field.
    cmbCamposClassificacao1->setCurrentIndex(-1);
    cmbCamposClassificacao2->setCurrentIndex(-1);
    carregando_ = false;
    listaGruposAtiva_ = false;
}

Criterios_Filtro frmFiltrar::Criterios() const {
    Criterios_Filtro c;
    c.marca = Option1[1]->isChecked()   ? Marca_Filtro::Marcados
              : Option1[2]->isChecked() ? Marca_Filtro::Nao_Marcados
                                        : Marca_Filtro::Todos;
    // The list counts as in use only when the user touched it and a row is still current; after
    // cmdDesmarcar the current row is -1, so this is false. The selected group numbers below are
    // collected either way.
    c.lista_grupos_ativa = listaGruposAtiva_ && lstGrupos3->currentRow() >= 0;
    for (int i = 0; i < lstGrupos3->count(); ++i)
        if (lstGrupos3->item(i)->isSelected())
            c.grupos << lstGrupos3->item(i)->data(Qt::UserRole).toInt();
    c.modo_grupos = optGrupos[1]->isChecked()   ? Modo_Grupos::Pertencem_a
                    : optGrupos[2]->isChecked() ? Modo_Grupos::Sem_Grupos
                                                : Modo_Grupos::Somar;
    c.sexo = cmbSexo->currentText();
    const QString vazio = txtNascimento1->TextoVazio();
    // When either box differs from the mask's empty text both are copied; otherwise both stay
    // unset. cmdEscolher_Click has already required both to be valid dates in that case.
    if (txtNascimento1->Texto() != vazio || txtNascimento2->Texto() != vazio) {
        c.nascimento1 = txtNascimento1->Texto();
        c.nascimento2 = txtNascimento2->Texto();
    }
    c.usar_mes = chkUsarMes->isChecked();
    // The sort values are the column names kept as item data, not the labels shown.
    c.ordem1 = cmbCamposClassificacao1->currentIndex() >= 0
                   ? cmbCamposClassificacao1->currentData().toString()
                   : QString();
    c.ordem2 = cmbCamposClassificacao2->currentIndex() >= 0
                   ? cmbCamposClassificacao2->currentData().toString()
                   : QString();
    c.opcao_grupo = Option3_Grupo->isChecked();
    // The filter is given the columns of the current Rs_Clientes selection.
    const Selecao& selecao = Rs_Clientes;
    c.colunas << selecao.Colunas();
    return c;
}

bool frmFiltrar::eventFilter(QObject* objeto, QEvent* evento) {
    // Only focus-out on the two date boxes is handled, and the event still goes on to the base
    // filter so the box loses focus normally.
    if (evento->type() == QEvent::FocusOut && (objeto == txtNascimento1 || objeto == txtNascimento2))
        txtNascimento_LostFocus(static_cast<CaixaMascara*>(objeto));
    return Janela_Auxiliar::eventFilter(objeto, evento);
}

void frmFiltrar::txtNascimento_LostFocus(CaixaMascara* caixa) {
    // An empty box is allowed; a bad date only shows a message and does not hold the focus, so the
    // binding check is the one in cmdEscolher_Click.
    if (caixa->Texto() == caixa->TextoVazio())
        return;
    if (!Data_Valida(*caixa))
        MsgBox(QStringLiteral("Data incorreta"));
}

void frmFiltrar::cmdDesmarcar_Click() {
    // carregando_ is raised so the signals from clearing are ignored, and listaGruposAtiva_ is
    // reset afterwards so a cleared list no longer counts as in use.
    carregando_ = true;
    lstGrupos3->clearSelection();
    lstGrupos3->setCurrentRow(-1);
    carregando_ = false;
    listaGruposAtiva_ = false;
}

void frmFiltrar::cmdVoltar_Click() {
    reject();
}

void frmFiltrar::cmdEscolher_Click() {
    // 1. Both birth boxes must hold dates when either is filled.
    const QString vazio = txtNascimento1->TextoVazio();
    // Both boxes are checked as soon as either is filled, and a bad date keeps the window open.
    if (txtNascimento1->Texto() != vazio || txtNascimento2->Texto() != vazio) {
        const bool d1 = Data_Valida(*txtNascimento1);
        const bool d2 = Data_Valida(*txtNascimento2);
        if (!d1 || !d2) {
            MsgBox(QStringLiteral("Data de nascimento incorreta."));
            return;
        }
    }
    // ampulheta.Restaura is called on every path before a message is shown or the window closes.
    Ampulheta ampulheta;
    const Filtro_Montado filtro = Monta_Filtro(Criterios());
    Janela_Principal* principal = Principal();
    // With no main window the result goes to Substitui_Selecao directly.
    auto troca = [principal](Selecao selecao) {
        if (principal) {
            principal->Troca_Selecao(std::move(selecao));
        } else {
            Substitui_Selecao(std::move(selecao));
        }
    };

    Selecao resultado;
    // On a database error the current selection is left as it was and the window stays open.
    try {
        resultado = Selecao::Do_Filtro(Db_Atual, filtro);
    } catch (const db::ErroBanco& e) {
        ampulheta.Restaura();
        MsgBox(QStringLiteral("Erro ao filtrar as pessoas - ") + e.Descricao(), Icone::Critico);
        return;
    }

    // A non-empty result replaces the selection and closes the window as Accepted.
    if (!resultado.Vazia()) {
        troca(std::move(resultado));
        ampulheta.Restaura();
        accept();
        return;
    }

    // Empty: the empty result is the selection while the user tries other criteria, and the
    // main window shows it as empty, so nothing acts on a person who is no longer in it.
    resultado.Define_Filtrada(false);
    troca(std::move(resultado));
    ampulheta.Restaura();
    const Resposta r =
        Svc().Mensagem(QStringLiteral("Não resultou em dados, deseja tentar outra filtragem ?"),
                       Botoes::SimNao, Icone::Pergunta, QStringLiteral("Filtragem Vazia"));
    // Yes keeps the window open with its criteria, the empty selection in place.
    if (r == Resposta::Sim)
        return;
    // No replaces the selection with Selecao::Do_Registro; if that raises a database error the
    // message is shown and the window still closes, leaving the empty selection.
    try {
        troca(Selecao::Do_Registro(Db_Atual));
    } catch (const db::ErroBanco& e) {
        MsgBox(QStringLiteral("Erro ao filtrar as pessoas - ") + e.Descricao(), Icone::Critico);
    }
    accept();
}

}  // namespace vestrel
