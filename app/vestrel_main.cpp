// Vestrel: the person register and card printing program.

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
    QApplication::setApplicationName(vestrel::Nome_Programa);
    vestrel::ServicosQt servicos;
    vestrel::DefinirServicos(&servicos);
    vestrel::DefinirTituloPrograma(vestrel::Nome_Programa);

    if (!vestrel::Define_Pastas()) {
        vestrel::MsgBox(QStringLiteral("Não foi possível criar a pasta de dados do programa."),
                        vestrel::Icone::Critico);
        return 1;
    }
    vestrel::Carrega_Configuracao();

    QWidget janela;
    janela.setWindowTitle(vestrel::Nome_Programa);
    auto* layout = new QVBoxLayout(&janela);
    auto* aviso = new QLabel(QStringLiteral("A janela principal do cadastro ainda não está disponível nesta versão."));
    aviso->setWordWrap(true);
    layout->addWidget(aviso);
    janela.resize(480, 160);
    janela.show();
    return app.exec();
}
