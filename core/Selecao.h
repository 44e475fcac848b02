#pragma once
// The people the main window steps through: which query gave them (every person, a filter's, the
// marked people), the row under the cursor, how many they are and whether they are filtered. The
// windows move it by its verbs and read the person under the cursor; the rows, their bookmarks and
// their positions are its own. No widget; database errors are thrown as db::ErroBanco.
//
//   Selecao s = Selecao::Todas(Db_Atual);       // every person, by name, on the first one
//   if (s.Proxima()) Mostra(s.Pessoa_Atual());  // the second person
//   s.Vai_Para_Numero(42);                      // the person numbered 42, when she is in it
//
// The rows are taken once when the selection is made (the query's keyset); the moves and the
// count read no more of them: a person saved here joins it by Entra_Pessoa, one deleted here
// leaves it (Pessoa_em_Edicao::Exclui), and Reconsulta runs the query again. A person changed elsewhere is
// read as she is now when the cursor comes to her.

#include "core/Busca_Pessoas.h"
#include "core/Declara_Banco.h"
#include "core/Pessoa.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace vestrel {

struct Filtro_Montado;

class Selecao {
public:
    // The query the people came from.
    enum class Origem {
        Nenhuma,   // closed: no register open
        Registro,  // every person, in stored order
        Todas,     // every person, by name
        Marcadas,  // the marked people, by name
        Filtro,    // the filter window's result
    };

    Selecao();  // closed
    ~Selecao();
    // The one moved from is closed.
    Selecao(Selecao&& outra) noexcept;
    Selecao& operator=(Selecao&& outra) noexcept;
    Selecao(const Selecao&) = delete;
    Selecao& operator=(const Selecao&) = delete;

    // The selections of the register open on `banco`, on their first person. Filtered: the
    // marked people and a filter that has a mark, group, sex or birth condition.
    static Selecao Do_Registro(const db::Conexao& banco);
    static Selecao Todas(const db::Conexao& banco);
    static Selecao Marcadas(const db::Conexao& banco);
    static Selecao Do_Filtro(const db::Conexao& banco, const Filtro_Montado& filtro);
    // Any updatable recordset over CLIENTES of `banco`, as a selection of that origin.
    static Selecao De(const db::Conexao& banco, db::Recordset pessoas, Origem origem, bool filtrada = false);

    bool Aberta() const;
    Origem De_Onde() const { return origem_; }
    // Shown with the filter icon.
    bool Filtrada() const { return filtrada_; }
    void Define_Filtrada(bool filtrada) { filtrada_ = filtrada; }
    // Closes it (the register stays open).
    void Fecha();

    // How many people (those deleted here not counted); 0 when closed.
    int Total() const;
    bool Vazia() const { return Total() == 0; }
    // A person is under the cursor (not before the first, past the last or on one deleted here).
    bool Tem_Atual() const;
    // Before the first person / past the last (both on an empty or closed selection).
    bool No_Inicio() const;
    bool No_Fim() const;
    // The place of the person under the cursor, from 1; 0 with none.
    int Posicao() const;
    // The person under the cursor as stored now (an empty person with none).
    Pessoa Pessoa_Atual() const;
    std::optional<qint32> Numero_Atual() const;

    // The steps of the navigation buttons. False, and nothing moved, when the selection is closed
    // or empty, or already before the first person (Primeira, Anterior) or past the last
    // (Proxima, Ultima); Anterior and Proxima stop on the first and the last person.
    bool Primeira();
    bool Anterior();
    bool Proxima();
    bool Ultima();
    // To the first person wherever the cursor is; false when the selection is closed or empty.
    bool Vai_Para_Primeira();
    // To the person with that number; false, the cursor where it was, when she is not in it.
    bool Vai_Para_Numero(qint32 numero);
    // To the first person that meets the criterion, from the first one (`desdeInicio`) or from
    // the one after the cursor; false, the cursor where it was, when none does.
    bool Procura(const Criterio_Busca& criterio, bool desdeInicio);

    // A person just saved as new joins the selection, after its last row, whatever its query
    // (as the old engine's dynaset took a row added through it), and is put under the cursor.
    // Nothing when the selection is closed or she is not stored. (A person deleted leaves it
    // through Pessoa_em_Edicao::Exclui, which deletes her row through it.)
    void Entra_Pessoa(qint32 numero);
    // The person under the cursor, when another program deleted her row, leaves the selection as
    // one deleted here does (a hole the moves skip and the count leaves out).
    void Sai_Se_Excluida();

    // The count of the main window's banner, as the register always took it: the place of the
    // person under the cursor (1 before the first one or on a deleted one), the total, and the
    // cursor back on the first person. Zero and zero when closed or past the last person.
    struct Contagem {
        int registro = 0;
        int total = 0;
    };
    Contagem Conta();
    // Counted again with the same person kept under the cursor: her place and the total.
    Contagem Conta_Mantendo();
    // The same query run again (people added, changed or deleted elsewhere appear), on its first
    // person. Nothing when closed.
    void Reconsulta();

    // Names of the columns of its rows, in order (the filter's columns, the field list page).
    QStringList Colunas() const;

    // Its rows and connection, as core's readers of the rows take them (core/Selecao_Banco.h).
    struct Dados;

private:
    friend struct Acesso_Selecao;
    // The rows to delete the person numbered `numero` through (Exclui_Pessoa), when she is the
    // one under the cursor: she then leaves the selection as a hole the moves skip, the cursor
    // on it until it moves. Null when another one, or nobody, is under the cursor.
    friend class Pessoa_em_Edicao;
    db::Recordset* Linha_Da_Pessoa(qint32 numero);

    std::unique_ptr<Dados> d_;  // never null
    Origem origem_ = Origem::Nenhuma;
    bool filtrada_ = false;
};

}  // namespace vestrel
