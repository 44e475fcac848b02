/*
 * Tests the fixed-width field helpers of the card files: Texto_Fixo and Numero_Fixo write a value
 * in at most a set width, Grava_Bytes appends Windows-1252 bytes, and Le_Campo_Fixo reads one
 * field of a given width from a Leitor_Fixo. Each check builds a FakeServicos before the call and
 * then inspects its mensagens, so a case proves both the text and whether one message or none was
 * shown.
 */
#include "designer/model/Campos_Fixos.h"
#include "support/FakeServicos.h"

#include <gtest/gtest.h>

using namespace vestrel;
using vestrel::teste::FakeServicos;

// Shorter text is padded with blanks on the right and a null string becomes all blanks, both with
// no message; longer text is cut and exactly one message is expected.
TEST(CamposFixos, TextoFixoPreencheOuCortaComAviso) {
    FakeServicos svc;
    EXPECT_EQ(Texto_Fixo(QStringLiteral("ab"), 5), QStringLiteral("ab   "));
    EXPECT_EQ(Texto_Fixo(QString(), 3), QStringLiteral("   "));
    EXPECT_TRUE(svc.mensagens.isEmpty());

    const QString longo = QStringLiteral("abcdefghijklmnopqrstuvwxy");  // 25
    EXPECT_EQ(Texto_Fixo(longo, 20), longo.left(20));
    ASSERT_EQ(svc.mensagens.size(), 1);
    EXPECT_EQ(svc.mensagens[0].texto,
              QStringLiteral("Campo muito grande, campo será truncado.\nabcdefghijklmnopqrst..."));
}

// The results show Mascara_Integer giving five characters, Mascara_Long ten and Mascara_Milimetros
// six, zero-filled, with a minus taking the first place. Overflow goes two ways: 123456 keeps
// 12345 with the truncation notice, while -12345 becomes -2345, no longer the value, and the
// message is Erro no campo instead.
TEST(CamposFixos, NumeroFixoPorMascara) {
    struct Caso {
        double valor;
        QString mascara;
        QString esperado;
        QString aviso;  // empty: no message
    };
    const QString truncado = QStringLiteral("Campo muito grande, campo será truncado.\n");
    // 85 in millimetres is 085,00: three whole digits, a comma and two decimals fill the six
    // places. 1234.5 needs four whole digits, so only one decimal fits, 1234,5, with the
    // truncation notice.
    const Caso casos[] = {
        {0, Mascara_Integer, QStringLiteral("00000"), {}},
        {12, Mascara_Integer, QStringLiteral("00012"), {}},
        {-5, Mascara_Integer, QStringLiteral("-0005"), {}},
        {-9999, Mascara_Integer, QStringLiteral("-9999"), {}},
        {32767, Mascara_Integer, QStringLiteral("32767"), {}},
        {2.5, Mascara_Integer, QStringLiteral("00002"), {}},  // halves to even
        {-12345, Mascara_Integer, QStringLiteral("-2345"), QStringLiteral("Erro no campo")},
        {123456, Mascara_Integer, QStringLiteral("12345"), truncado + QStringLiteral("12345...")},
        {16777215, Mascara_Long, QStringLiteral("0016777215"), {}},
        {-1, Mascara_Long, QStringLiteral("-000000001"), {}},
        {85, Mascara_Milimetros, QStringLiteral("085,00"), {}},
        {2.5, Mascara_Milimetros, QStringLiteral("002,50"), {}},
        {0.25, Mascara_Milimetros, QStringLiteral("000,25"), {}},
        {999.99, Mascara_Milimetros, QStringLiteral("999,99"), {}},
        {1234.5, Mascara_Milimetros, QStringLiteral("1234,5"), truncado + QStringLiteral("1234,...")},
        // One digit too many after the sign: the digit after it goes, the value still reads back.
        {-5.5, Mascara_Milimetros, QStringLiteral("-05,50"), {}},
        {-1234.5, Mascara_Milimetros, QStringLiteral("-234,5"), QStringLiteral("Erro no campo")},
    };
    // A new FakeServicos for each row, so one row's messages are not counted in the next.
    for (const Caso& c : casos) {
        FakeServicos svc;
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.valor).arg(c.mascara).toStdString());
        const QString r = Numero_Fixo(c.valor, c.mascara);
        EXPECT_EQ(r, c.esperado);
        // Every row, cut or not, stays within the mask's length.
        EXPECT_LE(r.size(), c.mascara.size());
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(svc.mensagens.isEmpty());
        } else {
            ASSERT_EQ(svc.mensagens.size(), 1);
            EXPECT_EQ(svc.mensagens[0].texto, c.aviso);
        }
    }
}

// Every real the reader takes from a six-character field is written so that it reads back the
// same; one that six characters cannot hold is said as for a cut value.
TEST(CamposFixos, RealLidoEGravadoVoltaIgual) {
    struct Caso {
        QByteArray lido;
        QString gravado;  // empty: any text that reads back the same
    };
    // ",00075" is written as read, since five decimals fit when no whole digit is shown; "12,340"
    // becomes "012,34"; a point comes out as a comma; "-0,000" reads as negative zero and is
    // written "000,00", which reads back equal because -0 and 0 compare equal.
    const Caso casos[] = {
        {"000,75", QStringLiteral("000,75")}, {",00075", QStringLiteral(",00075")},
        {"0,0075", QStringLiteral("0,0075")}, {"00,333", QStringLiteral("00,333")},
        {"85,555", QStringLiteral("85,555")}, {"1.2345", QStringLiteral("1,2345")},
        {"0,5   ", QStringLiteral("000,50")}, {"-,0007", QStringLiteral("-,0007")},
        {"-0,125", QStringLiteral("-0,125")}, {"-99,99", QStringLiteral("-99,99")},
        {"999,99", QStringLiteral("999,99")}, {".00001", QStringLiteral(",00001")},
        {"-0,000", QStringLiteral("000,00")}, {"12,340", QStringLiteral("012,34")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lido.toStdString());
        FakeServicos svc;
        Leitor_Fixo l(c.lido);
        float valor = 0;
        ASSERT_TRUE(Le_Campo_Fixo(l, valor, 6));
        const QString texto = Numero_Fixo(valor, Mascara_Milimetros);
        EXPECT_EQ(texto, c.gravado);
        EXPECT_TRUE(svc.mensagens.isEmpty());
        Leitor_Fixo volta(texto.toLatin1());
        float relido = -1;
        ASSERT_TRUE(Le_Campo_Fixo(volta, relido, 6));
        // Exact equality: the written text must parse to the very same float.
        EXPECT_EQ(relido, valor);
    }

    // Beyond what six characters hold: written rounded or cut, never without a word.
    const double longos[] = {0.123456, 1000.5, 99999, -12345.25, 1e-7};
    // 0.123456 has too many decimals, 1000.5, 99999 and -12345.25 have too many whole digits, and
    // 1e-7 is below what six characters show.
    for (double v : longos) {
        SCOPED_TRACE(v);
        FakeServicos svc;
        EXPECT_EQ(Numero_Fixo(v, Mascara_Milimetros).size(), 6);
        EXPECT_EQ(svc.mensagens.size(), 1);
    }
    FakeServicos svc;
    // Rounded to two decimals, while the message quotes a shorter form of the value ending in
    // three dots.
    EXPECT_EQ(Numero_Fixo(0.123456, Mascara_Milimetros), QStringLiteral("000,12"));
    ASSERT_EQ(svc.mensagens.size(), 1);
    EXPECT_EQ(svc.mensagens[0].texto, QStringLiteral("Campo muito grande, campo será truncado.\n0,123..."));
}

// Text that Windows-1252 holds is appended one byte per character and true is returned; text it
// cannot hold returns false.
TEST(CamposFixos, GravaBytesEmWindows1252) {
    QByteArray b;
    EXPECT_TRUE(Grava_Bytes(b, QStringLiteral("Olá €")));
    EXPECT_EQ(b, QByteArray("Ol\xe1 \x80"));
    EXPECT_FALSE(Grava_Bytes(b, QStringLiteral("日本")));
    EXPECT_EQ(b.size(), 5);  // nothing appended
}

TEST(CamposFixos, LeCampoFixo) {
    // Integers (widths 5 and 10): blanks ignored, all blanks 0; nothing else accepted.
    struct CasoInt {
        QByteArray bytes;
        int largura;
        bool ok;
        int32_t valor;
    };
    // 32768 is one above the int16_t maximum and 9999999999 is above the int32_t maximum, so both
    // fail; "-" is shorter than its width.
    const CasoInt inteiros[] = {
        {"-0005", 5, true, -5},       {"     ", 5, true, 0},
        {"00012", 5, true, 12},       {" 12  ", 5, true, 12},
        {"32767", 5, true, 32767},    {"32768", 5, false, 0},
        {"-3276", 5, true, -3276},    {"12a45", 5, false, 0},
        {"0,5  ", 5, false, 0},       {"0016777215", 10, true, 16777215},
        {"9999999999", 10, false, 0}, {"-", 5, false, 0},
        {"000", 5, false, 0},  // cut short
    };
    for (const CasoInt& c : inteiros) {
        SCOPED_TRACE(c.bytes.toStdString());
        if (c.largura == 5) {
            Leitor_Fixo l(c.bytes);
            int16_t v = 77;
            EXPECT_EQ(Le_Campo_Fixo(l, v, 5), c.ok);
            // A refused field must leave the target at its 77.
            EXPECT_EQ(v, c.ok ? c.valor : 77);
        } else {
            Leitor_Fixo l(c.bytes);
            int32_t v = 77;
            EXPECT_EQ(Le_Campo_Fixo(l, v, 10), c.ok);
            EXPECT_EQ(v, c.ok ? c.valor : 77);
        }
    }

    // Reals: a decimal comma or point.
    struct CasoReal {
        QByteArray bytes;
        int largura;
        bool ok;
        float valor;
    };
    // A width of -6 still reads 002,50 as 2.5; unlike integers, an all-blank real is refused, as
    // are a second separator, an exponent form and inf.
    const CasoReal reais[] = {
        {"085,00", 6, true, 85.f},  {"085.00", 6, true, 85.f}, {"002,50", -6, true, 2.5f},
        {" 12,5 ", 6, true, 12.5f}, {"abc,de", 6, false, 0},   {"1e+300", 6, false, 0},
        {"12,5,0", 6, false, 0},    {"      ", -6, false, 0},  {"inf   ", 6, false, 0}};
    for (const CasoReal& c : reais) {
        SCOPED_TRACE(c.bytes.toStdString());
        Leitor_Fixo l(c.bytes);
        float v = -1;
        EXPECT_EQ(Le_Campo_Fixo(l, v, c.largura), c.ok);
        EXPECT_FLOAT_EQ(v, c.ok ? c.valor : -1.f);
    }

    // Text: trimmed, Windows-1252; a short read consumes nothing.
    Leitor_Fixo l(QByteArray("  Ol\xe1  x"));
    // The seven bytes hold two blanks, Olá and two blanks, read trimmed; only x remains, so the
    // two-byte read fails and Restante still counts that one byte.
    QString t;
    ASSERT_TRUE(Le_Campo_Fixo(l, t, 7));
    EXPECT_EQ(t, QStringLiteral("Olá"));
    EXPECT_FALSE(Le_Campo_Fixo(l, t, 2));
    EXPECT_EQ(l.Restante(), 1);
}
