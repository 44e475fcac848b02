// The main window's keyboard table, row by row: key, modifiers, focused control and window
// state give the command and whether the key is consumed.

#include "register/Teclas.h"

#include <gtest/gtest.h>
#include <functional>

namespace vestrel {
namespace {

using C = ComandoTecla;
using T = TipoFoco;
// Short aliases for the modifiers keep each row on one line. Rows combine them with |, as in K | S
// for Ctrl+Shift, to check that a second modifier changes the result.
constexpr auto N = Qt::NoModifier;
constexpr auto S = Qt::ShiftModifier;
constexpr auto K = Qt::ControlModifier;
constexpr auto A = Qt::AltModifier;

// One row of the table: the key and the context it arrives in, and the result Classifica_Tecla
// must give. nome appears in every failure message so a broken row can be found.
struct Caso {
    const char* nome;
    int tecla;
    Qt::KeyboardModifiers mods;
    TipoFoco foco;
    // Adjusts a fresh EstadoTeclas before the key is classified. A lambda that sets one flag to
    // false gives the "disabled" or "hidden" variant of the row just above it.
    std::function<void(EstadoTeclas&)> estado;
    ComandoTecla comando;
    // Expected consumption. A row can expect Nenhum and still be consumed (Delete with cmdExcluir
    // off, Ctrl+PgDn), which is not the same as a row that lets the key go on.
    bool consumida;
    // Checked only when comando is not Nenhum. Down and Up in boxes expect 3, while PgDn, PgUp and
    // keypad Down on a button expect 1 and 3 as the rows give.
    int vezes = 1;
    // Also checked only for a real command. The group rows give F5 → 0, Ctrl+F6 → 1 and F8 → 3, so
    // the index follows the F-key's position from F5.
    int indice = 0;
};

// No-op state hook for rows that use EstadoTeclas exactly as constructed.
void Nada(EstadoTeclas&) {}

// A single test walks every row, so one failing row does not stop the others from being checked.
// Each failure is tagged with its row's nome.
TEST(TabelaTeclas, EachRowActsConsumesOrLetsTheKeyGo) {
    // Rows are grouped as the keyboard table groups its keys. Each enabled row is followed by the
    // state change that should suppress it or make it pass through. The keypad row shows that
    // KeypadModifier alone counts as no modifier for navigation.
    const Caso casos[] = {
        // Rows 1 to 6 ignore the modifiers; their conditions let the key go on when they fail.
        {"F3", Qt::Key_F3, N, T::Botao, Nada, C::FocoProcurar, true},
        {"Shift+F3", Qt::Key_F3, S, T::TextoSimples, Nada, C::FocoProcurar, true},
        {"F3, search box disabled", Qt::Key_F3, N, T::Botao, [](auto& e) { e.txtProcurar = false; },
         C::Nenhum, false},
        {"Ctrl+F1", Qt::Key_F1, K, T::TextoSimples, Nada, C::Ajuda, true},
        {"Esc, tecla_esc on", Qt::Key_Escape, N, T::TextoSimples, [](auto& e) { e.tecla_esc = true; },
         C::Sair, true},
        {"Esc, tecla_esc off", Qt::Key_Escape, N, T::TextoSimples, Nada, C::Nenhum, false},
        {"Delete in a date box", Qt::Key_Delete, N, T::Mascara, Nada, C::Excluir, true},
        {"Shift+Delete on a list", Qt::Key_Delete, S, T::Lista, Nada, C::Excluir, true},
        {"Delete, no focus", Qt::Key_Delete, N, T::Nenhum, Nada, C::Excluir, true},
        {"Delete, button disabled: swallowed", Qt::Key_Delete, N, T::Mascara,
         [](auto& e) { e.cmdExcluir = false; }, C::Nenhum, true},
        {"Delete in the name box", Qt::Key_Delete, N, T::TextoSimples, Nada, C::Nenhum, false},
        {"Delete in a multi-line box", Qt::Key_Delete, N, T::TextoMultilinha, Nada, C::Nenhum, false},
        {"Alt+F2", Qt::Key_F2, A, T::Botao, Nada, C::Atalhos, true},
        {"F4", Qt::Key_F4, N, T::TextoSimples, Nada, C::FocoGrupos, true},
        {"F4, combo hidden", Qt::Key_F4, N, T::TextoSimples, [](auto& e) { e.cmbGrupos = false; }, C::Nenhum,
         false},
        // Group keys: no modifier enters, Ctrl leaves, anything else does nothing.
        {"F5", Qt::Key_F5, N, T::TextoSimples, Nada, C::EntrarGrupo, true, 1, 0},
        {"F8", Qt::Key_F8, N, T::Lista, Nada, C::EntrarGrupo, true, 1, 3},
        {"Ctrl+F6", Qt::Key_F6, K, T::TextoSimples, Nada, C::SairGrupo, true, 1, 1},
        {"Shift+F5", Qt::Key_F5, S, T::TextoSimples, Nada, C::Nenhum, false},
        {"Alt+F5", Qt::Key_F5, A, T::TextoSimples, Nada, C::Nenhum, false},
        {"Ctrl+Shift+F5", Qt::Key_F5, K | S, T::TextoSimples, Nada, C::Nenhum, false},
        {"F9", Qt::Key_F9, N, T::TextoSimples, Nada, C::Marcar, true},
        {"F9, SELECIONAR disabled", Qt::Key_F9, N, T::TextoSimples, [](auto& e) { e.SELECIONAR = false; },
         C::Nenhum, false},
        {"F10, button disabled", Qt::Key_F10, N, T::Botao, [](auto& e) { e.cmdFotoTam = false; }, C::Nenhum,
         true},
        {"F11", Qt::Key_F11, N, T::Botao, Nada, C::Email, true},
        {"F11, e-mail button hidden", Qt::Key_F11, N, T::Botao, [](auto& e) { e.cmdContatoEnvEmail = false; },
         C::Nenhum, true},
        {"F12", Qt::Key_F12, N, T::Botao, Nada, C::Nomes, true},
        {"F12, list button disabled", Qt::Key_F12, N, T::Botao, [](auto& e) { e.cmdListar = false; },
         C::Nenhum, false},
        // Alt letters.
        {"Alt+N", Qt::Key_N, A, T::TextoSimples, Nada, C::Novo, true},
        {"Alt+S, Save disabled", Qt::Key_S, A, T::TextoSimples, [](auto& e) { e.cmdGravar = false; },
         C::Nenhum, true},
        {"Alt+C", Qt::Key_C, A, T::Botao, Nada, C::FotoCapturar, true},
        {"Alt+Q: a menu accelerator", Qt::Key_Q, A, T::Botao, Nada, C::Nenhum, false},
        {"Alt+Shift+N", Qt::Key_N, A | S, T::Botao, Nada, C::Nenhum, false},
        // Ctrl letters and digits.
        {"Ctrl+T without database", Qt::Key_T, K, T::Nenhum, [](auto& e) { e.Banco_Aberto = false; },
         C::Parametros, true},
        {"Ctrl+A", Qt::Key_A, K, T::TextoSimples, Nada, C::MarcarTodos, true},
        {"Ctrl+Q without database", Qt::Key_Q, K, T::TextoSimples, [](auto& e) { e.Banco_Aberto = false; },
         C::Nenhum, true},
        {"Ctrl+D", Qt::Key_D, K, T::TextoSimples, Nada, C::Desfiltrar, true},
        {"Ctrl+G, next hidden", Qt::Key_G, K, T::TextoSimples, [](auto& e) { e.cmdProcurarProximo = false; },
         C::Nenhum, true},
        {"Ctrl+PgDn", Qt::Key_PageDown, K, T::TextoSimples, Nada, C::Nenhum, true},
        {"Ctrl+Down", Qt::Key_Down, K, T::Lista, Nada, C::FotoProx, true},
        {"Ctrl+Up, photo button off", Qt::Key_Up, K, T::Botao, [](auto& e) { e.cmdFotoAnt = false; },
         C::Nenhum, true},
        {"Ctrl+2", Qt::Key_2, K, T::Botao, Nada, C::Cartoes, true},
        {"Ctrl+4, IMPDIRETO disabled", Qt::Key_4, K, T::Botao, [](auto& e) { e.IMPDIRETO = false; },
         C::Nenhum, true},
        {"Ctrl+Home", Qt::Key_Home, K, T::Mascara, Nada, C::Nenhum, false},
        {"Ctrl+Z", Qt::Key_Z, K, T::TextoSimples, Nada, C::Nenhum, false},
        // Navigation keys.
        {"PgDn in a text box", Qt::Key_PageDown, N, T::TextoSimples, Nada, C::NavegProx, true, 1},
        {"PgUp on a button", Qt::Key_PageUp, N, T::Botao, Nada, C::NavegAnt, true, 1},
        {"Down in a text box", Qt::Key_Down, N, T::TextoSimples, Nada, C::NavegProx, true, 3},
        {"Up in a date box", Qt::Key_Up, N, T::Mascara, Nada, C::NavegAnt, true, 3},
        {"Up in a multi-line box", Qt::Key_Up, N, T::TextoMultilinha, Nada, C::Nenhum, false},
        {"Down in a list", Qt::Key_Down, N, T::Lista, Nada, C::Nenhum, false},
        {"PgDn in a combo", Qt::Key_PageDown, N, T::Combo, Nada, C::Nenhum, false},
        {"Home in a date box", Qt::Key_Home, N, T::Mascara, Nada, C::NavegPri, true},
        {"End, no focus", Qt::Key_End, N, T::Nenhum, Nada, C::NavegUlt, true},
        {"Home in a text box", Qt::Key_Home, N, T::TextoSimples, Nada, C::Nenhum, false},
        {"Shift+PgDn", Qt::Key_PageDown, S, T::Botao, Nada, C::Nenhum, false},
        {"PgDn, search panel disabled", Qt::Key_PageDown, N, T::Botao, [](auto& e) { e.picProcurar = false; },
         C::Nenhum, false},
        {"Down on the keypad", Qt::Key_Down, Qt::KeypadModifier, T::Botao, Nada, C::NavegProx, true, 3},
        {"a plain letter", Qt::Key_X, N, T::TextoSimples, Nada, C::Nenhum, false},
    };
    // Iterates by const reference, since each Caso holds a std::function that would otherwise be
    // copied per row.
    for (const Caso& c : casos) {
        // A new state per row, so a flag cleared by one row's lambda never carries into the next
        // row.
        EstadoTeclas e;
        c.estado(e);
        // Only the key, the modifiers, the focus kind and the state reach the classifier. No
        // widget or window is built, so the table is tested on its own.
        const AcaoTecla a = Classifica_Tecla(c.tecla, c.mods, c.foco, e);
        EXPECT_EQ(a.comando, c.comando) << c.nome;
        EXPECT_EQ(a.consumida, c.consumida) << c.nome;
        // vezes and indice carry no expectation when the command is Nenhum, even for consumed
        // keys. Rows without a command therefore leave their default 1 and 0 unchecked.
        if (c.comando != C::Nenhum) {
            EXPECT_EQ(a.vezes, c.vezes) << c.nome;
            EXPECT_EQ(a.indice, c.indice) << c.nome;
        }
    }
}

}  // namespace
}  // namespace vestrel
