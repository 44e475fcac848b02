// The designer's picture commands: the test photo of a FOTO object, the trips of the background
// and of an IMAGEM object to an outside image editor (a stub editor script that records how it
// was started), and choosing and deleting the background.

#include "core/Arquivo_Imagem.h"
#include "core/Numeros.h"
#include "core/Pastas.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/ui/ServicosQt.h"
#include "designer/editor/Superficie_Desenho.h"
#include "designer/model/Imagens_Cartao.h"
#include "support/Arquivos_Teste.h"
#include "support/Imagens_Cortadas.h"
#include "support/Imagens_Ruins.h"
#include "support/ServicosRepassados.h"
#include "test_desenho_apoio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <functional>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

QImage Cheia(int w, int h, QColor cor) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    return img;
}

QString Grava_Imagem(const QString& caminho, const QImage& img, const char* formato = nullptr) {
    EXPECT_TRUE(img.save(caminho, formato)) << caminho.toStdString();
    return caminho;
}

class ImagensDesenho : public DesenhoTeste {
protected:
    void SetUp() override {
        DesenhoTeste::SetUp();
        arquivo_ = Caminho(QStringLiteral("img.vcb"));
        Abre_Janela();
        svc_.caminhos.enqueue(arquivo_);
        svc_.textos.enqueue(QStringLiteral("85x54"));
        J().Novo_Cartao();
        ASSERT_FALSE(Filho<QWidget>(J(), "picGrande")->isHidden());
        J().Cartao_Atual().Modelo_Papel = arquivo_;  // no paper-model warning when saving
        svc_.mensagens.clear();
        svc_.caminhosIniciais.clear();
    }

    void Cria(const char* chave) { J().Botao_Objeto(QLatin1String(chave))->trigger(); }
    void Seleciona(int i) {
        J().Cartao_Atual().Objeto_Atual = static_cast<int16_t>(i);
        J().Mostra_Propriedades(false);
    }
    // The colour at the middle and at the top-left corner of object i's box on the surface.
    QColor Meio(int i) {
        const QImage& caixa = J().Superficie()->Imagem_Objeto(i);
        return caixa.pixelColor(caixa.width() / 2, caixa.height() / 2);
    }
    QColor Canto(int i) { return J().Superficie()->Imagem_Objeto(i).pixelColor(1, 1); }
    QColor Marcador() { return CorParaQColor(J().Cor_Marca_Foto); }

    QString arquivo_;
};

// ---------------------------------------------------------------------------------------
// Test photo

TEST_F(ImagensDesenho, FotoDaPessoaAtual) {
    Pasta_Fotos = Caminho(QStringLiteral("fotos"));
    QDir().mkpath(Pasta_Fotos);
    Grava_Imagem(Caminho_Foto(Pasta_Fotos, 7, 2), Cheia(40, 40, QColor(200, 0, 0)), "JPG");
    Cria("FOTO");
    const int foto = J().Cartao_Atual().Objeto_Atual;
    J().Alterou_Cartao(false);
    ASSERT_FALSE(Filho<QGroupBox>(J(), "fraFoto")->isHidden());

    const QString semFoto = QStringLiteral("A Pessoa atual não tem foto para ser usada neste teste.");
    const struct {
        std::optional<int> numero;
        int fotoNum;
        bool mostra;
    } casos[] = {
        {std::nullopt, 1, false},  // no person shown
        {7, 1, false},             // the person has no photo 1
        {8, 2, false},             // another person's photo number
        {7, 2, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero.value_or(-1) * 100 + c.fotoNum);
        principal_.numero = c.numero;
        principal_.foto = c.fotoNum;
        svc_.mensagens.clear();
        Filho<QPushButton>(J(), "cmdFotoAtualTeste")->click();
        if (!c.mostra) {
            ASSERT_EQ(svc_.mensagens.size(), 1);
            EXPECT_EQ(svc_.mensagens[0].texto, semFoto);
            EXPECT_EQ(svc_.mensagens[0].titulo, Titulo_Programa());
            EXPECT_EQ(svc_.mensagens[0].botoes, Botoes::Ok);
            EXPECT_TRUE(J().Foto_Teste().isNull());
            continue;
        }
        EXPECT_TRUE(svc_.mensagens.isEmpty());
        ASSERT_FALSE(J().Foto_Teste().isNull());
        EXPECT_NEAR(Meio(foto).red(), 200, 12);
    }
    // Shown only: the card is neither changed nor does the photo reach the file.
    EXPECT_FALSE(J().Cartao_Alterado());
}

TEST_F(ImagensDesenho, FotoDeArquivoProporcionalOuEsticada) {
    // A wide photo in the 60 x 80 box: kept in proportion it leaves the box's colour above and
    // below; stretched it covers the whole box.
    const QString largo =
        Grava_Imagem(Caminho(QStringLiteral("largo.bmp")), Cheia(120, 40, QColor(0, 0, 210)));
    Cria("FOTO");
    const int foto = J().Cartao_Atual().Objeto_Atual;
    J().Alterou_Cartao(false);
    Pasta_Fotos = Caminho(QStringLiteral("fotos"));
    for (bool prop : {true, false}) {
        SCOPED_TRACE(prop);
        Config().imagem_prop = prop;
        svc_.caminhos.enqueue(largo);
        Filho<QPushButton>(J(), "cmdFotoRealTeste")->click();
        EXPECT_EQ(svc_.caminhosIniciais.last(), Pasta_Fotos);
        EXPECT_NEAR(Meio(foto).blue(), 210, 12);
        if (prop)
            EXPECT_EQ(Canto(foto), Marcador());
        else
            EXPECT_NEAR(Canto(foto).blue(), 210, 12);
    }
    EXPECT_FALSE(J().Cartao_Alterado());

    // Remembering the folder follows the setting; a cancel or an unreadable file changes nothing.
    Config().pasta_busca_imagens = QStringLiteral("/antes");
    Config().pasta_busca_imagens_lembrar = false;
    svc_.caminhos.enqueue(largo);
    Filho<QPushButton>(J(), "cmdFotoRealTeste")->click();
    EXPECT_EQ(Config().pasta_busca_imagens, QStringLiteral("/antes"));
    Config().pasta_busca_imagens_lembrar = true;
    svc_.caminhos.enqueue(largo);
    Filho<QPushButton>(J(), "cmdFotoRealTeste")->click();
    EXPECT_EQ(Config().pasta_busca_imagens, Pasta_do_Arquivo(largo));

    const QImage antes = J().Foto_Teste();
    Filho<QPushButton>(J(), "cmdFotoRealTeste")->click();  // cancelled
    const QString ruim = Caminho(QStringLiteral("ruim.jpg"));
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é uma foto");
    f.close();
    svc_.mensagens.clear();
    svc_.caminhos.enqueue(ruim);
    Filho<QPushButton>(J(), "cmdFotoRealTeste")->click();
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Não foi possível ler a imagem ") + ruim);
    EXPECT_EQ(J().Foto_Teste(), antes);
}

TEST_F(ImagensDesenho, FotoFicticiaAlternaEAcompanhaOutraFoto) {
    Cria("FOTO");
    const int a = J().Cartao_Atual().Objeto_Atual;
    Cria("FOTO");
    const int b = J().Cartao_Atual().Objeto_Atual;
    J().Alterou_Cartao(false);
    Seleciona(a);
    ASSERT_EQ(Meio(a), Marcador());

    Filho<QPushButton>(J(), "cmdFotoTeste")->click();
    EXPECT_TRUE(J().Foto_Ficticia_Ativa);
    EXPECT_NE(Meio(a), Marcador());
    // The sample is stretched over the whole box.
    EXPECT_NE(Canto(a), Marcador());
    // Another photo box, once redrawn, shows the same test photo.
    Seleciona(b);
    J().Escreve_Objeto(b, false);
    EXPECT_EQ(J().Superficie()->Imagem_Objeto(b).pixelColor(30, 40),
              J().Superficie()->Imagem_Objeto(a).pixelColor(30, 40));

    // Second click: the selected box loses it and the test photo is forgotten.
    Filho<QPushButton>(J(), "cmdFotoTeste")->click();
    EXPECT_FALSE(J().Foto_Ficticia_Ativa);
    EXPECT_TRUE(J().Foto_Teste().isNull());
    EXPECT_EQ(Meio(b), Marcador());
    EXPECT_FALSE(J().Cartao_Alterado());

    // A cleared design forgets the photo but not the switch: the next click only turns it off.
    Filho<QPushButton>(J(), "cmdFotoTeste")->click();
    svc_.caminhos.enqueue(Caminho(QStringLiteral("outro.vcb")));
    svc_.textos.enqueue(QStringLiteral("85x54"));
    J().Novo_Cartao();
    EXPECT_TRUE(J().Foto_Teste().isNull());
    Cria("FOTO");
    Filho<QPushButton>(J(), "cmdFotoTeste")->click();
    EXPECT_FALSE(J().Foto_Ficticia_Ativa);
    EXPECT_TRUE(J().Foto_Teste().isNull());
    Filho<QPushButton>(J(), "cmdFotoTeste")->click();
    EXPECT_FALSE(J().Foto_Teste().isNull());
}

TEST_F(ImagensDesenho, NumeroDaFoto) {
    Cria("FOTO");
    const int i = J().Cartao_Atual().Objeto_Atual;
    J().Alterou_Cartao(false);
    ASSERT_EQ(Filho<QLabel>(J(), "lblFotoNum")->text(), QStringLiteral("1"));
    Filho<QPushButton>(J(), "cmdFotoAnt")->click();
    EXPECT_EQ(Filho<QLabel>(J(), "lblFotoNum")->text(), QStringLiteral("1"));
    EXPECT_FALSE(J().Cartao_Alterado());
    for (int k = 0; k < 11; ++k)
        Filho<QPushButton>(J(), "cmdFotoProx")->click();
    Filho<QPushButton>(J(), "cmdFotoAnt")->click();
    EXPECT_EQ(Filho<QLabel>(J(), "lblFotoNum")->text(), QStringLiteral("11"));
    EXPECT_EQ(J().Cartao_Atual().Objetos[i].Foto_Num, 11);
    // The number is stored with the card, so the change is not lost on closing.
    EXPECT_TRUE(J().Cartao_Alterado());
    ASSERT_TRUE(J().Salva_Cartao());
    Cartao lido;
    QString lado;
    ASSERT_TRUE(Le_dados_Cartao(arquivo_, lado, false, lido));
    EXPECT_EQ(lido.Objetos[i].Foto_Num, 11);
}

// ---------------------------------------------------------------------------------------
// Background

TEST_F(ImagensDesenho, EscolheEExcluiOFundo) {
    const QString arquivo =
        Grava_Imagem(Caminho(QStringLiteral("fundo.jpg")), Cheia(428, 272, QColor(0, 160, 0)), "JPG");
    Config().pasta_busca_imagens = QStringLiteral("/imagens");
    Config().pasta_busca_imagens_lembrar = true;
    J().Alterou_Cartao(false);

    Cria("IMAGEMFUNDO");  // cancelled
    EXPECT_EQ(svc_.caminhosIniciais.value(0), QStringLiteral("/imagens"));
    EXPECT_TRUE(J().Cartao_Atual().Fundo.isNull());
    EXPECT_FALSE(J().Cartao_Alterado());
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 0);

    svc_.caminhos.enqueue(arquivo);
    Cria("IMAGEMFUNDO");
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 0);  // no object is made
    EXPECT_EQ(J().Cartao_Atual().Fundo.size(), QSize(428, 272));
    EXPECT_EQ(J().Cartao_Atual().Arquivo_Fundo, arquivo);
    EXPECT_EQ(J().Superficie()->Fundo().size(), J().Superficie()->size());
    EXPECT_TRUE(J().Cartao_Alterado());
    EXPECT_EQ(Config().pasta_busca_imagens, Pasta_do_Arquivo(arquivo));

    // A new size stretches the picture held in memory again; the file is not read back (it has
    // been replaced by another picture here).
    Grava_Imagem(arquivo, Cheia(10, 10, QColor(255, 0, 255)), "JPG");
    svc_.textos.enqueue(QStringLiteral("100x60"));
    J().Muda_Tamanho_Cartao();
    EXPECT_EQ(J().Superficie()->Fundo().size(), J().Superficie()->size());
    EXPECT_EQ(J().Cartao_Atual().Fundo.size(), QSize(428, 272));
    EXPECT_NEAR(J().Superficie()->Fundo().pixelColor(5, 5).green(), 160, 12);

    // Deleting asks first; No keeps it.
    svc_.mensagens.clear();
    svc_.respostas.enqueue(Resposta::Nao);
    Filho<QPushButton>(J(), "cmdExcluirFundo")->click();
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.mensagens[0].texto, QStringLiteral("Excluir a imagem de fundo ?"));
    EXPECT_EQ(svc_.mensagens[0].botoes, Botoes::SimNao);
    EXPECT_EQ(svc_.mensagens[0].icone, Icone::Nenhum);
    EXPECT_FALSE(J().Cartao_Atual().Fundo.isNull());
    svc_.respostas.enqueue(Resposta::Sim);
    Filho<QPushButton>(J(), "cmdExcluirFundo")->click();
    EXPECT_TRUE(J().Cartao_Atual().Fundo.isNull());
    EXPECT_TRUE(J().Superficie()->Fundo().isNull());
    EXPECT_TRUE(J().Cartao_Atual().Arquivo_Fundo.isEmpty());

    // A size change after the delete does not bring it back, and the saved card has none.
    svc_.textos.enqueue(QStringLiteral("85x54"));
    J().Muda_Tamanho_Cartao();
    EXPECT_TRUE(J().Superficie()->Fundo().isNull());
    Cria("TEXTO");
    ASSERT_TRUE(J().Salva_Cartao());
    Cartao lido;
    QString lado;
    ASSERT_TRUE(Le_dados_Cartao(arquivo_, lado, false, lido));
    EXPECT_TRUE(lido.Fundo.isNull());
}

TEST_F(ImagensDesenho, FundoIlegivelNaoMudaNada) {
    const QString ruim = Caminho(QStringLiteral("ruim.bmp"));
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM nada");
    f.close();
    J().Alterou_Cartao(false);
    svc_.caminhos.enqueue(ruim);
    Cria("IMAGEMFUNDO");
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Não foi possível ler a imagem ") + ruim);
    EXPECT_TRUE(J().Cartao_Atual().Fundo.isNull());
    EXPECT_TRUE(J().Cartao_Atual().Arquivo_Fundo.isEmpty());
    EXPECT_FALSE(J().Cartao_Alterado());
}

// ---------------------------------------------------------------------------------------
// Picture files that are no picture, and phone portraits, through the shown window

class ImagensArquivoDesenho : public ImagensDesenho {
protected:
    void SetUp() override {
        ImagensDesenho::SetUp();
        J().show();
        J().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&J()));
    }
    // A click on the key of the objects' toolbar, as the user gives it.
    void Tecla(const char* chave) {
        QAction* acao = J().Botao_Objeto(QLatin1String(chave));
        ASSERT_NE(acao, nullptr);
        QWidget* botao = Filho<QToolBar>(J(), "tlb1")->widgetForAction(acao);
        ASSERT_NE(botao, nullptr);
        ASSERT_TRUE(botao->isVisible());
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    const Objeto_Cartao& Atual() { return J().Cartao_Atual().Objetos[J().Cartao_Atual().Objeto_Atual]; }
    // Every place of the designer that reads a picture file the user names.
    struct Lugar {
        const char* nome;
        std::function<void(const QString&)> escolhe;  // names the path and gives the command
        std::function<bool()> semImagem;
        bool calaSeNaoForArquivo;
    };
    QList<Lugar> Lugares() {
        return {
            {"IMAGEM",
             [&](const QString& c) {
                 svc_.caminhos.enqueue(c);
                 Tecla("IMAGEM");
             },
             [&] { return Atual().Tipo == Tipo_Objeto::IMAGEM && Atual().Imagem.isNull(); }, false},
            {"IMAGEM DE FUNDO",
             [&](const QString& c) {
                 svc_.caminhos.enqueue(c);
                 Tecla("IMAGEMFUNDO");
             },
             [&] { return J().Cartao_Atual().Fundo.isNull() && J().Cartao_Atual().Arquivo_Fundo.isEmpty(); },
             false},
            {"LOGO",
             [&](const QString& c) {
                 Config().arquivo_logo = c;
                 Tecla("LOGO");
             },
             [&] { return Atual().Tipo == Tipo_Objeto::LOGO && Atual().Imagem.isNull(); }, true},
            {"foto de teste de um arquivo",
             [&](const QString& c) {
                 Tecla("FOTO");
                 svc_.caminhos.enqueue(c);
                 QTest::mouseClick(Filho<QPushButton>(J(), "cmdFotoRealTeste"), Qt::LeftButton);
             },
             [&] { return J().Foto_Teste().isNull(); }, false},
        };
    }
};

// Every place of the designer that reads a picture file the user names, given a FIFO, a symlink
// to one, /dev/zero, a folder or a file past the size limit: the window answers at once, takes
// no picture and says what it says of a picture it cannot read (the logo's path that is no file
// at all is passed over quietly, as a missing logo file is).
TEST_F(ImagensArquivoDesenho, CaminhoQueNaoEArquivoDeImagemNaoPrendeAJanela) {
    const Caminhos_Ruins ruins(dir_.path());
    ASSERT_TRUE(ruins.ok);
    principal_.logo = Cheia(20, 20, Qt::blue);
    for (const Lugar& lugar : Lugares()) {
        for (const auto& [caso, caminho] : ruins.Casos()) {
            SCOPED_TRACE(std::string(lugar.nome) + " / " + caso.toStdString());
            svc_.mensagens.clear();
            Guarda_Fifo guarda(ruins.fifo);
            lugar.escolhe(caminho);
            EXPECT_FALSE(guarda.Preso());
            EXPECT_TRUE(lugar.semImagem());
            if (lugar.calaSeNaoForArquivo && caminho != ruins.grande)
                EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
            else
                EXPECT_EQ(svc_.UltimaMensagem(), Mensagem_Imagem_Ilegivel(caminho));
        }
    }
}

// A picture file cut short, at every place of the designer that reads one: no picture is taken
// and the place says what it says of a picture it cannot read.
TEST_F(ImagensArquivoDesenho, ImagemCortadaRecusadaEmCadaLugar) {
    principal_.logo = Cheia(20, 20, Qt::blue);
    const QString caminho = dir_.filePath(QStringLiteral("cortada.jpg"));
    for (const Lugar& lugar : Lugares()) {
        for (const Imagem_Cortada& c : Imagens_Cortadas()) {
            if (c.inteira)
                continue;
            SCOPED_TRACE(std::string(lugar.nome) + " / " + c.nome);
            QFile::remove(caminho);
            {
                QFile f(caminho);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(c.bytes);
            }
            svc_.mensagens.clear();
            lugar.escolhe(caminho);
            EXPECT_TRUE(lugar.semImagem());
            EXPECT_EQ(svc_.UltimaMensagem(), Mensagem_Imagem_Ilegivel(caminho));
        }
    }
}

// A phone's portrait (EXIF orientation 1, 3, 6 or 8) comes upright into an IMAGEM object, whose
// box takes the portrait's proportions, and as the test photo of a FOTO object.
TEST_F(ImagensArquivoDesenho, RetratoDoCelularEntraEmPe) {
    Config().imagem_prop = true;
    for (int orientacao : Orientacoes_Exif) {
        SCOPED_TRACE(orientacao);
        const QString arquivo = Caminho(QStringLiteral("celular%1.jpg").arg(orientacao));
        ASSERT_TRUE(Grava_Jpeg_Orientado(arquivo, orientacao));
        svc_.mensagens.clear();
        svc_.caminhos.enqueue(arquivo);
        Tecla("IMAGEM");
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        EXPECT_EQ(Atual().Imagem.size(), QSize(30, 40));
        EXPECT_EQ(Canto_Vermelho(Atual().Imagem), 0);
        EXPECT_GT(Atual().Altura, Atual().Largura);
        EXPECT_EQ(Canto_Vermelho(J().Superficie()->Imagem_Objeto(J().Cartao_Atual().Objeto_Atual)), 0);

        Tecla("FOTO");
        svc_.caminhos.enqueue(arquivo);
        QTest::mouseClick(Filho<QPushButton>(J(), "cmdFotoRealTeste"), Qt::LeftButton);
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        EXPECT_EQ(Canto_Vermelho(J().Foto_Teste()), 0);
    }
}

// ---------------------------------------------------------------------------------------
// Trips to the editor

// The desktop's program for the file when no editor is configured: the work file is a bitmap in
// the private temporary folder; without background, a blank one twice the surface's size.
TEST_F(ImagensDesenho, SemEditorConfiguradoAbreComOProgramaAssociado) {
    Config().editor_externo = QStringLiteral("  ");
    Filho<QPushButton>(J(), "cmdEditar")->click();
    ASSERT_EQ(svc_.abertos.size(), 1);
    EXPECT_TRUE(svc_.programasIniciados.isEmpty());
    const QString trabalho = svc_.abertos[0].toLocalFile();
    EXPECT_EQ(QFileInfo(trabalho).absolutePath() + QLatin1Char('/'), Pasta_Temp_Privada());
    EXPECT_EQ(Formato(trabalho), QByteArray("bmp"));
    const QImage enviado = Le_Arquivo_Imagem(trabalho).imagem;
    EXPECT_EQ(enviado.size(), J().Superficie()->size() * 2);
    EXPECT_EQ(enviado.pixelColor(3, 3), QColor(Qt::white));
    EXPECT_FALSE(Filho<QPushButton>(J(), "cmdEditarAtualizar")->isHidden());
    // The blank picture went out; the side still has no background until the refresh.
    EXPECT_TRUE(J().Cartao_Atual().Fundo.isNull());
}

// The platform services of the tests, except that programs really start (through the program's
// own starter, with an argument list).
class ServicosComProgramas final : public ServicosRepassados {
public:
    using ServicosRepassados::ServicosRepassados;
    bool IniciarPrograma(const QString& p, const QStringList& a, const QString& d) override {
        return real_.IniciarPrograma(p, a, d);
    }

private:
    ServicosQt real_;
};

class EditorExterno : public ImagensDesenho {
protected:
    void SetUp() override {
        ImagensDesenho::SetUp();
        // Folders whose names a shell would split and run: the editor must get them whole.
        Pasta_Temp = Caminho(QStringLiteral("tmp com espaço; touch INVADIU '")) + QLatin1Char('/');
        Pasta_Programa = Caminho(QStringLiteral("programa")) + QLatin1Char('/');
        QDir().mkpath(Pasta_Temp);
        QDir().mkpath(Pasta_Programa);
        editada_ = Cheia(50, 30, QColor(0, 200, 0));
        Grava_Imagem(Caminho(QStringLiteral("editada.bmp")), editada_);
        // The stub editor: paints the work file over with the edited picture and writes down,
        // one a line, its argument count, its arguments and its working folder.
        const QString script = Caminho(QStringLiteral("meu editor;x.sh"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "#!/bin/sh\n"
            "dir=$(dirname \"$0\")\n"
            "cp \"$dir/editada.bmp\" \"$1\"\n"
            "{ printf '%s\\n' \"$#\" \"$@\"; pwd; } > \"$dir/chamada.tmp\"\n"
            "mv \"$dir/chamada.tmp\" \"$dir/chamada.txt\"\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Config().editor_externo = script;
    }

    // The lines the editor wrote once it has run (empty after ten seconds without it).
    QStringList Chamada() {
        const QString saida = Caminho(QStringLiteral("chamada.txt"));
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(saida) && t.elapsed() < 10000)
            QThread::msleep(20);
        QFile f(saida);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList linhas =
            QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.close();
        f.remove();
        return linhas;
    }
    static QString Canonico(const QString& p) { return QFileInfo(p).canonicalFilePath(); }

    ServicosComProgramas servicos_{svc_};
    QImage editada_;
};

TEST_F(EditorExterno, FundoVaiEVoltaSemShell) {
    J().Cartao_Atual().Fundo = Cheia(321, 204, QColor(90, 90, 90));
    J().Ajusta_Imagem_Fundo();
    J().Alterou_Cartao(false);
    ASSERT_TRUE(Filho<QPushButton>(J(), "cmdEditarAtualizar")->isHidden());
    Filho<QPushButton>(J(), "cmdEditar")->click();
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_FALSE(Filho<QPushButton>(J(), "cmdEditarAtualizar")->isHidden());

    const QStringList chamada = Chamada();
    ASSERT_EQ(chamada.size(), 3);
    EXPECT_EQ(chamada[0], QStringLiteral("1"));
    const QString trabalho = chamada[1];
    EXPECT_TRUE(trabalho.startsWith(Pasta_Temp_Privada())) << trabalho.toStdString();
    EXPECT_TRUE(trabalho.startsWith(Pasta_Temp));
    EXPECT_EQ(Canonico(chamada[2]), Canonico(Pasta_Temp));  // its working folder
    EXPECT_FALSE(QFileInfo::exists(Caminho(QStringLiteral("tmp com espaço")) + QStringLiteral("/INVADIU")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("INVADIU")));
    // Sending changes nothing in the card.
    EXPECT_FALSE(J().Cartao_Alterado());

    Filho<QPushButton>(J(), "cmdEditarAtualizar")->click();
    EXPECT_TRUE(Filho<QPushButton>(J(), "cmdEditarAtualizar")->isHidden());
    EXPECT_EQ(J().Cartao_Atual().Fundo, editada_);
    EXPECT_EQ(J().Cartao_Atual().Arquivo_Fundo, trabalho);
    EXPECT_EQ(J().Superficie()->Fundo().size(), J().Superficie()->size());
    EXPECT_EQ(J().Superficie()->Fundo().pixelColor(10, 10), QColor(0, 200, 0));
    EXPECT_TRUE(J().Cartao_Alterado());

    // Sent again, then another card opened: the refresh is gone and the edit cannot land there.
    Filho<QPushButton>(J(), "cmdEditar")->click();
    ASSERT_EQ(Chamada().size(), 3);
    EXPECT_FALSE(Filho<QPushButton>(J(), "cmdEditarAtualizar")->isHidden());
    Grava_Exemplo(Cartao_Exemplo(), Caminho(QStringLiteral("outro.vcb")));
    svc_.respostaPadrao = Resposta::Nao;  // the changes of the first card are not saved
    ASSERT_TRUE(J().tb_Abrir(Caminho(QStringLiteral("outro.vcb"))));
    EXPECT_TRUE(Filho<QPushButton>(J(), "cmdEditarAtualizar")->isHidden());
    J().cmdEditarAtualizar_Click();
    EXPECT_TRUE(J().Cartao_Atual().Fundo.isNull());
    EXPECT_FALSE(J().Cartao_Alterado());
}

TEST_F(EditorExterno, ImagemVoltaSoParaOObjetoEnviado) {
    const QString azul =
        Grava_Imagem(Caminho(QStringLiteral("azul.bmp")), Cheia(100, 110, QColor(0, 0, 255)));
    const QString vermelha =
        Grava_Imagem(Caminho(QStringLiteral("vermelha.bmp")), Cheia(100, 110, QColor(255, 0, 0)));
    Config().imagem_prop = false;
    svc_.caminhos.enqueue(azul);
    Cria("IMAGEM");
    const int a = J().Cartao_Atual().Objeto_Atual;
    svc_.caminhos.enqueue(vermelha);
    Cria("IMAGEM");
    const int b = J().Cartao_Atual().Objeto_Atual;
    J().Alterou_Cartao(false);

    Seleciona(a);
    ASSERT_FALSE(Filho<QGroupBox>(J(), "fraPropriedadeImagem")->isHidden());
    EXPECT_TRUE(Filho<QPushButton>(J(), "cmdAtualizarImagem")->isHidden());
    Filho<QPushButton>(J(), "cmdEditarImagem")->click();
    EXPECT_FALSE(Filho<QPushButton>(J(), "cmdAtualizarImagem")->isHidden());
    const QStringList chamada = Chamada();
    ASSERT_EQ(chamada.size(), 3);
    EXPECT_EQ(chamada[0], QStringLiteral("1"));
    EXPECT_TRUE(chamada[1].startsWith(Pasta_Temp_Privada()));
    EXPECT_EQ(Canonico(chamada[2]), Canonico(Pasta_Programa));
    EXPECT_FALSE(J().Cartao_Alterado());

    // Another image selected: no refresh beside it, and a refresh still goes to the one sent.
    Seleciona(b);
    EXPECT_TRUE(Filho<QPushButton>(J(), "cmdAtualizarImagem")->isHidden());
    J().cmdAtualizarImagem_Click();
    EXPECT_EQ(J().Cartao_Atual().Objetos[a].Imagem, editada_);
    EXPECT_EQ(J().Cartao_Atual().Objetos[b].Imagem.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_NEAR(Meio(a).green(), 200, 2);
    EXPECT_EQ(Meio(b), QColor(255, 0, 0));
    EXPECT_TRUE(J().Cartao_Alterado());
    Seleciona(a);
    EXPECT_TRUE(Filho<QPushButton>(J(), "cmdAtualizarImagem")->isHidden());

    // The edited picture travels with the card.
    ASSERT_TRUE(J().Salva_Cartao());
    Cartao lido;
    QString lado;
    ASSERT_TRUE(Le_dados_Cartao(arquivo_, lado, false, lido));
    EXPECT_EQ(lido.Objetos[a].Imagem.pixelColor(5, 5), QColor(0, 200, 0));

    // Sent again, then the design cleared by a new card: nothing comes back.
    Filho<QPushButton>(J(), "cmdEditarImagem")->click();
    ASSERT_EQ(Chamada().size(), 3);
    svc_.caminhos.enqueue(Caminho(QStringLiteral("novo.vcb")));
    svc_.textos.enqueue(QStringLiteral("85x54"));
    J().Novo_Cartao();
    EXPECT_TRUE(Filho<QPushButton>(J(), "cmdAtualizarImagem")->isHidden());
    J().cmdAtualizarImagem_Click();
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 0);
}

TEST_F(EditorExterno, EditorQueNaoIniciaAvisa) {
    Config().editor_externo = Caminho(QStringLiteral("não existe"));
    Filho<QPushButton>(J(), "cmdEditar")->click();
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("Não foi possível iniciar o editor de imagens ") + Config().editor_externo);
    EXPECT_TRUE(Filho<QPushButton>(J(), "cmdEditarAtualizar")->isHidden());
}

}  // namespace
