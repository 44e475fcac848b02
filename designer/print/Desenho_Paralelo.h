#pragma once
// The cards of a print run drawn on the run's worker threads (Fila_Trabalho): the run's thread
// asks for the cards in person order and takes them back in the same order. Each drawer (a copy
// of the card's drawing state) draws card after card into pictures of the run's reserve, which
// come back to it once the output is done with them. The queue is bounded by the caller (it
// takes a card back before asking for more), so memory stays flat in the run's length.

#include "designer/print/Fila_Trabalho.h"
#include "designer/print/Interfaces_Impressao.h"
#include "designer/print/Reserva_Cartoes.h"

#include <QImage>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace vestrel {

class Desenho_Paralelo {
public:
    // `desenhistas` drawers the card makes now (on the run's thread), drawing on the threads of
    // `fila` into pictures of `reserva`. Nothing is drawn when the card gives no drawer
    // (Valido() false).
    Desenho_Paralelo(Cartao_Impressao& cartao, int desenhistas, Fila_Trabalho& fila,
                     Reserva_Cartoes& reserva);
    // Waits for the cards being drawn; the cards not started and those not taken are dropped.
    ~Desenho_Paralelo();
    Desenho_Paralelo(const Desenho_Paralelo&) = delete;
    Desenho_Paralelo& operator=(const Desenho_Paralelo&) = delete;

    bool Valido() const { return !desenhistas_.empty(); }
    int Linhas() const { return static_cast<int>(desenhistas_.size()); }

    // Asks for a card: drawn into a picture of the reserve over `fundo` as
    // Trabalhador_Cartao::Desenha_Sobre_Fundo draws it (when it has the picture's size, else into
    // white as Trabalhador_Cartao::Desenha_Lado draws it).
    void Pede(Dados_Lado dados, const QImage& fundo, bool semFundo, double escalaX, double escalaY);
    // Cards asked for and not yet taken.
    size_t Pendentes() const { return ordem_.size(); }

    struct Pronto {
        QImage Imagem;  // of the reserve: give it back once handed over
        bool Verso = false;
    };
    // The oldest card asked for, once drawn (waits for it). An error raised while drawing it is
    // raised here.
    Pronto Proximo();

private:
    struct Tarefa {
        Dados_Lado Dados;
        QImage Fundo;
        bool Sem_Fundo = false;
        double Escala_X = 1, Escala_Y = 1;
        QImage Resultado;
        std::exception_ptr Erro;
        bool Feita = false;
    };
    // A job of the queue: the drawer draws the cards waiting until none is left.
    void Desenha(Trabalhador_Cartao& desenhista);
    void Desenha_Tarefa(Trabalhador_Cartao& desenhista, Tarefa& tarefa);

    Fila_Trabalho& fila_;
    Reserva_Cartoes& reserva_;
    std::vector<std::unique_ptr<Trabalhador_Cartao>> desenhistas_;
    std::vector<Trabalhador_Cartao*> livres_;  // drawers with no job in the queue
    std::mutex mutex_;
    std::condition_variable haPronto_;
    std::condition_variable semTrabalho_;
    std::deque<std::shared_ptr<Tarefa>> espera_;  // waiting for a drawer
    std::deque<std::shared_ptr<Tarefa>> ordem_;   // every card not taken, in the order asked
    int trabalhos_ = 0;                           // jobs given to the queue and not ended
    bool parar_ = false;
};

}  // namespace vestrel
