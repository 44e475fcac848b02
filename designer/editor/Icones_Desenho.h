#pragma once
// The pictures of the designer's toolbar buttons, drawn in code so they look the same on every
// desktop theme.

#include <QIcon>
#include <QString>

namespace vestrel {

// The icon of a toolbar key (NOVO, ABRIR, ..., FOTO, IMAGEM, ...); a blank icon for an unknown key.
QIcon Icone_Desenho(const QString& chave);

}  // namespace vestrel
