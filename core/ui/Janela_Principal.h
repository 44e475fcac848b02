#pragma once
// What the other windows of the program may use of the main window of the person register.
// The main window implements this class and registers itself at construction; the designer,
// the print-options window and the dialogs reach it only through Principal(), never through
// the main window's own header. Tests register a fake.

#include "core/Pessoa.h"
#include "core/Selecao.h"
#include "core/Tabela_Campos.h"

#include <QImage>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class QWidget;

namespace vestrel {

class Janela_Principal {
public:
    virtual ~Janela_Principal() = default;

    // The window itself: owner of the modal windows opened over it.
    virtual QWidget* Janela() = 0;

    // ---- the shown person ----
    // Number (`numero`) of the person shown; none while no person is shown.
    virtual std::optional<int> Numero_Atual() const = 0;
    // Number (1 upwards) of the shown person's photo on display.
    virtual int Foto_Atual() const = 0;
    // The name of the shown person as Pessoa_Atual gives it (empty when it gives none).
    virtual QString Nome_Atual() const = 0;
    // The shown person as the register holds it: as last read or saved, its mark included,
    // without the edits on screen not yet saved (those the user declined to save at the
    // pending-changes guard too). What a card prints for the shown person. None while no person
    // is shown and while a new person, not saved yet, is typed.
    virtual std::optional<Pessoa> Pessoa_Atual() const = 0;
    // The groups (numbers) of the person on screen as the window holds them, unsaved ones of a
    // new person included.
    virtual QList<int> Grupos_Atual() const = 0;
    // People in the current selection as last counted.
    virtual int Total_Registros() const = 0;

    // ---- the configured logo ----
    // The logo fitted with its proportions kept (a null image when none is configured).
    virtual QImage Logo() const = 0;
    // Reloads the logo from the setting `arquivo_logo` (empty or missing: no logo).
    virtual void Carrega_Logo() = 0;

    // ---- lists kept by the main window ----
    // Refills the active groups (after the group editor closes).
    virtual void Recarrega_Grupos() = 0;
    // Refills the street types, blank entry first (after the street-type editor closes).
    virtual void Recarrega_Logradouros() = 0;

    // ---- the current selection ----
    // Makes `selecao` (a selection of the open register) the current selection, shows the
    // filter icon when it is filtered, recounts, and shows its first person or hides the person
    // boxes when it is empty. Asks the name chooser to reload its list.
    virtual void Troca_Selecao(Selecao selecao) = 0;
    // Shows the current row of the selection.
    virtual void Mostra_Pessoa() = 0;

    // ---- guards and state ----
    // The pending-changes guard: false when the user chose to save and the save was refused.
    virtual bool Verifica_Alteracoes() = 0;
    // Shows and enables (true) or hides and disables (false) the person boxes and the commands
    // that need a shown person.
    virtual void Mostra_Campos(bool mostrar) = 0;
    // Re-applies what the settings window changed: caption, free-field labels and the field
    // catalogue and defaults for new people read again from the register
    // (Rele_Parametros_Cadastro), colours, read-only mode and the webcam box size.
    virtual void Aplica_Configuracao() = 0;
    // Enables or disables the whole window (while the designer or a print owns it).
    virtual void Habilita(bool habilitar) = 0;
    // Brings the window to the front without touching the other windows.
    virtual void Traz_para_Frente() = 0;

    // ---- what the listings and the settings window read and set ----
    // Caption of the label of free field n (1 to 12) as shown: "Campo<n>", or the title and ":".
    virtual QString Rotulo_Campo(int n) const { return QStringLiteral("Campo%1").arg(n); }
    // Sets that caption (the label ends where its box begins).
    virtual void Define_Rotulo_Campo(int /*n*/, const QString& /*texto*/) {}
    // The active groups as the group list shows them: number and name, in list order.
    virtual QList<std::pair<int, QString>> Grupos_Lista() const { return {}; }
    // The occurrence types as their list shows them: number and name, in list order.
    virtual QList<std::pair<int, QString>> Tipos_Ocorrencia() const { return {}; }
    // (The defaults for new people belong to the open register: core/Cadastro.h.)
};

// The registered main window, or null when there is none (tests, the import/export program).
Janela_Principal* Principal();
// Registers the main window (not owned); null removes it.
void Registra_Principal(Janela_Principal* janela);

}  // namespace vestrel
