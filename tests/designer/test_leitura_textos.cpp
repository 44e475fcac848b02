// Whether a printed barcode reads must not depend on what it says. Every pair of widths from
// 0,25/0,5 to 0,5/1,0 mm, in Code 39 and Interleaved 2 of 5, along the card and turned both ways,
// carries texts that between them hold every Code 39 character and every pair of digits (each
// code as long as its box allows), printed to PDF files on a page of the card's own size and on
// A4 sheets of one and of two columns, portrait and landscape. Every code of every sheet decodes
// with both zbarimg and ZXingReader from renderings by pdftoppm and by Ghostscript at 300 and
// 600 dpi, and at 150 dpi from 0,4 mm narrow elements. The same sheets printed through the paged
// device a printer gets (a QPdfWriter at 300 dpi standing for a 300-dpi printer) read at the
// printer's own 300 dpi. All the codes of a sheet share one page per rendering and are cut out of it.
// Each sheet, symbology and output is a case of its own (they run side by side), and the texts of
// each case hold every Code 39 character or every pair of digits.

#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Saida_Paginada.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/BufferTexto.h"
#include "designer/render/DesenhoBarras.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"
#include "test_leitura_apoio.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

constexpr double Largura_Mm = 95, Altura_Mm = 190;  // the card
constexpr int Pares_De_Larguras = 6;                // 0,25/0,5 .. 0,5/1,0 mm in steps of 0,05
const QString Caracteres_39 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

float Fina_Mm(int k) {
    return 0.25f + 0.05f * static_cast<float>(k);
}

// The box of the code of width pair k on the card, in mm: along the card one above the other in
// its upper half, turned side by side in its lower half (apart enough that none covers another).
QRectF Caixa_Mm(int k, bool horizontal) {
    return horizontal ? QRectF(5, 4 + 8 * k, 85, 5.5) : QRectF(5 + 8 * k, 100, 5.5, 85);
}

// The fields the codes take their texts from: none a date.
const int16_t Campos[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 25, 26, 27};

struct Folha {
    const char* nome;
    QPageLayout pagina;
    Modelo_Papel modelo;
};

Modelo_Papel Modelo(int colunas, double esquerda, double topo, double espaco, bool paisagem) {
    Modelo_Papel m;
    m.Linhas = 1;
    m.Colunas = static_cast<int16_t>(colunas);
    m.Espaco_Colunas = espaco;
    m.Largura = Largura_Mm;
    m.Altura = Altura_Mm;
    m.Margem_Esquerda = esquerda;
    m.Margem_Superior = topo;
    m.Paisagem = paisagem ? 1 : 0;
    return m;
}

QList<Folha> Folhas() {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                         QPageLayout::Millimeter);
    return {
        {"cartão",
         QPageLayout(QPageSize(QSizeF(Largura_Mm, Altura_Mm), QPageSize::Millimeter), QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter),
         Modelo(1, 0, 0, 0, false)},
        {"A4 retrato, uma coluna", a4, Modelo(1, 57.35, 21.15, 0, false)},
        {"A4 paisagem, uma coluna", a4, Modelo(1, 101.05, 9.7, 0, true)},
        {"A4 retrato, duas colunas", a4, Modelo(2, 7.45, 33.3, 4.15, false)},
        {"A4 paisagem, duas colunas", a4, Modelo(2, 40.2, 10.55, 9.85, true)},
    };
}

// Texts taken in turn from a round of every Code 39 character, or of every pair of digits (in
// a mixed order), each as long as asked.
class Textos {
public:
    explicit Textos(int inicio) : cursor39_(inicio), cursor25_(inicio) {}
    QString Proximo(bool codigo39, int n) {
        QString t;
        if (codigo39) {
            // No blank at either end (a reader's line would not show it).
            int de = cursor39_;
            auto em = [&](int i) { return Caracteres_39[(de + i) % Caracteres_39.size()]; };
            while (em(0) == QLatin1Char(' ') || em(n - 1) == QLatin1Char(' '))
                ++de;
            for (int i = 0; i < n; ++i)
                t += em(i);
            cursor39_ = de + n;
        } else {
            for (int i = 0; i < n / 2; ++i, ++cursor25_)
                t += QString::number(cursor25_ * 37 % 100).rightJustified(2, QLatin1Char('0'));
        }
        return t;
    }

private:
    int cursor39_, cursor25_;
};

// Where the sheets go: the PDF file printer, or the paged device of a printer at its resolution;
// the resolutions the pages are rendered at.
struct Saida_Leitura {
    const char* nome;
    int dpiDispositivo;  // 0: the PDF file printer
    std::vector<int> dpis;
};

// One case: an output, a sheet and a symbology.
struct Caso_Leitura {
    Saida_Leitura destino;
    int folha;  // in Folhas()
    bool codigo39;
};

class LeituraTextos : public ::testing::TestWithParam<Caso_Leitura> {};

TEST_P(LeituraTextos, CadaLarguraECadaTextoLidosPelosDoisLeitoresEmCadaFolha) {
    const Saida_Leitura& destino = GetParam().destino;
    const qsizetype f = GetParam().folha;
    const bool codigo39 = GetParam().codigo39;
    ASSERT_NO_FATAL_FAILURE(Confere_Leitores_Instalados());
    FakeServicos svc;
    QTemporaryDir dir;
    const double mmPorDesenhoX = Largura_Mm / Pixels_Tela(Largura_Mm);
    const double mmPorDesenhoY = Altura_Mm / Pixels_Tela(Altura_Mm);
    // Each sheet starts the rounds of texts at a place of its own.
    Textos textos(static_cast<int>(f) * 17);
    const Renderizador_Cartao nomes;  // its field list and catalogue name the fields
    QSet<QChar> caracteres;
    QSet<QString> pares;

    // Every code printed.
    QList<Codigo_Na_Pagina> codigos;
    const Folha folha = Folhas()[f];
    Cartao cartao;
    cartao.Lado = QStringLiteral("F");
    cartao.Largura_Cartao = Largura_Mm;
    cartao.Altura_Cartao = Altura_Mm;
    cartao.Modelo_Papel = Grava_Modelo(dir.path(), folha.modelo);
    const QSize tamanho = Tamanho_Cartao_Impressao(folha.modelo);
    const double escalaX = tamanho.width() / double(Pixels_Tela(Largura_Mm));
    const double escalaY = tamanho.height() / double(Pixels_Tela(Altura_Mm));
    // For each person, the text of each field.
    QHash<QString, QString> valores;
    struct Objeto {
        int16_t campo;
        int k;
        int16_t orientacao;
        QRectF mm;  // on the card
        int caracteres;
    };
    QList<Objeto> objetos;
    int campo = 0;
    for (int k = 0; k < Pares_De_Larguras; ++k)
        for (const bool horizontal : {true, false}) {
            const QRectF mm = Caixa_Mm(k, horizontal);
            const QRect caixa(qRound(mm.x() / mmPorDesenhoX), qRound(mm.y() / mmPorDesenhoY),
                              qRound(mm.width() / mmPorDesenhoX), qRound(mm.height() / mmPorDesenhoY));
            Objeto_Cartao o;
            o.Tipo = Tipo_Objeto::CAMPO;
            o.Numero_Campo = Campos[campo++];
            o.Funcao = codigo39 ? Tipo_Barras::Code39 : Tipo_Barras::I2x5;
            o.X = static_cast<int16_t>(caixa.x());
            o.Y = static_cast<int16_t>(caixa.y());
            o.Largura = static_cast<int16_t>(caixa.width());
            o.Altura = static_cast<int16_t>(caixa.height());
            // The turned codes run up or down, each way for every width over the sheets.
            o.Orientacao = horizontal         ? Orientacao_Texto::Horizontal
                           : (k + f) % 2 == 0 ? Orientacao_Texto::Sobe
                                              : Orientacao_Texto::Desce;
            o.Cor_Barra = 0;
            o.Cor_Espaco = 0xFFFFFF;
            o.Barra_Fina = o.Espaco_Fino = Fina_Mm(k);
            o.Barra_Grossa = o.Espaco_Grosso = 2 * Fina_Mm(k);
            o.Espessura = 1;
            o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
            o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
            // The longest text whose code ends 1 mm short of the box's end in the card
            // picture, as the card draws its elements (wide widths across, narrow down).
            const double fina = Mm_Para_Pixels(o.Barra_Fina) * escalaY;
            const double grossa = Mm_Para_Pixels(o.Barra_Grossa) * escalaX;
            const double comprimentoCaixa =
                (horizontal ? caixa.width() * escalaX : caixa.height() * escalaY) -
                Mm_Para_Pixels(1) * escalaX;
            auto comprimento = [&](int n) {
                const QString t(n, QLatin1Char('0'));
                const QList<Elemento_Barras> e =
                    codigo39 ? Elementos_Codigo39(t, 0, 0, 0xFFFFFF, grossa, fina, grossa, fina)
                             : Elementos_2de5(t, 0, 0, 0xFFFFFF, grossa, fina, grossa, fina);
                return e.last().X + e.last().Largura;
            };
            const int passo = codigo39 ? 1 : 2;
            int n = passo;
            while (comprimento(n + passo) <= comprimentoCaixa)
                n += passo;
            o.Digitos = static_cast<int16_t>(n);
            cartao.Acrescenta_Objeto(o);
            const QRectF naCaixa(caixa.x() * mmPorDesenhoX, caixa.y() * mmPorDesenhoY,
                                 caixa.width() * mmPorDesenhoX, caixa.height() * mmPorDesenhoY);
            objetos.append({o.Numero_Campo, k, o.Orientacao, naCaixa, n});
        }
    const int pessoas = folha.modelo.Colunas;
    QList<int> numeros;
    for (int p = 1; p <= pessoas; ++p) {
        numeros << p;
        for (const Objeto& o : std::as_const(objetos)) {
            const QString texto = textos.Proximo(codigo39, o.caracteres);
            const QString coluna = NomeCampo(o.campo, nomes.Lista_Campos, nomes.Catalogo);
            valores.insert(QString::number(p) + QLatin1Char('/') + coluna, texto);
            const QPointF canto = Posicao_Celula(folha.modelo, {1, p}, false);
            codigos.append({QStringLiteral("%1, %2 %3/%4 mm, %5, pessoa %6, \"%7\"")
                                .arg(QString::fromUtf8(folha.nome))
                                .arg(codigo39 ? "Code 39" : "2 de 5")
                                .arg(Fina_Mm(o.k))
                                .arg(2 * Fina_Mm(o.k))
                                .arg(o.orientacao == Orientacao_Texto::Horizontal ? "deitado"
                                     : o.orientacao == Orientacao_Texto::Sobe     ? "sobe"
                                                                                  : "desce")
                                .arg(p)
                                .arg(texto),
                            texto, o.mm.translated(canto), o.orientacao, Fina_Mm(o.k), codigo39});
            if (codigo39)
                for (const QChar c : texto)
                    caracteres.insert(c);
            else
                for (int i = 0; i + 1 < texto.size(); i += 2)
                    pares.insert(texto.mid(i, 2));
        }
    }

    const QString pdf = dir.filePath(QStringLiteral("folha%1_%2.pdf").arg(f).arg(codigo39 ? 39 : 25));
    {
        std::unique_ptr<QPdfWriter> escritor;
        std::unique_ptr<Saida_Impressao> saida;
        if (destino.dpiDispositivo > 0) {
            escritor = std::make_unique<QPdfWriter>(pdf);
            escritor->setResolution(destino.dpiDispositivo);
            escritor->setPageLayout(folha.pagina);
            saida = std::make_unique<Saida_Paginada>(*escritor);
        } else {
            saida = std::make_unique<Saida_Pdf>(pdf, folha.pagina);
        }
        Renderizador_Cartao renderizador;
        Cartao_Renderizado fonte(cartao, renderizador);
        Motor_Impressao motor;
        Parametros_Impressao par;
        par.Modelo_Papel = cartao.Modelo_Papel;
        par.Quem = Quem_Imprimir::Todos;
        Pessoas_Teste gente(numeros, [&](int numero, const QString& nome) -> QVariant {
            const auto v = valores.constFind(QString::number(numero) + QLatin1Char('/') + nome);
            return v == valores.constEnd() ? QVariant() : QVariant(*v);
        });
        const Resultado_Impressao r = motor.Imprimir_Cartao(fonte, gente, par, *saida);
        ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
        ASSERT_EQ(r.Celulas, pessoas);
        if (auto* arquivo = dynamic_cast<Saida_Pdf*>(saida.get()))
            arquivo->Encerra();
        else
            static_cast<Saida_Paginada&>(*saida).Encerra();
    }

    // The texts between them hold every character or every pair of digits.
    if (codigo39)
        EXPECT_EQ(caracteres.size(), Caracteres_39.size());
    else
        EXPECT_EQ(pares.size(), 100);

    QList<Leitura_Pagina> leituras;
    for (const Rasterizador rasterizador : {Rasterizador::Pdftoppm, Rasterizador::Ghostscript})
        for (const int dpi : destino.dpis)
            leituras.append({rasterizador, dpi});
    for (const QString& falha : Falhas_De_Leitura(pdf, 1, codigos, leituras, dir.path(), QString()))
        ADD_FAILURE() << falha.toStdString();
}

}  // namespace

namespace {

// Every sheet, both symbologies, for each output.
std::vector<Caso_Leitura> Casos() {
    const Saida_Leitura saidas[] = {{"ArquivoPdf", 0, {150, 300, 600}}, {"Impressora300", 300, {300}}};
    std::vector<Caso_Leitura> casos;
    for (const Saida_Leitura& s : saidas)
        for (int f = 0; f < Folhas().size(); ++f)
            for (const bool codigo39 : {true, false})
                casos.push_back({s, f, codigo39});
    return casos;
}

// "ArquivoPdf_A4RetratoDuasColunas_Codigo39".
std::string Nome_Caso(const ::testing::TestParamInfo<Caso_Leitura>& i) {
    static const char* const folhas[] = {"Cartao", "A4RetratoUmaColuna", "A4PaisagemUmaColuna",
                                         "A4RetratoDuasColunas", "A4PaisagemDuasColunas"};
    return std::string(i.param.destino.nome) + "_" + folhas[i.param.folha] + "_" +
           (i.param.codigo39 ? "Codigo39" : "DoisDeCinco");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Saidas, LeituraTextos, ::testing::ValuesIn(Casos()), Nome_Caso);
