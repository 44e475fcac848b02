/*
 * Layout arithmetic for a print run on a paper model: counting cells per sheet, turning a start
 * cell number into row and column, stepping to the next cell with a new-sheet flag, and placing a
 * cell in millimetres, mirrored for backs. It also counts sheets, converts mm to 96-per-inch
 * screen pixels and builds two user messages.
 */
#include "designer/print/Geometria_Impressao.h"

#include "core/Numeros.h"

#include <algorithm>

namespace vestrel {

int64_t Celulas_Por_Folha(const Modelo_Papel& modelo) {
    if (modelo.Linhas <= 0 || modelo.Colunas <= 0)
        return 0;
    return static_cast<int64_t>(modelo.Linhas) * modelo.Colunas;
}

bool Modelo_Utilizavel(const Modelo_Papel& modelo) {
    return Celulas_Por_Folha(modelo) > 0 && modelo.Largura > 0 && modelo.Altura > 0;
}

Celula Celula_Inicial(int64_t p, int colunas) {
    Celula c;
    const int64_t resto = p % colunas;
    // A multiple of colunas closes a row: p = 10 on 5 columns gives row 2, column 5, not row 3,
    // column 0.
    if (resto == 0) {
        c.Coluna = colunas;
        c.Linha = static_cast<int>(p / colunas);
    } else {
        c.Coluna = static_cast<int>(resto);
        c.Linha = static_cast<int>(p / colunas) + 1;
    }
    return c;
}

Celula Proxima_Celula(const Celula& c, const Modelo_Papel& modelo, bool& novaFolha) {
    novaFolha = false;
    Celula n = c;
    if (++n.Coluna > modelo.Colunas) {
        n.Coluna = 1;
        if (++n.Linha > modelo.Linhas) {
            n.Linha = 1;
            novaFolha = true;
        }
    }
    return n;
}

QPointF Posicao_Celula(const Modelo_Papel& modelo, const Celula& c, bool espelhado) {
    // With 4 columns, column 1 mirrored becomes column 4, so it takes the x of the rightmost cell.
    const int coluna = espelhado ? Coluna_Espelhada(c.Coluna, modelo.Colunas) : c.Coluna;
    const double x = double(modelo.Margem_Esquerda) +
                     (coluna - 1) * (double(modelo.Largura) + double(modelo.Espaco_Colunas));
    const double y = double(modelo.Margem_Superior) +
                     (c.Linha - 1) * (double(modelo.Altura) + double(modelo.Espaco_Linhas));
    return {x, y};
}

int64_t Total_Folhas(int64_t cartoes, int64_t p, const Modelo_Papel& modelo, Modo_Verso verso) {
    const int64_t porFolha = Celulas_Por_Folha(modelo);
    if (porFolha <= 0 || cartoes <= 0)
        return 0;
    // A p of 0 or less counts as 1, so no cells are skipped.
    const int64_t antes = std::max<int64_t>(p, 1) - 1;  // cells left empty before the start cell
    if (verso == Modo_Verso::Ao_Lado) {
        const int64_t celulas = antes + 2 * cartoes;
        // Ceiling division: start cell 3 on a 6-cell sheet with 5 cards leaves 2 empty cells plus
        // 10 filled ones, 12 cells, which is 2 sheets.
        return (celulas + porFolha - 1) / porFolha;
    }
    const int64_t folhas = (antes + cartoes + porFolha - 1) / porFolha;
    // Each sheet of fronts is followed by one page of backs.
    return verso == Modo_Verso::Duplex ? 2 * folhas : folhas;
}

int Pixels_Tela(double mm) {
    // 96 pixels per inch over 25.4 mm per inch: 25.4 mm gives 96 pixels.
    return static_cast<int>(Arredonda(mm * 96.0 / 25.4));
}

QSize Tamanho_Cartao_Impressao(const Modelo_Papel& modelo) {
    return {Pixels_Tela(2.0 * double(modelo.Largura)), Pixels_Tela(2.0 * double(modelo.Altura))};
}

QString Pergunta_Paginas_Previa(int64_t folhas) {
    return QStringLiteral(
               "O total de páginas para a prévisualização é muito grande !\n"
               "Isto requer muito espaço de memória e poderá causar erros.\n\n"
               "Tem certeza que deseja prévusualizar ") +
           QString::number(folhas) + QStringLiteral(" páginas ?");
}

QString Mensagem_Posicao_Invalida(int64_t celulas) {
    return QStringLiteral("Posição inicial inválida: informe um número de 1 a %1.").arg(celulas);
}

}  // namespace vestrel
