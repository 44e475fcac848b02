// The photo panel of the main window: photos from files, deleting and opening them, and the
// webcam through a fake camera that hands out a fixed frame.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_entrada_apoio.h"

#include "core/Fotos_Pessoa.h"
#include "core/Fotos_Sem_Pessoa.h"
#include "core/Pessoa.h"
#include "register/PainelMovel.h"
#include "tests/support/Arquivos_Teste.h"
#include "tests/support/Espia_Eventos.h"
#include "tests/support/FakeCaptura.h"
#include "tests/support/Imagens_Cortadas.h"
#include "tests/support/Imagens_Ruins.h"
#include "tests/support/LimiteArquivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <thread>

namespace vestrel::teste {
namespace {

QPoint Origem_Lida(const QImage& corte) {
    const QColor c = corte.pixelColor(0, 0);
    return QPoint(c.red() + 256 * (c.blue() - 100), c.green());
}

class FotosJanelaTeste : public EntradaTeste {
protected:
    // People 1 (Ana) and 7 (Bruno); person 7 shown.
    frmEntrada& CarregaComPessoas() {
        const QString banco = NovoBanco();
        {
            auto con = Conecta(banco);
            InserePessoa(con, 1, QStringLiteral("Ana"));
            InserePessoa(con, 7, QStringLiteral("Bruno"));
        }
        frmEntrada& w = Carrega(banco);
        Mostra(1);
        return w;
    }
    // CarregaComPessoas, with the window shown and active as a user meets it.
    void MostraComPessoas() {
        frmEntrada& w = CarregaComPessoas();
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // A new register with people 1 (Ana) and 2 (Bruno), not loaded; its path.
    QString BancoAnaEBruno() {
        const QString banco = NovoBanco();
        auto con = Conecta(banco);
        InserePessoa(con, 1, QStringLiteral("Ana"));
        InserePessoa(con, 2, QStringLiteral("Bruno"));
        return banco;
    }
    QString Arquivo_Gif() {
        const QString c = Caminho("origem.gif");
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Gif_Teste);
        return c;
    }
    // A picture file outside the photo folder.
    QString Arquivo_Imagem(const QString& nome, const char* formato, QSize tamanho = {60, 40}) {
        const QString c = Caminho(nome);
        EXPECT_TRUE(Quadro_Teste(tamanho.width(), tamanho.height()).save(c, formato));
        return c;
    }
    QStringList Fotos() const { return QDir(Pasta_Fotos).entryList(QDir::Files, QDir::Name); }

    Camera_Teste camera_;
};

TEST_F(FotosJanelaTeste, FotoDeArquivoNumeradaExcluidaEAberta) {
    auto& w = CarregaComPessoas();
    Config().pasta_busca_fotos_lembrar = true;
    const QString gif = Arquivo_Gif();
    Controle<QPushButton>(w, "cmdFotoAnt")->click();  // at photo 1: nothing
    EXPECT_EQ(Controle<QLabel>(w, "lblFotoNum")->text(), "1");
    Controle<QPushButton>(w, "cmdFotoProx")->click();
    Controle<QPushButton>(w, "cmdFotoProx")->click();
    EXPECT_EQ(Controle<QLabel>(w, "lblFotoNum")->text(), "3");

    svc_.caminhos.enqueue(gif);
    Controle<QPushButton>(w, "cmdFotoPeq")->click();
    const QString foto = Pasta_Fotos + "/00007P03.jpg";
    EXPECT_EQ(Fotos(), QStringList{"00007P03.jpg"});
    EXPECT_EQ(Bytes(foto), Bytes(gif));  // the chosen file's own bytes
    EXPECT_EQ(Controle<PainelMovel>(w, "picFoto")->size(), QSize(137, 137));
    EXPECT_FALSE(Controle<PainelMovel>(w, "picFoto")->Imagem().isNull());
    EXPECT_EQ(Config().pasta_busca_fotos, pasta_->path());
    EXPECT_EQ(Config_Ler("config", "pasta_busca_fotos"), pasta_->path());
    EXPECT_TRUE(svc_.mensagens.isEmpty());

    // Choosing the photo itself changes nothing.
    svc_.caminhos.enqueue(foto);
    Controle<QPushButton>(w, "cmdFotoPeq")->click();
    EXPECT_EQ(Bytes(foto), Bytes(gif));
    EXPECT_EQ(svc_.caminhosIniciais.last(), pasta_->path());

    // Open: the desktop's program gets the file.
    Controle<QPushButton>(w, "cmdEditarFoto")->click();
    ASSERT_EQ(svc_.abertos.size(), 1);
    EXPECT_EQ(svc_.abertos[0], QUrl::fromLocalFile(foto));

    // Delete: No keeps it; Yes deletes it and empties the boxes; the number stays.
    svc_.respostas.enqueue(Resposta::Nao);
    Controle<QPushButton>(w, "cmdFotoExcluirPeq")->click();
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.mensagens[0].texto, "Tem certeza que quer excluir a foto ?");
    EXPECT_EQ(svc_.mensagens[0].titulo, "   Vestrel");
    EXPECT_EQ(svc_.mensagens[0].botoes, Botoes::SimNao);
    EXPECT_TRUE(QFileInfo::exists(foto));
    svc_.respostas.enqueue(Resposta::Sim);
    Controle<QPushButton>(w, "cmdFotoExcluirPeq")->click();
    EXPECT_FALSE(QFileInfo::exists(foto));
    EXPECT_TRUE(Controle<PainelMovel>(w, "picFoto")->Imagem().isNull());
    EXPECT_EQ(Controle<QLabel>(w, "lblFotoNum")->text(), "3");
    // A missing photo: deleting and opening do nothing more than the question.
    svc_.respostas.enqueue(Resposta::Sim);
    Controle<QPushButton>(w, "cmdFotoExcluirPeq")->click();
    Controle<QPushButton>(w, "cmdEditarFoto")->click();
    EXPECT_EQ(svc_.mensagens.size(), 3);
    EXPECT_EQ(svc_.abertos.size(), 1);
}

TEST_F(FotosJanelaTeste, TamanhoAlternaSemLerOArquivoDeNovo) {
    auto& w = CarregaComPessoas();
    ASSERT_TRUE(Quadro_Teste(400, 300).save(Pasta_Fotos + "/00007P01.jpg", "BMP"));
    w.Fotos().Mostra_Foto(1);
    EXPECT_EQ(Controle<PainelMovel>(w, "picFoto")->size(), QSize(137, 103));
    // The file goes away: the switch still shows the picture held in the work box.
    QFile::remove(Pasta_Fotos + "/00007P01.jpg");
    Controle<QPushButton>(w, "cmdFotoTam")->click();
    EXPECT_EQ(w.Fotos().Tag_FotoTam, "&G Pequena");
    EXPECT_TRUE(Controle<PainelMovel>(w, "picFoto")->isHidden());
    EXPECT_FALSE(Controle<PainelMovel>(w, "picFotoGrande")->isHidden());
    EXPECT_EQ(Controle<PainelMovel>(w, "picFotoGrande")->size(), QSize(378, 284));
    EXPECT_FALSE(Controle<PainelMovel>(w, "picFotoGrande")->Imagem().isNull());
    Controle<QPushButton>(w, "cmdFotoTam")->click();
    EXPECT_EQ(w.Fotos().Tag_FotoTam, "&Grande");
    EXPECT_FALSE(Controle<PainelMovel>(w, "picFoto")->isHidden());
    EXPECT_EQ(Controle<PainelMovel>(w, "picFoto")->size(), QSize(137, 103));
    // With the small box configured, the next person returns to it.
    Controle<QPushButton>(w, "cmdFotoTam")->click();
    Mostra(0);
    EXPECT_EQ(w.Fotos().Tag_FotoTam, "&Grande");
    EXPECT_FALSE(Controle<PainelMovel>(w, "picFoto")->isHidden());
    EXPECT_TRUE(Controle<PainelMovel>(w, "picFotoGrande")->isHidden());
}

TEST_F(FotosJanelaTeste, AutocorteDeArquivoEFalhaDeLeitura) {
    auto& w = CarregaComPessoas();
    Config().cortar_foto_autocortar = 1;
    Config().cortar_foto_x = 5;
    Config().cortar_foto_y = 6;
    Config().cortar_foto_larg = 30;
    Config().cortar_foto_alt = 20;
    svc_.caminhos.enqueue(Arquivo_Imagem("origem.bmp", "BMP"));
    Controle<QPushButton>(w, "cmdFotoPeq")->click();
    const QString foto = Pasta_Fotos + "/00007P01.jpg";
    EXPECT_EQ(Formato(foto), "jpeg");
    EXPECT_EQ(QImage(foto).size(), QSize(30, 20));
    EXPECT_EQ(Origem_Lida(w.Fotos().Imagem_pic2), QPoint(5, 6));

    // Not a picture: said, and the photo stays.
    const QByteArray antes = Bytes(foto);
    const QString texto = Caminho("nota.jpg");
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("texto");
    }
    svc_.caminhos.enqueue(texto);
    Controle<QPushButton>(w, "cmdFotoPeq")->click();
    EXPECT_TRUE(svc_.Mostrou("não é uma imagem"));
    EXPECT_EQ(Bytes(foto), antes);
}

TEST_F(FotosJanelaTeste, NovaPessoaComecaNaFoto1ESoRecebeFotoDepoisDeGravada) {
    auto& w = CarregaComPessoas();
    Controle<QPushButton>(w, "cmdFotoProx")->click();
    Controle<QPushButton>(w, "cmdNovo")->click();
    EXPECT_EQ(Controle<QLabel>(w, "lblFotoNum")->text(), "1");

    // The save is refused (no name): neither a file nor a capture writes a photo.
    svc_.caminhos.enqueue(Arquivo_Gif());
    Controle<QPushButton>(w, "cmdFotoPeq")->click();
    Controle<QPushButton>(w, "cmdFotoJanela")->click();
    Controle<QPushButton>(w, "cmdFotoCapturar")->click();
    EXPECT_TRUE(Fotos().isEmpty());
    EXPECT_FALSE(Controle<QFrame>(w, "picMolduraCaptura")->isHidden());  // the capture window stays open
    EXPECT_TRUE(Controle<QLabel>(w, "lblNseq")->text().isEmpty());       // still the new person

    // With a name the save goes through and the capture becomes person 8's photo 1.
    Controle<QLineEdit>(w, "txtNome")->setText("Carla");
    Controle<QPushButton>(w, "cmdFotoCapturar")->click();
    EXPECT_EQ(Controle<QLabel>(w, "lblNseq")->text(), QStringLiteral("8"));
    EXPECT_EQ(Fotos(), QStringList{"00008P01.jpg"});
    EXPECT_TRUE(Controle<QFrame>(w, "picMolduraCaptura")->isHidden());
}

TEST_F(FotosJanelaTeste, CapturaCortadaOuInteiraSubstituiAFoto) {
    auto& w = CarregaComPessoas();
    w.Fotos().Ajusta_Tam_JanelaWeb();
    EXPECT_EQ(Config().Tamanho_WebCam, "320 x 240");
    // The defaults 137 x 161: the capture window lies on the small photo box.
    EXPECT_EQ(Controle<QLabel>(w, "ezVidCap1")->geometry(), QRect(2, 2, 137, 161));
    EXPECT_EQ(Controle<QFrame>(w, "picMolduraCaptura")->geometry(),
              QRect(Controle<PainelMovel>(w, "picFoto")->pos(), QSize(141, 165)));

    const QString foto = Pasta_Fotos + "/00007P01.jpg";
    const QString quadro = Pasta_Dados + "capt_temp.bmp";
    for (bool inteiro : {false, true, false}) {
        SCOPED_TRACE(inteiro);
        Config().web_cam_janela = inteiro;
        Controle<QPushButton>(w, "cmdFotoJanela")->click();
        EXPECT_FALSE(Controle<QFrame>(w, "picMolduraCaptura")->isHidden());
        EXPECT_TRUE(Controle<QPushButton>(w, "cmdFotoCapturar")->isEnabled());
        EXPECT_TRUE(Controle<QPushButton>(w, "cmdFotoFonte")->isEnabled());
        EXPECT_TRUE(camera_.estado.previa);

        Controle<QPushButton>(w, "cmdFotoCapturar")->click();
        EXPECT_TRUE(Controle<QFrame>(w, "picMolduraCaptura")->isHidden());
        EXPECT_FALSE(Controle<QPushButton>(w, "cmdFotoCapturar")->isEnabled());
        EXPECT_FALSE(camera_.estado.previa);
        if (inteiro) {
            EXPECT_TRUE(Bytes(foto).startsWith("BM"));
            EXPECT_EQ(Bytes(foto), Bytes(quadro));
            EXPECT_EQ(w.Fotos().Imagem_pic2.size(), QSize(320, 240));
        } else {
            EXPECT_EQ(Formato(foto), "jpeg");
            EXPECT_EQ(QImage(foto).size(), QSize(137, 161));
            EXPECT_EQ(Origem_Lida(w.Fotos().Imagem_pic2), QPoint(93, 41));
        }
        EXPECT_FALSE(Controle<PainelMovel>(w, "picFoto")->Imagem().isNull());
    }
    EXPECT_EQ(Fotos(), QStringList{"00007P01.jpg"});
    EXPECT_TRUE(svc_.mensagens.isEmpty());

    // The source button: no driver dialog here, and it says so.
    Controle<QPushButton>(w, "cmdFotoJanela")->click();
    Controle<QPushButton>(w, "cmdFotoFonte")->click();
    EXPECT_TRUE(svc_.Mostrou("não está disponível"));

    // Another size: the window is centred in the client area.
    Config().web_cam_janela = false;
    Config().web_cam_janela_larg = 200;
    Config().web_cam_janela_alt = 150;
    w.Fotos().Ajusta_Tam_JanelaWeb();
    EXPECT_EQ(Controle<QFrame>(w, "picMolduraCaptura")->size(), QSize(204, 154));
    EXPECT_EQ(Controle<QFrame>(w, "picMolduraCaptura")->pos(),
              QPoint((Controle<QWidget>(w, "frmEntrada_area")->width() - 204) / 2,
                     (Controle<QWidget>(w, "frmEntrada_area")->height() - 154) / 2));
}

TEST_F(FotosJanelaTeste, SemCameraAJanelaDeCapturaDizENaoOfereceCapturarNemFonte) {
    camera_.estado.disponivel = false;
    ASSERT_NO_FATAL_FAILURE(MostraComPessoas());
    frmEntrada& w = *janela_;
    auto* janela = Controle<QPushButton>(w, "cmdFotoJanela");
    auto* moldura = Controle<QFrame>(w, "picMolduraCaptura");
    auto* video = Controle<QLabel>(w, "ezVidCap1");
    auto* capturar = Controle<QPushButton>(w, "cmdFotoCapturar");
    auto* fonte = Controle<QPushButton>(w, "cmdFotoFonte");
    auto* nome = Controle<QLineEdit>(w, "txtNome");
    QTest::mouseClick(janela, Qt::LeftButton);
    EXPECT_TRUE(moldura->isVisible());
    EXPECT_TRUE(video->isVisible());
    EXPECT_EQ(video->text().toStdString(), "Nenhuma câmera encontrada");
    EXPECT_FALSE(capturar->isEnabled());
    EXPECT_FALSE(fonte->isEnabled());
    // Neither the buttons nor Alt+C reach the camera.
    QTest::mouseClick(capturar, Qt::LeftButton);
    QTest::mouseClick(fonte, Qt::LeftButton);
    nome->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nome->hasFocus(); }));
    QTest::keyClick(nome, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(camera_.estado.quadros_pedidos, 0);
    EXPECT_TRUE(moldura->isVisible());
    EXPECT_TRUE(Fotos().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Pasta_Dados + "capt_temp.bmp"));
    EXPECT_TRUE(svc_.mensagens.isEmpty());

    // Closed, and with the webcam switched off, the window button does nothing at all.
    QTest::mouseClick(janela, Qt::LeftButton);
    EXPECT_TRUE(moldura->isHidden());
    Config().usar_web_cam = false;
    QTest::mouseClick(janela, Qt::LeftButton);
    EXPECT_TRUE(moldura->isHidden());
    EXPECT_FALSE(capturar->isEnabled());
}

// A delete killed between its commit and the removal of the photos leaves them behind. The next
// person given that number starts without them: none on disk, none on screen.
TEST_F(FotosJanelaTeste, NovaPessoaNaoHerdaFotoDeExclusaoInterrompida) {
    const QString banco = BancoAnaEBruno();
    const QString fotos = Pasta_Fotos_Banco(banco);
    ASSERT_TRUE(QDir().mkpath(fotos));
    for (const char* nome : {"00001P01.jpg", "00002P01.jpg", "00002P02.jpg"})
        ASSERT_TRUE(Quadro_Teste().save(fotos + QLatin1Char('/') + QLatin1String(nome), "JPG"));
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // Another program deletes Bruno and is killed right after the delete is committed.
        const db::Conexao con = Conecta(banco);
        db::Transacao transacao(con, true);
        con.Executar(QStringLiteral("DELETE FROM CLIENTES_GRUPOS WHERE numero_cliente = 2"));
        con.Executar(QStringLiteral("DELETE FROM OCORRENCIAS WHERE numero_cliente = 2"));
        con.Executar(QStringLiteral("DELETE FROM CLIENTES WHERE numero = 2"));
        transacao.Confirmar();
        raise(SIGKILL);
        _exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(estado));
    ASSERT_EQ(Fotos_Pessoa(fotos, 2).size(), 2);

    frmEntrada& w = Abre(banco);
    QTest::mouseClick(Controle<QPushButton>(w, "cmdNovo"), Qt::LeftButton);
    auto* nome = Controle<QLineEdit>(w, "txtNome");
    nome->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nome->hasFocus(); }));
    QTest::keyClicks(nome, QStringLiteral("CARLA"));
    QTest::keyClick(nome, Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(Controle<QLabel>(w, "lblNseq")->text(), QStringLiteral("2"));  // saved, with number 2
    EXPECT_EQ(Valor(QStringLiteral("SELECT nome FROM CLIENTES WHERE numero = 2")).toString(), "CARLA");
    EXPECT_TRUE(Fotos_Pessoa(fotos, 2).isEmpty());
    EXPECT_EQ(Fotos(), QStringList{"00001P01.jpg"});  // Ana's photo stays
    QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegPri"), Qt::LeftButton);
    EXPECT_FALSE(Controle<PainelMovel>(w, "picFoto")->Imagem().isNull());
    QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegUlt"), Qt::LeftButton);
    ASSERT_EQ(nome->text(), "CARLA");
    EXPECT_TRUE(Controle<PainelMovel>(w, "picFoto")->Imagem().isNull());
    EXPECT_TRUE(w.Fotos().Imagem_pic2.isNull());
}

// An import killed before its commit leaves its photos in the work folder: one of a person it
// committed earlier, and many of numbers no person holds. While another program has the register
// open, the open gives only the committed one its name, and a new person's save takes away only
// what stands at her own number; the next open with the register alone finishes the rest.
TEST_F(FotosJanelaTeste, ImportacaoMortaConcluidaNaAberturaENaoNoSalvar) {
    const QString banco = BancoAnaEBruno();
    const QString fotos = Pasta_Fotos_Banco(banco);
    const QString trabalho = Pasta_Fotos_Importando(fotos);
    ASSERT_TRUE(QDir().mkpath(trabalho));
    const QString modelo = trabalho + QStringLiteral("/00002P01.jpg");
    ASSERT_TRUE(Quadro_Teste().save(modelo, "JPG"));
    for (int n = 3; n <= 202; ++n)
        ASSERT_TRUE(QFile::copy(modelo, trabalho + QLatin1Char('/') + Arquivo_Foto(n, 1)));
    const auto deixadas = [&] { return QDir(trabalho).entryList(QDir::Files, QDir::Name); };
    const auto grava_nova = [&](frmEntrada& w, const QString& nome) {
        QTest::mouseClick(Controle<QPushButton>(w, "cmdNovo"), Qt::LeftButton);
        auto* caixa = Controle<QLineEdit>(w, "txtNome");
        caixa->setFocus();
        QTest::keyClicks(caixa, nome);
        QTest::keyClick(caixa, Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CLIENTES WHERE nome = ?"), {nome}).toInt(), 1);
        return Controle<QLabel>(w, "lblNseq")->text().toLongLong();
    };

    {
        const db::Conexao outro = Conecta(banco);  // another program: its import may be running
        frmEntrada& w = Abre(banco);
        EXPECT_EQ(Fotos(), QStringList{"00002P01.jpg"});
        ASSERT_EQ(deixadas().size(), 200);
        EXPECT_EQ(grava_nova(w, QStringLiteral("CARLA")), 3);
        EXPECT_TRUE(Fotos_Pessoa(fotos, 3).isEmpty());
        EXPECT_TRUE(Controle<PainelMovel>(w, "picFoto")->Imagem().isNull());
        // The save touched her own number and nothing else.
        const QStringList depois = deixadas();
        EXPECT_EQ(depois.size(), 199);
        EXPECT_FALSE(depois.contains(QStringLiteral("00003P01.jpg")));
        janela_.reset();
        Fecha_Banco();
    }

    frmEntrada& w = Abre(banco);
    EXPECT_FALSE(QFileInfo::exists(trabalho));
    EXPECT_EQ(Fotos(), QStringList{"00002P01.jpg"});
    EXPECT_EQ(grava_nova(w, QStringLiteral("DORA")), 4);
    EXPECT_TRUE(Fotos_Pessoa(fotos, 4).isEmpty());
    // The register is held by this window alone again: another program may open it.
    EXPECT_NO_THROW(Conecta(banco).Fechar());
    QTRY_VERIFY_WITH_TIMEOUT(Pastas_Fotos_Concluir(fotos).isEmpty(), 30000);
    EXPECT_FALSE(w.Concluindo_Fotos());
    EXPECT_EQ(Fotos(), QStringList{"00002P01.jpg"});
}

// The open of a register whose photo folder holds what a killed import left (here 100 people
// committed, 1000 photos) does not finish them before the window is up: the window is painted
// first, the banner shows the count while photos still wait, and then every one is in place.
TEST_F(FotosJanelaTeste, ImportacaoMortaConcluidaDepoisDeAJanelaAparecer) {
    const QString banco = NovoBanco();
    {
        auto con = Conecta(banco);
        con.Executar(QStringLiteral("BEGIN"));
        for (int n = 1; n <= 100; ++n)
            InserePessoa(con, n, QStringLiteral("P%1").arg(n));
        con.Executar(QStringLiteral("COMMIT"));
    }
    const QString fotos = Pasta_Fotos_Banco(banco);
    const QString trabalho = Pasta_Fotos_Importando(fotos);
    ASSERT_TRUE(QDir().mkpath(trabalho));
    for (int n = 1; n <= 1000; ++n) {
        QFile f(trabalho + QLatin1Char('/') + Arquivo_Foto(n, 1));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("importada " + QByteArray::number(n));
    }
    const auto esperando = [&] {
        int total = 0;
        const QStringList pastas = Pastas_Fotos_Concluir(fotos) + QStringList{trabalho};
        for (const QString& pasta : pastas)
            total += QDir(pasta).entryList(QDir::Files).size();
        return total;
    };

    frmEntrada& w = Carrega(banco);
    EXPECT_EQ(esperando(), 1000);
    int naPrimeiraPintura = -1;
    QList<int> comBanner;  // photos waiting each time the banner was painted
    Espia_Eventos janela(&w, QEvent::Paint, [&] {
        if (naPrimeiraPintura < 0)
            naPrimeiraPintura = esperando();
    });
    auto* banner = Controle<QLabel>(w, "picMens");
    Espia_Eventos faixa(banner, QEvent::Paint, [&] { comBanner << esperando(); });
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTRY_VERIFY_WITH_TIMEOUT(esperando() == 0 && !w.Concluindo_Fotos(), 30000);

    EXPECT_EQ(naPrimeiraPintura, 1000);
    EXPECT_TRUE(std::any_of(comBanner.begin(), comBanner.end(), [](int n) { return n > 0 && n < 1000; }))
        << "the banner was not painted halfway";
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(esperando(), 0);
    EXPECT_TRUE(Pastas_Fotos_Concluir(fotos).isEmpty());
    const QStringList finais = QDir(fotos).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    EXPECT_EQ(finais.size(), 100);
    EXPECT_EQ(Bytes(fotos + QStringLiteral("/00100P01.jpg")), "importada 100");
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
}

// Alt+I with a path that is no regular file, or a file too large to be a photo: said at once,
// the window keeps answering and the photo stays as it was.
TEST_F(FotosJanelaTeste, FotoDeFifoOuDispositivoNaoPrendeAJanela) {
    ASSERT_NO_FATAL_FAILURE(MostraComPessoas());
    frmEntrada& w = *janela_;
    const QString foto = Pasta_Fotos + "/00007P01.jpg";
    ASSERT_TRUE(Quadro_Teste(40, 30).save(foto, "JPG"));
    const QByteArray antes = Bytes(foto);
    const Caminhos_Ruins ruins(pasta_->path());
    ASSERT_TRUE(ruins.ok);
    auto* nome = Controle<QLineEdit>(w, "txtNome");
    for (const auto& [caso, caminho] : ruins.Casos()) {
        SCOPED_TRACE(caso.toStdString());
        Guarda_Fifo guarda(ruins.fifo);
        svc_.mensagens.clear();
        svc_.caminhos.enqueue(caminho);
        nome->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return nome->hasFocus(); }));
        QTest::keyClick(nome, Qt::Key_I, Qt::AltModifier);
        EXPECT_FALSE(guarda.Preso());
        EXPECT_TRUE(svc_.Mostrou("não é uma imagem")) << svc_.UltimaMensagem().toStdString();
        EXPECT_EQ(Bytes(foto), antes);
    }
}

// A picture file cut short, chosen as the photo from the name box with Alt+I: the window says the
// picture is incomplete and the photo stays as it was; nothing else is written. A person whose
// stored photo is cut short shows an empty box, and such a logo shows no logo.
TEST_F(FotosJanelaTeste, FotoCortadaRecusadaComMensagemENadaGravado) {
    ASSERT_NO_FATAL_FAILURE(MostraComPessoas());
    frmEntrada& w = *janela_;
    const QString foto = Pasta_Fotos + "/00007P01.jpg";
    ASSERT_TRUE(Quadro_Teste(40, 30).save(foto, "JPG"));
    const QByteArray antes = Bytes(foto);
    auto* nome = Controle<QLineEdit>(w, "txtNome");
    auto* caixa = Controle<PainelMovel>(w, "picFoto");
    for (const Imagem_Cortada& c : Imagens_Cortadas()) {
        if (c.inteira)
            continue;
        SCOPED_TRACE(c.nome);
        const QString escolhido = Caminho("cortada.jpg");
        QFile::remove(escolhido);
        {
            QFile f(escolhido);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        svc_.mensagens.clear();
        svc_.caminhos.enqueue(escolhido);
        nome->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return nome->hasFocus(); }));
        QTest::keyClick(nome, Qt::Key_I, Qt::AltModifier);
        ASSERT_EQ(svc_.mensagens.size(), 1);
        EXPECT_EQ(svc_.UltimaMensagem(),
                  QStringLiteral("O arquivo %1 não é uma imagem que o programa consiga ler: "
                                 "a imagem está incompleta (o arquivo termina antes do fim "
                                 "dela).")
                      .arg(escolhido));
        EXPECT_EQ(Bytes(foto), antes);
        EXPECT_EQ(Fotos(), QStringList{"00007P01.jpg"});

        // Stored as the photo by another way, it is shown as none; as the logo, no logo.
        QFile::remove(foto);
        ASSERT_TRUE(QFile::copy(escolhido, foto));
        QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegPri"), Qt::LeftButton);
        QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegUlt"), Qt::LeftButton);
        ASSERT_EQ(nome->text(), "Bruno");
        EXPECT_TRUE(caixa->Imagem().isNull());
        Config().arquivo_logo = escolhido;
        w.Carrega_Logo();
        EXPECT_TRUE(w.Logo().isNull());
        QFile::remove(foto);
        ASSERT_TRUE(Quadro_Teste(40, 30).save(foto, "JPG"));
    }
}

// The same paths where the window reads a picture by itself: a person's photo file that is one
// of them shows an empty box as the person is shown, a logo that is one shows no logo; nothing
// is said and the window keeps answering.
TEST_F(FotosJanelaTeste, FotoGuardadaOuLogoQueNaoEArquivoDeImagemNaoPrendeAJanela) {
    ASSERT_NO_FATAL_FAILURE(MostraComPessoas());
    frmEntrada& w = *janela_;
    const Caminhos_Ruins ruins(pasta_->path());
    ASSERT_TRUE(ruins.ok);
    const QString foto = Pasta_Fotos + "/00007P01.jpg";
    const QString logoBom = Caminho("logo.bmp");
    ASSERT_TRUE(Quadro_Teste(40, 30).save(logoBom, "BMP"));
    for (const auto& [caso, caminho] : ruins.Casos()) {
        SCOPED_TRACE(caso.toStdString());
        svc_.mensagens.clear();
        QFile::remove(foto);
        ASSERT_TRUE(QFile::link(caminho, foto));
        {
            Guarda_Fifo guarda(ruins.fifo);
            QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegPri"), Qt::LeftButton);
            QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegUlt"), Qt::LeftButton);
            EXPECT_FALSE(guarda.Preso());
        }
        ASSERT_EQ(Controle<QLineEdit>(w, "txtNome")->text(), "Bruno");
        EXPECT_TRUE(Controle<PainelMovel>(w, "picFoto")->Imagem().isNull());
        EXPECT_TRUE(w.Fotos().Imagem_pic2.isNull());

        Config().arquivo_logo = logoBom;
        w.Carrega_Logo();
        ASSERT_FALSE(w.Logo().isNull());
        Config().arquivo_logo = caminho;
        {
            Guarda_Fifo guarda(ruins.fifo);
            w.Carrega_Logo();
            EXPECT_FALSE(guarda.Preso());
        }
        EXPECT_TRUE(w.Logo().isNull());
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    }
}

// A phone's portrait (EXIF orientation 1, 3, 6 or 8) stands upright in the photo box when it is
// chosen and when it is shown again, while the photo file keeps the chosen file's bytes; the
// logo stands upright too.
TEST_F(FotosJanelaTeste, RetratoDoCelularApareceEmPe) {
    ASSERT_NO_FATAL_FAILURE(MostraComPessoas());
    frmEntrada& w = *janela_;
    const QString foto = Pasta_Fotos + "/00007P01.jpg";
    auto* nome = Controle<QLineEdit>(w, "txtNome");
    auto* caixa = Controle<PainelMovel>(w, "picFoto");
    for (int orientacao : Orientacoes_Exif) {
        SCOPED_TRACE(orientacao);
        const QString escolhido = Caminho(QStringLiteral("celular%1.jpg").arg(orientacao));
        ASSERT_TRUE(Grava_Jpeg_Orientado(escolhido, orientacao));
        svc_.mensagens.clear();
        svc_.caminhos.enqueue(escolhido);
        nome->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return nome->hasFocus(); }));
        QTest::keyClick(nome, Qt::Key_I, Qt::AltModifier);
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        EXPECT_EQ(Bytes(foto), Bytes(escolhido));
        EXPECT_EQ(caixa->size(), QSize(121, 161));  // 30 x 40 fitted into 137 x 161
        EXPECT_EQ(Canto_Vermelho(caixa->Imagem()), 0);

        QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegPri"), Qt::LeftButton);
        QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegUlt"), Qt::LeftButton);
        ASSERT_EQ(nome->text(), "Bruno");
        EXPECT_EQ(caixa->size(), QSize(121, 161));
        EXPECT_EQ(Canto_Vermelho(caixa->Imagem()), 0);

        Config().arquivo_logo = escolhido;
        w.Carrega_Logo();
        EXPECT_GT(w.Logo().height(), w.Logo().width());
        EXPECT_EQ(Canto_Vermelho(w.Logo()), 0);
    }
}

// A photo that does not fit on the disk: the message says the disk may be full, and the old
// photo stays whole.
TEST_F(FotosJanelaTeste, FotoSemEspacoNoDiscoDizQueODiscoPodeEstarCheio) {
    auto& w = CarregaComPessoas();
    const QString foto = Pasta_Fotos + "/00007P01.jpg";
    ASSERT_TRUE(Quadro_Teste(40, 30).save(foto, "JPG"));
    const QByteArray antes = Bytes(foto);
    QImage grande(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < grande.height(); ++y)
        for (int x = 0; x < grande.width(); ++x)
            grande.setPixel(x, y, qRgb((x * 7 + y) % 256, (x ^ y) % 256, (x * y) % 256));
    const QString escolhido = Caminho("grande.jpg");
    ASSERT_TRUE(grande.save(escolhido, "JPG", 95));
    ASSERT_GT(QFileInfo(escolhido).size(), 64 * 1024);
    for (int autocortar : {0, 1}) {
        SCOPED_TRACE(autocortar);
        Config().cortar_foto_autocortar = autocortar;
        Config().cortar_foto_larg = 1600;
        Config().cortar_foto_alt = 1200;
        svc_.mensagens.clear();
        svc_.caminhos.enqueue(escolhido);
        {
            Limite_Arquivo limite(16 * 1024);
            QTest::mouseClick(Controle<QPushButton>(w, "cmdFotoPeq"), Qt::LeftButton);
        }
        ASSERT_EQ(svc_.mensagens.size(), 1);
        EXPECT_TRUE(svc_.Mostrou("o disco pode estar cheio")) << svc_.UltimaMensagem().toStdString();
        EXPECT_FALSE(svc_.Mostrou("desconhecido") || svc_.Mostrou("Unknown"))
            << svc_.UltimaMensagem().toStdString();
        EXPECT_EQ(Bytes(foto), antes);
        EXPECT_EQ(Fotos(), QStringList{"00007P01.jpg"});
    }
}

// Started without a register (none at the path given, or a file that is no register), then one
// opened: the webcam window still says there is no camera.
TEST_F(FotosJanelaTeste, SemCameraAJanelaDizMesmoComORegistroAbertoDepois) {
    camera_.estado.disponivel = false;
    const QString banco = NovoBanco();
    {
        auto con = Conecta(banco);
        InserePessoa(con, 1, QStringLiteral("Ana"));
    }
    const QString lixo = Caminho("lixo.dbk");
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x7f'));
    }
    for (const QString& inicial : {Caminho("nao_existe.dbk"), lixo}) {
        SCOPED_TRACE(inicial.toStdString());
        Fecha_Banco();
        frmEntrada& w = Abre(inicial);
        ASSERT_FALSE(Banco_Aberto);
        svc_.caminhos.enqueue(banco);
        Controle<QAction>(w, "mnu_arquivo_Abrir")->trigger();
        ASSERT_TRUE(Banco_Aberto);
        Mostra(0);
        auto* nome = Controle<QLineEdit>(w, "txtNome");
        nome->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return nome->hasFocus(); }));
        QTest::keyClick(nome, Qt::Key_W, Qt::AltModifier);  // the webcam window
        auto* video = Controle<QLabel>(w, "ezVidCap1");
        EXPECT_TRUE(Controle<QFrame>(w, "picMolduraCaptura")->isVisible());
        EXPECT_TRUE(video->isVisible());
        EXPECT_EQ(video->text().toStdString(), "Nenhuma câmera encontrada");
        EXPECT_FALSE(Controle<QPushButton>(w, "cmdFotoCapturar")->isEnabled());
    }
}

}  // namespace
}  // namespace vestrel::teste
