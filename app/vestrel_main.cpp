// Vestrel: the person register and card printing program.

#include "core/Configuracao.h"
#include "core/Servicos.h"
#include "core/ui/Form1.h"
#include "core/ui/ServicosQt.h"
#include "core/ui/Traducao_Qt.h"
#include "register/Captura_Qt.h"
#include "register/frmEntrada.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vestrel::Define_Portugues(app);
    QApplication::setApplicationName(vestrel::Nome_Programa);
    vestrel::ServicosQt servicos;
    vestrel::DefinirServicos(&servicos);
    vestrel::DefinirTituloPrograma(vestrel::Nome_Programa);
    // The main window's webcam is the system's default camera, through Qt Multimedia.
    vestrel::Define_Fabrica_Captura(
        [](QWidget* visor) { return std::make_unique<vestrel::Captura_Qt>(visor); });

    // The start-up window starts the program (folders, settings) and hands over to the main
    // window, which stays open until the program ends.
    std::unique_ptr<vestrel::frmEntrada> principal;
    vestrel::Form1 abertura([&principal] {
        principal = std::make_unique<vestrel::frmEntrada>();
        principal->Carrega(QApplication::arguments().mid(1));
        principal->Fotos().Ajusta_Tam_JanelaWeb();
    });
    if (abertura.Carregar() == vestrel::Form1::Resultado::ErroPastas)
        return 1;
    return app.exec();
}
