// Drawing card objects for a person at print scale: photos, pictures, lines, texts with the run's
// serial counter and random numbers, fields (composites, first name, dates, shrinking), the
// "wrong object" warning, and one whole side with its background.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/print/Pessoas_Selecao.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using namespace vestrel;

namespace {

// Opaque ARGB colours. Pixels are compared with alpha forced to 0xFF.
constexpr QRgb Branco = 0xFFFFFFFF;
constexpr QRgb Azul = 0xFF0000FF;
constexpr QRgb Vermelho = 0xFFFF0000;

// Returns the bounding rectangle of every pixel the predicate accepts, or an empty QRect when none
// does.
QRect Caixa(const QImage& img, const std::function<bool(QRgb)>& teste) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (teste(img.pixel(x, y) | 0xFF000000))
                r |= QRect(x, y, 1, 1);
    return r;
}
QRect Caixa(const QImage& img, QRgb cor) {
    return Caixa(img, [cor](QRgb c) { return c == cor; });
}
QRect Caixa_Diferente(const QImage& img, QRgb fundo) {
    return Caixa(img, [fundo](QRgb c) { return c != fundo; });
}

// A solid blue card, so anything drawn shows as a non-blue pixel.
QImage Cartao_Azul(int w = 400, int h = 300) {
    QImage img = Renderizador_Cartao::Nova_Imagem_Cartao(w, h);
    img.fill(Azul);
    return img;
}

// Sequencia 1 keeps the object drawn; -1 marks it deleted. Sizes are narrowed to the 16-bit fields
// that card objects store.
Objeto_Cartao Novo(int16_t tipo, int x, int y, int largura, int altura) {
    Objeto_Cartao o;
    o.Tipo = tipo;
    o.Sequencia = 1;
    o.X = static_cast<int16_t>(x);
    o.Y = static_cast<int16_t>(y);
    o.Largura = static_cast<int16_t>(largura);
    o.Altura = static_cast<int16_t>(altura);
    o.Espessura = 1;
    o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 10;
    return o;
}

// Cor holds the start value and Texto_Ate the second operand: the step for a serial, the upper
// bound for a random number. Tamanho_Fonte holds the zero-padded digit count, so a start of 100
// with 4 digits prints "0100".
Objeto_Cartao Texto(int16_t funcao, int32_t de, const QString& ate, int16_t digitos = 0) {
    Objeto_Cartao o = Novo(Tipo_Objeto::TEXTO, 5, 5, 80, 20);
    o.Funcao = funcao;
    o.Cor = de;
    o.Texto_Ate = ate;
    o.Tamanho_Fonte = digitos;
    return o;
}

class Renderizacao : public ::testing::Test {
protected:
    // Each test starts a run with seed 42. Reseeding with the same value repeats the random
    // sequence and restarts the serial counter.
    void SetUp() override {
        r.Pasta_Fotos = fotos.path();
        r.Bomba = {};
        r.Inicio_Execucao(42);
    }
    // The file name is the person's number padded to 5 digits, then "P", then the photo number
    // padded to 2: (12, 1) gives 00012P01.jpg.
    void Foto(int numero, int fotoNum, const QByteArray& conteudo) {
        QFile f(fotos.filePath(QStringLiteral("%1P%2.jpg")
                                   .arg(numero, 5, 10, QLatin1Char('0'))
                                   .arg(fotoNum, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // A solid red JPEG at full quality. JPEG and scaling blur colours, so checks use the tolerant
    // Avermelhado test rather than exact red.
    void Foto(int numero, int fotoNum, QSize tamanho) {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG", 100);
        Foto(numero, fotoNum, bytes);
    }

    QTemporaryDir fotos;
    teste::FakeServicos svc;
    Renderizador_Cartao r;
};

bool Avermelhado(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

// A photo keeps its aspect ratio and is centred in the box. At scale 2 the box is 200 x 200 at
// (20, 40). A 300 x 400 photo scales by 0.5 to 150 x 200 and is shifted (200 - 150) / 2 = 25 to
// the right; a landscape photo is shifted 25 down instead.
TEST_F(Renderizacao, FotoAjustadaECentralizada) {
    Foto(12, 1, QSize(300, 400));
    Foto(13, 1, QSize(400, 300));
    Registro_Mapa p12({{QStringLiteral("numero"), 12}});
    Registro_Mapa p13({{QStringLiteral("numero"), 13}});
    Objeto_Cartao o = Novo(Tipo_Objeto::FOTO, 10, 20, 100, 100);
    o.Foto_Num = 1;
    r.Escala_X = r.Escala_Y = 2.0;  // a box of 200 x 200 card pixels at (20, 40)
    EXPECT_EQ(r.Arquivo_Foto(o, p12), fotos.filePath(QStringLiteral("00012P01.jpg")));

    QImage a = Cartao_Azul();
    r.Desenha_Objeto(a, o, p12);
    EXPECT_EQ(Caixa(a, Avermelhado), QRect(20 + 25, 40, 150, 200));
    QImage b = Cartao_Azul();
    r.Desenha_Objeto(b, o, p13);
    EXPECT_EQ(Caixa(b, Avermelhado), QRect(20, 40 + 25, 200, 150));
}

// Person 7 has an unreadable file and person 8 has none. Both leave the card untouched and show no
// message.
TEST_F(Renderizacao, FotoAusenteOuIlegivelNaoDesenhaNada) {
    Foto(7, 1, QByteArray("isto não é uma foto"));
    Objeto_Cartao o = Novo(Tipo_Objeto::FOTO, 10, 20, 100, 100);
    o.Foto_Num = 1;
    for (int numero : {7, 8}) {
        QImage c = Cartao_Azul();
        r.Desenha_Objeto(c, o, Registro_Mapa({{QStringLiteral("numero"), numero}}));
        EXPECT_EQ(c, Cartao_Azul()) << numero;
    }
    EXPECT_TRUE(svc.mensagens.isEmpty());
}

// Only the renderer's own Pasta_Fotos is searched. With it empty, no path is built, even though
// the global folder holds the photo.
TEST_F(Renderizacao, SemPastaDeFotosNaoHaFotoMesmoComAPastaDoPrograma) {
    Foto(12, 1, QSize(300, 400));
    const QString antes = Pasta_Fotos;
    Pasta_Fotos = fotos.path();  // the program's folder is not the renderer's
    r.Pasta_Fotos.clear();
    Objeto_Cartao o = Novo(Tipo_Objeto::FOTO, 10, 20, 100, 100);
    o.Foto_Num = 1;
    const Registro_Mapa p12({{QStringLiteral("numero"), 12}});
    EXPECT_TRUE(r.Arquivo_Foto(o, p12).isEmpty());
    QImage c = Cartao_Azul();
    r.Desenha_Objeto(c, o, p12);
    // The global is restored before checking, so a failure cannot leave it changed for other
    // tests.
    Pasta_Fotos = antes;
    EXPECT_EQ(c, Cartao_Azul());
}

// A picture is stretched to its box, ignoring aspect: 30 x 30 fills 50 x 20, which is 100 x 40 at
// scale 2.
TEST_F(Renderizacao, ImagemEsticadaERetaEscalada) {
    Objeto_Cartao img = Novo(Tipo_Objeto::IMAGEM, 10, 10, 50, 20);
    img.Imagem = QImage(30, 30, QImage::Format_RGB32);
    img.Imagem.fill(Qt::red);
    r.Escala_X = r.Escala_Y = 2.0;
    QImage c = Cartao_Azul();
    r.Desenha_Objeto(c, img, Registro_Mapa());
    EXPECT_EQ(Caixa(c, Avermelhado), QRect(20, 20, 100, 40));  // aspect ignored

    Objeto_Cartao logo = Novo(Tipo_Objeto::LOGO, 10, 10, 50, 20);  // no picture: nothing
    QImage d = Cartao_Azul();
    r.Desenha_Objeto(d, logo, Registro_Mapa());
    EXPECT_EQ(d, Cartao_Azul());

    Objeto_Cartao reta = Novo(Tipo_Objeto::RETA, 10, 10, 30, 30);
    // The line colour stores red in the low byte, so 0x0000FF draws red.
    reta.Cor_Linha = 0x0000FF;
    QImage e = Cartao_Azul();
    r.Desenha_Objeto(e, reta, Registro_Mapa());
    // The line runs along the diagonal from (20, 20) to (80, 80): (50, 50) is on it and (50, 60)
    // is not.
    EXPECT_EQ(Caixa(e, Vermelho), QRect(QPoint(20, 20), QPoint(80, 80)));
    EXPECT_EQ(e.pixel(50, 50), Vermelho);
    EXPECT_EQ(e.pixel(50, 60), Azul);
}

TEST_F(Renderizacao, SerialCorreAExecucaoInteira) {
    // Two Serial objects on a card printed for three people (and a later copy) share the counter;
    // the second object's own start value is ignored.
    Objeto_Cartao s1 = Texto(Funcao_Texto::Serial, 100, QStringLiteral("1"), 4);
    Objeto_Cartao s2 = Texto(Funcao_Texto::Serial, 500, QStringLiteral("1"));
    QStringList textos;
    for (int pessoa = 0; pessoa < 3; ++pessoa)
        textos << r.Texto_Objeto(s1) << r.Texto_Objeto(s2);
    EXPECT_EQ(textos, (QStringList{"0100", "101", "0102", "103", "0104", "105"}));

    // Drawing a side advances it too, per object, per card, per copy; a new run starts over.
    Cartao lado;
    lado.Objetos = {Objeto_Cartao(), s1, s2};
    lado.Total_Objetos = 2;
    QImage c = Cartao_Azul();
    for (int copia = 0; copia < 2; ++copia)
        EXPECT_TRUE(r.Desenha_Lado(c, lado, false, false, Registro_Mapa()));
    // Six values (100 to 105) were taken above, and two copies with two objects each take 106 to
    // 109, so the next value is 110.
    EXPECT_EQ(r.Serial(), 110);
    r.Inicio_Execucao(1);
    // In a new run the first serial object to print sets the start, so s2's own 500 is used this
    // time.
    EXPECT_EQ(r.Texto_Objeto(s2), QStringLiteral("500"));

    struct Passo {
        const char* somar;
        QStringList esperado;
    } passos[] = {
        {"0,5", {"7", "7", "7"}},   // the comma ends the number: a step of 0
        {"1.5", {"7", "8", "10"}},  // 8.5 rounds to the even 8, 9.5 to 10
        {"", {"7", "7", "7"}},
        {"-3", {"7", "4", "1"}},
        {"99999999999", {"7", "2147483647", "2147483647"}},  // stops at the counter's range
    };
    for (const auto& p : passos) {
        r.Inicio_Execucao(1);
        // Each step text starts a new run from 7, so the three values show the step applied twice.
        const Objeto_Cartao s = Texto(Funcao_Texto::Serial, 7, QString::fromLatin1(p.somar));
        QStringList t;
        for (int i = 0; i < 3; ++i)
            t << r.Texto_Objeto(s);
        EXPECT_EQ(t, p.esperado) << p.somar;
    }
}

// A random number lies between Cor and Texto_Ate, both included. 300 draws from 1 to 6 produce
// every face.
TEST_F(Renderizacao, NumeroAleatorioNoIntervaloEComSemente) {
    const Objeto_Cartao dado = Texto(Funcao_Texto::Aleatorio, 1, QStringLiteral("6"));
    QSet<QString> vistos;
    QStringList primeira;
    for (int i = 0; i < 300; ++i) {
        const QString t = r.Texto_Objeto(dado);
        vistos.insert(t);
        if (i < 10)
            primeira << t;
    }
    EXPECT_EQ(vistos, (QSet<QString>{"1", "2", "3", "4", "5", "6"}));
    // The same seed used in SetUp gives the same first ten values.
    r.Inicio_Execucao(42);
    QStringList segunda;
    for (int i = 0; i < 10; ++i)
        segunda << r.Texto_Objeto(dado);
    EXPECT_EQ(primeira, segunda);

    r.Inicio_Execucao(3);
    // With 5 to 5 the value is always 5, padded to 3 digits.
    EXPECT_EQ(r.Texto_Objeto(Texto(Funcao_Texto::Aleatorio, 5, QStringLiteral("5"), 3)),
              QStringLiteral("005"));
    // A fixed text object with no text yields an empty string.
    EXPECT_EQ(r.Texto_Objeto(Texto(Funcao_Texto::Texto_Fixo, 0, {})), QString());
}

// Values are looked up by Numero_Campo. The two labels passed to Lista_Campos decide how free
// fields 25 and 26 are printed.
TEST_F(Renderizacao, ValoresDosCampos) {
    r.Lista_Campos = Lista_Campos({QStringLiteral("Nome+Apelido"), QStringLiteral("kl-Primeiro-@1")});
    Registro_Mapa p({
        {QStringLiteral("nome"), QStringLiteral("Ana Maria Souza")},
        {QStringLiteral("cidade"), QStringLiteral("Recife")},
        {QStringLiteral("estado"), QVariant()},
        {QStringLiteral("cep"), QStringLiteral("50000-000")},
        {QStringLiteral("dtnascimento"), QDate(1990, 3, 7)},
        {QStringLiteral("campo1"), QStringLiteral("Aninha")},
        {QStringLiteral("complemento"), QStringLiteral(" apto 3 ")},
    });
    struct Caso {
        int numeroCampo;
        const char* esperado;
    } casos[] = {
        {2, "Ana Maria Souza"},
        {7, " apto 3 "},                // blanks kept for a plain field
        {20, "07/03/1990"},             // dates dd/mm/yyyy whatever the locale
        {39, "Recife  cep:50000-000"},  // null state: two blanks before " cep:"
        {38, "Recife "},
        {37, "   apto 3"},  // the parts trimmed and joined with one blank
        {25, "Aninha"},     // a free-field label with "+" prints its field
        {26, "Ana"},        // the first-name marker
        {5, ""},            // null field
        {0, ""},            // no field chosen
    };
    for (const auto& c : casos) {
        Objeto_Cartao o = Novo(Tipo_Objeto::CAMPO, 0, 0, 100, 20);
        o.Numero_Campo = static_cast<int16_t>(c.numeroCampo);
        EXPECT_EQ(r.Valor_Objeto(o, p), QString::fromUtf8(c.esperado)) << c.numeroCampo;
    }
    Objeto_Cartao o = Novo(Tipo_Objeto::CAMPO, 0, 0, 100, 20);
    o.Numero_Campo = 37;
    // With no data the four parts of field 37 are empty, and joining them with single blanks
    // leaves three blanks.
    EXPECT_EQ(r.Valor_Objeto(o, Registro_Mapa()), QStringLiteral("   "));
    o.Numero_Campo = 26;
    // A single-word name is its own first name.
    EXPECT_EQ(r.Valor_Objeto(o, Registro_Mapa({{QStringLiteral("nome"), QStringLiteral("Zé")}})),
              QStringLiteral("Zé"));
}

// A null value draws nothing, not even the frame or the title.
TEST_F(Renderizacao, CampoNuloNaoDesenhaNemMolduraNemTitulo) {
    Objeto_Cartao o = Novo(Tipo_Objeto::CAMPO, 10, 10, 100, 30);
    o.Numero_Campo = 2;
    o.Texto = QStringLiteral("Nome");
    o.Tipo_Moldura = 1;
    QImage c = Cartao_Azul();
    r.Desenha_Objeto(c, o, Registro_Mapa());
    EXPECT_EQ(c, Cartao_Azul());

    r.Desenha_Objeto(c, o, Registro_Mapa({{QStringLiteral("nome"), QStringLiteral("Ana")}}));
    // With a value, the changed area at this fixture's scale is exactly the object's box.
    EXPECT_EQ(Caixa_Diferente(c, Azul), QRect(10, 10, 100, 30));
}

TEST_F(Renderizacao, TextoVerticalETransparente) {
    // The copy covers the box at print scale whatever the orientation; a transparent object lets
    // the card show wherever the buffer stayed white.
    r.Escala_X = r.Escala_Y = 2.0;
    // Orientation 0 uses a wide box; 1 and 2 use tall boxes of the same size.
    for (int16_t orientacao : {0, 1, 2}) {
        Objeto_Cartao t = Texto(Funcao_Texto::Texto_Fixo, 0, {});
        t.Texto = QStringLiteral("VESTREL");
        t.X = 10;
        t.Y = 15;
        t.Largura = orientacao == 0 ? 80 : 20;
        t.Altura = orientacao == 0 ? 20 : 80;
        t.Orientacao = orientacao;
        QImage opaco = Cartao_Azul();
        r.Desenha_Objeto(opaco, t, Registro_Mapa());
        EXPECT_EQ(Caixa_Diferente(opaco, Azul), QRect(20, 30, t.Largura * 2, t.Altura * 2)) << orientacao;

        // The text runs along the long side.
        const QRect letras = Caixa(opaco, [](QRgb c) { return qRed(c) < 100 && qBlue(c) < 100; });
        EXPECT_EQ(letras.width() > letras.height(), orientacao == 0) << orientacao;

        t.Fundo_Transparente = 1;
        QImage transparente = Cartao_Azul();
        r.Desenha_Objeto(transparente, t, Registro_Mapa());
        // A transparent background leaves no white anywhere: the blue card shows through and only
        // the text changes it.
        EXPECT_EQ(Caixa(transparente, Branco), QRect()) << orientacao;
        EXPECT_FALSE(Caixa_Diferente(transparente, Azul).isEmpty()) << orientacao;
    }
}

// Automatic sizing shrinks the doubled size of 24 by 2 each time until the long name fits the
// 120-pixel box, ending at 4 or lower.
TEST_F(Renderizacao, DimensionamentoAutomaticoEncolheAFonte) {
    r.Escala_X = r.Escala_Y = 2.0;
    Objeto_Cartao o = Novo(Tipo_Objeto::CAMPO, 0, 0, 60, 20);
    o.Numero_Campo = 2;
    o.Tamanho_Fonte = 12;  // 24 points in the buffer
    o.Dim_Automatico = 1;
    const Registro_Mapa p({{QStringLiteral("nome"), QStringLiteral("Maximiliano Bartolomeu Cavalcanti")}});
    QImage c = Cartao_Azul();
    r.Desenha_Objeto(c, o, p);
    // Buffer() exposes the text buffer of the last object drawn.
    const Buffer_Texto& b = r.Buffer();
    EXPECT_LE(b.Tamanho_Fonte, 5);
    EXPECT_EQ(b.Tamanho_Fonte % 2, 0);  // 24, 22, ... in steps of 2

    o.Dim_Automatico = 0;
    r.Desenha_Objeto(c, o, p);
    EXPECT_EQ(r.Buffer().Tamanho_Fonte, 24);

    // A value that fits keeps its size; centred, the text sits in the middle of the box.
    o.Dim_Automatico = 1;
    o.Centralizar = 1;
    // At scale 2 a width of 150 gives a 300-pixel box whose middle is x = 150.
    o.Largura = 150;
    QImage d = Cartao_Azul(400, 100);
    r.Desenha_Objeto(d, o, Registro_Mapa({{QStringLiteral("nome"), QStringLiteral("Ana")}}));
    EXPECT_EQ(r.Buffer().Tamanho_Fonte, 24);
    const QRect letras = Caixa(d, [](QRgb c) { return qRed(c) < 100 && qBlue(c) < 100; });
    EXPECT_NEAR(letras.center().x(), 150, 4);
}

TEST_F(Renderizacao, CaixaDeCartaoDanificadoNaoEComposta) {
    // A damaged card file can carry 16-bit sizes far beyond any card: nothing is composed for
    // them (no buffer of gigabytes), and the rest of the card is drawn.
    r.Escala_X = r.Escala_Y = 2.0;
    Objeto_Cartao enorme = Texto(Funcao_Texto::Texto_Fixo, 0, {});
    enorme.Texto = QStringLiteral("X");
    // 32767 is the largest 16-bit size. A zero width, below, also composes nothing.
    enorme.Largura = enorme.Altura = 32767;
    Objeto_Cartao vazio = enorme;
    vazio.Largura = 0;
    QImage c = Cartao_Azul();
    r.Desenha_Objeto(c, enorme, Registro_Mapa());
    r.Desenha_Objeto(c, vazio, Registro_Mapa());
    EXPECT_EQ(c, Cartao_Azul());
}

// A background object among the objects, and a barcode of unknown function, each count as a wrong
// object. Across three cards only one message is shown, and nothing is drawn for them.
TEST_F(Renderizacao, ObjetoErradoUmaVezPorExecucao) {
    Cartao lado;
    Objeto_Cartao errado = Novo(Tipo_Objeto::IMAGEMFUNDO, 0, 0, 10, 10);
    Objeto_Cartao barrasDesconhecidas = Novo(Tipo_Objeto::CAMPO, 0, 0, 10, 10);
    barrasDesconhecidas.Funcao = 13;
    lado.Objetos = {Objeto_Cartao(), errado, barrasDesconhecidas};
    lado.Total_Objetos = 2;
    QImage c = Cartao_Azul();
    for (int cartao = 0; cartao < 3; ++cartao)
        r.Desenha_Lado(c, lado, false, false, Registro_Mapa());
    ASSERT_EQ(svc.mensagens.size(), 1);
    EXPECT_EQ(svc.mensagens[0].texto, QStringLiteral("Objeto errado no cartão"));
    EXPECT_EQ(svc.mensagens[0].titulo, Titulo_Programa());
    EXPECT_EQ(c, Cartao_Azul());
    // A new run shows the message again.
    r.Inicio_Execucao(1);
    r.Desenha_Lado(c, lado, false, false, Registro_Mapa());
    EXPECT_EQ(svc.mensagens.size(), 2);
}

TEST_F(Renderizacao, LadoComFundoVersoExcluidosECancelamento) {
    Cartao lado;
    // A 10 x 10 background is stretched over the whole 200 x 50 card.
    lado.Fundo = QImage(10, 10, QImage::Format_RGB32);
    lado.Fundo.fill(Qt::red);
    Objeto_Cartao frente = Novo(Tipo_Objeto::IMAGEM, 0, 0, 10, 10);
    frente.Imagem = QImage(4, 4, QImage::Format_RGB32);
    frente.Imagem.fill(Qt::green);
    Objeto_Cartao excluido = frente;
    excluido.Sequencia = -1;
    excluido.X = 50;
    Objeto_Cartao verso = frente;
    verso.X = 100;
    lado.Objetos = {Objeto_Cartao(), frente, excluido, verso};
    lado.Total_Objetos = 2;
    lado.Primeiro_Verso = 3;
    lado.Ultimo_Verso = 3;

    auto verde = [](QRgb c) { return qGreen(c) > 200 && qRed(c) < 60; };
    QImage c = Cartao_Azul(200, 50);
    int antes = 0;
    // The callback runs before each front object, deleted ones included, and true keeps drawing.
    // The excluded object at X = 50 is skipped, so only slot 1 shows green.
    EXPECT_TRUE(r.Desenha_Lado(c, lado, false, false, Registro_Mapa(), [&] { return ++antes > 0; }));
    EXPECT_EQ(antes, 2);  // deleted objects still count
    EXPECT_EQ(Caixa(c, verde), QRect(0, 0, 10, 10));
    EXPECT_EQ(Caixa(c, Avermelhado), QRect(0, 0, 200, 50));  // background over the whole card

    QImage v = Cartao_Azul(200, 50);
    // On the back only slots Primeiro_Verso to Ultimo_Verso are drawn, and the fourth argument
    // turns the background off.
    EXPECT_TRUE(r.Desenha_Lado(v, lado, true, true, Registro_Mapa()));  // back, background off
    EXPECT_EQ(Caixa(v, verde), QRect(100, 0, 10, 10));
    EXPECT_EQ(Caixa(v, Avermelhado), QRect());

    QImage cancelado = Cartao_Azul(200, 50);
    // A callback returning false makes Desenha_Lado return false with nothing drawn.
    EXPECT_FALSE(r.Desenha_Lado(cancelado, lado, false, true, Registro_Mapa(), [] { return false; }));
    EXPECT_EQ(cancelado, Cartao_Azul(200, 50));
}

}  // namespace

namespace {

// The print run reads the person through its recordset: dates arrive as dates, a column the
// recordset lacks reads as null.
TEST(PessoasSelecao, LePessoaDoBanco) {
    QTemporaryDir dir;
    // Creating and opening the database needs a password. An existing one is kept.
    if (Config().senha_banco.isEmpty())
        Config().senha_banco = QStringLiteral("senha-de-teste");
    const QString arquivo = dir.filePath(QStringLiteral("pessoas.dbk"));
    Cria_Banco_Arquivo(arquivo);
    db::Conexao banco = db::Conexao::Abrir(arquivo, Config().senha_banco);
    banco.Executar(
        QStringLiteral("INSERT INTO CLIENTES (numero, nome, dtnascimento, matricula, cidade) "
                       "VALUES (12, 'Ana Souza', '1990-03-07', '4711', 'Olinda')"));
    const Selecao selecao = Selecao::De(banco, db::Recordset::Tabela(banco, QStringLiteral("CLIENTES")),
                                        Selecao::Origem::Registro);
    const Pessoas_Selecao pessoa(selecao);

    Renderizador_Cartao r;
    Objeto_Cartao o;
    o.Tipo = Tipo_Objeto::CAMPO;
    o.Numero_Campo = 20;
    EXPECT_EQ(r.Valor_Objeto(o, pessoa), QStringLiteral("07/03/1990"));
    o.Numero_Campo = 38;
    // Field 38 joins the city with the null state, leaving "Olinda ".
    EXPECT_EQ(r.Valor_Objeto(o, pessoa), QStringLiteral("Olinda "));
    o.Numero_Campo = 5;
    EXPECT_EQ(r.Valor_Objeto(o, pessoa), QString());
    EXPECT_FALSE(pessoa.Campo(QStringLiteral("coluna_que_nao_existe")).isValid());
    // An empty date prints as the blank date mask.
    EXPECT_EQ(Texto_Campo_Registro(pessoa, QStringLiteral("dtadesao")), QStringLiteral("  /  /    "));

    o.Funcao = Tipo_Barras::I2x5;
    o.Numero_Campo = 23;
    o.Digitos = 6;
    // The barcode text of field 23 is zero-padded to Digitos: 4711 becomes 004711.
    EXPECT_EQ(r.Texto_Barras_Objeto(o, pessoa), QStringLiteral("004711"));
    o.Foto_Num = 3;
    r.Pasta_Fotos = QStringLiteral("/fotos");
    // The photo path joins the renderer's folder with the padded person and photo numbers.
    EXPECT_EQ(r.Arquivo_Foto(o, pessoa), QStringLiteral("/fotos/00012P03.jpg"));
}

// The serial's step and limit read the leading number of a text, blanks anywhere ignored.
TEST(ValorNumerico, NumeroInicialDoTexto) {
    // Blanks anywhere are dropped before parsing. Parsing takes a sign, digits, a point and an
    // exponent written e or D. An exponent without digits is ignored, an overflowing number reads
    // 0, and so does text with no leading ASCII digit.
    const struct {
        const char* texto;
        double valor;
    } casos[] = {
        {"12", 12}, {" 1 2\t", 12},   {"-3.5", -3.5}, {"+.5", 0.5},        {"3.", 3},    {".", 0},
        {"-", 0},   {"abc", 0},       {"7x", 7},      {"1e3", 1000},       {"1D2", 100}, {"2e", 2},
        {"2e+", 2}, {"1.5e-1", 0.15}, {"1e999", 0},   {"\u0661\u0662", 0},  // digits outside ASCII do not
                                                                            // count
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(Valor_Numerico(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

}  // namespace
