#pragma once
// The #include lines of a C++ source, as the preprocessor sees them: comments (// and /* */) are
// not code, a line continued with a backslash is one line, and an include inside an #if block
// counts like any other (the check holds every configuration to the same rules).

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

std::vector<Inclusao> Le_Inclusoes(std::string_view fonte);

}  // namespace vestrel::camadas
