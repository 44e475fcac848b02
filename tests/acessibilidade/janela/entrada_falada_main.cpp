// The main window on its own, for the tests that read it from another process over the
// accessibility bus, the way a screen reader reads it. It makes a fresh register in the temporary
// folder, shows it with its first person, active, and writes "pronta" on its output; then it takes
// one order a line on its input:
//   BOX TEXT   focuses the combo box of that object name and moves it with the keyboard (Home, then
//              Down) to the item of that text; answers "ok TEXT" with the item the box then shows,
//              or "erro ..." when there is no such box or item
// and ends when its input closes.

#include "core/Banco.h"
#include "core/BancoEsquema.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Tabela_Campos.h"
#include "core/db/Conexao.h"
#include "register/frmEntrada.h"
#include "tests/support/FakeServicos.h"

#include <unistd.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

void Responde(const QString& linha) {
    std::fputs(qPrintable(linha + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Carries out one order ("BOX TEXT") on the window.
QString Executa(QWidget& janela, const QString& ordem) {
    const qsizetype espaco = ordem.indexOf(QLatin1Char(' '));
    const QString nome = espaco < 0 ? ordem : ordem.left(espaco);
    const QString texto = espaco < 0 ? QString() : ordem.mid(espaco + 1);
    auto* caixa = janela.findChild<QComboBox*>(nome);
    if (!caixa)
        return QStringLiteral("erro: nenhuma caixa %1").arg(nome);
    if (caixa->findText(texto, Qt::MatchExactly) < 0)
        return QStringLiteral("erro: %1 não tem \"%2\"").arg(nome, texto);
    caixa->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([caixa] { return caixa->hasFocus(); }, 60000))
        return QStringLiteral("erro: %1 não recebe o foco").arg(nome);
    QTest::keyClick(caixa, Qt::Key_Home);
    for (int k = 0; k < caixa->count() && caixa->currentText() != texto; ++k)
        QTest::keyClick(caixa, Qt::Key_Down);
    return QStringLiteral("ok ") + caixa->currentText();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vestrel;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("entrada_falada"));

    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        std::fputs("no temporary folder\n", stderr);
        return 2;
    }
    QFile::remove(Config_Arquivo());
    Carrega_Configuracao();
    Pasta_Dados = pasta.path() + QLatin1Char('/');
    Tabela_Campos = Catalogo_Campos::Padrao();
    teste::FakeServicos servicos;
    const QString banco = pasta.filePath(QStringLiteral("clube.dbk"));
    Cria_Banco_Arquivo(banco);
    {
        const db::Conexao con = db::Conexao::Abrir(banco, Config().senha_banco);
        con.Executar(
            QStringLiteral("INSERT INTO CLIENTES (numero, nome, nome_sem_acento, sel) "
                           "VALUES (1, 'ANA', 'ANA', 'N')"));
    }

    auto janela = std::make_unique<frmEntrada>();
    janela->Carrega({banco});
    janela->show();
    QApplication::setActiveWindow(janela.get());
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela.get(), 60000)) {
        std::fputs("the window never became active\n", stderr);
        return 3;
    }
    Rs_Clientes.Vai_Para_Primeira();
    janela->Mostra_Pessoa();
    Responde(QStringLiteral("pronta"));

    QByteArray entrada;
    QSocketNotifier leitor(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&leitor, &QSocketNotifier::activated, &app, [&] {
        char bloco[512];
        const ssize_t n = ::read(STDIN_FILENO, bloco, sizeof bloco);
        if (n <= 0) {
            leitor.setEnabled(false);
            QApplication::quit();
            return;
        }
        entrada.append(bloco, n);
        for (qsizetype fim; (fim = entrada.indexOf('\n')) >= 0;) {
            const QString ordem = QString::fromUtf8(entrada.left(fim)).trimmed();
            entrada.remove(0, fim + 1);
            if (!ordem.isEmpty())
                Responde(Executa(*janela, ordem));
        }
    });
    const int codigo = QApplication::exec();
    janela.reset();
    Fecha_Banco();
    QFile::remove(Config_Arquivo());
    return codigo;
}
