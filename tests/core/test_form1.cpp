// The start-up window and its information picture: the scrambler, the picture check, the
// shown-today marker, and the whole load against a loopback HTTP server with a fake clock.

#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Informacao.h"
#include "core/Pastas.h"
#include "core/ui/Form1.h"
#include "core/ui/ServicosQt.h"
#include "support/FakeServicos.h"
#include "support/Imagens_Ruins.h"
#include "support/ServicosRepassados.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace vestrel;
using vestrel::teste::FakeServicos;

namespace {

// The fake services for everything but HTTP, which goes through the real Qt download.
class ServicosRedeReal final : public teste::ServicosRepassados {
public:
    using ServicosRepassados::ServicosRepassados;
    // Keeps the timeout the window asked for in limiteMs and passes the request to the real Qt
    // download, so the bytes come from ServidorLocal.
    RespostaHttp BaixarHttp(const QUrl& u, int ms) override {
        f_.downloads << u;
        limiteMs = ms;
        return real_.BaixarHttp(u, ms);
    }
    // Stays 0 when the window never downloads.
    int limiteMs = 0;

private:
    ServicosQt real_;
};

// A one-answer-per-request HTTP server on 127.0.0.1.
class ServidorLocal : public QObject {
public:
    // The same body and status answer every request; caminhos collects each request's path in
    // order.
    QByteArray corpo;
    int status = 200;
    QStringList caminhos;

    // Port 0 lets the system pick a free port, which Endereco reads back. Each new socket answers
    // on readyRead and deletes itself once the client disconnects.
    ServidorLocal() {
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { Responder(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString Endereco() const { return QStringLiteral("http://127.0.0.1:%1/").arg(servidor_.serverPort()); }

private:
    // Bytes build up in pedido_ until the blank line that ends the headers. The path is the second
    // space-separated token of the request line, so "GET /a HTTP/1.1" gives "/a". The reply
    // carries the configured status with Content-Length equal to the body size, and the socket is
    // closed after writing.
    void Responder(QTcpSocket* s) {
        pedido_ += s->readAll();
        if (!pedido_.contains("\r\n\r\n"))
            return;
        caminhos << QString::fromLatin1(pedido_.split(' ').value(1));
        pedido_.clear();
        QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: image/jpeg\r\n" +
                       "Content-Length: " + QByteArray::number(corpo.size()) +
                       "\r\nConnection: close\r\n\r\n";
        s->write(r + corpo);
        s->disconnectFromHost();
    }
    QTcpServer servidor_;
    QByteArray pedido_;
};

// A JPEG padded to `tamanho` bytes in all, ending with a tag valid until the given date.
QByteArray FotoComEtiqueta(int tamanho, QDate validade, QColor cor = Qt::darkCyan, bool somaErrada = false) {
    // The picture is an 800x600 fill saved as JPEG at quality 90. A different colour gives
    // different bytes, which lets old and new files be told apart.
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 90);
    // The JPEG plus the tag must leave room for padding, or the zero fill below would get a
    // negative length.
    EXPECT_LT(jpeg.size() + Info_Tamanho_Etiqueta, tamanho);
    // Zero padding brings the body to tamanho minus the tag. For 30000, the file ends up exactly
    // 30000 bytes, its last Info_Tamanho_Etiqueta bytes being the tag.
    QByteArray corpo = jpeg + QByteArray(tamanho - Info_Tamanho_Etiqueta - jpeg.size(), '\0');
    // The sum covers every byte before the tag, read as unsigned. somaErrada adds one, so the
    // check must fail.
    qint64 soma = 0;
    for (char c : corpo)
        soma += static_cast<unsigned char>(c);
    const QString etiq = Segr(
        Texto_Etiqueta(validade.day(), validade.month(), validade.year() % 100, soma + (somaErrada ? 1 : 0)),
        QStringLiteral("C"), Info_Tamanho_Etiqueta);
    EXPECT_EQ(etiq.size(), Info_Tamanho_Etiqueta);
    return corpo + etiq.toLatin1();
}

// An unreadable or missing file reads as empty, so comparisons against it simply fail.
QByteArray LerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT only leaves this helper on a failed open; the calling test goes on.
void Gravar(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

class Form1Teste : public ::testing::Test {
protected:
    // Each test starts with no picture and no marker, and the manufacturer address points at this
    // test's local server.
    void SetUp() override {
        ASSERT_TRUE(Define_Pastas());
        QFile::remove(Foto());
        QFile::remove(Marca());
        Config_Gravar(QStringLiteral("config"), QStringLiteral("endereco_fabricante"), servidor.Endereco());
    }
    // The address setting is removed so later tests see the defaults.
    void TearDown() override {
        Config_Apagar(QStringLiteral("config"), QStringLiteral("endereco_fabricante"));
        QFile::remove(Foto());
        QFile::remove(Marca());
    }
    static QString Foto() { return Pasta_Dados + Arquivo_Info_Foto; }
    static QString Marca() { return Pasta_Dados + Arquivo_Info_Marca; }
    // "Today" comes from the fake clock, so the dates in tags and markers follow it.
    QDate Hoje() const { return fake.agora.date(); }

    // Loads the start-up window and reports how it ended and whether the main window came.
    Form1::Resultado Carregar(Form1& janela) { return janela.Carregar(); }

    FakeServicos fake;
    ServidorLocal servidor;
    // Counts calls of the hand-over callback, that is, how many times the main window would have
    // been opened.
    int entregas = 0;
};

}  // namespace

// "C" scrambles to exactly 60 characters and "D" restores the text. A 43-character text still
// fits, but 44 is refused, and so are an unknown mode, empty input and malformed scrambled text.
TEST(Informacao, SegrHidesAndRestoresAndRefusesWhatDoesNotFit) {
    for (const QString& texto : {QStringLiteral("141014100012121526"), QStringLiteral("A"),
                                 QStringLiteral("áçÿ~ !"), QString(43, QLatin1Char('9'))}) {
        const QString escondido = Segr(texto, QStringLiteral("C"), 60);
        ASSERT_EQ(escondido.size(), 60) << qPrintable(texto);
        if (texto.size() > 3) {
            EXPECT_FALSE(escondido.contains(texto)) << qPrintable(texto);
        }
        EXPECT_EQ(Segr(escondido, QStringLiteral("D"), 0), texto);
    }
    EXPECT_TRUE(Segr(QString(44, QLatin1Char('9')), QStringLiteral("C"), 60).isEmpty());  // too long
    EXPECT_TRUE(Segr(QStringLiteral("1"), QStringLiteral("X"), 60).isEmpty());
    EXPECT_TRUE(Segr(QString(), QStringLiteral("D"), 0).isEmpty());
    EXPECT_TRUE(Segr(QStringLiteral("ab9x1"), QStringLiteral("D"), 0).isEmpty());         // fields not digits
    EXPECT_TRUE(Segr(QStringLiteral("xx050xx010xx"), QStringLiteral("D"), 0).isEmpty());  // past the end
}

// Results stay in 0..255 by wrapping: 250+7 gives 1, 3-7 gives 252, and 0-1 gives 255.
TEST(Informacao, SomaCodigoWrapsInsideOneByte) {
    const struct {
        int codigo, desloc, esperado;
    } casos[] = {{48, 7, 55}, {250, 7, 1}, {3, -7, 252}, {255, 1, 0}, {0, -1, 255}, {100, 0, 100}};
    for (const auto& c : casos)
        EXPECT_EQ(Soma_Codigo(c.codigo, c.desloc), c.esperado) << c.codigo << " " << c.desloc;
}

TEST(Informacao, ImagemValidaChecksExpirySumAndTag) {
    FakeServicos fake;
    const QDate hoje = fake.agora.date();
    // The expiry day itself still counts as valid; the day before does not.
    EXPECT_TRUE(Imagem_Valida_Dados(FotoComEtiqueta(30000, hoje)));  // expires today: still valid
    EXPECT_TRUE(Imagem_Valida_Dados(FotoComEtiqueta(30000, hoje.addYears(1))));
    EXPECT_FALSE(Imagem_Valida_Dados(FotoComEtiqueta(30000, hoje.addDays(-1))));
    EXPECT_FALSE(Imagem_Valida_Dados(FotoComEtiqueta(30000, hoje, Qt::darkCyan, true)));
    QByteArray alterada = FotoComEtiqueta(30000, hoje);
    // Flipping one bit changes the byte sum, so the tag's sum no longer matches.
    alterada[100] = static_cast<char>(alterada[100] ^ 1);
    EXPECT_FALSE(Imagem_Valida_Dados(alterada));
    QByteArray semEtiqueta = FotoComEtiqueta(30000, hoje);
    semEtiqueta.chop(Info_Tamanho_Etiqueta);
    EXPECT_FALSE(Imagem_Valida_Dados(semEtiqueta));
    EXPECT_FALSE(Imagem_Valida_Dados(QByteArray(10, 'x')));
    // A sum that leaves the 32-bit range is refused, whatever the tag says.
    QByteArray enorme(9 * 1024 * 1024, '\xFF');
    enorme += Segr(Texto_Etiqueta(1, 1, 99, 0), QStringLiteral("C"), Info_Tamanho_Etiqueta).toLatin1();
    EXPECT_FALSE(Imagem_Valida_Dados(enorme));
}

TEST(Informacao, VisualizouHojeWritesTheMarkerOncePerDay) {
    FakeServicos fake;
    ASSERT_TRUE(Define_Pastas());
    const QString marca = Pasta_Dados + Arquivo_Info_Marca;
    QFile::remove(marca);
    // With no marker, the first call reports false and writes a marker of Info_Tamanho_Marca
    // characters.
    EXPECT_FALSE(Visualizou_hoje());
    const QByteArray primeira = LerArquivo(marca);
    EXPECT_EQ(primeira.trimmed().size(), Info_Tamanho_Marca);
    EXPECT_FALSE(primeira.contains("141226"));  // the date is hidden
    // An hour later on the same day, the call reports true and leaves the file byte for byte
    // unchanged.
    fake.agora = fake.agora.addSecs(3600);
    EXPECT_TRUE(Visualizou_hoje());
    EXPECT_EQ(LerArquivo(marca), primeira);  // unchanged on the same day
    fake.agora = fake.agora.addDays(1);
    // A new day reports false once and rewrites the marker, so the next call reports true.
    EXPECT_FALSE(Visualizou_hoje());
    EXPECT_TRUE(Visualizou_hoje());
    // A marker that does not unscramble counts as not seen today and is rewritten.
    Gravar(marca, "lixo que nao se restaura\r\n");
    EXPECT_FALSE(Visualizou_hoje());
    EXPECT_TRUE(Visualizou_hoje());
    QFile::remove(marca);
}

// With the setting deleted, both addresses fall back to their built-in defaults. The maker's page
// carries its argument in the "haba" query item.
TEST(Informacao, AddressesComeFromTheSettingsWithPlaceholderDefaults) {
    Config_Apagar(QStringLiteral("config"), QStringLiteral("endereco_fabricante"));
    EXPECT_EQ(Url_Info_Foto().host(), QStringLiteral("www.orvane.example"));
    EXPECT_TRUE(Url_Info_Foto().path().endsWith(QStringLiteral("orvane/downl/vestrel_info.jpg")));
    EXPECT_EQ(
        QUrlQuery(Url_Pagina_Fabricante(QStringLiteral("ADVERT"))).queryItemValue(QStringLiteral("haba")),
        QStringLiteral("ADVERT"));
}

// A picture valid for a month is downloaded once, with a 10000 ms limit, and saved byte for byte.
// Today's marker is written, the clock sleeps 5000 ms, and the window waits for OK before handing
// over.
TEST_F(Form1Teste, DownloadsAValidPictureShowsItAndHandsOverAfterOk) {
    servidor.corpo = FotoComEtiqueta(40000, Hoje().addMonths(1));
    ServicosRedeReal rede(fake);
    Form1 janela([&] { ++entregas; });
    EXPECT_EQ(Carregar(janela), Form1::Resultado::AguardaOk);
    EXPECT_TRUE(janela.BaixouFoto());
    EXPECT_EQ(servidor.caminhos, QStringList{QStringLiteral("/orvane/downl/vestrel_info.jpg")});
    EXPECT_EQ(rede.limiteMs, 10000);
    EXPECT_EQ(LerArquivo(Foto()), servidor.corpo);
    EXPECT_TRUE(QFile::exists(Marca()));
    EXPECT_TRUE(fake.mensagens.isEmpty());
    EXPECT_EQ(fake.dormido, 5000);
    auto* ok = janela.findChild<QLineEdit*>(QStringLiteral("txtOk"));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(janela.isVisible());
    ASSERT_TRUE(janela.findChild<QLabel*>(QStringLiteral("Picture1")));
    EXPECT_FALSE(janela.findChild<QLabel*>(QStringLiteral("Picture1"))->pixmap().isNull());
    EXPECT_EQ(entregas, 0);
    // The hand-over happens only on the OK click, which also hides the window.
    janela.txtOk_Click();
    EXPECT_EQ(entregas, 1);
    EXPECT_FALSE(janela.isVisible());

    // A second start on the same day goes straight to the main window, without any request.
    Form1 outra([&] { ++entregas; });
    EXPECT_EQ(Carregar(outra), Form1::Resultado::Entregue);
    EXPECT_EQ(entregas, 2);
    EXPECT_EQ(servidor.caminhos.size(), 1);
    EXPECT_EQ(fake.dormido, 5000);
    EXPECT_FALSE(outra.isVisible());
}

// The old picture has expired, so every case attempts a download. The size cases show the
// threshold: a file whose last byte index is 28000 is refused, and 28001 is accepted. A bad sum, a
// bad expiry or an error status also leave the old file in place.
TEST_F(Form1Teste, RefusedAnswersLeaveTheOldFileAlone) {
    const QByteArray antiga = FotoComEtiqueta(31000, Hoje().addDays(-1), Qt::red);  // expired: download tried
    const struct {
        const char* caso;
        QByteArray corpo;
        int status;
        bool escreve;
    } casos[] = {
        {"highest index 28000", FotoComEtiqueta(28001, Hoje()), 200, false},
        {"highest index 28001", FotoComEtiqueta(28002, Hoje()), 200, true},
        {"wrong sum", FotoComEtiqueta(30000, Hoje(), Qt::blue, true), 200, false},
        {"expired tag", FotoComEtiqueta(30000, Hoje().addDays(-1)), 200, false},
        {"server error page", FotoComEtiqueta(30000, Hoje()), 500, false},
    };
    ServicosRedeReal rede(fake);
    for (const auto& c : casos) {
        Gravar(Foto(), antiga);
        QFile::remove(Marca());
        servidor.corpo = c.corpo;
        servidor.status = c.status;
        fake.mensagens.clear();
        Form1 janela([&] { ++entregas; });
        EXPECT_EQ(Carregar(janela), Form1::Resultado::AguardaOk) << c.caso;
        EXPECT_EQ(LerArquivo(Foto()), c.escreve ? c.corpo : antiga) << c.caso;
        EXPECT_TRUE(fake.mensagens.isEmpty()) << c.caso;  // the old picture is shown as usual
        EXPECT_TRUE(QFile::exists(Marca())) << c.caso;
    }
    // One request per case, five in all.
    EXPECT_EQ(servidor.caminhos.size(), 5);
    // Nothing stays behind from the temporary writes.
    EXPECT_EQ(QDir(Pasta_Dados).entryList({QStringLiteral("vestrel_info*")}, QDir::Files).size(), 2);
}

// A 29000-byte picture replacing a 60000-byte one must leave the file exactly 29000 bytes, with no
// tail of the old bytes.
TEST_F(Form1Teste, NewPictureShorterThanTheOldLeavesNoTrace) {
    Gravar(Foto(), FotoComEtiqueta(60000, Hoje().addDays(-3)));
    servidor.corpo = FotoComEtiqueta(29000, Hoje());
    ServicosRedeReal rede(fake);
    Form1 janela([] {});
    janela.Carregar();
    EXPECT_EQ(LerArquivo(Foto()), servidor.corpo);
}

TEST_F(Form1Teste, ServerDownWithoutPictureShowsTheMessageThenWaits) {
    {
        // The server is destroyed at the closing brace, so the address points at a port where
        // nothing listens.
        QTcpServer fechado;
        fechado.listen(QHostAddress::LocalHost, 0);
        Config_Gravar(QStringLiteral("config"), QStringLiteral("endereco_fabricante"),
                      QStringLiteral("http://127.0.0.1:%1/").arg(fechado.serverPort()));
    }
    ServicosRedeReal rede(fake);
    Form1 janela([&] { ++entregas; });
    EXPECT_EQ(Carregar(janela), Form1::Resultado::AguardaOk);
    // With no download and no old picture, exactly one message is shown, and the window still
    // sleeps and waits for OK.
    ASSERT_EQ(fake.mensagens.size(), 1);
    EXPECT_EQ(fake.mensagens[0].texto, QStringLiteral("Não foi possivel baixar a foto."));
    EXPECT_EQ(fake.mensagens[0].titulo, QStringLiteral("Vestrel"));
    EXPECT_EQ(fake.dormido, 5000);
    EXPECT_FALSE(QFile::exists(Foto()));
    EXPECT_FALSE(QFile::exists(Marca()));  // the marker is asked only when a picture exists
    EXPECT_TRUE(janela.findChild<QLabel*>(QStringLiteral("Picture1"))->pixmap().isNull());
    janela.txtOk_Click();
    // The second click must not call the hand-over again.
    janela.txtOk_Click();  // a second click does not hand over twice
    EXPECT_EQ(entregas, 1);
}

// The window's picture file is a FIFO, a symlink to one, /dev/zero, a folder or a file past
// the size limit, and the server is down: the window is not held, shows no picture and waits.
TEST_F(Form1Teste, PictureFileThatIsNoPictureDoesNotHoldTheWindow) {
    {
        QTcpServer fechado;
        fechado.listen(QHostAddress::LocalHost, 0);
        Config_Gravar(QStringLiteral("config"), QStringLiteral("endereco_fabricante"),
                      QStringLiteral("http://127.0.0.1:%1/").arg(fechado.serverPort()));
    }
    QTemporaryDir pasta;
    const teste::Caminhos_Ruins ruins(pasta.path());
    ASSERT_TRUE(ruins.ok);
    ServicosRedeReal rede(fake);
    // Each bad path is linked in place of the picture file. The marker is cleared and the FIFO
    // guard renewed each round, so the cases are independent.
    for (const auto& [caso, caminho] : ruins.Casos()) {
        SCOPED_TRACE(caso.toStdString());
        QFile::remove(Foto());
        ASSERT_TRUE(QFile::link(caminho, Foto()));
        QFile::remove(Marca());
        teste::Guarda_Fifo guarda(ruins.fifo);
        Form1 janela([&] { ++entregas; });
        EXPECT_EQ(Carregar(janela), Form1::Resultado::AguardaOk);
        EXPECT_FALSE(guarda.Preso());
        EXPECT_TRUE(janela.findChild<QLabel*>(QStringLiteral("Picture1"))->pixmap().isNull());
    }
    EXPECT_EQ(entregas, 0);
}

TEST_F(Form1Teste, MarkerOfTodayStillShowsAPictureThatHadToBeDownloaded) {
    // This call writes today's marker before the load. Since no picture exists yet, the window
    // still downloads one, shows it and waits instead of handing over.
    EXPECT_FALSE(Visualizou_hoje());  // today's marker is in place
    servidor.corpo = FotoComEtiqueta(30000, Hoje());
    ServicosRedeReal rede(fake);
    Form1 janela([&] { ++entregas; });
    EXPECT_EQ(Carregar(janela), Form1::Resultado::AguardaOk);
    EXPECT_EQ(entregas, 0);
    EXPECT_EQ(fake.dormido, 5000);
}

// A picture valid for ten days plus a marker written with the clock moved back one day: the load
// shows it without a request and rewrites the marker for today.
TEST_F(Form1Teste, ValidPictureWithYesterdaysMarkerIsShownAndMarkerRewritten) {
    Gravar(Foto(), FotoComEtiqueta(30000, Hoje().addDays(10)));
    fake.agora = fake.agora.addDays(-1);
    EXPECT_FALSE(Visualizou_hoje());
    const QByteArray ontem = LerArquivo(Marca());
    fake.agora = fake.agora.addDays(1);
    Form1 janela([&] { ++entregas; });
    EXPECT_EQ(Carregar(janela), Form1::Resultado::AguardaOk);
    EXPECT_TRUE(servidor.caminhos.isEmpty());  // valid picture: no request
    EXPECT_NE(LerArquivo(Marca()), ontem);
    EXPECT_TRUE(Visualizou_hoje());
}

// The advert link opens the maker's page with haba=ADVERT on the configured address.
TEST_F(Form1Teste, AdvertLinkOpensTheMakersPage) {
    Form1 janela([] {});
    janela.txtMaisInfo_Click();
    ASSERT_EQ(fake.abertos.size(), 1);
    EXPECT_EQ(QUrlQuery(fake.abertos[0]).queryItemValue(QStringLiteral("haba")), QStringLiteral("ADVERT"));
    EXPECT_TRUE(fake.abertos[0].toString().startsWith(servidor.Endereco()));
}
