// The guarded reader of files named by the user or found beside one: what it refuses, without
// waiting, and why, with the size bound of each kind of file.

#include "core/Arquivo_Guardado.h"
#include "support/Imagens_Ruins.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace vestrel {
namespace {

using namespace teste;

// Each case is read with the same 4096-byte limit into a buffer that already holds text. The read
// must return the expected failure and leave the buffer at the expected size. A reason must be
// given exactly when the read fails.
TEST(ArquivoGuardado, SoArquivoComumAteOLimiteELidoEOResto) {
    QTemporaryDir pasta;
    constexpr qint64 limite = 4096;
    const Caminhos_Ruins ruins(pasta.path(), limite, QStringLiteral(".txt"));
    ASSERT_TRUE(ruins.ok);
    // Writes `tamanho` bytes of 'x' and returns the path. The "no limite" case writes exactly 4096
    // bytes, so a file equal to the limit is read whole.
    const auto escreve = [&](const char* nome, qint64 tamanho) {
        const QString caminho = pasta.filePath(QLatin1String(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tamanho, 'x'));
        return caminho;
    };
    const QString sumido = pasta.filePath(QStringLiteral("sumido.txt"));
    const QString quebrada = pasta.filePath(QStringLiteral("quebrada.txt"));
    // A link to a path that is never created, so it must be reported as missing, not as something
    // other than a file.
    ASSERT_TRUE(QFile::link(sumido, quebrada));
    struct Caso {
        QString nome, caminho;
        Falha_Arquivo falha;
        qint64 lidos;
    };
    const QList<Caso> casos = {
        {"FIFO", ruins.fifo, Falha_Arquivo::Nao_E_Arquivo, 0},
        {"ligação para FIFO", ruins.ligacao, Falha_Arquivo::Nao_E_Arquivo, 0},
        {"ligação para /dev/zero", ruins.zero, Falha_Arquivo::Nao_E_Arquivo, 0},
        {"pasta", ruins.subpasta, Falha_Arquivo::Nao_E_Arquivo, 0},
        {"um byte além do limite", ruins.grande, Falha_Arquivo::Grande_Demais, 0},
        {"ausente", sumido, Falha_Arquivo::Ausente, 0},
        {"ligação quebrada", quebrada, Falha_Arquivo::Ausente, 0},
        {"sem caminho", QString(), Falha_Arquivo::Ausente, 0},
        {"no limite", escreve("cheio.txt", limite), Falha_Arquivo::Nenhuma, limite},
        {"vazio", escreve("vazio.txt", 0), Falha_Arquivo::Nenhuma, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        Guarda_Fifo guarda(ruins.fifo);
        // Starting with leftover text shows the buffer is replaced, not appended to. On every
        // refusal and on the empty file the size must be 0, not the 14 bytes put here.
        QByteArray bytes("resto de antes");
        QString erro;
        EXPECT_EQ(Le_Arquivo_Guardado(c.caminho, limite, bytes, &erro), c.falha);
        EXPECT_FALSE(guarda.Preso());
        EXPECT_EQ(bytes.size(), c.lidos);
        EXPECT_EQ(Motivo_Falha_Arquivo(c.falha, erro).isEmpty(), c.falha == Falha_Arquivo::Nenhuma);
    }
}

// A file the user may not read: refused in the system's words, not taken for a missing one.
TEST(ArquivoGuardado, ArquivoSemPermissaoDizPorque) {
    // Running as root would read the file whatever its permissions, so the refusal could not
    // happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "o administrador lê qualquer arquivo";
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("fechado.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    // An empty permission set also takes the owner's read bit away.
    ASSERT_TRUE(f.setPermissions(QFileDevice::Permissions()));
    QByteArray bytes;
    QString erro;
    EXPECT_EQ(Le_Arquivo_Guardado(caminho, 100, bytes, &erro), Falha_Arquivo::Ilegivel);
    EXPECT_FALSE(erro.isEmpty());
    // For an unreadable file the reason is the system's message, passed on unchanged.
    EXPECT_EQ(Motivo_Falha_Arquivo(Falha_Arquivo::Ilegivel, erro), erro);
}

}  // namespace
}  // namespace vestrel
