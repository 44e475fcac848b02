#pragma once
// A person of the register (one CLIENTES row) and the person's rules, as procedures over a
// connection: read, save, delete, mark, join and leave groups, the duplicate checks and the
// photo files. No widget and no program-wide variable: the main window, the dialogs and the
// import/export program all call these with the connection they hold (Db_Atual in the main
// program). Database errors are thrown as db::ErroBanco (Mensagem_Erro_Banco in
// core/ErroBancoTexto.h gives the text to show).
//
//   Pessoa p;  p.nome = "ANA";  p.sel = true;
//   Grava_Pessoa(Db_Atual, p, {1, 3}, Pasta_Fotos);            // new: number, row, groups
//   std::optional<Pessoa> lida = Le_Pessoa(Db_Atual, n);
//   Exclui_Pessoa(Db_Atual, n, Pasta_Fotos);                    // memberships, occurrences, row, photos

#include "core/Declara_Banco.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

namespace vestrel {

struct Pessoa {
    std::optional<qint32> numero;  // none for a person not yet saved
    QString nome;
    QString sexo;  // as stored ("M", "F", or whatever an import left)
    QString logradouro;
    QString rua;
    QString numero_casa;
    QString complemento;
    QString cidade;
    QString bairro;
    QString estado;
    QString pais;
    QString cep;
    QString ddd;
    QString telefone1;
    QString telefone2;
    QString fax;
    QString celular;
    QString email;
    QString observacao;
    std::optional<QDate> dtnascimento;
    std::optional<QDate> dtcadastro;
    bool sel = false;  // marked ("S" stored)
    QString matricula;
    std::optional<QDate> dtadesao;
    std::array<QString, 13> campo{};  // campo1 .. campo12 at 1 .. 12

    bool operator==(const Pessoa&) const = default;
};

// ---- one column of a person, by its CLIENTES name (letter case aside) ----
// The value as the database holds it: text, QDate or null, "S"/"N" for sel, the number for
// numero. The derived columns nome_sem_acento and dominio are computed from nome and email.
// An unknown column gives an invalid QVariant.
QVariant Valor_Coluna(const Pessoa& p, const QString& coluna);
// Sets the column from a database value (null: empty text, no date). False for a column the
// person does not carry (nome_sem_acento, dominio, status, usuario, unknown names).
bool Define_Coluna(Pessoa& p, const QString& coluna, const QVariant& valor);
// The columns a person carries, in the table's order (numero first).
const QStringList& Colunas_Pessoa();

// ---- the stored form of a person's values: one rule for every writer (Grava_Pessoa, the
// upgrade of an older register and the import, through Linha_Pessoa) ----
// The derived column nome_sem_acento: the name without accents.
QString Nome_Sem_Acento(const QString& nome);
// The derived column dominio: the domain of the e-mail address ("" without one).
QString Dominio_Gravado(const QString& email);
// A date as a person's row stores it, "yyyy-mm-dd" (the form the database layer writes a QDate
// in), from the dd/mm/yyyy text the date reader gives, taken apart without a format parser.
QString Data_Gravada(QStringView ddmmaaaa);
// The same for a date ("" for an invalid one).
QString Data_Gravada(const QDate& data);

// ---- write rules shared by the main window's save and the import ----
// The sex as stored: "M" or "F" in any case gives the capital; anything else is no sex ("").
QString Sexo_Gravado(const QString& valor);
// The mark as stored: "S" or "N" in any case gives the capital; anything else is no mark ("").
QString Marca_Gravada(const QString& valor);
// The largest person number stored (0 for an empty register): a new person gets the next one.
qint64 Maior_Numero_Pessoa(const db::Conexao& banco);
// Every person numbered `primeiro` or above joins the group (the people just added in one go,
// numbered on from the largest number). Returns the memberships written.
int Entra_Grupo_Desde(const db::Conexao& banco, int grupo, qint64 primeiro);

// ---- reading ----
// The person with that number; none when there is no such row.
std::optional<Pessoa> Le_Pessoa(const db::Conexao& banco, qint32 numero);
// The current row of a recordset over CLIENTES (columns it lacks stay empty).
Pessoa Pessoa_do_Registro(const db::Recordset& rs);
// How many people the register holds.
qint64 Total_Pessoas(const db::Conexao& banco);

// ---- saving ----
enum class Resultado_Gravacao {
    Gravada,             // written (or nothing there was to write)
    Alterada_por_Outro,  // the row under her number is no longer hers: nothing written
    Excluida,            // the person was deleted meanwhile: nothing written
    Em_Conflito,         // another program changed a field the caller changed too: nothing written
};

// Whether the row stored under a person's number is still the person read: the same number and
// registration date. No save rewrites a saved person's registration date, and a newcomer given
// the number of a person deleted meanwhile has her own (the day she was added).
bool Mesma_Pessoa(const Pessoa& lida, const Pessoa& guardada);
// The columns (Colunas_Pessoa names) in which two versions of a person differ, numero aside.
QStringList Colunas_Diferentes(const Pessoa& a, const Pessoa& b);

// The one rule of every write on a person read earlier (her save, her delete, her mark, her
// memberships, her photo files): in one write transaction the row stored under lida.numero is
// read, and only while it is still hers (Mesma_Pessoa) does `escrita` run, in that transaction,
// which is then committed. Excluida: no row has that number any more; Alterada_por_Outro: the
// row is another person's (she was deleted and her number given to someone else); `escrita`
// does not run either way. What another program changed of her own fields meanwhile does not stop
// it. Files `escrita` writes are written while the register's write lock is held, so that no other
// program gives the number to someone else meanwhile. An error of `escrita` rolls the
// transaction back and is thrown on. `lida` must carry a number.
Resultado_Gravacao Escreve_na_Pessoa_Lida(const db::Conexao& banco, const Pessoa& lida,
                                          const std::function<void()>& escrita);

// A save of a person read earlier (`lida`) as the caller edited her (`editada`): of her row only
// the columns the caller changed (those where `editada` differs from `lida`) are written, in one
// write transaction under the rule of Escreve_na_Pessoa_Lida; a column another program changed
// meanwhile and the caller did not keeps the other program's value. Where both changed the same
// column to different values nothing is written (Em_Conflito) and `conflitos` names those
// columns. `guardada` is her row as it stands afterwards: as written (Gravada), as found
// (Em_Conflito, Alterada_por_Outro), none (Excluida). `forma`, when given, applies the caller's
// rules of the stored form to her row as it is to be written (an empty phone stored as "0"); the
// columns it changes are written too. nome_sem_acento and dominio follow the name and the e-mail
// when these are written. The database refuses a too-long text (db::ErroBanco); nothing is then
// written.
struct Gravacao_Pessoa {
    Resultado_Gravacao resultado = Resultado_Gravacao::Gravada;
    QStringList conflitos;
    std::optional<Pessoa> guardada;
};
Gravacao_Pessoa Grava_Alteracoes(const db::Conexao& banco, const Pessoa& lida, const Pessoa& editada,
                                 const std::function<void(Pessoa&)>& forma = {});

// Saves a person. A new one (no number) gets the largest number plus one; the number, the row
// and its memberships of `grupos` are written in one write transaction, and p.numero is set.
// Photo files in `pastaFotos` (and in its imports' work folder) that stand at the number before
// it is given belong to no person (Prepara_Numero_Novo, core/Fotos_Sem_Pessoa.h): they are
// removed in that transaction, so a new person never shows a photo stored before she had her
// number.
// When `selecao` (a dynaset over CLIENTES) is given, a new row goes in through it, so it joins
// that selection's keyset. An existing person is written over the row of that number: when
// `original` (the person as it was read) is given, as Grava_Alteracoes writes her, and p is then
// set to her row as stored; without it her whole row. Her row alone: a saved person's
// memberships are written as they change, so `grupos` is not used for her (another program's
// change of them stays). nome_sem_acento and dominio are derived here.
// The database refuses a too-long text (db::ErroBanco); nothing is then written.
Resultado_Gravacao Grava_Pessoa(const db::Conexao& banco, Pessoa& p, const QList<int>& grupos,
                                const QString& pastaFotos, const Pessoa* original = nullptr,
                                db::Recordset* selecao = nullptr);

// ---- deleting ----
// Deletes the person's memberships, occurrences and row in one transaction (the caller's when
// one is open, as in Escreve_na_Pessoa_Lida), then its photo files in `pastaFotos` (when not
// empty). When `selecao` is on that person's row, the row is
// deleted through it (it leaves a hole the moves skip). Returns the number of photo files removed.
int Exclui_Pessoa(const db::Conexao& banco, qint32 numero, const QString& pastaFotos,
                  db::Recordset* selecao = nullptr);

// ---- marking ----
void Marca_Pessoa(const db::Conexao& banco, qint32 numero, bool marcada);
// Marks (or unmarks) every person of the table, in one transaction.
void Marca_Todas(const db::Conexao& banco, bool marcadas);
// Whether the stored person is marked (false when there is no such person).
bool Pessoa_Marcada(const db::Conexao& banco, qint32 numero);

// ---- groups ----
// Joins the group: written only for a person that exists, and never twice. True when a
// membership was added.
bool Entra_Grupo(const db::Conexao& banco, qint32 numero, int grupo);
// Leaves the group (nothing when not a member).
void Sai_Grupo(const db::Conexao& banco, qint32 numero, int grupo);
// The person's groups, in the order the database gives them.
QList<int> Grupos_Pessoa(const db::Conexao& banco, qint32 numero);
// Of `grupos`, those that still have a row in GRUPOS (active or disabled), in the order given:
// what a person not yet saved may still be put into once a group was deleted.
QList<int> Grupos_Existentes(const db::Conexao& banco, const QList<int>& grupos);
// The active groups (situacao other than "d"), by name: (number, name). Le_Grupos_Ativos
// (core/Tabelas_Auxiliares.h) is the one query; this is its pairs.
QList<std::pair<int, QString>> Grupos_Ativos(const db::Conexao& banco);
// The street types in stored order (null names left out).
QStringList Logradouros(const db::Conexao& banco);

// ---- duplicate checks ----
// True when another person than `proprio` (none: any person) has this name, letter case and
// accented capitals aside.
bool Nome_Repetido(const db::Conexao& banco, const QString& nome, std::optional<qint32> proprio);
// Same for a registration number (an empty one is never a duplicate).
bool Matricula_Repetida(const db::Conexao& banco, const QString& matricula, std::optional<qint32> proprio);

// ---- photos ----
// Photo `foto` of person `numero`: <pastaFotos>/<number, five digits at least>P<photo, two digits
// at least>.jpg ("00123P01.jpg"; person 123456 photo 100 gives "123456P100.jpg").
QString Arquivo_Foto(qint64 numero, int foto);
QString Caminho_Foto(const QString& pastaFotos, qint64 numero, int foto);
// The photo files of a person in the folder, by name: the person's prefix, two characters and
// ".jpg" (photos 1 to 99, the ones the register makes and deletes).
QStringList Fotos_Pessoa(const QString& pastaFotos, qint64 numero);
// The reverse of Arquivo_Foto: true when `nome` is exactly the name Arquivo_Foto gives for some
// person and photo number (both 1 or more), which it then sets.
bool Le_Arquivo_Foto(const QString& nome, qint64& numero, int& foto);
// The photo folder of a database file: <its folder>/imagens/<its name without extension>,
// the file's path made absolute first.
QString Pasta_Fotos_Banco(const QString& caminhoBanco);

}  // namespace vestrel
