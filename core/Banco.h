#pragma once
// The person database of the program: where it is, opening and closing it, bringing an older
// file up to date, repairing it, and making a new one (the schema lives in BancoEsquema.cpp).
// Database errors are thrown as vestrel::db::ErroBanco; see each procedure.

#include "core/Conexao_Cadastro.h"
#include "core/Declara_Banco.h"
#include "core/Selecao.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>

namespace vestrel {

// The open person database and the current selection of people (core/Selecao.h). (Caminho_Banco,
// Banco_Aberto, banco_padrao and Recarregar_Nomes are in core/Globais.h.) Replaced only by
// Usa_Cadastro (both) and Substitui_Selecao (the selection); see core/Cadastro.h. The windows
// move the selection by its own verbs.
inline Conexao_Cadastro Db_Atual;
inline Selecao Rs_Clientes;

// The main window implements this; Abre_Banco calls it after a file is opened, to load the
// lookup lists, labels, defaults, field catalogue and photo folder of that database.
class CarregadorParametros {
public:
    virtual ~CarregadorParametros() = default;
    virtual void Carrega_Paremetros_do_DB() = 0;
};
// Installs the loader (not owned); null removes it (Abre_Banco then loads nothing more).
void DefinirCarregadorParametros(CarregadorParametros* carregador);

// Name of the file in the data folder that holds the default database path.
inline const QString Arquivo_Db_Txt = QStringLiteral("Db.txt");
// Replaces "Db.txt" in Pasta_Dados with `caminho` and CR LF (through a temporary file and a
// rename); false with `erro` when it cannot be written.
bool Grava_Db_Txt(const QString& caminho, QString* erro = nullptr);

// The database path to open at start-up. `argumentos` are the program's arguments without the
// program name: the first one, when present, is the database path (a quoted path gives the text
// between the quotes; a relative path is made absolute against the current folder). Reads "Db.txt" in
// Pasta_Dados into banco_padrao, or on the first run writes it with "<Pasta_Dados>Vestrel.dbk" and creates
// that database when missing. Empty when "Db.txt" cannot be read or written or the default database cannot be
// created.
QString Caminho_Banco_Inicial(const QStringList& argumentos);
// Same, with the arguments of the running program.
QString Caminho_Banco_Inicial();

// Opens `caminho` (Abre_Cadastro, core/Cadastro.h) and makes it the program's register
// (Usa_Cadastro): Db_Atual, Rs_Clientes over every person, Caminho_Banco, Pasta_Fotos, the field
// catalogue and defaults in Tabela_Campos and Padroes_Pessoa (core/Tabela_Campos.h), Banco_Aberto;
// then calls the parameter loader. False after a message ("Banco de dados não encontrado.",
// Mensagem_Banco_Nao_E_Arquivo for a folder, a FIFO or a device, "Este banco de dados não é
// válido."), with no register open. Engine errors (wrong password, not
// a database, locked) are thrown as db::ErroBanco for the caller to report, before anything of the
// program's state is changed; an error after the file opened as a register leaves none open.
bool Abre_Banco(const QString& caminho);
// The file of the last Abre_Banco when that open failed because the file is damaged (the
// engine's "database disk image is malformed"): the repair can still work on it. Empty after a
// successful open, after an open that failed for any other reason, and after Fecha_Banco.
QString Banco_Danificado();
// Closes the open database, if any (Usa_Cadastro of a closed register); Banco_Aberto becomes
// false and Banco_Danificado empty. Caminho_Banco, Pasta_Fotos and the catalogue stay.
void Fecha_Banco();
// Brings the register `banco` up to the current layout (adds nome_sem_acento, status and dominio
// to an older CLIENTES and fills them, in one transaction). Reports its own outcome; never throws.
void Atualiza_Banco(const db::Conexao& banco);
// True when table `tabela` of `banco` has a field named exactly `campo` (case-sensitive).
// A missing table throws db::ErroBanco.
bool Existe_Campo(const QString& tabela, const QString& campo, const db::Conexao& banco);
// Repairs and compacts the open database (or, with none open, the file Banco_Danificado names)
// after asking, and reopens it. The file as it was is kept first under Nome_Copia_Reparo();
// the compacted copy stays as "bk_2.dbk" in Pasta_Dados. A file the engine finds damaged is
// copied row by row, every row that can still be read; the end message "Reparar-Terminado"
// then says how many people and other rows could not be recovered. A file the user may not
// write (or in a folder the user may not write in) is said to be read-only and left untouched.
// While another program (or another connection of this one) has the file open, nothing is done
// to it: "Não foi possivel Reparar o Banco de Dados - possivelmente o programa está sendo
// utilizado por outro usuário", and the register is opened again. An engine error of the final
// reopen is thrown.
void Repara_Banco();
// Where the next repair keeps the file as it was: "bk.bak" in Pasta_Dados, or, when that name
// is taken by an earlier repair, "bk-002.bak", "bk-003.bak"... (never an existing file).
QString Nome_Copia_Reparo();

// Makes a new database file with the whole schema and the default rows. Shows "Erro ao tentar
// criar novo banco de dados - " and the description on failure; never leaves a half-made file
// and never touches an existing one. Leaves the program's database state unchanged.
void Cria_Banco(const QString& caminho);
// Same without the message: throws db::ErroBanco on failure.
void Cria_Banco_Arquivo(const QString& caminho);

// Thrown by Incrementa when the counter would pass 32767.
class ErroEstouro : public std::overflow_error {
public:
    ErroEstouro() : std::overflow_error("Estouro de capacidade") {}
};
// Returns the counter's value and adds one to it; at 32767 throws ErroEstouro and leaves it.
int16_t Incrementa(int16_t& contador);

}  // namespace vestrel
