#pragma once
// What a screen reader hears for a combo box. Qt's own interface for a combo box on Linux gives
// the current item as the control's name ("ALUNOS"), so a combo box named with
// setAccessibleName was heard as whatever it showed. Once installed, a combo box that has a
// name of its own is heard by it, with the current item as its value; one without a name keeps
// Qt's behaviour.

namespace vestrel {

// Installs it for the whole program; calling it again does nothing. Call it before the combo
// boxes are made (an interface already made for one is kept).
void Instala_Caixas_Faladas();

}  // namespace vestrel
