// The paper-model window driven through its controls, with scripted dialogs and questions.

#include "core/Globais.h"
#include "designer/model/Modelo_Papel.h"
#include "designer/model/Recentes.h"
#include "designer/ui/frmModelos.h"
#include "support/FakeServicos.h"
#include "test_cartao_apoio.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// Typed keys, delivered the way the application delivers them (window filter first).
void Tecla(QWidget* w, int tecla, const QString& texto = {}) {
    // Press and release go through QApplication::sendEvent rather than straight to the widget's
    // handlers, so an event filter the window installs sees each key first; `texto` is the
    // character the key produces.
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &release);
}
void Digita(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        // Letters become Qt::Key_A plus their offset from 'A' after upper-casing, so 'a' and 'A'
        // both give Qt::Key_A. Any other character uses its own code, which for digits, comma,
        // dot, minus and space equals Qt's key value: '5' is 0x35, Qt::Key_5.
        const int tecla = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        Tecla(w, tecla, QString(c));
    }
}

// Perguntas counts only messages with exactly this text, so the overwrite, delete and error
// messages never add to it.
const QString Pergunta_Salvar = QStringLiteral("Deseja salvar dados alterados ?");

class JanelaModelos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        existente = dir.filePath(QStringLiteral("a4.vpm"));
        ASSERT_TRUE(Gravar_Arquivo(existente, "0000500002000,00025,40085,00054,00012,50010,0000001"));
        janela = std::make_unique<frmModelos>();
        janela->show();
    }
    // The window is destroyed explicitly here, while the fake services and the temporary folder it
    // may still use are alive.
    void TearDown() override { janela.reset(); }

    // setText fills the boxes without key events, so the window's key filter never sees these
    // values.
    void Preenche(const QString& linhas, const QString& colunas, const QString& largura,
                  const QString& altura) {
        janela->txtLinhas->setText(linhas);
        janela->txtColunas->setText(colunas);
        janela->txtLargura->setText(largura);
        janela->txtAltura->setText(altura);
    }
    // Each message the fake recorded adds 1 when its text is the save question.
    int Perguntas() const {
        int n = 0;
        for (const auto& m : svc.mensagens) {
            n += m.texto == Pergunta_Salvar;
        }
        return n;
    }

    QTemporaryDir dir;
    QString existente;
    FakeServicos svc;
    std::unique_ptr<frmModelos> janela;
};

TEST_F(JanelaModelos, AbreOModeloEMostraSeusValores) {
    EXPECT_FALSE(janela->lblModelo->isVisible());
    EXPECT_FALSE(janela->fraModelo->isEnabled());
    EXPECT_FALSE(janela->cmdGravar->isEnabled());
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Vestrel - MODELOS DE PAPEL"));

    svc.caminhos.enqueue(existente);
    janela->cmdAbrir->click();
    // The fields show trimmed numbers: 00005 becomes "5", 025,40 becomes "25,4", 012,50 becomes
    // "12,5", and 000,00 becomes "0".
    EXPECT_EQ(janela->txtLinhas->text(), QStringLiteral("5"));
    EXPECT_EQ(janela->txtColunas->text(), QStringLiteral("2"));
    EXPECT_EQ(janela->txtEspLinhas->text(), QStringLiteral("0"));
    EXPECT_EQ(janela->txtEspColunas->text(), QStringLiteral("25,4"));
    EXPECT_EQ(janela->txtLargura->text(), QStringLiteral("85"));
    EXPECT_EQ(janela->txtEsquerda->text(), QStringLiteral("12,5"));
    // A landscape field of 00001 checks the box.
    EXPECT_TRUE(janela->chkPaisagem->isChecked());
    EXPECT_TRUE(janela->lblModelo->isVisible());
    EXPECT_EQ(janela->lblModelo->text(), existente);
    EXPECT_EQ(janela->lblModelo->toolTip(), existente);
    EXPECT_TRUE(janela->fraModelo->isEnabled());
    EXPECT_TRUE(janela->cmdExcluir->isEnabled());
    EXPECT_FALSE(janela->cmdGravar->isEnabled());
    EXPECT_FALSE(janela->Alterado());
    // Opening puts the path first in the paper-model recent list and in the first recent menu
    // action.
    EXPECT_EQ(Le_Recentes(Lista_Recentes::Modelos_Papel).first(), existente);
    EXPECT_EQ(janela->mn_Arquivo_Recente[0]->data().toString(), existente);

    // Change, save: the file takes the change and the window is unchanged again.
    janela->txtLinhas->setFocus();
    // selectAll makes the typed "7" replace the "5", so only the first five bytes of the file
    // change, to 00007.
    janela->txtLinhas->selectAll();
    Digita(janela->txtLinhas, QStringLiteral("7"));
    EXPECT_TRUE(janela->Alterado());
    EXPECT_TRUE(janela->cmdGravar->isEnabled());
    janela->cmdGravar->click();
    EXPECT_FALSE(janela->Alterado());
    EXPECT_FALSE(janela->cmdGravar->isEnabled());
    EXPECT_EQ(Ler_Arquivo(existente), QByteArray("0000700002000,00025,40085,00054,00012,50010,0000001"));

    // Voltar hands the model back, without a question.
    janela->cmdVoltar->click();
    EXPECT_EQ(janela->Modelo_Escolhido(), existente);
    EXPECT_EQ(Perguntas(), 0);
}

// With an empty path and a path queued, the window takes the queued one, which opens the existing
// model before the keys are typed.
TEST_F(JanelaModelos, FiltroDeTeclasSoDeixaDigitosVirgulaERetrocesso) {
    svc.caminhos.enqueue(existente);
    janela->Procura_Modelo(QString());
    janela->txtLargura->setFocus();
    janela->txtLargura->clear();
    // Of "8a.5- ,2x" only digits and the comma get through; the letters, dot, minus, space and 'x'
    // are dropped, leaving "85,2".
    Digita(janela->txtLargura, QStringLiteral("8a.5- ,2x"));
    EXPECT_EQ(janela->txtLargura->text(), QStringLiteral("85,2"));
    // Return leaves the text as it is; Backspace removes one character, giving "85,".
    Tecla(janela->txtLargura, Qt::Key_Return, QStringLiteral("\r"));
    Tecla(janela->txtLargura, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(janela->txtLargura->text(), QStringLiteral("85,"));
    // F1 passes through the filter without closing the window.
    Tecla(janela->txtLargura, Qt::Key_F1);
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(JanelaModelos, DigitoSemModeloAbertoMarcaMasNadaGrava) {
    // The key is sent to a button, yet the window still marks a change, because its filter sees
    // keys whatever widget has the focus.
    Tecla(janela->cmdVoltar, Qt::Key_5, QStringLiteral("5"));  // the window sees keys whatever has the focus
    EXPECT_TRUE(janela->Alterado());
    EXPECT_TRUE(janela->cmdGravar->isEnabled());
    // With no model open there is nowhere to save, so the change stays marked.
    janela->cmdGravar->click();
    EXPECT_TRUE(janela->Alterado());

    // Sim answers the save question asked on leaving. There is still no model, so no file is made,
    // no model is handed back and the window hides.
    svc.respostas.enqueue(Resposta::Sim);
    janela->cmdVoltar->click();
    EXPECT_EQ(Perguntas(), 1);
    EXPECT_EQ(svc.mensagens.last().titulo, QStringLiteral("    Vestrel"));
    EXPECT_TRUE(janela->Modelo_Escolhido().isEmpty());
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // only a4.vpm
}

TEST_F(JanelaModelos, NovoPerguntaAntesDeSobrescreverENadaGravaAteSalvar) {
    const QString novo = dir.filePath(QStringLiteral("novo"));
    // The first New gets the existing file's path, and Nao to the overwrite question leaves the
    // window with no model path.
    svc.caminhos.enqueue(existente);
    svc.respostas.enqueue(Resposta::Nao);
    janela->cmdNovo->click();
    EXPECT_EQ(svc.UltimaMensagem(),
              QStringLiteral("Já existe um modelo com esse nome, deseja sobrescrever ?"));
    EXPECT_TRUE(janela->Caminho_Modelo().isEmpty());

    svc.caminhos.enqueue(novo);
    // A name without an extension gets ".vpm" appended. The model exists only in the window: no
    // file yet, and Excluir stays disabled.
    janela->cmdNovo->click();
    EXPECT_EQ(janela->Caminho_Modelo(), novo + QStringLiteral(".vpm"));
    EXPECT_TRUE(janela->lblModelo->isVisible());
    EXPECT_TRUE(janela->fraModelo->isEnabled());
    EXPECT_FALSE(janela->cmdGravar->isEnabled());
    EXPECT_FALSE(janela->cmdExcluir->isEnabled());
    EXPECT_FALSE(QFile::exists(janela->Caminho_Modelo()));

    // With nothing changed, Voltar hands back the path even though no file exists for it.
    janela->cmdVoltar->click();
    EXPECT_EQ(janela->Modelo_Escolhido(), novo + QStringLiteral(".vpm"));
    EXPECT_FALSE(QFile::exists(janela->Modelo_Escolhido()));
}

TEST_F(JanelaModelos, GravacaoRecusadaMantemOsValoresEAPerguntaVolta) {
    janela->Procura_Modelo(existente);
    // Linhas "0", Colunas empty and Largura "1,99" each break a check that Grava_Modelo_Papel
    // makes.
    Preenche(QStringLiteral("0"), QString(), QStringLiteral("1,99"), QStringLiteral("54"));
    janela->txtLinhas->setFocus();
    // Backspace on "0" empties Linhas through the key filter, which marks a change.
    Tecla(janela->txtLinhas, Qt::Key_Backspace, QStringLiteral("\b"));
    janela->cmdGravar->click();
    EXPECT_EQ(svc.mensagens.last().titulo, QStringLiteral("Modelo de papel incorreto"));
    // The refused save writes "0" into each empty box, but the file keeps its old first field.
    EXPECT_EQ(janela->txtLinhas->text(), QStringLiteral("0"));  // emptied by Backspace, stored as 0
    EXPECT_EQ(janela->txtColunas->text(), QStringLiteral("0"));
    EXPECT_EQ(janela->txtLargura->text(), QStringLiteral("1,99"));
    EXPECT_TRUE(janela->Alterado());
    EXPECT_EQ(Ler_Arquivo(existente).left(5), QByteArray("00005"));

    // No at the question of New: asked again when the window closes.
    svc.respostas.enqueue(Resposta::Nao);
    // Nao at the save question; then, with no path queued, the New dialog cancels and nothing
    // changes.
    janela->cmdNovo->click();  // dialog cancelled
    EXPECT_EQ(Perguntas(), 1);
    svc.respostas.enqueue(Resposta::Nao);
    // The change is still marked, so Voltar asks again; Nao leaves without saving and hands back
    // the open model.
    janela->cmdVoltar->click();
    EXPECT_EQ(Perguntas(), 2);
    EXPECT_EQ(janela->Modelo_Escolhido(), existente);
}

TEST_F(JanelaModelos, AbrirArquivoSumidoOuCancelarEsvaziaAsCaixas) {
    janela->Procura_Modelo(existente);
    const QString sumido = dir.filePath(QStringLiteral("sumido.vpm"));
    // A path that no longer exists is reported and the boxes are emptied, but the open model's
    // path stays as it was.
    janela->Procura_Modelo(sumido);
    EXPECT_EQ(svc.UltimaMensagem(), QStringLiteral("Arquivo não existe mais."));
    EXPECT_TRUE(janela->txtLinhas->text().isEmpty());
    EXPECT_EQ(janela->Caminho_Modelo(), existente);

    // A cancelled dialog also empties the boxes and unchecks landscape, keeping the path.
    janela->Procura_Modelo(QString());  // Open dialog cancelled
    EXPECT_TRUE(janela->txtLargura->text().isEmpty());
    EXPECT_FALSE(janela->chkPaisagem->isChecked());
    EXPECT_EQ(janela->Caminho_Modelo(), existente);

    // A damaged model is reported, not shown.
    const QString curto = dir.filePath(QStringLiteral("curto.vpm"));
    // Five bytes are a count and nothing more, so the file is too short to be a model.
    Gravar_Arquivo(curto, "00005");
    janela->Procura_Modelo(curto);
    EXPECT_TRUE(svc.UltimaMensagem().contains(QStringLiteral("não é um modelo de papel válido")));
    EXPECT_EQ(janela->Caminho_Modelo(), existente);
}

TEST_F(JanelaModelos, SalvarComoEExcluir) {
    janela->Procura_Modelo(existente);
    const QString copia = dir.filePath(QStringLiteral("copia.vpm"));
    Gravar_Arquivo(copia, "velho");

    // Save As onto an existing file asks first; Nao leaves its bytes as "velho".
    svc.caminhos.enqueue(copia);
    svc.respostas.enqueue(Resposta::Nao);
    janela->mn_Arquivo_Salvar_Como->trigger();
    EXPECT_EQ(svc.UltimaMensagem(),
              QStringLiteral("Já existe um arquivo com este nome, deseja sobrescrever ?"));
    EXPECT_EQ(Ler_Arquivo(copia), QByteArray("velho"));

    svc.caminhos.enqueue(copia);
    svc.respostas.enqueue(Resposta::Sim);
    // With Sim the copy gets the same bytes, the label shows its path, and it goes ahead of the
    // original in the recent list.
    janela->mn_Arquivo_Salvar_Como->trigger();
    EXPECT_EQ(Ler_Arquivo(copia), Ler_Arquivo(existente));
    EXPECT_EQ(janela->lblModelo->text(), copia);
    EXPECT_EQ(Le_Recentes(Lista_Recentes::Modelos_Papel).mid(0, 2), (QStringList{copia, existente}));

    svc.respostas.enqueue(Resposta::Nao);
    // Excluir names the path in its question; Nao keeps the file.
    janela->cmdExcluir->click();
    EXPECT_EQ(svc.UltimaMensagem(), QStringLiteral("Tem certeza que quer excluir o modelo de papel ") +
                                        copia + QStringLiteral(" ?"));
    EXPECT_TRUE(QFile::exists(copia));

    svc.respostas.enqueue(Resposta::Sim);
    // Sim deletes the file and takes the window back to its state with no model.
    janela->cmdExcluir->click();
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_FALSE(janela->fraModelo->isEnabled());
    EXPECT_FALSE(janela->cmdExcluir->isEnabled());
    EXPECT_FALSE(janela->lblModelo->isVisible());
    EXPECT_TRUE(janela->txtLinhas->text().isEmpty());

    // A recent entry opens its model.
    for (QAction* a : janela->mn_Arquivo_Recente) {
        if (a->data().toString() == existente) {
            a->trigger();
        }
    }
    EXPECT_EQ(janela->txtLinhas->text(), QStringLiteral("5"));
    EXPECT_EQ(janela->Caminho_Modelo(), existente);
}

}  // namespace
