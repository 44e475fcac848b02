// Connections: keying, refused files, the old engine's text comparison, concurrency and crashes.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "support/Usuario_Comum.h"
#include "test_banco_apoio.h"
#include "tests/support/Usuario_Comum.h"

#include <dlfcn.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QRandomGenerator>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

using namespace vestrel;
using namespace vestrel::teste;
using db::ErroBanco;

class ConexaoTest : public BancoTeste {};

namespace {

// A point another thread of the test reaches, or the end of that thread, waited for without a
// clock; and the word that lets a thread stopped at the point go on.
class Encontro {
public:
    void Chegou() { Marca(chegou_); }
    void Terminou() { Marca(terminou_); }
    void Libera() { Marca(liberado_); }
    // True when the point was reached, false when the thread ended without reaching it.
    bool Espera() {
        std::unique_lock trava(m_);
        cv_.wait(trava, [this] { return chegou_ || terminou_; });
        return chegou_;
    }
    void EsperaLiberacao() {
        std::unique_lock trava(m_);
        cv_.wait(trava, [this] { return liberado_; });
    }

private:
    void Marca(bool& sinal) {
        {
            std::lock_guard trava(m_);
            sinal = true;
        }
        cv_.notify_all();
    }
    std::mutex m_;
    std::condition_variable cv_;
    bool chegou_ = false, terminou_ = false, liberado_ = false;
};

// Another program's work on the register, on a thread of its own that is joined on every way
// out of the test: whatever stopped it is let go first, and what it throws is kept as text.
class Outro_Programa {
public:
    Outro_Programa(Encontro& encontro, std::function<void()> trabalho)
        : encontro_(encontro), thread_([this, trabalho = std::move(trabalho)] {
              try {
                  trabalho();
              } catch (const ErroBanco& e) {
                  erro_ = e.Descricao().toStdString();
              } catch (const std::exception& e) {
                  erro_ = e.what();
              } catch (...) {
                  erro_ = "an exception of an unknown type";
              }
              encontro_.Terminou();
          }) {}
    ~Outro_Programa() { Termina(); }
    Outro_Programa(const Outro_Programa&) = delete;
    Outro_Programa& operator=(const Outro_Programa&) = delete;
    // Lets it go on, waits for its end, and tells what it threw ("" for nothing).
    std::string Termina() {
        encontro_.Libera();
        if (thread_.joinable())
            thread_.join();
        return erro_;
    }

private:
    Encontro& encontro_;
    std::string erro_;
    std::thread thread_;
};

// The password is stretched into the file's key by OpenSSL's PBKDF2 (64,000 rounds, slow by
// design), whether the engine does it or the connection before it. This program's own
// definition of the function comes first in the lookup, so a test can stop a connection in the
// middle of its opening, in that stretch, until it lets it go. Shorter stretches (the engine's
// two rounds for its page checks) pass.
std::atomic<Encontro*> paradaNoEstiramento{nullptr};

class Parada_No_Estiramento {
public:
    explicit Parada_No_Estiramento(Encontro& encontro) { paradaNoEstiramento = &encontro; }
    ~Parada_No_Estiramento() { paradaNoEstiramento = nullptr; }
    Parada_No_Estiramento(const Parada_No_Estiramento&) = delete;
    Parada_No_Estiramento& operator=(const Parada_No_Estiramento&) = delete;
};

// While it lives, every connection opened tells `encontro` when it has to wait for the
// register (its busy handler sleeps between its tries): the engine's default file system, under
// another name and with that one call watched, is the default.
class Espera_Observada {
public:
    explicit Espera_Observada(Encontro& encontro) : base_(sqlite3_vfs_find(nullptr)) {
        vfs_ = *base_;
        vfs_.zName = "vestrel-espera-observada";
        vfs_.pNext = nullptr;
        vfs_.xSleep = &Dorme;
        observada_ = this;
        encontro_ = &encontro;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~Espera_Observada() {
        sqlite3_vfs_unregister(&vfs_);
        observada_ = nullptr;
    }
    Espera_Observada(const Espera_Observada&) = delete;
    Espera_Observada& operator=(const Espera_Observada&) = delete;

private:
    static int Dorme(sqlite3_vfs*, int microssegundos) {
        Espera_Observada* o = observada_;
        o->encontro_->Chegou();
        return o->base_->xSleep(o->base_, microssegundos);
    }
    static inline std::atomic<Espera_Observada*> observada_{nullptr};
    sqlite3_vfs* base_;
    sqlite3_vfs vfs_{};
    Encontro* encontro_ = nullptr;
};

}  // namespace

extern "C" int PKCS5_PBKDF2_HMAC_SHA1(const char* senha, int tamanho, const unsigned char* sal,
                                      int tamanhoSal, int rodadas, int tamanhoChave, unsigned char* chave) {
    using Funcao = int (*)(const char*, int, const unsigned char*, int, int, int, unsigned char*);
    static const auto real = reinterpret_cast<Funcao>(dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC_SHA1"));
    if (rodadas > 1000) {
        if (Encontro* encontro = paradaNoEstiramento.exchange(nullptr)) {
            encontro->Chegou();
            encontro->EsperaLiberacao();
        }
    }
    return real(senha, tamanho, sal, tamanhoSal, rodadas, tamanhoChave, chave);
}

TEST(TextoAntigo, CollationIgnoresCaseAndSortsAccentsBesideTheirLetter) {
    struct Caso {
        const char* a;
        const char* b;
        int sinal;
    };
    const QList<Caso> casos = {
        {"josé", "JOSÉ", 0},      {"ção", "ÇÃO", 0},      {"Maria", "MARIA", 0},
        {"Alvaro", "Álvaro", -1}, {"Álvaro", "Alvo", -1}, {"Érica", "Eduardo", 1},
        {"ana", "Ana Maria", -1}, {"", "a", -1},          {"Zé", "zelia", -1},
        {"abc", "abd", -1},       {"ÿ", "Ÿ", 0},
    };
    for (const Caso& c : casos) {
        const int r = db::ComparaTexto(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sinal) << c.a << " / " << c.b;
        const int inverso = db::ComparaTexto(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((inverso > 0) - (inverso < 0), -c.sinal) << c.b << " / " << c.a;
    }
}

TEST_F(ConexaoTest, LikeUsesTheOldWildcardsWithoutRegardToCase) {
    const db::Conexao con = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
    struct Caso {
        const char* texto;
        QString padrao;
        bool casa;
    };
    const QList<Caso> casos = {
        {"JOSE DA SILVA", "jose*", true},
        {"JOSE DA SILVA", "*silva", true},
        {"JOSE DA SILVA", "*da*", true},
        {"JOSE DA SILVA", "silva*", false},
        {"Maria", "M?ria", true},
        {"Maria", "M?ia", false},
        {"A1", "A#", true},
        {"AB", "A#", false},
        {"Bruno", "[A-C]*", true},
        {"Davi", "[A-C]*", false},
        {"Davi", "[!A-C]*", true},
        {"Éden", "éden", true},
        {"Eden", "éden", false},
        {"100%", "100%", true},  // % and _ are plain characters here
        {"1000", "100%", false},
        {"a_b", "a_b", true},
        {"axb", "a_b", false},
        {"x*y", db::EscapaLike("x*y"), true},
        {"xzzy", db::EscapaLike("x*y"), false},
        {"#1 [a]?", db::EscapaLike("#1 [a]?"), true},
        {"", "*", true},
        {"abc", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(con.Valor("SELECT ? LIKE ?", {QString::fromUtf8(c.texto), c.padrao}).toInt(),
                  c.casa ? 1 : 0)
            << c.texto << " LIKE " << c.padrao.toStdString();
    EXPECT_FALSE(con.Valor("SELECT NULL LIKE '*'").isValid());

    // The collation sorts and compares names in statements.
    for (const char* n : {"Zé", "ana", "Álvaro", "alvaro", "Alvo", "Bia"})
        con.Executar("INSERT INTO GRUPOS (nome) VALUES (?)", {QString::fromUtf8(n)});
    QStringList ordem;
    for (const QVariantList& l :
         con.Linhas("SELECT nome FROM GRUPOS WHERE numero IS NULL ORDER BY nome COLLATE TEXTO, rowid"))
        ordem << l[0].toString();
    EXPECT_EQ(ordem, QStringList({"alvaro", "Álvaro", "Alvo", "ana", "Bia", "Zé"}));
    EXPECT_EQ(con.Valor("SELECT count(*) FROM GRUPOS WHERE nome = 'ALVARO' COLLATE TEXTO").toInt(), 1);
}

TEST_F(ConexaoTest, RefusedFilesAreReportedAndNeverWritten) {
    const QString bom = NovoBanco();
    // Wrong password.
    const QByteArray antes = Resumo(bom);
    try {
        db::Conexao::Abrir(bom, QStringLiteral("outra senha"));
        FAIL() << "opened with a wrong password";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Codigo(), 26);
        EXPECT_TRUE(e.TextoMotor().contains("not a database")) << e.TextoMotor().toStdString();
        EXPECT_TRUE(e.Descricao().contains("senha do banco de dados não confere"))
            << e.Descricao().toStdString();
    }
    EXPECT_EQ(Resumo(bom), antes);

    // Files that are not databases: text, a file of the old engine's kind, an empty-looking header.
    const QList<QByteArray> conteudos = {
        "apenas texto\r\n",
        QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, '\x11'),
        QByteArray("SQLite format 3\x00", 16) + QByteArray(2000, '\x00'),
    };
    for (const QByteArray& conteudo : conteudos) {
        const QString arquivo = Caminho("estranho.dbk");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        EXPECT_THROW(db::Conexao::Abrir(arquivo, kSenhaTeste), ErroBanco)
            << conteudo.left(20).toHex().toStdString();
        EXPECT_EQ(Resumo(arquivo), QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256));
        EXPECT_FALSE(QFileInfo::exists(arquivo + "-journal"));
    }
    EXPECT_THROW(db::Conexao::Abrir(Caminho("nao-existe.dbk"), kSenhaTeste), ErroBanco);
    EXPECT_FALSE(QFileInfo::exists(Caminho("nao-existe.dbk")));
}

TEST_F(ConexaoTest, TruncatedFileGivesErrorsNotCrashes) {
    const QString arquivo = NovoBanco();
    {
        const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
        db::Transacao t(con);
        for (int i = 1; i <= 2000; ++i)
            InserePessoa(con, i, QStringLiteral("Pessoa número %1 com um nome comprido").arg(i));
        t.Confirmar();
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.resize(f.size() / 2));
    bool falhou = false;
    try {
        const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
        db::Recordset rs = db::Recordset::Tabela(con, "CLIENTES");
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            rs.Campo("nome");
        falhou = con.Valor("PRAGMA integrity_check").toString() != "ok";
    } catch (const ErroBanco& e) {
        falhou = true;
        EXPECT_FALSE(e.Descricao().isEmpty());
    }
    EXPECT_TRUE(falhou);
}

TEST_F(ConexaoTest, ReadOnlyFileOrFolderRefusesWritesWithAMessage) {
    const Pasta_Usuario_Comum pasta(pasta_->path());
    if (pasta.Caminho().isEmpty())
        GTEST_SKIP() << pasta.Motivo();
    const QString arquivo = pasta.Caminho() + QStringLiteral("/teste.dbk");
    Cria_Banco_Arquivo(arquivo);
    const auto tentaGravar = [&] {
        const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
        if (con.Valor("SELECT count(*) FROM GRUPOS").toInt() != 3)
            return 1;  // reading must still work
        try {
            InserePessoa(con, 1, "X");
            return 2;  // a write went through
        } catch (const ErroBanco& e) {
            if (e.Descricao().isEmpty())
                return 3;
        }
        return con.Valor("SELECT count(*) FROM CLIENTES").toInt() == 0 ? 0 : 4;
    };
    // A read-only file in a folder the user may write in.
    chmod(QFile::encodeName(arquivo).constData(), 0444);
    EXPECT_EQ(ComoUsuarioComum(tentaGravar), 0);
    // A writable file in a read-only folder: no room for the journal.
    chmod(QFile::encodeName(arquivo).constData(), 0666);
    pasta.Modo(0555);
    EXPECT_EQ(ComoUsuarioComum(tentaGravar), 0);
}

// A second writer waits for the first one's transaction and then takes the next number: the
// first commits only once the second is known to be waiting for it.
TEST_F(ConexaoTest, TwoWritersWaitForEachOther) {
    const QString arquivo = NovoBanco();
    const db::Conexao a = db::Conexao::Abrir(arquivo, kSenhaTeste);
    a.Iniciar(true);
    InserePessoa(a, 1, "Primeira");
    Encontro esperando;
    const Espera_Observada observada(esperando);
    Outro_Programa outro(esperando, [&] {
        const db::Conexao b = db::Conexao::Abrir(arquivo, kSenhaTeste);
        b.InserirComNovoNumero("CLIENTES", "numero", [&](qint32 n) { InserePessoa(b, n, "Segunda"); });
    });
    ASSERT_TRUE(esperando.Espera()) << "the second writer did not wait: " << outro.Termina();
    EXPECT_NO_THROW(a.Confirmar());
    EXPECT_EQ(outro.Termina(), "");
    EXPECT_EQ(a.Linhas("SELECT numero, nome FROM CLIENTES ORDER BY numero"),
              (QList<QVariantList>{{1, "Primeira"}, {2, "Segunda"}}));
    EXPECT_EQ(a.Valor("PRAGMA integrity_check").toString(), "ok");
}

// A save commits while another program is opening the register, however long that program
// takes to turn the password into the file's key: the opening holds no lock on the file then.
// The other program is stopped in the middle of that work until the save is done.
TEST_F(ConexaoTest, ASaveCommitsWhileAnotherProgramOpensTheRegister) {
    const QString arquivo = NovoBanco();
    const db::Conexao a = db::Conexao::Abrir(arquivo, kSenhaTeste);
    a.Iniciar(true);
    InserePessoa(a, 1, "Primeira");
    Encontro abrindo;
    const Parada_No_Estiramento parada(abrindo);
    Outro_Programa outro(abrindo, [&] {
        const db::Conexao b = db::Conexao::Abrir(arquivo, kSenhaTeste);
        b.InserirComNovoNumero("CLIENTES", "numero", [&](qint32 n) { InserePessoa(b, n, "Segunda"); });
    });
    ASSERT_TRUE(abrindo.Espera()) << "the other program opened without stretching the password: "
                                  << outro.Termina();
    EXPECT_NO_THROW(a.Confirmar());
    EXPECT_EQ(outro.Termina(), "");
    EXPECT_EQ(a.Linhas("SELECT numero, nome FROM CLIENTES ORDER BY numero"),
              (QList<QVariantList>{{1, "Primeira"}, {2, "Segunda"}}));
    EXPECT_EQ(a.Valor("PRAGMA integrity_check").toString(), "ok");
}

// The key is made from the salt of the file the connection holds: when another file takes the
// name while the connection is being opened, the opening says the file was replaced (busy: try
// again), not that the password is wrong.
TEST_F(ConexaoTest, AFileReplacedWhileItIsOpenedIsNotAWrongPassword) {
    const QString arquivo = NovoBanco();
    const QString outroArquivo = NovoBanco(QStringLiteral("outro.dbk"));  // same password, its own salt
    Encontro abrindo;
    const Parada_No_Estiramento parada(abrindo);
    int codigo = 0;
    Outro_Programa outro(abrindo, [&] {
        try {
            db::Conexao::Abrir(arquivo, kSenhaTeste);
        } catch (const ErroBanco& e) {
            codigo = e.Codigo();
            throw;
        }
    });
    ASSERT_TRUE(abrindo.Espera()) << "the connection opened without stretching the password: "
                                  << outro.Termina();
    ASSERT_EQ(::rename(QFile::encodeName(outroArquivo).constData(), QFile::encodeName(arquivo).constData()),
              0);
    const std::string erro = outro.Termina();
    EXPECT_EQ(codigo, 5) << erro;
    // The file now under the name opens as it is.
    EXPECT_EQ(db::Conexao::Abrir(arquivo, kSenhaTeste).Valor("SELECT count(*) FROM GRUPOS").toInt(), 3);
}

TEST_F(ConexaoTest, KilledBulkTransactionLeavesNothingBehind) {
    const QString arquivo = NovoBanco();
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // The child writes 100,000 people in one transaction and is killed half-way.
        close(canal[0]);
        try {
            const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
            con.Executar("PRAGMA cache_size = 50");  // changed pages reach the file before the kill
            con.Iniciar(true);
            for (int i = 1; i <= 100000; ++i) {
                InserePessoa(con, i, QStringLiteral("Pessoa %1").arg(i));
                if (i == 50000)
                    (void)!write(canal[1], "x", 1);
            }
            con.Confirmar();
        } catch (...) {
        }
        _exit(0);
    }
    close(canal[1]);
    char c = 0;
    ASSERT_EQ(read(canal[0], &c, 1), 1);
    kill(filho, SIGKILL);
    int estado = 0;
    waitpid(filho, &estado, 0);
    close(canal[0]);
    EXPECT_TRUE(WIFSIGNALED(estado));

    const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
    EXPECT_EQ(con.Valor("SELECT count(*) FROM CLIENTES").toInt(), 0);
    EXPECT_EQ(con.Valor("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(con.Valor("SELECT count(*) FROM GRUPOS").toInt(), 3);
    EXPECT_FALSE(QFileInfo::exists(arquivo + "-journal"));  // the hot journal was rolled back
}

TEST_F(ConexaoTest, TransactionRollsBackUnlessConfirmed) {
    const db::Conexao con = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
    {
        db::Transacao t(con);
        InserePessoa(con, 1, "Some");
    }
    EXPECT_EQ(con.Valor("SELECT count(*) FROM CLIENTES").toInt(), 0);
    {
        db::Transacao t(con);
        InserePessoa(con, 1, "Fica");
        t.Confirmar();
    }
    EXPECT_EQ(con.Valor("SELECT nome FROM CLIENTES").toString(), "Fica");
    EXPECT_THROW(con.Executar("SELECT * FROM"), ErroBanco);
    EXPECT_THROW(con.Executar("INSERT INTO CLIENTES (numero) VALUES (?)", {1, 2}), ErroBanco);
}
