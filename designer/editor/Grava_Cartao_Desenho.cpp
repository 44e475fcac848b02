#include "designer/editor/Grava_Cartao_Desenho.h"

#include "core/Globais.h"
#include "core/Servicos.h"

namespace vestrel {

bool Grava_dados_Cartao(Cartao& cartao, bool* avisouModelo) {
    if (avisouModelo != nullptr)
        *avisouModelo = false;
    Avisos_Gravacao avisos;
    if (!Grava_Arquivo_Cartao(cartao, avisos)) {
        MsgBox(avisos.Erro, avisos.Icone_Erro);
        if (avisos.Campo_Sem_Nome)
            Status_Impressao = 1;
        return false;
    }
    // The save stands either way; the card just cannot be printed yet.
    if (!avisos.Aviso_Modelo.isEmpty()) {
        MsgBox(avisos.Aviso_Modelo);
        if (avisouModelo != nullptr)
            *avisouModelo = true;
    }
    return true;
}

}  // namespace vestrel
