#pragma once
// The main window of the person register: one person of the current selection at a time,
// the movable panels, the toolbar and the menus. Other windows reach it only through the
// main-window contract (core/ui/Janela_Principal.h), which it implements and registers; only the
// register library and the program's start include this header. The controls are private;
// each has the object name the program gives it, by which the register's tests reach it. The
// person shown is a value (Pessoa_em_Edicao, core/Pessoa_em_Edicao.h) and so is the selection it
// steps through (Selecao, core/Selecao.h): the window asks them and shows what they hold.
//
// Split over several files: Tela_Entrada.cpp (the controls), frmEntrada.cpp (construction),
// frmEntrada_Carga.cpp (loading, database parameters, the count, closing), frmEntrada_Exibe.cpp
// (showing a person), frmEntrada_Edita.cpp (editing, Save, New, Delete), frmEntrada_Paineis.cpp
// (panels and label layout), frmEntrada_Contrato.cpp (what the main-window contract gives the
// other windows); the commands live in frmEntrada_Comandos.cpp, frmEntrada_Barra.cpp,
// frmEntrada_Navegacao.cpp (moves, search, marking, the selections), frmEntrada_Grupos.cpp and
// frmEntrada_Paginas.cpp. The photo panel and the webcam are Fotos_Entrada's (Fotos_Entrada.h),
// the database menu Menu_Banco_Entrada's (Menu_Banco_Entrada.h).

#include "core/Banco.h"
#include "core/BancoMenu.h"
#include "core/Busca_Pessoas.h"
#include "core/Captura_Video.h"
#include "core/Conclusao_Fotos_Passos.h"
#include "core/Pessoa.h"
#include "core/Pessoa_em_Edicao.h"
#include "core/ui/Janela_Principal.h"
#include "register/Fotos_Entrada.h"
#include "register/Teclas.h"
#include "register/Tela_Entrada.h"

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vestrel {

class Menu_Banco_Entrada;

class frmEntrada : public QMainWindow,
                   private Tela_Entrada,
                   public CarregadorParametros,
                   public Janela_Principal,
                   public JanelaBanco,
                   public Janela_Fotos {
    Q_OBJECT
public:
    explicit frmEntrada(QWidget* pai = nullptr);
    ~frmEntrada() override;

    // ---- loading, database parameters, closing ----
    // The window's loading: shows it and opens the start-up database (the first argument,
    // when given, names the database file; without arguments the program's own are used).
    void Carrega();
    void Carrega(const QStringList& argumentos);
    // Enables (true) or disables (false) the commands that need an open database.
    void Desabilita_Tudo(bool habilitar) override;
    // The selection became every person, unfiltered: no filter sign, counted again.
    void Selecao_Todos() override;
    // The person on screen has nothing left to save.
    void Desabilita_Salvar() override;
    // The database menu's "first person": the first-person button.
    void Mostra_Primeiro() override { CmdNavegPri_Click(); }
    // Run by the database layer after every successful open. Throws on a database error
    // before the photo-folder step.
    void Carrega_Paremetros_do_DB() override;
    // Closing steps 1 to 6 (guard, settings written); false when the guard refused.
    bool Fechamento();
    // True while the loading runs (the activation check waits for it).
    bool Carregando() const { return carregando_; }

    // ---- the main-window contract ----
    QWidget* Janela() override { return this; }
    std::optional<int> Numero_Atual() const override;
    int Foto_Atual() const override;
    QString Nome_Atual() const override;
    std::optional<Pessoa> Pessoa_Atual() const override;
    QList<int> Grupos_Atual() const override;
    int Total_Registros() const override { return totalRegistros_; }
    QImage Logo() const override { return Imagem_Logo; }
    void Carrega_Logo() override;
    void Recarrega_Grupos() override;
    void Recarrega_Logradouros() override;
    void Troca_Selecao(Selecao selecao) override;
    void Aplica_Configuracao() override;
    void Habilita(bool habilitar) override;
    void Traz_para_Frente() override;
    QString Rotulo_Campo(int n) const override;
    void Define_Rotulo_Campo(int n, const QString& texto) override;
    QList<std::pair<int, QString>> Grupos_Lista() const override;

    // ---- the person on screen ----
    void Mostra_Pessoa() override;
    void Mostra_Campos(bool mostrar) override;
    // Counts the selection (Selecao::Conta) into Total_Registros and the totals banner, which
    // leaves a non-empty selection on its first person. (Here because Save, Delete and the
    // database load use it.)
    void Verif_tot_reg() override;
    // The totals banner: the given row number over Total_Registros.
    void Mostra_Total(int registro);
    bool Verifica_Alteracoes() override;
    // The text of the last banner shown.
    const QString& Ultima_Mens() const { return mensagemAtual_; }
    // True while the photos a killed import left are being finished (the banner shows the count).
    bool Concluindo_Fotos() const { return conclusao_.Ativa(); }

    // ---- commands ----
    // Runs a command of the window's one command table (keys, toolbar, menus and buttons all
    // come here), reporting any error instead of letting it end the program.
    void Executa_Comando(ComandoTecla comando, const AcaoTecla& acao = {});
    // The keyboard table over the window's present state, for a key-down with the focus on
    // `foco` (may be null): runs the command and returns whether the key is consumed.
    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers modificadores, QWidget* foco);
    // The toolbar button with the given key (separators included), or null.
    QAction* Botao(const QString& chave) const;
    // The entry of the group list (or of the person's groups) that carries the group of key
    // `tecla` (0 for F5 up to 3 for F8); -1 when none does.
    static int16_t Indice_Grupo_FKey(const QComboBox* lista, int tecla);
    static int16_t Indice_Grupo_FKey(const QListWidget* lista, int tecla);
    // The photo panel, the photo boxes and the webcam.
    Fotos_Entrada& Fotos() { return *fotos_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* obj, QEvent* evento) override;

private:
    // ---- person display ----
    void Limpa_Campos();
    void Modo_Somente_Leitura(bool somenteLeitura);
    // Brings the mark box and the group list of the shown person up to date with the
    // database, without marking anything as changed (after commands that change marks).
    void Atualiza_Marca_e_Grupos();
    // Free-field labels from the field catalogue, each placed against its box.
    void Muda_Rotulos_Campos();

    // ---- person editing ----
    void Mens(const QString& texto);
    // The banner with `texto`, drawn and shown; it stays until hidden.
    void Desenha_Banner(const QString& texto);
    // The photos a killed import left (set aside by the open) are finished from the event loop
    // once the window has been painted, the banner showing the count meanwhile.
    void Inicia_Conclusao_Fotos();
    void cmdGravar_Click();
    void cmdNovo_Click();
    void cmdExcluir_Click();
    // A write on the person on screen that another program made void since she was read, by
    // deleting her or giving her number to someone else (anything but Gravada): says so and
    // returns true. A deleted person leaves the screen as after Delete; the one under her number
    // now is shown as stored, unless something typed here waits to be saved (it stays; her Save
    // says the same and shows her then).
    bool Recusada_por_Outro(Resultado_Gravacao resultado);
    // Nobody on screen any more (after Delete, here or by another program): boxes hidden, her
    // row out of the selection, the selection counted again.
    void Tira_Pessoa_da_Tela();

    // ---- panels and labels ----
    void Posiciao_Objetos_Tela(const QString& layout);
    void Mostra_Esconde_bolinhas_amarelas(bool mostrar);
    void Muda_Captions();
    void Grava_Posicoes();

    // ---- toolbar ----
    // Every toolbar click arrives here with the button's key.
    void tlb1_ButtonClick(const QString& chave);
    // Said by the commands that are not built yet.
    static void Comando_Indisponivel();

    void Liga_Eventos();
    void Liga_Comandos();
    void Aviso_Tela();
    void Verifica_Ativacao();
    bool Sair_do_Programa();
    // Closes every other top-level window through its own close; false when one refused.
    bool Fecha_Outras_Janelas();
    bool Filtro_Caixas(QObject* obj, QEvent* evento);
    // Asks the person on screen what stops a Save and says it; true when nothing does.
    bool Verifica_Dados_Salvar();
    // The boxes the person changed of her own (a date's year written whole, the phone "0").
    void Mostra_Caixas_Mudadas();
    // One row of the widget-to-column table: a text box and the column of the person it shows.
    struct Caixa_Coluna {
        QLineEdit* caixa;
        QString coluna;
    };
    std::vector<Caixa_Coluna> Caixas_Colunas() const;
    static int Indice_Combo(const QComboBox* lista, const QString& valor);
    // The entry of cmbSexo that shows a stored sex (-1: none).
    static int Indice_Sexo(const QString& sexo);
    void Verif_Data_Saida(CaixaMascara* caixa, const QString& mensagem);
    void Verif_Email_Saida();
    void Posicao_Default();
    // lstgrupos from the person's groups, named as the group list names them.
    void Mostra_Grupos_Pessoa();
    // The boxes from the person on screen (pessoa_), with no change counted as an edit.
    void Preenche_Caixas();
    // The sex and street-type entries that stand for her values as stored (after her edits were
    // carried over her row as another program left it).
    void Mostra_Exibidos_Guardados();
    // A column of a person as the window names it: its box's label, without the colon.
    QString Rotulo_Coluna(const QString& coluna) const;
    // The person's number and her date of registration into their labels.
    void Mostra_Numero();
    // Enters (or leaves) the group: buttons and keys alike.
    void Muda_Grupo(int grupo, bool sair);
    void Le_Posicao(QWidget* painel, const QString& chaveY, const QString& chaveX);
    enum class Passo { Primeiro, Anterior, Proximo, Ultimo };
    void Passo_Selecao(Passo passo);

    // The person on screen: as read or saved, as edited, her groups; the boxes show her and
    // only the operator's edits and the writes that succeeded change her.
    Pessoa_em_Edicao pessoa_;
    bool preenchendo_ = false;  // the boxes are being filled from pessoa_: no change is an edit
    // The person boxes stand shown. As built they do, until the loading hides them.
    bool caixasVisiveis_ = true;
    // Save enabled exactly while the person has edits not yet saved.
    void Mostra_Salvar();
    // The mark of the person on screen into its box, not counted as an edit.
    void Mostra_Marca();
    // Shows the current row of the selection; `deNovo`: even when it is the person on screen.
    void Mostra_Linha_Atual(bool deNovo);
    // The free-field captions as shown (1 to 12) and the active groups as listed.
    std::array<QString, 13> rotulos_ = [] {
        std::array<QString, 13> r;
        for (int n = 1; n <= 12; ++n)
            r[n] = QStringLiteral("Campo%1").arg(n);
        return r;
    }();
    QList<std::pair<int, QString>> gruposAtivos_;
    // Number (1 upwards) of the photo on display (lblFotoNum shows it).
    int fotoAtual_ = 1;
    void Define_Foto(int foto) override;
    bool Grava_Novo() override;
    bool Escreve_Fotos(const std::function<void()>& escrita) override;
    void Executa_Protegido(const std::function<void()>& acao) override { Protegido(acao); }
    std::unique_ptr<Fotos_Entrada> fotos_;
    int totalRegistros_ = 0;
    bool captionsSobre_ = false;  // the labels stand above their boxes now
    bool carregando_ = false;
    bool carregado_ = false;
    bool fechando_ = false;
    bool selecaoAberta_ = false;  // a selection of people has been opened in this run
    int sexoExibido_ = -1;        // the sex list's entry for the stored value (-1: none)
    int logrExibido_ = -1;        // the street-type list's entry for the stored value
    QString mensagemAtual_;
    Conclusao_Fotos_Passos conclusao_;
    bool concluir_ = false;   // the open set photos aside: finish them at the next paint
    bool Modo_Mover = false;  // the panels can be moved
    QImage Imagem_Logo;       // what picLogo holds
    // The criterion of the last search, repeated by search-next. At first it asks for a name no
    // person has.
    vestrel::Criterio_Busca Criterio;

    // --- commands ---
    // (navigation, search, marking, shortcuts, toolbar dispatch, menus, group keys)
    // Connects the menus, the command buttons and the key preview; run once at construction.
    void Liga_Comandos_Janela();
    // Toolbar keys of the commands (the panel keys and the exit are handled before).
    void Comandos_Barra(const QString& chave);
    // The key preview over every control of the window (see Previa): true when the key
    // was taken.
    bool Previa_Tecla(QObject* objeto, QEvent* evento);

    // Navigation, search and marking.
    void CmdNavegPri_Click();
    void CmdNavegAnt_Click();
    void CmdNavegProx_Click();
    void CmdNavegUlt_Click();
    void optProcurarCampo_Click(int indice);
    void cmdBuscar_Click();
    void cmdProcurarProximo_Click();
    void Marcar_Desmarcar_Este();
    void mnu_opc_marcar_individual_Click();
    void mnu_opc_marcar_desmarcar_Click();
    void mnu_opc_marcar_todos_Click();
    void Filtrar_Marcados();
    void Desfiltrar();

    // Menus and command buttons.
    void mnu_arquivo_parametros_Click();
    void mnu_arquivo_impressora_Click();
    void mnu_arquivo_ImpExp_Click();
    void mnu_opc_filtro_Click();
    void mnu_opc_grupos_Click();
    void mnu_opc_logradouros_Click();
    void mnu_listagem_Click();
    void mnu_etiq_modelos_Click();
    void mnu_etiq_desenhos_Click();
    void mnu_help_help_Click();
    void mnu_help_about_Click();
    void cmdContatoEnvEmail_Click();
    void cmdListar_Click();
    void Imp_Cartoes_Comando();
    void Imp_Cartao_Ja_Comando();

    // Group membership and the group keys (tecla 0 for F5 up to 3 for F8).
    void cmdGrupoEntrar_Click();
    void cmdGrupoSair_Click();
    void Tecla_Grupo(int tecla, bool sair);

    struct Comando_Janela {
        ComandoTecla comando;
        QString chave;  // toolbar key; empty when the toolbar has none
        QAction* menu;  // menu entry; null when no menu has it
        std::function<void(const AcaoTecla&)> executa;
    };
    std::vector<Comando_Janela> comandos_;
    Menu_Banco_Entrada* menuBanco_ = nullptr;  // the database entries of the file menu (a child)
    void Monta_Comandos();
    QObject* previaTeclas_ = nullptr;  // the key preview, an application event filter
    // The window's state as the keyboard table reads it.
    EstadoTeclas Estado_Teclas() const;
    static void Protegido(const std::function<void()>& acao);
    void Marca_Todos(bool marcar);
    // Replaces the selection by the marked people (shown as filtered) or by everyone, by name.
    void Troca_Selecao_Nomes(bool marcadas);
    class Previa;  // the key preview (frmEntrada_Comandos.cpp)
};

}  // namespace vestrel
