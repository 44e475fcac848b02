// vcb_ImpExpDados: imports people from separated text files and exports them.

#include "core/Configuracao.h"
#include "core/Servicos.h"
#include "core/ui/ServicosQt.h"
#include "core/ui/Traducao_Qt.h"
#include "dataport/ui/Form1.h"

#include <QApplication>

// Each service and setting is put in place before the window is built and loaded. The `servicos`
// object stays on main's stack until `app.exec()` returns, so the pointer handed to
// `DefinirServicos` stays valid for the whole run.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vestrel::Define_Portugues(app);
    const QString titulo = QStringLiteral("vcb_ImpExpDados");
    QApplication::setApplicationName(titulo);
    QApplication::setApplicationVersion(QStringLiteral(VESTREL_VERSAO));
    vestrel::ServicosQt servicos;
    vestrel::DefinirServicos(&servicos);
    vestrel::DefinirTituloPrograma(titulo);  // the title of its message boxes
    vestrel::Carrega_Configuracao();

    vestrel::impexp::Form1 janela;
    // `Carregar` receives the command-line arguments without the program name. When it returns
    // false, the program exits with code 1, without showing the window or starting the event loop.
    if (!janela.Carregar(QCoreApplication::arguments().mid(1), QStringLiteral(VESTREL_VERSAO)))
        return 1;
    janela.show();
    return app.exec();
}
