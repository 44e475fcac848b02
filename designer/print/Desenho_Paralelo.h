#pragma once
// The cards of a print run drawn on worker threads, one per core: the run's thread asks for the
// cards in person order, each card into a picture of its own, and takes them back in the same
// order. The queue is bounded by the caller (it takes a card back before asking for more), so
// memory stays flat in the run's length.

#include "designer/print/Interfaces_Impressao.h"

#include <QImage>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vestrel {

class Desenho_Paralelo {
public:
    // `linhas` threads, each with a drawer the card makes now (on the run's thread). No thread is
    // started when the card gives no drawer (Valido() false).
    Desenho_Paralelo(Cartao_Impressao& cartao, int linhas);
    // Stops the threads once the cards they are drawing are done; cards not taken are dropped.
    ~Desenho_Paralelo();
    Desenho_Paralelo(const Desenho_Paralelo&) = delete;
    Desenho_Paralelo& operator=(const Desenho_Paralelo&) = delete;

    bool Valido() const { return !threads_.empty(); }
    int Linhas() const { return static_cast<int>(threads_.size()); }

    // Asks for a card: a picture of `tamanho` that starts as `fundo` (when it has that size,
    // else white), then the side drawn as Trabalhador_Cartao::Desenha_Lado draws it.
    void Pede(Dados_Lado dados, QSize tamanho, const QImage& fundo, bool semFundo, double escalaX,
              double escalaY);
    // Cards asked for and not yet taken.
    size_t Pendentes() const { return ordem_.size(); }

    struct Pronto {
        QImage Imagem;
        bool Verso = false;
    };
    // The oldest card asked for, once drawn (waits for it). An error raised while drawing it is
    // raised here.
    Pronto Proximo();

private:
    struct Tarefa {
        Dados_Lado Dados;
        QSize Tamanho;
        QImage Fundo;
        bool Sem_Fundo = false;
        double Escala_X = 1, Escala_Y = 1;
        QImage Resultado;
        std::exception_ptr Erro;
        bool Feita = false;
    };
    void Trabalha(Trabalhador_Cartao& trabalhador);

    std::vector<std::unique_ptr<Trabalhador_Cartao>> trabalhadores_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable haTarefa_;
    std::condition_variable haPronto_;
    std::deque<std::shared_ptr<Tarefa>> fila_;   // waiting for a thread
    std::deque<std::shared_ptr<Tarefa>> ordem_;  // every card not taken, in the order asked
    bool parar_ = false;
};

}  // namespace vestrel
