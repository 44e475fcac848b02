// Card files of older versions (hand-made from the layout tables) and damaged card files.

#include "designer/editor/Grava_Cartao_Desenho.h"
#include "designer/model/Arquivo_Cartao.h"
#include "support/FakeServicos.h"
#include "support/Imagens_Cortadas.h"
#include "test_cartao_apoio.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// One CAMPO barcode record as each version stores it.
QByteArray Registro(int versao) {
    // Every numeric field is a fixed-width zero-padded decimal. The eight fields up to Digitos
    // take 5+5+5+5+5+10+10+5 = 50 bytes in every version, so Cor_Barra starts at offset 25 and the
    // bar widths at offset 50.
    QByteArray r = QByteArray("00000")  // Negrito
                   + "00002"            // Espessura
                   + "00001"            // Tipo_Moldura
                   + "00001"            // Sequencia
                   + "00039"            // Funcao
                   + "0000000255"       // Cor_Barra
                   + "0000000000"       // Cor_Espaco
                   + "00010";           // Digitos
    // Version 1 stores the two bar widths as 5-digit integers and has no Tipo_Digito or
    // Orientacao, so this branch is 10 bytes. The reader discards these values and supplies its
    // own widths.
    if (versao == 1) {
        r += QByteArray("00001") + "00002";  // bar widths, dropped
    } else {
        // From version 2 on, widths are 6-character decimals with a comma separator. Here 0,50 and
        // 0,20 become Barra_Grossa 0.5 and Barra_Fina 0.2.
        r += QByteArray("000,50") + "000,20";
        // Versions 2 to 4 add 12 width bytes plus 10 bytes of Tipo_Digito and Orientacao, giving
        // 72. Version 5 and later add another 12, giving 84. In a version 6 record, Tipo_Digito
        // therefore sits at offset 74 and Orientacao at 79.
        if (versao >= 5) {
            r += QByteArray("000,70") + "000,40";  // space widths
        }
        r += QByteArray("00002") + "00001";  // Tipo_Digito, Orientacao
    }
    // This tail is 395 bytes in every version. Numero_Campo is at 84, Tipo at 254, Texto at 364
    // and Largura at 464, counted from the start of a version 5 or 6 record.
    r += QByteArray("00002")                              // Numero_Campo
         + "0000000000"                                   // Cor_Linha
         + "0000000099"                                   // Cor
         + "00030"                                        // Altura
         + "00001"                                        // Foto_Num
         + "00000"                                        // Italico
         + Campo({}, 40)                                  // Texto_Ate
         + Campo(QStringLiteral("Arial"), 80)             // Fonte
         + "00000"                                        // Forma
         + "00010"                                        // Tamanho_Fonte
         + "00004"                                        // Tipo
         + "00000"                                        // Negrito_Texto
         + "0000000000"                                   // Cor_Texto
         + "00000"                                        // Italico_Texto
         + Campo(QStringLiteral("Arial"), 80) + "00008"   // Fonte_Texto, Tamanho_Fonte_Texto
         + Campo(QStringLiteral("Nome:"), 100) + "00200"  // Texto, Largura
         + "00005" + "-0006";                             // X, Y
    // From version 4, three more 5-digit fields follow. Those at offsets 479 and 489 are read back
    // as Centralizar and Fundo_Transparente.
    if (versao >= 4) {
        r += QByteArray("00001") + "00000" + "00001";
    }
    return r;
}

// Builds a one-object card file in the given version. For version 6 this is a 6-byte tag, the side
// letter, 12 bytes of size, a 10-digit background size and 3 flags, so the object count starts at
// offset 32 and the record at 137.
QByteArray Cartao_Versao(int versao) {
    // Version 1 has its own tag form; later versions pad the number to five digits, giving
    // "v00002" to "v00006".
    const QByteArray etiqueta =
        versao == 1 ? QByteArray("v01.00") : QByteArray("v0000") + QByteArray::number(versao);
    QByteArray b = etiqueta + "F";
    // Versions 1 and 2 store width and height as whole millimetres in 5 digits each. From version
    // 3 they take 6 characters with a decimal comma, so the header grows by 2 bytes.
    b += versao < 3 ? QByteArray("00086") + "00055" : QByteArray("085,50") + "054,00";
    // A background size of zero, so no picture bytes follow.
    b += "0000000000";
    // Three single-character flags exist only from version 6. Their order matches Verso_ao_lado,
    // Duplex and Nao_Imprimir_Fundo, judging by what the test expects back.
    if (versao >= 6) {
        b += "110";
    }
    // One object count, the 100-character paper model, the record, and a final 5-digit picture
    // count of zero.
    b += QByteArray("00001") + Campo(QStringLiteral("/modelos/a4.vpm"), 100) + Registro(versao) + "00000";
    return b;
}

// The exact warning a pre-6 card must raise once.
const QString Aviso_Anterior = QStringLiteral(
    "Este cartão foi criado em alguma versão anterior do programa.\n"
    "Se ele for alterado e salvo, não poderá mais ser aberto na versão anterior.");

// Worked sizes: 50 + 10 + 395 = 455 for version 1; 50 + 22 + 395 = 467 for version 2; 467 + 15 =
// 482 for version 4; 50 + 34 + 395 + 15 = 494 for version 5.
TEST(CartaoVersoes, TamanhosDosRegistrosDasTabelas) {
    EXPECT_EQ(Registro(1).size(), 455);
    EXPECT_EQ(Registro(2).size(), 467);
    EXPECT_EQ(Registro(4).size(), 482);
    EXPECT_EQ(Registro(5).size(), 494);
}

TEST(CartaoVersoes, VersoesAnterioresSaoLidasComSuasDiferencas) {
    for (int versao = 1; versao <= 6; ++versao) {
        SCOPED_TRACE(versao);
        FakeServicos svc;
        Cartao c;
        // The flags are set to 1 before reading, so the zeros expected for older versions show the
        // reader actually reset them.
        c.Verso_ao_lado = 1;
        c.Duplex = 1;
        c.Nao_Imprimir_Fundo = 1;
        QString fv;
        ASSERT_TRUE(Le_dados_Cartao_Bytes(Cartao_Versao(versao), QStringLiteral("x.vcb"), fv, false, c));
        // Only version 6 is current; every older version produces exactly one message.
        EXPECT_EQ(svc.mensagens.size(), versao < 6 ? 1 : 0);
        if (versao < 6) {
            EXPECT_EQ(svc.mensagens[0].texto, Aviso_Anterior);
        }
        EXPECT_EQ(fv, QStringLiteral("F"));
        EXPECT_EQ(c.Modelo_Papel, QStringLiteral("/modelos/a4.vpm"));
        EXPECT_FLOAT_EQ(c.Largura_Cartao, versao < 3 ? 86.f : 85.5f);
        EXPECT_FLOAT_EQ(c.Altura_Cartao, versao < 3 ? 55.f : 54.f);
        // Flags exist from version 6 on ("110" in the fixture).
        EXPECT_EQ(c.Verso_ao_lado, versao >= 6 ? 1 : 0);
        EXPECT_EQ(c.Duplex, versao >= 6 ? 1 : 0);
        // The fixture stores 0 for the third flag, so it is 0 in every version.
        EXPECT_EQ(c.Nao_Imprimir_Fundo, 0);

        // Objects are indexed from 1, so the single object is Objetos[1].
        ASSERT_EQ(c.Total_Objetos, 1);
        const Objeto_Cartao& o = c.Objetos[1];
        EXPECT_EQ(o.Tipo, Tipo_Objeto::CAMPO);
        EXPECT_EQ(o.Funcao, 39);
        EXPECT_EQ(o.Numero_Campo, 2);
        EXPECT_EQ(o.Texto, QStringLiteral("Nome:"));
        EXPECT_EQ(o.X, 5);
        EXPECT_EQ(o.Y, -6);
        EXPECT_EQ(o.Largura, 200);
        // Version 1 ignores the stored colours (255 and 0) and the stored 10 digits, and fixes
        // black bars, white spaces and 6 digits. Its widths are only checked for order, not value.
        if (versao == 1) {
            // Fixed barcode colours and digits; usable widths (wide above narrow).
            EXPECT_EQ(o.Cor_Barra, 0);
            EXPECT_EQ(o.Cor_Espaco, 0xFFFFFF);
            EXPECT_EQ(o.Digitos, 6);
            EXPECT_GT(o.Barra_Grossa, o.Barra_Fina);
            EXPECT_GT(o.Barra_Fina, 0);
            EXPECT_EQ(o.Tipo_Digito, 0);
            EXPECT_EQ(o.Orientacao, 0);
        } else {
            EXPECT_EQ(o.Cor_Barra, 255);
            EXPECT_EQ(o.Cor_Espaco, 0);
            EXPECT_EQ(o.Digitos, 10);
            EXPECT_FLOAT_EQ(o.Barra_Grossa, 0.5f);
            EXPECT_FLOAT_EQ(o.Barra_Fina, 0.2f);
            EXPECT_EQ(o.Tipo_Digito, 2);
            EXPECT_EQ(o.Orientacao, 1);
        }
        // Space widths: stored from version 5, else those of the bars.
        EXPECT_FLOAT_EQ(o.Espaco_Grosso, versao >= 5 ? 0.7f : o.Barra_Grossa);
        EXPECT_FLOAT_EQ(o.Espaco_Fino, versao >= 5 ? 0.4f : o.Barra_Fina);
        EXPECT_EQ(o.Centralizar, versao >= 4 ? 1 : 0);
        EXPECT_EQ(o.Fundo_Transparente, versao >= 4 ? 1 : 0);
    }
}

TEST(CartaoVersoes, VersaoMaisNovaERecusada) {
    FakeServicos svc;
    Cartao c;
    QByteArray b = Cartao_Versao(6);
    // Replaces only the 6-byte tag, keeping the layout of version 6, so the refusal comes from the
    // version number alone.
    b.replace(0, 6, "v00007");
    // "?" is a sentinel showing that the side letter is untouched when the file is refused.
    QString fv = QStringLiteral("?");
    EXPECT_FALSE(Le_dados_Cartao_Bytes(b, QStringLiteral("x.vcb"), fv, false, c));
    EXPECT_EQ(svc.UltimaMensagem(),
              QStringLiteral("Este cartão foi criado com uma versão mais nova do programa.\n"
                             "Não pode ser aberto. Utilize a versão mais recente do Vestrel."));
    EXPECT_EQ(svc.mensagens.size(), 1);
    EXPECT_EQ(c.Total_Objetos, 0);
    EXPECT_EQ(fv, QStringLiteral("?"));
}

TEST(CartaoVersoes, TipoDesconhecidoEAvisadoEALeituraContinua) {
    FakeServicos svc;
    QByteArray b = Cartao_Versao(6);
    // 6 + 1 + 12 + 10 + 3 + 5 + 100 = 137 reaches the record; Tipo is 254 bytes further in, at
    // 391.
    const qsizetype tipo = 6 + 1 + 12 + 10 + 3 + 5 + 100 + 254;
    // Guards the offset arithmetic: if the fixture layout moves, the test fails here instead of
    // corrupting another field.
    ASSERT_EQ(b.mid(tipo, 5), QByteArray("00004"));
    // An unknown type value raises a message but is not treated as damage; the object is still
    // counted.
    b.replace(tipo, 5, "00007");
    Cartao c;
    QString fv;
    EXPECT_TRUE(Le_dados_Cartao_Bytes(b, QStringLiteral("x.vcb"), fv, false, c));
    EXPECT_EQ(svc.UltimaMensagem(), QStringLiteral("Erro no tipo de objeto."));
    EXPECT_EQ(c.Total_Objetos, 1);
}

// A card with a background and an IMAGEM picture, as written.
QByteArray Cartao_Completo() {
    // The temporary folder is removed when this function returns, so the file is read back before
    // that.
    QTemporaryDir dir;
    Cartao c;
    c.Lado = QStringLiteral("F");
    c.Arquivo_Cartao = dir.filePath(QStringLiteral("c.vcb"));
    c.Modelo_Papel = QStringLiteral("m.vpm");
    c.Fundo = Imagem_Teste(2, 1, qRgb(5, 5, 5));
    c.Acrescenta_Objeto(Objeto_Completo());
    Objeto_Cartao imagem;
    imagem.Tipo = Tipo_Objeto::IMAGEM;
    imagem.Imagem = Imagem_Teste(1, 2, qRgb(7, 7, 7));
    c.Acrescenta_Objeto(imagem);
    FakeServicos svc;
    EXPECT_TRUE(Grava_dados_Cartao(c));
    return Ler_Arquivo(c.Arquivo_Cartao);
}

// Asserts that a damaged file is refused with the unreadable-card message, both when read as a
// design and when appended as a back.
void Espera_Ilegivel(const QByteArray& dados, const std::string& caso) {
    SCOPED_TRACE(caso);
    FakeServicos svc;
    Cartao c;
    // A sentinel width of 70, different from anything in the files, reveals any partial read into
    // the card.
    c.Largura_Cartao = 70;
    QString fv;
    EXPECT_FALSE(Le_dados_Cartao_Bytes(dados, QStringLiteral("ruim.vcb"), fv, false, c));
    ASSERT_EQ(svc.mensagens.size(), 1);
    EXPECT_EQ(svc.mensagens[0].texto, Mensagem_Cartao_Ilegivel(QStringLiteral("ruim.vcb")));
    // Nothing of the damaged file reached the design.
    EXPECT_EQ(c.Total_Objetos, 0);
    EXPECT_FLOAT_EQ(c.Largura_Cartao, 70);
    EXPECT_TRUE(c.Fundo.isNull());

    // Appended as a back for printing: refused the same way, the range stays empty.
    svc.mensagens.clear();
    Cartao f;
    Objeto_Cartao o;
    o.Tipo = Tipo_Objeto::FOTO;
    f.Acrescenta_Objeto(o);
    // The true argument appends the file as a back. The card already holds a FOTO object, so an
    // empty back range must still leave Ultimo_Verso one below Primeiro_Verso.
    EXPECT_FALSE(Le_dados_Cartao_Bytes(dados, QStringLiteral("ruim.vcb"), fv, true, f));
    EXPECT_EQ(f.Ultimo_Verso, f.Primeiro_Verso - 1);
    EXPECT_FALSE(f.Verso.Anexado);
}

TEST(CartaoDanificado, CortadoEmQualquerPontoERecusado) {
    const QByteArray inteiro = Cartao_Completo();
    {
        FakeServicos svc;
        Cartao c;
        QString fv;
        ASSERT_TRUE(Le_dados_Cartao_Bytes(inteiro, QStringLiteral("ok.vcb"), fv, false, c));
        ASSERT_EQ(c.Total_Objetos, 2);
    }
    // Every prefix from 0 bytes up to one byte short must fail. This covers a cut inside the
    // background, both records and the IMAGEM picture.
    for (qsizetype n = 0; n < inteiro.size(); ++n) {
        Espera_Ilegivel(inteiro.left(n), "cortado em " + std::to_string(n));
    }
}

TEST(CartaoDanificado, ContagensEtiquetasENumerosRuins) {
    const QByteArray base = Cartao_Versao(6);
    // With a zero background size, the flags start at 6 + 1 + 12 + 10 = 29. Offset 7 is the width
    // and offset 19 the background size.
    const qsizetype B = 29;         // no background
    // The 5-digit count and the 100-character paper model put the record 108 bytes after the
    // flags.
    const qsizetype reg = B + 108;  // the record
    // 494 is the size of a version 6 record, as checked in TamanhosDosRegistrosDasTabelas.
    const qsizetype R = reg + 494;  // picture count
    struct Caso {
        const char* nome;
        qsizetype pos;
        QByteArray novo;
    };
    const Caso casos[] = {
        {"etiqueta sem v", 0, "x00006"},
        {"etiqueta maiuscula", 0, "V00006"},
        {"etiqueta com letra", 0, "v0000a"},
        {"versao zero", 0, "v00000"},
        {"largura nao numerica", 7, "08x,00"},
        {"largura vazia", 7, "      "},
        {"fundo enorme", 19, "9999999999"},
        {"fundo maior que o arquivo", 19, "0000001000"},
        {"fundo negativo", 19, "-000000001"},
        {"fundo que nao e imagem", 19, "0000000005"},
        {"flag fora de 0 e 1", B, "2"},
        {"contagem acima de 32767", B + 3, "99999"},
        {"contagem maior que os registros", B + 3, "00002"},
        {"contagem negativa", B + 3, "-0001"},
        {"espessura nao numerica", reg + 5, "0a002"},
        {"cor fora de 32 bits", reg + 25, "9999999999"},
        {"barra nao numerica", reg + 50, "abc,de"},
        {"numero do campo acima de 39", reg + 84, "00040"},
        {"numero do campo negativo", reg + 84, "-0001"},
        {"moldura acima de 5", reg + 10, "00006"},
        {"moldura abaixo de -1", reg + 10, "-0002"},
        {"orientacao acima de 2", reg + 79, "00003"},
        {"digito acima de 3", reg + 74, "00004"},
        {"tamanho acima de 16 bits", reg + 464, "40000"},
        {"contagem de imagens ruim", R, "0x000"},
    };
    for (const Caso& c : casos) {
        QByteArray b = base;
        // Each replacement has the length of the field it overwrites, so only the value changes;
        // the assertion below checks the size stays the same.
        b.replace(c.pos, c.novo.size(), c.novo);
        ASSERT_EQ(b.size(), base.size()) << c.nome;
        Espera_Ilegivel(b, c.nome);
    }

    // An IMAGEM record whose picture block is huge, missing or not a picture.
    QByteArray imagem = base;
    // Type 2 turns the object into an IMAGEM, whose picture block the reader then expects after
    // the fixture's last field.
    imagem.replace(reg + 254, 5, "00002");
    for (const QByteArray& bloco :
         {QByteArray("2147483647"), QByteArray(), QByteArray("0000000004abcd\0", 15), QByteArray("00000")}) {
        // Only the first 10 bytes name the case, since some blocks carry binary data.
        Espera_Ilegivel(imagem + bloco, "bloco de imagem " + bloco.left(10).toStdString());
    }
    // A picture block of 0 bytes is a picture-less IMAGEM, not damage.
    FakeServicos svc;
    Cartao c;
    QString fv;
    EXPECT_TRUE(Le_dados_Cartao_Bytes(imagem + "0000000000", QStringLiteral("ok.vcb"), fv, false, c));
    EXPECT_TRUE(c.Objetos[1].Imagem.isNull());
}

}  // namespace

namespace {

// Builds a version 6 card with no objects whose background is `figura`. As in the IMAGEM blocks,
// the picture bytes are followed by one zero byte, then the flags, an object count of zero, the
// paper model and a picture count.
QByteArray Cartao_Com_Fundo(const QByteArray& figura) {
    return QByteArray("v00006F085,00054,00") + QByteArray::number(figura.size()).rightJustified(10, '0') +
           figura + QByteArray(1, '\0') + "000" + "00000" + Campo({}, 100) + "00000";
}

TEST(CartaoImagens, FundoEmBmpJpegOuGifEOutrosFormatosRecusados) {
    const QImage img = Imagem_Teste(4, 3, qRgb(250, 250, 250));
    // A 1 x 1 GIF, written out by hand.
    const QByteArray gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
        35);
    struct Caso {
        const char* nome;
        QByteArray figura;
        QSize tamanho;  // empty: refused
    };
    const Caso casos[] = {{"bmp", Bmp(img), QSize(4, 3)},
                          {"jpeg", Codifica(img, "JPEG"), QSize(4, 3)},
                          {"gif", gif, QSize(1, 1)},
                          {"png", Codifica(img, "PNG"), QSize()}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(c.figura.isEmpty());
        FakeServicos svc;
        Cartao cartao;
        QString fv;
        const bool lido =
            Le_dados_Cartao_Bytes(Cartao_Com_Fundo(c.figura), QStringLiteral("f.vcb"), fv, false, cartao);
        // A read succeeds exactly where a size is expected, so PNG, with an empty size, must be
        // refused and leave no background.
        EXPECT_EQ(lido, c.tamanho.isValid());
        EXPECT_EQ(cartao.Fundo.isNull() ? QSize() : cartao.Fundo.size(), c.tamanho);
    }
}

// An 8-bit BMP of the given size with a grey palette and the pixel bytes given (RLE8 when rle).
QByteArray Bmp_8_Bits(int largura, int altura, bool rle, const QByteArray& pixels) {
    // Writes v as four little-endian bytes at offset i, as BMP headers require.
    auto p32 = [](QByteArray& b, qsizetype i, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[i + k] = char((v >> (8 * k)) & 0xFF);
    };
    // 14-byte file header, 40-byte info header, then a 256-entry palette of 4 bytes each.
    QByteArray b(54 + 256 * 4, '\0');
    b[0] = 'B';
    b[1] = 'M';
    // Offset 2 holds the whole file size and offset 10 the start of the pixel data, which is right
    // after the palette.
    p32(b, 2, uint32_t(b.size() + pixels.size()));
    p32(b, 10, uint32_t(b.size()));
    p32(b, 14, 40);
    p32(b, 18, uint32_t(largura));
    p32(b, 22, uint32_t(altura));
    b[26] = 1;
    b[28] = 8;
    // Compression 1 is RLE8; 0 leaves the pixels uncompressed.
    p32(b, 30, rle ? 1 : 0);
    p32(b, 34, uint32_t(pixels.size()));
    for (int i = 0; i < 256; ++i)
        b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = char(i);
    return b + pixels;
}

TEST(CartaoImagens, FiguraQueNaoTrazTodaAImagemERecusada) {
    // The decoders take a cut picture as good and make up the missing pixels from whatever the
    // memory held; a card holding one is damaged.
    const QByteArray bmp = Bmp(Imagem_Teste(40, 30, qRgb(10, 200, 30)));
    const QByteArray jpeg = Codifica(Imagem_Teste(40, 30, qRgb(10, 200, 30)), "JPEG");
    // RLE8, 4 x 2: each row a run of 4 then its end of line, then the end of the bitmap.
    const QByteArray rle("\x04\x07\x00\x00\x04\x09\x00\x00\x00\x01", 10);
    struct Caso {
        const char* nome;
        QByteArray figura;
        bool lida;
    };
    const Caso casos[] = {
        {"bmp inteiro", bmp, true},
        {"bmp sem o último byte", bmp.left(bmp.size() - 1), false},
        {"bmp só com o cabeçalho", bmp.left(54), false},
        {"1000 x 1000 com duas linhas", Bmp_8_Bits(1000, 1000, false, QByteArray(2000, '\x05')), false},
        {"rle inteiro", Bmp_8_Bits(4, 2, true, rle), true},
        {"rle sem a marca de fim", Bmp_8_Bits(4, 2, true, rle.left(8)), false},
        {"rle com linha curta", Bmp_8_Bits(4, 2, true, QByteArray("\x04\x07\x00\x00\x02\x09\x00\x01", 8)),
         false},
        {"rle com salto", Bmp_8_Bits(4, 2, true, QByteArray("\x04\x07\x00\x02\x00\x01\x00\x01", 8)), false},
        {"jpeg inteiro", jpeg, true},
        {"jpeg cortado", jpeg.left(jpeg.size() * 2 / 3), false},
    };
    for (const Caso& c : casos) {
        if (c.lida) {
            SCOPED_TRACE(c.nome);
            FakeServicos svc;
            Cartao cartao;
            QString fv;
            EXPECT_TRUE(Le_dados_Cartao_Bytes(Cartao_Com_Fundo(c.figura), QStringLiteral("f.vcb"), fv, false,
                                              cartao));
            EXPECT_FALSE(cartao.Fundo.isNull());
        } else {
            Espera_Ilegivel(Cartao_Com_Fundo(c.figura), std::string("fundo: ") + c.nome);
        }
    }
    // The pictures the picture reader refuses everywhere when cut short, and takes whole whatever
    // follows a JPEG's end mark (a card carries BMP, JPEG and GIF).
    for (const Imagem_Cortada& c : Imagens_Cortadas()) {
        // Pictures whose name starts with "xbm" are skipped.
        if (QByteArray(c.nome).startsWith("xbm"))
            continue;
        SCOPED_TRACE(c.nome);
        if (!c.inteira) {
            Espera_Ilegivel(Cartao_Com_Fundo(c.bytes), std::string("fundo: ") + c.nome);
            continue;
        }
        FakeServicos svc;
        Cartao cartao;
        QString fv;
        EXPECT_TRUE(
            Le_dados_Cartao_Bytes(Cartao_Com_Fundo(c.bytes), QStringLiteral("f.vcb"), fv, false, cartao));
        // Every whole picture is expected to decode at 64 x 48.
        EXPECT_EQ(cartao.Fundo.size(), QSize(64, 48));
    }
    // The same in an IMAGEM block, the count shorter than the picture.
    QByteArray imagem = Cartao_Versao(6);
    // 391 is the Tipo field of the version 6 record; 2 makes it an IMAGEM.
    imagem.replace(29 + 108 + 254, 5, "00002");
    // The block's count matches the bytes present, so only the BMP inside is short by 40 bytes.
    const QByteArray cortado = bmp.left(bmp.size() - 40);
    Espera_Ilegivel(imagem + QByteArray::number(cortado.size()).rightJustified(10, '0') + cortado + '\0',
                    "imagem com contagem curta");
}

TEST(CartaoImagens, TextoComBrancosEspeciaisVoltaIgual) {
    // Only blanks are trimmed: tabs, no-break spaces and the code page's holes come back.
    QByteArray b = Cartao_Versao(6);
    // 137 + 364 = 501 is the start of the 100-character Texto field, which holds "Nome:" padded
    // with blanks.
    const qsizetype texto = 6 + 1 + 12 + 10 + 3 + 5 + 100 + 364;
    // The six bytes replace "Nome: ". Only the final blank is trimmed on reading, leaving 5
    // characters.
    b.replace(texto, 6, QByteArray("\t\xa0x\x81\xa0 "));
    FakeServicos svc;
    Cartao c;
    QString fv;
    ASSERT_TRUE(Le_dados_Cartao_Bytes(b, QStringLiteral("x.vcb"), fv, false, c));
    EXPECT_EQ(c.Objetos[1].Texto.size(), 5);
    QByteArray escrito;
    // The writer uses Lado as the side letter, so it is set to the one just read to reproduce the
    // file byte for byte.
    c.Lado = fv;
    ASSERT_TRUE(Monta_dados_Cartao(c, escrito));
    // Writing back must give exactly the input, including the non-blank whitespace and the
    // unmapped byte.
    EXPECT_EQ(escrito, b);
}

}  // namespace
