#pragma once
// The two lookup tables kept by name: the groups (GRUPOS, with their disabled state) and the
// street types (LOGRADOUROS). Reading them for the editors, the checks of a typed name, adding,
// renaming, disabling and deleting rows. Every name reaches the database as a bound value.
// Database errors are thrown as db::ErroBanco; refusals of a typed name are returned as the
// message to show.

#include "core/Declara_Banco.h"

#include <QList>
#include <QString>
#include <optional>

namespace vestrel {

// One of the two tables.
struct Tabela_Nomes {
    QString tabela;   // GRUPOS or LOGRADOUROS
    int tamanho;      // characters of its column nome
    QString palavra;  // "grupo" or "logradouro", for the messages
};
const Tabela_Nomes& Tabela_Grupos();
const Tabela_Nomes& Tabela_Logradouros();

// Numbers of both tables are 16-bit: a new row past this is refused.
inline constexpr int Maior_Numero_Auxiliar = 32767;

struct Linha_Auxiliar {
    int numero = 0;
    QString nome;
    bool desabilitado = false;  // groups only: situacao is exactly "d"
};

// Every group with a name, ordered by name (the old engine's text order).
QList<Linha_Auxiliar> Le_Grupos(const db::Conexao& banco);
// How a list of groups is ordered: by name (the old engine's text order) or as stored (the order
// the rows were added in).
enum class Ordem_Grupos { Nome, Gravacao };
// The active groups (situacao other than "d") with a name: what the main window and the filter
// offer (by name) and the import/export program lists (as stored).
QList<Linha_Auxiliar> Le_Grupos_Ativos(const db::Conexao& banco, Ordem_Grupos ordem = Ordem_Grupos::Nome);
// Every street type with a name, in the order the table gives them.
QList<Linha_Auxiliar> Le_Logradouros(const db::Conexao& banco);

// Two names are the same name when they differ only in case or accents.
bool Mesmo_Nome(const QString& a, const QString& b);

// "Preencher o nome do grupo." when the name is blank (spaces only); empty otherwise.
QString Recusa_Nome_Vazio(const Tabela_Nomes& t, const QString& nome);
// The refusal of a typed, non-blank name for a new row (`proprio` empty) or for renaming row
// `proprio`: longer than the column, or already used by another row ("Nome do grupo já existe.").
// Empty when the name can be stored as typed.
QString Recusa_Nome(const db::Conexao& banco, const Tabela_Nomes& t, const QString& nome,
                    std::optional<int> proprio = std::nullopt);

// Adds a row named `nome` (as typed) numbered as the largest number plus one (groups active),
// in one transaction; returns the number. Past Maior_Numero_Auxiliar throws db::ErroBanco.
int Inclui_Nome(const db::Conexao& banco, const Tabela_Nomes& t, const QString& nome);
struct Grupo_Achado {
    int numero = 0;
    bool criado = false;  // no group had the name: a new active one was added
};
// The group named `nome` by the database's own text comparison (disabled groups count; of two
// with the name, the first stored), or a new active group of that name numbered as Inclui_Nome does.
Grupo_Achado Grupo_do_Nome(const db::Conexao& banco, const QString& nome);

// Renames row `numero`.
void Renomeia(const db::Conexao& banco, const Tabela_Nomes& t, int numero, const QString& nome);

// Sets the group's state: disabled ("d") or active (a single space).
void Define_Grupo_Desabilitado(const db::Conexao& banco, int numero, bool desabilitado);
// People who belong to the group.
int Membros_Grupo(const db::Conexao& banco, int numero);

struct Resultado_Exclusao_Grupo {
    bool excluido = false;  // the row is gone
    int membros = 0;        // members counted (the group stays disabled when there are some)
};
// Disables the group, counts its members and deletes the row only when it has none; all in
// one transaction, so a member added meanwhile keeps the group.
Resultado_Exclusao_Grupo Desabilita_ou_Exclui_Grupo(const db::Conexao& banco, int numero);
// The message for a group left disabled because people belong to it.
QString Mensagem_Grupo_Com_Membros(int membros);

// Deletes a street type (people keep their stored street-type text).
void Exclui_Logradouro(const db::Conexao& banco, int numero);

}  // namespace vestrel
