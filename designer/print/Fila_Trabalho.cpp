/*
 * A fixed pool of threads draining a shared first-in, first-out queue of jobs. Poe appends a job
 * under the mutex and wakes one thread. Each thread's Trabalha loop takes jobs from the front. The
 * destructor sets fim_, wakes all threads and joins them, so jobs already queued still run before
 * it returns.
 */
#include "designer/print/Fila_Trabalho.h"

#include <algorithm>

namespace vestrel {

Fila_Trabalho::Fila_Trabalho(int linhas) {
    threads_.reserve(static_cast<size_t>(std::max(1, linhas)));
    // A linhas of zero or less still starts one thread.
    for (int i = 0; i < std::max(1, linhas); ++i)
        threads_.emplace_back([this] { Trabalha(); });
}

Fila_Trabalho::~Fila_Trabalho() {
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        fim_ = true;
    }
    haTrabalho_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void Fila_Trabalho::Poe(std::function<void()> trabalho) {
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        trabalhos_.push_back(std::move(trabalho));
    }
    haTrabalho_.notify_one();
}

void Fila_Trabalho::Trabalha() {
    for (;;) {
        std::function<void()> trabalho;
        {
            std::unique_lock<std::mutex> trava(mutex_);
            // The predicate covers spurious wakeups and a notify sent before this thread began
            // waiting; only an empty queue ends the loop below, so after fim_ the queue still
            // drains.
            haTrabalho_.wait(trava, [this] { return fim_ || !trabalhos_.empty(); });
            if (trabalhos_.empty())
                return;  // the end, and nothing left to run
            trabalho = std::move(trabalhos_.front());
            trabalhos_.pop_front();
        }
        try {
            trabalho();
        } catch (...) {
            // A job hands its own errors over; nothing may end the thread early.
        }
    }
}

}  // namespace vestrel
