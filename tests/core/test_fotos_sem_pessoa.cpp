// Photo files of numbers no person holds: which files are removed before a number is given,
// and what an import's work folder becomes at the next open, save or import.

#include "core/Conclusao_Fotos.h"
#include "core/Fotos_Sem_Pessoa.h"
#include "core/Pessoa.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "support/Imagens_Ruins.h"
#include "test_banco_apoio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

class FotosSemPessoa : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
        for (int n : {1, 2, 5})
            InserePessoa(con_, n, QStringLiteral("P%1").arg(n));
        fotos_ = Caminho(QStringLiteral("imagens/teste"));
        ASSERT_TRUE(QDir().mkpath(Pasta_Fotos_Importando(fotos_)));
    }
    void TearDown() override {
        con_.Fechar();
        BancoTeste::TearDown();
    }
    void Cria(const QString& relativo, const QByteArray& conteudo) const {
        QFile f(fotos_ + QLatin1Char('/') + relativo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relativo.toStdString();
        f.write(conteudo);
    }
    QByteArray Le(const QString& relativo) const {
        QFile f(fotos_ + QLatin1Char('/') + relativo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

    db::Conexao con_;
    QString fotos_;
};

TEST(ArquivoFoto, LidoDeVoltaSoOQueARegraDa) {
    struct Caso {
        const char* nome;
        bool foto;
        qint64 numero;
        int n;
    };
    const Caso casos[] = {
        {"00007P03.jpg", true, 7, 3},  {"123456P100.jpg", true, 123456, 100}, {"0000007P03.jpg", false, 0, 0},
        {"00007P3.jpg", false, 0, 0},  {"00007PAB.jpg", false, 0, 0},         {"00007P03.JPG", false, 0, 0},
        {"00000P01.jpg", false, 0, 0}, {"00007P03.jpg.bak", false, 0, 0},     {"x00007P03.jpg", false, 0, 0},
        {"00007P00.jpg", false, 0, 0},
    };
    for (const Caso& c : casos) {
        qint64 numero = 0;
        int n = 0;
        EXPECT_EQ(Le_Arquivo_Foto(QString::fromLatin1(c.nome), numero, n), c.foto) << c.nome;
        if (c.foto) {
            EXPECT_EQ(numero, c.numero) << c.nome;
            EXPECT_EQ(n, c.n) << c.nome;
        }
    }
}

// People 1, 2 and 5 exist; numbers from 6 up are about to be given.
TEST_F(FotosSemPessoa, AntesDeDarNumerosSaiSoOQueNinguemTem) {
    const QStringList ficam = {"00001P01.jpg",   "00005P02.jpg",
                               "00003P01.jpg",    // a gap below the largest number: never given again
                               "00006P01.png",    // not named by the rule
                               "0000006P01.jpg",  // neither
                               "00007PAB.jpg",   "notas.txt",    "00006P01.jpg.tmp"};
    const QStringList saem = {"00006P01.jpg", "00006P99.jpg", "100000P01.jpg",
                              "00007P02.jpg.anterior-a-importacao"};
    for (const QString& f : ficam + saem)
        Cria(f, f.toLatin1());
    // The work folder of a killed import: 5's photo was committed with her, 6's was not.
    Cria(QStringLiteral(".importacao/00005P01.jpg"), "importada");
    Cria(QStringLiteral(".importacao/00006P02.jpg"), "desfeita");
    Cria(QStringLiteral(".importacao/leia-me.txt"), "outro");
    // A folder set aside to be finished: 5's photo waits its turn, 6's goes with the rest.
    ASSERT_TRUE(QDir().mkpath(fotos_ + QStringLiteral("/.importacao-concluir-a")));
    Cria(QStringLiteral(".importacao-concluir-a/00005P03.jpg"), "importada");
    Cria(QStringLiteral(".importacao-concluir-a/00006P03.jpg"), "desfeita");

    EXPECT_EQ(Prepara_Numeros_Novos(con_, fotos_, 6), saem.size() + 1);
    EXPECT_EQ(Le(QStringLiteral(".importacao-concluir-a/00005P03.jpg")), "importada");
    EXPECT_EQ(Le(QStringLiteral(".importacao-concluir-a/00006P03.jpg")), "<ausente>");
    QStringList esperados = ficam;
    esperados << QStringLiteral("00005P01.jpg");
    esperados.sort();
    QStringList achados = QDir(fotos_).entryList(QDir::Files, QDir::Name);
    achados.sort();
    EXPECT_EQ(achados, esperados);
    EXPECT_EQ(Le(QStringLiteral("00005P01.jpg")), "importada");
    EXPECT_EQ(Le(QStringLiteral("00001P01.jpg")), "00001P01.jpg");
    // Only ours leave the work folder.
    EXPECT_EQ(QDir(Pasta_Fotos_Importando(fotos_)).entryList(QDir::Files), QStringList{"leia-me.txt"});
    EXPECT_EQ(Prepara_Numeros_Novos(con_, QString(), 6), 0);
}

// A save gives number 6 alone: only the files of that number go, from the photo folder, from
// the work folder of a killed import and from a folder set aside to be finished; the photos that
// import left for other numbers stay for the next open (the save never clears them).
TEST_F(FotosSemPessoa, AoDarUmNumeroSaiSoOQueEstaNele) {
    ASSERT_TRUE(QDir().mkpath(fotos_ + QStringLiteral("/.importacao-concluir-a")));
    const QStringList ficam = {"00005P01.jpg",
                               "00007P01.jpg",
                               "000060P01.jpg",
                               "00006P01.png",
                               "00006p01.jpg",
                               "00006P1.jpg",
                               "00006P01.jpg.tmp",
                               ".importacao/00007P01.jpg",
                               ".importacao/00005P02.jpg",
                               ".importacao/leia-me.txt",
                               ".importacao-concluir-a/00007P01.jpg"};
    const QStringList saem = {"00006P01.jpg",
                              "00006P99.jpg",
                              "00006P100.jpg",
                              "00006P02.jpg.anterior-a-importacao",
                              ".importacao/00006P01.jpg",
                              ".importacao/00006P03.jpg",
                              ".importacao-concluir-a/00006P01.jpg"};
    for (const QString& f : ficam + saem)
        Cria(f, f.toLatin1());
    EXPECT_EQ(Prepara_Numero_Novo(fotos_, 6), saem.size());
    for (const QString& f : ficam)
        EXPECT_EQ(Le(f), f.toLatin1()) << f.toStdString();
    for (const QString& f : saem)
        EXPECT_EQ(Le(f), "<ausente>") << f.toStdString();
    EXPECT_EQ(Prepara_Numero_Novo(QString(), 6), 0);
}

// Before the open connects, the work folder of a killed import is set aside, whole, only while no
// connection of any program has the register (here the fixture's own). One holder at a time
// finishes it; one that lets go halfway (as a killed one does) leaves the rest to the next.
TEST_F(FotosSemPessoa, ReservadaComORegistroLivreEConcluidaPorUmSo) {
    Cria(QStringLiteral(".importacao/00001P01.jpg"), "importada 1");
    Cria(QStringLiteral(".importacao/00002P01.jpg"), "importada 2");
    Cria(QStringLiteral(".importacao/00009P01.jpg"), "desfeita");
    Cria(QStringLiteral(".importacao/leia-me.txt"), "outro");
    const QString banco = con_.Caminho();
    EXPECT_FALSE(Reserva_Importacao_Interrompida(banco, fotos_));
    EXPECT_EQ(Le(QStringLiteral(".importacao/00002P01.jpg")), "importada 2");
    EXPECT_TRUE(Pastas_Fotos_Concluir(fotos_).isEmpty());
    EXPECT_FALSE(Conclusao_Fotos::Tomar(fotos_).Tomada());

    con_.Fechar();
    EXPECT_TRUE(Reserva_Importacao_Interrompida(banco, fotos_));
    EXPECT_FALSE(QFileInfo::exists(Pasta_Fotos_Importando(fotos_)));
    ASSERT_EQ(Pastas_Fotos_Concluir(fotos_).size(), 1);
    // The register is let go again, and nothing else moved.
    con_ = db::Conexao::Abrir(banco, kSenhaTeste);
    EXPECT_EQ(Le(QStringLiteral("00001P01.jpg")), "<ausente>");
    EXPECT_FALSE(Reserva_Importacao_Interrompida(banco, fotos_));

    Conclusao_Fotos primeira = Conclusao_Fotos::Tomar(fotos_);
    ASSERT_TRUE(primeira.Tomada());
    EXPECT_EQ(primeira.Total(), 3);
    EXPECT_TRUE(primeira.Passo(con_, 1));
    EXPECT_EQ(Le(QStringLiteral("00001P01.jpg")), "importada 1");
    EXPECT_FALSE(Conclusao_Fotos::Tomar(fotos_).Tomada());  // a second holder
    primeira.Liberar();

    Conclusao_Fotos seguinte = Conclusao_Fotos::Tomar(fotos_);
    ASSERT_TRUE(seguinte.Tomada());
    EXPECT_EQ(seguinte.Total(), 2);
    EXPECT_FALSE(seguinte.Passo(con_, 10));
    EXPECT_EQ(seguinte.Nomeadas(), 1);
    EXPECT_FALSE(seguinte.Tomada());
    EXPECT_EQ(Le(QStringLiteral("00002P01.jpg")), "importada 2");
    EXPECT_EQ(Le(QStringLiteral("00009P01.jpg")), "<ausente>");
    // A file that is no photo of ours keeps the folder, but there is nothing in it to take.
    ASSERT_EQ(Pastas_Fotos_Concluir(fotos_).size(), 1);
    EXPECT_EQ(QDir(Pastas_Fotos_Concluir(fotos_).first()).entryList(QDir::Files), QStringList{"leia-me.txt"});
    EXPECT_FALSE(Conclusao_Fotos::Tomar(fotos_).Tomada());
}

// At the open the write lock is not held: an import still running elsewhere has photos there
// for numbers no person holds yet, so only those of people committed are finished.
TEST_F(FotosSemPessoa, NaAberturaSoConcluiAsFotosDePessoasGravadas) {
    Cria(QStringLiteral(".importacao/00002P01.jpg"), "importada");
    Cria(QStringLiteral("00005P01.jpg"), "posta depois");
    Cria(QStringLiteral(".importacao/00005P01.jpg"), "importada");
    Cria(QStringLiteral(".importacao/00009P01.jpg"), "em curso");
    Conclui_Fotos_Abertura(con_, fotos_);
    EXPECT_EQ(Le(QStringLiteral("00002P01.jpg")), "importada");
    EXPECT_EQ(Le(QStringLiteral("00005P01.jpg")), "posta depois");
    EXPECT_EQ(Le(QStringLiteral("00009P01.jpg")), "<ausente>");
    EXPECT_EQ(QDir(Pasta_Fotos_Importando(fotos_)).entryList(QDir::Files), QStringList{"00009P01.jpg"});
}

}  // namespace

namespace {

// An import's photo is copied byte for byte when it is a picture file, and neither copied nor
// waited on when its name is a FIFO, a symlink to one, /dev/zero, a folder or a file past the size
// limit: the copy says it failed at once and leaves nothing in the work folder.
TEST(FotosImportadas, CopiaSoArquivoDeImagemSemEsperar) {
    QTemporaryDir pasta;
    const QString fotos = pasta.filePath(QStringLiteral("fotos"));
    ASSERT_TRUE(QDir().mkpath(fotos));
    const Caminhos_Ruins ruins(pasta.path());
    ASSERT_TRUE(ruins.ok);
    const QString boa = pasta.filePath(QStringLiteral("boa.jpg"));
    {
        QFile f(boa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Jpeg_Orientado(6));
    }
    Fotos_Importadas importadas(fotos);
    for (const auto& [caso, caminho] : ruins.Casos()) {
        SCOPED_TRACE(caso.toStdString());
        Guarda_Fifo guarda(ruins.fifo);
        QString erro;
        EXPECT_FALSE(importadas.Copia(caminho, 3, 1, &erro));
        EXPECT_FALSE(guarda.Preso());
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível copiar a foto "))) << erro.toStdString();
        EXPECT_TRUE(QDir(Pasta_Fotos_Importando(fotos)).entryList(QDir::Files).isEmpty());
    }
    QString erro;
    ASSERT_TRUE(importadas.Copia(boa, 3, 1, &erro)) << erro.toStdString();
    EXPECT_TRUE(importadas.Conclui().isEmpty());
    QFile copiada(Caminho_Foto(fotos, 3, 1));
    ASSERT_TRUE(copiada.open(QIODevice::ReadOnly));
    EXPECT_EQ(copiada.readAll(), Jpeg_Orientado(6));
}

}  // namespace
