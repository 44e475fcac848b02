#pragma once
// The designer's card file commands as procedures over the card being edited: the
// pending-changes guard, save, open (a file, a side, the Open dialog), save as, new card, delete
// and the card size. Every question, message and file dialog goes through the services (Svc), so
// they run the same with or without a window; the list of recent cards is a value the caller
// keeps and shows. The designer window calls them and shows what they leave in the card.

#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Tamanho_Cartao.h"

#include <QString>
#include <QStringList>

namespace vestrel {

// What a file command tells whoever shows the card: the card reader's events while a side is
// read, the card emptied for another design, and the card taking a new file name.
class Eventos_Arquivo_Desenho : public Eventos_Leitura_Cartao {
public:
    // The card was emptied (Cartao::Limpa): whatever shows its objects forgets them.
    virtual void Cartao_Limpo(Cartao& /*cartao*/) {}
    // The card is now the file `caminho` (save as, new card), before it is written.
    virtual void Nome_Cartao(const QString& /*caminho*/) {}
};

// How a command that can be cancelled ended.
enum class Resultado_Arquivo {
    Cancelado,  // the user said no or chose no file: nothing changed
    Recusado,   // the pending changes could not be saved: nothing changed
    Feito,
};

// How opening a card ended.
struct Abertura_Cartao {
    enum Estado {
        Cancelada,  // the Open dialog was cancelled: nothing changed
        Recusada,   // the pending changes could not be saved, or the file is gone: nothing changed
        Ilegivel,   // the card file was refused: the card is empty
        Lado_Novo,  // a side never saved: the card is empty, on that side, with its size and flags
        Aberta,     // the side was read
    };
    Estado Estado = Cancelada;
    QString Caminho;             // the file named (Ilegivel, Lado_Novo, Aberta)
    bool Lado_Lido = false;      // Aberta: the file said which side it is (now in Lado and the names)
    bool Avisou_Modelo = false;  // the save of the pending changes showed the paper-model warning
    // What the window's open command answers: false stops its callers.
    bool Ok() const { return Estado != Recusada && Estado != Ilegivel; }
};

// The card file chosen in the Open (`salvar` false) or Save dialog, with the default extension;
// empty when cancelled.
QString Dialogo_Cartao(bool salvar);

// Saves the side being edited (Grava_dados_Cartao); false when nothing was saved.
bool Salva_Cartao(Cartao& cartao, bool* avisouModelo = nullptr);

// The pending-changes guard: on a changed card asks "Deseja salvar as alterações ?" and saves on
// yes. False only when the save failed (the caller stops then).
bool Atualizou_Dados(Cartao& cartao, bool* avisouModelo = nullptr);

// Opens a card: FV "" through the Open dialog, "F" the card's front, "V" its back, anything else
// a path (which goes to the top of `recentes`). A side whose file does not exist yet starts
// empty. `eventos` hears the card emptied and the reader's events. FV is a copy: it may be an
// entry of `recentes`, which the open reorders.
Abertura_Cartao Abre_Cartao(Cartao& cartao, QString FV, QStringList& recentes,
                            Eventos_Arquivo_Desenho& eventos);

// Save As (the front only): the new name through the Save dialog, the questions before
// overwriting a card or a back, the back copied to the new name, and the new name at the top of
// `recentes` when the card was written.
Resultado_Arquivo Salva_Cartao_Como(Cartao& cartao, QStringList& recentes, Eventos_Arquivo_Desenho& eventos,
                                    bool* avisouModelo = nullptr);

// Deletes the file of the side being edited after asking, and empties the card. False when the
// user said no.
bool Exclui_Cartao(Cartao& cartao, Eventos_Arquivo_Desenho& eventos);

// A new card: the pending-changes guard, the file name through the Save dialog (asking before
// overwriting), then the empty front under that name, at the top of `recentes`.
Resultado_Arquivo Novo_Cartao(Cartao& cartao, QStringList& recentes, Eventos_Arquivo_Desenho& eventos,
                              bool* avisouModelo = nullptr);

// Asks the card size; a refused answer is said and changes nothing, an accepted one marks the
// card changed.
Resultado_Tamanho Muda_Tamanho_Cartao(Cartao& cartao);

}  // namespace vestrel
