#pragma once
// What a screen reader says for a button that shows no words of its own: an icon, or a caption of
// signs alone ("...", ">>", "[]"). Such a button says what it does only in its tool tip, which a
// screen reader does not read as its name; it is named by that tip.

class QWidget;

namespace vestrel {

// Names every such button of `janela` by its tool tip; called once the window's controls are made.
// A button with a name of its own keeps it, and so does a button without a tip.
void Nomeia_Botoes_Pela_Dica(QWidget* janela);

}  // namespace vestrel
