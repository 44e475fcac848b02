// Reading a data file: encodings, line ends, columns and the conversion of a column's value.

#include "apoio_dados.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include "dataport/Linha_Dados.h"

#include <QStringEncoder>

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

// Valid UTF-8 beyond ASCII is UTF-8; plain ASCII and bytes that are not valid UTF-8 are
// Windows-1252, unless their valid UTF-8 characters are at least as many as their broken bytes:
// UTF-8 with broken characters, each broken byte read as U+FFFD (a byte alone, a character cut
// short, an overlong form, a surrogate, a code point past U+10FFFF).
TEST(LinhaDados, Utf8SoQuandoValidoENaoAscii) {
    using C = Codificacao_Dados;
    const QString q(QChar::ReplacementCharacter);
    const struct {
        QByteArray bytes;
        C codificacao;
        QString texto;
    } casos[] = {
        {"Jos\xc3\xa9", C::Utf8, QStringLiteral("José")},
        {"\xef\xbb\xbf"
         "Ana",
         C::Utf8, QStringLiteral("Ana")},
        {"Jos\xe9 \x80", C::Win1252, QStringLiteral("José €")},
        {"Ana", C::Win1252, QStringLiteral("Ana")},
        {"JOS\xc9\xa0SILVA Jo\xe3o Concei\xe7\xe3o", C::Win1252,
         QStringLiteral("JOSÉ\u00a0SILVA João Conceição")},
        {"Jos\xc3\xa9 Andr\xe9", C::Utf8_Com_Quebras, QStringLiteral("José Andr") + q},
        {"\xef\xbb\xbf"
         "S\xc3\xa3o \xe2\x82 \xc3\xa7\xc3\xa3 \xc0\xaf",
         C::Utf8_Com_Quebras, QStringLiteral("São ") + q + q + QStringLiteral(" çã ") + q + q},
        {"\xf0\x9f\x98\x80\xed\xa0\x80\xf4\x90\x80\x80\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         C::Utf8_Com_Quebras,
         QStringLiteral("\U0001F600") + QString(7, QChar::ReplacementCharacter) + QStringLiteral("éééééé")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString());
        C lida = C::Desconhecida;
        EXPECT_EQ(Decodifica_Dados(c.bytes, &lida).toStdString(), c.texto.toStdString());
        EXPECT_EQ(lida, c.codificacao);
    }
}

// What spreadsheets save as "Unicode text" (UTF-16 after its mark) is read; UTF-16 without the
// mark is refused whole rather than read as text full of NULs or control characters, whatever its
// script, and so are bytes that are not text. Ordinary files, a stray control character in them
// included, are read as before.
TEST(LinhaDados, Utf16ComMarcaLidoSemMarcaRecusado) {
    using C = Codificacao_Dados;
    const QString texto = QStringLiteral("José;a@a.com\r\nAna\r\n");
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE), utf32(QStringEncoder::Utf32LE);
    const QByteArray semMarcaLe = le.encode(texto), semMarcaBe = be.encode(texto);
    const QString grego = QStringLiteral("Αλέξης Παπαδόπουλος\r\nΜαρία Οικονόμου\r\n");
    QByteArray binario;
    for (int i = 0; i < 512; ++i)
        binario += static_cast<char>(i * 37 % 251);
    const QString comControle = QStringLiteral("Ana;Rua A\r\nBeto;Rua\fB\r\nCarla;Rua C\r\n\x1a");
    const struct {
        const char* nome;
        QByteArray bytes;
        C codificacao;
        QString lido;
    } casos[] = {
        {"UTF-16LE com marca", QByteArray("\xff\xfe") + semMarcaLe, C::Utf16, texto},
        {"UTF-16BE com marca", QByteArray("\xfe\xff") + semMarcaBe, C::Utf16, texto},
        {"segunda marca é texto", QByteArray("\xff\xfe\xff\xfe") + semMarcaLe, C::Utf16,
         QChar(0xFEFF) + texto},
        {"UTF-16LE sem marca", semMarcaLe, C::Desconhecida, QString()},
        {"UTF-16BE sem marca", semMarcaBe, C::Desconhecida, QString()},
        {"uma linha UTF-16 sem marca", QByteArray("A\0", 2), C::Desconhecida, QString()},
        {"UTF-32 com marca", QByteArray("\xff\xfe\0\0", 4) + QByteArray(utf32.encode(texto)), C::Desconhecida,
         QString()},
        {"UTF-16 partido", QByteArray("\xff\xfe") + semMarcaLe + 'x', C::Desconhecida, QString()},
        // NULs here and there in Windows-1252 text stay a Windows-1252 text.
        {"nulos soltos", QByteArray("Ana\0;\0\0\0\r\nBeto;x\r\n", 18), C::Win1252,
         QString::fromLatin1("Ana\0;\0\0\0\r\nBeto;x\r\n", 18)},
        // Without the mark in other scripts: no NUL beside most letters, but a control byte (the
        // high byte of Greek and Cyrillic letters) or line ends paired with NULs (CJK).
        {"grego UTF-16LE sem marca", le.encode(grego), C::Desconhecida, QString()},
        {"grego UTF-16BE sem marca", be.encode(grego), C::Desconhecida, QString()},
        {"uma linha grega sem marca nem fim de linha", le.encode(QStringLiteral("Αλέξης")), C::Desconhecida,
         QString()},
        {"cirílico UTF-16LE sem marca", le.encode(QStringLiteral("Иван Петров;Мария\r\n")), C::Desconhecida,
         QString()},
        {"chinês UTF-16LE sem marca", le.encode(QStringLiteral("王小明\r\n李华\r\n张伟\r\n")),
         C::Desconhecida, QString()},
        {"coreano UTF-16BE sem marca", be.encode(QStringLiteral("김민준\n이서연\n")), C::Desconhecida,
         QString()},
        {"bytes que não são texto", binario, C::Desconhecida, QString()},
        // Ordinary files are read as before: a form feed in a value and a DOS end mark included.
        {"Windows-1252 com acentos", ParaWin1252(QStringLiteral("João;Conceição\r\nLetícia;Ç\r\n")),
         C::Win1252, QStringLiteral("João;Conceição\r\nLetícia;Ç\r\n")},
        {"UTF-8 com acentos", QStringLiteral("João;Conceição\r\n").toUtf8(), C::Utf8,
         QStringLiteral("João;Conceição\r\n")},
        {"controles soltos", comControle.toLatin1(), C::Win1252, comControle},
        {"controle solto em UTF-8", QStringLiteral("Sebastião;Rua\x1b A\r\nJoão;Rua B\r\n").toUtf8(), C::Utf8,
         QStringLiteral("Sebastião;Rua\x1b A\r\nJoão;Rua B\r\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        C lida = C::Win1252;
        EXPECT_EQ(Decodifica_Dados(c.bytes, &lida), c.lido);
        EXPECT_EQ(lida, c.codificacao);
    }

    // From a file: a refusal in the program's words, and a NUL character of UTF-16 text noticed.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("planilha.txt"));
    const auto grava = [&arquivo](const QByteArray& bytes) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    grava(semMarcaLe);
    QString lido, erro;
    C lida = C::Win1252;
    bool nulo = true;
    EXPECT_FALSE(Le_Texto_Dados(arquivo, lido, lida, &erro, &nulo));
    EXPECT_EQ(lida, C::Desconhecida);
    EXPECT_EQ(erro, QStringLiteral("O arquivo \"planilha.txt\" não está numa codificação de texto que o "
                                   "programa lê (UTF-8, Windows-1252 ou UTF-16 com BOM)."));
    grava(QByteArray("\xff\xfe") + le.encode(QStringLiteral("Ana")) + QByteArray(2, '\0'));
    EXPECT_TRUE(Le_Texto_Dados(arquivo, lido, lida, &erro, &nulo));
    EXPECT_EQ(lido, QStringLiteral("Ana") + QChar());
    EXPECT_TRUE(nulo);
}

// The characters a message names: each once, as it is seen and by its code, a pair of surrogates
// as one character; those Windows-1252 holds are not named.
TEST(LinhaDados, CaracteresQueOCadastroNaoComporta) {
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("Łukasz Dvořák"), QStringLiteral("\"Ł\" (U+0141), \"ř\" (U+0159)")},
        {QStringLiteral("Ωmega Ω ω"), QStringLiteral("\"Ω\" (U+03A9), \"ω\" (U+03C9)")},
        {QStringLiteral("Ana 😀 e 😀"), QStringLiteral("\"😀\" (U+1F600)")},
        {QStringLiteral("José € Œuvre “aspas” ÿ"), QString()},
        {QStringLiteral("a") + QChar(0x81) + QChar(0x80),
         QStringLiteral("\"") + QChar(0x80) + QStringLiteral("\" (U+0080)")},
        {QString(), QString()},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(Caracteres_Fora_Do_1252(texto), esperado) << texto.toStdString();
}

TEST(LinhaDados, LinhaEmBrancoSemContarOsNulos) {
    const std::pair<QString, bool> casos[] = {
        {QString(), true},
        {QStringLiteral(" \t "), true},
        {QString(3, QChar()), true},
        {QStringLiteral(" ") + QChar() + QStringLiteral("\t") + QChar(), true},
        {QString(QChar()) + QStringLiteral(";") + QChar(), false},  // separators make a person
        {QString(QChar()) + QStringLiteral("a"), false},
    };
    for (const auto& [linha, branca] : casos)
        EXPECT_EQ(Linha_Em_Branco(linha), branca) << linha.size();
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
        // Pieces in fixed places.
        {"12 05 1980", "12/05/1980"},
        {" 12.05.80 ", "12/05/1980"},
        {"12.05.1980x", ""},
        {"12.05.198", ""},
        // Eight characters dd?mm?yy followed by anything but the rest of a longer year.
        {"12.05.80x", "12/05/1980"},
        {"12.05.80 10h00", "12/05/1980"},
        {"12.05.80 às 10:00", "12/05/1980"},
        {"12.05.801", ""},
        {"12.05.80xy", ""},  // ten characters: dd?mm?yyyy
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
