// The text buffer: rotation of both vertical orientations, transparency of pure white, the event
// pump during copies, and the frames of TEXTO/CAMPO boxes and FORMAS shapes.

#include "designer/render/BufferTexto.h"

#include <gtest/gtest.h>
#include <QPainter>

using namespace vestrel;

namespace {

constexpr QRgb Azul = 0xFF0000FF;
constexpr QRgb Vermelho = 0xFFFF0000;
constexpr QRgb Verde = 0xFF00FF00;

QImage Tela(int w, int h, QRgb cor = Azul) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    return img;
}

Objeto_Cartao Objeto(int16_t tipo, int16_t orientacao = 0, int16_t transparente = 0) {
    Objeto_Cartao o;
    o.Tipo = tipo;
    o.Orientacao = orientacao;
    o.Fundo_Transparente = transparente;
    o.Espessura = 1;
    return o;
}

// Bounding box of the pixels of a colour.
QRect Caixa(const QImage& img, QRgb cor) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) | 0xFF000000) == cor)
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(BufferTexto, RotacaoNaImpressao) {
    Buffer_Texto b;
    b.Dimensiona(100, 20);
    b.Imagem().setPixel(0, 0, Vermelho);
    b.Imagem().setPixel(99, 19, Verde);
    const int a = 7, bb = 5;
    struct Caso {
        int16_t orientacao;
        QPoint vermelho, verde;
        QSize area;
    } casos[] = {
        {0, {a, bb}, {a + 99, bb + 19}, {100, 20}},
        {1, {a, bb + 99}, {a + 19, bb}, {20, 100}},  // counter-clockwise
        {2, {a + 19, bb}, {a, bb + 99}, {20, 100}},  // clockwise
    };
    for (const auto& c : casos) {
        QImage destino = Tela(140, 140);
        Vertical_Horizontal2(b, destino, Objeto(Tipo_Objeto::TEXTO, c.orientacao), a + 0.9, bb + 0.6, {});
        EXPECT_EQ(destino.pixel(c.vermelho), Vermelho) << c.orientacao;
        EXPECT_EQ(destino.pixel(c.verde), Verde) << c.orientacao;
        // Every pixel is copied: the white area is the object's footprint.
        QRect tudo = Caixa(destino, 0xFFFFFFFF) | Caixa(destino, Vermelho) | Caixa(destino, Verde);
        EXPECT_EQ(tudo, QRect(QPoint(a, bb), c.area)) << c.orientacao;
    }
    // Any other code copies nothing at print scale.
    QImage destino = Tela(140, 140);
    Vertical_Horizontal2(b, destino, Objeto(Tipo_Objeto::TEXTO, 3), 0, 0, {});
    EXPECT_EQ(destino, Tela(140, 140));
}

TEST(BufferTexto, RotacaoNaTela) {
    Buffer_Texto b;
    b.Dimensiona(30, 10);
    b.Imagem().setPixel(0, 0, Vermelho);
    for (int16_t codigo : {1, 2, 5}) {
        QImage caixa = Tela(10, 30);
        Vertical_Horizontal(b, caixa, codigo, {});
        // code 2 clockwise; any other code like 1
        const QPoint esperado = codigo == 2 ? QPoint(9, 0) : QPoint(0, 29);
        EXPECT_EQ(caixa.pixel(esperado), Vermelho) << codigo;
        EXPECT_EQ(Caixa(caixa, Azul), QRect()) << codigo;  // no transparency on the surface
    }
}

TEST(BufferTexto, TransparenciaSoDoBrancoPuro) {
    Buffer_Texto b;
    b.Dimensiona(3, 1);
    b.Imagem().setPixel(1, 0, 0xFFFEFEFE);  // near white: the light edge of a letter
    b.Imagem().setPixel(2, 0, 0xFF000000);
    for (int16_t transparente : {0, 1}) {
        QImage destino = Tela(3, 1);
        Vertical_Horizontal2(b, destino, Objeto(Tipo_Objeto::CAMPO, 0, transparente), 0, 0, {});
        EXPECT_EQ(destino.pixel(0, 0), transparente ? Azul : 0xFFFFFFFF);
        EXPECT_EQ(destino.pixel(1, 0), 0xFFFEFEFEu);
        EXPECT_EQ(destino.pixel(2, 0), 0xFF000000u);
    }
}

TEST(BufferTexto, FundoBrancoEForaDaImagem) {
    Buffer_Texto b;
    b.Dimensiona(40, 10);
    EXPECT_EQ(b.Imagem().pixel(20, 5), 0xFFFFFFFFu);
    // Negative positions and objects running past the edge lose only what falls outside.
    QImage destino = Tela(20, 20);
    Vertical_Horizontal2(b, destino, Objeto(Tipo_Objeto::TEXTO, 2), -5, 15, {});
    EXPECT_EQ(Caixa(destino, 0xFFFFFFFF), QRect(0, 15, 5, 5));
}

// The copy by rows and runs lands every pixel where the per-pixel mapping puts it, whatever the
// orientation, the transparency, the pump and the edges the buffer runs past (each side, by a
// part or the whole of it).
TEST(BufferTexto, CopiaPorLinhasIgualAoMapaPixelAPixel) {
    Buffer_Texto b;
    b.Dimensiona(61, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 61; ++x)  // distinct pixels, a few of them pure white
            b.Imagem().setPixel(x, y, (x + y) % 5 == 0 ? 0xFFFFFFFFu : 0xFF000000u | QRgb(y * 256 + x));
    const int W = 61, H = 7;
    for (int16_t orientacao : {0, 1, 2})
        for (int16_t transparente : {0, 1})
            for (bool bomba : {false, true})
                for (int a : {-70, -61, -30, -1, 0, 5, 30, 39, 40})
                    for (int c : {-70, -61, -30, -6, 0, 5, 30, 39, 40}) {
                        QImage destino = Tela(40, 40);
                        QImage esperado = destino;
                        for (int j = 0; j < H; ++j)
                            for (int i = 0; i < W; ++i) {
                                const QRgb cor = b.Imagem().pixel(i, j);
                                if (transparente && (cor & 0xFFFFFFu) == 0xFFFFFFu)
                                    continue;
                                const QPoint t = orientacao == 0   ? QPoint(a + i, c + j)
                                                 : orientacao == 1 ? QPoint(a + j, c + W - 1 - i)
                                                                   : QPoint(a + H - 1 - j, c + i);
                                if (esperado.rect().contains(t))
                                    esperado.setPixel(t, cor);
                            }
                        int chamadas = 0;
                        Vertical_Horizontal2(b, destino, Objeto(Tipo_Objeto::TEXTO, orientacao, transparente),
                                             a, c,
                                             bomba ? Bomba_Eventos([&] { ++chamadas; }) : Bomba_Eventos());
                        ASSERT_EQ(destino, esperado)
                            << "orientacao " << orientacao << " transparente " << transparente << " bomba "
                            << bomba << " em " << a << "," << c;
                        EXPECT_EQ(chamadas, bomba ? 2 : 0);  // after columns 0 and 50
                    }
}

// A buffer keeps the pictures of the last sizes and the font in force between the objects it
// composes: each text comes out as a fresh buffer composes it, whatever came before it (another
// size, font, weight, a size seen earlier, a picture drawn over by hand), and a copy (a drawing
// thread's renderer) draws into pictures of its own.
TEST(BufferTexto, GuardadosEntreObjetosComoUmBufferNovo) {
    struct Texto {
        QSize tamanho;
        int pontos;
        bool negrito;
        const char* texto;
    };
    const Texto textos[] = {{{120, 30}, 12, false, "Pessoa Número 12"}, {{40, 122}, 9, true, "01/02/1970"},
                            {{120, 30}, 12, false, "Outra Pessoa"},     {{144, 40}, 12, true, "000123"},
                            {{120, 30}, 14, false, "Pessoa Número 12"}, {{7, 3}, 8, false, "x"},
                            {{40, 122}, 9, true, "31/12/1999"}};
    auto compoe = [](Buffer_Texto& b, const Texto& t) {
        b.Dimensiona(t.tamanho.width(), t.tamanho.height());
        b.Tamanho_Fonte = t.pontos;
        b.Negrito = t.negrito;
        b.Pos_X = 2;
        b.Pos_Y = 1;
        const double largura = b.Largura_Texto(QString::fromUtf8(t.texto));
        b.Escreve(QString::fromUtf8(t.texto));
        EXPECT_DOUBLE_EQ(b.Pos_X, 2 + largura) << t.texto;
        return std::pair{b.Imagem().copy(), b.Altura_Texto(QString())};
    };
    Buffer_Texto usado;
    for (int volta = 0; volta < 2; ++volta)
        for (const Texto& t : textos) {
            Buffer_Texto novo;
            const auto esperado = compoe(novo, t);
            const auto composto = compoe(usado, t);
            EXPECT_EQ(composto.first, esperado.first) << t.texto;
            EXPECT_EQ(composto.second, esperado.second) << t.texto;
            usado.Imagem().fill(Vermelho);  // drawn over by hand: cleared when used again
        }
    Buffer_Texto copia = usado;
    copia.Dimensiona(120, 30);
    copia.Imagem().fill(Verde);
    usado.Dimensiona(120, 30);
    EXPECT_EQ(usado.Imagem(), Imagem_Branca(120, 30));
}

TEST(BufferTexto, EventosACada50Colunas) {
    for (auto [largura, vezes] : {std::pair{120, 3}, {50, 1}, {51, 2}, {1, 1}}) {
        Buffer_Texto b;
        b.Dimensiona(largura, 4);
        QImage destino = Tela(200, 200);
        int chamadas = 0;
        Vertical_Horizontal2(b, destino, Objeto(Tipo_Objeto::TEXTO, 1), 0, 0, [&] { ++chamadas; });
        EXPECT_EQ(chamadas, vezes) << largura;
    }
}

// Columns of a row that hold the colour.
QList<int> Colunas(const QImage& img, int y, QRgb cor) {
    QList<int> r;
    for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) | 0xFF000000) == cor)
            r << x;
    return r;
}

Objeto_Cartao Moldurado(int16_t tipo, int16_t moldura, int16_t espessura) {
    Objeto_Cartao o = Objeto(tipo);
    o.Tipo_Moldura = moldura;
    o.Espessura = espessura;
    o.Cor_Linha = 0x0000FF;  // red
    o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte_Texto = 20;
    return o;
}

TEST(BufferTexto, MolduraRetangularETopoDoCampo) {
    Buffer_Texto b;
    b.Dimensiona(80, 60);
    Moldura_Objeto(b, Moldurado(Tipo_Objeto::TEXTO, 1, 3), 1.0);
    // Pen 3 wide around the left bound x = 2; top edge on row 0; right and bottom bounds exclusive.
    const QList<int> meio = Colunas(b.Imagem(), 30, Vermelho);
    ASSERT_FALSE(meio.isEmpty());
    int traco = 1;
    while (traco < meio.size() && meio[traco] == meio.first() + traco)
        ++traco;
    EXPECT_EQ(meio.first() + (traco - 1) / 2, 2);  // left stroke centred on x = 2
    EXPECT_EQ(traco, 3);
    EXPECT_LE(meio.last(), 79);
    EXPECT_EQ((b.Imagem().pixel(40, 0) | 0xFF000000), Vermelho);
    EXPECT_EQ(b.Largura_Caneta, 3);

    // CAMPO: the top edge a quarter of the title line's height down, in the title font.
    Buffer_Texto c;
    c.Dimensiona(80, 60);
    c.Nome_Fonte = QStringLiteral("DejaVu Sans");
    c.Tamanho_Fonte = 9;
    const Objeto_Cartao campo = Moldurado(Tipo_Objeto::CAMPO, 1, 1);
    Moldura_Objeto(c, campo, 2.0);
    EXPECT_EQ(c.Tamanho_Fonte, 40);
    EXPECT_EQ(c.Nome_Fonte, QStringLiteral("Arial"));
    const int topo = static_cast<int>(std::nearbyint(c.Altura_Texto(QStringLiteral("H")) / 4));
    EXPECT_GT(topo, 5);
    EXPECT_EQ((c.Imagem().pixel(40, topo) | 0xFF000000), Vermelho);
    EXPECT_EQ(c.Imagem().pixel(40, topo - 1), 0xFFFFFFFFu);

    // Style 0: nothing drawn and the font untouched.
    Buffer_Texto d;
    d.Dimensiona(80, 60);
    d.Nome_Fonte = QStringLiteral("DejaVu Sans");
    Moldura_Objeto(d, Moldurado(Tipo_Objeto::CAMPO, 0, 1), 2.0);
    EXPECT_EQ(d.Nome_Fonte, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Caixa(d.Imagem(), Vermelho), QRect());
}

TEST(BufferTexto, CantosInclinadosEArredondados) {
    Buffer_Texto b;
    b.Dimensiona(80, 51);  // bottom 50, t = 10
    Moldura_Objeto(b, Moldurado(Tipo_Objeto::TEXTO, 3, 1), 1.0);
    const QImage& img = b.Imagem();
    auto vermelho = [&](int x, int y) { return (img.pixel(x, y) | 0xFF000000) == Vermelho; };
    EXPECT_FALSE(vermelho(0, 0));  // corner cut away
    EXPECT_FALSE(vermelho(0, 10));
    EXPECT_TRUE(vermelho(0, 11));  // left edge from top + t + 1
    EXPECT_TRUE(vermelho(0, 38));
    EXPECT_TRUE(vermelho(79, 25));  // right edge on the last column
    EXPECT_TRUE(vermelho(40, 50));  // bottom edge on the last row
    EXPECT_TRUE(vermelho(5, 6));    // the top-left diagonal
    EXPECT_TRUE(vermelho(40, 0));

    // "Arredondada 1" rounds the corner that "Retangular" keeps square.
    for (auto [estilo, cantoPintado] : {std::pair{1, true}, {2, false}, {4, false}, {5, false}}) {
        Buffer_Texto r;
        r.Dimensiona(80, 41);
        Moldura_Objeto(r, Moldurado(Tipo_Objeto::TEXTO, estilo, 1), 1.0);
        EXPECT_EQ((r.Imagem().pixel(0, 0) | 0xFF000000) == Vermelho, cantoPintado) << estilo;
        EXPECT_EQ((r.Imagem().pixel(40, 0) | 0xFF000000), Vermelho) << estilo;
    }
}

TEST(BufferTexto, FormaNaImpressao) {
    // Width quantised to whole mm of the scaled design: 99 px -> 26.19 mm x 2 -> 52 mm -> 197 px.
    Objeto_Cartao o = Moldurado(Tipo_Objeto::FORMAS, 1, 1);
    o.Largura = 100;
    o.Altura = 50;
    QImage img = Tela(300, 200, 0xFFFFFFFF);
    Desenha_Moldura(img, o, 10, 10, 2.0, 2.0);
    const QRect caixa = Caixa(img, Vermelho);
    EXPECT_EQ(caixa.left(), 10);
    EXPECT_EQ(caixa.top(), 11);
    EXPECT_EQ(caixa.right(), 10 + 197 - 2);
    EXPECT_EQ((img.pixel(50, 50) | 0xFF000000), 0xFFFFFFFFu);  // inside untouched

    // Style 0 prints square corners, like 1; 5 rounds them.
    QImage zero = Tela(300, 200, 0xFFFFFFFF);
    o.Tipo_Moldura = 0;
    Desenha_Moldura(zero, o, 10, 10, 2.0, 2.0);
    EXPECT_EQ(zero, img);
    QImage cinco = Tela(300, 200, 0xFFFFFFFF);
    o.Tipo_Moldura = 5;
    Desenha_Moldura(cinco, o, 10, 10, 2.0, 2.0);
    EXPECT_EQ(cinco.pixel(10, 11), 0xFFFFFFFFu);
}

}  // namespace
