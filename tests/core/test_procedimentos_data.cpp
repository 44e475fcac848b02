// Dates typed in masked boxes and the display text of field values.

#include "core/ProcedimentosData.h"
#include "core/ui/CaixaMascara.h"
#include "support/FakeServicos.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>

using namespace vestrel;

TEST(DataValida, CalendarRulesAndRange) {
    // Data_Valida takes the text by reference and may rewrite it.
    teste::FakeServicos svc;  // today: 14/12/2026
    // The table covers the leap rules (2024 and 2000 are leap years, 2023 and 1900 are not) and
    // the day and month bounds. It also covers the accepted years 1900 through 2090 and the exact
    // dd/mm/yyyy shape. In every invalid case the text stays as typed. Only a valid two-digit year
    // is rewritten, and its trailing blanks are dropped.
    struct {
        const char* texto;
        bool valida;
        const char* depois;  // the text afterwards
    } casos[] = {
        {"29/02/2024", true, "29/02/2024"},
        {"29/02/2023", false, "29/02/2023"},
        {"29/02/2000", true, "29/02/2000"},
        {"29/02/1900", false, "29/02/1900"},
        {"31/04/2020", false, "31/04/2020"},
        {"00/01/2020", false, "00/01/2020"},
        {"01/00/2020", false, "01/00/2020"},
        {"32/01/2020", false, "32/01/2020"},
        {"01/13/2020", false, "01/13/2020"},
        {"31/12/2090", true, "31/12/2090"},
        {"01/01/2091", false, "01/01/2091"},
        {"01/01/1900", true, "01/01/1900"},
        {"31/12/1899", false, "31/12/1899"},
        {"  /  /    ", false, "  /  /    "},
        {"01/02/200", false, "01/02/200"},  // nine characters
        {"1/2/2003", false, "1/2/2003"},
        {"ab/cd/efgh", false, "ab/cd/efgh"},
        {"01-02-2003", false, "01-02-2003"},
        {"", false, ""},
        {" 01/02/2003 ", true, " 01/02/2003 "},  // blanks around are ignored, nothing rewritten
        {"01/02/2003xx", false, "01/02/2003xx"},
        {"01/02/03", true, "01/02/2003"},    // two-digit years are written out
        {"01/02/03  ", true, "01/02/2003"},  // as a masked box shows it
    };
    // The streamed c.texto names the failing case in the test output.
    for (const auto& c : casos) {
        QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(Data_Valida(texto), c.valida) << c.texto;
        EXPECT_EQ(texto, QString::fromUtf8(c.depois)) << c.texto;
    }
}

// With the clock in 2026, 26 resolves to 2026 and 27 to 1927. With the clock in 2019, 20 becomes
// 1920. A two-digit year therefore never lands after the current year.
TEST(DataValida, TwoDigitYearsSlideWithTheClock) {
    teste::FakeServicos svc;
    struct {
        int anoAtual;
        const char* texto;
        const char* depois;
    } casos[] = {
        {2026, "01/02/26", "01/02/2026"}, {2026, "01/02/27", "01/02/1927"}, {2026, "01/02/20", "01/02/2020"},
        {2026, "01/02/21", "01/02/2021"}, {2026, "01/02/00", "01/02/2000"}, {2026, "01/02/99", "01/02/1999"},
        {2031, "01/02/30", "01/02/2030"}, {2019, "01/02/20", "01/02/1920"}, {2026, "29/02/00", "29/02/2000"},
    };
    for (const auto& c : casos) {
        // Only the year of the fake clock matters here. Day and time are fixed mid-year.
        svc.agora = QDateTime(QDate(c.anoAtual, 6, 1), QTime(12, 0));
        QString texto = QString::fromUtf8(c.texto);
        EXPECT_TRUE(Data_Valida(texto)) << c.anoAtual << " " << c.texto;
        EXPECT_EQ(texto, QString::fromUtf8(c.depois)) << c.anoAtual << " " << c.texto;
    }
    // 29/02 of a two-digit year is checked against the year it resolves to.
    svc.agora = QDateTime(QDate(2026, 6, 1), QTime(12, 0));
    QString bissexto = QStringLiteral("29/02/27");  // 1927: not a leap year
    EXPECT_FALSE(Data_Valida(bissexto));
    // The rejected text keeps its two-digit year.
    EXPECT_EQ(bissexto, "29/02/27");
}

TEST(DataValida, MaskedBoxIsRewritten) {
    teste::FakeServicos svc;
    CaixaMascara caixa;
    // An empty masked box shows its mask, not an empty string. That mask is rejected and left
    // unchanged.
    EXPECT_EQ(caixa.Texto(), "  /  /    ");
    EXPECT_FALSE(Data_Valida(caixa));
    EXPECT_EQ(caixa.Texto(), "  /  /    ");
    caixa.DefinirTexto(QStringLiteral("01/02/03"));
    // The box overload writes the resolved four-digit year back into the box.
    EXPECT_TRUE(Data_Valida(caixa));
    EXPECT_EQ(caixa.Texto(), "01/02/2003");
}

TEST(DataAmericana, MonthFirstWithTheSameSeparator) {
    EXPECT_EQ(Data_Americana("13/12/2026"), "12/13/2026");
    // Day and month swap and the separator is kept. A hyphen that Data_Valida refuses still passes
    // through here.
    EXPECT_EQ(Data_Americana("01-02-2003"), "02-01-2003");
}

// Dates show as dd/mm/yyyy, and Data columns also accept stored ISO text, with or without a time.
// A null in a Data column, or a typed null QDate, shows the empty date mask. Other nulls show as
// empty text. A double uses a decimal comma, so 2.5 becomes "2,5".
TEST(TextoCampo, DatesNullsAndOtherValues) {
    const QVariant nulo;
    struct {
        QVariant valor;
        TipoCampo tipo;
        const char* esperado;
    } casos[] = {
        {QDate(2026, 12, 3), TipoCampo::Automatico, "03/12/2026"},
        {QDateTime(QDate(2026, 1, 2), QTime(8, 30)), TipoCampo::Automatico, "02/01/2026"},
        {QStringLiteral("2026-12-03"), TipoCampo::Data, "03/12/2026"},  // as stored
        {QStringLiteral("2026-12-03 10:20:30"), TipoCampo::Data, "03/12/2026"},
        {nulo, TipoCampo::Data, "  /  /    "},
        {QVariant(QMetaType(QMetaType::QDate)), TipoCampo::Automatico, "  /  /    "},
        {nulo, TipoCampo::Automatico, ""},
        {nulo, TipoCampo::Texto, ""},
        {QVariant(QMetaType(QMetaType::QString)), TipoCampo::Texto, ""},
        {QStringLiteral("Ana"), TipoCampo::Texto, "Ana"},
        {QVariant(12345), TipoCampo::Numero, "12345"},
        {QVariant(qint64(-7)), TipoCampo::Automatico, "-7"},
        {QVariant(2.5), TipoCampo::Automatico, "2,5"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Texto_Campo(c.valor, c.tipo), QString::fromUtf8(c.esperado)) << c.esperado;
}

// The "#####-###" mask only passes text already in that shape. "12345678", a letter, or empty text
// becomes "00000-000", and a null shows the mask itself. Number formats pad with zeros and use a
// dot for thousands and a comma for decimals, so 1234.5 with "#,##0.00" gives "1.234,50". An empty
// format gives the plain value.
TEST(FormataCampo, MasksDatesNumbersAndPlainText) {
    const QVariant nulo;
    const QString cep = QStringLiteral("#####-###");
    struct {
        QVariant valor;
        QString formato;
        const char* esperado;
    } casos[] = {
        {QStringLiteral("12345-678"), cep, "12345-678"},
        {QStringLiteral("12345678"), cep, "00000-000"},  // stored without the dash
        {QStringLiteral("1234a-678"), cep, "00000-000"},
        {QStringLiteral(""), cep, "00000-000"},
        {nulo, cep, "#####-###"},
        {QDate(2024, 2, 29), QStringLiteral("dd/mm/yyyy"), "29/02/2024"},
        {QStringLiteral("2024-02-29"), QStringLiteral("dd/mm/yyyy"), "29/02/2024"},
        {nulo, QStringLiteral("dd/mm/yyyy"), "  /  /    "},
        {QVariant(42), QStringLiteral("00000"), "00042"},
        {QVariant(1234.5), QStringLiteral("#,##0.00"), "1.234,50"},
        {nulo, QStringLiteral("000"), "000"},
        {QVariant(7), QString(), "7"},
        {QStringLiteral("Rua A"), QString(), "Rua A"},
        {nulo, QString(), ""},
    };
    // The trailing message shows the format and the expected text of the failing case.
    for (const auto& c : casos)
        EXPECT_EQ(Formata_Campo(c.valor, c.formato), QString::fromUtf8(c.esperado))
            << c.formato.toStdString() << " -> " << c.esperado;
    // A null date column with an empty format is plain empty text.
    EXPECT_EQ(Formata_Campo(nulo, QString(), TipoCampo::Data), "");
}
