#include "Mesa_Acessivel.h"

#include <QCoreApplication>

namespace vestrel::teste {

namespace {

Mesa_Acessivel* mesa = nullptr;

// While Qt still runs (its processes end through it): the reader leaves the bus first, then the
// programs end.
void Desfaz() {
    if (!mesa)
        return;
    delete mesa->leitor;
    delete mesa;
    mesa = nullptr;
}

}  // namespace

Mesa_Acessivel& Mesa() {
    if (!mesa) {
        mesa = new Mesa_Acessivel;
        qAddPostRoutine(Desfaz);
        mesa->erro = mesa->sessao.Inicia();
        if (mesa->erro.isEmpty())
            mesa->leitor = new Leitor_Atspi;
    }
    return *mesa;
}

}  // namespace vestrel::teste
