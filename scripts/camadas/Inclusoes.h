#pragma once
// The #include lines of a C++ source, as the preprocessor sees them: comments (// and /* */) are
// not code, a line continued with a backslash is one line, and an include inside an #if block
// counts like any other (the check holds every configuration to the same rules). Also the Qt
// classes a source declares for itself (`class QWidget;`), the one way to use a class of a module
// without including it.

#include <string>
#include <string_view>
#include <vector>

namespace vestrel::camadas {

struct Inclusao {
    int linha = 0;         // the line, from 1, where the directive starts
    bool angular = false;  // <...> rather than "..."
    std::string nome;      // what it names, between the brackets or quotes; empty for a macro
    std::string diretiva;  // the directive as written, without comments, for the messages
};

struct Declaracao {
    int linha = 0;
    std::string classe;    // QWidget
    std::string diretiva;  // the declaration as written, for the messages
};

struct Fonte_Lida {
    std::vector<Inclusao> inclusoes;
    std::vector<Declaracao> declaracoes;  // of classes whose names start with Q
};

Fonte_Lida Le_Fonte(std::string_view fonte);

}  // namespace vestrel::camadas
