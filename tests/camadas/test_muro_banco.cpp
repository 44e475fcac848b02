// The database layer as the compiler keeps it from the windows: sources planted in the folder of a
// window (the name chooser's, register/frmNomes.cpp), each compiled exactly as the build compiles
// that window, fail on every way in to the layer, each at its planted line.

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

// Each of `linhas` after `antes` in a source of its own, register/plantado_<n>.cpp of a scratch
// tree whose core/ is the real one (so that a relative include reaches it too), all compiled in
// one run with the window's command, no object written. Every planted line must be named by an
// error of the compiler (directly, or as the line that included the header that stopped).
void Cada_Linha_Recusada(const QString& antes, const QStringList& linhas) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QDir(pasta.path()).mkpath(QStringLiteral("register"));
    ASSERT_TRUE(QFile::link(raiz + QStringLiteral("/core"), pasta.filePath(QStringLiteral("core"))));
    QStringList fontes;
    for (int i = 0; i < linhas.size(); ++i) {
        fontes << pasta.filePath(QStringLiteral("register/plantado_%1.cpp").arg(i));
        QFile f(fontes.back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((antes + linhas[i] + QLatin1Char('\n')).toUtf8());
    }
    QString comando = Comando_Da_Janela();
    ASSERT_FALSE(comando.isEmpty()) << "no command for " << janela.toStdString();
    comando.replace(QRegularExpression(QStringLiteral(" -o \\S+")), QStringLiteral(" -fsyntax-only"));
    comando.replace(QRegularExpression(QStringLiteral(" -c \\S+")),
                    QLatin1Char(' ') + fontes.join(QLatin1Char(' ')));

    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(QStringLiteral(VESTREL_PASTA_BUILD));
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), comando});
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString mensagens = QString::fromUtf8(p.readAll());
    EXPECT_NE(p.exitCode(), 0) << mensagens.toStdString();
    const int linha = static_cast<int>(antes.count(QLatin1Char('\n'))) + 1;
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_TRUE(mensagens.contains(QStringLiteral("plantado_%1.cpp:%2:").arg(i).arg(linha)))
            << "not refused: " << linhas[i].toStdString() << "\n"
            << mensagens.toStdString();
}

// The layer's headers, by any path, core's private view of a selection's rows among them: each
// stops the compile with the layer's own #error.
TEST(MuroDoBanco, CabecalhosDaCamadaNaoCompilamNaJanela) {
    Cada_Linha_Recusada({}, {
                                QStringLiteral("#include \"core/db/Recordset.h\""),
                                QStringLiteral("#include \"../core/db/Conexao.h\""),
                                QStringLiteral("#include <core/db/Uso_Exclusivo.h>"),
                                QStringLiteral("#include \"core/Selecao_Banco.h\""),
                            });
}

// What core's headers bring into a window names the layer's types but cannot use them: no
// recordset made, no rows of the selection, no statement run through the open connection.
TEST(MuroDoBanco, ObjetosDaCamadaNaoSeUsamNaJanela) {
    Cada_Linha_Recusada(
        QStringLiteral("#include \"core/Banco.h\"\n"),
        {
            QStringLiteral("namespace vestrel { void P() { db::Recordset rs; } }"),
            QStringLiteral(
                "namespace vestrel { int P() { return Rs_Clientes.Registros().Clone().RecordCount(); } }"),
            QStringLiteral("namespace vestrel { void P() { Db_Atual.Executar(\"delete from CLIENTES\"); } }"),
            QStringLiteral(
                "namespace vestrel { void P() { Db_Atual->Executar(\"delete from CLIENTES\"); } }"),
            QStringLiteral("namespace vestrel { void P() { static_cast<const db::Conexao&>(Db_Atual)"
                           ".Executar(\"delete from CLIENTES\"); } }"),
            QStringLiteral(
                "namespace vestrel { void P() { (void)Acesso_Selecao::Registros(Rs_Clientes); } }"),
        });
}

}  // namespace
