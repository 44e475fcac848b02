#pragma once
// What the print windows and the main window use of an open card designer: running a request with
// the card it holds, its print service, showing it for designing. The designer
// window gives it (designer/editor includes this folder, never the other way round); the print
// windows never see the window class itself. The designer reaches the print windows in turn only
// through the commands it is given when it is created (Comandos_Desenho).

#include "designer/print/Pedido_Impressao.h"
#include "designer/print/Tipos_Impressao.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace vestrel {

class Impressao;
class Selecao;

class Desenho_Impressao {
public:
    virtual ~Desenho_Impressao() = default;

    // Runs the card it holds for the request (for `pessoas`, or with none the request's person
    // alone).
    virtual Resultado_Impressao Imprime(const Pedido_Impressao& pedido, const Selecao* pessoas) = 0;
    // Its print service: printer, progress and preview windows, the run under way.
    virtual Impressao& Impressao_Cartoes() = 0;
    // Shows it for designing (maximised, in front).
    virtual void Mostra_Desenho() = 0;
};

// What the designer asks of the print windows, given by whoever creates it (the print windows
// give Comandos_Impressao()).
struct Comandos_Desenho {
    // Opens the print-options window over the designer `dono` for a print or a preview.
    std::function<void(Origem_Impressao origem, QWidget* dono)> Opcoes_Cartoes;
    // Runs the paper-model window over `pai`, on the model file `modelo` when there is one, and
    // returns the model chosen there (empty: none).
    std::function<QString(QWidget* pai, const QString& modelo)> Modelos_Papel;
    // The print service of the designer window `desenho`.
    std::function<std::shared_ptr<Impressao>(QWidget* desenho)> Nova_Impressao;
};

}  // namespace vestrel
