// What the import refuses and how it names it, through the shown main window: a UTF-8 file with a
// few broken characters, every refused line in the result log, and the fields named as the
// positions window shows them.

#include "apoio_dados.h"

#include "dataport/ui/Form1.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

const QString kCancelada =
    QStringLiteral("\nA importação foi cancelada: nenhuma pessoa do arquivo foi gravada.");
const QString kNoLog = QStringLiteral("\nTodas as linhas recusadas estão no resultado da importação.");

class RecusasImportacao : public JanelaDadosTeste {
protected:
    void SetUp() override {
        JanelaDadosTeste::SetUp();
        Mostra_Ativa();
        svc_.mensagens.clear();
    }
};

// A UTF-8 file whose names show that it is UTF-8, with a few bytes that form no UTF-8 character,
// is refused naming each line with a broken character and where in the line it stands, and
// nothing is stored (never its names read as Windows-1252, "AntÃ´nio"); the preview says the same
// of the lines it shows. A Windows-1252 file still reads as Windows-1252, also when two of its
// bytes happen to form a UTF-8 character ("É" before a no-break space).
TEST_F(RecusasImportacao, Utf8ComCaracteresQuebradosRecusadoPelaLinhaEPosicao) {
    QByteArray utf8;
    for (int i = 1; i <= 30; ++i)
        utf8 += (i == 3    ? QByteArray("Andr\xe9 Lima")
                 : i == 26 ? QByteArray("Jo\xe3o \xc3\xa9 \xf3")
                           : QStringLiteral("Antônio Conceição %1").arg(i).toUtf8()) +
                ";a@x.com\r\n";
    const struct {
        const char* nome;
        QByteArray bytes;
        QString recusa;     // the import's refusal; empty when the file is imported
        QString previa;     // what the preview says; empty for nothing
        QStringList nomes;  // the people stored, or the first ones the preview shows
    } casos[] = {
        {"UTF-8 com três bytes quebrados em duas linhas",
         utf8,
         QStringLiteral("2 linhas do arquivo têm caracteres UTF-8 quebrados (bytes que não formam um "
                        "caractere; o resto do arquivo está em UTF-8):\n"
                        "Linha 3: posição 5 (byte E9)\n"
                        "Linha 26: posições 3 (byte E3), 8 (byte F3)"),
         QStringLiteral("A linha 3 do arquivo tem caracteres UTF-8 quebrados (bytes que não formam um "
                        "caractere; o resto do arquivo está em UTF-8): posição 5 (byte E9)."),
         {"Antônio Conceição 1", "Antônio Conceição 2", QStringLiteral("Andr\uFFFD Lima"),
          "Antônio Conceição 4", "Antônio Conceição 5"}},
        {"Windows-1252",
         QByteArray("Jos\xe9;a@x.com\r\nAnt\xf4nio;b@x.com\r\n"),
         QString(),
         QString(),
         {"José", "Antônio"}},
        {"Windows-1252 com dois bytes que formam um caractere UTF-8",
         QByteArray("JOS\xc9\xa0SILVA;a@x.com\r\nJo\xe3o;b@x.com\r\nConcei\xe7\xe3o;c@x.com\r\n"),
         QString(),
         QString(),
         {QStringLiteral("JOSÉ\u00a0SILVA"), "João", "Conceição"}},
    };
    const QString arquivo = Caminho(QStringLiteral("pessoas.txt"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        janela_.Cadastro_em_Uso().Conexao->Executar(QStringLiteral("DELETE FROM CLIENTES"));
        Grava(arquivo, c.bytes);
        Posicoes({"nome", "email"});
        svc_.mensagens.clear();
        Importa(arquivo);
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
            QStringList gravados;
            for (const QVariantList& p : Pessoas(QStringLiteral("nome")))
                gravados << p.value(0).toString();
            EXPECT_EQ(gravados, c.nomes);
        } else {
            ASSERT_EQ(svc_.mensagens.size(), 1);
            EXPECT_EQ(svc_.UltimaMensagem().toStdString(), (c.recusa + kCancelada + kNoLog).toStdString());
            EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
            EXPECT_TRUE(Log().endsWith(
                QStringLiteral("-Nada foi gravado no banco de dados: a importação foi cancelada.\n")))
                << Log().toStdString();
        }
        svc_.mensagens.clear();
        const QStringList previa = Nomes_Da_Previa();
        if (c.previa.isEmpty()) {
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        } else {
            ASSERT_EQ(svc_.mensagens.size(), 1);
            EXPECT_EQ(svc_.UltimaMensagem().toStdString(), c.previa.toStdString());
        }
        EXPECT_EQ(previa, c.nomes.mid(0, 5));
    }
}

// A refusal of 27 lines shows the first 20 and how many more, and says that the result log holds
// them all: every refused line is there, with its fields and characters.
TEST_F(RecusasImportacao, CadaLinhaRecusadaFicaNoLog) {
    QString texto = QStringLiteral("Ana;ana@x.com\r\nDvořák;dvořák@x.cz\r\n");
    for (int i = 0; i < 26; ++i)
        texto += QStringLiteral("Иван %1;ivan@x.ru\r\n").arg(i);
    const QString arquivo = Caminho(QStringLiteral("voluntarios.txt"));
    Grava(arquivo, texto.toUtf8());
    Posicoes({"nome", "email"});
    Importa(arquivo);
    ASSERT_EQ(svc_.mensagens.size(), 1);
    const QString mensagem = svc_.UltimaMensagem();
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("27 linhas do arquivo têm valores")));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("\nLinha 21: ")));
    EXPECT_FALSE(mensagem.contains(QStringLiteral("\nLinha 22: ")));
    EXPECT_TRUE(mensagem.endsWith(QStringLiteral("\ne mais 7 linhas.") + kCancelada + kNoLog))
        << mensagem.toStdString();
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);

    const QString log = Log();
    EXPECT_TRUE(
        log.contains(QStringLiteral("\n-Linha 2: campo nome: \"ř\" (U+0159); campo e-mail: \"ř\" "
                                    "(U+0159)\n")))
        << log.toStdString();
    for (int linha = 3; linha <= 28; ++linha)
        EXPECT_TRUE(log.contains(QStringLiteral("\n-Linha %1: campo nome: \"И\" (U+0418), \"в\" (U+0432), "
                                                "\"а\" (U+0430), \"н\" (U+043D)\n")
                                     .arg(linha)))
            << linha;
    EXPECT_FALSE(log.contains(QStringLiteral("-Linha 1:")));
}

// A refusal of tens of thousands of lines (the log takes them a block at a time) keeps every one
// of them in the log, once and in the file's order, between the header and the log's last lines.
TEST_F(RecusasImportacao, MilharesDeLinhasRecusadasNoLogEmOrdem) {
    const int linhas = 25003;
    QString texto;
    QString esperado = QStringLiteral("\n-Linhas recusadas:\n");
    for (int i = 1; i <= linhas; ++i) {
        texto += QStringLiteral("Иа %1\r\n").arg(i);
        esperado += QStringLiteral("-Linha %1: campo nome: \"И\" (U+0418), \"а\" (U+0430)\n").arg(i);
    }
    const QString arquivo = Caminho(QStringLiteral("muitas.txt"));
    Grava(arquivo, texto.toUtf8());
    Posicoes({"nome"});
    Importa(arquivo);
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith(QStringLiteral("25003 linhas do arquivo têm valores")))
        << svc_.UltimaMensagem().toStdString();
    EXPECT_TRUE(
        svc_.UltimaMensagem().endsWith(QStringLiteral("\ne mais 24983 linhas.") + kCancelada + kNoLog))
        << svc_.UltimaMensagem().toStdString();
    const QString log = Log();
    const qsizetype inicio = log.indexOf(esperado);
    ASSERT_GE(inicio, 0) << log.left(2000).toStdString();
    EXPECT_EQ(log.count(QStringLiteral("-Linha ")), linhas);
    // What the log says after the refused lines comes after the last of them.
    const QString depois = log.mid(inicio + esperado.size());
    EXPECT_FALSE(depois.isEmpty());
    EXPECT_FALSE(depois.contains(QStringLiteral("-Linha "))) << depois.toStdString();
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
}

// A free field is named by the title the positions window showed when the user chose it ("fld 1"),
// never by its column (campo1), and every field as that window shows it ("e-mail"): in a refusal,
// in the error box and in the log.
TEST_F(RecusasImportacao, CampoNomeadoComoAJanelaDePosicoesMostra) {
    janela_.Cadastro_em_Uso().Conexao->Executar(QStringLiteral("UPDATE PARAMETROS SET campo1 = 'fld 1'"));
    janela_.Abre_banco2(banco_);
    const QString arquivo = Caminho(QStringLiteral("clube.txt"));
    Grava(arquivo, "x\r\n");
    C<QLineEdit>("txtArquivo")->setText(Digitado(arquivo));
    // The user ticks "nome", "fld 1" and "e-mail", in this order, and closes the window.
    QString falha;
    const bool abriu = Abre_Modal("cmdAjustar", "frmPosicoes", [&falha](QDialog& janela) {
        auto* lista = janela.findChild<QListWidget*>(QStringLiteral("lstCampos"));
        if (!lista) {
            falha = QStringLiteral("sem a lista de campos");
            return;
        }
        for (const char* titulo : {"nome", "fld 1", "e-mail"}) {
            QListWidgetItem* item = nullptr;
            for (int i = 0; i < lista->count() && !item; ++i)
                if (lista->item(i)->text().trimmed() == QLatin1String(titulo))
                    item = lista->item(i);
            if (!item) {
                falha = QStringLiteral("sem a linha ") + QLatin1String(titulo);
                break;
            }
            item->setCheckState(Qt::Checked);
        }
        QTest::mouseClick(janela.findChild<QToolButton*>(QStringLiteral("cmdVoltar")), Qt::LeftButton);
    });
    ASSERT_TRUE(abriu) << "a janela de posições não apareceu";
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    ASSERT_EQ(janela_.Mapa().campos, (QStringList{"nome", "campo1", "email"}));

    const struct {
        const char* nome;
        QString texto;
        QString mensagem;  // the message box
        QString log;       // a line the log holds
    } casos[] = {
        {"valor que o cadastro não comporta", QStringLiteral("Ana;Łódź;ana@x.com\r\nBia;b;bia@x.ćom\r\n"),
         QStringLiteral("2 linhas do arquivo têm valores com caracteres que o cadastro não comporta "
                        "(Windows-1252):\nLinha 1: campo fld 1: \"Ł\" (U+0141), \"ź\" (U+017A)\n"
                        "Linha 2: campo e-mail: \"ć\" (U+0107)") +
             kCancelada + kNoLog,
         QStringLiteral("-Linha 1: campo fld 1: \"Ł\" (U+0141), \"ź\" (U+017A)\n")},
        {"linha com colunas de menos", QStringLiteral("Ana\r\n"),
         QStringLiteral("Erro na tentativa de incluir dados. Possivel erro: Campo fld 1\n"
                        "Linha do arquivo: 1 - erro: A linha tem menos colunas do que os campos marcados.\n"
                        "Conteúdo:Ana\n"
                        "Verifique as posições e tamanhos dos campos e tente de novo."),
         QString()},
        {"valor truncado", QStringLiteral("Ana;%1;ana@x.com\r\n").arg(QString(35, QLatin1Char('a'))),
         QString(),
         QStringLiteral("-Campo foi truncado, possivelmente: Linha: 1, Campo: fld 1, Valor: %1\n")
             .arg(QString(30, QLatin1Char('a')))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Grava(arquivo, c.texto.toUtf8());
        svc_.mensagens.clear();
        Importa(arquivo);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        } else {
            ASSERT_EQ(svc_.mensagens.size(), 1);
            EXPECT_EQ(svc_.UltimaMensagem().toStdString(), c.mensagem.toStdString());
        }
        EXPECT_TRUE(c.log.isEmpty() || Log().contains(c.log)) << Log().toStdString();
        EXPECT_FALSE(Log().contains(QStringLiteral("campo1"))) << Log().toStdString();
    }
}

}  // namespace
}  // namespace vestrel::teste
