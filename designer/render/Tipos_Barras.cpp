/*
 * Holds the barcode kinds in one static table and answers lookups on it: by Funcao code, by
 * position in the designer's type list, and the digit counts a kind offers. "Não Usar" fills
 * position 0, so a kind's position is its table index plus one, and the position and code
 * functions invert each other over 1 to the table's size.
 */
#include "designer/render/Tipos_Barras.h"

#include "designer/model/Objeto_Cartao.h"
#include "designer/render/Barras.h"
#include "designer/render/DesenhoBarras.h"

#include <array>

namespace vestrel {

namespace {

// Interleaved 2 of 5: a start of four narrow elements, ten elements for each pair of digits, a
// stop of three. Code 39: every character (the start and stop too) is the gap before it and
// nine elements.
const std::array<Tipo_Codigo_Barras, 2>& Tabela() {
    // Built once on first use and never changed, so the span and the pointers
    // Tipo_Codigo_Barras_De returns stay valid for the rest of the program.
    static const std::array<Tipo_Codigo_Barras, 2> tabela = {{
        {Tipo_Barras::I2x5,
         QStringLiteral("i2x5"),
         Somente_Digitos,
         Desenha_2de5,
         Elementos_2de5,
         2,
         50,
         2,
         6,
         QStringLiteral("0,6"),
         QStringLiteral("1,2"),
         QStringLiteral("0,6"),
         QStringLiteral("1,2"),
         true,
         {4, 10, false, {10, 4, 90, 9, 19}}},
        {Tipo_Barras::Code39,
         QStringLiteral("3 9"),
         Texto_Codigo39,
         Desenha_Codigo39,
         Elementos_Codigo39,
         0,
         50,
         1,
         6,
         QStringLiteral("0,5"),
         QStringLiteral("1"),
         QStringLiteral("0,5"),
         QStringLiteral("1"),
         false,
         {0, 10, true, {9, 3, 144, 17, 41}}},
    }};
    return tabela;
}

}  // namespace

int Estrutura_Barras::Caractere(qsizetype i) const {
    if (i < Inicio)
        return 0;
    // For Interleaved 2 of 5 (Inicio 4, 10 per character), elements 0 to 3 give 0, 4 to 13 give 1
    // and 14 gives 2. For Code 39 (Inicio 0) no start slot is added, so elements 0 to 9 give 0 and
    // 10 gives 1.
    return (Inicio > 0 ? 1 : 0) + static_cast<int>((i - Inicio) / Por_Caractere);
}

bool Estrutura_Barras::E_Intervalo(qsizetype i) const {
    return Intervalo && i >= Inicio && (i - Inicio) % Por_Caractere == 0;
}

QStringList Tipo_Codigo_Barras::Lista_Digitos() const {
    QStringList r;
    // Interleaved 2 of 5 gives "2", "4" … "50"; Code 39 gives "0" to "50".
    for (int n = Digitos_Minimo; n <= Digitos_Maximo; n += Passo_Digitos)
        r << QString::number(n);
    return r;
}

std::span<const Tipo_Codigo_Barras> Tipos_Codigo_Barras() {
    return Tabela();
}

const Tipo_Codigo_Barras* Tipo_Codigo_Barras_De(int16_t codigo) {
    for (const Tipo_Codigo_Barras& t : Tabela())
        if (t.Codigo == codigo)
            return &t;
    return nullptr;
}

QStringList Lista_Tipos_Codigo_Barras() {
    QStringList r{QStringLiteral("Não Usar")};
    for (const Tipo_Codigo_Barras& t : Tabela())
        r << t.Nome;
    return r;
}

int Posicao_Tipo_Codigo_Barras(int16_t codigo) {
    const auto& tabela = Tabela();
    for (size_t i = 0; i < tabela.size(); ++i)
        if (tabela[i].Codigo == codigo)
            return static_cast<int>(i) + 1;
    return 0;
}

int16_t Codigo_Tipo_Barras_Na_Posicao(int posicao) {
    const auto& tabela = Tabela();
    if (posicao < 1 || posicao > static_cast<int>(tabela.size()))
        return Tipo_Barras::Nenhum;
    return tabela[static_cast<size_t>(posicao - 1)].Codigo;
}

}  // namespace vestrel
