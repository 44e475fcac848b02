#pragma once
// The main window's keyboard table: which key, with which modifiers, on which kind of focused
// control and in which window state runs which command, and whether the key is consumed before
// the focused control sees it. Widget-free apart from the key codes, so it can be checked row
// by row.

#include <Qt>

namespace vestrel {

// The kind of the control that has the focus, as the keyboard table tells them apart.
// The kind of the focused control, as the keyboard table sees it.
enum class TipoFoco {
    Nenhum,           // no focused control
    TextoSimples,     // a one-line text box
    TextoMultilinha,  // a text box that allows several lines
    Mascara,          // a masked box (dates, postcode): not a plain text box
    Lista,
    Combo,
    Botao,
    Outro,
};

// What the table reads of the window: the button states and settings named by its rows.
struct EstadoTeclas {
    bool txtProcurar = true;         // the search box is enabled
    bool tecla_esc = false;          // setting tecla_esc
    bool cmdExcluir = true;          // enabled
    bool cmbGrupos = true;           // enabled and visible
    bool SELECIONAR = true;          // toolbar button enabled
    bool cmdFotoTam = true;          // enabled
    bool cmdContatoEnvEmail = true;  // enabled and visible
    bool cmdListar = true;           // enabled and visible
    bool cmdNovo = true, cmdGravar = true, cmdFotoPeq = true, cmdEditarFoto = true;
    bool cmdFotoExcluirPeq = true, cmdFotoJanela = true, cmdFotoCapturar = true;  // enabled
    bool Banco_Aberto = true;
    bool cmdProcurarProximo = true;              // enabled and visible
    bool cmdFotoProx = true, cmdFotoAnt = true;  // enabled and visible
    bool IMPDIRETO = true;                       // toolbar button enabled
    bool picProcurar = true;                     // the search panel is enabled
};

enum class ComandoTecla {
    Nenhum,
    FocoProcurar,
    Ajuda,
    Sair,
    Excluir,
    Atalhos,
    FocoGrupos,
    EntrarGrupo,  // group key `indice` (0 F5 .. 3 F8)
    SairGrupo,
    Marcar,
    FotoTam,
    Email,
    Nomes,
    Novo,
    Gravar,
    FotoPeq,
    EditarFoto,
    FotoExcluir,
    FotoJanela,
    FotoCapturar,
    Parametros,
    Filtrar,
    MarcarIndividual,
    MarcarTodos,
    DesmarcarTodos,
    FiltrarMarcados,
    Desfiltrar,
    ProcurarProximo,
    FotoProx,
    FotoAnt,
    Modelos,
    Cartoes,
    Imprimir,
    ImpDireto,
    NavegPri,
    NavegAnt,  // `vezes` steps back
    NavegProx,
    NavegUlt,
    // Commands reached only from the toolbar, the menus or a button.
    Buscar,
    Listagem,
    Impressora,
    ImpExp,
    Grupos,
    Logradouros,
    Sobre,
};

struct AcaoTecla {
    ComandoTecla comando = ComandoTecla::Nenhum;
    bool consumida = false;
    int vezes = 1;   // navigation steps
    int indice = 0;  // group key
    bool operator==(const AcaoTecla&) const = default;
};

// Runs the table for one key-down. `modificadores` may carry other flags (keypad); only
// Shift, Ctrl and Alt are looked at.
AcaoTecla Classifica_Tecla(int tecla, Qt::KeyboardModifiers modificadores, TipoFoco foco,
                           const EstadoTeclas& estado);

}  // namespace vestrel
