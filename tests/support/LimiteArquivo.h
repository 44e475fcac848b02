#pragma once
// Makes writes fail past a number of bytes of any file while it lives, as a full disk would.

#include <sys/resource.h>
#include <csignal>

namespace vestrel::teste {

class Limite_Arquivo {
public:
    explicit Limite_Arquivo(rlim_t limite) {
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &antes_);
        rlimit novo = antes_;
        novo.rlim_cur = limite;
        setrlimit(RLIMIT_FSIZE, &novo);
    }
    ~Limite_Arquivo() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, sinal_);
    }
    Limite_Arquivo(const Limite_Arquivo&) = delete;
    Limite_Arquivo& operator=(const Limite_Arquivo&) = delete;

private:
    rlimit antes_{};
    void (*sinal_)(int) = nullptr;
};

}  // namespace vestrel::teste
