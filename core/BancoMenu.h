#pragma once
// The database menu of the main window: reload the current selection, make a new empty
// database, write a dated backup copy, open another database file and repair the open one.
// The procedures ask through the services (dialogs, messages) and act on the program's
// database state; what they need of the main window comes through JanelaBanco.

#include <QDate>
#include <QString>

namespace vestrel {

// What the database menu uses of the main window.
class JanelaBanco {
public:
    virtual ~JanelaBanco() = default;
    // The pending-changes guard: false when the user chose to save and the save was refused.
    virtual bool Verifica_Alteracoes() = 0;
    // Shows (true) or hides (false) the person boxes.
    virtual void Mostra_Campos(bool mostrar) = 0;
    // Enables (true) or disables (false) the commands that need an open database.
    virtual void Desabilita_Tudo(bool habilitar) = 0;
    // Shows the first person of the current selection (the first-person button).
    virtual void Mostra_Primeiro() = 0;
    // Recounts the current selection into the totals banner.
    virtual void Verif_tot_reg() = 0;
    // The current selection became every person, unfiltered: the filter sign goes and the
    // totals are counted again.
    virtual void Selecao_Todos() = 0;
    // The shown person has nothing left to save (the Save button is disabled).
    virtual void Desabilita_Salvar() = 0;
};

// Name proposed for a backup copy of the database at `caminhoBanco` taken on `dia`:
// the file name without folder and extension, "_", the date as DD-MM-YYYY and ".dbk".
QString Nome_Copia_Banco(const QString& caminhoBanco, const QDate& dia);
// The name a copy chosen as `escolhido` is written under: `escolhido` itself when no file has
// that name, otherwise `escolhido` without its last four characters, "-", a three-digit counter
// from 002 and ".dbk", the counter rising until the name is free.
QString Destino_Copia(const QString& escolhido);
// Copies the database file `origem` to the new file `destino` (see db::Conexao::CopiarPara):
// a whole, consistent copy even while another program writes to `origem`, through the open
// database's connection when `origem` is its file, else through one of its own.
// Throws db::ErroBanco.
void Copia_Banco(const QString& origem, const QString& destino);

// Whether "Reparar Banco de Dados" is enabled when the window enables (true) or disables (false)
// the commands that need an open database: with them, and also, with no database open, after an
// open that failed because the file is damaged (Banco_Danificado), so that file can be repaired.
bool Reparar_Habilitado(bool habilitar);

// The five entries of the menu. Repair works on the open database, or with none open on the
// damaged file, and reopens it.
void Recarregar_Dados(JanelaBanco& janela);
void Novo_Banco(JanelaBanco& janela);
void Salvar_Copia_Banco(JanelaBanco& janela);
void Abrir_Outro_Banco(JanelaBanco& janela);
void Reparar_Banco(JanelaBanco& janela);

}  // namespace vestrel
