// Speed of the main window's commands on 100,000 people: search by name from the start and
// anywhere, search-next, marking the shown person (F9), "Marcar Todos" and the selection of the
// marked people. Each runs the window's own command, as a click would.

#include "apoio_bench.h"
#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/ProcedimentosTexto.h"
#include "core/Selecao_Banco.h"
#include "core/Servicos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "register/frmEntrada.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <random>

using namespace vestrel;

namespace {

// 100,000 people, or 1,000 in a smoke run.
const int kPessoas = bench::Tamanho(100000);

const char* const kNomes[] = {"Maria",    "José",    "Ana",     "João",   "Antônio", "Francisca", "Carlos",
                              "Paulo",    "Adriana", "Lucas",   "Luiz",   "Juliana", "Márcia",    "Pedro",
                              "Aline",    "Marcos",  "Gabriel", "Sandra", "Rafael",  "Camila",    "Daniel",
                              "Patrícia", "Bruno",   "Letícia", "Thiago", "Mônica",  "André",     "Lúcia"};
const char* const kSobrenomes[] = {
    "Silva", "Santos", "Oliveira", "Souza",     "Rodrigues", "Ferreira",  "Alves", "Pereira", "Lima",
    "Gomes", "Costa",  "Ribeiro",  "Martins",   "Carvalho",  "Araújo",    "Melo",  "Barbosa", "Cardoso",
    "Rocha", "Dias",   "Simões",   "Gonçalves", "Brandão",   "Magalhães", "Falcão"};

// Built once: it fills a fresh register, opens it in the main window and shows the first person.
struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<frmEntrada> janela;

    Ambiente() {
        // The data folder points into the throw-away folder, so the register never touches the
        // user's files.
        Pasta_Dados = pasta.path() + QLatin1Char('/');
        const QString caminho = pasta.filePath(QStringLiteral("cem_mil.dbk"));
        Cria_Banco_Arquivo(caminho);
        {
            // The key comes from the settings, which main loads before the first call to Amb().
            db::Conexao con = db::Conexao::Abrir(caminho, Config().senha_banco);
            // A fixed seed gives the same names on every run.
            std::mt19937 g(20261214);
            auto sorteia = [&g](const auto& lista) {
                return QString::fromUtf8(
                    lista[std::uniform_int_distribution<size_t>(0, std::size(lista) - 1)(g)]);
            };
            db::Transacao t(con);
            for (int n = 1; n <= kPessoas; ++n) {
                const QString nome = sorteia(kNomes) + QLatin1Char(' ') + sorteia(kSobrenomes) +
                                     QLatin1Char(' ') + sorteia(kSobrenomes);
                // Every tenth person (10, 20, …) is marked "S". `observacao` gets year 1990 + n %
                // 30, so n 45 gives "cliente desde 2005". `matricula` is zero-padded to six
                // digits, so n 45 gives "M-000045".
                con.Executar(
                    QStringLiteral("insert into CLIENTES (numero, nome, nome_sem_acento, sel, observacao, "
                                   "matricula) values (?, ?, ?, ?, ?, ?)"),
                    {n, nome, Tira_Acentos(nome), n % 10 == 0 ? QStringLiteral("S") : QStringLiteral("N"),
                     QStringLiteral("cliente desde %1").arg(1990 + n % 30),
                     QStringLiteral("M-%1").arg(n, 6, 10, QLatin1Char('0'))});
            }
            t.Confirmar();
        }
        // The window loads the new file, then moves to the first person, so every benchmark starts
        // from a shown record.
        janela = std::make_unique<frmEntrada>();
        janela->Carrega({caminho});
        janela->Executa_Comando(ComandoTecla::NavegPri);
    }
};

// A function-local static is built on the first call, which comes before the first timing loop. It
// lives until after main returns.
Ambiente& Amb() {
    static Ambiente a;
    return a;
}

// The search panel's controls, found once by name.
struct Painel_Busca {
    std::array<QRadioButton*, 4> campo{};
    std::array<QRadioButton*, 2> modo{};
    QLineEdit* texto = nullptr;
};

// The controls are looked up only in the window of the first call. Later calls reuse them whatever
// window they pass.
const Painel_Busca& Painel(frmEntrada& j) {
    static const Painel_Busca p = [&j] {
        Painel_Busca r;
        for (int i = 0; i < 4; ++i)
            r.campo[i] = j.findChild<QRadioButton*>(QStringLiteral("optProcurarCampo_%1").arg(i));
        for (int i = 0; i < 2; ++i)
            r.modo[i] = j.findChild<QRadioButton*>(QStringLiteral("optProcurar_%1").arg(i));
        r.texto = j.findChild<QLineEdit*>(QStringLiteral("txtProcurar"));
        return r;
    }();
    return p;
}

// The field button is clicked, so the window's click handling runs. The mode is only checked. Then
// the window's own search command runs, as the button would run it.
void Procura(frmEntrada& j, int campo, int modo, const QString& texto) {
    const Painel_Busca& p = Painel(j);
    p.campo[campo]->click();
    p.modo[modo]->setChecked(true);
    p.texto->setText(texto);
    j.Executa_Comando(ComandoTecla::Buscar);
}

// Field 0, mode 0 (from the start), with a two-word prefix.
void BM_Busca_Nome_Inicio(benchmark::State& state) {
    frmEntrada& j = *Amb().janela;
    for (auto _ : state) {
        Procura(j, 0, 0, QStringLiteral("lucia mag"));
        benchmark::DoNotOptimize(j.Numero_Atual());
    }
}
BENCHMARK(BM_Busca_Nome_Inicio)->Unit(benchmark::kMillisecond);

// The first search after the register is opened: a fresh connection, nothing of the file read
// yet but what the open itself reads.
void BM_Primeira_Busca_Apos_Abrir(benchmark::State& state) {
    frmEntrada& j = *Amb().janela;
    const QString caminho = Caminho_Banco;
    for (auto _ : state) {
        // Closing, reopening and setting up the panel are all paused, so only the search command
        // is timed. It runs 10 times on a fresh connection.
        state.PauseTiming();
        Fecha_Banco();
        Abre_Banco(caminho);
        Painel(j).campo[0]->click();
        Painel(j).modo[0]->setChecked(true);
        Painel(j).texto->setText(QStringLiteral("lucia mag"));
        state.ResumeTiming();
        j.Executa_Comando(ComandoTecla::Buscar);
        benchmark::DoNotOptimize(j.Numero_Atual());
    }
}
BENCHMARK(BM_Primeira_Busca_Apos_Abrir)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same first search with the criterion alone, as it ran before the name index: every page
// of the register is read (and decrypted) once.
void BM_Primeira_Busca_Sem_Indice(benchmark::State& state) {
    const QString caminho = Caminho_Banco;
    for (auto _ : state) {
        state.PauseTiming();
        Fecha_Banco();
        Abre_Banco(caminho);
        state.ResumeTiming();
        // The first 9 characters of `nome_sem_acento` are compared; 9 is the length of "lucia
        // mag".
        Criterio_Busca criterio;
        criterio.condicao = QStringLiteral("substr(nome_sem_acento, 1, ?) = ? COLLATE TEXTO");
        criterio.valores = {9, QStringLiteral("lucia mag")};
        benchmark::DoNotOptimize(Rs_Clientes.Procura(criterio, true));
    }
}
BENCHMARK(BM_Primeira_Busca_Sem_Indice)->Unit(benchmark::kMillisecond)->Iterations(10);

// Mode 1, anywhere in the name, with a phrase made of two surnames.
void BM_Busca_Nome_Qualquer_Parte(benchmark::State& state) {
    frmEntrada& j = *Amb().janela;
    for (auto _ : state) {
        Procura(j, 0, 1, QStringLiteral("falcao gon"));
        benchmark::DoNotOptimize(j.Numero_Atual());
    }
}
BENCHMARK(BM_Busca_Nome_Qualquer_Parte)->Unit(benchmark::kMillisecond);

void BM_Busca_Matricula(benchmark::State& state) {
    frmEntrada& j = *Amb().janela;
    for (auto _ : state) {
        Procura(j, 3, 1, QStringLiteral("M-09999"));
        benchmark::DoNotOptimize(j.Numero_Atual());
    }
}
BENCHMARK(BM_Busca_Matricula)->Unit(benchmark::kMillisecond);

// Each iteration times one search-next. When the shown number stops changing, the search is
// restarted outside the timing.
void BM_Procurar_Proximo(benchmark::State& state) {
    frmEntrada& j = *Amb().janela;
    Procura(j, 0, 1, QStringLiteral("silva"));
    for (auto _ : state) {
        const std::optional<int> antes = j.Numero_Atual();
        j.Executa_Comando(ComandoTecla::ProcurarProximo);
        if (j.Numero_Atual() == antes) {  // past the last match: start again
            state.PauseTiming();
            Procura(j, 0, 1, QStringLiteral("silva"));
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Procurar_Proximo)->Unit(benchmark::kMillisecond);

void BM_F9_Marcar_Este(benchmark::State& state) {
    frmEntrada& j = *Amb().janela;
    // Starts from the first person, and the mark command is repeated on that same record.
    j.Executa_Comando(ComandoTecla::NavegPri);
    for (auto _ : state)
        j.Executa_Comando(ComandoTecla::Marcar);
}
BENCHMARK(BM_F9_Marcar_Este)->Unit(benchmark::kMillisecond);

void BM_Marcar_Todos(benchmark::State& state) {
    frmEntrada& j = *Amb().janela;
    for (auto _ : state)
        j.Executa_Comando(ComandoTecla::MarcarTodos);
}
BENCHMARK(BM_Marcar_Todos)->Unit(benchmark::kMillisecond);

void BM_Filtrar_Marcados(benchmark::State& state) {
    frmEntrada& j = *Amb().janela;
    Db_Atual->Executar(
        QStringLiteral("update CLIENTES set sel = case when numero % 10 = 0 then 'S' else 'N' end"));
    for (auto _ : state)
        j.Executa_Comando(ComandoTecla::FiltrarMarcados);
    // Reports how many people the filter kept.
    state.counters["pessoas"] = Acesso_Selecao::Registros(Rs_Clientes).RecordCount();
}
BENCHMARK(BM_Filtrar_Marcados)->Unit(benchmark::kMillisecond);

void BM_Desfiltrar(benchmark::State& state) {
    frmEntrada& j = *Amb().janela;
    for (auto _ : state)
        j.Executa_Comando(ComandoTecla::Desfiltrar);
}
BENCHMARK(BM_Desfiltrar)->Unit(benchmark::kMillisecond);

}  // namespace

// The throw-away home is set up before the QApplication exists. Services are set before the
// settings are loaded. At the end, the window is destroyed before the register is closed, and the
// services are unset last.
int main(int argc, char** argv) {
    bench::Casa_Temporaria casa;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Questions answer No: no search or marking asks anything the run should go on with.
    bench::Servicos_Mudos servicos(Resposta::Nao);
    DefinirServicos(&servicos);
    Carrega_Configuracao();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Amb().janela.reset();
    Fecha_Banco();
    DefinirServicos(nullptr);
    return 0;
}
