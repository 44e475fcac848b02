// The person's photo on a printed card, as the print reads it from the photo folder: upright
// the way a phone's file says it is to be shown, and nothing at all (without waiting) when the
// photo's name is no picture file.

#include "core/Pessoa.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/render/Registro.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"
#include "support/Imagens_Cortadas.h"
#include "support/Imagens_Ruins.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vestrel;

// People numbered 1, 3, 6 and 8, each with the phone portrait of that EXIF orientation: on the
// printed sheet every photo fills its 3 x 4 box upright, red at its top left.
TEST(ImpressaoFotos, RetratoDoCelularSaiEmPe) {
    teste::FakeServicos svc;
    QTemporaryDir dir;
    for (int orientacao : teste::Orientacoes_Exif)
        ASSERT_TRUE(teste::Grava_Jpeg_Orientado(Caminho_Foto(dir.path(), orientacao, 1), orientacao));
    const Modelo_Papel modelo = teste::Modelo_Crachas();
    Cartao cartao = teste::Cartao_Foto_Cracha(dir.path());

    const QString pdf = dir.filePath(QStringLiteral("retratos.pdf"));
    const Resultado_Impressao r = teste::Imprime_Pdf_A4(cartao, teste::Orientacoes_Exif, dir.path(), pdf);
    ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
    ASSERT_EQ(r.Celulas, 4);
    QTemporaryDir render;
    constexpr int dpi = 100;
    const QImage pagina = teste::Renderiza_Pagina(pdf, 1, dpi, render.path());
    ASSERT_FALSE(pagina.isNull());
    const double mmPorDesenho = 85.0 / Pixels_Tela(85);
    const auto px = [&](double mm) { return qRound(mm * dpi / 25.4); };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(teste::Orientacoes_Exif[k]);
        const QPointF canto = Posicao_Celula(modelo, {k / 2 + 1, k % 2 + 1}, false);
        const QRect caixa(px(canto.x() + 10 * mmPorDesenho), px(canto.y() + 10 * mmPorDesenho),
                          px(90 * mmPorDesenho), px(120 * mmPorDesenho));
        EXPECT_EQ(teste::Canto_Vermelho(pagina.copy(caixa)), 0);
    }
}

// A photo file that is a FIFO, a symlink to one, /dev/zero, a folder or a file past the size
// limit is drawn as a missing photo is: not at all, and at once.
TEST(ImpressaoFotos, FotoQueNaoEArquivoDeImagemNaoDesenhaNadaNemEspera) {
    teste::FakeServicos svc;
    QTemporaryDir dir;
    const teste::Caminhos_Ruins ruins(dir.path());
    ASSERT_TRUE(ruins.ok);
    const QString fotos = dir.filePath(QStringLiteral("fotos"));
    ASSERT_TRUE(QDir().mkpath(fotos));
    Renderizador_Cartao r;
    r.Pasta_Fotos = fotos;
    r.Inicio_Execucao(1);
    const Objeto_Cartao o = teste::Foto_90x120();
    QImage branco(200, 200, QImage::Format_RGB32);
    branco.fill(Qt::white);
    for (const auto& [caso, caminho] : ruins.Casos()) {
        SCOPED_TRACE(caso.toStdString());
        const QString foto = Caminho_Foto(fotos, 5, 1);
        QFile::remove(foto);
        ASSERT_TRUE(QFile::link(caminho, foto));
        QImage cartao = branco;
        teste::Guarda_Fifo guarda(ruins.fifo);
        r.Desenha_Objeto(cartao, o, Registro_Mapa({{QStringLiteral("numero"), 5}}));
        EXPECT_FALSE(guarda.Preso());
        EXPECT_EQ(cartao, branco);
    }
    EXPECT_TRUE(svc.mensagens.isEmpty());
}

// A photo file cut short is drawn as a missing photo is, not with the grey its decoder would make
// up for the missing part; a whole one is drawn.
TEST(ImpressaoFotos, FotoCortadaNaoDesenhaNada) {
    teste::FakeServicos svc;
    QTemporaryDir dir;
    Renderizador_Cartao r;
    r.Pasta_Fotos = dir.path();
    r.Inicio_Execucao(1);
    const Objeto_Cartao o = teste::Foto_90x120();
    QImage branco(200, 200, QImage::Format_RGB32);
    branco.fill(Qt::white);
    int numero = 0;
    for (const teste::Imagem_Cortada& c : teste::Imagens_Cortadas()) {
        SCOPED_TRACE(c.nome);
        ++numero;  // a person of her own for each, so no picture read before stands in
        QFile f(Caminho_Foto(dir.path(), numero, 1));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        QImage cartao = branco;
        r.Desenha_Objeto(cartao, o, Registro_Mapa({{QStringLiteral("numero"), numero}}));
        EXPECT_EQ(cartao == branco, !c.inteira);
    }
    EXPECT_TRUE(svc.mensagens.isEmpty());
}
