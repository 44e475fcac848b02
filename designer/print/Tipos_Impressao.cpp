/*
 * Turns the state of a print run into refusals before anything is drawn. Le_Modelo_Execucao maps
 * the outcome of reading the paper model to a refusal text. Recusa_Execucao checks the model, then
 * the start cell, then the current person, and finally calls Pessoas_Por_Copia, so a run that
 * would print nobody is refused too.
 */
#include "designer/print/Tipos_Impressao.h"

#include "designer/print/Geometria_Impressao.h"

#include <algorithm>

namespace vestrel {

const QString Msg_Escolher_Modelo = QStringLiteral("Escolher um Modelo de papel.");
const QString Msg_Modelo_Nao_Encontrado = QStringLiteral("Modelo de papel não encontrado.");
const QString Msg_Modelo_Invalido = QStringLiteral(
    "Modelo de papel inválido: é preciso ao menos uma linha e uma coluna de cartões e um tamanho de "
    "cartão.");
const QString Msg_Impressao_Em_Andamento = QStringLiteral("Já existe uma impressão em andamento.");
const QString Msg_Pessoa_Nao_Encontrada =
    QStringLiteral("A pessoa atual não foi encontrada entre as pessoas a imprimir.");
const QString Msg_Sem_Pessoas = QStringLiteral("Não há pessoas para imprimir.");

std::optional<Recusa_Impressao> Le_Modelo_Execucao(const QString& caminho, Modelo_Papel& modelo) {
    // A blank or whitespace-only path is refused before any read is tried.
    if (caminho.trimmed().isEmpty())
        return Recusa_Impressao{Msg_Escolher_Modelo, Icone::Nenhum};
    switch (Le_Modelo_Papel(caminho, modelo)) {
        case Leitura_Modelo::Lido:
            return std::nullopt;
        case Leitura_Modelo::Ausente:
            return Recusa_Impressao{Msg_Modelo_Nao_Encontrado, Icone::Nenhum};
        case Leitura_Modelo::Ilegivel:
            break;
    }
    // Reached for Ilegivel and for any outcome the switch does not list.
    return Recusa_Impressao{Msg_Modelo_Invalido, Icone::Nenhum};
}

int64_t Pessoas_Por_Copia(const Parametros_Impressao& par, int64_t total,
                          std::optional<int64_t> posicaoAtual) {
    switch (par.Quem) {
        case Quem_Imprimir::Todos:
            // A negative total counts as nobody.
            return std::max<int64_t>(total, 0);
        case Quem_Imprimir::Atual:
            return posicaoAtual ? 1 : 0;
        case Quem_Imprimir::Varias: {
            if (!posicaoAtual)
                return 0;
            // Example: total 10, current at 3, so 7 remain. Pessoas 5 gives 5, Pessoas 20 gives 7,
            // and Pessoas 0 or less gives all 7.
            const int64_t restantes = std::max<int64_t>(total - *posicaoAtual, 0);
            return par.Pessoas > 0 ? std::min(par.Pessoas, restantes) : restantes;
        }
    }
    return 0;
}

std::optional<Recusa_Impressao> Recusa_Execucao(const Parametros_Impressao& par, const Modelo_Papel& modelo,
                                                int64_t total, std::optional<int64_t> posicaoAtual) {
    // The model is checked first because the cell count below depends on it.
    if (!Modelo_Utilizavel(modelo) || Tamanho_Cartao_Impressao(modelo).isEmpty())
        return Recusa_Impressao{Msg_Modelo_Invalido, Icone::Nenhum};
    const int64_t celulasFolha = Celulas_Por_Folha(modelo);
    // When the sheet has 6 cells, only start cells 1 to 6 pass.
    if (par.Posicao < 1 || par.Posicao > celulasFolha)
        return Recusa_Impressao{Mensagem_Posicao_Invalida(celulasFolha), Icone::Exclamacao};
    if (par.Quem != Quem_Imprimir::Todos && !posicaoAtual)
        return Recusa_Impressao{Msg_Pessoa_Nao_Encontrada, Icone::Exclamacao};
    if (Pessoas_Por_Copia(par, total, posicaoAtual) <= 0)
        return Recusa_Impressao{Msg_Sem_Pessoas, Icone::Exclamacao};
    return std::nullopt;
}

}  // namespace vestrel
