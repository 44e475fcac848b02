/*
 * Draws cards on a work queue while handing the results back in the order they were asked for.
 * Pede records each task twice: in espera_, where drawers take it, and in ordem_, where the taker
 * waits for it. A free drawer becomes one queued job that keeps draining espera_ until it is
 * empty, then returns itself to livres_. Proximo waits for the front of ordem_ to be marked Feita.
 * One mutex guards the queues, the free list, the job count and each task's Feita.
 */
#include "designer/print/Desenho_Paralelo.h"

namespace vestrel {

Desenho_Paralelo::Desenho_Paralelo(Cartao_Impressao& cartao, int desenhistas, Fila_Trabalho& fila,
                                   Reserva_Cartoes& reserva)
    : fila_(fila), reserva_(reserva) {
    for (int i = 0; i < desenhistas; ++i) {
        auto desenhista = cartao.Novo_Trabalhador();
        if (!desenhista)
            break;
        desenhistas_.push_back(std::move(desenhista));
    }
    // Either every drawer asked for is made or none is: a partial set is cleared, so Valido()
    // turns false.
    if (static_cast<int>(desenhistas_.size()) < desenhistas)
        desenhistas_.clear();
    for (auto& d : desenhistas_)
        livres_.push_back(d.get());
}

Desenho_Paralelo::~Desenho_Paralelo() {
    std::unique_lock<std::mutex> trava(mutex_);
    parar_ = true;
    // With parar_ set and the waiting tasks cleared, each running job returns after its current
    // card; the wait lasts until trabalhos_ reaches zero, so no job touches this object once it is
    // gone.
    espera_.clear();
    semTrabalho_.wait(trava, [this] { return trabalhos_ == 0; });
}

void Desenho_Paralelo::Pede(Dados_Lado dados, const QImage& fundo, bool semFundo, double escalaX,
                            double escalaY) {
    auto tarefa = std::make_shared<Tarefa>();
    tarefa->Dados = std::move(dados);
    tarefa->Fundo = fundo;
    tarefa->Sem_Fundo = semFundo;
    tarefa->Escala_X = escalaX;
    tarefa->Escala_Y = escalaY;
    Trabalhador_Cartao* desenhista = nullptr;
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        espera_.push_back(tarefa);
        ordem_.push_back(std::move(tarefa));
        // When every drawer is busy no job is queued: a running job still finds the task in
        // espera_ before it can return itself to livres_.
        if (!livres_.empty()) {
            desenhista = livres_.back();
            livres_.pop_back();
            ++trabalhos_;
        }
    }
    if (desenhista)
        fila_.Poe([this, desenhista] { Desenha(*desenhista); });
}

Desenho_Paralelo::Pronto Desenho_Paralelo::Proximo() {
    std::shared_ptr<Tarefa> tarefa;
    {
        std::unique_lock<std::mutex> trava(mutex_);
        // With nothing asked for, an empty picture is returned at once instead of waiting.
        if (ordem_.empty())
            return {};
        tarefa = ordem_.front();
        // The oldest task is awaited even when later ones are done, which keeps the asking order:
        // with A then B asked and B drawn first, B comes out only on the call after A.
        haPronto_.wait(trava, [&] { return tarefa->Feita; });
        ordem_.pop_front();
    }
    if (tarefa->Erro)
        std::rethrow_exception(tarefa->Erro);
    return {std::move(tarefa->Resultado), tarefa->Dados.Verso};
}

void Desenho_Paralelo::Desenha(Trabalhador_Cartao& desenhista) {
    for (;;) {
        std::shared_ptr<Tarefa> tarefa;
        {
            const std::lock_guard<std::mutex> trava(mutex_);
            if (parar_ || espera_.empty()) {
                // The drawer is free again; the last job lets the destructor go on.
                livres_.push_back(&desenhista);
                if (--trabalhos_ == 0)
                    semTrabalho_.notify_all();
                return;
            }
            tarefa = std::move(espera_.front());
            espera_.pop_front();
        }
        Desenha_Tarefa(desenhista, *tarefa);
        {
            const std::lock_guard<std::mutex> trava(mutex_);
            // Feita is set under the mutex so that Proximo's wait predicate reads it consistently;
            // it is set even when the card failed.
            tarefa->Feita = true;
        }
        haPronto_.notify_all();
    }
}

void Desenho_Paralelo::Desenha_Tarefa(Trabalhador_Cartao& desenhista, Tarefa& tarefa) {
    try {
        // The card is drawn over the side's background alone when the card gives it (not
        // stretched again for every card), else into white with the background drawn by the card.
        QImage imagem = reserva_.Livre();
        // The background is used only when it matches the reserve picture in both size and format;
        // otherwise the picture is filled white first.
        if (tarefa.Fundo.size() == imagem.size() && tarefa.Fundo.format() == imagem.format()) {
            desenhista.Desenha_Sobre_Fundo(imagem, tarefa.Dados, tarefa.Fundo, tarefa.Escala_X,
                                           tarefa.Escala_Y);
        } else {
            imagem.fill(Qt::white);
            desenhista.Desenha_Lado(imagem, tarefa.Dados, tarefa.Sem_Fundo, tarefa.Escala_X, tarefa.Escala_Y);
        }
        tarefa.Resultado = std::move(imagem);
    } catch (...) {
        tarefa.Erro = std::current_exception();
    }
}

}  // namespace vestrel
