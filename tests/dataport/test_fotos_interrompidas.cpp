// The photos a killed import left, at the next start of the import/export program: the window
// comes first and finishes them with its progress in the result log, a second start meanwhile
// leaves them to it, and a finisher that was killed does not keep them from the next start.

#include "apoio_dados.h"

#include "core/Conclusao_Fotos.h"
#include "core/Fotos_Sem_Pessoa.h"
#include "core/Pessoa.h"
#include "dataport/ui/Form1.h"
#include "tests/support/Espia_Eventos.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolButton>
#include <csignal>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

class FotosInterrompidas : public DadosTeste {
protected:
    // People 1 to 300 are stored; a killed import left photos of 1 to kDeixadas in the work
    // folder (its people from 301 up were never committed). Person 2 got a photo of her own
    // after the import: hers is the newer one.
    static constexpr int kGravadas = 300;
    static constexpr int kDeixadas = 2000;

    void SetUp() override {
        DadosTeste::SetUp();
        banco_ = NovoBanco(QStringLiteral("Cadastro.dbk"));
        {
            const db::Conexao con = db::Conexao::Abrir(banco_, Config().senha_banco);
            con.Executar(QStringLiteral("BEGIN"));
            InserePessoas(con, kGravadas);
            con.Executar(QStringLiteral("COMMIT"));
        }
        fotos_ = Pasta_Fotos_Banco(banco_);
        const QString trabalho = Pasta_Fotos_Importando(fotos_);
        ASSERT_TRUE(QDir().mkpath(trabalho));
        for (int n = 1; n <= kDeixadas; ++n)
            Grava(trabalho + QLatin1Char('/') + Arquivo_Foto(n, 1), "importada " + QByteArray::number(n));
        Grava(fotos_ + QStringLiteral("/00002P01.jpg"), "mais nova");
    }

    // Photos still waiting, in the work folder or in a folder set aside.
    int Esperando() const {
        int n = 0;
        QDirIterator it(fotos_, {QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            if (it.next().contains(QStringLiteral("/.importacao")))
                ++n;
        return n;
    }
    // Every photo finished as the import's rule says, each one once.
    void Confere_Concluidas() {
        EXPECT_EQ(Esperando(), 0);
        EXPECT_TRUE(Pastas_Fotos_Concluir(fotos_).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Pasta_Fotos_Importando(fotos_)));
        const QStringList finais = QDir(fotos_).entryList({QStringLiteral("*.jpg")}, QDir::Files);
        EXPECT_EQ(finais.size(), kGravadas);
        EXPECT_EQ(Le(fotos_ + QStringLiteral("/00002P01.jpg")), "mais nova");
        for (int n : {1, 3, 150, kGravadas})
            EXPECT_EQ(Le(fotos_ + QLatin1Char('/') + Arquivo_Foto(n, 1)),
                      "importada " + QByteArray::number(n));
        EXPECT_FALSE(QFileInfo::exists(fotos_ + QLatin1Char('/') + Arquivo_Foto(kGravadas + 1, 1)));
    }
    static void Mostra(Form1& janela) {
        janela.show();
        janela.activateWindow();
        QApplication::setActiveWindow(&janela);
    }
    // The count the log shows ("-Fotos: n de total"), or -1.
    static int Progresso(Form1& janela, int total) {
        const QString log = janela.findChild<QPlainTextEdit*>(QStringLiteral("txtResult"))->toPlainText();
        const QRegularExpression re(QStringLiteral("-Fotos: (\\d+) de %1\\n").arg(total));
        const auto achado = re.match(log);
        return achado.hasMatch() ? achado.captured(1).toInt() : -1;
    }

    // Runs the event loop one pass at a time until the log shows some photos finished, so the
    // window is left halfway; false when it got there in one turn.
    static bool Ate_O_Meio(Form1& janela) {
        QElapsedTimer relogio;
        relogio.start();
        while (Progresso(janela, kDeixadas) <= 0 && relogio.elapsed() < 30000)
            QCoreApplication::processEvents();
        return janela.Concluindo_Fotos() && Progresso(janela, kDeixadas) < kDeixadas;
    }

    QString banco_;
    QString fotos_;
};

// The window is painted before any photo is finished; the log shows the count as it grows,
// painted while photos still wait; the import, preview, positions and database commands are
// refused meanwhile; at the end every photo is in place and the commands work again.
TEST_F(FotosInterrompidas, JanelaAntesDasFotosComProgressoEComandosRecusados) {
    Form1 janela;
    ASSERT_TRUE(janela.Carregar({banco_}, QStringLiteral("1.0")));
    // The open took the register as usual, without finishing anything.
    EXPECT_TRUE(janela.Cadastro_em_Uso().Conexao.Aberta());
    EXPECT_EQ(janela.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("Total: 300"));
    EXPECT_EQ(Esperando(), kDeixadas);

    int esperandoNaPintura = -1;
    Espia_Eventos janelaPintada(&janela, QEvent::Paint, [&] {
        if (esperandoNaPintura < 0)
            esperandoNaPintura = Esperando();
    });
    auto* log = janela.findChild<QPlainTextEdit*>(QStringLiteral("txtResult"));
    QList<int> pintados;  // the counts the log showed when it was painted
    Espia_Eventos logPintado(log->viewport(), QEvent::Paint, [&] {
        const int n = Progresso(janela, kDeixadas);
        if (n >= 0 && (pintados.isEmpty() || pintados.last() != n))
            pintados << n;
    });
    Mostra(janela);

    // Halfway, the commands that read or write the register are refused with a word.
    ASSERT_TRUE(Ate_O_Meio(janela));
    for (const char* comando : {"cmdIniciar", "cmdTestar", "cmdAjustar", "cmdProcurarBanco"}) {
        svc_.mensagens.clear();
        QTest::mouseClick(janela.findChild<QToolButton*>(QLatin1String(comando)), Qt::LeftButton);
        ASSERT_EQ(svc_.mensagens.size(), 1) << comando;
        EXPECT_EQ(svc_.UltimaMensagem(),
                  QStringLiteral("Aguarde a conclusão das fotos da importação interrompida."))
            << comando;
    }
    EXPECT_TRUE(svc_.caminhos.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(!janela.Concluindo_Fotos(), 60000);
    QTRY_VERIFY(pintados.contains(kDeixadas));
    EXPECT_EQ(esperandoNaPintura, kDeixadas);
    EXPECT_TRUE(std::any_of(pintados.begin(), pintados.end(), [](int n) { return n > 0 && n < kDeixadas; }))
        << "no count painted halfway";
    EXPECT_TRUE(std::is_sorted(pintados.begin(), pintados.end()));
    Confere_Concluidas();
    EXPECT_TRUE(log->isVisible());
    EXPECT_TRUE(log->toPlainText().endsWith(
        QStringLiteral("-Fotos concluídas: 299 passaram às pessoas gravadas e 1701 foram retiradas.\n")))
        << log->toPlainText().toStdString();

    // The commands work again.
    svc_.mensagens.clear();
    QTest::mouseClick(janela.findChild<QToolButton*>(QStringLiteral("cmdAjustar")), Qt::LeftButton);
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Informar o nome do Arquivo"));
}

// A second start while the first is halfway opens the register as usual and leaves the photos to
// the first, which finishes every one of them.
TEST_F(FotosInterrompidas, SegundaPartidaNaoTomaAsFotosNoMeio) {
    Form1 primeira;
    ASSERT_TRUE(primeira.Carregar({banco_}, QStringLiteral("1.0")));
    Mostra(primeira);
    ASSERT_TRUE(Ate_O_Meio(primeira));

    Form1 segunda;
    ASSERT_TRUE(segunda.Carregar({banco_}, QStringLiteral("1.0")));
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_TRUE(segunda.Cadastro_em_Uso().Conexao.Aberta());
    bool segundaPintada = false;
    bool primeiraAtivaNaPintura = false;
    Espia_Eventos pintura(&segunda, QEvent::Paint, [&] {
        if (!segundaPintada)
            primeiraAtivaNaPintura = primeira.Concluindo_Fotos();
        segundaPintada = true;
    });
    bool segundaConcluiu = false;
    auto* logSegunda = segunda.findChild<QPlainTextEdit*>(QStringLiteral("txtResult"));
    QObject::connect(logSegunda->document(), &QTextDocument::contentsChanged,
                     [&] { segundaConcluiu = true; });
    Mostra(segunda);
    QElapsedTimer relogio;
    relogio.start();
    while (!segundaPintada && relogio.elapsed() < 30000)
        QCoreApplication::processEvents();
    ASSERT_TRUE(segundaPintada);
    // The pass after its first paint is when a window goes for the photos.
    QCoreApplication::processEvents();
    EXPECT_TRUE(primeiraAtivaNaPintura);
    EXPECT_TRUE(primeira.Concluindo_Fotos());
    EXPECT_FALSE(segunda.Concluindo_Fotos());

    QTRY_VERIFY_WITH_TIMEOUT(!primeira.Concluindo_Fotos(), 60000);
    EXPECT_FALSE(segunda.Concluindo_Fotos());
    EXPECT_FALSE(segundaConcluiu);
    EXPECT_FALSE(logSegunda->isVisible());
    EXPECT_EQ(Progresso(primeira, kDeixadas), kDeixadas);
    Confere_Concluidas();
}

// A program killed while finishing them (SIGKILL, no chance to let go of anything) leaves the
// rest set aside; the next start takes it at once and finishes it.
TEST_F(FotosInterrompidas, FinalizadorMortoNaoPrendeAProximaPartida) {
    ASSERT_TRUE(Reserva_Importacao_Interrompida(banco_, fotos_));
    const pid_t filho = fork();
    if (filho == 0) {
        const db::Conexao con = db::Conexao::Abrir(banco_, Config().senha_banco);
        Conclusao_Fotos conclusao = Conclusao_Fotos::Tomar(fotos_);
        if (conclusao.Tomada())
            conclusao.Passo(con, 500);
        raise(SIGKILL);
        _exit(0);
    }
    int estado = 0;
    ASSERT_TRUE(filho > 0 && waitpid(filho, &estado, 0) == filho && WIFSIGNALED(estado));
    ASSERT_EQ(Esperando(), kDeixadas - 500);
    ASSERT_EQ(Pastas_Fotos_Concluir(fotos_).size(), 1);

    Form1 janela;
    ASSERT_TRUE(janela.Carregar({banco_}, QStringLiteral("1.0")));
    Mostra(janela);
    QTRY_VERIFY_WITH_TIMEOUT(Progresso(janela, kDeixadas - 500) == kDeixadas - 500, 60000);
    EXPECT_FALSE(janela.Concluindo_Fotos());
    Confere_Concluidas();
}

}  // namespace
}  // namespace vestrel::teste
