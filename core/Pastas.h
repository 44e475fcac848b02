#pragma once
// The program, temporary and data folders.

#include <QString>

namespace vestrel {

// 0: the system temporary folder (ending with "/"); 35: the all-users application-data
// folder; 5: the user's documents folder. "" when the folder cannot be had.
QString Pasta_Especial(int numero);

// Sets Pasta_Programa, Pasta_Temp and Pasta_Dados (each ending with "/") and creates the
// data folder. False when no data folder could be had or created (the caller words the message).
bool Define_Pastas();
// The same with a given program folder (the one use_current_folder.txt is looked for in).
bool Define_Pastas(const QString& pastaPrograma);

// Private sub-folder of the temporary folder for files with fixed names (mode 0700, owned
// by this user), created on demand; ends with "/".
QString Pasta_Temp_Privada();

}  // namespace vestrel
