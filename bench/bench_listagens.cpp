// The full-record listing of a selection of 1,000 and of 100,000 people to a PDF file (A4),
// every person with an address, phones, e-mail, dates, two free fields and two groups.

#include "apoio_bench.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Listagens.h"
#include "core/Motor_Listagem.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <map>
#include <memory>

using namespace vestrel;

namespace {

// The same password is put in the configuration, used to make the file and used to open it.
const QString kSenha = QStringLiteral("senha-do-teste-de-listagem");

struct Ambiente {
    QTemporaryDir pasta;
    // Keyed by the number of people, so each size is made only once per process.
    std::map<int, QString> bancos;  // people -> database file
};

Ambiente& Amb() {
    static Ambiente a;
    return a;
}

// A database with `n` people (made once per size).
const QString& Banco_De(int n) {
    Ambiente& a = Amb();
    auto it = a.bancos.find(n);
    if (it != a.bancos.end())
        return it->second;
    // The configured password is set before the file is made.
    Config().senha_banco = kSenha;
    const QString caminho = a.pasta.filePath(QStringLiteral("listagem_%1.dbk").arg(n));
    Cria_Banco_Arquivo(caminho);
    db::Conexao con = db::Conexao::Abrir(caminho, kSenha);
    db::Transacao t(con, true);
    // Three groups are made, but each person is put only in groups 1 and 3.
    con.Executar(
        QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (1, 'Sócios', ' '), "
                       "(2, 'Diretoria', ' '), (3, 'Antigos', 'd')"));
    // numero_casa is i % 900, so person 1234 gets "334"; matricula is 100000 + i, so that person
    // gets "101234".
    for (int i = 1; i <= n; ++i) {
        con.Executar(QStringLiteral(
                         "INSERT INTO CLIENTES (numero, nome, nome_sem_acento, sexo, logradouro, rua, "
                         "numero_casa, cidade, estado, pais, cep, bairro, ddd, telefone1, celular, email, "
                         "sel, dtnascimento, dtcadastro, matricula, campo1, campo2) VALUES (?, ?, ?, 'F', "
                         "'R.', 'das Flores', ?, 'Recife', 'PE', 'Brasil', '50000-123', 'Boa Viagem', '81', "
                         "'3333-4444', '99999-0000', ?, 'N', '1990-05-17', '2020-01-15', ?, 'azul', 'sim')"),
                     {i, QStringLiteral("Maria da Conceição %1").arg(i),
                      QStringLiteral("MARIA DA CONCEICAO %1").arg(i), QString::number(i % 900),
                      QStringLiteral("maria%1@exemplo.com.br").arg(i), QString::number(100000 + i)});
        // Both group rows bind the same person number, once for each placeholder.
        con.Executar(QStringLiteral(
                         "INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (?, 1), (?, 3)"),
                     {i, i});
    }
    t.Confirmar();
    return a.bancos.emplace(n, caminho).first->second;
}

void BM_Ficha_Pdf(benchmark::State& state) {
    const int n = bench::Tamanho(static_cast<int>(state.range(0)));
    Config().senha_banco = kSenha;
    // Abre_Banco is called on the file made above; if it fails the benchmark is skipped and
    // nothing is timed.
    if (!Abre_Banco(Banco_De(n))) {
        state.SkipWithError("banco não abriu");
        return;
    }
    Dados_Ficha dados;
    // Labels Campo1 to Campo12 under the keys 1 to 12.
    for (int k = 1; k <= 12; ++k)
        dados.rotulos[k] = QStringLiteral("Campo%1").arg(k);
    dados.grupos = {{2, QStringLiteral("Diretoria")}, {1, QStringLiteral("Sócios")}};
    const QString pdf = Amb().pasta.filePath(QStringLiteral("ficha.pdf"));
    int paginas = 0;
    for (auto _ : state) {
        // A new writer is made on each iteration, so every iteration writes the PDF from scratch
        // over the same path.
        QPdfWriter w(pdf);
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6, 6, 6, 6),
                                    QPageLayout::Millimeter));
        // A fixed date keeps the output the same whatever day the benchmark runs.
        Motor_Listagem m(w, QStringLiteral("Clube Azul"), QDate(2026, 12, 14));
        m.Prepara_Impressao();
        Imp_Ficha(m, Rs_Clientes, dados, Fonte_Padrao_Impressora(), {});
        m.Termina_Impressao();
        paginas = m.Num_Pagina();
    }
    // The database is closed after the timed loop and before the counters are read.
    Fecha_Banco();
    // Marked as a rate, this is people per second of run time: n times the iteration count,
    // divided by the elapsed time.
    state.counters["pessoas_s"] =
        benchmark::Counter(double(n) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["paginas"] = paginas;
    state.counters["pdf_MiB"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
    state.counters["pico_memoria_MiB"] = double(bench::Pico_Memoria_KiB()) / 1024.0;
}
// One iteration per size. Making the database happens before the loop, so it is not part of the
// time.
BENCHMARK(BM_Ficha_Pdf)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    bench::Casa_Temporaria casa;
    QGuiApplication app(argc, argv);
    bench::Servicos_Mudos servicos(Resposta::Sim);
    servicos.impressora = true;
    DefinirServicos(&servicos);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DefinirServicos(nullptr);
    return 0;
}
