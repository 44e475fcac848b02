#pragma once
// The words of a card print run: where it was asked from, whom it prints, its parameters, its
// outcome, and the check of a run before anything is drawn. Widget-free: the engine fills a
// Resultado_Impressao and the windows show its texts.

#include "core/Servicos.h"
#include "designer/model/Modelo_Papel.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vestrel {

// Where a run was asked from. Principal and Desenho print on the printer, Previa fills the
// preview's pages.
enum class Origem_Impressao { Principal = 1, Desenho = 2, Previa = 3 };

// Whom a run prints: the current person only, every person of the people given, or a number of
// people (Parametros_Impressao::Pessoas) from the current one.
enum class Quem_Imprimir { Atual = 0, Todos = 1, Varias = 2 };

// Outcome of a run; the value is the one kept in the shared Status_Impressao.
enum class Estado_Impressao : int16_t {
    Feita = 0,
    Erro = 1,
    Dialogo_Cancelado = 2,
    Previa_Recusada = 3,
    Cancelada = 4,
    Sem_Impressora = 5,
};

// The parameters of a run: what the window that starts it chose (origin, people, copies, start
// cell) and the card's own print options (Copia_Opcoes_Do_Cartao).
struct Parametros_Impressao {
    Origem_Impressao Origem = Origem_Impressao::Desenho;
    Quem_Imprimir Quem = Quem_Imprimir::Todos;
    // Number of the person shown in the main window; none when no person is shown. Needed by
    // every choice but Todos.
    std::optional<int32_t> Numero_Atual;
    int64_t Pessoas = 1;  // Quem_Imprimir::Varias: people from the current one; 0 = to the end
    int32_t Copias = 1;   // copies (less than 1 prints one)
    int64_t Posicao = 1;  // start cell, counted from 1 along the rows of the first sheet
    // The card's flags and paper model. Whether each side prints its background is the side's
    // own flag, which the card gives (Cartao_Impressao::Sem_Fundo).
    bool Verso_ao_lado = false;
    bool Duplex = false;
    QString Modelo_Papel;
    // The back side is the side loaded in the designer (its side button leads to the front):
    // the columns are mirrored so that backs printed alone meet their fronts.
    bool Verso_Carregado = false;

    bool Imprimindo() const { return Origem != Origem_Impressao::Previa; }
};

// A run refused before anything was drawn: the text to show as it stands, and its icon.
struct Recusa_Impressao {
    QString Texto;
    Icone Icone_Texto = Icone::Exclamacao;
};

// What a run came to.
struct Resultado_Impressao {
    Estado_Impressao Estado = Estado_Impressao::Feita;
    // A refusal to show as it stands ("Escolher um Modelo de papel."); none for an error raised
    // during the run, whose description is Descricao_Erro.
    std::optional<Recusa_Impressao> Recusa;
    QString Descricao_Erro;
    int64_t Folhas = 0;   // sheets started
    int64_t Celulas = 0;  // cells filled

    bool Feita() const { return Estado == Estado_Impressao::Feita; }
    // The value of Status_Impressao for this outcome.
    int Codigo() const { return static_cast<int>(Estado); }
    // What the windows show for an outcome Erro: "Erro na impressão. " and the description.
    QString Mensagem_Erro() const { return QStringLiteral("Erro na impressão. ") + Descricao_Erro; }

    static Resultado_Impressao Erro(const QString& descricao) {
        Resultado_Impressao r;
        r.Estado = Estado_Impressao::Erro;
        r.Descricao_Erro = descricao;
        return r;
    }
    static Resultado_Impressao Recusado(Recusa_Impressao recusa) {
        Resultado_Impressao r;
        r.Estado = Estado_Impressao::Erro;
        r.Recusa = std::move(recusa);
        return r;
    }
};

// Texts of the refusals of a run.
extern const QString Msg_Escolher_Modelo;
extern const QString Msg_Modelo_Nao_Encontrado;
extern const QString Msg_Modelo_Invalido;
extern const QString Msg_Impressao_Em_Andamento;
extern const QString Msg_Pessoa_Nao_Encontrada;
extern const QString Msg_Sem_Pessoas;

// Reads the run's paper model: none on success, else why the run is refused (no model chosen,
// no such file, a file that is no usable model).
std::optional<Recusa_Impressao> Le_Modelo_Execucao(const QString& caminho, Modelo_Papel& modelo);

// People of one copy of the run. `total` is the number of people given; `posicaoAtual` the
// position (from 0) of the current person among them, none when that person is not there.
int64_t Pessoas_Por_Copia(const Parametros_Impressao& par, int64_t total,
                          std::optional<int64_t> posicaoAtual);

// The check of a run before anything is drawn, with no side effect: the model must be usable,
// the start cell on the first sheet, the current person among the people (for every choice but
// Todos) and at least one person to print. None when the run may go on.
std::optional<Recusa_Impressao> Recusa_Execucao(const Parametros_Impressao& par, const Modelo_Papel& modelo,
                                                int64_t total, std::optional<int64_t> posicaoAtual);

}  // namespace vestrel
