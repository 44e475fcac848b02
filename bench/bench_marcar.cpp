// Speed of the marking window, the name chooser and the backup copy on 100,000 people:
// opening each window and painting its first page, "&*" over the whole list (beside one
// statement marking the whole table), and the backup copy of the database beside a plain copy
// of its file.

#include "apoio_bench.h"
#include "core/Banco.h"
#include "core/BancoMenu.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Lista_Selecao.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "register/frmMarcar.h"
#include "register/frmNomes.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <random>

using namespace vestrel;

namespace {

// The register's size comes from bench::Tamanho applied to 100,000. BM_Marcar_Todos_Toda_Listagem
// checks its marked count against this same value.
const int kPessoas = bench::Tamanho(100000);

// Each name is one first name from these 28 and two surnames from the 18 below, so there are 28 ×
// 18 × 18 = 9,072 combinations. Over 100,000 people, names repeat many times, and the accented
// ones go through Tira_Acentos.
const char* const kNomes[] = {"Maria", "José",     "Ana",     "João",   "Antônio", "Francisca", "Carlos",
                              "Paulo", "Adriana",  "Lucas",   "Luiz",   "Juliana", "Márcia",    "Pedro",
                              "Aline", "Marcos",   "Gabriel", "Sandra", "Rafael",  "Camila",    "Daniel",
                              "Bruno", "Patrícia", "Letícia", "Thiago", "Mônica",  "André",     "Lúcia"};
const char* const kSobrenomes[] = {"Silva", "Santos", "Oliveira", "Souza",     "Rodrigues", "Ferreira",
                                   "Alves", "Lima",   "Gomes",    "Costa",     "Rocha",     "Araújo",
                                   "Melo",  "Dias",   "Simões",   "Gonçalves", "Brandão",   "Falcão"};

// Built once: a temporary folder, a database file in it filled with kPessoas full records, and
// that database opened as the program's current one.
struct Ambiente {
    QTemporaryDir pasta;
    QString banco;

    Ambiente() {
        // Points the global data folder at the temporary folder, ending in '/'. QTemporaryDir
        // removes the folder and all it holds when the Ambiente is destroyed.
        Pasta_Dados = pasta.path() + QLatin1Char('/');
        banco = pasta.filePath(QStringLiteral("cem_mil.dbk"));
        Cria_Banco_Arquivo(banco);
        {
            // A register of full records: the copy's size is what a real one would be.
            db::Conexao con = db::Conexao::Abrir(banco, Config().senha_banco);
            // A fixed seed makes every run build the same register, so timings from different runs
            // compare.
            std::mt19937 g(20261214);
            // Picks one element of either array with equal chance, using std::size for its count.
            // It reads the element as UTF-8 because the names carry accents.
            auto sorteia = [&g](const auto& lista) {
                return QString::fromUtf8(
                    lista[std::uniform_int_distribution<size_t>(0, std::size(lista) - 1)(g)]);
            };
            // All the inserts share one transaction, confirmed once after the loop.
            db::Transacao t(con);
            for (int n = 1; n <= kPessoas; ++n) {
                const QString nome = sorteia(kNomes) + QLatin1Char(' ') + sorteia(kSobrenomes) +
                                     QLatin1Char(' ') + sorteia(kSobrenomes);
                const QString email = nome.section(QLatin1Char(' '), 0, 0).toLower() + QString::number(n) +
                                      QStringLiteral("@exemplo.com.br");
                // Every row starts with sel 'N', so nobody is marked. The matrícula is 100000 + n,
                // e.g. "100001" for n = 1.
                con.Executar(
                    QStringLiteral(
                        "insert into CLIENTES (numero, nome, nome_sem_acento, sel, rua, numero_casa, "
                        "cidade, bairro, estado, pais, cep, telefone1, email, dominio, dtnascimento, "
                        "dtcadastro, matricula) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                    {n, nome, Tira_Acentos(nome).toUpper(), QStringLiteral("N"),
                     QStringLiteral("Sete de Setembro"), QString::number(g() % 3000 + 1),
                     QStringLiteral("São Paulo"), QStringLiteral("Centro"), QStringLiteral("SP"),
                     QStringLiteral("Brasil"), QStringLiteral("01310-100"),
                     QStringLiteral("9%1-%2").arg(g() % 9000 + 1000).arg(g() % 9000 + 1000), email,
                     Dominio_Email(email), QDate(1940, 1, 1).addDays(g() % 25000),
                     QDate(2020, 1, 1).addDays(g() % 2000), QString::number(100000 + n)});
            }
            t.Confirmar();
        }
        // The connection above was closed at the end of its block. From here on, the windows and
        // the benchmarks reach the database through Db_Atual.
        Abre_Banco(banco);
    }
};

// A function-local static, so the register is built on the first call. Each benchmark calls this
// before its timed loop, so building the register is never timed.
Ambiente& Amb() {
    static Ambiente a;
    return a;
}

// Showing the window and running the pending events paints its first page inside the measured
// time.
void Pinta(QWidget& janela) {
    janela.show();
    QCoreApplication::processEvents();
}

// Each iteration times building the window, painting it and destroying it. DoNotOptimize keeps the
// row count from being dropped.
void BM_Marcar_Abre(benchmark::State& state) {
    Amb();
    for (auto _ : state) {
        frmMarcar j;
        Pinta(j);
        benchmark::DoNotOptimize(j.Lista()->Linhas());
    }
}
BENCHMARK(BM_Marcar_Abre)->Unit(benchmark::kMillisecond)->UseRealTime();

// "&*" with "&Toda listagem" on a list where nobody is marked: every person is stored.
void BM_Marcar_Todos_Toda_Listagem(benchmark::State& state) {
    Amb();
    for (auto _ : state) {
        // Unmarking everyone, building the window and choosing option 1 are kept out of the
        // timing; only the click is measured.
        state.PauseTiming();
        Db_Atual->Executar(QStringLiteral("update CLIENTES set sel = 'N'"));
        auto j = std::make_unique<frmMarcar>();
        Pinta(*j);
        j->optAplicar[1]->setChecked(true);
        state.ResumeTiming();
        j->cmdTodos->click();
        state.PauseTiming();
        // The run is reported as failed unless every one of the kPessoas rows ended with sel 'S'.
        if (Db_Atual->Valor(QStringLiteral("select count(*) from CLIENTES where sel = 'S'")).toInt() !=
            kPessoas)
            state.SkipWithError("not everyone was marked");
        // The window is destroyed with the timer paused.
        j.reset();
        state.ResumeTiming();
    }
}
// A fixed 5 iterations, because each one rewrites every row twice.
BENCHMARK(BM_Marcar_Todos_Toda_Listagem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Nomes_Abre(benchmark::State& state) {
    Amb();
    for (auto _ : state) {
        frmNomes j;
        Pinta(j);
        benchmark::DoNotOptimize(j.Lista()->Linhas());
    }
}
BENCHMARK(BM_Nomes_Abre)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Copia_Banco(benchmark::State& state) {
    // The copy is removed after each iteration, untimed, so every copy starts with no destination
    // file.
    const QString destino = Amb().pasta.filePath(QStringLiteral("copia.dbk"));
    for (auto _ : state) {
        Copia_Banco(Amb().banco, destino);
        state.PauseTiming();
        QFile::remove(destino);
        state.ResumeTiming();
    }
    // File size in bytes divided by 1,048,576: 52,428,800 bytes reports 50 MiB.
    state.counters["MiB"] = static_cast<double>(QFile(Amb().banco).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Copia_Banco)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: a plain copy of the same file, and the copy as a procedure that copies the
// file must make it (the database closed, the file copied, the database opened again).
void BM_Copia_Arquivo(benchmark::State& state) {
    const QString destino = Amb().pasta.filePath(QStringLiteral("copia_simples.dbk"));
    for (auto _ : state) {
        // QFile::copy refuses to overwrite an existing file, which is why the destination is
        // removed after each pass.
        if (!QFile::copy(Amb().banco, destino))
            state.SkipWithError("copy failed");
        state.PauseTiming();
        QFile::remove(destino);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Copia_Arquivo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Copia_Arquivo_Fechando_O_Banco(benchmark::State& state) {
    const QString destino = Amb().pasta.filePath(QStringLiteral("copia_simples.dbk"));
    for (auto _ : state) {
        // Closing, copying and reopening are all timed. A failed copy or a failed reopen marks the
        // run as failed.
        Fecha_Banco();
        if (!QFile::copy(Amb().banco, destino) || !Abre_Banco(Amb().banco))
            state.SkipWithError("copy failed");
        state.PauseTiming();
        QFile::remove(destino);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Copia_Arquivo_Fechando_O_Banco)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: every person of the table marked by one statement (the main window's
// "Marcar Todos").
void BM_Marcar_Todos_Tabela(benchmark::State& state) {
    Amb();
    for (auto _ : state) {
        state.PauseTiming();
        Db_Atual->Executar(QStringLiteral("update CLIENTES set sel = 'N'"));
        state.ResumeTiming();
        // The timing covers one update of the whole table plus its commit; the reset before it is
        // untimed.
        db::Transacao t(Db_Atual);
        Db_Atual->Executar(QStringLiteral("update CLIENTES set sel = 'S'"));
        t.Confirmar();
    }
}
BENCHMARK(BM_Marcar_Todos_Tabela)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

// A QApplication must exist before any window is made. The pt-BR locale and the silent services
// answering Nao are set up before the configuration is loaded. The database is closed before the
// services are removed.
int main(int argc, char** argv) {
    bench::Casa_Temporaria casa;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    bench::Servicos_Mudos servicos(Resposta::Nao);
    DefinirServicos(&servicos);
    Carrega_Configuracao();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Fecha_Banco();
    DefinirServicos(nullptr);
    return 0;
}
