// Speed of the filter window on 100,000 people: a mark, two groups, a sex and a birth-date range
// sorted by name, applied through the window (the new selection handed to the main window, which
// shows its first person), and the same query run by the sqlcipher command-line tool.

#include "apoio_bench.h"
#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Filtro_Pessoas.h"
#include "core/Globais.h"
#include "core/ProcedimentosTexto.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "core/ui/CaixaMascara.h"
#include "core/ui/Janela_Principal.h"
#include "dialogs/frmFiltrar.h"
#include "register/frmEntrada.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <random>

using namespace vestrel;

namespace {

// The number of people the database is filled with, taken through bench::Tamanho; the insert loop
// numbers them from 1 up to this count.
const int kPessoas = bench::Tamanho(100000);

// Each name is one of these first names and two surnames drawn with replacement, so there are 28 x
// 20 x 20 = 11,200 possible names and 100,000 people repeat many of them; the accented ones give
// nome_sem_acento a value that differs from nome.
const char* const kNomes[] = {"Maria",    "José",    "Ana",     "João",   "Antônio", "Francisca", "Carlos",
                              "Paulo",    "Adriana", "Lucas",   "Luiz",   "Juliana", "Márcia",    "Pedro",
                              "Aline",    "Marcos",  "Gabriel", "Sandra", "Rafael",  "Camila",    "Daniel",
                              "Patrícia", "Bruno",   "Letícia", "Thiago", "Mônica",  "André",     "Lúcia"};
const char* const kSobrenomes[] = {"Silva",    "Santos",  "Oliveira", "Souza",  "Rodrigues",
                                   "Ferreira", "Alves",   "Lima",     "Gomes",  "Costa",
                                   "Ribeiro",  "Martins", "Carvalho", "Araújo", "Melo",
                                   "Barbosa",  "Rocha",   "Dias",     "Simões", "Gonçalves"};

// The criteria of the measured filter.
Criterios_Filtro Criterios() {
    // Monta_Filtro turns these into the statement run by BM_Filtro_Consulta; BM_Cli_Filtro writes
    // the same conditions by hand in SQL.
    Criterios_Filtro c;
    c.marca = Marca_Filtro::Marcados;
    c.lista_grupos_ativa = true;
    c.grupos = {2, 3};
    c.modo_grupos = Modo_Grupos::Somar;
    c.sexo = QStringLiteral("F");
    // Dates are given as day/month/year text; the hand-written SQL gives the same range as
    // 1970-01-01 to 1995-12-31.
    c.nascimento1 = QStringLiteral("01/01/1970");
    c.nascimento2 = QStringLiteral("31/12/1995");
    c.ordem1 = QStringLiteral("nome");
    return c;
}

// Built once by Amb() on first use: the temporary data folder, the filled database, whether
// sqlcipher is on the PATH and the entry window that loaded it.
struct Ambiente {
    QTemporaryDir pasta;
    QString banco;
    // BM_Cli_Filtro and BM_Cli_Partida skip with an error while this is false.
    bool temCli = false;
    int resultado = 0;
    std::unique_ptr<frmEntrada> janela;

    Ambiente() {
        // Moves the global data folder into the temporary folder, with a trailing slash, before
        // the database file is made there.
        Pasta_Dados = pasta.path() + QLatin1Char('/');
        banco = pasta.filePath(QStringLiteral("cem_mil.dbk"));
        Cria_Banco_Arquivo(banco);
        {
            // The connection lives in its own block, so it is closed before the entry window loads
            // the same file.
            db::Conexao con = db::Conexao::Abrir(banco, Config().senha_banco);
            // A fixed seed makes every run build the same people, so timings and the "pessoas"
            // counters compare across runs.
            std::mt19937 g(20261214);
            auto sorteia = [&g](const auto& lista) {
                return QString::fromUtf8(
                    lista[std::uniform_int_distribution<size_t>(0, std::size(lista) - 1)(g)]);
            };
            // Birth dates fall from 1950-01-01 up to 21,900 days later, about 60 years, so the
            // 1970 to 1995 range keeps about 26 of every 60 people.
            std::uniform_int_distribution<int> dia(0, 365 * 60);
            // A draw of 0 to 99 used as a percentage: below 50 gives sex F, below 30 gives sel
            // 'S'.
            std::uniform_int_distribution<int> cem(0, 99);
            // Every insert goes into one transaction, confirmed only after the last person.
            db::Transacao t(con);
            for (int n = 1; n <= kPessoas; ++n) {
                const QString nome = sorteia(kNomes) + QLatin1Char(' ') + sorteia(kSobrenomes) +
                                     QLatin1Char(' ') + sorteia(kSobrenomes);
                con.Executar(QStringLiteral("insert into CLIENTES (numero, nome, nome_sem_acento, sexo, sel, "
                                            "dtnascimento) values (?, ?, ?, ?, ?, ?)"),
                             {n, nome, Tira_Acentos(nome).toUpper(),
                              cem(g) < 50 ? QStringLiteral("F") : QStringLiteral("M"),
                              cem(g) < 30 ? QStringLiteral("S") : QStringLiteral("N"),
                              QDate(1950, 1, 1).addDays(dia(g))});
                // Groups 1 to 3: about 60% in one, 20% in two, the rest in none.
                const int sorte = cem(g);
                // Example: a draw of 4 gives group 1 + 4 % 3 = 2; a draw of 61 gives groups 2 and
                // 3; a draw of 62 gives groups 3 and 1. The two groups are always different.
                QList<int> grupos;
                if (sorte < 60)
                    grupos << 1 + sorte % 3;
                else if (sorte < 80)
                    grupos << 1 + sorte % 3 << 1 + (sorte + 1) % 3;
                for (int gr : grupos)
                    con.Executar(
                        QStringLiteral(
                            "insert into CLIENTES_GRUPOS (numero_cliente, numero_grupo) values (?, ?)"),
                        {n, gr});
            }
            t.Confirmar();
        }
        temCli = !QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty();
        janela = std::make_unique<frmEntrada>();
        // The window opens the filled database. The benchmarks below run against the database it
        // opens.
        janela->Carrega({banco});
    }
};

// Reset in main after the benchmarks, so the window and the temporary folder are freed while the
// QApplication still exists.
std::unique_ptr<Ambiente> ambiente;
Ambiente& Amb() {
    if (!ambiente)
        ambiente = std::make_unique<Ambiente>();
    return *ambiente;
}

// Sets the window's controls to the same filter as Criterios(). A group whose text matches no list
// item is simply left unselected.
void Marca_Na_Janela(frmFiltrar& f) {
    f.Option1[1]->setChecked(true);
    // Select adds each matching row to the current selection instead of replacing it, so both
    // groups end up selected.
    for (const QString& g : {QStringLiteral("ALUNOS"), QStringLiteral("FUNCIONÁRIOS")})
        for (int i = 0; i < f.lstGrupos3->count(); ++i)
            if (f.lstGrupos3->item(i)->text() == g)
                f.lstGrupos3->setCurrentRow(i, QItemSelectionModel::Select);
    f.cmbSexo->setCurrentText(QStringLiteral("F"));
    f.txtNascimento1->DefinirTexto(QStringLiteral("01/01/1970"));
    f.txtNascimento2->DefinirTexto(QStringLiteral("31/12/1995"));
    // findData returns -1 when no item holds "nome", and that clears the ordering choice.
    f.cmbCamposClassificacao1->setCurrentIndex(f.cmbCamposClassificacao1->findData(QStringLiteral("nome")));
}

// The whole command: the window built and filled, Apply, the new selection handed to the main
// window, which recounts and shows the first person.
void BM_Filtro_Janela(benchmark::State& state) {
    // The environment is built before the timed loop, so making the 100,000 people is never
    // measured.
    Amb();
    for (auto _ : state) {
        // The window is made inside the loop, so building it, filling it and applying the filter
        // are all timed on every iteration.
        frmFiltrar f(Principal() ? Principal()->Janela() : nullptr);
        Marca_Na_Janela(f);
        f.cmdEscolher_Click();
        benchmark::DoNotOptimize(Acesso_Selecao::Registros(Rs_Clientes).RecordCount());
    }
    state.counters["pessoas"] =
        Principal() ? Principal()->Total_Registros() : Acesso_Selecao::Registros(Rs_Clientes).RecordCount();
}
BENCHMARK(BM_Filtro_Janela)->Unit(benchmark::kMillisecond)->UseRealTime();

// The query alone: statement, keyset of the result and the first person's fields.
void BM_Filtro_Consulta(benchmark::State& state) {
    Amb();
    // The statement is built once, outside the loop, so only its execution and the reading of the
    // result are timed.
    const Filtro_Montado f = Monta_Filtro(Criterios());
    int n = 0;
    for (auto _ : state) {
        db::Recordset rs = db::Recordset::Dynaset(Db_Atual, f.sql, f.parametros);
        n = rs.RecordCount();
        // Reads a field of the current record, so the cost of fetching a row is part of the time.
        benchmark::DoNotOptimize(rs.Campo(QStringLiteral("nome")));
    }
    state.counters["pessoas"] = n;
}
BENCHMARK(BM_Filtro_Consulta)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same query through the command-line tool (process start and key derivation included),
// ordered with NOCASE since the tool has no accent-aware collation.
void BM_Cli_Filtro(benchmark::State& state) {
    if (!Amb().temCli)
        return state.SkipWithError("sqlcipher não instalado");
    const QString sql = QStringLiteral(
        "select * from CLIENTES where sel = 'S' and numero in (select numero_cliente from CLIENTES_GRUPOS "
        "where numero_grupo in (2, 3)) and sexo = 'F' COLLATE NOCASE and dtnascimento >= '1970-01-01' and "
        "dtnascimento <= '1995-12-31' order by nome COLLATE NOCASE;");
    for (auto _ : state) {
        QProcess p;
        // The database is passed as an argument. The key and the statements are written to the
        // tool's standard input.
        p.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), Amb().banco});
        p.waitForStarted();
        p.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\n%2\n")
                    .arg(Config().senha_banco, sql)
                    .toUtf8());
        // Closing standard input ends the batch, so the tool exits. The wait that follows has no
        // time limit.
        p.closeWriteChannel();
        p.waitForFinished(-1);
        benchmark::DoNotOptimize(p.readAllStandardOutput());
    }
}
BENCHMARK(BM_Cli_Filtro)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tool started with the key only: its fixed cost, to take off the figure above.
void BM_Cli_Partida(benchmark::State& state) {
    if (!Amb().temCli)
        return state.SkipWithError("sqlcipher não instalado");
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), Amb().banco});
        p.waitForStarted();
        // Only a one-row read after the key, so this figure is the process start plus opening the
        // key, to be taken off BM_Cli_Filtro's time.
        p.write(QStringLiteral(
                    "PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\nselect 1 from CLIENTES limit 1;\n")
                    .arg(Config().senha_banco)
                    .toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(-1);
        benchmark::DoNotOptimize(p.readAllStandardOutput());
    }
}
BENCHMARK(BM_Cli_Partida)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::Casa_Temporaria casa;
    QApplication app(argc, argv);
    // Brazilian Portuguese becomes the default locale before any window is built.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    bench::Servicos_Mudos servicos(Resposta::Nao);
    DefinirServicos(&servicos);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The environment, with its window, is freed before the services are removed and before the
    // QApplication is destroyed; widgets must not outlive the application object.
    ambiente.reset();
    DefinirServicos(nullptr);
    return 0;
}
