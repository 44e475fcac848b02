#pragma once
// What the print windows need of the card designer: the card it holds (with its back file and
// the side loaded), opening a card file in it for a print, running a request with it, its print
// set-up and unloading it. The designer window gives it; the print windows never see the window
// itself. The designer reaches the print windows in turn only through the commands it is given
// when it is created (Comandos_Desenho), so neither side includes the other.

#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Pedido_Impressao.h"
#include "designer/print/Tipos_Impressao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace vestrel {

namespace db {
class Recordset;
}

class Execucao_Impressao;
class Impressao;

class Desenho_Impressao {
public:
    virtual ~Desenho_Impressao() = default;

    // The window, to enable it or to own the windows opened over it.
    virtual QWidget* Janela_Desenho() = 0;
    // The card it holds: its back file (ArqCartaoVerso), the side loaded (Editando_Frente) and
    // its print flags.
    virtual const Cartao& Cartao_Do_Desenho() const = 0;
    // The field list (positions 0 to 39) as loaded.
    virtual const QStringList& Lista_Campos() const = 0;
    // Opens a card file for a print (the designer stays hidden); false when it was refused.
    virtual bool Abre_Para_Impressao(const QString& arquivo) = 0;
    // Runs the card it holds for the request (for `pessoas`, or the request's person alone).
    virtual Resultado_Impressao Imprime(const Pedido_Impressao& pedido, const db::Recordset& pessoas) = 0;
    // Its print set-up: printer, progress and preview windows, the run under way.
    virtual Impressao& Impressao_Cartoes() = 0;
    // Unloads through the pending-changes guard; false when the window stays.
    virtual bool Descarrega() = 0;
};

// What the designer asks of the print windows, given by whoever creates it (the print windows
// give Comandos_Impressao()).
struct Comandos_Desenho {
    // Opens the print-options window over the designer `dono` for a print or a preview.
    std::function<void(Origem_Impressao origem, QWidget* dono)> Opcoes_Cartoes;
    // Runs the paper-model window over `pai`, on the model file `modelo` when there is one; the
    // model chosen is left in Modelo_Escolhido.
    std::function<void(QWidget* pai, const QString& modelo)> Modelos_Papel;
    // A new print set-up for the designer window `desenho`.
    std::function<std::shared_ptr<Impressao>(QWidget* desenho)> Nova_Impressao;
    // Whether a run of the set-up is under way.
    std::function<bool(const Impressao& impressao)> Em_Execucao;
    // Runs an assembled run with the set-up (Impressao::Pre_Impressao).
    std::function<Resultado_Impressao(Impressao& impressao, Execucao_Impressao& execucao)> Executa;
};

// The one designer, as the print windows reach it: the loaded one (null when none), and loading
// it hidden with the commands given unless it is loaded already.
Desenho_Impressao* Desenho_Carregado();
Desenho_Impressao* Carrega_Desenho(const Comandos_Desenho& comandos, const QStringList& titulosCampos);

}  // namespace vestrel
