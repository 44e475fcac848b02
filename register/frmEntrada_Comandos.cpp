// The command surface of the main window: the key preview and its keyboard table, the toolbar
// keys, the menu entries and the help, e-mail, groups and name-list buttons.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Informacao.h"
#include "core/Servicos.h"
#include "core/ui/CaixaMascara.h"
#include "designer/editor/frmDesenho.h"
#include "designer/ui/Impressao_Direta.h"
#include "designer/ui/frmOpcoesCartoes.h"
#include "designer/ui/frmModelos.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmFiltrar.h"
#include "dialogs/frmGrupos.h"
#include "dialogs/frmLogradouros.h"
#include "register/PainelMovel.h"
#include "core/Tabela_Campos.h"
#include "register/Teclas.h"
#include "register/frmEntrada.h"
#include "register/frmEntrada_Banco.h"
#include "register/frmEntrada_Paginas.h"
#include "register/frmNomes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

namespace vestrel {
namespace {

void Indisponivel(const QString& janela) {
    MsgBox(QStringLiteral("A janela %1 ainda não está disponível nesta versão.").arg(janela),
           Icone::Informacao);
}

bool Ativo_Visivel(const QWidget* w, const QWidget* janela) {
    return w->isEnabled() && w->isVisibleTo(janela);
}

TipoControle Tipo_Controle(const QWidget* w) {
    if (!w)
        return TipoControle::Nenhum;
    if (qobject_cast<const CaixaMascara*>(w))
        return TipoControle::Mascara;
    if (qobject_cast<const QLineEdit*>(w))
        return qobject_cast<const QComboBox*>(w->parentWidget()) ? TipoControle::Combo
                                                                 : TipoControle::TextoSimples;
    if (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return TipoControle::TextoMultilinha;
    if (qobject_cast<const QComboBox*>(w))
        return TipoControle::Combo;
    if (qobject_cast<const QAbstractItemView*>(w))
        return TipoControle::Lista;
    if (qobject_cast<const QAbstractButton*>(w))
        return TipoControle::Botao;
    return TipoControle::Outro;
}

EstadoTeclas Estado_Teclas(const frmEntrada& j) {
    EstadoTeclas e;
    e.txtProcurar = j.txtProcurar->isEnabled();
    e.tecla_esc = Config().tecla_esc;
    e.cmdExcluir = j.cmdExcluir->isEnabled();
    e.cmbGrupos = Ativo_Visivel(j.cmbGrupos, &j);
    e.SELECIONAR = j.Botao(QStringLiteral("SELECIONAR"))->isEnabled();
    e.cmdFotoTam = j.cmdFotoTam->isEnabled();
    e.cmdContatoEnvEmail = Ativo_Visivel(j.cmdContatoEnvEmail, &j);
    e.cmdListar = Ativo_Visivel(j.cmdListar, &j);
    e.cmdNovo = j.cmdNovo->isEnabled();
    e.cmdGravar = j.cmdGravar->isEnabled();
    e.cmdFotoPeq = j.cmdFotoPeq->isEnabled();
    e.cmdEditarFoto = j.cmdEditarFoto->isEnabled();
    e.cmdFotoExcluirPeq = j.cmdFotoExcluirPeq->isEnabled();
    e.cmdFotoJanela = j.cmdFotoJanela->isEnabled();
    e.cmdFotoCapturar = j.cmdFotoCapturar->isEnabled();
    e.Banco_Aberto = Banco_Aberto;
    e.cmdProcurarProximo = Ativo_Visivel(j.cmdProcurarProximo, &j);
    e.cmdFotoProx = Ativo_Visivel(j.cmdFotoProx, &j);
    e.cmdFotoAnt = Ativo_Visivel(j.cmdFotoAnt, &j);
    e.IMPDIRETO = j.Botao(QStringLiteral("IMPDIRETO"))->isEnabled();
    e.picProcurar = j.picProcurar->isEnabled();
    return e;
}

// The key preview: every key-down meant for a control of the window passes the keyboard table
// before the control sees it. Installed on the application, because Qt gives a key to the
// focused control and not to its window.
class PreviaTeclas final : public QObject {
public:
    explicit PreviaTeclas(frmEntrada* janela) : QObject(janela), janela_(janela) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride && tipo != QEvent::FocusIn)
            return false;
        if (!objeto->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(objeto);
        if (w->window() != janela_)
            return false;
        if (tipo == QEvent::FocusIn) {
            // The search box selects its whole text when it gets the focus.
            if (w == janela_->txtProcurar)
                QTimer::singleShot(0, janela_->txtProcurar,
                                   [caixa = janela_->txtProcurar] { caixa->selectAll(); });
            return false;
        }
        // A key a control ignores climbs to its parents: act only where it was first delivered.
        QWidget* foco = QApplication::focusWidget();
        if (foco ? w != foco : w != janela_)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tipo == QEvent::ShortcutOverride) {
            // A key the table takes is not a menu accelerator.
            const AcaoTecla acao = Classifica_Tecla(tecla->key(), tecla->modifiers(), Tipo_Controle(foco),
                                                    Estado_Teclas(*janela_));
            if (!acao.consumida)
                return false;
            evento->accept();
            return true;
        }
        if (janela_->Form_KeyDown(tecla->key(), tecla->modifiers(), foco))
            return true;
        // The next-person button's own keys: three people back or forward.
        if (foco == janela_->CmdNavegProx && (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down)) {
            for (int i = 0; i < 3; ++i)
                tecla->key() == Qt::Key_Up ? janela_->CmdNavegAnt_Click() : janela_->CmdNavegProx_Click();
            return true;
        }
        return false;
    }

private:
    frmEntrada* janela_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Wiring

void frmEntrada::Liga_Comandos_Janela() {
    const auto liga = [this](QAction* a, void (frmEntrada::*comando)()) {
        QObject::disconnect(a, &QAction::triggered, this, nullptr);
        connect(a, &QAction::triggered, this, [this, comando] { (this->*comando)(); });
    };
    liga(mnu_arquivo_parametros, &frmEntrada::mnu_arquivo_parametros_Click);
    liga(mnu_arquivo_impressora, &frmEntrada::mnu_arquivo_impressora_Click);
    liga(mnu_arquivo_ImpExp, &frmEntrada::mnu_arquivo_ImpExp_Click);
    liga(mnu_opc_filtro, &frmEntrada::mnu_opc_filtro_Click);
    liga(mnu_opc_marcar_individual, &frmEntrada::mnu_opc_marcar_individual_Click);
    liga(mnu_opc_marcar_desmarcar, &frmEntrada::mnu_opc_marcar_desmarcar_Click);
    liga(mnu_opc_marcar_todos, &frmEntrada::mnu_opc_marcar_todos_Click);
    liga(mnu_opc_grupos, &frmEntrada::mnu_opc_grupos_Click);
    liga(mnu_opc_logradouros, &frmEntrada::mnu_opc_logradouros_Click);
    liga(mnu_listagem, &frmEntrada::mnu_listagem_Click);
    liga(mnu_etiq_modelos, &frmEntrada::mnu_etiq_modelos_Click);
    liga(mnu_etiq_desenhos, &frmEntrada::mnu_etiq_desenhos_Click);
    liga(mnu_etiq_Imprimir, &frmEntrada::Imp_Cartoes_Comando);
    liga(mnu_help_help, &frmEntrada::mnu_help_help_Click);
    liga(mnu_help_about, &frmEntrada::mnu_help_about_Click);
    Liga_Menu_Banco(*this);
    Liga_Paginas(*this);

    const auto botao = [this](QPushButton* b, void (frmEntrada::*comando)()) {
        QObject::disconnect(b, &QAbstractButton::clicked, this, nullptr);
        connect(b, &QAbstractButton::clicked, this, [this, comando] { (this->*comando)(); });
    };
    botao(cmdAjuda, &frmEntrada::mnu_help_help_Click);
    botao(cmdContatoEnvEmail, &frmEntrada::cmdContatoEnvEmail_Click);
    botao(cmdGrupos, &frmEntrada::mnu_opc_grupos_Click);
    botao(cmdListar, &frmEntrada::cmdListar_Click);
    botao(cmdBuscar, &frmEntrada::cmdBuscar_Click);
    botao(cmdProcurarProximo, &frmEntrada::cmdProcurarProximo_Click);
    botao(CmdNavegPri, &frmEntrada::CmdNavegPri_Click);
    botao(CmdNavegAnt, &frmEntrada::CmdNavegAnt_Click);
    botao(CmdNavegProx, &frmEntrada::CmdNavegProx_Click);
    botao(CmdNavegUlt, &frmEntrada::CmdNavegUlt_Click);
    botao(cmdGrupoEntrar, &frmEntrada::cmdGrupoEntrar_Click);
    botao(cmdGrupoSair, &frmEntrada::cmdGrupoSair_Click);

    for (int i = 0; i < 4; ++i)
        connect(optProcurarCampo[i], &QAbstractButton::clicked, this,
                [this, i] { optProcurarCampo_Click(i); });
    connect(txtProcurar, &QLineEdit::returnPressed, this, [this] { cmdBuscar_Click(); });

    qApp->installEventFilter(new PreviaTeclas(this));
}

// ---------------------------------------------------------------------------------------
// Keyboard table

bool frmEntrada::Form_KeyDown(int tecla, Qt::KeyboardModifiers modificadores, QWidget* foco) {
    const AcaoTecla acao = Classifica_Tecla(tecla, modificadores, Tipo_Controle(foco), Estado_Teclas(*this));
    switch (acao.comando) {
        case ComandoTecla::Nenhum:
            break;
        case ComandoTecla::FocoProcurar:
            txtProcurar->setFocus(Qt::ShortcutFocusReason);
            break;
        case ComandoTecla::Ajuda:
            mnu_help_help_Click();
            break;
        case ComandoTecla::Sair:
            Sair_do_Programa();
            break;
        case ComandoTecla::Excluir:
            cmdExcluir_Click();
            break;
        case ComandoTecla::Atalhos:
            mnu_help_Atalhos->trigger();
            break;
        case ComandoTecla::FocoGrupos:
            cmbGrupos->setFocus(Qt::ShortcutFocusReason);
            break;
        case ComandoTecla::EntrarGrupo:
            Tecla_Grupo(acao.indice, false);
            break;
        case ComandoTecla::SairGrupo:
            Tecla_Grupo(acao.indice, true);
            break;
        case ComandoTecla::Marcar:
            Marcar_Desmarcar_Este();
            break;
        case ComandoTecla::FotoTam:
            cmdFotoTam->click();
            break;
        case ComandoTecla::Email:
            cmdContatoEnvEmail_Click();
            break;
        case ComandoTecla::Nomes:
            cmdListar_Click();
            break;
        case ComandoTecla::Novo:
            cmdNovo_Click();
            break;
        case ComandoTecla::Gravar:
            cmdGravar_Click();
            break;
        case ComandoTecla::FotoPeq:
            cmdFotoPeq->click();
            break;
        case ComandoTecla::EditarFoto:
            cmdEditarFoto->click();
            break;
        case ComandoTecla::FotoExcluir:
            cmdFotoExcluirPeq->click();
            break;
        case ComandoTecla::FotoJanela:
            cmdFotoJanela->click();
            break;
        case ComandoTecla::FotoCapturar:
            cmdFotoCapturar->click();
            break;
        case ComandoTecla::Parametros:
            mnu_arquivo_parametros_Click();
            break;
        case ComandoTecla::Filtrar:
            mnu_opc_filtro_Click();
            break;
        case ComandoTecla::MarcarIndividual:
            mnu_opc_marcar_individual_Click();
            break;
        case ComandoTecla::MarcarTodos:
            mnu_opc_marcar_todos_Click();
            break;
        case ComandoTecla::DesmarcarTodos:
            mnu_opc_marcar_desmarcar_Click();
            break;
        case ComandoTecla::FiltrarMarcados:
            Filtrar_Marcados();
            break;
        case ComandoTecla::Desfiltrar:
            Desfiltrar();
            break;
        case ComandoTecla::ProcurarProximo:
            cmdProcurarProximo_Click();
            break;
        case ComandoTecla::FotoProx:
            cmdFotoProx->click();
            break;
        case ComandoTecla::FotoAnt:
            cmdFotoAnt->click();
            break;
        case ComandoTecla::Modelos:
            mnu_etiq_modelos_Click();
            break;
        case ComandoTecla::Cartoes:
            mnu_etiq_desenhos_Click();
            break;
        case ComandoTecla::Imprimir:
            Imp_Cartoes_Comando();
            break;
        case ComandoTecla::ImpDireto:
            Imp_Cartao_Ja_Comando();
            break;
        case ComandoTecla::NavegPri:
            CmdNavegPri_Click();
            break;
        case ComandoTecla::NavegUlt:
            CmdNavegUlt_Click();
            break;
        case ComandoTecla::NavegAnt:
            for (int i = 0; i < acao.vezes; ++i)
                CmdNavegAnt_Click();
            break;
        case ComandoTecla::NavegProx:
            for (int i = 0; i < acao.vezes; ++i)
                CmdNavegProx_Click();
            break;
    }
    return acao.consumida;
}

// ---------------------------------------------------------------------------------------
// Toolbar

void frmEntrada::Comandos_Barra(const QString& chave) {
    if (chave == QLatin1String("FILTRAR"))
        mnu_opc_filtro_Click();
    else if (chave == QLatin1String("MARCAR"))
        mnu_opc_marcar_individual_Click();
    else if (chave == QLatin1String("FILTRAMARCADOS"))
        Filtrar_Marcados();
    else if (chave == QLatin1String("DESFILTRAR"))
        Desfiltrar();
    else if (chave == QLatin1String("SELECIONAR"))
        Marcar_Desmarcar_Este();
    else if (chave == QLatin1String("CARTOES"))
        mnu_etiq_desenhos_Click();
    else if (chave == QLatin1String("MODELOSPAPEIS"))
        mnu_etiq_modelos_Click();
    else if (chave == QLatin1String("IMPRIMIRCARTOES"))
        Imp_Cartoes_Comando();
    else if (chave == QLatin1String("IMPDIRETO"))
        Imp_Cartao_Ja_Comando();
    else if (chave == QLatin1String("LISTAGEM"))
        mnu_listagem_Click();
    else if (chave == QLatin1String("PROPRIEDADESIMPRESSORA"))
        mnu_arquivo_impressora_Click();
    else if (chave == QLatin1String("PROPRIEDADES"))
        mnu_arquivo_parametros_Click();
    else if (chave == QLatin1String("AJUDA"))
        mnu_help_help_Click();
}

// ---------------------------------------------------------------------------------------
// Menus and buttons

void frmEntrada::mnu_arquivo_parametros_Click() {
    if (!Verifica_Alteracoes())
        return;
    // Until the settings window exists nothing opens, so the person display is left as it is.
    Indisponivel(QStringLiteral("de configurações"));
}

void frmEntrada::mnu_arquivo_impressora_Click() {
    // The system's printer settings; nothing is reported when they cannot be opened.
    if (!Svc().IniciarPrograma(QStringLiteral("system-config-printer"), {}, QString()))
        Svc().AbrirComPrograma(QUrl(QStringLiteral("http://localhost:631/printers/")));
}

void frmEntrada::mnu_arquivo_ImpExp_Click() {
    if (!Verifica_Alteracoes())
        return;
    const Resposta r = Svc().Mensagem(QStringLiteral("A importação e exportação de dados é feita em programa "
                                                     "separado.\nDeseja inicia-lo agora ?"),
                                      Botoes::SimNao, Icone::Pergunta,
                                      QStringLiteral("Importação/Exportação (Arquivo texto)"));
    if (r != Resposta::Sim)
        return;
    Svc().IniciarPrograma(Pasta_Programa + QStringLiteral("vcb_ImpExpDados"), {}, Pasta_Temp);
}

void frmEntrada::mnu_opc_filtro_Click() {
    if (!Verifica_Alteracoes())
        return;
    frmFiltrar janela(this);
    janela.exec();
}

void frmEntrada::mnu_opc_grupos_Click() {
    frmGrupos janela(this);
    janela.exec();
}

void frmEntrada::mnu_opc_logradouros_Click() {
    frmLogradouros janela(this);
    janela.exec();
}

void frmEntrada::mnu_listagem_Click() {
    if (!Verifica_Alteracoes())
        return;
    Indisponivel(QStringLiteral("de listagens"));
}

void frmEntrada::mnu_etiq_modelos_Click() {
    // The paper-model window works on files only: no database is needed and nothing is read back.
    frmModelos janela(this);
    janela.exec();
}

void frmEntrada::mnu_etiq_desenhos_Click() {
    if (!Verifica_Alteracoes())
        return;
    // The one designer, modeless; the free-field labels go into its field list when it loads.
    QStringList titulos;
    for (int k = 1; k <= 12; ++k)
        titulos << Tabela_Campos.Titulos_Campos[k];
    frmDesenho::Carrega(titulos)->Mostra();
}

void frmEntrada::mnu_help_help_Click() {
    Svc().AbrirComPrograma(Url_Pagina_Fabricante(QStringLiteral("HELP")));
}

void frmEntrada::mnu_help_about_Click() {
    frmAbout janela(this);
    janela.exec();
}

void frmEntrada::cmdContatoEnvEmail_Click() {
    const QString endereco = txtEmail->text();
    if (!endereco.contains(QLatin1Char('@')))
        return;
    // The address is the link's path, percent-encoded: nothing typed can add parts to the link.
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(endereco, QUrl::DecodedMode);
    link.setQuery(QStringLiteral("Subject="));
    Svc().AbrirComPrograma(link);
}

void frmEntrada::cmdListar_Click() {
    // Loaded once, then only hidden: it keeps its list between openings.
    auto* nomes = findChild<frmNomes*>(QString(), Qt::FindDirectChildrenOnly);
    if (!nomes) {
        nomes = new frmNomes(this);
        nomes->Guarda = [this] { return Verifica_Alteracoes(); };
        nomes->Mostra = [this] { Mostra_Pessoa(); };
    }
    nomes->exec();
}

void frmEntrada::Imp_Cartoes_Comando() {
    if (!Verifica_Alteracoes() || txtNome->isHidden() ||
        !(cmdExcluir->isEnabled() || (lblNseq->isVisible() && !lblNseq->text().isEmpty())))
        return;
    frmOpcoesCartoes::Abre(Origem_Impressao::Principal, this, Config().cartao_default);
}

void frmEntrada::Imp_Cartao_Ja_Comando() {
    if (!Verifica_Alteracoes() || txtNome->isHidden() ||
        !(cmdExcluir->isEnabled() || (lblNseq->isVisible() && !lblNseq->text().isEmpty())))
        return;
    Imprime_Cartao_Padrao(this);
}

}  // namespace vestrel
