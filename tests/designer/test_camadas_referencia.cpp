// A card drawn over its side's reference: an output that takes the layers apart has each card
// drawn into a picture of the run's reserve that still holds the card before it, where only the
// area the person's objects may paint starts as the background again, the objects the same on
// every card are not drawn again where nothing of the person's meets them, and only that area
// is compared with the reference. The card must come out pixel for pixel as the whole side drawn
// over its background, whatever lies over or under what, and the parts the output stores must be
// the same as a comparison of the whole card gives.

#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Regras_Camadas.h"
#include "designer/render/Camadas_Cartao.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"

#include <gtest/gtest.h>
#include <QLinearGradient>
#include <QPainter>

using namespace vestrel;
using vestrel::teste::FakeServicos;

namespace {

Objeto_Cartao Objeto(int16_t tipo, QRect caixa) {
    Objeto_Cartao o;
    o.Tipo = tipo;
    o.X = static_cast<int16_t>(caixa.x());
    o.Y = static_cast<int16_t>(caixa.y());
    o.Largura = static_cast<int16_t>(caixa.width());
    o.Altura = static_cast<int16_t>(caixa.height());
    o.Espessura = 1;
    o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
    return o;
}

// A title the same on every card, in a font of its own, its letters over the background.
Objeto_Cartao Titulo(QRect caixa) {
    Objeto_Cartao o = Objeto(Tipo_Objeto::TEXTO, caixa);
    o.Texto = QStringLiteral("CARTÃO DE IDENTIFICAÇÃO");
    o.Fonte_Texto = QStringLiteral("DejaVu Serif");
    o.Tamanho_Fonte_Texto = 14;
    o.Negrito_Texto = -1;
    o.Fundo_Transparente = 1;
    return o;
}

// The person's name in a framed field; `semFonte`: no font of its own (it takes the one in force).
Objeto_Cartao Nome(QRect caixa, bool transparente, bool semFonte = false) {
    Objeto_Cartao o = Objeto(Tipo_Objeto::CAMPO, caixa);
    o.Numero_Campo = 2;  // nome
    o.Texto = QStringLiteral("Nome");
    o.Tipo_Moldura = 2;
    o.Dim_Automatico = 1;
    o.Tamanho_Fonte = 11;
    o.Fundo_Transparente = transparente ? 1 : 0;
    if (semFonte) {
        o.Texto.clear();
        o.Fonte = o.Fonte_Texto = QString();
        o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 0;
        o.Tipo_Moldura = 0;
        o.Dim_Automatico = 0;
    }
    return o;
}

QImage Fundo_Degrade(QSize tamanho) {
    QImage fundo(tamanho, QImage::Format_RGB32);
    QPainter p(&fundo);
    QLinearGradient g(0, 0, tamanho.width(), tamanho.height());
    g.setColorAt(0, QColor(200, 230, 255));
    g.setColorAt(1, QColor(255, 220, 180));
    p.fillRect(fundo.rect(), g);
    return fundo;
}

TEST(CamadasReferencia, CartaoSobreAReferenciaComoOLadoInteiro) {
    FakeServicos svc;
    const QRect caixaTitulo(10, 8, 300, 24);
    Objeto_Cartao textoSemFonte = Objeto(Tipo_Objeto::TEXTO, QRect(10, 150, 200, 30));
    textoSemFonte.Texto = QStringLiteral("Texto fixo");
    textoSemFonte.Fonte_Texto.clear();
    textoSemFonte.Tamanho_Fonte_Texto = 0;
    Objeto_Cartao reta = Objeto(Tipo_Objeto::RETA, QRect(20, 20, 260, 120));
    reta.Espessura = 3;
    reta.Cor_Linha = 0x0000C0;
    Objeto_Cartao forma = Objeto(Tipo_Objeto::FORMAS, QRect(90, 60, 140, 50));
    forma.Tipo_Moldura = 2;
    forma.Espessura = 2;
    Objeto_Cartao serial = Objeto(Tipo_Objeto::TEXTO, QRect(240, 170, 70, 18));
    serial.Funcao = Funcao_Texto::Serial;
    serial.Cor = 1;
    serial.Texto_Ate = QStringLiteral("1");
    struct Caso {
        const char* nome;
        QList<Objeto_Cartao> objetos;
    };
    const Caso casos[] = {
        {"o título longe do nome", {Titulo(caixaTitulo), Nome(QRect(100, 60, 200, 34), false), serial}},
        {"o nome transparente sob o título", {Nome(QRect(60, 12, 200, 34), true), Titulo(caixaTitulo)}},
        {"o nome opaco sobre o título", {Titulo(caixaTitulo), Nome(QRect(60, 20, 200, 34), false)}},
        // The line meets the name, the shape meets the line: both drawn again with the card.
        {"uma reta e uma forma ligadas ao nome",
         {Titulo(caixaTitulo), forma, reta, Nome(QRect(150, 120, 150, 30), true)}},
        // The name takes the title's font, though the title is not drawn again.
        // (the serial after it leaves its own font in force for the next card).
        {"um nome sem fonte depois do título",
         {Titulo(caixaTitulo), Nome(QRect(10, 100, 300, 40), true, true), serial}},
        // A fixed text without a font of its own takes the size the name's field left in force.
        {"um texto fixo sem fonte depois do nome", {Nome(QRect(10, 60, 120, 34), false), textoSemFonte}},
    };
    const QStringList nomes = {QStringLiteral("Ana"), QStringLiteral("Maria Aparecida dos Santos Figueiredo"),
                               QStringLiteral("José Carlos")};
    const QSize tamanho(644, 408);
    const QImage fundo = Fundo_Degrade(tamanho);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cartao lado;
        lado.Fundo = fundo;
        for (const Objeto_Cartao& o : caso.objetos)
            lado.Acrescenta_Objeto(o);
        // The side's background alone, as the engine has the card draw it once for the run.
        QImage fundoLado = Renderizador_Cartao::Nova_Imagem_Cartao(tamanho.width(), tamanho.height());
        {
            Renderizador_Cartao r;
            r.Escala_X = r.Escala_Y = 2;
            r.Desenha_Lado(fundoLado, lado, false, false, Registro_Mapa(), [] { return false; });
        }
        auto novo = [](Camadas_Cartao& camadas) {
            Renderizador_Cartao r;
            r.Camadas = &camadas;
            r.Escala_X = r.Escala_Y = 2;
            r.Inicio_Execucao(7);
            return r;
        };
        Camadas_Cartao camadasInteiro, camadasSobre;
        Renderizador_Cartao inteiro = novo(camadasInteiro);
        Renderizador_Cartao sobre = novo(camadasSobre);
        // One picture of the reserve, holding whatever was drawn into it before.
        QImage reserva(tamanho, QImage::Format_RGB32);
        reserva.fill(QColor(255, 0, 255));
        for (int k = 0; k < 2 * nomes.size(); ++k) {
            SCOPED_TRACE(k);
            const Registro_Mapa pessoa({{QStringLiteral("nome"), nomes[k % nomes.size()]}});
            QImage simples = Renderizador_Cartao::Nova_Imagem_Cartao(tamanho.width(), tamanho.height());
            ASSERT_TRUE(inteiro.Desenha_Lado(simples, lado, false, false, pessoa));
            const Camadas_Lado deInteiro = camadasInteiro.Retira(simples);
            ASSERT_TRUE(sobre.Desenha_Lado_Sobre_Fundo(reserva, lado, false, fundoLado, pessoa));
            const Camadas_Lado deSobre = camadasSobre.Retira(reserva);
            ASSERT_EQ(reserva.size(), tamanho);
            ASSERT_EQ(reserva.format(), QImage::Format_RGB32);
            ASSERT_EQ(simples.format(), QImage::Format_RGB32);
            int diferentes = 0;
            for (int y = 0; y < tamanho.height(); ++y)
                diferentes += memcmp(simples.constScanLine(y), reserva.constScanLine(y),
                                     static_cast<size_t>(tamanho.width()) * 4) != 0;
            EXPECT_EQ(diferentes, 0) << "rows differing from the side drawn whole";
            // The parts the output stores: those of the whole card against the same reference.
            ASSERT_TRUE(deSobre.Variavel.has_value());
            const QList<Diferenca_Cartao> todas = Diferencas_Da_Referencia(simples, deInteiro.Referencia);
            const QList<Diferenca_Cartao> soVariavel =
                Diferencas_Da_Referencia(reserva, deSobre.Referencia, {}, &*deSobre.Variavel);
            EXPECT_EQ(soVariavel.size(), todas.size());
            for (qsizetype i = 0; i < std::min(todas.size(), soVariavel.size()); ++i) {
                EXPECT_EQ(soVariavel[i].Retangulo, todas[i].Retangulo);
                EXPECT_TRUE(soVariavel[i].Rgb == todas[i].Rgb);
            }
        }
    }
}

}  // namespace
