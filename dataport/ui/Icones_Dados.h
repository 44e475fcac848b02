#pragma once
// The small pictures of the import/export program's picture buttons, drawn in code.

#include <QIcon>

namespace vestrel::impexp {

QIcon Icone_Lapis();            // positions of the fields
QIcon Icone_Regua();            // preview
QIcon Icone_Asterisco();        // execute (a green asterisk)
QIcon Icone_Pasta(bool verde);  // green: leave; yellow: choose a file
QIcon Icone_Ajuda();
QIcon Icone_Seta(bool cima);

}  // namespace vestrel::impexp
