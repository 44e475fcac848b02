// vcb_ImpExpDados: imports people from separated text files and exports them.

#include "core/Configuracao.h"
#include "core/Pastas.h"
#include "core/Servicos.h"
#include "core/ui/ServicosQt.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString titulo = QStringLiteral("vcb_ImpExpDados");
    QApplication::setApplicationName(titulo);
    vestrel::ServicosQt servicos;
    vestrel::DefinirServicos(&servicos);
    vestrel::DefinirTituloPrograma(titulo);

    if (!vestrel::Define_Pastas()) {
        vestrel::MsgBox(QStringLiteral("Não foi possível criar a pasta de dados do programa."),
                        vestrel::Icone::Critico);
        return 1;
    }

    QWidget janela;
    janela.setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(&janela);
    auto* aviso = new QLabel(
        QStringLiteral("A importação e a exportação de dados ainda não estão disponíveis nesta versão."));
    aviso->setWordWrap(true);
    layout->addWidget(aviso);
    janela.resize(480, 160);
    janela.show();
    return app.exec();
}
