/*
 * Classifica_Tecla reads one key-down against the table in a fixed order. First come the keys that
 * ignore modifiers (F1 to F4, Escape, Delete), then the group keys F5 to F8, then F9 to F12 with
 * no modifier, then the Alt letters, the Ctrl keys, and last the navigation keys. The first row
 * that matches returns. A key that no row claims comes back as kDeixa, unconsumed, and the focused
 * control gets it. Faz always consumes the key. FazSe also consumes it when the state disables the
 * command, returning Nenhum, so the key does nothing instead of reaching the control. The result
 * depends only on the arguments.
 */
#include "register/Teclas.h"

namespace vestrel {
namespace {

// Only these three modifiers are compared. The keypad flag and other flags are masked off, so
// Ctrl+Down on the keypad still counts as Ctrl alone.
constexpr Qt::KeyboardModifiers kOlhados = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// A consumed action. vezes and indice default to one step and group key 0.
AcaoTecla Faz(ComandoTecla c, int vezes = 1, int indice = 0) {
    return AcaoTecla{c, true, vezes, indice};
}
// A row that consumes the key whether or not its button lets the command run.
AcaoTecla FazSe(bool pode, ComandoTecla c) {
    return AcaoTecla{pode ? c : ComandoTecla::Nenhum, true, 1, 0};
}
// The default AcaoTecla: no command and not consumed, so the caller lets the key through to the
// focused control.
constexpr AcaoTecla kDeixa{};

}  // namespace

AcaoTecla Classifica_Tecla(int tecla, Qt::KeyboardModifiers modificadores, TipoFoco foco,
                           const EstadoTeclas& e) {
    // The flags are compared with ==, so a mix such as Ctrl+Shift is neither nenhum, ctrl nor alt.
    // Such keys match only the rows that ignore modifiers, and otherwise end as kDeixa.
    const Qt::KeyboardModifiers m = modificadores & kOlhados;
    const bool nenhum = m == Qt::NoModifier;
    const bool ctrl = m == Qt::ControlModifier;
    const bool alt = m == Qt::AltModifier;
    const bool textoSimples = foco == TipoFoco::TextoSimples;

    // Rows that do not look at the modifiers.
    switch (tecla) {
        case Qt::Key_F3:
            // With the search box disabled, F3 breaks out here. No later row names it, so it ends
            // unconsumed.
            if (e.txtProcurar)
                return Faz(ComandoTecla::FocoProcurar);
            break;
        case Qt::Key_F1:
            return Faz(ComandoTecla::Ajuda);
        case Qt::Key_Escape:
            // Escape quits only when the tecla_esc setting is on; otherwise it ends unconsumed.
            if (e.tecla_esc)
                return Faz(ComandoTecla::Sair);
            break;
        case Qt::Key_Delete:
            // Any text box, one line or several, keeps Delete for its text.
            if (!textoSimples && foco != TipoFoco::TextoMultilinha)
                return FazSe(e.cmdExcluir, ComandoTecla::Excluir);
            break;
        case Qt::Key_F2:
            return Faz(ComandoTecla::Atalhos);
        case Qt::Key_F4:
            if (e.cmbGrupos)
                return Faz(ComandoTecla::FocoGrupos);
            break;
        default:
            break;
    }

    // Group keys.
    if (tecla >= Qt::Key_F5 && tecla <= Qt::Key_F8) {
        // Qt's F-key codes are consecutive, so F5 gives index 0 and F8 gives 3. With Shift or Alt,
        // F5 to F8 match no row and end unconsumed.
        const int k = tecla - Qt::Key_F5;
        if (nenhum)
            return Faz(ComandoTecla::EntrarGrupo, 1, k);
        if (ctrl)
            return Faz(ComandoTecla::SairGrupo, 1, k);
    }

    if (nenhum) {
        switch (tecla) {
            case Qt::Key_F9:
                // Unlike F10 and F11, F9 with the toolbar button disabled is not swallowed; it
                // ends unconsumed.
                if (e.SELECIONAR)
                    return Faz(ComandoTecla::Marcar);
                break;
            case Qt::Key_F10:
                return FazSe(e.cmdFotoTam, ComandoTecla::FotoTam);
            case Qt::Key_F11:
                return FazSe(e.cmdContatoEnvEmail, ComandoTecla::Email);
            case Qt::Key_F12:
                if (e.cmdListar)
                    return Faz(ComandoTecla::Nomes);
                break;
            default:
                break;
        }
    }

    if (alt) {
        switch (tecla) {
            case Qt::Key_N:
                return FazSe(e.cmdNovo, ComandoTecla::Novo);
            case Qt::Key_S:
                return FazSe(e.cmdGravar, ComandoTecla::Gravar);
            case Qt::Key_I:
                return FazSe(e.cmdFotoPeq, ComandoTecla::FotoPeq);
            case Qt::Key_E:
                return FazSe(e.cmdEditarFoto, ComandoTecla::EditarFoto);
            case Qt::Key_X:
                return FazSe(e.cmdFotoExcluirPeq, ComandoTecla::FotoExcluir);
            case Qt::Key_W:
                return FazSe(e.cmdFotoJanela, ComandoTecla::FotoJanela);
            case Qt::Key_C:
                return FazSe(e.cmdFotoCapturar, ComandoTecla::FotoCapturar);
            default:
                break;
        }
    }

    if (ctrl) {
        switch (tecla) {
            case Qt::Key_T:
                // Ctrl+T opens the settings in any state, even with no database open.
                return Faz(ComandoTecla::Parametros);
            case Qt::Key_F:
                return FazSe(e.Banco_Aberto, ComandoTecla::Filtrar);
            case Qt::Key_M:
                return FazSe(e.Banco_Aberto, ComandoTecla::MarcarIndividual);
            case Qt::Key_A:
                return FazSe(e.Banco_Aberto, ComandoTecla::MarcarTodos);
            case Qt::Key_E:
                return FazSe(e.Banco_Aberto, ComandoTecla::DesmarcarTodos);
            case Qt::Key_Q:
                return FazSe(e.Banco_Aberto, ComandoTecla::FiltrarMarcados);
            case Qt::Key_D:
                return FazSe(e.Banco_Aberto, ComandoTecla::Desfiltrar);
            case Qt::Key_G:
                return FazSe(e.cmdProcurarProximo, ComandoTecla::ProcurarProximo);
            case Qt::Key_PageDown:
            case Qt::Key_PageUp:
                // Ctrl+PageDown and Ctrl+PageUp are swallowed with no command, so they neither
                // navigate nor reach the focused control.
                return Faz(ComandoTecla::Nenhum);
            case Qt::Key_Down:
                return FazSe(e.cmdFotoProx, ComandoTecla::FotoProx);
            case Qt::Key_Up:
                return FazSe(e.cmdFotoAnt, ComandoTecla::FotoAnt);
            case Qt::Key_1:
                return Faz(ComandoTecla::Modelos);
            case Qt::Key_2:
                return Faz(ComandoTecla::Cartoes);
            case Qt::Key_3:
                return Faz(ComandoTecla::Imprimir);
            case Qt::Key_4:
                return FazSe(e.IMPDIRETO, ComandoTecla::ImpDireto);
            default:
                break;
        }
    }

    // Navigation keys.
    switch (tecla) {
        // Only these six keys go on to navigation; every other key still unclaimed ends here
        // unconsumed.
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Home:
        case Qt::Key_End:
            break;
        default:
            return kDeixa;
    }
    // Lists, combo boxes and multi-line boxes keep the arrows, paging, Home and End for
    // themselves.
    if (foco == TipoFoco::Lista || foco == TipoFoco::Combo || foco == TipoFoco::TextoMultilinha)
        return kDeixa;
    // Navigation needs no modifier and an enabled search panel. Shift+Down, for example, reaches
    // the focused control.
    if (!nenhum || !e.picProcurar)
        return kDeixa;
    switch (tecla) {
        case Qt::Key_PageDown:
            return Faz(ComandoTecla::NavegProx);
        case Qt::Key_PageUp:
            return Faz(ComandoTecla::NavegAnt);
        case Qt::Key_Down:
            // The arrows step three people at a time (vezes 3), and paging steps one.
            return Faz(ComandoTecla::NavegProx, 3);
        case Qt::Key_Up:
            return Faz(ComandoTecla::NavegAnt, 3);
        case Qt::Key_Home:
            // In a one-line text box, Home and End stay with the box. In a masked box, a button or
            // with no focus, they jump to the first or last person.
            return textoSimples ? kDeixa : Faz(ComandoTecla::NavegPri);
        case Qt::Key_End:
            return textoSimples ? kDeixa : Faz(ComandoTecla::NavegUlt);
        default:
            return kDeixa;
    }
}

}  // namespace vestrel
