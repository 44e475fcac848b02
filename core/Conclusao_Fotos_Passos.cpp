#include "core/Conclusao_Fotos_Passos.h"

#include "core/Conclusao_Fotos.h"
#include "core/Fotos_Sem_Pessoa.h"

namespace vestrel {
namespace {

// Photos finished in one turn of the event loop: a few milliseconds of work.
constexpr int kFotosPorPasso = 200;

}  // namespace

Conclusao_Fotos_Passos::Conclusao_Fotos_Passos() : atual_(std::make_unique<Conclusao_Fotos>()) {
    relogio_.setInterval(0);
    QObject::connect(&relogio_, &QTimer::timeout, [this] { Turno(); });
}

Conclusao_Fotos_Passos::~Conclusao_Fotos_Passos() = default;

bool Conclusao_Fotos_Passos::Ha_Fotos_A_Concluir(const QString& pastaFotos) {
    return !Pastas_Fotos_Concluir(pastaFotos).isEmpty();
}

bool Conclusao_Fotos_Passos::Ativa() const {
    return atual_->Tomada();
}

int Conclusao_Fotos_Passos::Feitas() const {
    return antes_ + atual_->Feitas();
}

int Conclusao_Fotos_Passos::Nomeadas() const {
    return nomeadas_ + atual_->Nomeadas();
}

bool Conclusao_Fotos_Passos::Inicia(const Cadastro& cadastro, std::function<void(int, int)> progresso,
                                    std::function<void()> fim) {
    Para();
    *atual_ = Conclusao_Fotos::Tomar(cadastro.Pasta_Fotos);
    if (!atual_->Tomada())
        return false;
    cadastro_ = cadastro;
    progresso_ = std::move(progresso);
    fim_ = std::move(fim);
    antes_ = 0;
    total_ = atual_->Total();
    nomeadas_ = 0;
    relogio_.start();
    return true;
}

void Conclusao_Fotos_Passos::Para() {
    relogio_.stop();
    atual_->Liberar();
}

void Conclusao_Fotos_Passos::Turno() {
    try {
        // One slice a turn; a folder done gives way to another one set aside, if any.
        while (atual_->Tomada() && !atual_->Passo(cadastro_.Conexao, kFotosPorPasso)) {
            antes_ += atual_->Total();
            nomeadas_ += atual_->Nomeadas();
            *atual_ = Conclusao_Fotos::Tomar(cadastro_.Pasta_Fotos);
            total_ += atual_->Total();
        }
    } catch (const std::exception&) {
        // The register went (closed, replaced): the rest waits for the next start.
        atual_->Liberar();
    }
    if (progresso_)
        progresso_(Feitas(), total_);
    if (!atual_->Tomada()) {
        relogio_.stop();
        if (fim_)
            fim_();
    }
}

}  // namespace vestrel
