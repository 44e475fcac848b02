// The data file of the main window as the user names it: a path chosen in the picker goes in
// whole however long it is (typing stays limited), and an export that cannot write the named
// file says why in Portuguese and writes nothing.

#include "apoio_dados.h"

#include "dataport/ui/Form1.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

class ArquivoEscolhido : public JanelaDadosTeste {
protected:
    void SetUp() override {
        JanelaDadosTeste::SetUp();
        Mostra_Ativa();
        Caixa()->setFocus();
        svc_.mensagens.clear();
    }
    QLineEdit* Caixa() { return C<QLineEdit>("txtArquivo"); }
    // A folder deep enough that a file in it has a path of more than 150 characters.
    QString PastaFunda() {
        QString pasta = pasta_->path();
        while (pasta.size() < 150)
            pasta += QStringLiteral("/Subpasta de dados exportados");
        EXPECT_TRUE(QDir().mkpath(pasta));
        return pasta;
    }
    void Escolhe(const QString& caminho) {
        svc_.caminhos.enqueue(caminho);
        QTest::mouseClick(C<QToolButton>("cmdProcurar2"), Qt::LeftButton);
    }
};

TEST_F(ArquivoEscolhido, CaminhoLongoEntraInteiroEDigitarContinuaLimitado) {
    QTest::keyClicks(Caixa(), QString(120, QLatin1Char('a')));
    EXPECT_EQ(Caixa()->text(), QString(100, QLatin1Char('a')));
    Caixa()->clear();

    struct Caso {
        const char* modo;
        bool exportar;
    };
    for (const Caso& caso : {Caso{"importar", false}, Caso{"exportar", true}}) {
        SCOPED_TRACE(caso.modo);
        C<QRadioButton>(caso.exportar ? "optExpImp_1" : "optExpImp_0")->setChecked(true);
        const QString longo = PastaFunda() + QStringLiteral("/Lista de pessoas.csv");
        ASSERT_GT(longo.size(), 150);
        if (!caso.exportar)
            Grava(longo, "Ana\r\nBeto\r\n");
        QFile::remove(longo.left(100));
        svc_.mensagens.clear();

        Escolhe(longo);
        EXPECT_EQ(Caixa()->text(), longo);

        if (caso.exportar) {
            svc_.respostas.enqueue(Resposta::Nao);
            QTest::mouseClick(C<QToolButton>("cmdIniciar"), Qt::LeftButton);
            EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Deseja abrir o arquivo gerado ?"));
            // The header and one line a person.
            EXPECT_EQ(Linhas1252(longo).size(),
                      1 + janela_.Cadastro_em_Uso()
                              .Conexao->Valor(QStringLiteral("SELECT count(*) FROM CLIENTES"))
                              .toInt());
        } else {
            // The positions window opens on the chosen file, and the import reads it.
            EXPECT_TRUE(Abre_Modal("cmdAjustar", "frmPosicoes"));
            QTest::mouseClick(C<QToolButton>("cmdIniciar"), Qt::LeftButton);
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
            EXPECT_EQ(janela_.Cadastro_em_Uso()
                          .Conexao->Valor(QStringLiteral("SELECT count(*) FROM CLIENTES"))
                          .toInt(),
                      2);
        }
        // Nothing went to the path cut at the typing limit (with a long temporary folder that
        // cut may fall inside the folder's own path, which exists).
        EXPECT_FALSE(QFileInfo(longo.left(100)).isFile());
    }
}

TEST_F(ArquivoEscolhido, ExportacaoQueNaoPodeGravarDizPorqueENadaGrava) {
    QDir().mkpath(Caminho(QStringLiteral("saida/ja_pasta.csv")));
    struct Caso {
        const char* arquivo;
        const char* motivo;
    };
    const Caso casos[] = {
        {"nao/ha/pasta.csv", "A pasta do arquivo não existe."},
        {"saida/ja_pasta.csv", "Já existe uma pasta com o nome do arquivo."},
    };
    C<QRadioButton>("optExpImp_1")->setChecked(true);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        svc_.mensagens.clear();
        const QStringList antes = QDir(pasta_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        Escolhe(Caminho(QString::fromUtf8(caso.arquivo)));
        QTest::mouseClick(C<QToolButton>("cmdIniciar"), Qt::LeftButton);
        ASSERT_EQ(svc_.mensagens.size(), 1);
        EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Erro na tentativa de importar dados. Erro: ") +
                                             QString::fromUtf8(caso.motivo));
        EXPECT_EQ(QDir(pasta_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        EXPECT_TRUE(QDir(Caminho(QStringLiteral("saida"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

}  // namespace
}  // namespace vestrel::teste
