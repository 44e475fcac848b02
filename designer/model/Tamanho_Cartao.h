#pragma once
// The card-size answer typed in the designer ("85x54", "85,6 X 53,98", "x54"): width and height
// in millimetres separated by the letter x in either case.

#include <QString>

namespace vestrel {

// The question, as the input box shows it (a carriage return between its two lines).
QString Pergunta_Tamanho_Cartao();

// Largest side a card may have, in millimetres.
inline constexpr double Maior_Lado_Cartao = 999.99;

enum class Resultado_Tamanho {
    Sem_Mudanca,  // empty answer (cancel) or no "x": nothing changes, nothing is marked changed
    Recusado,     // a side is a number out of range: the old size stays (Mensagem_Tamanho_Recusado)
    Aceito,       // each side that is a number was taken; a side that is not one kept its value
};

// Applies the answer to the size. A side counts as a number when its text, blanks around it
// allowed, is one with a decimal comma or point; a number must be above 0 and at most
// Maior_Lado_Cartao, else the whole answer is refused and neither side changes.
Resultado_Tamanho Aplica_Tamanho_Cartao(const QString& resposta, float& largura, float& altura);

QString Mensagem_Tamanho_Recusado();

// A number of millimetres as the card panel shows it: no trailing zeros, the locale's separator.
QString Texto_Milimetros(double mm);

}  // namespace vestrel

namespace vestrel {

// Path of the front file of a back file: the back path up to its first "_Verso.vcb" (exact
// case) followed by ".vcb". A back named otherwise has no front that can be told from its name:
// the result is empty (saving a front under no name is refused by the writer).
QString Arquivo_Frente_De(const QString& arquivoVerso);

}  // namespace vestrel
