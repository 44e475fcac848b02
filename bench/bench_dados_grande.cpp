// The preview and the import on a data file at the size bound (1 GiB of people in UTF-8, about
// six million lines): the time to the preview's window, the import's time per 100,000 lines, and
// the peak memory of each, measured in a child process of its own (the parent's set-up and the
// file it writes do not count). With VESTREL_BENCH_SMOKE the file is a hundredth of that.

#include "apoio_bench.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/db/Conexao.h"
#include "dataport/Importacao.h"
#include "dataport/Posicoes.h"
#include "dataport/ui/frmTestar.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

using namespace vestrel;

namespace {

// The key both for creating the register in the import child and for opening it.
const QString kSenha = QStringLiteral("senha-do-teste-de-velocidade");
// Set in main only on the parent's path. Roda_Filho passes it to execv, so each child is this same
// program run with --previa or --importar.
const char* kPrograma = nullptr;

// The same order as the fields of each line that Arquivo_Grande writes.
const char* const kColunas[16] = {"nome",         "sexo",      "rua",    "numero_casa", "cidade",  "bairro",
                                  "estado",       "cep",       "ddd",    "telefone1",   "celular", "email",
                                  "dtnascimento", "matricula", "campo1", "campo2"};

// The data file: lines of 16 columns, about 170 bytes each, up to `mib` MiB.
QString Arquivo_Grande(const QTemporaryDir& pasta, qint64 mib) {
    const QString caminho = pasta.filePath(QStringLiteral("grande.csv"));
    if (QFile::exists(caminho))
        return caminho;
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    // Entries are picked by i, not at random, so the file's content is deterministic. For i = 7
    // the name is nomes[7], sobrenomes[1], sobrenomes[1]: "Ana Araújo Araújo".
    const QByteArray nomes[] = {"Maria",   "José",    "Conceição", "João",
                                "Antônio", "Letícia", "Sebastião", "Ana"};
    const QByteArray sobrenomes[] = {"Silva", "Araújo", "Gonçalves", "Simões", "Magalhães", "Brandão"};
    QByteArray bloco;
    qint64 escritos = 0;
    // For mib = 1024 this is 1,073,741,824 bytes.
    const qint64 limite = mib * 1024 * 1024;  // the file stays within it: 1 GiB is the bound
    for (qint64 i = 1;; ++i) {
        const QByteArray nome = nomes[i % 8] + ' ' + sobrenomes[i % 6] + ' ' + sobrenomes[(i / 6) % 6];
        const QByteArray linha =
            nome + ';' + (i % 2 ? "m" : "f") + ";Rua das Acácias;" + QByteArray::number(i % 3000) +
            ";Florianópolis;Centro;SC;88010-000;48;3222-1111;99988-7766;pessoa" + QByteArray::number(i) +
            "@exemplo.com.br;" + QByteArray::number(1 + i % 28) + '/' + QByteArray::number(1 + i % 12) +
            "/19" + QByteArray::number(40 + i % 60) + ";I" + QByteArray::number(i) + ";Turma B;Tarde\r\n";
        // Adds the bytes already flushed, the pending block and this line, so the file never
        // passes limite. The loop ends at the first line that would not fit.
        if (escritos + bloco.size() + linha.size() > limite)
            break;
        bloco += linha;
        // The block is flushed once it reaches 1 MiB (1,048,576 bytes), so memory holds about one
        // block rather than the whole file.
        if (bloco.size() >= (1 << 20)) {
            escritos += f.write(bloco);
            bloco.clear();
        }
    }
    // Writes the last partial block.
    f.write(bloco);
    return caminho;
}

// The map for both children, in file order. nomeemailjuntos is not set here, and this file's email
// column is a plain address.
impexp::Mapa_Colunas Mapa() {
    impexp::Mapa_Colunas mapa;
    for (const char* coluna : kColunas)
        mapa.campos << QString::fromLatin1(coluna);
    mapa.ajustado = true;
    return mapa;
}

// A child run: what it prints (one line of numbers) and its peak resident memory in MiB.
struct Filho {
    QByteArray saida;
    double picoMiB = 0;
};

// The argv array is built before fork, so after fork the child only calls dup2, close, execv and
// _exit. Its stdout becomes the pipe's write end. _exit(127) ends a failed exec without running
// the parent's destructors. On a pipe failure the result is empty, so the parsed numbers read as
// 0.
Filho Roda_Filho(const QStringList& argumentos) {
    Filho filho;
    int cano[2];
    if (::pipe(cano) != 0)
        return filho;
    // The QByteArrays stay alive in this list while argv holds pointers into their data.
    QList<QByteArray> args{QByteArray(kPrograma)};
    for (const QString& a : argumentos)
        args << QFile::encodeName(a);
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(cano[1], 1);
        ::close(cano[0]);
        ::execv(kPrograma, argv.data());
        ::_exit(127);
    }
    ::close(cano[1]);
    // The parent closed its write end, so read returns 0 once the child exits. The loop also stops
    // on -1.
    char buffer[4096];
    for (ssize_t n; (n = ::read(cano[0], buffer, sizeof buffer)) > 0;)
        filho.saida.append(buffer, n);
    ::close(cano[0]);
    int estado = 0;
    // wait4 reaps this child and gives its own usage. ru_maxrss is taken as KiB, so 524,288
    // becomes 512 MiB.
    struct rusage uso {};
    ::wait4(pid, &estado, 0, &uso);
    filho.picoMiB = static_cast<double>(uso.ru_maxrss) / 1024.0;
    return filho;
}

struct Arquivo {
    QTemporaryDir pasta;
    QString caminho;
    qint64 linhas = 0;
    Arquivo() {
        // If Tamanho returns its argument unchanged, this is 102,400 / 100 = 1024 MiB.
        caminho = Arquivo_Grande(pasta, bench::Tamanho(1024 * 100) / 100);
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        // Counts '\n' in 1 MiB chunks. Every line ends in CR LF, so each line counts once.
        // BM_Importar_Grande compares against this count.
        for (QByteArray b; !(b = f.read(1 << 20)).isEmpty();)
            linhas += b.count('\n');
    }
};

Arquivo& O_Arquivo() {
    // Built on first use, before any timed child run, and removed with its directory at exit.
    static Arquivo arquivo;
    return arquivo;
}

// The preview's window, shown, from the click's start: the child prints the seconds it took.
void BM_Previa_Grande(benchmark::State& estado) {
    Arquivo& a = O_Arquivo();
    Filho filho;
    double segundos = 0;
    // The iteration time is the child's own measure, set by hand, so process start, Qt set-up and
    // the child's register creation are left out.
    for (auto _ : estado) {
        filho = Roda_Filho({QStringLiteral("--previa"), a.caminho});
        segundos = filho.saida.trimmed().toDouble();
        estado.SetIterationTime(segundos);
    }
    estado.counters["arquivo_MiB"] = static_cast<double>(QFile(a.caminho).size()) / (1024.0 * 1024.0);
    estado.counters["janela_s"] = segundos;
    estado.counters["pico_MiB"] = filho.picoMiB;
}
BENCHMARK(BM_Previa_Grande)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The import of the whole file into a new register (one transaction).
void BM_Importar_Grande(benchmark::State& estado) {
    Arquivo& a = O_Arquivo();
    Filho filho;
    double segundos = 0, gravados = 0;
    for (auto _ : estado) {
        filho = Roda_Filho({QStringLiteral("--importar"), a.caminho});
        // value() gives an empty array for a missing index, which reads as 0. A failed child
        // therefore reports 0 lines and trips the check below.
        const QList<QByteArray> numeros = filho.saida.trimmed().split(' ');
        segundos = numeros.value(0).toDouble();
        gravados = numeros.value(1).toDouble();
        estado.SetIterationTime(segundos);
    }
    estado.counters["linhas"] = gravados;
    // For example, 60 s for 6,000,000 lines gives 1 s per 100,000 lines.
    estado.counters["s_por_100k_linhas"] = gravados > 0 ? segundos / gravados * 100000.0 : 0;
    estado.counters["pico_MiB"] = filho.picoMiB;
    if (gravados != static_cast<double>(a.linhas))
        estado.SkipWithError("a importação não gravou todas as linhas");
}
BENCHMARK(BM_Importar_Grande)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

int Filho_Previa(int argc, char** argv) {
    QApplication app(argc, argv);
    // Every question answers No, with no dialog shown.
    bench::Servicos_Mudos servicos(Resposta::Nao);
    DefinirServicos(&servicos);
    QElapsedTimer relogio;
    // The clock starts before the window is built, so building it, show() and one processEvents
    // pass all count.
    relogio.start();
    impexp::frmTestar janela(QString::fromLocal8Bit(argv[2]), Mapa(), QStringLiteral(";"), false);
    janela.show();
    QApplication::processEvents();
    // Printed to stdout, which is the pipe the parent reads.
    std::printf("%.6f\n", relogio.nsecsElapsed() / 1e9);
    // Cleared before servicos is destroyed on return.
    DefinirServicos(nullptr);
    return 0;
}

// A new empty register in a temporary directory. Only Importar_Arquivo is timed, and the output is
// "seconds count", the form BM_Importar_Grande splits.
int Filho_Importar(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("grande.dbk"));
    Config().senha_banco = kSenha;
    Cria_Banco_Arquivo(banco);
    const db::Conexao con = db::Conexao::Abrir(banco, kSenha);
    impexp::Opcoes_Importacao opcoes;
    opcoes.arquivo = QString::fromLocal8Bit(argv[2]);
    opcoes.separador = QStringLiteral(";");
    opcoes.pastaFotos = pasta.filePath(QStringLiteral("fotos"));
    opcoes.hoje = QDate(2026, 12, 15);
    int gravados = 0;
    QElapsedTimer relogio;
    relogio.start();
    impexp::Importar_Arquivo(con, Mapa(), opcoes, {}, gravados);
    std::printf("%.6f %d\n", relogio.nsecsElapsed() / 1e9, gravados);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Casa_Temporaria casa;
    // Children are dispatched first, with exactly a flag and a path, so they never set kPrograma
    // or run benchmarks.
    if (argc == 3 && std::string(argv[1]) == "--previa")
        return Filho_Previa(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--importar")
        return Filho_Importar(argc, argv);
    kPrograma = argv[0];
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
