// The designer's card file commands: open (by dialog, path, side letter and recent entry),
// the side switch, save as, delete, and the new card with its size question.

#include "designer/editor/Superficie_Desenho.h"
#include "designer/model/Recentes.h"
#include "designer/model/Tamanho_Cartao.h"
#include "designer/ui/frmOpcoesCartoes.h"
#include "test_cartao_apoio.h"
#include "test_desenho_apoio.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

class ArquivoDesenho : public DesenhoTeste {
protected:
    void SetUp() override {
        DesenhoTeste::SetUp();
        frente_ = Caminho(QStringLiteral("x.vcb"));
        verso_ = Caminho(QStringLiteral("x_Verso.vcb"));
        Grava_Frente_E_Verso(frente_, verso_);
        svc_.mensagens.clear();
        Abre_Janela();
    }
    QString Tag() { return Filho<QPushButton>(J(), "cmdVerso")->property("Tag").toString(); }
    QStringList Recentes() { return Le_Recentes(Lista_Recentes::Cartoes_Desenho); }

    QString frente_, verso_;
};

TEST_F(ArquivoDesenho, ResultadosDeAbrir) {
    // A path that names no file: said, and no.
    EXPECT_FALSE(J().tb_Abrir(Caminho(QStringLiteral("sumiu.vcb"))));
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Arquivo não existe mais."));
    EXPECT_TRUE(Recentes()[0].isEmpty());

    // The front: its objects, the side markers, the commands, the recent list.
    ASSERT_TRUE(J().tb_Abrir(frente_));
    const Cartao& c = J().Cartao_Atual();
    EXPECT_EQ(c.Total_Objetos, 9);
    EXPECT_EQ(c.Arquivo_Cartao, frente_);
    EXPECT_EQ(c.ArqCartaoVerso, verso_);
    EXPECT_EQ(Tag(), QStringLiteral("V"));
    EXPECT_TRUE(Filho<QAction>(J(), "mn_Arquivo_Salvar_Como")->isEnabled());
    EXPECT_TRUE(J().Botao_Arquivo(QStringLiteral("EXCLUIR"))->isEnabled());
    EXPECT_FALSE(J().Botao_Arquivo(QStringLiteral("SALVAR"))->isEnabled());
    EXPECT_EQ(Filho<QLabel>(J(), "lblNomeCartao")->text(), frente_);
    EXPECT_EQ(Filho<QLabel>(J(), "lblNomeCartao")->toolTip(), frente_);
    EXPECT_FALSE(Filho<QWidget>(J(), "picGrande")->isHidden());
    EXPECT_EQ(J().Superficie()->size(), QSize(321, 204));
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtX_4")->text(), QStringLiteral("85"));
    EXPECT_EQ(Recentes()[0], frente_);
    EXPECT_FALSE(J().Cartao_Alterado());

    // Pending changes whose save fails: no, and the card stays as it was.
    Objeto_Cartao sem;
    sem.Tipo = Tipo_Objeto::CAMPO;
    J().Cartao_Atual().Acrescenta_Objeto(sem);
    J().Alterou_Cartao(true);
    svc_.respostas.enqueue(Resposta::Sim);
    EXPECT_FALSE(J().tb_Abrir(verso_));
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 10);
    EXPECT_EQ(J().Cartao_Atual().Arquivo_Cartao, frente_);

    // A file the reader refuses: no, the design cleared, the card commands off.
    const QString ruim = Caminho(QStringLiteral("ruim.vcb"));
    ASSERT_TRUE(Gravar_Arquivo(ruim, "isto nao e um cartao"));
    svc_.respostas.enqueue(Resposta::Nao);
    EXPECT_FALSE(J().tb_Abrir(ruim));
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 0);
    EXPECT_FALSE(J().Botao_Arquivo(QStringLiteral("EXCLUIR"))->isEnabled());
    EXPECT_FALSE(Filho<QFrame>(J(), "picPropriedadesCartao")->isEnabled());

    // The dialog cancelled: yes, nothing happens.
    EXPECT_TRUE(J().tb_Abrir(QString()));
    svc_.caminhos.enqueue(frente_);
    EXPECT_TRUE(J().tb_Abrir(QString()));
    EXPECT_EQ(J().Cartao_Atual().Arquivo_Cartao, frente_);
}

TEST_F(ArquivoDesenho, VersoAbertoDiretoEditaOVerso) {
    ASSERT_TRUE(J().tb_Abrir(verso_));
    EXPECT_EQ(J().Lado_Editado(), QStringLiteral("V"));
    EXPECT_EQ(Tag(), QStringLiteral("F"));
    EXPECT_FALSE(Filho<QAction>(J(), "mn_Arquivo_Salvar_Como")->isEnabled());
    EXPECT_EQ(J().Cartao_Atual().Arquivo_Cartao, frente_);
    EXPECT_EQ(J().Cartao_Atual().ArqCartaoVerso, verso_);
    // Save As does nothing on the back.
    svc_.caminhos.enqueue(Caminho(QStringLiteral("z.vcb")));
    J().mn_Arquivo_Salvar_Como_Click();
    EXPECT_EQ(svc_.caminhos.size(), 1);
    // The side button leads to the front derived from the name.
    J().cmdVerso_Click();
    EXPECT_EQ(J().Lado_Editado(), QStringLiteral("F"));
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 9);
    // A back named without "_Verso.vcb" has no front to go to.
    EXPECT_EQ(Arquivo_Frente_De(QStringLiteral("/a/costas.vcb")), QString());
    EXPECT_EQ(Arquivo_Frente_De(QStringLiteral("/a/b_Verso.vcb")), QStringLiteral("/a/b.vcb"));
}

TEST_F(ArquivoDesenho, TrocaDeLadoComecaVersoVazio) {
    const QString so = Caminho(QStringLiteral("so.vcb"));
    Grava_Exemplo(Cartao_Exemplo(), so);
    ASSERT_TRUE(J().tb_Abrir(so));
    J().Cartao_Atual().Verso_ao_lado = 1;
    J().cmdVerso_Click();
    EXPECT_EQ(J().Lado_Editado(), QStringLiteral("V"));
    EXPECT_EQ(Tag(), QStringLiteral("F"));
    EXPECT_FALSE(Filho<QAction>(J(), "mn_Arquivo_Salvar_Como")->isEnabled());
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 0);
    EXPECT_EQ(J().Cartao_Atual().Verso_ao_lado, 1);  // the front's flags stay
    EXPECT_FALSE(Filho<QWidget>(J(), "picGrande")->isHidden());
    EXPECT_EQ(Filho<QLabel>(J(), "lblNomeCartao")->text(), Caminho(QStringLiteral("so_Verso.vcb")));
    // An empty side is not written: no back file is made.
    EXPECT_TRUE(J().Salva_Cartao());
    EXPECT_FALSE(QFileInfo::exists(Caminho(QStringLiteral("so_Verso.vcb"))));
    // And back to the front, which was never changed: no question.
    svc_.mensagens.clear();
    J().cmdVerso_Click();
    EXPECT_EQ(J().Lado_Editado(), QStringLiteral("F"));
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 9);
    EXPECT_TRUE(svc_.mensagens.isEmpty());
}

// The user deletes the only object of a saved side and saves: nothing is written, the file
// keeps its card and Salvar stays enabled. The window shown, driven with the mouse and keys.
TEST_F(ArquivoDesenho, LadoEsvaziadoNaoSobrescreveOArquivo) {
    J().show();
    J().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&J()));
    const QByteArray antes = Ler_Arquivo(verso_);
    ASSERT_TRUE(J().tb_Abrir(verso_));
    QTest::mouseClick(J().Superficie(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));  // the TEXTO
    ASSERT_EQ(J().Cartao_Atual().Objeto_Atual, 1);
    QTest::keyClick(J().Superficie(), Qt::Key_Delete);
    ASSERT_FALSE(J().Cartao_Atual().Objeto_Vivo(1));
    ASSERT_TRUE(J().Cartao_Alterado());
    svc_.mensagens.clear();
    J().Botao_Arquivo(QStringLiteral("SALVAR"))->trigger();
    EXPECT_EQ(Ler_Arquivo(verso_), antes);
    EXPECT_TRUE(J().Cartao_Alterado());
    EXPECT_TRUE(J().Botao_Arquivo(QStringLiteral("SALVAR"))->isEnabled());
    EXPECT_TRUE(svc_.mensagens.isEmpty());
}

TEST_F(ArquivoDesenho, SalvarComoLevaOVerso) {
    ASSERT_TRUE(J().tb_Abrir(frente_));
    const QString y = Caminho(QStringLiteral("y.vcb"));
    const QString yVerso = Caminho(QStringLiteral("y_Verso.vcb"));
    svc_.caminhos.enqueue(Caminho(QStringLiteral("y")));  // the default extension is added
    J().mn_Arquivo_Salvar_Como_Click();
    EXPECT_TRUE(QFileInfo::exists(y));
    EXPECT_EQ(Ler_Arquivo(yVerso), Ler_Arquivo(verso_));
    EXPECT_EQ(J().Cartao_Atual().Arquivo_Cartao, y);
    EXPECT_EQ(J().Cartao_Atual().ArqCartaoVerso, yVerso);
    EXPECT_EQ(Filho<QLabel>(J(), "lblNomeCartao")->text(), y);
    EXPECT_EQ(Recentes().mid(0, 2), (QStringList{y, frente_}));

    // To its own name: no question about the back and no copy onto itself.
    svc_.mensagens.clear();
    svc_.caminhos.enqueue(y);
    svc_.respostas.enqueue(Resposta::Sim);
    J().mn_Arquivo_Salvar_Como_Click();
    EXPECT_EQ(svc_.mensagens[0].texto,
              QStringLiteral("Já existe um arquivo com este nome, deseja sobrescrever ?"));
    EXPECT_FALSE(svc_.Mostrou(QStringLiteral("verso")));
    EXPECT_EQ(Ler_Arquivo(yVerso), Ler_Arquivo(verso_));

    // Over a card whose back exists: the back is asked for too; No writes nothing.
    ASSERT_TRUE(J().tb_Abrir(frente_));
    const QByteArray antes = Ler_Arquivo(y);
    ASSERT_TRUE(Gravar_Arquivo(yVerso, "outro verso"));
    svc_.mensagens.clear();
    svc_.caminhos.enqueue(y);
    svc_.respostas.enqueue(Resposta::Sim);
    svc_.respostas.enqueue(Resposta::Nao);
    J().mn_Arquivo_Salvar_Como_Click();
    ASSERT_EQ(svc_.mensagens.size(), 2);
    EXPECT_EQ(svc_.mensagens[1].texto,
              QStringLiteral("Já existe um verso com este nome, deseja sobrescrever ?"));
    EXPECT_EQ(Ler_Arquivo(yVerso), QByteArray("outro verso"));
    EXPECT_EQ(J().Cartao_Atual().Arquivo_Cartao, frente_);
    EXPECT_EQ(Ler_Arquivo(y), antes);
}

TEST_F(ArquivoDesenho, SalvarComoSemGravarForaDosRecentes) {
    ASSERT_TRUE(J().tb_Abrir(frente_));
    Objeto_Cartao sem;
    sem.Tipo = Tipo_Objeto::CAMPO;  // refused by the writer
    J().Cartao_Atual().Acrescenta_Objeto(sem);
    const QString w = Caminho(QStringLiteral("w.vcb"));
    svc_.caminhos.enqueue(w);
    J().mn_Arquivo_Salvar_Como_Click();
    EXPECT_FALSE(QFileInfo::exists(w));
    EXPECT_FALSE(Recentes().contains(w));
    EXPECT_TRUE(svc_.Mostrou(QStringLiteral("Todos os objetos CAMPO devem ter o nome do campo informado.")));
}

TEST_F(ArquivoDesenho, ExcluirApagaSoOLadoEditado) {
    const struct {
        const char* abre;
        bool apagaFrente;
    } casos[] = {{"frente", true}, {"verso", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.abre);
        Grava_Exemplo(Cartao_Exemplo(), frente_);
        Grava_Exemplo(Cartao(), verso_, QStringLiteral("V"));
        ASSERT_TRUE(J().tb_Abrir(c.apagaFrente ? frente_ : verso_));
        // Anything but Yes keeps the file.
        svc_.mensagens.clear();
        svc_.respostas.enqueue(Resposta::Nao);
        J().tlbArquivo_ButtonClick(QStringLiteral("EXCLUIR"));
        EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Tem certeza que quer excluir o cartão  ?"));
        EXPECT_TRUE(QFileInfo::exists(frente_) && QFileInfo::exists(verso_));
        svc_.respostas.enqueue(Resposta::Sim);
        Filho<QAction>(J(), "mn_Arquivo_Excluir")->trigger();
        EXPECT_EQ(QFileInfo::exists(frente_), !c.apagaFrente);
        EXPECT_EQ(QFileInfo::exists(verso_), c.apagaFrente);
        EXPECT_TRUE(Filho<QWidget>(J(), "picGrande")->isHidden());
        EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 0);
        EXPECT_FALSE(J().Botao_Arquivo(QStringLiteral("EXCLUIR"))->isEnabled());
        EXPECT_FALSE(Filho<QAction>(J(), "mn_Arquivo_Salvar_Como")->isEnabled());
    }
}

TEST(TamanhoCartao, RespostasDaPerguntaDeTamanho) {
    const struct {
        const char* resposta;
        Resultado_Tamanho resultado;
        float largura, altura;
    } casos[] = {
        {"85x54", Resultado_Tamanho::Aceito, 85, 54},
        {"85X54", Resultado_Tamanho::Aceito, 85, 54},
        {" 85 x 54 ", Resultado_Tamanho::Aceito, 85, 54},
        {"85,6x53,98", Resultado_Tamanho::Aceito, 85.6f, 53.98f},
        {"85.6x53.98", Resultado_Tamanho::Aceito, 85.6f, 53.98f},
        {"x54", Resultado_Tamanho::Aceito, 10, 54},
        {"85x", Resultado_Tamanho::Aceito, 85, 20},
        {"ax b", Resultado_Tamanho::Aceito, 10, 20},
        {"85x54x3", Resultado_Tamanho::Aceito, 85, 20},
        {"abc", Resultado_Tamanho::Sem_Mudanca, 10, 20},
        {"", Resultado_Tamanho::Sem_Mudanca, 10, 20},
        {"0x54", Resultado_Tamanho::Recusado, 10, 20},
        {"-5x54", Resultado_Tamanho::Recusado, 10, 20},
        {"85x1000", Resultado_Tamanho::Recusado, 10, 20},
        {"999,99x999,99", Resultado_Tamanho::Aceito, 999.99f, 999.99f},
    };
    for (const auto& c : casos) {
        float l = 10, a = 20;
        EXPECT_EQ(Aplica_Tamanho_Cartao(QString::fromUtf8(c.resposta), l, a), c.resultado) << c.resposta;
        EXPECT_FLOAT_EQ(l, c.largura) << c.resposta;
        EXPECT_FLOAT_EQ(a, c.altura) << c.resposta;
    }
}

TEST_F(ArquivoDesenho, NovoCartaoPedeOTamanho) {
    const QString novo = Caminho(QStringLiteral("novo.vcb"));
    // Cancelled size question in a fresh window: the design area stays hidden, nothing written.
    svc_.caminhos.enqueue(novo);
    J().tlbArquivo_ButtonClick(QStringLiteral("NOVO"));
    ASSERT_EQ(svc_.promptsTexto.size(), 1);
    EXPECT_EQ(svc_.promptsTexto[0], Pergunta_Tamanho_Cartao());
    EXPECT_TRUE(Filho<QWidget>(J(), "picGrande")->isHidden());
    EXPECT_EQ(J().Cartao_Atual().Largura_Cartao, 85.0f);
    EXPECT_FALSE(J().Cartao_Alterado());
    EXPECT_EQ(J().Cartao_Atual().Arquivo_Cartao, novo);
    EXPECT_TRUE(J().Botao_Arquivo(QStringLiteral("EXCLUIR"))->isEnabled());
    EXPECT_EQ(Recentes()[0], novo);
    EXPECT_FALSE(QFileInfo::exists(novo));

    // An answer sizes the surface and marks the card changed; a refused one keeps the size.
    svc_.textos.enqueue(QStringLiteral("100x60"));
    Filho<QPushButton>(J(), "cmdMudar")->click();
    EXPECT_FALSE(Filho<QWidget>(J(), "picGrande")->isHidden());
    EXPECT_EQ(J().Superficie()->size(), QSize(378, 227));
    EXPECT_TRUE(J().Cartao_Alterado());
    svc_.textos.enqueue(QStringLiteral("0x60"));
    J().Muda_Tamanho_Cartao();
    EXPECT_EQ(svc_.UltimaMensagem(), Mensagem_Tamanho_Recusado());
    EXPECT_EQ(J().Cartao_Atual().Largura_Cartao, 100.0f);
    EXPECT_EQ(J().Superficie()->size(), QSize(378, 227));

    // A new card over an existing name asks; an existing back becomes its back.
    svc_.mensagens.clear();
    svc_.respostas.enqueue(Resposta::Nao);  // do not save the pending card
    svc_.caminhos.enqueue(frente_);
    svc_.respostas.enqueue(Resposta::Sim);
    svc_.textos.enqueue(QStringLiteral("85x54"));
    J().Novo_Cartao();
    EXPECT_EQ(svc_.mensagens[1].texto,
              QStringLiteral("Já existe um cartão com esse nome, deseja sobrescrever ?"));
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 0);
    J().cmdVerso_Click();
    svc_.respostas.enqueue(Resposta::Nao);
    EXPECT_EQ(J().Lado_Editado(), QStringLiteral("V"));
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 1);
}

TEST_F(ArquivoDesenho, RecentesComOsUltimosNoTopo) {
    const QString a = Caminho(QStringLiteral("a.vcb"));
    const QString b = Caminho(QStringLiteral("b.vcb"));
    Grava_Exemplo(Cartao_Exemplo(), a);
    Grava_Exemplo(Cartao_Exemplo(), b);
    ASSERT_TRUE(J().tb_Abrir(a));
    ASSERT_TRUE(J().tb_Abrir(b));
    ASSERT_TRUE(J().tb_Abrir(frente_));
    ASSERT_TRUE(J().tb_Abrir(a));
    EXPECT_EQ(Recentes().mid(0, 4), (QStringList{a, frente_, b, QString()}));
    EXPECT_EQ(Filho<QAction>(J(), "mn_Arquivo_Recente_1")->text(), frente_);
    // A recent entry opens its card; an empty one shows the Open dialog.
    Filho<QAction>(J(), "mn_Arquivo_Recente_2")->trigger();
    EXPECT_EQ(J().Cartao_Atual().Arquivo_Cartao, b);
    svc_.caminhos.enqueue(frente_);
    Filho<QAction>(J(), "mn_Arquivo_Recente_4")->trigger();
    EXPECT_TRUE(svc_.caminhos.isEmpty());
    EXPECT_EQ(J().Cartao_Atual().Arquivo_Cartao, frente_);
    // The switched side is not a recent card.
    J().cmdVerso_Click();
    EXPECT_EQ(Recentes()[0], frente_);
}

TEST_F(ArquivoDesenho, ImprimirEVisualizarAbremAsOpcoesSobreODesenhoDesabilitado) {
    ASSERT_TRUE(J().tb_Abrir(frente_));
    for (const char* chave : {"IMPRIMIR", "VISUALIZAR"}) {
        J().tlbArquivo_ButtonClick(QLatin1String(chave));
        frmOpcoesCartoes* j = frmOpcoesCartoes::Aberta();
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->Origem, QLatin1String(chave) == QLatin1String("IMPRIMIR") ? 2 : 3);
        EXPECT_FALSE(J().isEnabled());
        EXPECT_TRUE(j->isEnabled());
        j->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(J().isEnabled());
    }
}

TEST_F(ArquivoDesenho, ImagemDeFundoNaoCriaObjeto) {
    ASSERT_TRUE(J().tb_Abrir(frente_));
    svc_.mensagens.clear();
    svc_.caminhosIniciais.clear();
    J().Botao_Objeto(QStringLiteral("IMAGEMFUNDO"))->trigger();  // the picture dialog, cancelled
    EXPECT_EQ(svc_.caminhosIniciais.size(), 1);
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 9);
    EXPECT_FALSE(J().Cartao_Alterado());
}

}  // namespace
