// The program's windows on their own, for the tests that read them from another process over the
// accessibility bus, the way a screen reader reads them. It makes a fresh register in the temporary
// folder and shows the main window with its first person; given a window's name as its argument
// (entrada_falada frmFiltrar), it opens that window over it as the program does, without waiting
// in it. The window shown last is active when it writes "pronta" on its output; then it takes one
// order a line on its input:
//   titulo     answers the title of the window it opened (what names it over the bus)
//   BOX TEXT   focuses the combo box of that object name and moves it with the keyboard (Home, then
//              Down) to the item of that text; answers "ok TEXT" with the item the box then shows,
//              or "erro ..." when there is no such box or item
// and ends when its input closes. An unknown window's name ends it with code 4.

#include "core/Banco.h"
#include "core/BancoEsquema.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Tabela_Campos.h"
#include "core/db/Conexao.h"
#include "dataport/Posicoes.h"
#include "dataport/ui/Form1.h"
#include "dataport/ui/frmPosicoes.h"
#include "dataport/ui/frmTestar.h"
#include "designer/editor/frmDesenho.h"
#include "designer/ui/Comandos_Impressao.h"
#include "designer/ui/frmImpressao.h"
#include "designer/ui/frmModelos.h"
#include "designer/ui/frmOpcoesCartoes.h"
#include "designer/ui/frmPreview.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmFiltrar.h"
#include "dialogs/frmGrupos.h"
#include "dialogs/frmListagens.h"
#include "dialogs/frmLogradouros.h"
#include "dialogs/frmParametros.h"
#include "register/frmEntrada.h"
#include "register/frmMarcar.h"
#include "register/frmNomes.h"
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

// Opens the window of that name over the main window, as the program opens it (owned by the
// window that opens it, shown without waiting in it); null for a name it does not know.
QWidget* Abre_Janela(const QString& nome, vestrel::frmEntrada& principal, const QString& banco,
                     const QTemporaryDir& pasta) {
    using namespace vestrel;
    QWidget* w = nullptr;
    if (nome == QLatin1String("frmFiltrar"))
        w = new frmFiltrar(&principal);
    else if (nome == QLatin1String("frmGrupos"))
        w = new frmGrupos(&principal);
    else if (nome == QLatin1String("frmLogradouros"))
        w = new frmLogradouros(&principal);
    else if (nome == QLatin1String("frmParametros"))
        w = new frmParametros(&principal);
    else if (nome == QLatin1String("frmListagens"))
        w = new frmListagens(&principal);
    else if (nome == QLatin1String("frmAbout"))
        w = new frmAbout(&principal);
    else if (nome == QLatin1String("frmMarcar"))
        w = new frmMarcar(&principal);
    else if (nome == QLatin1String("frmNomes"))
        w = new frmNomes(&principal);
    else if (nome == QLatin1String("frmModelos"))
        w = new frmModelos(&principal);
    else if (nome == QLatin1String("frmOpcoesCartoes"))
        return frmOpcoesCartoes::Abre(Origem_Impressao::Principal, &principal);
    else if (nome == QLatin1String("frmDesenho"))
        w = frmDesenho::Carrega(Comandos_Impressao(), Tabela_Campos.Titulos_Livres());
    else if (nome == QLatin1String("frmPreview"))
        w = new frmPreview(nullptr, &principal);
    else if (nome == QLatin1String("frmImpressao"))
        w = new frmImpressao(&principal);
    else if (nome.startsWith(QLatin1String("impexp::"))) {
        // The import program's windows, over its own main window on the same register and a
        // small data file.
        auto* dados = new impexp::Form1;
        if (!dados->Carregar({banco}, QStringLiteral("0.0.0")))
            return nullptr;
        const QString arquivo = pasta.filePath(QStringLiteral("pessoas.txt"));
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write("nome;cidade\r\nANA;Recife\r\nBEATRIZ;Olinda\r\n");
        f.close();
        const QString qual = nome.mid(8);
        if (qual == QLatin1String("Form1")) {
            w = dados;
        } else {
            dados->show();
            impexp::Mapa_Colunas mapa;
            if (qual == QLatin1String("frmPosicoes"))
                w = new impexp::frmPosicoes(arquivo, dados->Catalogo(), mapa, dados);
            else if (qual == QLatin1String("frmTestar"))
                w = new impexp::frmTestar(arquivo, mapa, QStringLiteral(";"), false, dados);
        }
    }
    if (w)
        w->show();
    return w;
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
    QWidget* aberta = janela.get();
    if (argc > 1) {
        const QString nome = QString::fromLocal8Bit(argv[1]);
        aberta = Abre_Janela(nome, *janela, banco, pasta);
        if (!aberta) {
            std::fprintf(stderr, "no window %s\n", argv[1]);
            return 4;
        }
        QApplication::setActiveWindow(aberta);
        aberta->activateWindow();
        if (!QTest::qWaitForWindowActive(aberta, 60000)) {
            std::fprintf(stderr, "%s never became active\n", argv[1]);
            return 3;
        }
    }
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
            if (ordem == QLatin1String("titulo"))
                Responde(aberta->windowTitle());
            else if (!ordem.isEmpty())
                Responde(Executa(*aberta, ordem));
        }
    });
    const int codigo = QApplication::exec();
    janela.reset();
    Fecha_Banco();
    QFile::remove(Config_Arquivo());
    return codigo;
}
