#pragma once
// The photos a killed import left, finished after the window is up. Finishing tens of thousands
// of them takes seconds, so the open of a register does only the quick part: while no program
// has the register open (so no import is running), the imports' work folder is set aside in one
// rename, as a folder of its own that no import writes into again
// (Reserva_Importacao_Interrompida).
// The window that opened the register then finishes that folder a few photos at a time from its
// event loop, showing how far it is (Conclusao_Fotos_Passos.h), holding a lock on the folder that
// a second start sees: it leaves a folder another program is finishing alone. The lock goes with
// the process that holds it, so a folder whose finisher was killed is taken by the next start.
//
//   Reserva_Importacao_Interrompida(caminho, pastaFotos);   // before the open connects
//   ... the register opened, the window shown ...
//   passos.Inicia(cadastro, progresso, fim);                 // returns at once
//
// Each photo is finished by the import's rule (Conclui_Fotos_Da_Pasta, core/Fotos_Sem_Pessoa.h):
// it takes its name when its person exists, and goes otherwise. A number given while a folder
// waits removes that number's photos from it first (Prepara_Numero_Novo, Prepara_Numeros_Novos),
// so a photo set aside never reaches a person given its number later.

#include "core/db/Conexao.h"

#include <QString>
#include <QStringList>

namespace vestrel {

// Before a program connects to the register `caminhoBanco`: when the imports' work folder is
// there and no program has the register open (db::Uso_Exclusivo, taken without waiting), it is
// set aside to be finished. Otherwise nothing changes. True when a folder was set aside.
bool Reserva_Importacao_Interrompida(const QString& caminhoBanco, const QString& pastaFotos);

// One folder set aside, taken by this program alone until it is finished or the value goes.
class Conclusao_Fotos {
public:
    Conclusao_Fotos() = default;  // holds nothing
    ~Conclusao_Fotos();
    Conclusao_Fotos(Conclusao_Fotos&& outra) noexcept;
    Conclusao_Fotos& operator=(Conclusao_Fotos&& outra) noexcept;
    Conclusao_Fotos(const Conclusao_Fotos&) = delete;
    Conclusao_Fotos& operator=(const Conclusao_Fotos&) = delete;

    // The first folder set aside under `pastaFotos` that no other program is finishing (taken
    // without waiting); an empty value when there is none.
    static Conclusao_Fotos Tomar(const QString& pastaFotos);

    bool Tomada() const { return trava_ >= 0; }
    int Total() const { return static_cast<int>(nomes_.size()); }
    int Feitas() const { return feitas_; }
    int Nomeadas() const { return nomeadas_; }  // photos that took their names

    // Finishes up to `maximo` photos with the register `banco`. False once all are done: the
    // folder is removed (when nothing else is in it) and let go.
    bool Passo(const db::Conexao& banco, int maximo);
    // Lets go of the folder, finished or not; idempotent.
    void Liberar();

private:
    QString pastaFotos_;
    QString pasta_;
    QStringList nomes_;
    int feitas_ = 0;
    int nomeadas_ = 0;
    int trava_ = -1;  // the descriptor that holds the lock on the folder
};

}  // namespace vestrel
