// Speed of the import/export program on 100,000 people: the export of the whole register to a
// separated text file, and the import of a 100,000-line file of 16 columns into a register of
// 100,000 people, beside the sqlcipher tool's .import of the same file into a plain table.

#include "apoio_bench.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/ProcedimentosTexto.h"
#include "core/Texto1252.h"
#include "dataport/Exportacao.h"
#include "dataport/Importacao.h"
#include "dataport/Posicoes.h"
#include "dataport/Tabela_Campos_Dados.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <random>

using namespace vestrel;

namespace {

const QString kSenha = QStringLiteral("senha-do-teste-de-velocidade");

// Several entries hold non-ASCII letters, so the generated names go through real text conversion,
// both in the register's columns and in the Windows-1252 import file.
const char* const kNomes[] = {"Maria", "José",     "Ana",   "João",    "Antônio",  "Francisca", "Carlos",
                              "Paulo", "Adriana",  "Lucas", "Márcia",  "Pedro",    "Aline",     "Conceição",
                              "André", "Patrícia", "Fábio", "Letícia", "Raimundo", "Sebastião"};
// Each name draws a surname twice, so every generated name has three words.
const char* const kSobrenomes[] = {"Silva",  "Santos",    "Oliveira", "Souza", "Araújo",   "Gonçalves",
                                   "Simões", "Magalhães", "Brandão",  "Lima",  "Ferreira", "Costa"};

// A register of `quantas` people with most fields filled, made once per size.
struct Registro {
    // Held by pointer inside a Registro that the static map keeps until exit, so the directory
    // lives for the whole run. It holds the register, the export output, the import files and the
    // copy.
    std::unique_ptr<QTemporaryDir> pasta = std::make_unique<QTemporaryDir>();
    QString banco;
    db::Conexao con;

    // quantas arrives already scaled by bench::Tamanho in RegistroDe. The key is put in Config()
    // before Cria_Banco_Arquivo runs, and Abrir is given the same kSenha.
    explicit Registro(int quantas) {
        banco = pasta->filePath(QStringLiteral("bench.dbk"));
        Config().senha_banco = kSenha;
        Cria_Banco_Arquivo(banco);
        con = db::Conexao::Abrir(banco, kSenha);
        // The fixed seed gives the same register on every run, so timings stay comparable between
        // runs.
        std::mt19937 g(4321);
        // Picks one entry uniformly from any of the arrays. std::size gives the bound at compile
        // time, so for the 20 names the index runs from 0 to 19 inclusive.
        auto sorteia = [&g](const auto& lista) {
            return QString::fromUtf8(
                lista[std::uniform_int_distribution<size_t>(0, std::size(lista) - 1)(g)]);
        };
        // Every insert runs inside one Transacao, which is confirmed once after the loop.
        db::Transacao t(con, true);
        for (int i = 1; i <= quantas; ++i) {
            const QString nome = sorteia(kNomes) + QLatin1Char(' ') + sorteia(kSobrenomes) +
                                 QLatin1Char(' ') + sorteia(kSobrenomes);
            const QString email =
                sorteia(kNomes).toLower() + QString::number(i) + QStringLiteral("@exemplo.com.br");
            // The bound values fill the placeholders in order: numero, nome, nome_sem_acento,
            // sexo, numero_casa, email, dtnascimento and matricula. Every other column is a
            // literal. sexo is M for odd i. numero_casa repeats every 2000. The birth date is
            // 1950-01-01 plus i % 20000 days. matricula pads i to eight digits, so i = 42 gives
            // "M00000042".
            con.Executar(
                QStringLiteral(
                    "INSERT INTO CLIENTES (numero, nome, nome_sem_acento, sexo, logradouro, rua, "
                    "numero_casa, "
                    "cidade, bairro, estado, pais, cep, ddd, telefone1, celular, email, dominio, "
                    "dtnascimento, "
                    "dtcadastro, sel, matricula, campo1, campo2) VALUES (?, ?, ?, ?, 'R.', 'das Flores', ?, "
                    "'São Paulo', 'Centro', 'SP', 'Brasil', '01310-100', '11', '3333-4444', '99999-8888', ?, "
                    "'exemplo.com.br', ?, '2026-12-01', 'N', ?, 'Turma A', 'Manhã')"),
                {i, nome, Tira_Acentos(nome), (i % 2) ? QStringLiteral("M") : QStringLiteral("F"),
                 QString::number(i % 2000), email, QDate(1950, 1, 1).addDays(i % 20000),
                 QStringLiteral("M%1").arg(i, 8, 10, QLatin1Char('0'))});
        }
        t.Confirmar();
    }
};

// A lazy cache keyed by the unscaled argument. The register is built with bench::Tamanho(quantas),
// so key 100000 may hold fewer people. BM_Exportar(100000), BM_Importar and BM_Cli_Importar share
// one register, and only the first caller pays for building it, outside any timed loop.
Registro& RegistroDe(int quantas) {
    static std::map<int, std::unique_ptr<Registro>> registros;
    // operator[] inserts an empty pointer for a new key, and the test below then fills it.
    auto& r = registros[quantas];
    if (!r)
        r = std::make_unique<Registro>(bench::Tamanho(quantas));
    return *r;
}

// The export of every person, with the default separator.
void BM_Exportar(benchmark::State& estado) {
    Registro& r = RegistroDe(static_cast<int>(estado.range(0)));
    // The catalog is read once, before the timed loop, so only the export itself is measured.
    const Catalogo_Campos catalogo = impexp::Catalogo_Dados(r.con);
    const QString saida = r.pasta->filePath(QStringLiteral("saida.csv"));
    // total keeps the count from the last call. The counter multiplies it by the iterations, and
    // kIsRate divides by the elapsed time: 100,000 people × 3 iterations in 1.5 s gives 200,000
    // per second.
    int total = 0;
    // Each iteration rewrites the same saida.csv.
    for (auto _ : estado)
        total = impexp::Exportar_Arquivo(r.con, catalogo, 0, QStringLiteral(";"), saida);
    estado.counters["pessoas_s"] =
        benchmark::Counter(static_cast<double>(total) * estado.iterations(), benchmark::Counter::kIsRate);
    // The size is that of the file left by the last iteration.
    estado.counters["arquivo_MiB"] = static_cast<double>(QFile(saida).size()) / (1024.0 * 1024.0);
    estado.counters["pico_MiB"] = static_cast<double>(bench::Pico_Memoria_KiB()) / 1024.0;
}
// The two sizes map to two separate registers in the cache, each run three times.
BENCHMARK(BM_Exportar)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The 16 columns of the data file, in the file's order.
const char* const kColunasArquivo[16] = {
    "nome", "sexo",      "rua",     "numero_casa", "cidade",       "bairro",    "estado", "cep",
    "ddd",  "telefone1", "celular", "email",       "dtnascimento", "matricula", "campo1", "campo2"};

// A Windows-1252 CR LF file of `linhas` people in those columns.
QString Arquivo_Importacao(QTemporaryDir& pasta, int linhas) {
    // The line count in the name keeps the sizes apart. An existing file is reused, so BM_Importar
    // and BM_Cli_Importar read identical bytes and only the first caller writes it.
    const QString caminho = pasta.filePath(QStringLiteral("importa_%1.csv").arg(linhas));
    if (QFile::exists(caminho))
        return caminho;
    // A seed of its own, independent of the register's 4321, so the file's names do not follow the
    // register's.
    std::mt19937 g(99);
    auto sorteia = [&g](const auto& lista) {
        return QString::fromUtf8(lista[std::uniform_int_distribution<size_t>(0, std::size(lista) - 1)(g)]);
    };
    QByteArray bytes;
    for (int i = 1; i <= linhas; ++i) {
        const QString nome = sorteia(kNomes) + QLatin1Char(' ') + sorteia(kSobrenomes) + QLatin1Char(' ') +
                             sorteia(kSobrenomes);
        const QStringList valores{
            nome,
            (i % 2) ? QStringLiteral("m") : QStringLiteral("f"),
            QStringLiteral("Rua das Acácias"),
            QString::number(i % 3000),
            QStringLiteral("Florianópolis"),
            QStringLiteral("Centro"),
            QStringLiteral("SC"),
            QStringLiteral("88010-000"),
            QStringLiteral("48"),
            QStringLiteral("3222-1111"),
            QStringLiteral("99988-7766"),
            QStringLiteral("\"%1\" <pessoa%2@exemplo.com.br>").arg(nome).arg(i),
            QStringLiteral("%1/%2/19%3").arg(1 + i % 28).arg(1 + i % 12).arg(40 + i % 60),
            QStringLiteral("I%1").arg(i),
            QStringLiteral("Turma B"),
            QStringLiteral("Tarde")};
        // No value contains ';', so every line splits back into exactly 16 fields.
        bytes += ParaWin1252(valores.join(QLatin1Char(';'))) + "\r\n";
    }
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
}

// A fresh copy of the register to import into.
QString Copia_Registro(Registro& r) {
    // One fixed name, removed first: QFile::copy does not overwrite an existing file.
    const QString copia = r.pasta->filePath(QStringLiteral("copia.dbk"));
    QFile::remove(copia);
    QFile::copy(r.banco, copia);
    return copia;
}

// The import of 100,000 lines into a register of 100,000 people (one transaction).
void BM_Importar(benchmark::State& estado) {
    // Always the 100,000 register, whatever the argument. The argument sets only the number of
    // lines.
    Registro& r = RegistroDe(100000);
    const int linhas = bench::Tamanho(static_cast<int>(estado.range(0)));
    const QString arquivo = Arquivo_Importacao(*r.pasta, linhas);
    impexp::Mapa_Colunas mapa;
    // The column list must match the file's column order, one entry per field.
    for (const char* coluna : kColunasArquivo)
        mapa.campos << QString::fromLatin1(coluna);
    mapa.nomeemailjuntos = true;
    mapa.ajustado = true;
    impexp::Opcoes_Importacao opcoes;
    opcoes.arquivo = arquivo;
    opcoes.separador = QStringLiteral(";");
    opcoes.grupo = 2;
    opcoes.maiusculo = true;
    // A fixed date, so the import sees the same day on every run.
    opcoes.hoje = QDate(2026, 12, 14);
    // Passed to each Importar_Arquivo call. The rate uses its value after the last iteration,
    // times the iteration count.
    int gravados = 0;
    for (auto _ : estado) {
        // The copy and its opening (the key step included) stay untimed. Each iteration imports
        // into a fresh copy, so the register does not grow by a full file per iteration.
        estado.PauseTiming();
        const db::Conexao copia = db::Conexao::Abrir(Copia_Registro(r), kSenha);
        estado.ResumeTiming();
        impexp::Importar_Arquivo(copia, mapa, opcoes, {}, gravados);
    }
    estado.counters["linhas_s"] =
        benchmark::Counter(static_cast<double>(gravados) * estado.iterations(), benchmark::Counter::kIsRate);
    estado.counters["pico_MiB"] = static_cast<double>(bench::Pico_Memoria_KiB()) / 1024.0;
}
BENCHMARK(BM_Importar)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The sqlcipher tool's .import of the same file into a plain table of 16 text columns, in a copy
// of the same register (same key and page size), for comparison.
void BM_Cli_Importar(benchmark::State& estado) {
    // Skipped when no sqlcipher is on PATH. SkipWithError returns void, so returning its result
    // ends the function.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
        return estado.SkipWithError("sqlcipher não instalado");
    Registro& r = RegistroDe(100000);
    // Same argument, same generated name, so the bytes match those that BM_Importar read.
    const QString arquivo = Arquivo_Importacao(*r.pasta, bench::Tamanho(static_cast<int>(estado.range(0))));
    QStringList colunas;
    // Builds "nome TEXT, sexo TEXT, …" for the CREATE TABLE.
    for (const char* c : kColunasArquivo)
        colunas << QString::fromLatin1(c) + QStringLiteral(" TEXT");
    for (auto _ : estado) {
        estado.PauseTiming();
        // Only the copy is untimed. Starting the tool, opening the key and importing are all
        // timed.
        const QString copia = Copia_Registro(r);
        estado.ResumeTiming();
        QProcess p;
        p.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), copia});
        p.waitForStarted();
        p.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\n"
                               "CREATE TABLE importados (%2);\n.separator \";\"\n.import %3 importados\n")
                    .arg(kSenha, colunas.join(QStringLiteral(", ")), arquivo)
                    .toUtf8());
        // Closing stdin gives the tool end of input, so it exits after the script. The -1 waits
        // with no timeout, and the output is drained and thrown away.
        p.closeWriteChannel();
        p.waitForFinished(-1);
        p.readAll();
    }
}
// Wall time, because the work happens in a child process whose CPU time is not this thread's.
BENCHMARK(BM_Cli_Importar)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::Casa_Temporaria casa;
    QCoreApplication app(argc, argv);
    // Initialize takes the library's own flags out of argc/argv before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
