#pragma once
// Where the cards of a print run go: cells of the paper model, the walk from cell to cell,
// mirrored columns for backs, sheet counts and the card picture's size. Pure functions.

#include "designer/model/Modelo_Papel.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <cstdint>

namespace vestrel {

// One cell of a sheet, row and column counted from 1.
struct Celula {
    int Linha = 1;
    int Coluna = 1;
    bool operator==(const Celula&) const = default;
};

// Cells per sheet of the model (0 when the model has no rows or no columns).
int64_t Celulas_Por_Folha(const Modelo_Papel& modelo);

// True when the model can take cards: at least one row and one column, and a card size.
bool Modelo_Utilizavel(const Modelo_Papel& modelo);

// The start cell p (counted from 1 along the rows): start cell 6 on 5 columns is row 2,
// column 1; start cell 10 is row 2, column 5. The caller has checked 1 <= p <= cells.
Celula Celula_Inicial(int64_t p, int colunas);

// The cell after c: the next column, then column 1 of the next row. Sets novaFolha and
// returns row 1, column 1 when the sheet is full.
Celula Proxima_Celula(const Celula& c, const Modelo_Papel& modelo, bool& novaFolha);

// The column that cell column c takes on the reverse of the sheet (mirrored).
inline int Coluna_Espelhada(int c, int colunas) {
    return colunas - c + 1;
}

// Top-left corner of a cell in mm of the printable page. With espelhado the columns run from
// the right, so that a back printed alone on the reverse meets its front.
QPointF Posicao_Celula(const Modelo_Papel& modelo, const Celula& c, bool espelhado);

// How the back side takes part in a run.
enum class Modo_Verso {
    Nenhum,   // fronts only
    Ao_Lado,  // "Verso ao lado": the back in the cell after its front
    Duplex    // "Duplex": backs on the page after their fronts, at the mirrored cells
};

// Sheets (pages) a run fills, counted from the start cell: cartoes cards (people x copies)
// from start cell p. With the back beside the front each card takes two cells; in duplex every
// sheet of fronts is followed by its page of backs.
int64_t Total_Folhas(int64_t cartoes, int64_t p, const Modelo_Papel& modelo, Modo_Verso verso);

// Cells a run fills: one per card, two with the back combined.
inline int64_t Total_Celulas(int64_t cartoes, Modo_Verso verso) {
    return verso == Modo_Verso::Nenhum ? cartoes : 2 * cartoes;
}

// Screen pixels (96 per inch) of a length in mm, rounded half to even.
int Pixels_Tela(double mm);

// Size of the card picture: twice the model's card size in screen pixels.
QSize Tamanho_Cartao_Impressao(const Modelo_Papel& modelo);

// The preview question asked above 4 sheets.
QString Pergunta_Paginas_Previa(int64_t folhas);

// The refusal of a start cell outside the sheet.
QString Mensagem_Posicao_Invalida(int64_t celulas);

}  // namespace vestrel
