// A photo the import cannot copy for want of room, through the shown main window: the import
// stops with its four-line message, whose "erro:" part gives the system's reason in Portuguese,
// and nothing is stored.

#include "apoio_dados.h"

#include "dataport/ui/Form1.h"
#include "tests/support/LimiteArquivo.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

// Adds nothing of its own to JanelaDadosTeste; the window, messages and helpers used below come
// through that fixture.
class ImportacaoDiscoCheio : public JanelaDadosTeste {};

TEST_F(ImportacaoDiscoCheio, FotoQueNaoCabeDizQueODiscoPodeEstarCheio) {
    Mostra_Ativa();
    // A photo far larger than the room left (noise, so the JPEG stays large).
    QImage grande(800, 600, QImage::Format_RGB32);
    // Each pixel's colour is computed from its coordinates in three different ways, so
    // neighbouring pixels differ and JPEG at quality 95 cannot shrink the file; the size check
    // that follows makes sure it stays above 256 KiB.
    for (int y = 0; y < grande.height(); ++y)
        for (int x = 0; x < grande.width(); ++x)
            grande.setPixel(x, y, qRgb((x * 7 + y) % 256, (x ^ y) % 256, (x * y) % 256));
    ASSERT_TRUE(QDir().mkpath(Caminho(QStringLiteral("fotos"))));
    ASSERT_TRUE(grande.save(Caminho(QStringLiteral("fotos/beto.jpg")), "JPG", 95));
    ASSERT_GT(QFileInfo(Caminho(QStringLiteral("fotos/beto.jpg"))).size(), 256 * 1024);
    const QString arquivo = Caminho(QStringLiteral("pessoas.csv"));
    Grava(arquivo, "Ana;\r\nBeto;fotos/beto.jpg\r\n");
    Mapa_Colunas mapa;
    mapa.campos = QStringList{"nome", "FOTO1"};
    mapa.ajustado = true;
    janela_.Define_Mapa(mapa);

    QLineEdit* caixa = C<QLineEdit>("txtArquivo");
    caixa->setFocus();
    caixa->setText(Digitado(arquivo));
    // Cleared so that the count after the click holds only messages raised by this import.
    svc_.mensagens.clear();
    {
        // The limit object lives only for the click. At 64 KiB it is far below the photo's 256 KiB
        // or more, so copying beto.jpg must fail partway.
        Limite_Arquivo limite(64 * 1024);
        QTest::mouseClick(C<QToolButton>("cmdIniciar"), Qt::LeftButton);
    }
    ASSERT_EQ(svc_.mensagens.size(), 1);
    const QStringList linhas = svc_.UltimaMensagem().split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 4) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Erro na tentativa de incluir dados. Possivel erro: Campo FOTO 1"));
    const QString fotos = janela_.Cadastro_em_Uso().Pasta_Fotos;
    // The target is 00002P01.jpg in the register's photo folder. The source is given by its
    // canonical path, while the Conteúdo line keeps the relative text as written in the file.
    EXPECT_EQ(linhas[1], QStringLiteral("Linha do arquivo: 2 - erro: Não foi possível copiar a foto ") +
                             QFileInfo(Caminho(QStringLiteral("fotos/beto.jpg"))).canonicalFilePath() +
                             QStringLiteral(" para ") + fotos +
                             QStringLiteral("/00002P01.jpg. Não foi possível gravar o arquivo; o disco pode "
                                            "estar cheio."));
    EXPECT_EQ(linhas[2], QStringLiteral("Conteúdo:fotos/beto.jpg"));
    EXPECT_EQ(linhas[3], QStringLiteral("Verifique as posições e tamanhos dos campos e tente de novo."));

    // Ana, read before the failing line, is not stored either, and the photo folder must hold no
    // partial copy, not even a hidden file.
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
    EXPECT_TRUE(
        QDir(fotos).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot).isEmpty())
        << QDir(fotos)
               .entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot)
               .join(QLatin1Char(' '))
               .toStdString();
    EXPECT_TRUE(
        Log().endsWith(QStringLiteral("-Nada foi gravado no banco de dados: a importação foi cancelada.\n")))
        << Log().toStdString();
}

}  // namespace
}  // namespace vestrel::teste
