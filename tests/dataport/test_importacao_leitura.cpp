// How the import reads what a data file holds, through the shown main window and its execute
// button: the text encodings spreadsheets save, lines and values with NUL characters, and dates
// that store no date.

#include "apoio_dados.h"

#include "dataport/ui/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTest>
#include <QToolButton>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

class ImportacaoLeitura : public JanelaDadosTeste {
protected:
    void SetUp() override {
        JanelaDadosTeste::SetUp();
        Mostra_Ativa();
        svc_.mensagens.clear();
    }
    // Ticks "Criar novo grupo" and types the group's name.
    void Grupo_Novo(const QString& nome) {
        QTest::mouseClick(C<QCheckBox>("chkCriarGrupo"), Qt::LeftButton);
        ASSERT_TRUE(C<QCheckBox>("chkCriarGrupo")->isChecked());
        QLineEdit* grupo = C<QLineEdit>("txtGrupo");
        grupo->setFocus();
        QTest::keyClicks(grupo, nome);
    }
    // Pastes `texto` over the whole of a text box, as the user does with Ctrl+V.
    void Cola(QLineEdit* caixa, const QString& texto) {
        QApplication::clipboard()->setText(texto);
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
    }
    // Removes the people and the group `grupo`, as before any import.
    void Limpa(const QString& grupo) {
        janela_.Cadastro_em_Uso().Conexao->Executar(
            QStringLiteral("DELETE FROM CLIENTES; DELETE FROM CLIENTES_GRUPOS"));
        janela_.Cadastro_em_Uso().Conexao->Executar(QStringLiteral("DELETE FROM GRUPOS WHERE nome = ?"),
                                                    {grupo});
    }
};

// Lines of NULs are blank lines; a "Unicode text" file (UTF-16 after its mark) and UTF-8 import
// their people; UTF-16 without the mark, in any script, is refused in one sentence before
// anything, a new group included, is stored, and the log ends saying so. Each file once with one
// column and once with two.
TEST_F(ImportacaoLeitura, LinhasDeNulosEArquivosUtf16) {
    const QString texto = QStringLiteral("José;j@a.com\r\nAna;a@a.com\r\nCris;c@a.com\r\n");
    const QString grego =
        QStringLiteral("Αλέξης Παπαδόπουλος;Αθήνα\r\nΜαρία Οικονόμου;Πάτρα\r\nΕλένη Γεωργίου;Βόλος\r\n");
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const QString nulos = QString::fromUtf8(
        QByteArrayLiteral("José;j@a.com\r\n\0\0\0\r\nAna;a@a.com\r\n \0\t\0\nCris;c@a.com\r\n\0"));
    const QString recusa = QStringLiteral(
        "O arquivo \"pessoas.txt\" não está numa codificação de texto que o programa lê "
        "(UTF-8, Windows-1252 ou UTF-16 com BOM).");
    const struct {
        const char* nome;
        QByteArray bytes;
        bool recusado;
    } casos[] = {
        {"Windows-1252 com linhas de nulos", ParaWin1252(nulos), false},
        {"UTF-16LE com marca", QByteArray("\xff\xfe") + le.encode(texto), false},
        {"UTF-16BE com marca", QByteArray("\xfe\xff") + be.encode(texto), false},
        {"UTF-8", texto.toUtf8(), false},
        {"UTF-16LE sem marca", le.encode(texto), true},
        {"UTF-16BE sem marca", be.encode(texto), true},
        {"UTF-16LE sem marca, grego", le.encode(grego), true},
        {"UTF-16BE sem marca, grego", be.encode(grego), true},
        {"UTF-16LE sem marca, um nome grego sem fim de linha", le.encode(QStringLiteral("Αλέξης")), true},
        {"UTF-16LE sem marca, chinês", le.encode(QStringLiteral("王小明;w@a.cn\r\n李华;l@a.cn\r\n")), true},
    };
    const QString arquivo = Caminho(QStringLiteral("pessoas.txt"));
    for (const auto& c : casos) {
        for (const QStringList& campos : {QStringList{"nome"}, QStringList{"nome", "email"}}) {
            SCOPED_TRACE(std::string(c.nome) + ", " + std::to_string(campos.size()) + " coluna(s)");
            janela_.Cadastro_em_Uso().Conexao->Executar(
                QStringLiteral("DELETE FROM CLIENTES; DELETE FROM CLIENTES_GRUPOS; "
                               "DELETE FROM GRUPOS WHERE nome = 'Planilha'"));
            svc_.mensagens.clear();
            Grava(arquivo, c.bytes);
            Posicoes(campos);
            C<QCheckBox>("chkCriarGrupo")->setChecked(true);
            C<QLineEdit>("txtGrupo")->setText(QStringLiteral("Planilha"));
            const qint64 grupos = Conta(QStringLiteral("GRUPOS"));
            Importa(arquivo);
            if (c.recusado) {
                ASSERT_EQ(svc_.mensagens.size(), 1);
                EXPECT_EQ(svc_.UltimaMensagem(), recusa);
                EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
                EXPECT_EQ(Conta(QStringLiteral("GRUPOS")), grupos);
                EXPECT_FALSE(Log().contains(QStringLiteral("Total importado")));
                EXPECT_TRUE(
                    Log().endsWith(QStringLiteral("-Nada foi gravado no banco de dados: a importação foi "
                                                  "cancelada e o grupo Planilha não foi criado.\n")))
                    << Log().toStdString();
                continue;
            }
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
            EXPECT_EQ(Pessoas(QStringLiteral("nome, email")),
                      (QList<QVariantList>{{"José", campos.size() > 1 ? "j@a.com" : QVariant()},
                                           {"Ana", campos.size() > 1 ? "a@a.com" : QVariant()},
                                           {"Cris", campos.size() > 1 ? "c@a.com" : QVariant()}}));
            EXPECT_EQ(Conta(QStringLiteral("CLIENTES_GRUPOS")), 3);
            EXPECT_TRUE(Log().contains(QStringLiteral("-Total importado  3\n")));
        }
    }
}

// A NUL in the photo column leaves the path as in every other column: the photo is found and
// copied, and the log says what was taken out without a raw NUL. Dates whose pieces make the
// date the text shows are read; a date text that stores no date is said in the log.
TEST_F(ImportacaoLeitura, NuloNaFotoEDatasQueNaoSaoLidasNoLog) {
    QImage foto(8, 8, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(Caminho(QStringLiteral("fotos"))));
    ASSERT_TRUE(foto.save(Caminho(QStringLiteral("fotos/ana.jpg"))));
    const QString arquivo = Caminho(QStringLiteral("datas.csv"));
    Grava(arquivo, QByteArrayLiteral("Ana;12.05.80x;fotos/ana.jpg\0\r\n"
                                     "Beto;12.05.80 10h00;\r\n"
                                     "Cida;12.05.1980x;\r\n"
                                     "Dora;  ;\r\n"
                                     "Eva;31/02/1990;\r\n"));
    Posicoes({"nome", "dtnascimento", "FOTO1"});
    Importa(arquivo);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();

    EXPECT_EQ(Pessoas(QStringLiteral("nome, dtnascimento")),
              (QList<QVariantList>{{"Ana", QDate(1980, 5, 12)},
                                   {"Beto", QDate(1980, 5, 12)},
                                   {"Cida", QVariant()},
                                   {"Dora", QVariant()},
                                   {"Eva", QVariant()}}));
    const QString fotos = janela_.Cadastro_em_Uso().Pasta_Fotos;
    EXPECT_EQ(Le(fotos + QStringLiteral("/00001P01.jpg")), Le(Caminho(QStringLiteral("fotos/ana.jpg"))));

    const QString log = Log();
    EXPECT_FALSE(log.contains(QChar()));
    EXPECT_FALSE(log.contains(QStringLiteral("não encontrado"))) << log.toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("-Caractere nulo retirado do campo: Linha: 1, Campo: FOTO 1, Valor: fotos/ana.jpg\n")))
        << log.toStdString();
    // One line for each date text that stores no date (a blank column is no date text).
    const QStringList datas = log.split(QLatin1Char('\n')).filter(QStringLiteral("Data não reconhecida"));
    EXPECT_EQ(
        datas,
        (QStringList{
            "-Data não reconhecida, campo ficou vazio: Linha: 3, Campo: dt.nascim., Valor: 12.05.1980x",
            "-Data não reconhecida, campo ficou vazio: Linha: 5, Campo: dt.nascim., Valor: 31/02/1990"}));
    EXPECT_TRUE(log.contains(QStringLiteral("-Total importado  5\n")));
}

// A value the register cannot hold stops the import on its line: the message names the file's
// line, the field, the characters and the value (never the field of the line before), and says
// that nothing of the file was stored; the preview says the same. A column no field reads may
// hold anything.
TEST_F(ImportacaoLeitura, ValorQueOCadastroNaoComportaNomeiaLinhaCampoECaracteres) {
    QStringEncoder le(QStringEncoder::Utf16LE);
    const QString cancelada = QStringLiteral(
        "\nA importação foi cancelada: nenhuma pessoa do arquivo foi gravada.\n"
        "Todas as linhas recusadas estão no resultado da importação.");
    const struct {
        const char* nome;
        QByteArray bytes;
        QStringList campos;
        QString recusa;  // the preview's sentence; empty when the file is imported
    } casos[] = {
        {"nome, em UTF-16 com marca, depois de uma foto vazia",
         QByteArray("\xff\xfe") +
             le.encode(QStringLiteral("Ana Souza;ana@x.com;\r\n\r\nBeto Lima;beto@x.com;\r\n"
                                      "Łukasz Dvořák;lukasz@x.pl;\r\nCris;c@x.com;\r\n")),
         {"nome", "email", "FOTO1"},
         QStringLiteral("A linha 4 do arquivo tem no campo nome caracteres que o cadastro não comporta "
                        "(Windows-1252): \"Ł\" (U+0141), \"ř\" (U+0159).\nConteúdo: Łukasz Dvořák")},
        {"e-mail, em UTF-8",
         QStringLiteral("Ana;ana@x.com\r\nJosé;jośe@x.pl\r\n").toUtf8(),
         {"nome", "email"},
         QStringLiteral("A linha 2 do arquivo tem no campo e-mail caracteres que o cadastro não comporta "
                        "(Windows-1252): \"ś\" (U+015B).\nConteúdo: jośe@x.pl")},
        {"coluna que nenhum campo lê", QStringLiteral("Ana;Łódź\r\n").toUtf8(), {"nome"}, QString()},
    };
    const QString arquivo = Caminho(QStringLiteral("rh.txt"));
    bool primeiro = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa(QStringLiteral("RH"));
        Grava(arquivo, c.bytes);
        Posicoes(c.campos);
        if (primeiro)
            Grupo_Novo(QStringLiteral("RH"));
        primeiro = false;
        const qint64 grupos = Conta(QStringLiteral("GRUPOS"));
        const QString contagem = C<QLabel>("lblIncluidos")->text();
        svc_.mensagens.clear();
        Importa(arquivo);
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
            EXPECT_EQ(Pessoas(QStringLiteral("nome")), (QList<QVariantList>{{"Ana"}}));
            continue;
        }
        ASSERT_EQ(svc_.mensagens.size(), 1);
        EXPECT_EQ(svc_.UltimaMensagem(), c.recusa + cancelada);
        EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
        EXPECT_EQ(Conta(QStringLiteral("CLIENTES_GRUPOS")), 0);
        EXPECT_EQ(Conta(QStringLiteral("GRUPOS")), grupos);
        EXPECT_EQ(C<QLabel>("lblIncluidos")->text(), contagem);
        EXPECT_TRUE(
            Log().endsWith(QStringLiteral("-Nada foi gravado no banco de dados: a importação foi "
                                          "cancelada e o grupo RH não foi criado.\n")))
            << Log().toStdString();

        // The preview shows the people before that line and says the same of it.
        svc_.mensagens.clear();
        Nomes_Da_Previa();
        ASSERT_EQ(svc_.mensagens.size(), 1);
        EXPECT_EQ(svc_.UltimaMensagem(), c.recusa);
    }
}

// A volunteer list with many lines the register cannot take is refused naming every one of them
// (the first twenty, each with its fields and characters, and how many more), so that one pass
// over the file fixes it; nothing is stored. The preview names every such line among the people
// it shows, and shows them.
TEST_F(ImportacaoLeitura, RecusaNomeiaTodasAsLinhasQueOCadastroNaoComporta) {
    QString texto = QStringLiteral(
        "Ana;ana@x.com\r\nŁukasz;lukasz@x.pl\r\nBeto;beto@x.com\r\n"
        "Dvořák;dvořák@x.cz\r\n");
    for (int i = 0; i < 23; ++i)
        texto += QStringLiteral("Иван %1;ivan@x.ru\r\n").arg(i);
    texto += QStringLiteral("Cris;cris@x.com\r\n");
    const QString arquivo = Caminho(QStringLiteral("voluntarios.txt"));
    Grava(arquivo, texto.toUtf8());
    Posicoes({"nome", "email"});
    Importa(arquivo);
    QString esperada = QStringLiteral(
        "25 linhas do arquivo têm valores com caracteres que o cadastro não comporta (Windows-1252):\n"
        "Linha 2: campo nome: \"Ł\" (U+0141)\n"
        "Linha 4: campo nome: \"ř\" (U+0159); campo e-mail: \"ř\" (U+0159)");
    for (int linha = 5; linha <= 22; ++linha)
        esperada += QStringLiteral(
                        "\nLinha %1: campo nome: \"И\" (U+0418), \"в\" (U+0432), \"а\" (U+0430), "
                        "\"н\" (U+043D)")
                        .arg(linha);
    esperada += QStringLiteral(
        "\ne mais 5 linhas.\n"
        "A importação foi cancelada: nenhuma pessoa do arquivo foi gravada.\n"
        "Todas as linhas recusadas estão no resultado da importação.");
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.UltimaMensagem(), esperada);
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);

    svc_.mensagens.clear();
    const QStringList nomes = Nomes_Da_Previa();
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("3 linhas do arquivo têm valores com caracteres que o cadastro não comporta "
                             "(Windows-1252):\n"
                             "Linha 2: campo nome: \"Ł\" (U+0141)\n"
                             "Linha 4: campo nome: \"ř\" (U+0159); campo e-mail: \"ř\" (U+0159)\n"
                             "Linha 5: campo nome: \"И\" (U+0418), \"в\" (U+0432), \"а\" (U+0430), \"н\" "
                             "(U+043D)"));
    EXPECT_EQ(nomes, (QStringList{"Ana", "Łukasz", "Beto", "Dvořák", "Иван 0"}));
}

// Bytes this process has read from files so far (rchar of /proc/self/io); -1 where unreadable.
qint64 Bytes_Lidos_Pelo_Processo() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : io.readAll().split('\n'))
        if (linha.startsWith("rchar:"))
            return linha.mid(6).trimmed().toLongLong();
    return -1;
}

// The preview reads the start of the data file and the lines it shows, not the whole file: a
// file of five people followed by 8 MiB more is previewed reading a fraction of it.
TEST_F(ImportacaoLeitura, PreviaLeSoOComecoDoArquivo) {
    const QString arquivo = Caminho(QStringLiteral("grande.txt"));
    Grava(arquivo, QByteArray("Ana;ana@x.com\r\n").repeated(5) + QByteArray(8 << 20, 'x'));
    Posicoes({"nome", "email"});
    C<QLineEdit>("txtArquivo")->setText(Digitado(arquivo));
    const qint64 antes = Bytes_Lidos_Pelo_Processo();
    if (antes < 0)
        GTEST_SKIP() << "/proc/self/io não está disponível";
    const QStringList nomes = Nomes_Da_Previa();
    const qint64 lidos = Bytes_Lidos_Pelo_Processo() - antes;
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(nomes, QStringList(5, QStringLiteral("Ana")));
    EXPECT_LT(lidos, 4 << 20);
}

// The count label is painted from the first person stored on, while the file is still being read.
TEST_F(ImportacaoLeitura, ContagemPintadaDesdeAPrimeiraPessoa) {
    struct Pinturas : QObject {
        QStringList textos;
        bool eventFilter(QObject* objeto, QEvent* evento) override {
            if (evento->type() == QEvent::Paint)
                textos << static_cast<QLabel*>(objeto)->text();
            return false;
        }
    } pinturas;
    const QString arquivo = Caminho(QStringLiteral("tres.txt"));
    Grava(arquivo, QByteArray("Ana\r\nBeto\r\nCris\r\n"));
    Posicoes({"nome"});
    C<QLabel>("lblIncluidos")->installEventFilter(&pinturas);
    Importa(arquivo);
    C<QLabel>("lblIncluidos")->removeEventFilter(&pinturas);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    ASSERT_FALSE(pinturas.textos.isEmpty());
    EXPECT_EQ(pinturas.textos.first(), QStringLiteral("Total: 1"));
}

// An import that stores nothing ends its log saying so, and that the group it had made was not
// created; a group that existed before is not named. An import that stores its people says
// neither.
TEST_F(ImportacaoLeitura, ImportacaoQueNaoGravaTerminaOLogSemOGrupo) {
    const QString nada = QStringLiteral("-Nada foi gravado no banco de dados: a importação foi cancelada");
    const struct {
        const char* nome;
        QByteArray bytes;  // empty: no file
        QString grupo;
        QString fim;  // how the log ends; empty: the import stores its people
    } casos[] = {
        {"linha com colunas de menos, grupo novo", "Ana;a@x.com\r\nBeto\r\n", "Novos",
         nada + QStringLiteral(" e o grupo Novos não foi criado.\n")},
        {"linha com colunas de menos, grupo que já existe", "Ana;a@x.com\r\nBeto\r\n", "alunos",
         nada + QStringLiteral(".\n")},
        {"arquivo ausente, grupo novo",
         {},
         "Novos",
         QStringLiteral("-Arquivo CSV não encotrado.\n") + nada +
             QStringLiteral(" e o grupo Novos não foi criado.\n")},
        {"arquivo bom, grupo novo", "Ana;a@x.com\r\n", "Novos", QString()},
    };
    const QString arquivo = Caminho(QStringLiteral("grupo.csv"));
    Posicoes({"nome", "email"});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(arquivo);
        if (!c.bytes.isEmpty())
            Grava(arquivo, c.bytes);
        if (C<QCheckBox>("chkCriarGrupo")->isChecked())
            QTest::mouseClick(C<QCheckBox>("chkCriarGrupo"), Qt::LeftButton);  // empties the name
        Grupo_Novo(c.grupo);
        const qint64 grupos = Conta(QStringLiteral("GRUPOS"));
        svc_.mensagens.clear();
        Importa(arquivo);
        const QString log = Log();
        if (c.fim.isEmpty()) {
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("-GRUPO: Novos foi incluido no banco de dados.\n")));
            EXPECT_FALSE(log.contains(nada)) << log.toStdString();
            EXPECT_EQ(Conta(QStringLiteral("GRUPOS")), grupos + 1);
            EXPECT_EQ(Conta(QStringLiteral("CLIENTES_GRUPOS")), 1);
            continue;
        }
        EXPECT_EQ(svc_.mensagens.size(), 1);
        EXPECT_TRUE(log.endsWith(c.fim)) << log.toStdString();
        EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
        EXPECT_EQ(Conta(QStringLiteral("GRUPOS")), grupos);
    }
}

// The separators as the user gives them: a tab pasted into the import's box cuts the columns at
// tabs; an export separator the file cannot hold is named as the fault, and no file is written.
TEST_F(ImportacaoLeitura, SeparadorTabColadoESeparadorDeExportacaoQueOArquivoNaoComporta) {
    auto* separador = C<QLineEdit>("txtCarctere2");
    Cola(separador, QStringLiteral("\t"));
    EXPECT_EQ(separador->text(), QStringLiteral("\t"));
    const QString arquivo = Caminho(QStringLiteral("tabulado.txt"));
    Grava(arquivo, "Ana Lima\tana@x.com\r\nBeto;Souza\tbeto@x.com\r\n");
    Posicoes({"nome", "email"});
    Importa(arquivo);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Pessoas(QStringLiteral("nome, email")),
              (QList<QVariantList>{{"Ana Lima", "ana@x.com"}, {"Beto;Souza", "beto@x.com"}}));

    QTest::mouseClick(C<QRadioButton>("optExpImp_1"), Qt::LeftButton);
    ASSERT_FALSE(janela_.Modo_Importar());
    Cola(C<QLineEdit>("txtCaractere"), QStringLiteral("→"));
    const QString saida = Caminho(QStringLiteral("exportado.csv"));
    svc_.mensagens.clear();
    Importa(saida);
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(
        svc_.UltimaMensagem(),
        QStringLiteral("Erro na tentativa de importar dados. Erro: O separador \"→\" tem caracteres que "
                       "o arquivo (Windows-1252) não comporta."));
    EXPECT_FALSE(QFileInfo::exists(saida));
}

}  // namespace
}  // namespace vestrel::teste
