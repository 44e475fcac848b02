// The command surface of the main window: the key preview and its keyboard table, the toolbar
// keys, the menu entries and the help, e-mail, groups and name-list buttons.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/ErroBancoTexto.h"
#include "core/Globais.h"
#include "core/Informacao.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"
#include "core/ui/CaixaMascara.h"
#include "designer/ui/Impressao_Direta.h"
#include "designer/ui/frmModelos.h"
#include "designer/ui/frmOpcoesCartoes.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmFiltrar.h"
#include "dialogs/frmGrupos.h"
#include "dialogs/frmListagens.h"
#include "dialogs/frmLogradouros.h"
#include "dialogs/frmParametros.h"
#include "register/Abridor_Desenho.h"
#include "register/Menu_Banco_Entrada.h"
#include "register/PainelMovel.h"
#include "register/Teclas.h"
#include "register/frmEntrada.h"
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

// True only if the control is enabled and would be visible with the window shown. isVisibleTo
// checks the control's ancestors up to the window, so a control inside a hidden panel counts as
// off.
bool Ativo_Visivel(const QWidget* w, const QWidget* janela) {
    return w->isEnabled() && w->isVisibleTo(janela);
}

// Sorts the focused control into the kind Classifica_Tecla expects; a null focus gives Nenhum. The
// order of the tests matters. CaixaMascara is tested before QLineEdit, because the masked boxes
// are connected through QLineEdit signals and would otherwise fall into TextoSimples.
TipoFoco Tipo_Foco(const QWidget* w) {
    if (!w)
        return TipoFoco::Nenhum;
    if (qobject_cast<const CaixaMascara*>(w))
        return TipoFoco::Mascara;
    // The text box inside an editable combo has the combo as its parent, so keys typed there are
    // judged as combo keys.
    if (qobject_cast<const QLineEdit*>(w))
        return qobject_cast<const QComboBox*>(w->parentWidget()) ? TipoFoco::Combo : TipoFoco::TextoSimples;
    if (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return TipoFoco::TextoMultilinha;
    if (qobject_cast<const QComboBox*>(w))
        return TipoFoco::Combo;
    if (qobject_cast<const QAbstractItemView*>(w))
        return TipoFoco::Lista;
    if (qobject_cast<const QAbstractButton*>(w))
        return TipoFoco::Botao;
    return TipoFoco::Outro;
}

}  // namespace

// Takes a fresh snapshot on every key, so Classifica_Tecla judges each key against the window as
// it is at that moment. Most flags copy a control's enabled state, which keeps the keyboard in
// step with what the mouse can click.
EstadoTeclas frmEntrada::Estado_Teclas() const {
    const frmEntrada& j = *this;
    EstadoTeclas e;
    e.txtProcurar = j.txtProcurar->isEnabled();
    e.tecla_esc = Config().tecla_esc;
    e.cmdExcluir = j.cmdExcluir->isEnabled();
    // Controls that can be hidden go through Ativo_Visivel, so a hidden control counts as off even
    // while it is enabled.
    e.cmbGrupos = Ativo_Visivel(j.cmbGrupos, &j);
    // The key passed to Botao is the same key the command table gives Marcar; 94 does the same for
    // ImpDireto.
    e.SELECIONAR = j.Botao(QStringLiteral("SELECIONAR"))->isEnabled();
    e.cmdFotoTam = j.cmdFotoTam->isEnabled();
    e.cmdContatoEnvEmail = Ativo_Visivel(j.cmdContatoEnvEmail, &j);
    e.cmdListar = Ativo_Visivel(j.cmdListar, &j);
    e.cmdNovo = j.cmdNovo->isEnabled();
    e.cmdGravar = j.pessoa_.Alterada();  // Save is enabled exactly while there is something to save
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
class frmEntrada::Previa final : public QObject {
public:
    // The window is the filter's parent, so the filter is destroyed together with the window.
    explicit Previa(frmEntrada* janela) : QObject(janela), janela_(janela) {}

protected:
    // Returning true stops the event, so neither the control nor a menu accelerator sees that key.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        return janela_->Previa_Tecla(objeto, evento);
    }

private:
    frmEntrada* janela_;
};

// Acts on three event kinds. ShortcutOverride is where a key is claimed ahead of the menus.
// KeyPress is where the command runs. FocusIn is only for the search box. Every other event, and
// every event of another window, passes untouched.
bool frmEntrada::Previa_Tecla(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride && tipo != QEvent::FocusIn)
        return false;
    // The filter is installed on the application, so it also sees objects that are not widgets.
    if (!objeto->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(objeto);
    // Dialogs opened from this window are windows of their own, so their keys are never touched
    // here.
    if (w->window() != this)
        return false;
    // The selection is posted to the next turn of the event loop, so it runs after the box has
    // handled its own focus event.
    if (tipo == QEvent::FocusIn) {
        // The search box selects its whole text when it gets the focus.
        if (w == txtProcurar)
            QTimer::singleShot(0, txtProcurar, [caixa = txtProcurar] { caixa->selectAll(); });
        return false;
    }
    // A key a control ignores climbs to its parents: act only where it was first delivered.
    QWidget* foco = QApplication::focusWidget();
    // If no control has the focus, only a key delivered to the window itself counts. For example,
    // Delete ignored by a line edit and re-sent to its group box is skipped the second time, so
    // the command runs once.
    if (foco ? w != foco : w != this)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tipo == QEvent::ShortcutOverride) {
        // A key the table takes is not a menu accelerator.
        const AcaoTecla acao =
            Classifica_Tecla(tecla->key(), tecla->modifiers(), Tipo_Foco(foco), Estado_Teclas());
        // Not claimed: Qt goes on to try its shortcuts, so menu accelerators still work for this
        // key.
        if (!acao.consumida)
            return false;
        evento->accept();
        return true;
    }
    // Form_KeyDown has already run any command by the time it reports the key consumed.
    if (Form_KeyDown(tecla->key(), tecla->modifiers(), foco))
        return true;
    // The next-person button's own keys: three people back or forward.
    if (foco == CmdNavegProx && (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down)) {
        for (int i = 0; i < 3; ++i)
            tecla->key() == Qt::Key_Up ? CmdNavegAnt_Click() : CmdNavegProx_Click();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Wiring

void frmEntrada::Monta_Comandos() {
    using C = ComandoTecla;
    // Turns a member handler that takes no arguments into a table action that ignores the
    // AcaoTecla.
    const auto m = [this](void (frmEntrada::*metodo)()) {
        return [this, metodo](const AcaoTecla&) { (this->*metodo)(); };
    };
    // Clicking the real button runs whatever is connected to its clicked signal, so a key has the
    // same effect as the mouse on that button.
    const auto clica = [](QPushButton* b) { return [b](const AcaoTecla&) { b->click(); }; };
    // Only moves the focus, with the shortcut reason, and runs nothing.
    const auto foco = [](QWidget* w) {
        return [w](const AcaoTecla&) { w->setFocus(Qt::ShortcutFocusReason); };
    };
    // command, toolbar key, menu entry, what it runs
    comandos_ = {
        {C::FocoProcurar, {}, nullptr, foco(txtProcurar)},
        {C::FocoGrupos, {}, nullptr, foco(cmbGrupos)},
        {C::Ajuda, QStringLiteral("AJUDA"), mnu_help_help, m(&frmEntrada::mnu_help_help_Click)},
        {C::Sair, QStringLiteral("SAIR"), mnu_arquivo_sair, [this](const AcaoTecla&) { Sair_do_Programa(); }},
        {C::Excluir, {}, nullptr, m(&frmEntrada::cmdExcluir_Click)},
        {C::Atalhos, {}, nullptr, [this](const AcaoTecla&) { mnu_help_Atalhos->trigger(); }},
        {C::EntrarGrupo, {}, nullptr, [this](const AcaoTecla& a) { Tecla_Grupo(a.indice, false); }},
        {C::SairGrupo, {}, nullptr, [this](const AcaoTecla& a) { Tecla_Grupo(a.indice, true); }},
        {C::Marcar, QStringLiteral("SELECIONAR"), nullptr, m(&frmEntrada::Marcar_Desmarcar_Este)},
        {C::FotoTam, {}, nullptr, clica(cmdFotoTam)},
        {C::Email, {}, nullptr, m(&frmEntrada::cmdContatoEnvEmail_Click)},
        {C::Nomes, {}, nullptr, m(&frmEntrada::cmdListar_Click)},
        {C::Novo, {}, nullptr, m(&frmEntrada::cmdNovo_Click)},
        {C::Gravar, {}, nullptr, m(&frmEntrada::cmdGravar_Click)},
        {C::FotoPeq, {}, nullptr, clica(cmdFotoPeq)},
        {C::EditarFoto, {}, nullptr, clica(cmdEditarFoto)},
        {C::FotoExcluir, {}, nullptr, clica(cmdFotoExcluirPeq)},
        {C::FotoJanela, {}, nullptr, clica(cmdFotoJanela)},
        {C::FotoCapturar, {}, nullptr, clica(cmdFotoCapturar)},
        {C::Parametros, QStringLiteral("PROPRIEDADES"), mnu_arquivo_parametros,
         m(&frmEntrada::mnu_arquivo_parametros_Click)},
        {C::Filtrar, QStringLiteral("FILTRAR"), mnu_opc_filtro, m(&frmEntrada::mnu_opc_filtro_Click)},
        {C::MarcarIndividual, QStringLiteral("MARCAR"), mnu_opc_marcar_individual,
         m(&frmEntrada::mnu_opc_marcar_individual_Click)},
        {C::MarcarTodos, {}, mnu_opc_marcar_todos, m(&frmEntrada::mnu_opc_marcar_todos_Click)},
        {C::DesmarcarTodos, {}, mnu_opc_marcar_desmarcar, m(&frmEntrada::mnu_opc_marcar_desmarcar_Click)},
        {C::FiltrarMarcados, QStringLiteral("FILTRAMARCADOS"), nullptr, m(&frmEntrada::Filtrar_Marcados)},
        {C::Desfiltrar, QStringLiteral("DESFILTRAR"), nullptr, m(&frmEntrada::Desfiltrar)},
        {C::ProcurarProximo, {}, nullptr, m(&frmEntrada::cmdProcurarProximo_Click)},
        {C::FotoProx, {}, nullptr, clica(cmdFotoProx)},
        {C::FotoAnt, {}, nullptr, clica(cmdFotoAnt)},
        {C::Modelos, QStringLiteral("MODELOSPAPEIS"), mnu_etiq_modelos,
         m(&frmEntrada::mnu_etiq_modelos_Click)},
        {C::Cartoes, QStringLiteral("CARTOES"), mnu_etiq_desenhos, m(&frmEntrada::mnu_etiq_desenhos_Click)},
        {C::Imprimir, QStringLiteral("IMPRIMIRCARTOES"), mnu_etiq_Imprimir,
         m(&frmEntrada::Imp_Cartoes_Comando)},
        {C::ImpDireto, QStringLiteral("IMPDIRETO"), nullptr, m(&frmEntrada::Imp_Cartao_Ja_Comando)},
        {C::NavegPri, {}, nullptr, m(&frmEntrada::CmdNavegPri_Click)},
        {C::NavegUlt, {}, nullptr, m(&frmEntrada::CmdNavegUlt_Click)},
        {C::NavegAnt,
         {},
         nullptr,
         [this](const AcaoTecla& a) {
             // vezes comes from the classified key; a count of zero or less moves nowhere.
             for (int i = 0; i < a.vezes; ++i)
                 CmdNavegAnt_Click();
         }},
        {C::NavegProx,
         {},
         nullptr,
         [this](const AcaoTecla& a) {
             for (int i = 0; i < a.vezes; ++i)
                 CmdNavegProx_Click();
         }},
        {C::Buscar, {}, nullptr, m(&frmEntrada::cmdBuscar_Click)},
        {C::Listagem, QStringLiteral("LISTAGEM"), mnu_listagem, m(&frmEntrada::mnu_listagem_Click)},
        {C::Impressora, QStringLiteral("PROPRIEDADESIMPRESSORA"), mnu_arquivo_impressora,
         m(&frmEntrada::mnu_arquivo_impressora_Click)},
        {C::ImpExp, {}, mnu_arquivo_ImpExp, m(&frmEntrada::mnu_arquivo_ImpExp_Click)},
        {C::Grupos, {}, mnu_opc_grupos, m(&frmEntrada::mnu_opc_grupos_Click)},
        {C::Logradouros, {}, mnu_opc_logradouros, m(&frmEntrada::mnu_opc_logradouros_Click)},
        {C::Sobre, {}, mnu_help_about, m(&frmEntrada::mnu_help_about_Click)},
    };
}

// Searches the table in order and runs the first entry for the command. A command with no entry
// does nothing and gives no message. Every action, whatever starts it, goes through Protegido.
void frmEntrada::Executa_Comando(ComandoTecla comando, const AcaoTecla& acao) {
    for (const Comando_Janela& c : comandos_) {
        if (c.comando == comando) {
            Protegido([&] { c.executa(acao); });
            return;
        }
    }
}

// Only std::exception is caught. Its text is turned into a message by Mensagem_Erro_Banco, and
// control returns to the event loop.
void frmEntrada::Protegido(const std::function<void()>& acao) {
    // No error of the database (a damaged page, a full disk, a file taken away) ends the
    // program: it is reported here, at the edge of the window's handlers.
    try {
        acao();
    } catch (const std::exception& e) {
        MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao executar o comando"), e));
    }
}

// ---------------------------------------------------------------------------------------
// Wiring

void frmEntrada::Liga_Comandos_Janela() {
    // Must run first. The table copies pointers to widgets and actions, and the connections made
    // below look entries up by command id.
    Monta_Comandos();
    for (const Comando_Janela& c : comandos_) {
        if (!c.menu)
            continue;
        // Disconnecting first keeps a second call from connecting the same action twice. It
        // removes every connection from triggered to this window, not just the one made here.
        QObject::disconnect(c.menu, &QAction::triggered, this, nullptr);
        // Only the id is captured. The entry is looked up in comandos_ when the action fires, so a
        // rebuilt table is used.
        connect(c.menu, &QAction::triggered, this, [this, id = c.comando] { Executa_Comando(id); });
    }
    // The old database menu is deleted before a new one is built; on the first call the pointer is
    // null and delete does nothing.
    delete menuBanco_;
    menuBanco_ = new Menu_Banco_Entrada(*this,
                                        {mnu_arquivo_Recarregar, mnu_arquivo_Novo, mnu_arquivo_SalvarComo,
                                         mnu_arquivo_Abrir, mnu_arquivo_reparar},
                                        this);
    Liga_Paginas(*this, mnu_etiq_Listar_Cartoes, mnu_etiq_Listar_Modelos, mnu_help_Atalhos, lblCampo[1]);

    // Same pattern as the menus: old click connections to this window are dropped, then the button
    // runs its command through the table.
    const auto botao = [this](QPushButton* b, ComandoTecla comando) {
        QObject::disconnect(b, &QAbstractButton::clicked, this, nullptr);
        connect(b, &QAbstractButton::clicked, this, [this, comando] { Executa_Comando(comando); });
    };
    botao(cmdAjuda, ComandoTecla::Ajuda);
    botao(cmdContatoEnvEmail, ComandoTecla::Email);
    botao(cmdGrupos, ComandoTecla::Grupos);
    botao(cmdListar, ComandoTecla::Nomes);
    botao(cmdBuscar, ComandoTecla::Buscar);
    botao(cmdProcurarProximo, ComandoTecla::ProcurarProximo);
    botao(CmdNavegPri, ComandoTecla::NavegPri);
    botao(CmdNavegAnt, ComandoTecla::NavegAnt);
    botao(CmdNavegProx, ComandoTecla::NavegProx);
    botao(CmdNavegUlt, ComandoTecla::NavegUlt);
    botao(cmdGravar, ComandoTecla::Gravar);
    botao(cmdNovo, ComandoTecla::Novo);
    botao(cmdExcluir, ComandoTecla::Excluir);
    fotos_->Liga();
    // The group enter and leave buttons are not in the command table. They are wired straight to
    // their handlers, though still inside Protegido.
    QObject::disconnect(cmdGrupoEntrar, &QAbstractButton::clicked, this, nullptr);
    connect(cmdGrupoEntrar, &QAbstractButton::clicked, this,
            [this] { Protegido([this] { cmdGrupoEntrar_Click(); }); });
    QObject::disconnect(cmdGrupoSair, &QAbstractButton::clicked, this, nullptr);
    connect(cmdGrupoSair, &QAbstractButton::clicked, this,
            [this] { Protegido([this] { cmdGrupoSair_Click(); }); });

    // Each of the four search-field options passes its own index, captured by value.
    for (int i = 0; i < 4; ++i)
        connect(optProcurarCampo[i], &QAbstractButton::clicked, this,
                [this, i] { optProcurarCampo_Click(i); });
    // Pressing Return in the search box runs the same Buscar entry as the search button.
    connect(txtProcurar, &QLineEdit::returnPressed, this, [this] { Executa_Comando(ComandoTecla::Buscar); });

    previaTeclas_ = new Previa(this);
    // An application-wide filter sees every object's events. The checks in Previa_Tecla narrow
    // them to this window's controls.
    qApp->installEventFilter(previaTeclas_);
}

// ---------------------------------------------------------------------------------------
// Keyboard table and toolbar: both run the command table

bool frmEntrada::Form_KeyDown(int tecla, Qt::KeyboardModifiers modificadores, QWidget* foco) {
    // A key can be consumed even when its command is Nenhum: the table swallows it without running
    // anything.
    const AcaoTecla acao = Classifica_Tecla(tecla, modificadores, Tipo_Foco(foco), Estado_Teclas());
    if (acao.comando != ComandoTecla::Nenhum)
        Executa_Comando(acao.comando, acao);
    return acao.consumida;
}

// An empty table key never matches, so an empty argument cannot run one of the entries that have
// no toolbar key. Example: "FILTRAR" finds Filtrar and runs mnu_opc_filtro_Click.
void frmEntrada::Comandos_Barra(const QString& chave) {
    for (const Comando_Janela& c : comandos_) {
        if (!c.chave.isEmpty() && c.chave == chave) {
            Executa_Comando(c.comando);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Menus and buttons

void frmEntrada::mnu_arquivo_parametros_Click() {
    // Verifica_Alteracoes returns false only when the user chose to save and the save left changes
    // pending. In that case the dialog does not open.
    if (!Verifica_Alteracoes())
        return;
    Mostra_Campos(false);
    frmParametros janela(this);
    janela.exec();
}

// If the desktop printer tool cannot be started, the local print server's web page is opened
// instead.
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
    // Any answer other than Sim cancels, so nothing is started.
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

// Groups and streets open without the pending-changes guard, unlike parameters, filter and
// listings.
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
    frmListagens janela(this);
    janela.exec();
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
    Abre_Desenho().Mostra_Desenho();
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
    // With no '@' (empty text included) nothing opens and no message is shown.
    if (!endereco.contains(QLatin1Char('@')))
        return;
    // The address is the link's path, percent-encoded: nothing typed can add parts to the link.
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(endereco, QUrl::DecodedMode);
    // The query is only an empty subject field.
    link.setQuery(QStringLiteral("Subject="));
    Svc().AbrirComPrograma(link);
}

void frmEntrada::cmdListar_Click() {
    // Loaded once, then only hidden: it keeps its list between openings.
    auto* nomes = findChild<frmNomes*>(QString(), Qt::FindDirectChildrenOnly);
    if (!nomes) {
        nomes = new frmNomes(this);
        // The list calls back into the window. Guarda runs the pending-changes guard before the
        // list moves away from the shown person, and Mostra shows the person it chose.
        nomes->Guarda = [this] { return Verifica_Alteracoes(); };
        nomes->Mostra = [this] { Mostra_Pessoa(); };
    }
    // The list opens modally each time, whether it was just created or found among the window's
    // children.
    nomes->exec();
}

// Both print the person as last read or saved (the contract's Pessoa_Atual): edits the user
// declined to save at the guard are not the register's and never reach a card.
void frmEntrada::Imp_Cartoes_Comando() {
    // Nothing happens unless the guard passes, a person is shown and she has a number. A new
    // person not yet saved has no number, so she cannot be printed.
    if (!Verifica_Alteracoes() || !pessoa_.Mostrada() || !pessoa_.Numero())
        return;
    frmOpcoesCartoes::Abre(Origem_Impressao::Principal, this, Config().cartao_default);
}

// Same checks as Imp_Cartoes_Comando, but it prints at once with the default card and skips the
// options window.
void frmEntrada::Imp_Cartao_Ja_Comando() {
    if (!Verifica_Alteracoes() || !pessoa_.Mostrada() || !pessoa_.Numero())
        return;
    Imprime_Cartao_Padrao(this);
}

}  // namespace vestrel
