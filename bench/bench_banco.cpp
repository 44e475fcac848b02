// Speed of the person database on 100,000 generated people: opening, counting, searching,
// cloning, sorting by name and a bulk insert, each also timed with the sqlcipher command-line
// tool on the same file for comparison.

#include "apoio_bench.h"
#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/ProcedimentosTexto.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <random>

using namespace vestrel;

namespace {

// The file holds kPessoas people, and each bulk-insert run adds the same number again. In a smoke
// run, 100,000 becomes 1,000.
const int kPessoas = bench::Tamanho(100000);
const QString kSenha = QStringLiteral("senha-do-teste-de-velocidade");

// Accented entries make `nome_sem_acento`, the unaccented upper-case copy, differ from `nome`, as
// it does in real registers.
const char* const kNomes[] = {
    "Maria",     "José",    "Ana",     "João",    "Antônio", "Francisca", "Carlos",    "Paulo",
    "Adriana",   "Lucas",   "Luiz",    "Juliana", "Márcia",  "Pedro",     "Aline",     "Marcos",
    "Luís",      "Gabriel", "Sandra",  "Rafael",  "Camila",  "Daniel",    "Fernanda",  "Marcelo",
    "Patrícia",  "Bruno",   "Letícia", "Eduardo", "Jéssica", "Felipe",    "Conceição", "Raimundo",
    "Sebastião", "Cláudia", "Vitória", "Thiago",  "Mônica",  "André",     "Lúcia",     "Fábio"};
const char* const kSobrenomes[] = {
    "Silva",     "Santos",    "Oliveira", "Souza",   "Rodrigues",  "Ferreira", "Alves",     "Pereira",
    "Lima",      "Gomes",     "Costa",    "Ribeiro", "Martins",    "Carvalho", "Araújo",    "Melo",
    "Barbosa",   "Cardoso",   "Rocha",    "Dias",    "Nascimento", "Andrade",  "Moreira",   "Nunes",
    "Marques",   "Machado",   "Mendes",   "Freitas", "Cavalcanti", "Simões",   "Gonçalves", "Brandão",
    "Magalhães", "Conceição", "Assunção", "Falcão"};
const char* const kRuas[] = {"das Flores",   "Sete de Setembro", "XV de Novembro",   "Paulista",
                             "Rio Branco",   "Getúlio Vargas",   "São João",         "Tiradentes",
                             "Dom Pedro II", "da Consolação",    "Marechal Deodoro", "Santos Dumont",
                             "Castro Alves", "Barão de Mauá"};
const char* const kBairros[] = {"Centro",     "Jardim América",   "Vila Mariana", "Boa Viagem", "Savassi",
                                "Copacabana", "Moinhos de Vento", "Aldeota",      "Batel",      "Pituba"};
// A city and its state code are drawn together, so `estado` always matches `cidade`.
struct Cidade {
    const char* nome;
    const char* uf;
};
const Cidade kCidades[] = {{"São Paulo", "SP"}, {"Rio de Janeiro", "RJ"}, {"Belo Horizonte", "MG"},
                           {"Salvador", "BA"},  {"Fortaleza", "CE"},      {"Curitiba", "PR"},
                           {"Recife", "PE"},    {"Porto Alegre", "RS"},   {"Belém", "PA"},
                           {"Goiânia", "GO"},   {"Florianópolis", "SC"},  {"Maceió", "AL"}};
const char* const kLogradouros[] = {"R.", "Av.", "Al.", "Tr.", "Pça."};

// Picks one entry with equal chances, using the bounds 0..N-1 inclusive. It draws from the
// caller's generator, so a given seed always yields the same sequence of picks.
template <typename T, size_t N>
const T& Sorteia(const T (&lista)[N], std::mt19937& g) {
    return lista[std::uniform_int_distribution<size_t>(0, N - 1)(g)];
}

struct Pessoa {
    QVariantList valores;  // in the order of kColunas
};
// There are twenty columns. Their order must match the twenty `?` in InsereTodas, the value order
// in GeraPessoas, and the split on ", " in BM_Insere100000_PorRecordset.
const QString kColunas = QStringLiteral(
    "numero, nome, nome_sem_acento, sexo, logradouro, rua, numero_casa, cidade, bairro, estado, pais, cep, "
    "ddd, "
    "telefone1, email, dominio, sel, dtnascimento, dtcadastro, matricula");

// The seed is 12345 + primeiro, so the file's people (primeiro 1) and the batch to insert
// (primeiro kPessoas+1) differ, yet both repeat exactly from run to run. `numero` runs from
// primeiro to primeiro+quantas-1, and `matricula` is 100000 plus that number. For example,
// primeiro 1 and i 0 give numero 1 and matricula "100001".
std::vector<Pessoa> GeraPessoas(int quantas, int primeiro) {
    std::mt19937 g(12345 + primeiro);
    std::vector<Pessoa> r;
    r.reserve(quantas);
    for (int i = 0; i < quantas; ++i) {
        QString nome = QString::fromUtf8(Sorteia(kNomes, g));
        // About one name in three gets a second first name.
        if (g() % 3 == 0)
            nome += QLatin1Char(' ') + QString::fromUtf8(Sorteia(kNomes, g));
        nome += QLatin1Char(' ') + QString::fromUtf8(Sorteia(kSobrenomes, g)) + QLatin1Char(' ') +
                QString::fromUtf8(Sorteia(kSobrenomes, g));
        nome = nome.left(60);
        const Cidade& c = Sorteia(kCidades, g);
        const QString email = nome.section(QLatin1Char(' '), 0, 0).toLower() + QString::number(i) +
                              QStringLiteral("@exemplo.com.br");
        // Values are listed in kColunas order, and braced initialisation draws them from g left to
        // right. The draws give: cep 10000..99999, a dash and 100..999; ddd 11..99; a phone
        // "9NNNN-NNNN"; birth 1940-01-01 plus up to 24,999 days; registration 2020-01-01 plus up
        // to 1,999 days.
        r.push_back({{primeiro + i,
                      nome,
                      Tira_Acentos(nome).toUpper(),
                      (g() % 2) ? "F" : "M",
                      QString::fromUtf8(Sorteia(kLogradouros, g)),
                      QString::fromUtf8(Sorteia(kRuas, g)),
                      QString::number(g() % 3000 + 1),
                      QString::fromUtf8(c.nome),
                      QString::fromUtf8(Sorteia(kBairros, g)),
                      QString::fromLatin1(c.uf),
                      QStringLiteral("Brasil"),
                      QStringLiteral("%1-%2").arg(g() % 90000 + 10000).arg(g() % 900 + 100),
                      QString::number(g() % 89 + 11),
                      QStringLiteral("9%1-%2").arg(g() % 9000 + 1000).arg(g() % 9000 + 1000),
                      email,
                      Dominio_Email(email),
                      "N",
                      QDate(1940, 1, 1).addDays(g() % 25000),
                      QDate(2020, 1, 1).addDays(g() % 2000),
                      QString::number(100000 + primeiro + i)}});
    }
    return r;
}

// One statement text with twenty placeholders is reused for every row. All rows go into one
// transaction, confirmed only after the last insert.
void InsereTodas(const db::Conexao& con, const std::vector<Pessoa>& pessoas) {
    const QString sql =
        QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
            .arg(kColunas);
    db::Transacao t(con, true);
    for (const Pessoa& p : pessoas)
        con.Executar(sql, p.valores);
    t.Confirmar();
}

// SQL text of a value for the command-line script.
QString Literal(const QVariant& v) {
    // `numero` arrives as an int and is written bare. Dates are written as yyyy-MM-dd inside
    // quotes. Everything else is quoted with inner quotes doubled, so O'Neil becomes 'O''Neil'.
    if (v.typeId() == QMetaType::Int)
        return QString::number(v.toInt());
    QString t =
        v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("yyyy-MM-dd")) : v.toString();
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Built once and shared by every benchmark. It owns the throw-away folder, so the file, its copies
// and the script all disappear with it.
struct Ambiente {
    QTemporaryDir pasta;
    QString banco;
    QString scriptInsercao;
    std::vector<Pessoa> novas;
    bool temCli = false;

    Ambiente() {
        // The settings' key and Pasta_Dados are set before the file is created. The program's own
        // open then uses the same key and folder as the direct connections.
        Config().senha_banco = kSenha;
        Pasta_Dados = pasta.path() + QLatin1Char('/');
        banco = pasta.filePath(QStringLiteral("cem-mil.dbk"));
        Cria_Banco_Arquivo(banco);
        {
            const db::Conexao con = db::Conexao::Abrir(banco, kSenha);
            InsereTodas(con, GeraPessoas(kPessoas, 1));
        }
        // The second batch is numbered from kPessoas+1, so its `numero` and `matricula` never
        // repeat the file's. All three insert benchmarks use it.
        novas = GeraPessoas(kPessoas, kPessoas + 1);
        // The tool is looked up on PATH. Without it, every Cli benchmark skips with an error
        // instead of failing.
        temCli = !QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty();
        // The script is written once, during setup, so writing it is never timed. It holds the
        // same rows as `novas` in one BEGIN IMMEDIATE ... COMMIT transaction. If the file cannot
        // be opened, nothing is written.
        scriptInsercao = pasta.filePath(QStringLiteral("insercao.sql"));
        QFile f(scriptInsercao);
        if (f.open(QIODevice::WriteOnly)) {
            f.write("BEGIN IMMEDIATE;\n");
            for (const Pessoa& p : novas) {
                QStringList v;
                for (const QVariant& x : p.valores)
                    v << Literal(x);
                f.write(QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (%2);\n")
                            .arg(kColunas, v.join(QLatin1Char(',')))
                            .toUtf8());
            }
            f.write("COMMIT;\n");
        }
    }
};

std::unique_ptr<Ambiente> ambiente;

// The environment is built on first call. main calls this before running the benchmarks, so the
// 100,000-row setup is not counted in any of them.
Ambiente& Amb() {
    if (!ambiente)
        ambiente = std::make_unique<Ambiente>();
    return *ambiente;
}

// Runs the command-line tool on a file with the key and a script given on its standard input.
void Cli(const QString& arquivo, const QString& script) {
    // The key and page size are sent before the script, ahead of any statement. Closing the write
    // channel ends the tool's input so it exits. The wait has no time limit (-1), and the output
    // is read and discarded.
    QProcess p;
    p.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), arquivo});
    p.waitForStarted();
    p.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\n%2\n")
                .arg(kSenha, script)
                .toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    p.readAllStandardOutput();
}

// A copy of the 100,000-people file for the runs that write.
QString Copia(const QString& nome) {
    const QString destino = Amb().pasta.filePath(nome);
    QFile::remove(destino);
    QFile::copy(Amb().banco, destino);
    return destino;
}

// Each iteration opens the register, reads the first person's name and closes it again, so the
// time is mostly the cost of opening.
void BM_AbreBanco_PrimeiraPessoa(benchmark::State& state) {
    const QString banco = Amb().banco;
    for (auto _ : state) {
        Abre_Banco(banco);
        benchmark::DoNotOptimize(Acesso_Selecao::Registros(Rs_Clientes).Campo(QStringLiteral("nome")));
        Fecha_Banco();
    }
}
BENCHMARK(BM_AbreBanco_PrimeiraPessoa)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration pays for starting the process, applying the key and running the query.
void BM_Cli_AbrePrimeiraPessoa(benchmark::State& state) {
    if (!Amb().temCli)
        return state.SkipWithError("sqlcipher não instalado");
    for (auto _ : state)
        Cli(Amb().banco, QStringLiteral("SELECT * FROM CLIENTES LIMIT 1;"));
}
BENCHMARK(BM_Cli_AbrePrimeiraPessoa)->Unit(benchmark::kMillisecond)->UseRealTime();

// The register is opened once outside the loop, so only the count is timed.
void BM_RecordCount(benchmark::State& state) {
    Abre_Banco(Amb().banco);
    for (auto _ : state)
        benchmark::DoNotOptimize(Acesso_Selecao::Registros(Rs_Clientes).RecordCount());
    Fecha_Banco();
}
BENCHMARK(BM_RecordCount)->UseRealTime();

void BM_Cli_Count(benchmark::State& state) {
    if (!Amb().temCli)
        return state.SkipWithError("sqlcipher não instalado");
    for (auto _ : state)
        Cli(Amb().banco, QStringLiteral("SELECT count(*) FROM CLIENTES;"));
}
BENCHMARK(BM_Cli_Count)->Unit(benchmark::kMillisecond)->UseRealTime();

// The search looks for the last row's name from the first row, so it must pass nearly the whole
// table. EscapaLike neutralises wildcard characters in the name. The trailing `*` is the wildcard
// that FindFirst patterns take.
void BM_FindFirst_PrefixoDoNome(benchmark::State& state) {
    Abre_Banco(Amb().banco);
    db::Recordset rs = Acesso_Selecao::Registros(Rs_Clientes).Clone();
    rs.MoveLast();
    const QString ultimo = rs.Campo(QStringLiteral("nome_sem_acento")).toString();
    for (auto _ : state) {
        rs.MoveFirst();
        if (!rs.FindFirst(QStringLiteral("nome_sem_acento LIKE ?"),
                          {db::EscapaLike(ultimo) + QLatin1Char('*')}))
            state.SkipWithError("não encontrado");
    }
    Fecha_Banco();
}
BENCHMARK(BM_FindFirst_PrefixoDoNome)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first search after an open reads every page of the file once (later ones find the pages
// in the connection's cache).
void BM_AbreEPrimeiraBusca(benchmark::State& state) {
    for (auto _ : state) {
        const db::Conexao con = db::Conexao::Abrir(Amb().banco, kSenha);
        db::Recordset rs = db::Recordset::Tabela(con, QStringLiteral("CLIENTES"));
        if (!rs.FindFirst(QStringLiteral("nome_sem_acento LIKE ?"), {QStringLiteral("MARIA*")}))
            state.SkipWithError("não encontrado");
    }
}
BENCHMARK(BM_AbreEPrimeiraBusca)->Unit(benchmark::kMillisecond)->UseRealTime();

// The last row by rowid is the target, matching BM_FindFirst_PrefixoDoNome. Quotes in the name are
// doubled so the name stays one SQL literal.
void BM_Cli_BuscaPrefixo(benchmark::State& state) {
    if (!Amb().temCli)
        return state.SkipWithError("sqlcipher não instalado");
    QString ultimo;
    {
        const db::Conexao con = db::Conexao::Abrir(Amb().banco, kSenha);
        ultimo = con.Valor(QStringLiteral("SELECT nome_sem_acento FROM CLIENTES ORDER BY rowid DESC LIMIT 1"))
                     .toString();
    }
    ultimo.replace(QLatin1Char('\''), QStringLiteral("''"));
    for (auto _ : state)
        Cli(Amb().banco,
            QStringLiteral("SELECT rowid FROM CLIENTES WHERE nome_sem_acento LIKE '%1%%';").arg(ultimo));
}
BENCHMARK(BM_Cli_BuscaPrefixo)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times cloning the shown selection plus counting the clone's rows.
void BM_Clone(benchmark::State& state) {
    Abre_Banco(Amb().banco);
    for (auto _ : state) {
        db::Recordset c = Acesso_Selecao::Registros(Rs_Clientes).Clone();
        benchmark::DoNotOptimize(c.RecordCount());
    }
    Fecha_Banco();
}
BENCHMARK(BM_Clone)->UseRealTime();

// Every iteration runs the full sort with the TEXTO collation but reads only the first row's name.
void BM_OrdemPorNome(benchmark::State& state) {
    const db::Conexao con = db::Conexao::Abrir(Amb().banco, kSenha);
    for (auto _ : state) {
        db::Recordset rs =
            db::Recordset::Dynaset(con, QStringLiteral("select * from CLIENTES order by nome COLLATE TEXTO"));
        benchmark::DoNotOptimize(rs.Campo(QStringLiteral("nome")));
    }
}
BENCHMARK(BM_OrdemPorNome)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Cli_OrdemPorNome(benchmark::State& state) {
    if (!Amb().temCli)
        return state.SkipWithError("sqlcipher não instalado");
    // The tool has no TEXTO collation: its NOCASE (ASCII only) sorts the same rows.
    for (auto _ : state)
        Cli(Amb().banco,
            QStringLiteral("SELECT rowid FROM CLIENTES ORDER BY nome COLLATE NOCASE LIMIT 1 OFFSET 99999;"));
}
BENCHMARK(BM_Cli_OrdemPorNome)->Unit(benchmark::kMillisecond)->UseRealTime();

// Copying and opening a fresh file are paused, so only the inserts are timed. Items processed is
// iterations × kPessoas; three iterations give 300,000.
void BM_Insere100000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const QString arquivo = Copia(QStringLiteral("insercao-camada.dbk"));
        const db::Conexao con = db::Conexao::Abrir(arquivo, kSenha);
        state.ResumeTiming();
        InsereTodas(con, Amb().novas);
    }
    state.SetItemsProcessed(state.iterations() * kPessoas);
}
// The iteration count is fixed at 3 because each iteration writes a whole copy of the file.
BENCHMARK(BM_Insere100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same people added the way the import adds them: AddNew, the fields, Update.
void BM_Insere100000_PorRecordset(benchmark::State& state) {
    // Splitting on ", " gives the twenty column names in the same order as each person's values.
    const QStringList colunas = kColunas.split(QStringLiteral(", "));
    for (auto _ : state) {
        state.PauseTiming();
        const QString arquivo = Copia(QStringLiteral("insercao-recordset.dbk"));
        const db::Conexao con = db::Conexao::Abrir(arquivo, kSenha);
        db::Recordset rs = db::Recordset::Tabela(con, QStringLiteral("CLIENTES"));
        state.ResumeTiming();
        // The transaction starts inside the timed part, so committing is counted too.
        db::Transacao t(con, true);
        for (const Pessoa& p : Amb().novas) {
            rs.AddNew();
            for (int i = 0; i < colunas.size(); ++i)
                rs.DefinirCampo(colunas[i], p.valores[i]);
            rs.Update();
        }
        t.Confirmar();
    }
    state.SetItemsProcessed(state.iterations() * kPessoas);
}
BENCHMARK(BM_Insere100000_PorRecordset)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The timing includes starting the tool and reading the script, not only the inserts.
void BM_Cli_Insere100000(benchmark::State& state) {
    if (!Amb().temCli)
        return state.SkipWithError("sqlcipher não instalado");
    for (auto _ : state) {
        state.PauseTiming();
        const QString arquivo = Copia(QStringLiteral("insercao-cli.dbk"));
        state.ResumeTiming();
        Cli(arquivo, QStringLiteral(".read %1").arg(Amb().scriptInsercao));
    }
    state.SetItemsProcessed(state.iterations() * kPessoas);
}
BENCHMARK(BM_Cli_Insere100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

// QCoreApplication comes before any Qt use. The environment is reset before `app` is destroyed,
// which removes the temporary folder while Qt is still running.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Amb();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ambiente.reset();
    return 0;
}
