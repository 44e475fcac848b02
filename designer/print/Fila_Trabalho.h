#pragma once
// The worker threads of a print run: started once when the run begins, they take the run's jobs
// (cards to draw, cards to encode) in the order given until the run ends. Plain threads: no
// event pump runs on them.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vestrel {

class Fila_Trabalho {
public:
    // `linhas` threads (at least one).
    explicit Fila_Trabalho(int linhas);
    // Runs every job still waiting, then ends the threads.
    ~Fila_Trabalho();
    Fila_Trabalho(const Fila_Trabalho&) = delete;
    Fila_Trabalho& operator=(const Fila_Trabalho&) = delete;

    int Linhas() const { return static_cast<int>(threads_.size()); }
    // A job for the next free thread. A job does not wait for another job of the queue.
    void Poe(std::function<void()> trabalho);

private:
    void Trabalha();

    std::mutex mutex_;
    std::condition_variable haTrabalho_;
    std::deque<std::function<void()>> trabalhos_;
    bool fim_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace vestrel
