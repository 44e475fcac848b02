#pragma once
// The photos a killed import left, finished by a window from its event loop once it is shown
// (what is set aside, and the rule each photo follows: core/Conclusao_Fotos.h).
//
//   if (passos.Inicia(cadastro, progresso, fim))   // returns at once
//       ... the window shows the count that `progresso` gets ...

#include "core/Cadastro.h"

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace vestrel {

class Conclusao_Fotos;

// Finishes the folders set aside under a register's photo folder from the event loop, a slice of
// a couple of hundred photos each turn, so the window keeps answering.
class Conclusao_Fotos_Passos {
public:
    Conclusao_Fotos_Passos();
    ~Conclusao_Fotos_Passos();
    Conclusao_Fotos_Passos(const Conclusao_Fotos_Passos&) = delete;
    Conclusao_Fotos_Passos& operator=(const Conclusao_Fotos_Passos&) = delete;

    // True when folders set aside wait under the photo folder `pastaFotos`, taken or not.
    static bool Ha_Fotos_A_Concluir(const QString& pastaFotos);

    // Takes a folder set aside under the photo folder of the open register `cadastro`
    // (Conclusao_Fotos::Tomar, core/Conclusao_Fotos.h) and starts; false, with nothing started, when
    // there is none to take. `progresso(feitas, total)` is called after each slice; `fim` once
    // every folder it could take is done, or after an error stopped it (the rest stays for the
    // next start).
    bool Inicia(const Cadastro& cadastro, std::function<void(int feitas, int total)> progresso,
                std::function<void()> fim);
    bool Ativa() const;
    int Total() const { return total_; }
    int Feitas() const;
    int Nomeadas() const;
    // Stops, leaving the rest for the next start.
    void Para();

private:
    void Turno();

    Cadastro cadastro_;  // shares the window's connection
    std::unique_ptr<Conclusao_Fotos> atual_;
    std::function<void(int, int)> progresso_;
    std::function<void()> fim_;
    QTimer relogio_;
    int antes_ = 0;  // photos of the folders already finished
    int total_ = 0;
    int nomeadas_ = 0;
};

}  // namespace vestrel
