// The designer as a user drives it, from a new card to the printed sheet: objects made with the
// object toolbar, placed and sized with the mouse, set up in the object panel, the paper model
// chosen, the card saved, the designer closed, the card opened again and printed to a PDF file
// for the whole register; the sheet rendered and every barcode read back with zbarimg and
// ZXingReader. And the first-name marker in a free-field label, from the field catalogue through
// the print-options window to the printed card.

#include "core/Banco.h"
#include "core/Pessoa.h"
#include "core/Tabela_Campos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/editor/Grava_Cartao_Desenho.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/render/Campos_Cartao.h"
#include "designer/render/Tipos_Barras.h"
#include "designer/ui/Comandos_Impressao.h"
#include "designer/ui/frmOpcoesCartoes.h"
#include "test_desenho_apoio.h"
#include "test_impressao_apoio.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

constexpr int Dpi = 300;

// A box of the card's design surface (96 per inch) on a rendered page, for the card in `celula`.
QRect Na_Pagina(const Modelo_Papel& m, const Celula& celula, const QRectF& desenho) {
    const QPointF canto = Posicao_Celula(m, celula, false);
    const double px = Dpi / 25.4, mm = 25.4 / 96;
    return QRect(qRound((canto.x() + desenho.x() * mm) * px), qRound((canto.y() + desenho.y() * mm) * px),
                 qRound(desenho.width() * mm * px), qRound(desenho.height() * mm * px));
}

// Pixels darker than mid-grey in a part of a page.
int Tinta(const QImage& pagina, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(pagina.pixel(x, y)) < 128)
                ++n;
    return n;
}

// The people of the register: number, name, birth date, second free field, photo colour.
struct Pessoa_Teste {
    int numero;
    const char* nome;
    const char* nascimento;
    const char* campo2;
    QColor cor;
};

const Pessoa_Teste Pessoas[] = {
    {7, "Ana Maria Souza", "1985-03-07", "Ana", QColor(200, 40, 40)},
    {42, "Bruno Carvalho", "1990-11-22", "Bruno", QColor(40, 160, 60)},
    {1234, "Clara Nunes de Oliveira", "2001-01-30", "Clara", QColor(40, 60, 200)},
};

class PontaAPonta : public DesenhoBancoTeste {
protected:
    void SetUp() override {
        DesenhoBancoTeste::SetUp();
        for (const Pessoa_Teste& p : Pessoas) {
            const QString nome = QString::fromUtf8(p.nome);
            Db_Atual->Executar(
                QStringLiteral("INSERT INTO CLIENTES (numero, nome, nome_sem_acento, sel, dtnascimento, "
                               "campo2) VALUES (?, ?, ?, 'N', ?, ?)"),
                {p.numero, nome, nome.toUpper(), QString::fromLatin1(p.nascimento),
                 QString::fromUtf8(p.campo2)});
            QImage foto(300, 400, QImage::Format_RGB32);
            foto.fill(p.cor);
            ASSERT_TRUE(foto.save(Pasta_Fotos + QLatin1Char('/') + Arquivo_Foto(p.numero, 1), "JPG", 95));
        }
        Abre_Clientes();
        principal_.numero = Pessoas[0].numero;
        principal_.nome = QString::fromUtf8(Pessoas[0].nome);
        principal_.total = 3;
        modeloPapel_ = trabalho_.Curto(Grava_Modelo(dir_.path(), modelo_, QStringLiteral("crachas.vpm")));
        svc_.impressoraPdf = Pdf();
        Confere_Leitores_Instalados();
    }
    void TearDown() override {
        DesenhoBancoTeste::TearDown();
        Tabela_Campos = Catalogo_Campos::Padrao();
    }

    // The mouse on the design surface of `d`, as the user moves it.
    static void Mouse(frmDesenho& d, QEvent::Type tipo, QPointF p) {
        const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(tipo, p, d.Superficie()->mapToGlobal(p),
                      tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(d.Superficie(), &e);
    }
    static void Arrasta(frmDesenho& d, QPointF de, QPointF para) {
        Mouse(d, QEvent::MouseButtonPress, de);
        Mouse(d, QEvent::MouseMove, (de + para) / 2);
        Mouse(d, QEvent::MouseMove, para);
        Mouse(d, QEvent::MouseButtonRelease, para);
    }
    // A new object of the toolbar key, dragged from (0, 0) to `canto` and its bottom-right
    // handle pulled to `tamanho` (left as made when empty); the object's index.
    static int Cria(frmDesenho& d, const char* chave, QPoint canto, QSize tamanho = {}) {
        d.Botao_Objeto(QLatin1String(chave))->trigger();
        const int i = d.Cartao_Atual().Objeto_Atual;
        Arrasta(d, QPointF(4, 4), QPointF(4, 4) + canto);
        if (tamanho.isValid()) {
            const QPointF alca = d.Superficie()->lblQ[4] + QPointF(2, 2);
            const Objeto_Cartao& o = d.Cartao_Atual().Objetos[i];
            // Each step of a handle adds 2 pixels to the pointer's movement (the designer's way).
            Arrasta(d, alca,
                    alca + QPointF(tamanho.width() - o.Largura - 2, tamanho.height() - o.Altura - 2));
        }
        return i;
    }
    static void Campo(frmDesenho& d, const QString& campo) {
        const int i = Filho<QComboBox>(d, "cmbCampos")->findText(campo, Qt::MatchExactly);
        ASSERT_GE(i, 1) << campo.toStdString();
        Escolhe_Item(Filho<QComboBox>(d, "cmbCampos"), i);
    }

    Modelo_Papel modelo_ = Modelo_Crachas();
    QString modeloPapel_;
};

// What the user lays out (design-surface pixels of the 85 x 54 mm card).
const QRect Caixa_Foto(12, 12, 60, 80);
const QRect Caixa_Nome(100, 12, 210, 30);
const QRect Caixa_Data(100, 50, 120, 24);
const QRect Caixa_Barras(100, 104, 200, 60);

}  // namespace

TEST_F(PontaAPonta, CartaoDesenhadoSalvoReabertoEImpressoComCodigosLidosPelosDoisLeitores) {
    const QString arquivoCartao = Caminho(QStringLiteral("cartoes/socio.vcb"));
    {
        frmDesenho& d = *frmDesenho::Carrega(Comandos_Impressao(), Tabela_Campos.Titulos_Livres());
        svc_.caminhos.enqueue(arquivoCartao);
        svc_.textos.enqueue(QStringLiteral("85x54"));
        d.Botao_Arquivo(QStringLiteral("NOVO"))->trigger();
        ASSERT_EQ(d.Cartao_Atual().Arquivo_Cartao, arquivoCartao);

        const int foto = Cria(d, "FOTO", Caixa_Foto.topLeft());
        const int nome = Cria(d, "CAMPO", Caixa_Nome.topLeft(), Caixa_Nome.size());
        Campo(d, QStringLiteral("nome"));
        const int data = Cria(d, "CAMPO", Caixa_Data.topLeft(), Caixa_Data.size());
        Campo(d, QStringLiteral("dtnascimento"));
        const int barras = Cria(d, "CAMPO", Caixa_Barras.topLeft(), Caixa_Barras.size());
        Campo(d, QStringLiteral("numero"));
        Escolhe_Item(Filho<QComboBox>(d, "cmbCodBarra"), Posicao_Tipo_Codigo_Barras(Tipo_Barras::I2x5));

        const Cartao& c = d.Cartao_Atual();
        const struct {
            int indice;
            QRect caixa;
            int16_t tipo;
        } feitos[] = {{foto, Caixa_Foto, Tipo_Objeto::FOTO},
                      {nome, Caixa_Nome, Tipo_Objeto::CAMPO},
                      {data, Caixa_Data, Tipo_Objeto::CAMPO},
                      {barras, Caixa_Barras, Tipo_Objeto::CAMPO}};
        for (const auto& f : feitos) {
            const Objeto_Cartao& o = c.Objetos[f.indice];
            EXPECT_EQ(o.Tipo, f.tipo) << f.indice;
            EXPECT_EQ(QRect(o.X, o.Y, o.Largura, o.Altura), f.caixa) << f.indice;
        }
        EXPECT_EQ(c.Objetos[nome].Numero_Campo, 2);
        EXPECT_EQ(c.Objetos[data].Numero_Campo, 20);
        const Vista_Barras b = Le_Barras(c.Objetos[barras]);
        EXPECT_EQ(b.Tipo, Tipo_Barras::I2x5);
        EXPECT_EQ(Filho<QComboBox>(d, "cmbDigitos")->currentText(), QStringLiteral("6"));
        EXPECT_EQ(b.Digitos, 6);

        svc_.caminhos.enqueue(modeloPapel_);
        Filho<QPushButton>(d, "cmdModeloPapel")->click();
        svc_.mensagens.clear();
        d.Botao_Arquivo(QStringLiteral("SALVAR"))->trigger();
        EXPECT_FALSE(d.Cartao_Alterado());
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        d.Botao_Arquivo(QStringLiteral("FECHAR"))->trigger();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frmDesenho::Carregado(), nullptr);
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    }

    // Opened again through the Open dialog, printed for everybody from the print key.
    frmDesenho& d = *frmDesenho::Carrega(Comandos_Impressao(), Tabela_Campos.Titulos_Livres());
    svc_.caminhos.enqueue(arquivoCartao);
    d.Botao_Arquivo(QStringLiteral("ABRIR"))->trigger();
    ASSERT_EQ(d.Cartao_Atual().Total_Objetos, 4);
    EXPECT_EQ(Filho<QLineEdit>(d, "txtModeloPapel")->text(), modeloPapel_);
    EXPECT_EQ(d.Cartao_Atual().Largura_Cartao, 85);
    d.Botao_Arquivo(QStringLiteral("IMPRIMIR"))->trigger();
    frmOpcoesCartoes* opcoes = frmOpcoesCartoes::Aberta();
    ASSERT_NE(opcoes, nullptr);
    opcoes->optFulano[1]->click();
    opcoes->cmdImprimir_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Status_Impressao, 0) << svc_.UltimaMensagem().toStdString();
    EXPECT_FALSE(d.Cartao_Alterado());

    const QImage pagina = Renderiza_Pagina(Pdf(), 1, Dpi, dir_.path());
    ASSERT_FALSE(pagina.isNull());
    const Celula celulas[] = {{1, 1}, {1, 2}, {2, 1}};
    QStringList arquivos, esperados;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(Pessoas[k].nome);
        const Celula& cel = celulas[k];
        // The person's own photo, name and date.
        const QColor cor = pagina.pixelColor(Na_Pagina(modelo_, cel, Caixa_Foto).center());
        const QColor esperada = Pessoas[k].cor;
        EXPECT_LT(std::abs(cor.red() - esperada.red()) + std::abs(cor.green() - esperada.green()) +
                      std::abs(cor.blue() - esperada.blue()),
                  45)
            << cor.name().toStdString();
        EXPECT_GT(Tinta(pagina, Na_Pagina(modelo_, cel, Caixa_Nome)), 200);
        EXPECT_GT(Tinta(pagina, Na_Pagina(modelo_, cel, Caixa_Data)), 200);
        // The card, whole, for the readers.
        const QString arquivo = dir_.filePath(QStringLiteral("cartao%1.png").arg(k + 1));
        ASSERT_TRUE(pagina.copy(Na_Pagina(modelo_, cel, QRectF(0, 0, Pixels_Tela(85), Pixels_Tela(54))))
                        .save(arquivo));
        arquivos << arquivo;
        esperados << QString::number(Pessoas[k].numero).rightJustified(6, QLatin1Char('0'));
    }
    // No fourth card.
    EXPECT_EQ(Tinta(pagina, Na_Pagina(modelo_, {2, 2}, QRectF(0, 0, 321, 204))), 0);

    EXPECT_EQ(Lidos_Zbar(arquivos), esperados) << "zbarimg";
    // ZXingReader 1.4 stops on an assertion in its downscaled pass over a whole card picture:
    // it reads the picture as rendered.
    const QStringList zxing = Lidos_ZXing(
        {QStringLiteral("-1"), QStringLiteral("-noscale"), QStringLiteral("-format"), QStringLiteral("ITF")},
        arquivos);
    for (int i = 0; i < arquivos.size(); ++i)
        EXPECT_EQ(zxing[i], esperados[i]) << "ZXingReader " << i + 1;
}

// The first free field labelled with the first-name marker: a card field on it prints the
// first word of the name, exactly as a field whose value is that word, whatever the main
// window's captions say.
TEST_F(PontaAPonta, MarcaDePrimeiroNomeNoRotuloDoCampoLivre) {
    std::array<QString, 13> titulos{};
    titulos[1] = Marca_Primeiro_Nome;
    titulos[2] = QStringLiteral("Apelido");
    Tabela_Campos = Catalogo_Campos::Monta(titulos);
    principal_.rotulos[1] = QStringLiteral("Campo1");

    // Three equal boxes: the marker (list position 25), campo2 (26) holding the first name, nome.
    Cartao c;
    c.Lado = QStringLiteral("F");
    c.Largura_Cartao = 85;
    c.Altura_Cartao = 54;
    c.Arquivo_Cartao = Caminho(QStringLiteral("cartoes/primeiro.vcb"));
    c.ArqCartaoVerso = Arquivo_Verso_De(c.Arquivo_Cartao);
    c.Modelo_Papel = modeloPapel_;
    const int campos[] = {25, 26, 2};
    for (int k = 0; k < 3; ++k) {
        Objeto_Cartao o;
        o.Tipo = Tipo_Objeto::CAMPO;
        o.Numero_Campo = static_cast<int16_t>(campos[k]);
        o.X = 10;
        o.Y = static_cast<int16_t>(10 + 60 * k);
        o.Largura = 300;
        o.Altura = 40;
        o.Espessura = 1;
        o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
        o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 14;
        o.Cor_Espaco = 0xFFFFFF;
        c.Acrescenta_Objeto(o);
    }
    ASSERT_TRUE(Grava_dados_Cartao(c));

    // From the main window: the card chosen in the print-options window, the current person.
    principal_.numero = Pessoas[0].numero;
    principal_.pessoa = Le_Pessoa(Db_Atual, Pessoas[0].numero);
    frmOpcoesCartoes* j = frmOpcoesCartoes::Abre(Origem_Impressao::Principal, nullptr, c.Arquivo_Cartao);
    j->optFulano[0]->click();
    j->cmdImprimir_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Status_Impressao, 0) << svc_.UltimaMensagem().toStdString();

    const QImage pagina = Renderiza_Pagina(Pdf(), 1, Dpi, dir_.path());
    ASSERT_FALSE(pagina.isNull());
    QList<QImage> caixas;
    for (int k = 0; k < 3; ++k)
        caixas << pagina.copy(Na_Pagina(modelo_, {1, 1}, QRectF(10, 10 + 60 * k, 300, 40)))
                      .convertToFormat(QImage::Format_Grayscale8);
    const auto diferenca = [](const QImage& a, const QImage& b) {
        const int h = std::min(a.height(), b.height()), w = std::min(a.width(), b.width());
        long long soma = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                soma += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        return static_cast<double>(soma) / (w * h);
    };
    const int tintaMarca = Tinta(caixas[0], caixas[0].rect());
    const int tintaNome = Tinta(caixas[2], caixas[2].rect());
    EXPECT_GT(tintaMarca, 100);
    EXPECT_LT(diferenca(caixas[0], caixas[1]), 1.0);  // "Ana" and "Ana"
    EXPECT_GT(diferenca(caixas[0], caixas[2]), 5.0);  // "Ana" and "Ana Maria Souza"
    EXPECT_GT(tintaNome, 3 * tintaMarca);
}
