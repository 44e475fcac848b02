#pragma once
// The layering check: every #include of every source file of the product (tracked by git or not),
// resolved to the folder or Qt module it names, held to the table of Tabela_Camadas.h; and the
// graph of the product's folders, as its includes draw it, checked for a cycle. A Qt class a
// source declares for itself (`class QWidget;`) is held to the same rules as its header.

#include <filesystem>
#include <string>
#include <vector>

namespace vestrel::camadas {

struct Quebra {
    std::string arquivo;   // relative to the top of the tree
    int linha = 0;         // 0 when the fault is the file's folder, not a line
    std::string diretiva;  // the #include as written
    std::string regra;     // the rule it breaks
};

struct Resultado {
    std::vector<Quebra> quebras;
    int arquivos = 0;
    int inclusoes = 0;
};

// `pasta_qt` is the folder of the installed Qt headers (the one holding QtCore/, QtWidgets/...):
// a bare <QWidget> is told apart from a <QImage> by the module folder that holds it. Throws
// std::runtime_error when that folder holds no QtCore.
Resultado Verifica_Camadas(const std::filesystem::path& raiz, const std::filesystem::path& pasta_qt);

// "file:line: #include ...: the rule"
std::string Formata(const Quebra& q);

}  // namespace vestrel::camadas
