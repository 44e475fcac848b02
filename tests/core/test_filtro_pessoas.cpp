// The people filter: the old engine's statement as the program always wrote it, and the
// statement run here, checked by the people it gives on a small register.

#include "core/Filtro_Pessoas.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_banco_apoio.h"

namespace vestrel::teste {
namespace {

// Builds the criteria of the worked example: only marked people, belonging to both groups 5 and 7,
// female, born between two dates, ordered by name. The database test reuses it with the groups
// changed to 1 and 2.
Criterios_Filtro Exemplo() {
    Criterios_Filtro c;
    c.marca = Marca_Filtro::Marcados;
    c.lista_grupos_ativa = true;
    c.grupos = {5, 7};
    c.modo_grupos = Modo_Grupos::Pertencem_a;
    c.sexo = "F";
    // Dates are given as day/month/year; the expected text shows them written as #month/day/year#
    // literals, so 31/01/1980 becomes #01/31/1980#.
    c.nascimento1 = "31/01/1980";
    c.nascimento2 = "31/12/1990";
    c.ordem1 = "nome";
    return c;
}

TEST(FiltroTexto, ExemploCaractereACaractere) {
    const Filtro_Montado f = Monta_Filtro(Exemplo());
    // The old engine's text is compared exactly, doubled spaces included. "Pertencem a" with two
    // groups becomes a join whose group numbers are or-ed, grouped by numero and kept only with
    // count(*) > 1, so one matching group row is not enough.
    EXPECT_EQ(f.texto,
              "select * from CLIENTES where numero in (select DISTINCTROW numero from CLIENTES inner join "
              "CLIENTES_GRUPOS on CLIENTES.numero = CLIENTES_GRUPOS.numero_cliente where sel='S' and ( "
              "numero_grupo=5 or  numero_grupo=7) and sexo ='F' and  dtnascimento >=#01/31/1980# and "
              "dtnascimento <=#12/31/1990#   group by numero having count(*) > 1) order by nome");
    // Unlike the "nada" and ordering-only cases below, a where clause here makes filtrando true.
    EXPECT_TRUE(f.filtrando);
    // Dates and groups reach the running statement as values.
    EXPECT_FALSE(f.sql.contains("1980"));
    EXPECT_FALSE(f.sql.contains('5'));
}

// Each case starts from a default Criterios_Filtro and changes only what its lambda sets. The
// cases also show that an order by, even one naming the same column twice, does not set filtrando.
TEST(FiltroTexto, PecasEOrdem) {
    // With the join form, the expected select list is numero,nome,sel, so usuario from this list
    // does not reach it.
    const QStringList colunas{"numero", "nome", "usuario", "sel"};
    struct Caso {
        const char* nome;
        std::function<void(Criterios_Filtro&)> muda;
        QString texto;
        bool filtrando;
    } casos[] = {
        {"nada", [](Criterios_Filtro&) {}, "select * from CLIENTES", false},
        {"nao marcados e so a segunda ordem",
         [](Criterios_Filtro& c) {
             // Nao_Marcados turns into sel<>'S'; ordem2 alone yields "order by cidade", with no
             // stray comma.
             c.marca = Marca_Filtro::Nao_Marcados;
             c.ordem2 = "cidade";
         },
         "select * from CLIENTES where sel<>'S' order by cidade", true},
        {"a mesma coluna duas vezes", [](Criterios_Filtro& c) { c.ordem1 = c.ordem2 = "nome"; },
         "select * from CLIENTES order by nome ,nome", false},
        {"somar dois grupos",
         [&](Criterios_Filtro& c) {
             // No mode is set here, and the default mode or-s the groups with no group by or
             // having clause.
             c.lista_grupos_ativa = true;
             c.grupos = {2, 3};
             // Given columns, the join form selects DISTINCTROW with those columns instead of *.
             c.colunas = colunas;
         },
         "select DISTINCTROW numero,nome,sel from CLIENTES inner join CLIENTES_GRUPOS on CLIENTES.numero = "
         "CLIENTES_GRUPOS.numero_cliente where ( numero_grupo=2 or  numero_grupo=3)",
         true},
        {"so a opcao Grupo",
         [&](Criterios_Filtro& c) {
             // The Grupo option alone adds only the join, with no where clause, and the result
             // does not count as filtering.
             c.opcao_grupo = true;
             c.colunas = colunas;
         },
         "select DISTINCTROW numero,nome,sel from CLIENTES inner join CLIENTES_GRUPOS on CLIENTES.numero = "
         "CLIENTES_GRUPOS.numero_cliente",
         false},
        {"sem grupos e sexo",
         [](Criterios_Filtro& c) {
             // With the group list untouched, Sem_Grupos keeps people whose numero has no row in
             // CLIENTES_GRUPOS.
             c.modo_grupos = Modo_Grupos::Sem_Grupos;
             c.sexo = "M";
         },
         "select * from CLIENTES where  numero not in (select numero_cliente from CLIENTES_GRUPOS) and sexo "
         "='M'",
         true},
        {"lista clicada sem selecao",
         [](Criterios_Filtro& c) {
             // The list marked as clicked but with nothing chosen adds no group clause at all, so
             // the statement is unfiltered.
             c.modo_grupos = Modo_Grupos::Sem_Grupos;
             c.lista_grupos_ativa = true;
         },
         "select * from CLIENTES", false},
        {"meses",
         [](Criterios_Filtro& c) {
             // With usar_mes only the two-digit months are compared: 15/03/1970 gives 03 and
             // 01/05/2001 gives 05, and days and years are dropped.
             c.nascimento1 = "15/03/1970";
             c.nascimento2 = "01/05/2001";
             c.usar_mes = true;
         },
         "select * from CLIENTES where  Month(dtNascimento) >= 03 And Month(dtNascimento) <= 05", true},
    };
    // Each failure is tagged with the case name so a table row can be told apart.
    for (const Caso& caso : casos) {
        Criterios_Filtro c;
        caso.muda(c);
        const Filtro_Montado f = Monta_Filtro(c);
        EXPECT_EQ(f.texto, caso.texto) << caso.nome;
        EXPECT_EQ(f.filtrando, caso.filtrando) << caso.nome;
    }
}

// People 1..8; groups 1 CLIENTES, 2 ALUNOS, 3 FUNCIONÁRIOS.
class FiltroBanco : public BancoTeste {
protected:
    // Each test gets a fresh database with eight people. Person 6 stores sexo as lowercase "f" and
    // person 8 has no birth date, so edge cases are covered.
    void SetUp() override {
        BancoTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
        struct P {
            int numero;
            const char* nome;
            const char* sexo;
            const char* sel;
            const char* nascimento;
            std::initializer_list<int> grupos;
        } pessoas[] = {
            {1, "Zélia", "F", "S", "1985-02-01", {1, 2}},   // all criteria
            {2, "Ana", "F", "S", "1990-12-31", {1, 2, 3}},  // all criteria, last day of the range
            {3, "Bruna", "F", "N", "1985-06-01", {1, 2}},   // not marked
            {4, "Carla", "F", "S", "1979-12-31", {1, 2}},   // born too early
            {5, "Davi", "M", "S", "1985-06-01", {1, 2}},    // a man
            {6, "Edna", "f", "S", "1986-03-03", {1}},       // one of the two groups
            {7, "Fabi", "F", "S", "1987-11-20", {}},        // no group
            {8, "Álvaro", "M", "N", nullptr, {3}},
        };
        for (const P& p : pessoas) {
            // Values are bound to the ? placeholders. A null nascimento becomes an empty QVariant,
            // so person 8's dtnascimento is null.
            con_.Executar(
                "insert into CLIENTES (numero, nome, nome_sem_acento, sexo, sel, dtnascimento) "
                "values (?, ?, ?, ?, ?, ?)",
                {p.numero, QString::fromUtf8(p.nome), QString::fromUtf8(p.nome).toUpper(),
                 QString::fromUtf8(p.sexo), QString::fromUtf8(p.sel),
                 p.nascimento ? QVariant(QDate::fromString(p.nascimento, Qt::ISODate)) : QVariant()});
            // One CLIENTES_GRUPOS row per group; person 7 gets none, and person 2 gets three.
            for (int g : p.grupos)
                con_.Executar("insert into CLIENTES_GRUPOS (numero_cliente, numero_grupo) values (?, ?)",
                              {p.numero, g});
        }
    }
    // The connection is closed before the base class tears down the database it opened.
    void TearDown() override {
        con_.Fechar();
        BancoTeste::TearDown();
    }
    // Runs the filtered selection and returns numero in the order the rows arrive, so the
    // assertions also check the ordering.
    QList<int> Pessoas(const Criterios_Filtro& c) {
        auto rs = Selecao_Filtrada(con_, Monta_Filtro(c));
        QList<int> r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Campo("numero").toInt();
        return r;
    }
    // Marks the list as used with the given groups and mode, and orders by numero so results read
    // in number order.
    static Criterios_Filtro Grupos(std::initializer_list<int> g, Modo_Grupos modo) {
        Criterios_Filtro c;
        c.lista_grupos_ativa = true;
        c.grupos = g;
        c.modo_grupos = modo;
        c.ordem1 = "numero";
        return c;
    }
    db::Conexao con_;
};

// With groups 1 and 2, only Zélia and Ana pass. Ana's birth date equals the upper bound, so the
// range is inclusive. Carla was born before it, Bruna is unmarked, Davi is male, Edna has only
// group 1 and Fabi has none. Ordering by name puts Ana first.
TEST_F(FiltroBanco, ExemploDaAsMulheresMarcadasNascidasNoIntervaloNosDoisGrupos) {
    Criterios_Filtro c = Exemplo();
    c.grupos = {1, 2};
    EXPECT_EQ(Pessoas(c), QList<int>({2, 1}));  // Ana, Zélia: by name
    // The result is updatable, one row per person, with every column.
    const Filtro_Montado f = Monta_Filtro(c);
    // Opens the same statement and parameters directly, to check that the filtered result can be
    // edited.
    auto rs = db::Recordset::Dynaset(con_, f.sql, f.parametros);
    EXPECT_TRUE(rs.Atualizavel());
    EXPECT_TRUE(rs.TemCampo("usuario"));
    // Moves from Ana's row to Zélia's, so the update at the end must land on numero 1.
    rs.MoveNext();
    rs.Edit();
    rs.DefinirCampo("observacao", "editada");
    rs.Update();
    EXPECT_EQ(con_.Valor("select observacao from CLIENTES where numero = 1").toString(), "editada");
}

// The whole register comes back in stored order; here that equals insertion order, 1 to 8.
TEST_F(FiltroBanco, RegistroInteiroNaOrdemGuardadaEAtualizavel) {
    auto rs = Selecao_Registro(con_);
    EXPECT_TRUE(rs.Atualizavel());
    QList<int> r;
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.Campo("numero").toInt();
    EXPECT_EQ(r, QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(FiltroBanco, GruposSomarPertencerESemGrupo) {
    // With "Pertencem a", one group needs one match, but groups {1,2,3} admit only Ana, who has
    // all three. So the threshold grows with the number of groups: people in just 1 and 2 are left
    // out.
    EXPECT_EQ(Pessoas(Grupos({3}, Modo_Grupos::Pertencem_a)), QList<int>({2, 8}));
    EXPECT_EQ(Pessoas(Grupos({1, 2, 3}, Modo_Grupos::Pertencem_a)), QList<int>({2}));
    // Summing groups 2 and 3 lists everyone in either group, each once: 1 to 5 from group 2, plus
    // 8 from group 3.
    EXPECT_EQ(Pessoas(Grupos({2, 3}, Modo_Grupos::Somar)), QList<int>({1, 2, 3, 4, 5, 8}));
    // "Sem Grupos" with rows selected sums them; with the list untouched keeps people without any.
    EXPECT_EQ(Pessoas(Grupos({3}, Modo_Grupos::Sem_Grupos)), QList<int>({2, 8}));
    // With the list untouched, Sem_Grupos keeps only Fabi, the one person with no group row.
    Criterios_Filtro semGrupos = Grupos({}, Modo_Grupos::Sem_Grupos);
    semGrupos.lista_grupos_ativa = false;
    EXPECT_EQ(Pessoas(semGrupos), QList<int>({7}));
    // Adding the Grupo option to "no groups" leaves nobody.
    semGrupos.opcao_grupo = true;
    EXPECT_EQ(Pessoas(semGrupos), QList<int>());
    // "Grupo" alone: everybody with some group, once each.
    Criterios_Filtro comGrupo = Grupos({}, Modo_Grupos::Somar);
    // The Grupo option with Somar and no groups lists every grouped person once: Ana appears once
    // despite three rows, and Fabi is absent.
    comGrupo.opcao_grupo = true;
    EXPECT_EQ(Pessoas(comGrupo), QList<int>({1, 2, 3, 4, 5, 6, 8}));
}

// "Grupo" with no group chosen: people with some group; with "Pertencem a", two groups or more.
TEST_F(FiltroBanco, OpcaoGrupoSemGrupoEscolhido) {
    // The Grupo option with no group chosen: "pertencem a" keeps people with at least two group
    // rows (1 to 5). This drops Edna and Álvaro, who have one each; "so os marcados" further drops
    // Bruna.
    struct Caso {
        const char* nome;
        Modo_Grupos modo;
        bool lista_clicada;
        Marca_Filtro marca;
        QList<int> pessoas;
    } casos[] = {
        {"somar", Modo_Grupos::Somar, false, Marca_Filtro::Todos, {1, 2, 3, 4, 5, 6, 8}},
        {"pertencem a", Modo_Grupos::Pertencem_a, false, Marca_Filtro::Todos, {1, 2, 3, 4, 5}},
        {"pertencem a, lista clicada sem selecao",
         Modo_Grupos::Pertencem_a,
         true,
         Marca_Filtro::Todos,
         {1, 2, 3, 4, 5}},
        {"pertencem a, so os marcados",
         Modo_Grupos::Pertencem_a,
         false,
         Marca_Filtro::Marcados,
         {1, 2, 4, 5}},
        {"sem grupos", Modo_Grupos::Sem_Grupos, false, Marca_Filtro::Todos, {}},
    };
    // Every case starts from the Grupos helper, so results are ordered by numero.
    for (const Caso& caso : casos) {
        Criterios_Filtro c = Grupos({}, caso.modo);
        c.lista_grupos_ativa = caso.lista_clicada;
        c.marca = caso.marca;
        c.opcao_grupo = true;
        EXPECT_EQ(Pessoas(c), caso.pessoas) << caso.nome;
    }
}

TEST_F(FiltroBanco, DatasMesesESexo) {
    Criterios_Filtro c;
    c.ordem1 = "numero";
    // Both ends are inclusive: Zélia, born on the first day, and Bruna and Davi, born on the last,
    // are all included.
    c.nascimento1 = "01/02/1985";
    c.nascimento2 = "01/06/1985";
    EXPECT_EQ(Pessoas(c), QList<int>({1, 3, 5}));
    // A reversed range is not swapped; it matches nobody.
    c.nascimento1 = "01/06/1985";
    c.nascimento2 = "01/02/1985";
    EXPECT_EQ(Pessoas(c), QList<int>());
    c.usar_mes = true;  // months 06 to 02: no wrap around the year end
    EXPECT_EQ(Pessoas(c), QList<int>());
    // Months 11 to 12 match Ana and Carla (December) and Fabi (November). Álvaro's null date
    // matches neither bound.
    c.nascimento1 = "30/11/2020";
    c.nascimento2 = "01/12/1900";  // months 11 to 12, days and years ignored
    EXPECT_EQ(Pessoas(c), QList<int>({2, 4, 7}));
    Criterios_Filtro s;
    s.sexo = "F";
    s.ordem1 = "nome";
    // The sex comparison accepts Edna's lowercase "f", and the order is Ana, Bruna, Carla, Edna,
    // Fabi, Zélia.
    EXPECT_EQ(Pessoas(s), QList<int>({2, 3, 4, 6, 7, 1}));  // "f" counts; Zélia last
    s.ordem1 = "";
    s.ordem2 = "dtnascimento";
    // An empty ordem1 is skipped, and ordem2 alone sorts by birth date: 1979 (Carla) up to 1990
    // (Ana).
    EXPECT_EQ(Pessoas(s), QList<int>({4, 1, 3, 6, 7, 2}));
}

}  // namespace
}  // namespace vestrel::teste
