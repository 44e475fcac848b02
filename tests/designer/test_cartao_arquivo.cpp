// Card files: golden bytes of what is written, round trips, refusals and the back appended
// for printing.

#include "core/Configuracao.h"
#include "core/Globais.h"
#include "designer/editor/Grava_Cartao_Desenho.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Fontes_Cartao.h"
#include "support/FakeServicos.h"
#include "support/Pasta_Trabalho.h"
#include "test_cartao_apoio.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// The record of the golden card's one object, field by field in file order.
QByteArray Registro_Dourado() {
    // Integers take five characters and colours ten, zero-filled with any minus in the first
    // place; the four bar and space widths take six with a comma; text fields are padded to 40, 80
    // or 100 bytes. The record totals 494 bytes, the per-object size that the offset tests below
    // rely on, and Sequencia sits at byte 15 of it.
    return QByteArray("00000")                // Negrito
           + "00001"                          // Espessura
           + "-0001"                          // Tipo_Moldura
           + "00001"                          // Sequencia
           + "00000"                          // Funcao
           + "0000000000"                     // Cor_Barra
           + "0016777215"                     // Cor_Espaco
           + "00000"                          // Digitos
           + "000,50"                         // Barra_Grossa
           + "000,25"                         // Barra_Fina
           + "000,75"                         // Espaco_Grosso
           + "000,30"                         // Espaco_Fino
           + "00000"                          // Tipo_Digito
           + "00001"                          // Orientacao
           + "00000"                          // Numero_Campo
           + "0000000255"                     // Cor_Linha
           + "0000123456"                     // Cor
           + "00020"                          // Altura
           + "00001"                          // Foto_Num
           + "00000"                          // Italico
           + Campo(QStringLiteral("10"), 40)  // Texto_Ate
           + Campo({}, 80)                    // Fonte
           + "00000"                          // Forma
           + "00006"                          // Tamanho_Fonte
           + "00003"                          // Tipo
           + "-0001"                          // Negrito_Texto
           + "0000065280"                     // Cor_Texto
           + "00000"                          // Italico_Texto
           + Campo(QStringLiteral("Arial"), 80) + "00012" + Campo(QStringLiteral("Olá"), 100) +
           "00150"    // Largura
           + "00010"  // X
           + "-0005"  // Y
           + "00000" + "00000" + "00001";
}

// The object behind Registro_Dourado. Fields it leaves unset come out as the record's zeros and
// blanks, for example Fonte as 80 blanks, and its Sequencia of 1 comes from being the first object
// appended.
Objeto_Cartao Objeto_Dourado() {
    Objeto_Cartao o;
    o.Tipo = Tipo_Objeto::TEXTO;
    o.Espessura = 1;
    o.Tipo_Moldura = -1;
    o.Cor_Espaco = 16777215;
    o.Barra_Grossa = 0.5f;
    o.Barra_Fina = 0.25f;
    o.Espaco_Grosso = 0.75f;
    o.Espaco_Fino = 0.3f;
    o.Orientacao = 1;
    o.Cor_Linha = 255;
    o.Cor = 123456;
    o.Altura = 20;
    o.Foto_Num = 1;
    o.Texto_Ate = QStringLiteral("10");
    o.Tamanho_Fonte = 6;
    o.Negrito_Texto = -1;
    o.Cor_Texto = 65280;
    o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte_Texto = 12;
    o.Texto = QStringLiteral("Olá");
    o.Largura = 150;
    o.X = 10;
    o.Y = -5;
    o.Fundo_Transparente = 1;
    return o;
}

// Each test gets an empty temporary folder, a front-side card naming c.vcb there, a paper model
// file that exists, and a FakeServicos collecting messages.
class ArquivoCartao : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The paper model's field holds 100 characters: the test's folder names it short.
        modelo = trabalho.Curto(dir.filePath(QStringLiteral("a.vpm")));
        // One byte is enough for the model file to exist; with it present the save gives no model
        // warning, as the last row of AvisaDoModeloDePapelDepoisDeSalvar shows.
        Gravar_Arquivo(modelo, "x");
        cartao.Lado = QStringLiteral("F");
        cartao.Arquivo_Cartao = dir.filePath(QStringLiteral("c.vcb"));
        // c.vcb gives c_Verso.vcb, as VersoGravaLetraVNoArquivoDoVerso checks.
        cartao.ArqCartaoVerso = Arquivo_Verso_De(cartao.Arquivo_Cartao);
        cartao.Modelo_Papel = modelo;
    }
    QString Caminho(const char* nome) const { return dir.filePath(QLatin1String(nome)); }

    QTemporaryDir dir;
    Pasta_Trabalho trabalho{dir.path()};
    QString modelo;
    Cartao cartao;
    FakeServicos svc;
};

TEST_F(ArquivoCartao, UmObjetoSemFundoDaOsBytesDoFormato) {
    cartao.Duplex = 1;
    cartao.Cartao_Alterado = true;
    cartao.Acrescenta_Objeto(Objeto_Dourado());
    ASSERT_TRUE(Grava_dados_Cartao(cartao));

    // Header: v00006, the side letter, width 085,00 and height 054,00 since nothing sets the size,
    // a ten-digit background size of zero with no bytes after it, three one-character flags with
    // Duplex=1 as the middle one, the object count 00001 and the 100-byte paper model. Then the
    // 494-byte record and a final 00000, the count of embedded pictures.
    const QByteArray esperado = QByteArray("v00006") + "F" + "085,00" + "054,00" + "0000000000" + "0" + "1" +
                                "0" + "00001" + Campo(modelo, 100) + Registro_Dourado() + "00000";
    // 137 header bytes, 494 for the record and 5 for the picture count.
    ASSERT_EQ(esperado.size(), 636);
    EXPECT_EQ(Ler_Arquivo(cartao.Arquivo_Cartao), esperado);
    // A successful save clears the changed flag.
    EXPECT_FALSE(cartao.Cartao_Alterado);
    EXPECT_TRUE(svc.mensagens.isEmpty());

    // And it reads back into the same object, which writes the same bytes again.
    Cartao lido;
    QString fv;
    ASSERT_TRUE(Le_dados_Cartao(cartao.Arquivo_Cartao, fv, false, lido));
    EXPECT_EQ(fv, QStringLiteral("F"));
    EXPECT_EQ(lido.Total_Objetos, 1);
    // Objects are indexed from 1, so the only object is Objetos[1].
    EXPECT_TRUE(lido.Objetos[1].Mesmos_Campos(cartao.Objetos[1]));
    EXPECT_EQ(lido.Duplex, 1);
    EXPECT_EQ(lido.Modelo_Papel, modelo);
    EXPECT_EQ(lido.Contador_Objetos, 0);
    lido.Lado = QStringLiteral("F");
    lido.Arquivo_Cartao = Caminho("d.vcb");
    // The card as read, saved to another file, gives the same bytes.
    ASSERT_TRUE(Grava_dados_Cartao(lido));
    EXPECT_EQ(Ler_Arquivo(lido.Arquivo_Cartao), esperado);
}

TEST_F(ArquivoCartao, TodosOsCamposSobrevivemAIdaEVolta) {
    cartao.Largura_Cartao = 86.5f;
    cartao.Altura_Cartao = 54.25f;
    cartao.Verso_ao_lado = 1;
    cartao.Nao_Imprimir_Fundo = 1;
    cartao.Fundo = Imagem_Teste(5, 3, qRgb(200, 10, 30));
    const int i = cartao.Acrescenta_Objeto(Objeto_Completo());
    Objeto_Cartao imagem;
    imagem.Tipo = Tipo_Objeto::IMAGEM;
    imagem.Imagem = Imagem_Teste(4, 4, qRgb(0, 0, 255));
    const int j = cartao.Acrescenta_Objeto(imagem);
    ASSERT_TRUE(Grava_dados_Cartao(cartao));
    const QByteArray primeira = Ler_Arquivo(cartao.Arquivo_Cartao);

    Cartao lido;
    QString fv;
    ASSERT_TRUE(Le_dados_Cartao(cartao.Arquivo_Cartao, fv, false, lido));
    EXPECT_TRUE(lido.Objetos[1].Mesmos_Campos(cartao.Objetos[i]));
    EXPECT_TRUE(lido.Objetos[2].Mesmos_Campos(cartao.Objetos[j]));
    // The background and the IMAGEM are embedded as BMP bytes; comparing after conversion to RGB32
    // makes only the pixels count, not the format read back.
    EXPECT_EQ(lido.Objetos[2].Imagem.convertToFormat(QImage::Format_RGB32),
              imagem.Imagem.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(lido.Fundo.convertToFormat(QImage::Format_RGB32),
              cartao.Fundo.convertToFormat(QImage::Format_RGB32));
    EXPECT_FLOAT_EQ(lido.Largura_Cartao, 86.5f);
    EXPECT_FLOAT_EQ(lido.Altura_Cartao, 54.25f);
    EXPECT_EQ(lido.Verso_ao_lado, 1);
    // Duplex was never set, so it reads back 0.
    EXPECT_EQ(lido.Duplex, 0);
    EXPECT_EQ(lido.Nao_Imprimir_Fundo, 1);

    lido.Lado = QStringLiteral("F");
    lido.Arquivo_Cartao = Caminho("e.vcb");
    ASSERT_TRUE(Grava_dados_Cartao(lido));
    // The second save must match the first byte for byte, images included.
    EXPECT_EQ(Ler_Arquivo(lido.Arquivo_Cartao), primeira);
}

// A card read from a file with widths of more than two decimals saves them as they were: an
// "Espaço grosso" of 0,00075 once came back as the wide bar's 0,75.
TEST_F(ArquivoCartao, LargurasComMaisCasasVoltamComoEram) {
    cartao.Largura_Cartao = 85.555f;
    cartao.Altura_Cartao = 0.125f;
    Objeto_Cartao o = Objeto_Dourado();
    o.Barra_Grossa = 0.75f;
    o.Barra_Fina = 0.0075f;
    o.Espaco_Grosso = 0.00075f;
    o.Espaco_Fino = 1.2345f;
    cartao.Acrescenta_Objeto(o);
    ASSERT_TRUE(Grava_dados_Cartao(cartao));
    // Every value fits in six characters, so nothing is reported as cut.
    EXPECT_TRUE(svc.mensagens.isEmpty());
    const QByteArray bytes = Ler_Arquivo(cartao.Arquivo_Cartao);
    // Bytes 7 to 18 follow v00006F and hold the width and height, each kept with three decimals
    // instead of rounded to two.
    EXPECT_EQ(bytes.mid(7, 12), QByteArray("85,555") + "00,125");

    Cartao lido;
    QString fv;
    ASSERT_TRUE(Le_dados_Cartao(cartao.Arquivo_Cartao, fv, false, lido));
    // Exact comparisons: each written text must parse to the same float.
    EXPECT_EQ(lido.Largura_Cartao, 85.555f);
    EXPECT_EQ(lido.Altura_Cartao, 0.125f);
    EXPECT_EQ(lido.Objetos[1].Barra_Grossa, 0.75f);
    EXPECT_EQ(lido.Objetos[1].Barra_Fina, 0.0075f);
    EXPECT_EQ(lido.Objetos[1].Espaco_Grosso, 0.00075f);
    EXPECT_EQ(lido.Objetos[1].Espaco_Fino, 1.2345f);
    lido.Lado = QStringLiteral("F");
    lido.Arquivo_Cartao = Caminho("d.vcb");
    ASSERT_TRUE(Grava_dados_Cartao(lido));
    EXPECT_EQ(Ler_Arquivo(lido.Arquivo_Cartao), bytes);
}

TEST_F(ArquivoCartao, ImagensEmbutidasOcupamContagemBytesEZero) {
    cartao.Fundo = Imagem_Teste(3, 2, qRgb(10, 20, 30));
    const QByteArray fundo = Bmp(cartao.Fundo);
    Objeto_Cartao foto;
    foto.Tipo = Tipo_Objeto::FOTO;
    foto.Foto_Num = 1;
    cartao.Acrescenta_Objeto(foto);
    Objeto_Cartao imagem;
    imagem.Tipo = Tipo_Objeto::IMAGEM;
    imagem.Imagem = Imagem_Teste(2, 2, qRgb(90, 90, 90));
    const QByteArray pic = Bmp(imagem.Imagem);
    cartao.Acrescenta_Objeto(imagem);
    ASSERT_TRUE(Grava_dados_Cartao(cartao));

    const QByteArray b = Ler_Arquivo(cartao.Arquivo_Cartao);
    const qsizetype n = fundo.size();
    // Bytes 19 to 28 hold the background's BMP size in ten digits, followed by the BMP bytes and
    // one zero byte.
    EXPECT_EQ(b.mid(19, 10), QByteArray::number(n).rightJustified(10, '0'));
    EXPECT_EQ(b.mid(29, n), fundo);
    EXPECT_EQ(b.at(29 + n), '\0');
    // B starts the three flags, and the object count 00002 follows them at B + 3.
    const qsizetype B = 29 + n + 1;
    EXPECT_EQ(b.mid(B + 3, 5), QByteArray("00002"));
    // Records start 108 bytes after B (3 flags, the 5-digit count and the 100-byte model), so
    // after two records R lands on the picture count: 00001, because only the IMAGEM embeds a
    // picture and the FOTO does not.
    const qsizetype R = B + 108 + 2 * 494;
    EXPECT_EQ(b.mid(R, 5), QByteArray("00001"));
    EXPECT_EQ(b.mid(R + 5, 10), QByteArray::number(pic.size()).rightJustified(10, '0'));
    EXPECT_EQ(b.mid(R + 15, pic.size()), pic);
    // The file ends with the picture's size, its BMP bytes and a zero byte.
    EXPECT_EQ(b.size(), R + 5 + 10 + pic.size() + 1);
    EXPECT_EQ(b.back(), '\0');
}

TEST_F(ArquivoCartao, ObjetosExcluidosNaoSaoGravados) {
    for (int k = 1; k <= 3; ++k) {
        Objeto_Cartao o;
        o.Tipo = Tipo_Objeto::RETA;
        o.X = static_cast<int16_t>(k * 10);
        cartao.Acrescenta_Objeto(o);
    }
    // Exclui_Objeto keeps the slot, so Total_Objetos stays 3, yet only the two live objects are
    // written.
    cartao.Exclui_Objeto(2);
    EXPECT_EQ(cartao.Total_Objetos, 3);
    ASSERT_TRUE(Grava_dados_Cartao(cartao));
    const QByteArray b = Ler_Arquivo(cartao.Arquivo_Cartao);
    // No background: 29 header bytes, 108 more, two 494-byte records and 5 for the picture count.
    ASSERT_EQ(b.size(), 29 + 108 + 2 * 494 + 5);
    EXPECT_EQ(b.mid(29 + 3, 5), QByteArray("00002"));
    EXPECT_EQ(b.mid(137 + 15, 5), QByteArray("00001"));        // Sequencia of the first
    EXPECT_EQ(b.mid(137 + 494 + 15, 5), QByteArray("00003"));  // and of the third

    Cartao lido;
    QString fv;
    ASSERT_TRUE(Le_dados_Cartao(cartao.Arquivo_Cartao, fv, false, lido));
    ASSERT_EQ(lido.Total_Objetos, 2);
    // Read back, the live objects sit at indexes 1 and 2 and keep their X of 10 and 30.
    EXPECT_EQ(lido.Objetos[1].X, 10);
    EXPECT_EQ(lido.Objetos[2].X, 30);
    // A new object numbers from 1 again: only -1 matters.
    Objeto_Cartao novo;
    novo.Tipo = Tipo_Objeto::FOTO;
    EXPECT_EQ(lido.Objetos[lido.Acrescenta_Objeto(novo)].Sequencia, 1);
}

// A side with no background and no live object writes nothing: the card already in the file
// stays, no file is made where there was none, and the changed flag stays as it was.
TEST_F(ArquivoCartao, LadoVazioNaoGravaNadaMasComFundoGrava) {
    Objeto_Cartao o;
    o.Tipo = Tipo_Objeto::FOTO;
    cartao.Acrescenta_Objeto(o);
    // The only object is excluded at once, so the side has nothing live.
    cartao.Exclui_Objeto(1);
    const QByteArray antigo = QByteArray(5000, 'x');
    // Every pairing of an old file present or absent with the changed flag set or clear; each save
    // still returns true.
    for (bool existe : {true, false}) {
        for (bool alterado : {true, false}) {
            SCOPED_TRACE(testing::Message() << "existe " << existe << " alterado " << alterado);
            QFile::remove(cartao.Arquivo_Cartao);
            if (existe) {
                ASSERT_TRUE(Gravar_Arquivo(cartao.Arquivo_Cartao, antigo));
            }
            cartao.Cartao_Alterado = alterado;
            EXPECT_TRUE(Grava_dados_Cartao(cartao));
            EXPECT_EQ(QFile::exists(cartao.Arquivo_Cartao), existe);
            if (existe) {
                EXPECT_EQ(Ler_Arquivo(cartao.Arquivo_Cartao), antigo);
            }
            EXPECT_EQ(cartao.Cartao_Alterado, alterado);
        }
    }
    EXPECT_TRUE(svc.mensagens.isEmpty());

    // A background alone is a card: header, background, no object and no picture.
    cartao.Fundo = Imagem_Teste(3, 2, qRgb(10, 20, 30));
    cartao.Cartao_Alterado = true;
    ASSERT_TRUE(Grava_dados_Cartao(cartao));
    const QByteArray fundo = Bmp(cartao.Fundo);
    // Background only: the size, the BMP, a zero byte, three 0 flags, object count 00000, the
    // model and picture count 00000.
    EXPECT_EQ(Ler_Arquivo(cartao.Arquivo_Cartao),
              QByteArray("v00006F085,00054,00") + QByteArray::number(fundo.size()).rightJustified(10, '0') +
                  fundo + '\0' + "000" + "00000" + Campo(modelo, 100) + "00000");
    // This time a file was written, so the flag is cleared.
    EXPECT_FALSE(cartao.Cartao_Alterado);
}

TEST_F(ArquivoCartao, VersoGravaLetraVNoArquivoDoVerso) {
    cartao.Lado = QStringLiteral("V");
    cartao.Acrescenta_Objeto(Objeto_Dourado());
    ASSERT_TRUE(Grava_dados_Cartao(cartao));
    // The back's file name comes from the front's, and the front's file is never created.
    EXPECT_EQ(cartao.ArqCartaoVerso, Caminho("c_Verso.vcb"));
    EXPECT_FALSE(QFile::exists(cartao.Arquivo_Cartao));
    // Byte 6, right after v00006, holds the side letter.
    EXPECT_EQ(Ler_Arquivo(cartao.ArqCartaoVerso).mid(6, 1), QByteArray("V"));
}

TEST_F(ArquivoCartao, RecusasDoGravadorNaoTocamOArquivo) {
    const QByteArray antigo("conteudo antigo");
    ASSERT_TRUE(Gravar_Arquivo(cartao.Arquivo_Cartao, antigo));
    cartao.Cartao_Alterado = true;

    // A live CAMPO without its field.
    Objeto_Cartao campo;
    campo.Tipo = Tipo_Objeto::CAMPO;
    const int i = cartao.Acrescenta_Objeto(campo);
    Status_Impressao = 0;
    // Numero_Campo was never set, so the save stops at this check and sets Status_Impressao to 1.
    EXPECT_FALSE(Grava_dados_Cartao(cartao));
    EXPECT_EQ(svc.UltimaMensagem(),
              QStringLiteral("Todos os objetos CAMPO devem ter o nome do campo informado."));
    EXPECT_EQ(Status_Impressao, 1);
    EXPECT_EQ(Ler_Arquivo(cartao.Arquivo_Cartao), antigo);

    // Text Windows-1252 cannot hold.
    cartao.Objetos[i].Numero_Campo = 2;
    cartao.Objetos[i].Texto = QStringLiteral("名前");
    // Text that Windows-1252 cannot hold is refused whole, before the file is touched.
    EXPECT_FALSE(Grava_dados_Cartao(cartao));
    EXPECT_EQ(
        svc.UltimaMensagem(),
        QStringLiteral(
            "Erro ao tentar Salvar.\nO texto \"名前\" tem caracteres que não podem ser gravados no cartão."));
    EXPECT_EQ(Ler_Arquivo(cartao.Arquivo_Cartao), antigo);
    // A refused save leaves the changed flag set.
    EXPECT_TRUE(cartao.Cartao_Alterado);

    // A folder that is not there.
    cartao.Objetos[i].Texto.clear();
    cartao.Arquivo_Cartao = Caminho("nao/existe/c.vcb");
    EXPECT_FALSE(Grava_dados_Cartao(cartao));
    EXPECT_TRUE(svc.Mostrou(QStringLiteral("Não conseguiu abrir arquivo para salvar - arquivo: ") +
                            cartao.Arquivo_Cartao));
    EXPECT_TRUE(cartao.Cartao_Alterado);
    // The error's description follows the first sentence directly and ends the step's text.
    const QString passo =
        QStringLiteral("Não conseguiu abrir arquivo para salvar - arquivo: ") + cartao.Arquivo_Cartao + " - ";
    const QString texto = svc.UltimaMensagem();
    const QString descricao = texto.mid(texto.lastIndexOf(passo) + passo.size());
    EXPECT_EQ(descricao, QStringLiteral("A pasta do arquivo não existe."));  // not the system's English
    EXPECT_EQ(texto, QStringLiteral("Erro ao tentar Salvar.") + descricao + "\n" + passo + descricao);
}

TEST_F(ArquivoCartao, FalhaAoGravarNomeiaOUltimoPassoEGuardaOArquivoAntigo) {
    const QByteArray antigo("conteudo antigo");
    struct Caso {
        const char* nome;
        bool fundo;
        bool imagem;
        QString passo;
    };
    // The step named depends on what the card holds: without a background or picture the failure
    // is reported at saving the temporary background, with a background at opening it, and with a
    // background and an IMAGEM at saving the picture.
    const Caso casos[] = {
        {"so campos", false, false,
         QStringLiteral("Possivelmente não conseguiu salvar imagem de fundo temporaria.")},
        {"com fundo", true, false,
         QStringLiteral("Possivelmente não conseguiu abrir imagem de fundo temporaria.")},
        {"com imagem", true, true, QStringLiteral("Possivelmente não conseguiu salvar imagem.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cartao k;
        k.Lado = QStringLiteral("F");
        k.Arquivo_Cartao = Caminho("falha.vcb");
        k.Modelo_Papel = modelo;
        if (c.fundo) {
            k.Fundo = Imagem_Teste(8, 8, qRgb(1, 2, 3));
        }
        Objeto_Cartao o = Objeto_Dourado();
        if (c.imagem) {
            o.Tipo = Tipo_Objeto::IMAGEM;
            o.Imagem = Imagem_Teste(8, 8, qRgb(4, 5, 6));
        }
        k.Acrescenta_Objeto(o);
        k.Cartao_Alterado = true;
        ASSERT_TRUE(Gravar_Arquivo(k.Arquivo_Cartao, antigo));
        // svc is shared by every row, so the earlier messages are cleared first.
        svc.mensagens.clear();
        bool gravou = true;
        {
            // The limit holds only inside this block, so the later checks and file reads run
            // without it.
            Limite_Arquivo limite(64);
            gravou = Grava_dados_Cartao(k);
        }
        EXPECT_FALSE(gravou);
        // Exactly one message: the error sentence, the step followed by a dash, and the full-disk
        // note at the end.
        ASSERT_EQ(svc.mensagens.size(), 1);
        const QString texto = svc.UltimaMensagem();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Erro ao tentar Salvar."))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("\n") + c.passo + QStringLiteral(" - ")))
            << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("o disco pode estar cheio."))) << texto.toStdString();
        EXPECT_TRUE(k.Cartao_Alterado);
        // The old file must survive a save that fails partway.
        EXPECT_EQ(Ler_Arquivo(k.Arquivo_Cartao), antigo);
    }
}

TEST_F(ArquivoCartao, OGravadorNaoMostraNadaEDizOQueHaParaDizer) {
    // The card library tells its caller; only the designer's save shows the texts and sets the
    // run status.
    Objeto_Cartao campo;
    campo.Tipo = Tipo_Objeto::CAMPO;
    const int i = cartao.Acrescenta_Objeto(campo);
    cartao.Modelo_Papel.clear();
    Status_Impressao = 0;
    // Avisos_Gravacao collects the outcome: Erro and Campo_Sem_Nome on a refusal, and Aviso_Modelo
    // when the model is missing.
    Avisos_Gravacao avisos;
    EXPECT_FALSE(Grava_Arquivo_Cartao(cartao, avisos));
    EXPECT_EQ(avisos.Erro, QStringLiteral("Todos os objetos CAMPO devem ter o nome do campo informado."));
    EXPECT_TRUE(avisos.Campo_Sem_Nome);

    cartao.Objetos[i].Numero_Campo = 2;
    EXPECT_TRUE(Grava_Arquivo_Cartao(cartao, avisos));
    // The struct is reused for the second call and must come back with Erro empty.
    EXPECT_TRUE(avisos.Erro.isEmpty());
    EXPECT_EQ(
        avisos.Aviso_Modelo,
        QStringLiteral("Informe um Modelo de papel.\nSem um modelo de papel não será possível imprimir."));

    QByteArray bytes;
    QString erro;
    cartao.Objetos[i].Texto = QStringLiteral("名前");
    // Monta_dados_Cartao only builds the bytes and hands its error back through the pointer,
    // without the general sentence the designer adds.
    EXPECT_FALSE(Monta_dados_Cartao(cartao, bytes, &erro));
    EXPECT_EQ(erro, QStringLiteral("O texto \"名前\" tem caracteres que não podem ser gravados no cartão."));

    EXPECT_TRUE(svc.mensagens.isEmpty()) << svc.UltimaMensagem().toStdString();
    // Status_Impressao stays 0, because only the designer's save changes it.
    EXPECT_EQ(Status_Impressao, 0);
}

TEST_F(ArquivoCartao, AvisaDoModeloDePapelDepoisDeSalvar) {
    struct Caso {
        QString modelo;
        QString aviso;
    };
    // No model, a model path whose file was never created, and the fixture's existing file, which
    // is the only case with no warning.
    const Caso casos[] = {
        {QString(),
         QStringLiteral("Informe um Modelo de papel.\nSem um modelo de papel não será possível imprimir.")},
        {trabalho.Curto(Caminho("sumiu.vpm")),
         QStringLiteral("O Modelo de papel informado não foi encontrado.\n"
                        "Sem um modelo de papel correto, não será possível imprimir.")},
        {modelo, QString()},
    };
    cartao.Acrescenta_Objeto(Objeto_Dourado());
    for (const Caso& c : casos) {
        svc.mensagens.clear();
        cartao.Modelo_Papel = c.modelo;
        bool avisou = false;
        // avisou reports whether a model warning was shown; the file is written in all three
        // cases.
        ASSERT_TRUE(Grava_dados_Cartao(cartao, &avisou));
        EXPECT_EQ(avisou, !c.aviso.isEmpty());
        EXPECT_EQ(svc.UltimaMensagem(), c.aviso);
        EXPECT_TRUE(QFile::exists(cartao.Arquivo_Cartao));
    }
}

// Events the designer receives while a card loads.
class Eventos_Registrados : public Eventos_Leitura_Cartao {
public:
    // Records each callback as a line so a test can compare the order of events; Objeto_Lido also
    // checks that redrawing is not switched off while objects arrive.
    QStringList registro;
    void Tamanho_Lido(Cartao& c) override { registro << QStringLiteral("tamanho %1").arg(c.Largura_Cartao); }
    void Fundo_Lido(Cartao&) override { registro << QStringLiteral("fundo"); }
    void Objeto_Lido(Cartao& c, int i, bool soVerso) override {
        // soVerso prints as 1 or 0.
        registro << QStringLiteral("objeto %1 %2 atual %3").arg(i).arg(soVerso).arg(c.Objeto_Atual);
        EXPECT_FALSE(c.Sem_Redesenho);
    }
};

TEST_F(ArquivoCartao, VersoAnexadoParaImpressaoNaoMudaAFrente) {
    // The back: its own size, background and flag, an IMAGEM and a LOGO.
    Cartao verso;
    verso.Lado = QStringLiteral("V");
    verso.ArqCartaoVerso = cartao.ArqCartaoVerso;
    // The back differs from the front in size, background and Nao_Imprimir_Fundo, so any mix-up of
    // the two shows.
    verso.Largura_Cartao = 90;
    verso.Altura_Cartao = 60;
    verso.Nao_Imprimir_Fundo = 1;
    verso.Fundo = Imagem_Teste(2, 2, qRgb(0, 255, 0));
    Objeto_Cartao imagem;
    imagem.Tipo = Tipo_Objeto::IMAGEM;
    imagem.Imagem = Imagem_Teste(3, 3, qRgb(255, 0, 0));
    verso.Acrescenta_Objeto(imagem);
    Objeto_Cartao logo;
    logo.Tipo = Tipo_Objeto::LOGO;
    verso.Acrescenta_Objeto(logo);
    ASSERT_TRUE(Grava_dados_Cartao(verso));
    const QString arquivoLogo = Caminho("logo.png");
    ASSERT_TRUE(Imagem_Teste(6, 2, qRgb(1, 1, 1)).save(arquivoLogo));
    // The LOGO takes its picture from this configured file, a 6x2 image.
    Config().arquivo_logo = arquivoLogo;

    // The front, saved and read back.
    cartao.Verso_ao_lado = 1;
    cartao.Fundo = Imagem_Teste(4, 2, qRgb(9, 9, 9));
    cartao.Acrescenta_Objeto(Objeto_Dourado());
    ASSERT_TRUE(Grava_dados_Cartao(cartao));
    const QByteArray frente = Ler_Arquivo(cartao.Arquivo_Cartao);
    Cartao c;
    QString fv;
    ASSERT_TRUE(Le_dados_Cartao(cartao.Arquivo_Cartao, fv, false, c));
    c.Lado = fv;
    c.Arquivo_Cartao = cartao.Arquivo_Cartao;
    c.ArqCartaoVerso = cartao.ArqCartaoVerso;

    // Two runs show that unloading leaves the card ready for a new load.
    for (int execucao = 0; execucao < 2; ++execucao) {
        Eventos_Registrados eventos;
        ASSERT_TRUE(Carrega_conteudo_Verso(c, &eventos));
        // Each back object arrives with soVerso true while Objeto_Atual stays 0, and they take
        // indexes 2 and 3, after the front's one object.
        EXPECT_EQ(eventos.registro,
                  (QStringList{QStringLiteral("objeto 2 1 atual 0"), QStringLiteral("objeto 3 1 atual 0")}));
        EXPECT_EQ(c.Primeiro_Verso, 2);
        EXPECT_EQ(c.Ultimo_Verso, 3);
        // Total_Objetos still counts only the front's object.
        EXPECT_EQ(c.Total_Objetos, 1);
        EXPECT_EQ(c.Objetos[2].Imagem.size(), QSize(3, 3));
        EXPECT_EQ(c.Objetos[3].Imagem.size(), QSize(6, 2));  // the configured logo
        EXPECT_TRUE(c.Verso.Anexado);
        EXPECT_FLOAT_EQ(c.Verso.Largura_Cartao, 90);
        EXPECT_EQ(c.Verso.Nao_Imprimir_Fundo, 1);
        EXPECT_EQ(c.Verso.Fundo.size(), QSize(2, 2));
        // The front keeps its own state.
        EXPECT_FLOAT_EQ(c.Largura_Cartao, 85);
        EXPECT_EQ(c.Nao_Imprimir_Fundo, 0);
        EXPECT_EQ(c.Verso_ao_lado, 1);
        EXPECT_EQ(c.Fundo.size(), QSize(4, 2));
        EXPECT_FALSE(c.Cartao_Alterado);
        // Saving the front while the back is appended writes the front alone.
        c.Arquivo_Cartao = Caminho("f2.vcb");
        // Saving with the back appended writes the front's bytes alone.
        ASSERT_TRUE(Grava_dados_Cartao(c));
        EXPECT_EQ(Ler_Arquivo(c.Arquivo_Cartao), frente);
        c.Arquivo_Cartao = cartao.Arquivo_Cartao;
        DesCarrega_conteudo_Verso(c);
        EXPECT_EQ(c.Primeiro_Verso, 0);
        // 0 and -10 mark that no back is appended.
        EXPECT_EQ(c.Ultimo_Verso, -10);
        EXPECT_FALSE(c.Verso.Anexado);
    }

    // Loading a side over an appended back drops the back.
    ASSERT_TRUE(Carrega_conteudo_Verso(c));
    // Reading the front over an appended back drops the back's objects, leaving two entries in
    // Objetos.
    ASSERT_TRUE(Le_dados_Cartao(cartao.Arquivo_Cartao, fv, false, c));
    EXPECT_EQ(c.Ultimo_Verso, -10);
    EXPECT_EQ(c.Objetos.size(), 2);

    // A back without background leaves none from the run before.
    verso.Fundo = QImage();
    // The back is saved again without a background, and the load must not keep the old one.
    ASSERT_TRUE(Grava_dados_Cartao(verso));
    ASSERT_TRUE(Carrega_conteudo_Verso(c));
    EXPECT_TRUE(c.Verso.Fundo.isNull());

    // No back file: nothing appended.
    QFile::remove(c.ArqCartaoVerso);
    // With no back file the load still succeeds and appends nothing.
    ASSERT_TRUE(Carrega_conteudo_Verso(c));
    EXPECT_EQ(c.Primeiro_Verso, 0);
    EXPECT_EQ(c.Ultimo_Verso, -10);
    // Cleared so that later tests do not pick up the logo file.
    Config().arquivo_logo.clear();
}

TEST_F(ArquivoCartao, EventosDoCarregamentoNoDesenhista) {
    cartao.Fundo = Imagem_Teste(2, 2, qRgb(9, 9, 9));
    cartao.Acrescenta_Objeto(Objeto_Dourado());
    cartao.Acrescenta_Objeto(Objeto_Dourado());
    ASSERT_TRUE(Grava_dados_Cartao(cartao));
    Cartao c;
    Eventos_Registrados eventos;
    QString fv;
    ASSERT_TRUE(Le_dados_Cartao(cartao.Arquivo_Cartao, fv, false, c, &eventos));
    // The size comes first, with the default width 85, then the background, then each object with
    // Objeto_Atual set to its index during the event, and Objeto_Atual is 0 again once loading
    // ends.
    EXPECT_EQ(eventos.registro,
              (QStringList{QStringLiteral("tamanho 85"), QStringLiteral("fundo"),
                           QStringLiteral("objeto 1 0 atual 1"), QStringLiteral("objeto 2 0 atual 2")}));
    EXPECT_EQ(c.Objeto_Atual, 0);
}

TEST_F(ArquivoCartao, FontesAusentesSaoAvisadasEMantidas) {
    Objeto_Cartao a = Objeto_Dourado();
    a.Fonte_Texto = QStringLiteral("Fonte Que Nao Existe");
    Objeto_Cartao b = a;
    b.Fonte = QStringLiteral("Arial");  // found through its metric-compatible face
    cartao.Acrescenta_Objeto(a);
    cartao.Acrescenta_Objeto(b);
    ASSERT_TRUE(Grava_dados_Cartao(cartao));
    const QByteArray bytes = Ler_Arquivo(cartao.Arquivo_Cartao);

    Cartao c;
    QString fv;
    ASSERT_TRUE(Le_dados_Cartao(cartao.Arquivo_Cartao, fv, false, c));
    // Both objects share the missing Fonte_Texto, so it is listed once per object; neither a's
    // empty Fonte nor b's Arial appears.
    EXPECT_EQ(svc.UltimaMensagem(),
              QStringLiteral(
                  "Os seguintes tipos de fontes usados neste cartão não foram encontrados neste computador.\n"
                  " - Fonte Que Nao Existe\n - Fonte Que Nao Existe\n e foram substituido pelo Arial"));
    // The missing name stays in the object instead of being replaced.
    EXPECT_EQ(c.Objetos[1].Fonte_Texto, QStringLiteral("Fonte Que Nao Existe"));
    c.Lado = QStringLiteral("F");
    c.Arquivo_Cartao = Caminho("g.vcb");
    ASSERT_TRUE(Grava_dados_Cartao(c));
    // So saving writes the same bytes as before the read.
    EXPECT_EQ(Ler_Arquivo(c.Arquivo_Cartao), bytes);
}

// Each of the first three families is expected to be installed where the tests run, and
// Fonte_Padrao returns Arial, the name the substitution message gives.
TEST(Fontes, ExisteQuandoOSistemaDaUmaFace) {
    EXPECT_TRUE(Fonte_Existe(QStringLiteral("Arial")));
    EXPECT_TRUE(Fonte_Existe(QStringLiteral("Times New Roman")));
    EXPECT_TRUE(Fonte_Existe(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(Fonte_Existe(QStringLiteral("Fonte Que Nao Existe")));
    EXPECT_EQ(Fonte_Padrao(), QStringLiteral("Arial"));
}

}  // namespace
