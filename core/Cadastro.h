#pragma once
// A register in use as one value: the connection to its file, the file's path, its photo folder,
// its field catalogue and the defaults for new people.
//
// Abre_Cadastro makes one from a file and changes nothing program-wide. Two procedures write the
// shared names of the open register, and nothing else does; everything else reads them:
// - Usa_Cadastro makes a register the main program's: Db_Atual (core/Banco.h), Caminho_Banco,
//   Pasta_Fotos and Banco_Aberto (core/Globais.h), Tabela_Campos and Padroes_Pessoa
//   (core/Tabela_Campos.h), and Rs_Clientes (core/Banco.h) when it opens or closes a register;
// - Substitui_Selecao replaces the current selection Rs_Clientes of the open register (a filter,
//   the marked people, every person again).
// Usa_Cadastro sets Recarregar_Nomes when it opens a register, Substitui_Selecao always. Moving
// through the selection, editing its rows and running its query again (a reload) are not replacing
// it. The import/export program keeps a value of its own and never makes it the program's.
//
//   Etapa_Abertura etapa;
//   Cadastro c = Abre_Cadastro(caminho, etapa);   // nothing of the program changed yet
//   if (etapa == Etapa_Abertura::Aberto)
//       Usa_Cadastro(std::move(c));                // now Db_Atual, Pasta_Fotos, ... are c's

#include "core/Conexao_Cadastro.h"
#include "core/Selecao.h"
#include "core/Tabela_Campos.h"

#include <QString>

namespace vestrel {

struct Cadastro {
    Conexao_Cadastro Conexao;  // closed: no register
    QString Caminho;           // full path of the file
    QString Pasta_Fotos;       // <its folder>/imagens/<its name without extension> (Pasta_Fotos_Banco)
    Catalogo_Campos Catalogo = Catalogo_Campos::Padrao();
    Padroes_Novo Padroes;

    bool Aberto() const { return Conexao.Aberta(); }
};

// How far Abre_Cadastro went with a file.
enum class Etapa_Abertura {
    Arquivo_Ausente,  // no such file (the caller says "Banco de dados não encontrado.")
    Nao_E_Arquivo,    // a folder, a FIFO, a device or a socket stands there (Mensagem_Banco_Nao_E_Arquivo)
    Invalido,         // no table named exactly "PARAMETROS" ("Este banco de dados não é válido.")
    Conectando,       // the engine was opening the file
    Preparando,       // the file opened as a register and was being brought up to date and read
    Aberto,           // done
};

// Opens the register file `caminho` as a value: opens it with the database password (setting
// senha_banco), checks that it holds a table named exactly "PARAMETROS", brings an older file up
// to date (Atualiza_Banco, which reports its own outcome), adds the name-search index when
// missing, and reads its field catalogue and new-person defaults; its photo folder is
// Pasta_Fotos_Banco(caminho), where the work folder a killed import left is first set aside to be
// finished once the window is up (Reserva_Importacao_Interrompida, core/Conclusao_Fotos.h).
// Changes nothing program-wide. Only a regular file (after symlinks) is opened, without waiting
// (core/Arquivo_Guardado.h): a FIFO named as the register would otherwise hold the program.
// A missing, invalid or non-regular file gives a closed value with `etapa`
// saying which, and is left closed and unchanged. An engine error is thrown as db::ErroBanco with `etapa` at
// Conectando (the engine refused the file) or Preparando (it had opened as a register).
Cadastro Abre_Cadastro(const QString& caminho, Etapa_Abertura& etapa);

// The message both programs show for a register path where something other than a regular file
// stands: it names the path and says why.
QString Mensagem_Banco_Nao_E_Arquivo(const QString& caminho);

// The program's register as one value: Db_Atual (a copy shares its connection), Caminho_Banco,
// Pasta_Fotos, Tabela_Campos and Padroes_Pessoa.
Cadastro Cadastro_do_Programa();

// Makes `cadastro` the program's register.
// - A register on another connection than Db_Atual becomes the open one: its selection of every
//   person in stored order is opened first (an engine error is thrown with nothing changed), then
//   the previous connection and selection are closed, Banco_Aberto and Recarregar_Nomes are set.
// - The open register again (the same connection) takes the new path, photo folder, catalogue and
//   defaults and keeps its selection.
// - A closed value closes the open register and its selection; Banco_Aberto becomes false. Its
//   path, photo folder, catalogue and defaults are kept as given.
void Usa_Cadastro(Cadastro cadastro);

// Makes `selecao` (a selection of the open register, Db_Atual) the current selection
// Rs_Clientes; the one before is closed. The name chooser builds its list again
// (Recarregar_Nomes). Never throws.
void Substitui_Selecao(Selecao selecao);

// The new-person defaults of the program's register replaced by `padroes` (the settings window).
void Define_Padroes_Cadastro(const Padroes_Novo& padroes);
// Reads the field catalogue and the defaults of the open register again from its file (after the
// settings window stored them) and makes them the program's; nothing while none is open. Throws
// db::ErroBanco with nothing changed.
void Rele_Parametros_Cadastro();

}  // namespace vestrel
