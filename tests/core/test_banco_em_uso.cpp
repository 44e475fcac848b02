// A register open in more than one place: every connection says it uses the file, whatever
// replaces the file needs it alone, and a repair while another program has it open changes
// nothing.

#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "core/db/Uso_Exclusivo.h"
#include "tests/core/test_banco_apoio.h"
#include "tests/support/Imagens_Ruins.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <csignal>
#include <functional>

namespace vestrel::teste {
namespace {

const QString kRecusa = QStringLiteral(
    "Não foi possivel Reparar o Banco de Dados - possivelmente o programa está sendo utilizado por outro "
    "usuário");

// Another program with the register open: a child process that opens it through the database
// layer and keeps it open until told to write to it, or to end, or until it is killed.
class Outro_Programa {
public:
    explicit Outro_Programa(const QString& arquivo) {
        if (pipe(pronto_) != 0 || pipe(ordem_) != 0)
            return;
        const QString sql = QStringLiteral("UPDATE CLIENTES SET nome = 'GRAVADO POR OUTRO' WHERE numero = 1");
        pid_ = fork();
        if (pid_ == 0) {
            close(pronto_[0]);
            close(ordem_[1]);
            int resultado = 10;
            try {
                const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
                (void)!write(pronto_[1], "1", 1);
                char ordem = 0;
                resultado = 0;
                if (read(ordem_[0], &ordem, 1) == 1 && ordem == 'g')
                    resultado = con.Executar(sql) == 1 ? 0 : 11;
            } catch (...) {
                resultado = 12;
            }
            _exit(resultado);
        }
        close(pronto_[1]);
        close(ordem_[0]);
        char c = 0;
        aberto_ = pid_ > 0 && read(pronto_[0], &c, 1) == 1;
    }
    ~Outro_Programa() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Espera();
        }
        close(pronto_[0]);
        close(ordem_[1]);
    }
    Outro_Programa(const Outro_Programa&) = delete;
    Outro_Programa& operator=(const Outro_Programa&) = delete;

    // It has the register open.
    bool Aberto() const { return aberto_; }
    // It changes person 1's name and ends: true when the write changed her row.
    bool Grava() {
        (void)!write(ordem_[1], "g", 1);
        return Espera() == 0;
    }
    // It is killed where it stands.
    void Mata() {
        kill(pid_, SIGKILL);
        Espera();
    }

private:
    int Espera() {
        int estado = 0;
        if (pid_ <= 0 || waitpid(pid_, &estado, 0) != pid_)
            return -1;
        pid_ = -1;
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }

    int pronto_[2] = {-1, -1};
    int ordem_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool aberto_ = false;
};

bool Ocupado(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const db::ErroBanco& e) {
        return e.Ocupado();
    }
    return false;
}

class BancoEmUso : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        banco_ = NovoBanco(QStringLiteral("clube.dbk"));
        const db::Conexao con = db::Conexao::Abrir(banco_, kSenhaTeste);
        InserePessoa(con, 1, QStringLiteral("ANA"));
        InserePessoa(con, 2, QStringLiteral("BIA"));
        InserePessoa(con, 3, QStringLiteral("CAIO"));
    }

    QString banco_;
};

// Any open connection, of this program or another, keeps the file from being taken alone; one
// taken alone cannot be opened elsewhere; letting go, closing, or the end of a killed program
// frees it.
TEST_F(BancoEmUso, SoQuemTemOArquivoSozinhoOTomaETodaConexaoRespeita) {
    {
        db::Conexao outra = db::Conexao::Abrir(banco_, kSenhaTeste);
        EXPECT_TRUE(Ocupado([&] { db::Uso_Exclusivo::Tomar(banco_); }));
        outra.Fechar();
    }
    {
        // A connection that made the file holds it too.
        const QString novo = Caminho(QStringLiteral("novo.dbk"));
        db::Conexao criada = db::Conexao::Criar(novo, kSenhaTeste);
        EXPECT_TRUE(Ocupado([&] { db::Uso_Exclusivo::Tomar(novo); }));
        criada.Fechar();
        EXPECT_TRUE(db::Uso_Exclusivo::Tomar(novo).Tomado());
    }
    {
        Outro_Programa outro(banco_);
        ASSERT_TRUE(outro.Aberto());
        EXPECT_TRUE(Ocupado([&] { db::Uso_Exclusivo::Tomar(banco_); }));
        outro.Mata();
    }

    db::Uso_Exclusivo uso = db::Uso_Exclusivo::Tomar(banco_);
    ASSERT_TRUE(uso.Tomado());
    EXPECT_TRUE(Ocupado([&] { db::Conexao::Abrir(banco_, kSenhaTeste); }));
    EXPECT_TRUE(Ocupado([&] { db::Uso_Exclusivo::Tomar(banco_); }));
    {
        Outro_Programa outro(banco_);
        EXPECT_FALSE(outro.Aberto());  // refused while held
    }
    {
        // The holder works on the file through a connection of its own.
        db::Conexao sob = uso.Abrir(kSenhaTeste);
        EXPECT_EQ(sob.Valor(QStringLiteral("SELECT count(*) FROM CLIENTES")).toInt(), 3);
        sob.Fechar();
    }
    uso.Liberar();
    EXPECT_FALSE(uso.Tomado());
    const db::Conexao depois = db::Conexao::Abrir(banco_, kSenhaTeste);
    EXPECT_EQ(depois.Valor(QStringLiteral("SELECT count(*) FROM CLIENTES")).toInt(), 3);
}

// The repair would replace the file by a rename under the other program, which would go on
// with the old file and lose its next write. While another program or another connection has the
// register open the repair says so, touches nothing, opens the register again, and the other
// holder's next write goes into the register everyone sees. Once it closes, the repair runs.
TEST_F(BancoEmUso, RepararComOutroProgramaAbertoRecusaENaoTocaNoArquivo) {
    for (const bool processo : {false, true}) {
        SCOPED_TRACE(processo ? "another program" : "another connection");
        ASSERT_TRUE(Abre_Banco(banco_));
        std::unique_ptr<Outro_Programa> outro;
        db::Conexao outra;
        if (processo) {
            outro = std::make_unique<Outro_Programa>(banco_);
            ASSERT_TRUE(outro->Aberto());
        } else {
            outra = db::Conexao::Abrir(banco_, kSenhaTeste);
        }
        const QByteArray antes = Resumo(banco_);
        svc_.mensagens.clear();
        svc_.respostas.enqueue(Resposta::Sim);
        Repara_Banco();

        EXPECT_EQ(svc_.UltimaMensagem().toStdString(), kRecusa.toStdString());
        EXPECT_EQ(Resumo(banco_), antes);
        EXPECT_FALSE(QFileInfo::exists(Pasta_Dados + QStringLiteral("bk.bak")));
        EXPECT_FALSE(QFileInfo::exists(Pasta_Dados + QStringLiteral("bk_2.dbk")));
        ASSERT_TRUE(Banco_Aberto);
        EXPECT_EQ(Caminho_Banco, banco_);
        EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 3);

        if (processo)
            EXPECT_TRUE(outro->Grava());
        else
            EXPECT_EQ(outra.Executar(
                          QStringLiteral("UPDATE CLIENTES SET nome = 'GRAVADO POR OUTRO' WHERE numero = 1")),
                      1);
        EXPECT_EQ(Db_Atual->Valor(QStringLiteral("SELECT nome FROM CLIENTES WHERE numero = 1")).toString(),
                  QStringLiteral("GRAVADO POR OUTRO"));
        Db_Atual->Executar(QStringLiteral("UPDATE CLIENTES SET nome = 'ANA' WHERE numero = 1"));
        outra.Fechar();
        outro.reset();

        svc_.respostas.enqueue(Resposta::Sim);
        Repara_Banco();
        EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Reparar-Terminado"));
        EXPECT_TRUE(Banco_Aberto);
        EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 3);
        Fecha_Banco();
        QFile::remove(Pasta_Dados + QStringLiteral("bk.bak"));
        QFile::remove(Pasta_Dados + QStringLiteral("bk_2.dbk"));
    }
}

// A register path where no regular file stands: the connection and the hold refuse it at once,
// on what they opened, and say why; a FIFO does not hold them until another program opens its
// other end. A name that names nothing is still "cannot open".
TEST_F(BancoEmUso, CaminhoQueNaoEArquivoERecusadoSemEsperar) {
    const Caminhos_Ruins ruins(pasta_->path(), 1, QStringLiteral(".dbk"));
    ASSERT_TRUE(ruins.ok);
    QList<QPair<QString, QString>> casos;
    for (const auto& caso : ruins.Casos())
        if (caso.second != ruins.grande)
            casos << caso;
    casos << qMakePair(QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero"))
          << qMakePair(QStringLiteral("ausente"), Caminho(QStringLiteral("nao-existe.dbk")));
    const std::function<void(const QString&)> aberturas[] = {
        [](const QString& c) { db::Conexao::Abrir(c, kSenhaTeste); },
        [](const QString& c) { db::Uso_Exclusivo::Tomar(c); },
    };
    for (const auto& [nome, caminho] : casos) {
        for (const auto& abre : aberturas) {
            SCOPED_TRACE(nome.toStdString());
            Guarda_Fifo guarda(ruins.fifo);
            int codigo = 0;
            QString descricao;
            try {
                abre(caminho);
            } catch (const db::ErroBanco& e) {
                codigo = e.Codigo();
                descricao = e.Descricao();
            }
            EXPECT_FALSE(guarda.Preso()) << "the open waited on the FIFO";
            if (nome == QLatin1String("ausente")) {
                EXPECT_EQ(codigo, 14);
                EXPECT_FALSE(QFileInfo::exists(caminho));
            } else {
                EXPECT_EQ(codigo, db::ErroBanco::kNaoEArquivo);
                EXPECT_EQ(
                    descricao.toStdString(),
                    "o caminho do banco de dados não é de um arquivo comum (é uma pasta, um dispositivo ou "
                    "uma fila)");
            }
        }
    }
    const QFileInfo fila(ruins.fifo);
    EXPECT_FALSE(fila.isFile());
    EXPECT_FALSE(fila.isDir());
    EXPECT_TRUE(fila.exists());
}

}  // namespace
}  // namespace vestrel::teste
