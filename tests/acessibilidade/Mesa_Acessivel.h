#pragma once
// The desktop the bus tests of this program share. The AT-SPI library joins one accessibility bus
// in the life of a process (once it has left one, it keeps the old connection to the registry and
// cannot join another), so the display, the buses and the reader are made on the first test that
// asks for them and kept until the application object ends; each test starts and ends its own
// window program on them. While they live, this process's environment points at that bus and
// display.

#include "Leitor_Atspi.h"
#include "Sessao_Acessivel.h"

#include <QString>
#include <QStringList>

namespace vestrel::teste {

struct Mesa_Acessivel {
    Sessao_Acessivel sessao;
    Leitor_Atspi* leitor = nullptr;  // made once the buses are up
    QString erro;                    // why the desktop could not be made, if it could not
};

// The desktop, made on the first call.
Mesa_Acessivel& Mesa();

// How starting the window program went: `falta` names the programs this machine lacks for the
// desktop (the test is then skipped), `erro` says what else failed; both empty once it is up.
struct Inicio_Falado {
    QString falta;
    QString erro;
};

// Starts the window program on the desktop (the main window, or the window `argumentos` name) and
// waits until it shows on the accessibility bus; Mesa() then holds its session and reader.
Inicio_Falado Inicia_Entrada_Falada(const QStringList& argumentos = {});

}  // namespace vestrel::teste
