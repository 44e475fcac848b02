// Searching the register: the criteria of the search panel, the name index they use, and
// errors of the engine that must not read as "not found".

#include "core/Busca_Pessoas.h"
#include "core/ProcedimentosTexto.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_banco_apoio.h"

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// Each test gets a new register with seven people whose names mix accents, letter case, a
// non-ASCII first letter and bracket characters, so every search criterion below has names it
// should find and names it should not.
class BuscaPessoas : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
        // Person n gets number n in this order (Álvaro Souza is 1, Ana Maria is 7) and observation
        // "obs n". The expected lists in the tests are these numbers.
        const char* nomes[] = {"Álvaro Souza", "ALVARO lima", "Alvo",     "Ñandu",
                               "alvarez",      "Zé [x]",      "Ana Maria"};
        int n = 0;
        for (const char* nome : nomes) {
            const QString t = QString::fromUtf8(nome);
            // nome_sem_acento holds Tira_Acentos of the name. The name criteria compare against
            // this column, which is why "ÁLVA" and "alvaro " both reach Álvaro Souza.
            con_.Executar(QStringLiteral("INSERT INTO CLIENTES (numero, nome, nome_sem_acento, sel, "
                                         "observacao) VALUES (?, ?, ?, 'N', ?)"),
                          {++n, t, Tira_Acentos(t), QStringLiteral("obs %1").arg(n)});
        }
        // Runs after the inserts, so the name index covers every row before any test searches.
        Garante_Indice_Busca(con_);
    }
    void TearDown() override {
        // The connection is closed before the base fixture's teardown runs, so it does not outlive
        // that cleanup.
        con_.Fechar();
        BancoTeste::TearDown();
    }
    // Numbers of every person the search finds, in stored order.
    QList<int> Acha(Campo_Busca campo, const QString& texto, bool qualquerParte) {
        db::Recordset rs = db::Recordset::Tabela(con_, QStringLiteral("CLIENTES"));
        const Criterio_Busca c = Monta_Criterio_Busca(campo, texto, qualquerParte);
        QList<int> achados;
        // The first call, with true, starts the search. Each later call, with false, moves on from
        // the current row. The loop reads numero while rs stands on a match and stops at the first
        // false.
        for (bool ok = Procura_Pessoa(rs, c, true); ok; ok = Procura_Pessoa(rs, c, false))
            achados << rs.Campo(QStringLiteral("numero")).toInt();
        return achados;
    }
    db::Conexao con_;
};

TEST_F(BuscaPessoas, CriteriosDoPainelDeBusca) {
    // Worked cases: "ar" anywhere gives 1, 2, 5 and 7 (Maria holds "ar"). "al?o" gives only Alvo,
    // because ? takes one character. "[x" finds nothing, not even "Zé [x]". " 4abc" reads as
    // number 4.
    const struct {
        const char* nome;
        Campo_Busca campo;
        const char* texto;
        bool qualquerParte;
        QList<int> esperados;
    } casos[] = {
        {"inicio sem acento e sem caixa", Campo_Busca::Nome, "alvaro ", false, {1, 2}},
        {"inicio com acento digitado", Campo_Busca::Nome, "ÁLVA", false, {1, 2, 5}},
        {"inicio nao ascii", Campo_Busca::Nome, "ñan", false, {4}},
        {"inicio vazio acha todos", Campo_Busca::Nome, "", false, {1, 2, 3, 4, 5, 6, 7}},
        {"qualquer parte", Campo_Busca::Nome, "ar", true, {1, 2, 5, 7}},
        {"coringa digitado", Campo_Busca::Nome, "al?o", true, {3}},
        {"colchete sem fim nao acha nada", Campo_Busca::Nome, "[x", true, {}},
        {"numero no inicio do texto", Campo_Busca::Numero, " 4abc", false, {4}},
        {"observacao", Campo_Busca::Observacao, "OBS 6", false, {6}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Acha(c.campo, QString::fromUtf8(c.texto), c.qualquerParte), c.esperados) << c.nome;
}

TEST_F(BuscaPessoas, BuscaPeloInicioDoNomeUsaOIndice) {
    const Criterio_Busca c = Monta_Criterio_Busca(Campo_Busca::Nome, QStringLiteral("lucia mag"), false);
    QString plano;
    // The last column of each plan row is its detail text. The rows are joined so the whole plan
    // can be searched and printed.
    for (const QVariantList& l : con_.Linhas(
             QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM CLIENTES WHERE (%1)").arg(c.condicao),
             c.valores))
        plano += l.last().toString() + QLatin1Char('\n');
    // Seeing busca_nome in the plan means the condition from Monta_Criterio_Busca can be served by
    // the index on upper(nome_sem_acento). No row needs to match "lucia mag" for this.
    EXPECT_TRUE(plano.contains(QStringLiteral("busca_nome"))) << plano.toStdString();
    // The index is made once and stays readable by the engine's own tools (no function of ours).
    EXPECT_TRUE(Garante_Indice_Busca(con_));
    EXPECT_EQ(con_.Valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'CLIENTES.busca_nome'"))
                  .toString(),
              QStringLiteral("CREATE INDEX \"CLIENTES.busca_nome\" ON CLIENTES (upper(nome_sem_acento))"));
}

// A missing number gives an empty recordset, not an error.
TEST_F(BuscaPessoas, SelecaoDeUmaPessoaSoTrazEla) {
    db::Recordset rs = Selecao_Pessoa(con_, 4);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Campo(QStringLiteral("nome")).toString(), QString::fromUtf8("Ñandu"));
    EXPECT_EQ(rs.Campo(QStringLiteral("observacao")).toString(), QStringLiteral("obs 4"));
    EXPECT_EQ(Selecao_Pessoa(con_, 99).RecordCount(), 0);
}

TEST_F(BuscaPessoas, ErroDoBancoNaoViraNaoEncontrado) {
    db::Recordset rs = db::Recordset::Tabela(con_, QStringLiteral("CLIENTES"));
    // The recordset is opened before its table is renamed away. Procura_Pessoa's query then fails,
    // and the test requires db::ErroBanco to come out instead of a false that would read as "no
    // match".
    con_.Executar(QStringLiteral("DROP INDEX \"CLIENTES.busca_nome\""));
    con_.Executar(QStringLiteral("ALTER TABLE CLIENTES RENAME TO OUTRA"));
    EXPECT_THROW(
        Procura_Pessoa(rs, Monta_Criterio_Busca(Campo_Busca::Nome, QStringLiteral("a"), false), true),
        db::ErroBanco);
}

}  // namespace
