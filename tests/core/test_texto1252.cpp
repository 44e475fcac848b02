// Windows-1252 text: every byte survives a read and a write; other text is refused.

#include "core/Texto1252.h"

#include <gtest/gtest.h>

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
