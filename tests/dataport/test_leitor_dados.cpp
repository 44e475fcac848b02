// A data file read a piece at a time: the same encoding and lines as its whole text, however the
// pieces fall, and the preview's reading of the start alone.

#include "apoio_dados.h"

#include "dataport/Leitor_Dados.h"
#include "dataport/Linha_Dados.h"

#include <QBuffer>
#include <QStringEncoder>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

struct Lido {
    bool aberto = false;
    Codificacao_Dados codificacao = Codificacao_Dados::Desconhecida;
    bool nulo = false;
    QStringList linhas;
    QList<int> numeros;
};

Lido Le_Em_Pedacos(const QByteArray& bytes, Leitor_Dados::Alcance alcance, qint64 bloco, qint64 comeco) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Leitor_Dados leitor;
    Lido lido;
    lido.aberto = leitor.Abre(buffer, QStringLiteral("d.txt"), alcance, nullptr, bloco, comeco);
    if (!lido.aberto)
        return lido;
    QStringView linha;
    while (leitor.Proxima(linha)) {
        if (leitor.Recomecou()) {
            lido.linhas.clear();
            lido.numeros.clear();
        }
        lido.linhas << linha.toString();
        lido.numeros << leitor.Numero();
    }
    // Refused further on: what was read of it is void, as the preview drops it.
    lido.aberto = leitor.Erro().isEmpty();
    if (!lido.aberto) {
        lido.linhas.clear();
        lido.numeros.clear();
    }
    lido.codificacao = leitor.Codificacao();
    lido.nulo = leitor.Nulo();
    return lido;
}

Lido Le_Inteiro(const QByteArray& bytes) {
    Lido lido;
    const QString texto = Decodifica_Dados(bytes, &lido.codificacao);
    lido.aberto = lido.codificacao != Codificacao_Dados::Desconhecida;
    lido.nulo = Tem_Nulo(texto);
    Linhas_Dados linhas(texto);
    QString linha;
    while (lido.aberto && linhas.Proxima(linha)) {
        lido.linhas << linha;
        lido.numeros << linhas.Numero();
    }
    return lido;
}

// Files whose verdict or lines turn on bytes far from their start or on a cut between two reads:
// read whole first, or judged from a start shorter than they are and read to their end, in pieces
// of every size from one byte, they read as their whole text does (or are refused as it is).
TEST(LeitorDados, PedacosLeemComoOTextoInteiro) {
    const QByteArray longo = QByteArray("Ana;1\r\n").repeated(12000);  // 84,000 bytes of ASCII
    QStringEncoder be(QStringEncoder::Utf16BE);
    const struct {
        const char* nome;
        QByteArray bytes;
        Codificacao_Dados codificacao;
    } casos[] = {
        {"CR LF, CR e LF cortados entre leituras", QByteArray("a\r\nb\rc\nd\r\r\ne"),
         Codificacao_Dados::Win1252},
        {"UTF-8 com duas marcas", QByteArray("\xef\xbb\xbf\xef\xbb\xbfJos\xc3\xa9\n\xef\xbb\xbfZ"),
         Codificacao_Dados::Utf8},
        {"UTF-8 válido no começo, um byte quebrado longe dele", longo + "Jos\xc3\xa9\n" + longo + "\xe9\n",
         Codificacao_Dados::Utf8_Com_Quebras},
        {"UTF-8 válido no começo, mais bytes quebrados longe dele",
         longo + "Jos\xc3\xa9\n" + longo + "\xe9 \xe7\n", Codificacao_Dados::Win1252},
        {"Windows-1252 no começo, mais caracteres UTF-8 longe dele",
         "Jos\xe9\n" + longo + "Concei\xc3\xa7\xc3\xa3o \xf0\x9f\x98\x80\n",
         Codificacao_Dados::Utf8_Com_Quebras},
        {"UTF-8 com quebras e caractere cortado no fim",
         QByteArray("S\xc3\xa3o Jo\xc3\xa3o\n\xe9\nA\xe2\x82"), Codificacao_Dados::Win1252},
        {"ASCII no começo, UTF-8 longe dele", longo + "Jos\xc3\xa9\n", Codificacao_Dados::Utf8},
        {"caractere UTF-8 no fim, cortado", QByteArray("Jos\xc3\xa9\nA\xe2\x82"), Codificacao_Dados::Win1252},
        {"NUL longe do começo, num texto", longo + QByteArray("Bia\0;2\r\n", 8), Codificacao_Dados::Win1252},
        {"NUL longe do começo, em bytes que não são texto",
         QByteArray("x\x01\n").repeated(30000) + QByteArray(1, '\0'), Codificacao_Dados::Desconhecida},
        {"UTF-8 no começo, inválido e depois UTF-16 sem marca",
         QByteArray("Jos\xc3\xa9\n").repeated(200) + "\xe9\n" + QByteArray("A\0", 2).repeated(5000),
         Codificacao_Dados::Desconhecida},
        {"UTF-16 com marca big-endian",
         QByteArray("\xfe\xff") + be.encode(QStringLiteral("Łukasz\r\n\U0001F600;2\r\n\0x")),
         Codificacao_Dados::Utf16},
        {"UTF-16 com número ímpar de bytes",
         QByteArray("\xff\xfe"
                    "a\0\n\0b"),
         Codificacao_Dados::Desconhecida},
        {"UTF-32", QByteArray("\xff\xfe\0\0a\0\0\0", 8), Codificacao_Dados::Desconhecida},
        {"UTF-32 big-endian", QByteArray("\0\0\xfe\xff\0\0\0a\0\0\0\n", 12), Codificacao_Dados::Desconhecida},
        {"somente a marca UTF-8", QByteArray("\xef\xbb\xbf"), Codificacao_Dados::Utf8},
        {"vazio", QByteArray(), Codificacao_Dados::Win1252},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Lido inteiro = Le_Inteiro(c.bytes);
        ASSERT_EQ(inteiro.codificacao, c.codificacao);
        for (const qint64 bloco : {1, 2, 3, 7, 4096, 1 << 20}) {
            SCOPED_TRACE(bloco);
            const Lido todo = Le_Em_Pedacos(c.bytes, Leitor_Dados::Alcance::Arquivo_Todo, bloco, 0);
            EXPECT_EQ(todo.aberto, inteiro.aberto);
            if (inteiro.aberto) {
                EXPECT_EQ(todo.codificacao, inteiro.codificacao);
                EXPECT_EQ(todo.nulo, inteiro.nulo);
            }
            EXPECT_EQ(todo.linhas, inteiro.linhas);
            EXPECT_EQ(todo.numeros, inteiro.numeros);
            for (const qint64 comeco : {2, 1000}) {
                const Lido lido = Le_Em_Pedacos(c.bytes, Leitor_Dados::Alcance::Comeco, bloco, comeco);
                EXPECT_EQ(lido.aberto, inteiro.aberto);
                EXPECT_EQ(lido.linhas, inteiro.linhas);
            }
        }
    }
}

// The preview's reading takes the first megabyte and the pieces of the lines it asks for, however
// large the file.
TEST(LeitorDados, ComecoLeSoOQueMostra) {
    QByteArray bytes = QByteArray("Ana Souza;ana@x.com\r\n").repeated(5);
    bytes += QByteArray(6 << 20, 'x');  // one line of 6 MiB after them
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Leitor_Dados leitor;
    ASSERT_TRUE(leitor.Abre(buffer, QStringLiteral("d.txt"), Leitor_Dados::Alcance::Comeco));
    QStringView linha;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(leitor.Proxima(linha));
    EXPECT_EQ(linha, QStringLiteral("Ana Souza;ana@x.com"));
    EXPECT_LE(leitor.Bytes_Lidos(), Leitor_Dados::Bytes_Do_Comeco + (1 << 20));
}

}  // namespace
}  // namespace vestrel::teste
