// How the import reads what a data file holds, through the shown main window and its execute
// button: the text encodings spreadsheets save, lines and values with NUL characters, and dates
// that store no date.

#include "apoio_dados.h"

#include "dataport/ui/Form1.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QStringEncoder>
#include <QTest>
#include <QToolButton>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

class ImportacaoLeitura : public JanelaDadosTeste {
protected:
    void SetUp() override {
        JanelaDadosTeste::SetUp();
        Mostra_Ativa();
        svc_.mensagens.clear();
    }
    // The fields the columns feed, as the positions window leaves them.
    void Posicoes(const QStringList& campos) {
        Mapa_Colunas mapa;
        mapa.campos = campos;
        mapa.ajustado = true;
        janela_.Define_Mapa(mapa);
    }
    // Names the file in the file box and clicks the execute button.
    void Importa(const QString& arquivo) {
        QLineEdit* caixa = C<QLineEdit>("txtArquivo");
        caixa->setFocus();
        caixa->setText(Digitado(arquivo));
        QTest::mouseClick(C<QToolButton>("cmdIniciar"), Qt::LeftButton);
    }
};

// Lines of NULs are blank lines; a "Unicode text" file (UTF-16 after its mark) imports its people;
// UTF-16 without the mark is refused in one sentence before anything, a new group included, is
// stored. Each file once with one column and once with two.
TEST_F(ImportacaoLeitura, LinhasDeNulosEArquivosUtf16) {
    const QString texto = QStringLiteral("José;j@a.com\r\nAna;a@a.com\r\nCris;c@a.com\r\n");
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const QString nulos = QString::fromUtf8(
        QByteArrayLiteral("José;j@a.com\r\n\0\0\0\r\nAna;a@a.com\r\n \0\t\0\nCris;c@a.com\r\n\0"));
    const QString recusa = QStringLiteral(
        "O arquivo \"pessoas.txt\" não está numa codificação de texto que o programa lê "
        "(UTF-8, Windows-1252 ou UTF-16 com BOM).");
    const struct {
        const char* nome;
        QByteArray bytes;
        bool recusado;
    } casos[] = {
        {"Windows-1252 com linhas de nulos", ParaWin1252(nulos), false},
        {"UTF-16LE com marca", QByteArray("\xff\xfe") + le.encode(texto), false},
        {"UTF-16BE com marca", QByteArray("\xfe\xff") + be.encode(texto), false},
        {"UTF-16LE sem marca", le.encode(texto), true},
        {"UTF-16BE sem marca", be.encode(texto), true},
    };
    const QString arquivo = Caminho(QStringLiteral("pessoas.txt"));
    for (const auto& c : casos) {
        for (const QStringList& campos : {QStringList{"nome"}, QStringList{"nome", "email"}}) {
            SCOPED_TRACE(std::string(c.nome) + ", " + std::to_string(campos.size()) + " coluna(s)");
            janela_.Cadastro_em_Uso().Conexao->Executar(
                QStringLiteral("DELETE FROM CLIENTES; DELETE FROM CLIENTES_GRUPOS; "
                               "DELETE FROM GRUPOS WHERE nome = 'Planilha'"));
            svc_.mensagens.clear();
            Grava(arquivo, c.bytes);
            Posicoes(campos);
            C<QCheckBox>("chkCriarGrupo")->setChecked(true);
            C<QLineEdit>("txtGrupo")->setText(QStringLiteral("Planilha"));
            const qint64 grupos = Conta(QStringLiteral("GRUPOS"));
            Importa(arquivo);
            if (c.recusado) {
                ASSERT_EQ(svc_.mensagens.size(), 1);
                EXPECT_EQ(svc_.UltimaMensagem(), recusa);
                EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
                EXPECT_EQ(Conta(QStringLiteral("GRUPOS")), grupos);
                EXPECT_FALSE(Log().contains(QStringLiteral("Total importado")));
                continue;
            }
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
            EXPECT_EQ(Pessoas(QStringLiteral("nome, email")),
                      (QList<QVariantList>{{"José", campos.size() > 1 ? "j@a.com" : QVariant()},
                                           {"Ana", campos.size() > 1 ? "a@a.com" : QVariant()},
                                           {"Cris", campos.size() > 1 ? "c@a.com" : QVariant()}}));
            EXPECT_EQ(Conta(QStringLiteral("CLIENTES_GRUPOS")), 3);
            EXPECT_TRUE(Log().contains(QStringLiteral("-Total importado  3\n")));
        }
    }
}

// A NUL in the photo column leaves the path as in every other column: the photo is found and
// copied, and the log says what was taken out without a raw NUL. Dates whose pieces make the
// date the text shows are read; a date text that stores no date is said in the log.
TEST_F(ImportacaoLeitura, NuloNaFotoEDatasQueNaoSaoLidasNoLog) {
    QImage foto(8, 8, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(Caminho(QStringLiteral("fotos"))));
    ASSERT_TRUE(foto.save(Caminho(QStringLiteral("fotos/ana.jpg"))));
    const QString arquivo = Caminho(QStringLiteral("datas.csv"));
    Grava(arquivo, QByteArrayLiteral("Ana;12.05.80x;fotos/ana.jpg\0\r\n"
                                     "Beto;12.05.80 10h00;\r\n"
                                     "Cida;12.05.1980x;\r\n"
                                     "Dora;  ;\r\n"
                                     "Eva;31/02/1990;\r\n"));
    Posicoes({"nome", "dtnascimento", "FOTO1"});
    Importa(arquivo);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();

    EXPECT_EQ(Pessoas(QStringLiteral("nome, dtnascimento")),
              (QList<QVariantList>{{"Ana", QDate(1980, 5, 12)},
                                   {"Beto", QDate(1980, 5, 12)},
                                   {"Cida", QVariant()},
                                   {"Dora", QVariant()},
                                   {"Eva", QVariant()}}));
    const QString fotos = janela_.Cadastro_em_Uso().Pasta_Fotos;
    EXPECT_EQ(Le(fotos + QStringLiteral("/00001P01.jpg")), Le(Caminho(QStringLiteral("fotos/ana.jpg"))));

    const QString log = Log();
    EXPECT_FALSE(log.contains(QChar()));
    EXPECT_FALSE(log.contains(QStringLiteral("não encontrado"))) << log.toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("-Caractere nulo retirado do campo: Linha: 1, Campo: FOTO1, Valor: fotos/ana.jpg\n")))
        << log.toStdString();
    // One line for each date text that stores no date (a blank column is no date text).
    const QStringList datas = log.split(QLatin1Char('\n')).filter(QStringLiteral("Data não reconhecida"));
    EXPECT_EQ(
        datas,
        (QStringList{
            "-Data não reconhecida, campo ficou vazio: Linha: 3, Campo: dtnascimento, Valor: 12.05.1980x",
            "-Data não reconhecida, campo ficou vazio: Linha: 5, Campo: dtnascimento, Valor: 31/02/1990"}));
    EXPECT_TRUE(log.contains(QStringLiteral("-Total importado  5\n")));
}

}  // namespace
}  // namespace vestrel::teste
