// verifica_camadas [--qt QT_HEADER_FOLDER] [TOP_OF_THE_TREE]
// Prints every #include of the product that the layer table does not allow, and every cycle among
// the product's folders; exits 1 when there is any, 2 when it cannot check.

#include <cstring>
#include <exception>
#include <iostream>

#include "Verifica_Camadas.h"

int main(int argc, char** argv) {
    std::filesystem::path raiz = ".";
    std::filesystem::path qt = VESTREL_QT_HEADERS;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--qt") == 0 && i + 1 < argc) {
            qt = argv[++i];
        } else if (argv[i][0] == '-') {
            std::cerr << "usage: " << argv[0] << " [--qt QT_HEADER_FOLDER] [TOP_OF_THE_TREE]\n";
            return 2;
        } else {
            raiz = argv[i];
        }
    }
    try {
        const vestrel::camadas::Resultado r = vestrel::camadas::Verifica_Camadas(raiz, qt);
        for (const vestrel::camadas::Quebra& q : r.quebras)
            std::cout << vestrel::camadas::Formata(q) << '\n';
        if (!r.quebras.empty()) {
            std::cout << "layering: " << r.quebras.size()
                      << " place(s) above break the layer table (scripts/camadas/Tabela_Camadas.cpp)\n";
            return 1;
        }
        std::cout << "layering: " << r.inclusoes << " includes of " << r.arquivos
                  << " product files, each as the layer table allows, no cycle among the folders\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "layering: cannot check: " << e.what() << '\n';
        return 2;
    }
}
