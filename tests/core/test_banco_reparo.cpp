// Repair of a register whose table pages are damaged: every row that can still be read is kept,
// the losses are told, and no repair replaces an earlier repair's copy of the file.

#include "core/BancoMenu.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "tests/core/test_banco_apoio.h"
#include "tests/support/Registro_Danificado.h"

#include <QDir>
#include <QLocale>
#include <algorithm>
#include <set>

namespace vestrel::teste {
namespace {

constexpr int kPessoas = 10000;

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::set<qint64> Numeros(const db::Conexao& con, const QString& sql) {
    std::set<qint64> n;
    con.Percorrer(sql, [&](const QVariantList& l) { n.insert(l.first().toLongLong()); });
    return n;
}

std::set<qint64> Todos() {
    std::set<qint64> n;
    for (int i = 1; i <= kPessoas; ++i)
        n.insert(i);
    return n;
}

QString Milhar(qint64 n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

class ReparoDanificado : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        arquivo_ = Caminho(QStringLiteral("grande.dbk"));
        Copia_Registro_Grande(arquivo_, kSenhaTeste, kPessoas);
    }

    // Damages the pages and returns the rowids they held.
    std::set<qint64> Danifica(const std::vector<Pagina_Tabela>& paginas) {
        std::set<qint64> perdidas;
        for (const Pagina_Tabela& p : paginas) {
            Danifica_Pagina(arquivo_, p.numero);
            perdidas.insert(p.rowids.begin(), p.rowids.end());
        }
        return perdidas;
    }

    QString arquivo_;
};

// The first, a middle and the last page of the people, and a middle page of the memberships.
TEST_F(ReparoDanificado, GuardaTodaLinhaLegivelEDizQuantasSePerderam) {
    const std::vector<Pagina_Tabela> pessoas =
        Paginas_Tabela(arquivo_, kSenhaTeste, QStringLiteral("CLIENTES"));
    const std::vector<Pagina_Tabela> membros =
        Paginas_Tabela(arquivo_, kSenhaTeste, QStringLiteral("CLIENTES_GRUPOS"));
    ASSERT_GT(pessoas.size(), 100u);
    ASSERT_GT(membros.size(), 10u);
    const std::set<qint64> pessoasPerdidas =
        Danifica({pessoas.front(), pessoas[pessoas.size() / 2], pessoas.back()});
    const std::set<qint64> membrosPerdidos = Danifica({membros[membros.size() / 2]});
    ASSERT_TRUE(pessoasPerdidas.count(1) && pessoasPerdidas.count(kPessoas));
    const QByteArray danificado = Conteudo(arquivo_);

    // The indexes are whole, so the register opens; its damage shows when people are read.
    ASSERT_TRUE(Abre_Banco(arquivo_));
    EXPECT_THROW(Db_Atual->Valor(QStringLiteral("SELECT count(email) FROM CLIENTES")), db::ErroBanco);

    svc_.respostas.enqueue(Resposta::Sim);
    Repara_Banco();
    const QString copia = Pasta_Dados + QStringLiteral("bk.bak");
    EXPECT_EQ(
        svc_.UltimaMensagem().toStdString(),
        QStringLiteral("Reparar-Terminado\n\nO arquivo estava danificado. Não foi possível recuperar %1 "
                       "pessoas e %2 outros registros.\nO arquivo como estava antes do reparo foi "
                       "guardado em %3.")
            .arg(Milhar(static_cast<qint64>(pessoasPerdidas.size())),
                 Milhar(static_cast<qint64>(membrosPerdidos.size())), copia)
            .toStdString());
    ASSERT_TRUE(Banco_Aberto);
    EXPECT_EQ(Db_Atual->Valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // Exactly the people of the damaged pages are gone; every other one is there, whole.
    const std::set<qint64> todos = Todos();
    std::set<qint64> esperadas;
    std::set_difference(todos.begin(), todos.end(), pessoasPerdidas.begin(), pessoasPerdidas.end(),
                        std::inserter(esperadas, esperadas.end()));
    EXPECT_EQ(Numeros(Db_Atual, QStringLiteral("SELECT numero FROM CLIENTES")), esperadas);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), static_cast<int>(esperadas.size()));
    const qint64 meio = *esperadas.lower_bound(kPessoas / 2 + 200);
    const QVariantList linha =
        Db_Atual
            ->Linhas(QStringLiteral("SELECT nome, email, dtcadastro, rowid FROM CLIENTES "
                                    "WHERE numero = ?"),
                     {meio})
            .value(0);
    ASSERT_EQ(linha.size(), 4);
    EXPECT_EQ(linha.at(0).toString(), QStringLiteral("Pessoa Número %1 da Silva").arg(meio));
    EXPECT_EQ(linha.at(1).toString(), QStringLiteral("pessoa%1@exemplo.com.br").arg(meio));
    EXPECT_EQ(linha.at(2).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(linha.at(3).toLongLong(), meio);  // the stored order stays
    EXPECT_EQ(Db_Atual->Valor(QStringLiteral("SELECT count(*) FROM CLIENTES_GRUPOS")).toInt(),
              kPessoas - static_cast<int>(membrosPerdidos.size()));
    // The indexes are rebuilt.
    EXPECT_EQ(
        Db_Atual->Valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'")).toInt(),
        6);
    EXPECT_EQ(Conteudo(copia), danificado);

    // A second repair keeps the first one's copy and makes its own under a new name.
    const QByteArray reparado = Conteudo(arquivo_);
    svc_.respostas.enqueue(Resposta::Sim);
    Repara_Banco();
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Reparar-Terminado"));
    EXPECT_EQ(Conteudo(copia), danificado);
    EXPECT_EQ(Conteudo(Pasta_Dados + QStringLiteral("bk-002.bak")), reparado);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), static_cast<int>(esperadas.size()));
}

// Without a readable index nothing tells exactly how many rows a damaged page held: the
// readable ones are still all kept, and the message gives the bounds (one row at least per
// damaged place, at most the rowids up to the next readable row; no bound past the last one).
TEST_F(ReparoDanificado, SemIndiceLegivelGuardaOQueLeEDizOsLimites) {
    const std::vector<Pagina_Tabela> membros =
        Paginas_Tabela(arquivo_, kSenhaTeste, QStringLiteral("CLIENTES_GRUPOS"));
    ASSERT_GT(membros.size(), 10u);
    const Pagina_Tabela a = membros[1], b = membros[membros.size() / 3], ultima = membros.back();
    const int raizIndice = Pagina_Raiz(arquivo_, kSenhaTeste, QStringLiteral("CLIENTES_GRUPOS.ind1"));
    const int logradouros = Pagina_Raiz(arquivo_, kSenhaTeste, QStringLiteral("LOGRADOUROS"));
    ASSERT_GT(raizIndice, 1);
    const qint64 entre = static_cast<qint64>(a.rowids.size() + b.rowids.size());
    const struct {
        const char* nome;
        std::vector<Pagina_Tabela> paginas;
        bool logradouros;  // the one page of a table without an index, damaged too
        QString perdidos;
    } casos[] = {
        {"two middle pages",
         {a, b},
         false,
         QStringLiteral("entre 2 e %1 outros registros").arg(Milhar(entre))},
        {"and the last page, and a table without an index",
         {a, b, ultima},
         true,
         QStringLiteral("pelo menos 4 outros registros")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(Pasta_Dados + QStringLiteral("bk.bak"));
        Copia_Registro_Grande(arquivo_, kSenhaTeste, kPessoas);
        const std::set<qint64> perdidos = Danifica(c.paginas);
        Danifica_Pagina(arquivo_, raizIndice);
        if (c.logradouros)
            Danifica_Pagina(arquivo_, logradouros);

        ASSERT_TRUE(Abre_Banco(arquivo_));  // the people read well: the register opens
        svc_.respostas.enqueue(Resposta::Sim);
        Repara_Banco();
        EXPECT_EQ(
            svc_.UltimaMensagem().toStdString(),
            QStringLiteral("Reparar-Terminado\n\nO arquivo estava danificado. Não foi possível recuperar "
                           "%1.\nO arquivo como estava antes do reparo foi guardado em %2.")
                .arg(c.perdidos, Pasta_Dados + QStringLiteral("bk.bak"))
                .toStdString());
        ASSERT_TRUE(Banco_Aberto);
        EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), kPessoas);
        std::set<qint64> esperados;
        for (const Pagina_Tabela& p : membros)
            for (qint64 r : p.rowids)
                if (!perdidos.count(r))
                    esperados.insert(r);
        EXPECT_EQ(Numeros(Db_Atual, QStringLiteral("SELECT rowid FROM CLIENTES_GRUPOS")), esperados);
        EXPECT_EQ(Db_Atual->Valor(QStringLiteral("SELECT count(*) FROM LOGRADOUROS")).toInt(),
                  c.logradouros ? 0 : 12);
        Fecha_Banco();
    }
}

}  // namespace
}  // namespace vestrel::teste
