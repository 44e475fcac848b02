// The database layer as the compiler keeps it from the windows: a scratch copy of a window's source
// (the name chooser's), compiled exactly as the build compiles that window, fails on every way in
// to the layer planted in it, each at its planted line (the copy as it is is the build's own).

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString raiz = QStringLiteral(VESTREL_RAIZ);
const QString janela = QStringLiteral("register/frmNomes.cpp");

// The build's command for the window's source, from the build's compile_commands.json.
QString Comando_Da_Janela() {
    QFile f(QStringLiteral(VESTREL_COMPILACOES));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray entradas = QJsonDocument::fromJson(f.readAll()).array();
    for (const QJsonValue& e : entradas) {
        const QJsonObject o = e.toObject();
        if (QDir::cleanPath(o.value(QStringLiteral("file")).toString()) == raiz + QLatin1Char('/') + janela)
            return o.value(QStringLiteral("command")).toString();
    }
    return {};
}

struct Compilacao {
    int saida = -1;
    QString mensagens;
};

// The window's source with `plantado` after it, compiled as the window is (no object written) in
// a scratch tree where core/ is the real one, so that a relative include reaches it too. `linha`
// gets the line the planted text starts on.
Compilacao Compila_Com(const QString& plantado, int& linha) {
    QTemporaryDir pasta;
    EXPECT_TRUE(pasta.isValid());
    QDir(pasta.path()).mkpath(QStringLiteral("register"));
    QFile::link(raiz + QStringLiteral("/core"), pasta.filePath(QStringLiteral("core")));
    QFile original(raiz + QLatin1Char('/') + janela);
    EXPECT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray fonte = original.readAll();
    if (!fonte.endsWith('\n'))
        fonte += '\n';
    linha = static_cast<int>(fonte.count('\n')) + 1;
    const QString copia = pasta.filePath(QStringLiteral("register/frmNomes_plantado.cpp"));
    QFile destino(copia);
    EXPECT_TRUE(destino.open(QIODevice::WriteOnly));
    destino.write(fonte + plantado.toUtf8() + '\n');
    destino.close();

    QString comando = Comando_Da_Janela();
    EXPECT_FALSE(comando.isEmpty()) << "no command for " << janela.toStdString();
    comando.replace(QRegularExpression(QStringLiteral(" -o \\S+")), QStringLiteral(" -fsyntax-only"));
    comando.replace(QRegularExpression(QStringLiteral(" -c \\S+")), QStringLiteral(" -c ") + copia);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(QStringLiteral(VESTREL_PASTA_BUILD));
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), comando});
    EXPECT_TRUE(p.waitForFinished(300000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Every planted line is named by an error of the compiler (directly or as the line that
// included the header that stopped).
void Cada_Linha_Recusada(const QStringList& linhas, const Compilacao& c, int primeira) {
    EXPECT_NE(c.saida, 0) << c.mensagens.toStdString();
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_TRUE(c.mensagens.contains(QStringLiteral("frmNomes_plantado.cpp:%1:").arg(primeira + i)))
            << "not refused: " << linhas[i].toStdString() << "\n"
            << c.mensagens.toStdString();
}

// The layer's headers, by any path: each stops the compile with the layer's own #error. (Apart
// from the rest: the compiler goes on after an #error, and the header's types would then be there.)
TEST(MuroDoBanco, CabecalhosDaCamadaNaoCompilamNaJanela) {
    const QStringList linhas = {
        QStringLiteral("#include \"core/db/Recordset.h\""),
        QStringLiteral("#include \"../core/db/Conexao.h\""),
        QStringLiteral("#include <core/db/Uso_Exclusivo.h>"),
        QStringLiteral("#include \"core/Selecao_Banco.h\""),
    };
    int linha = 0;
    const Compilacao c = Compila_Com(linhas.join(QLatin1Char('\n')), linha);
    Cada_Linha_Recusada(linhas, c, linha);
    EXPECT_TRUE(c.mensagens.contains(QStringLiteral("the database layer is for core")))
        << c.mensagens.toStdString();
}

// What core's headers bring into a window names the layer's types but cannot use them: no
// recordset made, no rows of the selection, no statement run through the open connection.
TEST(MuroDoBanco, ObjetosDaCamadaNaoSeUsamNaJanela) {
    const QStringList linhas = {
        QStringLiteral("namespace vestrel { void Plantado1() { db::Recordset rs; } }"),
        QStringLiteral(
            "namespace vestrel { int Plantado2() { return Rs_Clientes.Registros().RecordCount(); } }"),
        QStringLiteral(
            "namespace vestrel { void Plantado3() { Db_Atual.Executar(\"delete from CLIENTES\"); } }"),
        QStringLiteral(
            "namespace vestrel { void Plantado4() { Db_Atual->Executar(\"delete from CLIENTES\"); } }"),
        QStringLiteral("namespace vestrel { void Plantado5() { static_cast<const db::Conexao&>(Db_Atual)"
                       ".Executar(\"delete from CLIENTES\"); } }"),
        QStringLiteral(
            "namespace vestrel { void Plantado6() { (void)Acesso_Selecao::Registros(Rs_Clientes); } }"),
    };
    int linha = 0;
    const Compilacao c =
        Compila_Com(QStringLiteral("#include \"core/Banco.h\"\n") + linhas.join(QLatin1Char('\n')), linha);
    Cada_Linha_Recusada(linhas, c, linha + 1);
}

}  // namespace
