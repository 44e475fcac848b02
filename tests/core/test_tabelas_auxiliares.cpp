// Groups and street types kept by name: checks of a typed name, numbering, renaming, the
// disable-or-delete of a group, and the keys F5 to F8.

#include "core/Tabelas_Auxiliares.h"
#include "core/Teclas_Grupos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_banco_apoio.h"

namespace vestrel::teste {
namespace {

// Each test gets its own connection, opened in SetUp on the database NovoBanco gives. TearDown
// closes that connection before the base class tears down.
class TabelasAuxiliares : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
    }
    void TearDown() override {
        con_.Fechar();
        BancoTeste::TearDown();
    }
    // Turns each row into "numero:nome", adding "(d)" when the row is disabled. For example, group
    // 2 named ALUNOS and disabled gives "2:ALUNOS(d)". One list comparison then checks order,
    // numbers, names and state together.
    QStringList Nomes(const QList<Linha_Auxiliar>& linhas) const {
        QStringList r;
        for (const auto& l : linhas)
            r << QStringLiteral("%1:%2%3").arg(l.numero).arg(l.nome, l.desabilitado ? "(d)" : "");
        return r;
    }
    db::Conexao con_;
};

// Recusa_Nome answers an empty string when it accepts a name, or else the refusal to show.
// `proprio` is the number of the row being renamed. With it, the row's own name in other capitals
// is accepted, and another row's name is still refused.
TEST_F(TabelasAuxiliares, NomeRecusadoOuAceitoComoDigitado) {
    const auto& g = Tabela_Grupos();
    const auto& l = Tabela_Logradouros();
    struct Caso {
        const Tabela_Nomes* t;
        QString nome;
        std::optional<int> proprio;
        QString recusa;
    } casos[] = {
        {&g, "funcionários", {}, "Nome do grupo já existe."},
        {&g, "Funcionarios", {}, "Nome do grupo já existe."},  // accents do not make a new name
        {&g, "alunos", 1, "Nome do grupo já existe."},         // rename onto another group
        {&g, "alunos", 2, ""},                                 // its own name in other capitals
        {&g, "Funcionários ", {}, ""},                         // a trailing blank is another name
        {&g, "D'Ávila", {}, ""},
        {&g, QString(50, 'x'), {}, ""},
        {&g, QString(51, 'x'), {}, "O nome do grupo pode ter no máximo 50 caracteres."},
        {&l, "av.", {}, "Nome do logradouro já existe."},
        {&l, "Avenida.ab", {}, ""},
        {&l, "Avenida.abc", {}, "O nome do logradouro pode ter no máximo 10 caracteres."},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Recusa_Nome(con_, *c.t, c.nome, c.proprio), c.recusa) << c.nome.toStdString();
    // A name of blanks alone is refused as empty, while " R " passes with its blanks.
    EXPECT_EQ(Recusa_Nome_Vazio(g, "   "), "Preencher o nome do grupo.");
    EXPECT_EQ(Recusa_Nome_Vazio(l, ""), "Preencher o nome do logradouro.");
    EXPECT_EQ(Recusa_Nome_Vazio(l, " R "), "");
}

// The new number is the largest plus one, so a gap is not reused. After 3 is deleted and 5 is
// added, the next number is 6, not 3. The name is stored exactly as typed, blanks included, with a
// blank situacao.
TEST_F(TabelasAuxiliares, NovosNumerosSeguemOMaiorEOsNomesEntramComoValores) {
    con_.Executar("delete from GRUPOS where numero = 3");
    con_.Executar("insert into GRUPOS (numero, nome, situacao) values (5, 'CINCO', ' ')");
    EXPECT_EQ(Inclui_Nome(con_, Tabela_Grupos(), " D'Ávila "), 6);
    EXPECT_EQ(con_.Valor("select nome from GRUPOS where numero = 6").toString(), " D'Ávila ");
    EXPECT_EQ(con_.Valor("select situacao from GRUPOS where numero = 6").toString(), " ");

    con_.Executar("delete from LOGRADOUROS");
    // An empty table starts numbering at 1.
    EXPECT_EQ(Inclui_Nome(con_, Tabela_Logradouros(), "Rua"), 1);

    // A name holding a quote and a semicolon is stored as given and the table stays readable, so
    // the name goes in as a value and not as SQL.
    Renomeia(con_, Tabela_Grupos(), 6, "O'Neil; drop table GRUPOS");
    EXPECT_EQ(Nomes(Le_Grupos(con_)),
              QStringList({"2:ALUNOS", "5:CINCO", "1:CLIENTES", "6:O'Neil; drop table GRUPOS"}));
}

// Rows marked 'd', with a null name or with a null situacao are all left out of the active list.
// The default order is by name, and Ordem_Grupos::Gravacao keeps the order in which the rows were
// stored.
TEST_F(TabelasAuxiliares, GruposAtivosPorNomeOuComoGravadosEGrupoAchadoPeloNome) {
    con_.Executar("insert into GRUPOS (numero, nome, situacao) values (9, 'ANTIGOS', 'd')");
    con_.Executar("insert into GRUPOS (numero, nome, situacao) values (7, 'BOLSISTAS', ' ')");
    con_.Executar("insert into GRUPOS (numero, nome, situacao) values (8, NULL, ' ')");
    con_.Executar("update GRUPOS set situacao = NULL where numero = 1");
    EXPECT_EQ(Nomes(Le_Grupos_Ativos(con_)), QStringList({"2:ALUNOS", "7:BOLSISTAS", "3:FUNCIONÁRIOS"}));
    EXPECT_EQ(Nomes(Le_Grupos_Ativos(con_, Ordem_Grupos::Gravacao)),
              QStringList({"2:ALUNOS", "3:FUNCIONÁRIOS", "7:BOLSISTAS"}));

    // Found by the database's text comparison (letter case aside, accented capitals too), disabled
    // groups too; otherwise made active after the largest number.
    struct Caso {
        const char* nome;
        int numero;
        bool criado;
    };
    const Caso casos[] = {{"alunos", 2, false},
                          {"funcionários", 3, false},
                          {"antigos", 9, false},
                          {"Formandos", 10, true},
                          {"formandos", 10, false}};
    // "Formandos" matches nothing, so it is created as 10, one past the largest number (9).
    // "formandos" then finds that row instead of making a second one.
    for (const Caso& c : casos) {
        const Grupo_Achado g = Grupo_do_Nome(con_, QString::fromUtf8(c.nome));
        EXPECT_EQ(g.numero, c.numero) << c.nome;
        EXPECT_EQ(g.criado, c.criado) << c.nome;
    }
    EXPECT_EQ(con_.Valor("select nome || '/' || situacao from GRUPOS where numero = 10").toString(),
              "Formandos/ ");
}

// 32767 is the highest number stored. The next insert fails with ErroBanco, the count stays at 4
// (three groups seeded plus this one), and no transaction is left open.
TEST_F(TabelasAuxiliares, NumeroAlemDe32767ERecusado) {
    con_.Executar("insert into GRUPOS (numero, nome, situacao) values (32767, 'ULTIMO', ' ')");
    EXPECT_THROW(Inclui_Nome(con_, Tabela_Grupos(), "Outro"), db::ErroBanco);
    EXPECT_EQ(con_.Valor("select count(*) from GRUPOS").toInt(), 4);
    EXPECT_FALSE(con_.EmTransacao());
}

// A group that has members is only disabled, and the call reports how many members it has. A group
// with none is deleted outright. The message keeps the double blank before the count.
TEST_F(TabelasAuxiliares, GrupoComMembrosFicaDesabilitadoEVazioEExcluido) {
    for (int p = 1; p <= 3; ++p) {
        InserePessoa(con_, p, QStringLiteral("P%1").arg(p));
        con_.Executar("insert into CLIENTES_GRUPOS (numero_cliente, numero_grupo) values (?, 2)", {p});
    }
    const auto comMembros = Desabilita_ou_Exclui_Grupo(con_, 2);
    EXPECT_FALSE(comMembros.excluido);
    EXPECT_EQ(comMembros.membros, 3);
    EXPECT_EQ(
        Mensagem_Grupo_Com_Membros(3),
        "O grupo ficou Desabilitado,\nmas não é possível excluir pois existem  3 pessoas associadas a ele.");

    const auto vazio = Desabilita_ou_Exclui_Grupo(con_, 1);
    EXPECT_TRUE(vazio.excluido);
    EXPECT_EQ(Nomes(Le_Grupos(con_)), QStringList({"2:ALUNOS(d)", "3:FUNCIONÁRIOS"}));

    // Enabling a group again stores a blank situacao.
    Define_Grupo_Desabilitado(con_, 2, false);
    EXPECT_EQ(con_.Valor("select situacao from GRUPOS where numero = 2").toString(), " ");
}

// The four slots stand for F5 to F8, and each holds a group number, with 0 meaning free. When a
// key is given to a group, the slot the group held before is freed, and the group that held that
// key loses it.
TEST_F(TabelasAuxiliares, TeclasMudamDeGrupoESaoSoltasQuandoOGrupoSai) {
    Teclas_Grupos t{1, 2, 0, 0};  // A(1) holds F5, B(2) holds F6
    Atribui_Tecla(t, 1, 1);       // F6 to A
    EXPECT_EQ(t, (Teclas_Grupos{0, 1, 0, 0}));
    EXPECT_EQ(Sufixos_Teclas(t, 1), " - (F6)");
    EXPECT_EQ(Sufixos_Teclas(t, 2), "");
    Atribui_Tecla(t, 1, 1);  // the key it already holds: nothing changes
    EXPECT_EQ(t, (Teclas_Grupos{0, 1, 0, 0}));

    // Sufixos_Teclas lists every key a group holds, in key order. Solta_Teclas frees every slot
    // holding the group.
    Teclas_Grupos varias{4, 0, 4, 3};  // stored settings may give one group several keys
    EXPECT_EQ(Sufixos_Teclas(varias, 4), " - (F5) - (F7)");
    Solta_Teclas(varias, 4);
    EXPECT_EQ(varias, (Teclas_Grupos{0, 0, 0, 3}));

    // The slots are saved as FKey1 to FKey4 in the "config" section, zeros included.
    Grava_Teclas({0, 4, 0, 7});
    EXPECT_EQ(Config_Ler("config", "FKey2"), "4");
    EXPECT_EQ(Config_Ler("config", "FKey4"), "7");
    EXPECT_EQ(Config_Ler("config", "FKey1"), "0");
}

}  // namespace
}  // namespace vestrel::teste
