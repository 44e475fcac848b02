/*
 * Keeps the installed capture factory and makes captures with it, giving Captura_Nenhuma when no
 * factory is set.
 */
#include "core/Captura_Video.h"

namespace vestrel {
namespace {

Fabrica_Captura& Fabrica() {
    static Fabrica_Captura fabrica;
    return fabrica;
}

}  // namespace

void Define_Fabrica_Captura(Fabrica_Captura fabrica) {
    Fabrica() = std::move(fabrica);
}

std::unique_ptr<Captura_Video> Cria_Captura(QWidget* visor) {
    if (Fabrica()) {
        // A factory that returns null also gives no camera.
        if (auto c = Fabrica()(visor))
            return c;
    }
    return std::make_unique<Captura_Nenhuma>();
}

}  // namespace vestrel
