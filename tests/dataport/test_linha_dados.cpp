// Reading a data file: encodings, line ends, columns and the conversion of a column's value.

#include "apoio_dados.h"

#include "dataport/Linha_Dados.h"

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

QStringList TodasAsLinhas(const QString& texto) {
    Linhas_Dados l(texto);
    QStringList r;
    QString linha;
    while (l.Proxima(linha))
        r << linha;
    return r;
}

TEST(LinhaDados, FinsDeLinhaLfCrLfECr) {
    EXPECT_EQ(TodasAsLinhas(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(TodasAsLinhas(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(TodasAsLinhas(QStringLiteral("a\n\nb\r\r")), (QStringList{"a", "", "b", ""}));
    EXPECT_TRUE(TodasAsLinhas(QString()).isEmpty());
}

TEST(LinhaDados, Utf8SoQuandoValidoENaoAscii) {
    bool utf8 = false;
    EXPECT_EQ(Decodifica_Dados(QByteArray("Jos\xc3\xa9"), &utf8), QStringLiteral("José"));
    EXPECT_TRUE(utf8);
    EXPECT_EQ(Decodifica_Dados(QByteArray("\xef\xbb\xbf"
                                          "Ana"),
                               &utf8),
              QStringLiteral("Ana"));
    EXPECT_TRUE(utf8);
    EXPECT_EQ(Decodifica_Dados(QByteArray("Jos\xe9 \x80"), &utf8), QStringLiteral("José €"));
    EXPECT_FALSE(utf8);
    EXPECT_EQ(Decodifica_Dados(QByteArray("Ana"), &utf8), QStringLiteral("Ana"));
    EXPECT_FALSE(utf8);
}

TEST(LinhaDados, ColunasSemAspasNemEscape) {
    const struct {
        const char* linha;
        const char* separador;
        QStringList esperado;
    } casos[] = {
        {"a;b;;c;", ";", {"a", "b", "", "c", ""}},
        {"\"Silva; Ana\";x", ";", {"\"Silva", " Ana\"", "x"}},
        {"a||b|c", "||", {"a", "b|c"}},
        {"a;b", "", {"a;b"}},
    };
    QList<QStringView> vistas{u"sobra"};
    for (const auto& c : casos) {
        const QString linha = QString::fromUtf8(c.linha), separador = QString::fromUtf8(c.separador);
        EXPECT_EQ(Separa_Colunas(linha, separador), c.esperado) << c.linha;
        // The import's form cuts the same columns, as views, into a reused list.
        Separa_Colunas(linha, separador, vistas);
        QStringList copiadas;
        for (QStringView v : vistas)
            copiadas << v.toString();
        EXPECT_EQ(copiadas, c.esperado) << c.linha;
    }
}

TEST(LinhaDados, DatasNumerosETextos) {
    FakeServicos svc;  // the clock of the two-digit year rule: 2026
    const std::pair<const char*, const char*> datas[] = {
        {"12.05.1980", "12/05/1980"},
        {"12-05-1980", "12/05/1980"},
        {"1980-05-12", "12/05/1980"},
        {"12/05/1980", "12/05/1980"},
        {"1/2/85", "01/02/1985"},
        {"1/2/25", "01/02/2025"},
        {"12.05.80", "12/05/1980"},
        {"31/02/1990", ""},
        {"05/13/1980", ""},
        {"12051980", ""},
        {"", ""},
        {"ontem", ""},
        {"1980/5/2", "02/05/1980"},
        {"29/02/2000", "29/02/2000"},
        {"12/05/1980 ", "12/05/1980"},
        {"1/2/3/4", ""},
        {"001/02/1980", ""},
        // A time of day after the date is dropped; anything else after it makes no date.
        {"12/05/1980\t9:5", "12/05/1980"},
        {"12 05 1980 10:00pm", "12/05/1980"},
        {"12/05/1980 12:00 AM", "12/05/1980"},
        {"12/05/1980 24:00", ""},
        {"12/05/1980 10:60", ""},
        {"12/05/1980 13:00 PM", ""},
        {"12/05/1980 10:00:00.000", ""},
        {"12/05/1980 10", ""},
        {"12/05/1980 às 10:00", ""},
        {"10:00", ""},
        {"12/05/1980 10:00 10:00", ""},
        {"12 10:00 10:00", ""},
        // Pieces in fixed places only in a text of eight or ten characters.
        {"12 05 1980", "12/05/1980"},
        {" 12.05.80 ", "12/05/1980"},
        {"12.05.1980x", ""},
        {"12.05.198", ""},
    };
    for (const auto& [texto, esperado] : datas)
        EXPECT_EQ(Converte_Valor_Campo(QString::fromUtf8(texto), db::TipoCampo::Date),
                  QString::fromUtf8(esperado))
            << texto;
    EXPECT_EQ(Converte_Valor_Campo(QStringLiteral("1-2.3"), db::TipoCampo::Long), QStringLiteral("123"));
    EXPECT_EQ(Converte_Valor_Campo(QStringLiteral("abc"), db::TipoCampo::Integer), QStringLiteral("0"));
    EXPECT_EQ(Converte_Valor_Campo(QStringLiteral(" Ana "), db::TipoCampo::Text), QStringLiteral(" Ana "));
    // No field keeps a NUL character.
    const QString nulos(QStringLiteral("\0A\0na\0"));
    EXPECT_EQ(Converte_Valor_Campo(nulos, db::TipoCampo::Text), QStringLiteral("Ana"));
}

}  // namespace
}  // namespace vestrel::teste
