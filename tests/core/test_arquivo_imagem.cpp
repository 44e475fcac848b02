// The one reader of picture files: what it refuses without waiting, and how it turns a phone's
// portrait upright while the file's bytes stay as they were.

#include "core/Arquivo_Imagem.h"
#include "core/Fotos_Pessoa.h"
#include "support/Arquivos_Teste.h"
#include "support/Imagens_Cortadas.h"
#include "support/Imagens_Ruins.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vestrel {
namespace {

using namespace teste;

class ArquivoImagem : public ::testing::Test {
protected:
    QTemporaryDir pasta_;
    QString Escreve(const QString& nome, const QByteArray& dados) {
        const QString caminho = pasta_.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
        return caminho;
    }
};

TEST_F(ArquivoImagem, SoArquivoComumDentroDoLimiteELido) {
    const Caminhos_Ruins ruins(pasta_.path());
    ASSERT_TRUE(ruins.ok);
    struct Caso {
        QString nome, caminho;
        Falha_Imagem falha;
    };
    QList<Caso> casos;
    for (const auto& [nome, caminho] : ruins.Casos())
        casos.append({nome, caminho, Falha_Imagem::Nao_E_Imagem});
    casos.append({"texto", Escreve("texto.jpg", "não sou uma foto"), Falha_Imagem::Nao_E_Imagem});
    casos.append({"vazio", Escreve("vazio.jpg", {}), Falha_Imagem::Nao_E_Imagem});
    casos.append({"ausente", pasta_.filePath("nao_existe.jpg"), Falha_Imagem::Ausente});
    casos.append({"caminho vazio", QString(), Falha_Imagem::Ausente});
    // A picture whatever its name says.
    casos.append({"gif chamado .jpg", Escreve("gif.jpg", Gif_Teste), Falha_Imagem::Nenhuma});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        Guarda_Fifo guarda(ruins.fifo);
        const Imagem_Arquivo lida = Le_Arquivo_Imagem(c.caminho);
        EXPECT_FALSE(guarda.Preso());
        EXPECT_EQ(lida.falha, c.falha);
        EXPECT_EQ(lida.imagem.isNull(), c.falha != Falha_Imagem::Nenhuma);
    }
}

// Orientations 1, 3, 6 and 8 all come upright: portrait, red at the top left; the bytes handed
// back for a copy are the file's own.
TEST_F(ArquivoImagem, OrientacaoExifDeixaARetratoEmPe) {
    for (int orientacao : Orientacoes_Exif) {
        SCOPED_TRACE(orientacao);
        const QByteArray jpeg = Jpeg_Orientado(orientacao);
        const Imagem_Arquivo lida =
            Le_Arquivo_Imagem(Escreve(QStringLiteral("o%1.jpg").arg(orientacao), jpeg));
        ASSERT_TRUE(lida.Lida());
        EXPECT_EQ(lida.imagem.size(), QSize(30, 40));
        EXPECT_EQ(Canto_Vermelho(lida.imagem), 0);
        EXPECT_EQ(lida.bytes, jpeg);
    }
}

// The bytes are read to the file's end whatever size the file gave when opened: a regular file
// that says it is empty (the kernel's own files do) still hands back all it holds.
TEST_F(ArquivoImagem, BytesLidosAteOFimMesmoComTamanhoErrado) {
    const QString caminho = QStringLiteral("/proc/self/cmdline");
    QFile f(caminho);
    if (QFileInfo(caminho).size() != 0 || !f.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "sem arquivo que diga estar vazio";
    const QByteArray esperado = f.readAll();
    ASSERT_GT(esperado.size(), 2);
    QByteArray bytes;
    ASSERT_EQ(Le_Bytes_Imagem(caminho, bytes), Falha_Imagem::Nenhuma);
    EXPECT_EQ(bytes, esperado);
}

// A photo from a phone's file: stored byte for byte without the crop; with it, the cut is taken
// from the upright picture (the top-left quarter is all red).
TEST_F(ArquivoImagem, FotoOrientadaGuardadaComoVeioOuCortadaEmPe) {
    for (int orientacao : Orientacoes_Exif) {
        SCOPED_TRACE(orientacao);
        const QString escolhido =
            Escreve(QStringLiteral("o%1.jpg").arg(orientacao), Jpeg_Orientado(orientacao));
        const QString foto = pasta_.filePath(QStringLiteral("f%1.jpg").arg(orientacao));
        Resultado_Foto r = Foto_de_Arquivo(escolhido, foto, {});
        ASSERT_EQ(r.estado, Resultado_Foto::Estado::Gravada) << r.erro.toStdString();
        EXPECT_EQ(Bytes(foto), Bytes(escolhido));
        EXPECT_EQ(Canto_Vermelho(r.imagem), 0);

        r = Foto_de_Arquivo(escolhido, foto, {1, 0, 0, 15, 20});
        ASSERT_EQ(r.estado, Resultado_Foto::Estado::Gravada) << r.erro.toStdString();
        const QImage cortada = Le_Arquivo_Imagem(foto).imagem;
        ASSERT_EQ(cortada.size(), QSize(15, 20));
        const QColor meio = cortada.pixelColor(7, 10);
        EXPECT_GT(meio.red(), 200);
        EXPECT_LT(meio.green(), 60);
    }
}

// A picture cut short is refused by the reader of files and by the decoder of bytes (a card's
// picture block), while the picture library alone reads it with made-up pixels; a whole picture,
// whatever follows its end, is read. As a photo, the cut file leaves the photo as it was, and the
// message says why.
TEST_F(ArquivoImagem, ImagemCortadaRecusadaEmTodaLeitura) {
    const QString foto = pasta_.filePath(QStringLiteral("foto.jpg"));
    const QByteArray antes = Codifica(Imagem_Ruido(8, 8), "JPEG");
    for (const Imagem_Cortada& c : Imagens_Cortadas()) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(QImage::fromData(c.bytes).isNull());  // what the library alone makes of it
        const QString caminho = Escreve(QStringLiteral("figura"), c.bytes);
        const Imagem_Arquivo lida = Le_Arquivo_Imagem(caminho);
        EXPECT_EQ(lida.falha, c.inteira ? Falha_Imagem::Nenhuma : Falha_Imagem::Incompleta);
        EXPECT_EQ(lida.imagem.isNull(), !c.inteira);
        EXPECT_EQ(Decodifica_Imagem(c.bytes).isNull(), !c.inteira);
        EXPECT_EQ(Le_Foto(caminho).isNull(), !c.inteira);

        Escreve(QStringLiteral("foto.jpg"), antes);
        const Resultado_Foto r = Foto_de_Arquivo(caminho, foto, {});
        if (c.inteira) {
            EXPECT_EQ(r.estado, Resultado_Foto::Estado::Gravada) << r.erro.toStdString();
            EXPECT_EQ(Bytes(foto), c.bytes);
            continue;
        }
        EXPECT_EQ(r.estado, Resultado_Foto::Estado::Falhou);
        EXPECT_EQ(r.erro, QStringLiteral("O arquivo %1 não é uma imagem que o programa consiga ler: a imagem "
                                         "está incompleta (o arquivo termina antes do fim dela).")
                              .arg(caminho));
        EXPECT_EQ(Bytes(foto), antes);
    }
}

}  // namespace
}  // namespace vestrel
