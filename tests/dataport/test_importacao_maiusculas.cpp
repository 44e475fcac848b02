// Names turned to capitals by the import ("Converter para maiúsculo"), through the shown main
// window: every letter of Windows-1252 gets the capital the register keeps, in the preview and in
// the register alike, and the register so filled is exported whole.

#include "apoio_dados.h"

#include "dataport/ui/Form1.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

class ImportacaoMaiusculas : public JanelaDadosTeste {
protected:
    void SetUp() override {
        JanelaDadosTeste::SetUp();
        Mostra_Ativa();
        svc_.mensagens.clear();
    }
    // Names the file in the file box and clicks the execute button.
    void Executa(const QString& arquivo) {
        QLineEdit* caixa = C<QLineEdit>("txtArquivo");
        caixa->setFocus();
        caixa->setText(Digitado(arquivo));
        QTest::mouseClick(C<QToolButton>("cmdIniciar"), Qt::LeftButton);
    }
};

// Every letter of Windows-1252, small and capital, in five names. A letter whose capital the code
// page holds gets it (ÿ gives Ÿ); ß, µ, ƒ, ª and º stay as they are, as in the main window: the
// Greek "Μ" that µ would become is no letter of the file and no letter an export can write, and
// "SS" would make the name longer. The same from a Windows-1252 file and from a UTF-8 one.
TEST_F(ImportacaoMaiusculas, TodasAsLetrasDoWindows1252NaPreviaNoCadastroENaExportacao) {
    const QStringList lidos = {
        QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
        QStringLiteral("šœžÿ ƒ ß µ ª º"),
        QStringLiteral("àáâãäåæçèéêëìíîï"),
        QStringLiteral("ðñòóôõöøùúûüýþ"),
        QStringLiteral("ŠŒŽŸ ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ"),
    };
    const QStringList capitais = {
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
        QStringLiteral("ŠŒŽŸ ƒ ß µ ª º"),
        QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"),
        QStringLiteral("ÐÑÒÓÔÕÖØÙÚÛÜÝÞ"),
        QStringLiteral("ŠŒŽŸ ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ"),
    };
    QString texto;
    for (const QString& nome : lidos)
        texto += nome + QStringLiteral(";cidade\r\n");
    QList<QVariantList> esperadas;
    for (const QString& nome : capitais)
        esperadas << QVariantList{nome, QStringLiteral("cidade")};

    Mapa_Colunas mapa;
    mapa.campos = QStringList{"nome", "cidade"};
    mapa.ajustado = true;
    janela_.Define_Mapa(mapa);
    QTest::mouseClick(C<QRadioButton>("optMaiusculo_0"), Qt::LeftButton);
    ASSERT_TRUE(C<QRadioButton>("optMaiusculo_0")->isChecked());

    const struct {
        const char* nome;
        QByteArray bytes;
    } arquivos[] = {{"Windows-1252", ParaWin1252(texto)}, {"UTF-8", texto.toUtf8()}};
    const QString arquivo = Caminho(QStringLiteral("letras.txt"));
    const QString saida = Caminho(QStringLiteral("exportado.csv"));
    for (const auto& a : arquivos) {
        SCOPED_TRACE(a.nome);
        ASSERT_FALSE(a.bytes.isEmpty());
        janela_.Cadastro_em_Uso().Conexao->Executar(QStringLiteral("DELETE FROM CLIENTES"));
        Grava(arquivo, a.bytes);
        QTest::mouseClick(C<QRadioButton>("optExpImp_0"), Qt::LeftButton);
        ASSERT_TRUE(janela_.Modo_Importar());
        svc_.mensagens.clear();
        C<QLineEdit>("txtArquivo")->setText(Digitado(arquivo));
        EXPECT_EQ(Nomes_Da_Previa(), capitais);
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();

        Executa(arquivo);
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        EXPECT_EQ(Pessoas(QStringLiteral("nome, cidade")), esperadas);

        // The export writes every one of them, with the same capitals.
        QFile::remove(saida);
        QTest::mouseClick(C<QRadioButton>("optExpImp_1"), Qt::LeftButton);
        ASSERT_FALSE(janela_.Modo_Importar());
        svc_.mensagens.clear();
        svc_.respostas.enqueue(Resposta::Nao);
        Executa(saida);
        EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Deseja abrir o arquivo gerado ?"));
        const QStringList linhas = Linhas1252(saida);
        ASSERT_EQ(linhas.size(), capitais.size() + 1);
        for (int i = 0; i < capitais.size(); ++i)
            EXPECT_TRUE(linhas[i + 1].split(QLatin1Char(';')).contains(capitais[i]))
                << linhas[i + 1].toStdString();
    }
}

}  // namespace
}  // namespace vestrel::teste
