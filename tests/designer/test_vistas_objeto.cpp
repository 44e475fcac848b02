// Typed views of card objects: each reads the fields its kind keeps its meaning in and writes
// back those alone; the barcode kinds' table.

#include "designer/model/Vistas_Objeto.h"
#include "designer/render/Tipos_Barras.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vestrel;

namespace {

// A record whose 37 fields all differ, with yes/no fields holding values off the usual -1/0.
Objeto_Cartao Registro_Cheio() {
    Objeto_Cartao o;
    o.Tipo = Tipo_Objeto::CAMPO;
    o.Sequencia = 7;
    o.Fonte = QStringLiteral("Arial");
    o.Cor = 0x123456;
    o.Tamanho_Fonte = 11;
    o.Italico = 1;
    o.Negrito = -1;
    o.Funcao = 39;
    o.Numero_Campo = 23;
    o.Texto_Ate = QStringLiteral("99");
    o.Centralizar = 1;
    o.Dim_Automatico = -1;
    o.Fundo_Transparente = 2;
    o.Tipo_Moldura = 3;
    o.X = -5;
    o.Y = 17;
    o.Largura = 120;
    o.Altura = -30;
    o.Forma = 4;
    o.Espessura = 2;
    o.Foto_Num = 3;
    o.Cor_Linha = 0x00FF00;
    o.Cor_Barra = 0x111111;
    o.Cor_Espaco = 0xEEEEEE;
    o.Digitos = 8;
    o.Barra_Grossa = 1.25f;
    o.Barra_Fina = 0.5f;
    o.Espaco_Grosso = 1.5f;
    o.Espaco_Fino = 0.75f;
    o.Orientacao = 2;
    o.Tipo_Digito = 3;
    o.Texto = QStringLiteral("Nome:");
    o.Fonte_Texto = QStringLiteral("Times New Roman");
    o.Cor_Texto = 0x0000FF;
    o.Tamanho_Fonte_Texto = 9;
    o.Italico_Texto = -1;
    o.Negrito_Texto = 1;
    return o;
}

using Ida_e_Volta = std::function<void(Objeto_Cartao&)>;

}  // namespace

TEST(VistasObjeto, LerEGravarSemMudarNadaDeixaORegistroComoEstava) {
    const std::pair<const char*, Ida_e_Volta> vistas[] = {
        {"caixa", [](Objeto_Cartao& o) { Grava(o, Le_Caixa(o)); }},
        {"aparência", [](Objeto_Cartao& o) { Grava(o, Le_Aparencia(o)); }},
        {"texto", [](Objeto_Cartao& o) { Grava(o, Le_Texto(o)); }},
        {"numeração", [](Objeto_Cartao& o) { Grava(o, Le_Numeracao(o)); }},
        {"campo", [](Objeto_Cartao& o) { Grava(o, Le_Campo(o)); }},
        {"barras", [](Objeto_Cartao& o) { Grava(o, Le_Barras(o)); }},
        {"imagem", [](Objeto_Cartao& o) { Grava(o, Le_Imagem(o)); }},
        {"reta", [](Objeto_Cartao& o) { Grava(o, Le_Reta(o)); }},
        {"forma", [](Objeto_Cartao& o) { Grava(o, Le_Forma(o)); }},
    };
    for (const auto& [nome, idaEVolta] : vistas) {
        SCOPED_TRACE(nome);
        Objeto_Cartao o = Registro_Cheio();
        idaEVolta(o);
        EXPECT_TRUE(o.Mesmos_Campos(Registro_Cheio()));
    }
}

TEST(VistasObjeto, CadaTipoLeEGravaOsCamposQueGuardamSeuSentido) {
    // A numbering TEXTO keeps its start in Cor, its digit count in Tamanho_Fonte and its flags
    // in Negrito/Italico as 0 or 1.
    Objeto_Cartao serial;
    serial.Tipo = Tipo_Objeto::TEXTO;
    serial.Funcao = Funcao_Texto::Serial;
    Grava(serial, Vista_Numeracao{1500, QStringLiteral("10"), 6, true, false});
    EXPECT_EQ(serial.Cor, 1500);
    EXPECT_EQ(serial.Texto_Ate, QStringLiteral("10"));
    EXPECT_EQ(serial.Tamanho_Fonte, 6);
    EXPECT_EQ(serial.Negrito, 1);
    EXPECT_EQ(serial.Italico, 0);
    EXPECT_TRUE(Le_Texto(serial).Numerado());

    // A CAMPO's value font lives in the plain font fields and its title's in the text ones;
    // bold and italic are written as -1.
    Objeto_Cartao campo;
    Vista_Campo c;
    c.Numero_Campo = 2;
    c.Fonte_Valor = {QStringLiteral("Arial"), 12, true, false, 0x0000FF};
    c.Titulo = QStringLiteral("Nome");
    c.Fonte_Titulo = {QStringLiteral("Courier New"), 8, false, true, 0x00FF00};
    c.Centralizar = true;
    Grava(campo, c);
    EXPECT_EQ(campo.Fonte, QStringLiteral("Arial"));
    EXPECT_EQ(campo.Tamanho_Fonte, 12);
    EXPECT_EQ(campo.Negrito, -1);
    EXPECT_EQ(campo.Cor, 0x0000FF);
    EXPECT_EQ(campo.Fonte_Texto, QStringLiteral("Courier New"));
    EXPECT_EQ(campo.Italico_Texto, -1);
    EXPECT_EQ(campo.Cor_Texto, 0x00FF00);
    EXPECT_EQ(campo.Centralizar, 1);
    EXPECT_EQ(Le_Campo(campo), c);

    // A line stores its end as offsets from its start, which may be negative.
    Objeto_Cartao reta;
    Grava(reta, Vista_Reta{QPoint(50, 40), QPoint(10, 90), 3, 0x0000FF});
    EXPECT_EQ(reta.X, 50);
    EXPECT_EQ(reta.Largura, -40);
    EXPECT_EQ(reta.Altura, 50);
    EXPECT_EQ(Le_Reta(reta).Fim, QPoint(10, 90));

    // A view writes its own fields only.
    Objeto_Cartao o = Registro_Cheio();
    Grava(o,
          Vista_Barras{Tipo_Barras::I2x5, 10, Tipo_Digito_Barras::UPC, 0, 0xFFFFFF, 0.6f, 1.2f, 0.6f, 1.2f});
    Objeto_Cartao esperado = Registro_Cheio();
    esperado.Funcao = Tipo_Barras::I2x5;
    esperado.Digitos = 10;
    esperado.Tipo_Digito = Tipo_Digito_Barras::UPC;
    esperado.Cor_Barra = 0;
    esperado.Cor_Espaco = 0xFFFFFF;
    esperado.Barra_Fina = esperado.Espaco_Fino = 0.6f;
    esperado.Barra_Grossa = esperado.Espaco_Grosso = 1.2f;
    EXPECT_TRUE(o.Mesmos_Campos(esperado));
}

TEST(TiposCodigoBarras, ListaDoDesenhistaPadroesECodigosDesconhecidos) {
    EXPECT_EQ(Lista_Tipos_Codigo_Barras(),
              QStringList({QStringLiteral("Não Usar"), QStringLiteral("i2x5"), QStringLiteral("3 9")}));
    for (int posicao = 0; posicao < 3; ++posicao)
        EXPECT_EQ(Posicao_Tipo_Codigo_Barras(Codigo_Tipo_Barras_Na_Posicao(posicao)), posicao);
    EXPECT_EQ(Codigo_Tipo_Barras_Na_Posicao(1), Tipo_Barras::I2x5);
    EXPECT_EQ(Codigo_Tipo_Barras_Na_Posicao(2), Tipo_Barras::Code39);
    EXPECT_EQ(Codigo_Tipo_Barras_Na_Posicao(3), Tipo_Barras::Nenhum);
    EXPECT_EQ(Posicao_Tipo_Codigo_Barras(40), 0);
    EXPECT_EQ(Tipo_Codigo_Barras_De(Tipo_Barras::Nenhum), nullptr);
    EXPECT_EQ(Tipo_Codigo_Barras_De(40), nullptr);

    // Interleaved 2 of 5 offers the even counts 2 to 50, Code 39 every count 0 to 50; both
    // start at 6 (the third and the seventh entry).
    const Tipo_Codigo_Barras* i2x5 = Tipo_Codigo_Barras_De(Tipo_Barras::I2x5);
    const Tipo_Codigo_Barras* c39 = Tipo_Codigo_Barras_De(Tipo_Barras::Code39);
    ASSERT_TRUE(i2x5 && c39);
    EXPECT_EQ(i2x5->Lista_Digitos().size(), 25);
    EXPECT_EQ(i2x5->Lista_Digitos().indexOf(QString::number(i2x5->Digitos_Padrao)), 2);
    EXPECT_EQ(c39->Lista_Digitos().size(), 51);
    EXPECT_EQ(c39->Lista_Digitos().indexOf(QString::number(c39->Digitos_Padrao)), 6);
    EXPECT_EQ(i2x5->Filtra(QStringLiteral("a1-B2")), QStringLiteral("12"));
    EXPECT_EQ(c39->Filtra(QStringLiteral("a1-B2ç")), QStringLiteral("A1-B2"));
}
