#include "designer/print/Desenho_Paralelo.h"

#include <cstring>

namespace vestrel {

Desenho_Paralelo::Desenho_Paralelo(Cartao_Impressao& cartao, int linhas) {
    for (int i = 0; i < linhas; ++i) {
        auto trabalhador = cartao.Novo_Trabalhador();
        if (!trabalhador)
            return;
        trabalhadores_.push_back(std::move(trabalhador));
    }
    for (auto& t : trabalhadores_)
        threads_.emplace_back([this, &t] { Trabalha(*t); });
}

Desenho_Paralelo::~Desenho_Paralelo() {
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        parar_ = true;
        fila_.clear();
    }
    haTarefa_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void Desenho_Paralelo::Pede(Dados_Lado dados, QSize tamanho, const QImage& fundo, bool semFundo,
                            double escalaX, double escalaY) {
    auto tarefa = std::make_shared<Tarefa>();
    tarefa->Dados = std::move(dados);
    tarefa->Tamanho = tamanho;
    tarefa->Fundo = fundo;
    tarefa->Sem_Fundo = semFundo;
    tarefa->Escala_X = escalaX;
    tarefa->Escala_Y = escalaY;
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        fila_.push_back(tarefa);
        ordem_.push_back(std::move(tarefa));
    }
    haTarefa_.notify_one();
}

Desenho_Paralelo::Pronto Desenho_Paralelo::Proximo() {
    std::shared_ptr<Tarefa> tarefa;
    {
        std::unique_lock<std::mutex> trava(mutex_);
        if (ordem_.empty())
            return {};
        tarefa = ordem_.front();
        haPronto_.wait(trava, [&] { return tarefa->Feita; });
        ordem_.pop_front();
    }
    if (tarefa->Erro)
        std::rethrow_exception(tarefa->Erro);
    return {std::move(tarefa->Resultado), tarefa->Dados.Verso};
}

void Desenho_Paralelo::Trabalha(Trabalhador_Cartao& trabalhador) {
    for (;;) {
        std::shared_ptr<Tarefa> tarefa;
        {
            std::unique_lock<std::mutex> trava(mutex_);
            haTarefa_.wait(trava, [this] { return parar_ || !fila_.empty(); });
            if (parar_)
                return;
            tarefa = std::move(fila_.front());
            fila_.pop_front();
        }
        try {
            // The card starts as the side's background alone when the card gives it (copied,
            // not stretched again for every card), else white with the background drawn by the card.
            QImage imagem(tarefa->Tamanho, QImage::Format_RGB32);
            if (imagem.isNull())
                throw std::bad_alloc();
            bool semFundo = tarefa->Sem_Fundo;
            if (tarefa->Fundo.size() == imagem.size() && tarefa->Fundo.format() == imagem.format()) {
                memcpy(imagem.bits(), tarefa->Fundo.constBits(), static_cast<size_t>(imagem.sizeInBytes()));
                semFundo = true;
            } else {
                imagem.fill(Qt::white);
            }
            trabalhador.Desenha_Lado(imagem, tarefa->Dados, semFundo, tarefa->Escala_X, tarefa->Escala_Y);
            tarefa->Resultado = std::move(imagem);
        } catch (...) {
            tarefa->Erro = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> trava(mutex_);
            tarefa->Feita = true;
        }
        haPronto_.notify_all();
    }
}

}  // namespace vestrel
