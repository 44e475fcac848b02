// Windows-1252 text: every byte survives a read and a write; other text is refused.

#include "core/Texto1252.h"

#include <gtest/gtest.h>
#include <QHash>

using namespace vestrel;

TEST(Texto1252, EveryByteRoundTrips) {
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(static_cast<char>(b));
    const QString texto = DeWin1252(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(texto[0x80], QChar(0x20AC));  // euro sign
    EXPECT_EQ(texto[0xE7], QChar(u'ç'));
    EXPECT_EQ(texto[0x81], QChar(0x81));  // a hole of the code page
    bool ok = false;
    EXPECT_EQ(ParaWin1252(texto, &ok), todos);
    EXPECT_TRUE(ok);
}

TEST(Texto1252, TextOutsideTheCodePageIsRefused) {
    for (const QString& t : {QStringLiteral("Łódź"), QStringLiteral("a→b"), QStringLiteral("x😀")}) {
        bool ok = true;
        EXPECT_TRUE(ParaWin1252(t, &ok).isEmpty());
        EXPECT_FALSE(ok);
        EXPECT_FALSE(CabeEmWin1252(t));
    }
    bool ok = false;
    EXPECT_EQ(ParaWin1252(QStringLiteral("São José – “aspas”"), &ok), QByteArray("S\xE3o Jos\xE9 \x96 \x93"
                                                                                 "aspas\x94"));
    EXPECT_TRUE(ok);
}

// Every character of the code page against the capital the register keeps: the letters with a
// one-character capital in the code page get it, every other character (ß, µ, ƒ, ª, º, signs)
// stays. Characters outside the code page whose capital is in it (dotless i, long s) take it; one
// whose capital is not (Greek) stays.
TEST(Texto1252, CapitaisQueOCadastroGuarda) {
    QHash<uchar, uchar> capital;
    for (int b = 'a'; b <= 'z'; ++b)
        capital[uchar(b)] = uchar(b - 0x20);
    for (int b = 0xE0; b <= 0xFE; ++b)
        if (b != 0xF7)  // ÷
            capital[uchar(b)] = uchar(b - 0x20);
    capital[0x9A] = 0x8A;  // š Š
    capital[0x9C] = 0x8C;  // œ Œ
    capital[0x9E] = 0x8E;  // ž Ž
    capital[0xFF] = 0x9F;  // ÿ Ÿ
    QByteArray todos, esperado;
    for (int b = 0; b < 256; ++b) {
        todos.append(char(b));
        esperado.append(char(capital.value(uchar(b), uchar(b))));
    }
    const QString texto = DeWin1252(todos);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(Maiuscula_Win1252(texto[b]), DeWin1252(esperado.mid(b, 1))[0]) << "byte " << b;
    EXPECT_EQ(Maiusculas_Win1252(texto), DeWin1252(esperado));
    EXPECT_EQ(Maiusculas_Win1252(QStringLiteral("straße µ ÿ ımaſ αω")), QStringLiteral("STRAßE µ Ÿ IMAS αω"));
}
