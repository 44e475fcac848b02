/*
 * Builds one Execucao_Impressao from a chain of setter calls and hands it over in Monta. The card
 * comes from exactly one source: the designer's Cartao (borrowed), a file read into a Cartao the
 * run owns, or a ready Cartao_Impressao drawer. The people come from a selection, a caller's
 * recordset, or the request's current person. Monta checks the pieces, reads the file, builds the
 * renderer and moves the run out, so the next setter call starts a fresh run through E().
 */
#include "designer/print/Montador_Impressao.h"

#include "designer/model/Tamanho_Cartao.h"
#include "designer/print/Pessoas_Selecao.h"
#include "designer/print/Pessoas_Valor.h"

#include <exception>
#include <utility>

namespace vestrel {

Montador_Impressao::Montador_Impressao() : e_(new Execucao_Impressao) {}

Montador_Impressao::~Montador_Impressao() = default;

// After Monta has moved e_ out, the next setter gets a new empty run here instead of dereferencing
// null.
Execucao_Impressao& Montador_Impressao::E() {
    if (!e_)
        e_.reset(new Execucao_Impressao);
    return *e_;
}

// The card is only borrowed, so it must outlive the run; any owned card or outside drawer set
// earlier is dropped.
Montador_Impressao& Montador_Impressao::Cartao_Do_Desenho(Cartao& cartao, Eventos_Leitura_Cartao* eventos) {
    E().cartaoProprio_.reset();
    E().cartao_ = &cartao;
    E().fonte_ = nullptr;
    arquivo_.clear();
    eventos_ = eventos;
    return *this;
}

// The file is not read here but in Monta, which reports a file it cannot read.
Montador_Impressao& Montador_Impressao::Cartao_Do_Arquivo(const QString& arquivo) {
    E().cartaoProprio_ = std::make_unique<Cartao>();
    E().cartao_ = E().cartaoProprio_.get();
    E().fonte_ = nullptr;
    arquivo_ = arquivo;
    eventos_ = nullptr;
    return *this;
}

// The run draws through this drawer and never builds a Cartao_Renderizado, so the back file name
// is given here and not taken from a card.
Montador_Impressao& Montador_Impressao::Cartao_Desenhado_Por(Cartao_Impressao& fonte,
                                                             const QString& arqCartaoVerso) {
    E().cartaoProprio_.reset();
    E().cartao_ = nullptr;
    E().fonte_ = &fonte;
    E().ArqCartaoVerso = arqCartaoVerso;
    arquivo_.clear();
    return *this;
}

Montador_Impressao& Montador_Impressao::Campos(const QStringList& listaCampos,
                                               const Catalogo_Campos& catalogo) {
    E().renderizador_.Lista_Campos = listaCampos;
    E().renderizador_.Catalogo = catalogo;
    return *this;
}

Montador_Impressao& Montador_Impressao::Pasta_Fotos(const QString& pasta) {
    E().renderizador_.Pasta_Fotos = pasta;
    return *this;
}

Montador_Impressao& Montador_Impressao::Modo_Impressao(int16_t modo) {
    E().renderizador_.Modo_Impressao = modo;
    return *this;
}

Montador_Impressao& Montador_Impressao::Pessoas(const Selecao& selecao) {
    erroPessoas_.reset();
    // A read failure is kept, not thrown, and Monta reports it; a later call to either Pessoas
    // overload clears it.
    try {
        E().pessoas_ = std::make_unique<Pessoas_Selecao>(selecao);
    } catch (const std::exception& erro) {
        // A selection whose rows cannot be read (closed, or the database gone).
        E().pessoas_.reset();
        erroPessoas_ = QString::fromUtf8(erro.what());
    }
    return *this;
}

Montador_Impressao& Montador_Impressao::Pessoas(std::unique_ptr<Pessoas_Impressao> pessoas) {
    erroPessoas_.reset();
    E().pessoas_ = std::move(pessoas);
    return *this;
}

Montador_Impressao& Montador_Impressao::Pedido(const Pedido_Impressao& pedido) {
    Parametros_Impressao& par = E().Parametros;
    par.Origem = pedido.Origem;
    par.Quem = pedido.Quem;
    par.Numero_Atual = pedido.Numero_Atual();
    par.Copias = pedido.Copias;
    par.Posicao = pedido.Posicao;
    par.Pessoas = pedido.Pessoas;
    semVerso_ = pedido.So_Frente;
    // Any current person from an earlier request is dropped unless this one prints the current
    // person.
    atual_ = pedido.Quem == Quem_Imprimir::Atual ? pedido.Atual : std::nullopt;
    return *this;
}

std::unique_ptr<Execucao_Impressao> Montador_Impressao::Monta(Resultado_Impressao& falha) {
    falha = Resultado_Impressao();
    E();
    // The current person replaces any people given and any error reading them; exchange empties
    // atual_ so it is used once.
    if (atual_) {
        // The current person alone: the value the main window holds, not a second read.
        e_->pessoas_ = std::make_unique<Pessoas_Valor>(*std::exchange(atual_, std::nullopt));
        erroPessoas_.reset();
    }
    if (erroPessoas_) {
        falha = Resultado_Impressao::Erro(*erroPessoas_);
        return nullptr;
    }
    if (!e_->pessoas_) {
        falha = Resultado_Impressao::Recusado({Msg_Sem_Pessoas, Icone::Exclamacao});
        return nullptr;
    }
    if (!e_->cartao_ && !e_->fonte_) {
        falha = Resultado_Impressao::Erro(QStringLiteral("Nenhum cartão foi aberto para a impressão."));
        return nullptr;
    }

    if (!arquivo_.isEmpty()) {
        Cartao& cartao = *e_->cartao_;
        cartao.Limpa();
        cartao.Lado = QStringLiteral("F");
        cartao.Arquivo_Cartao = arquivo_;
        cartao.ArqCartaoVerso = Arquivo_Verso_De(arquivo_);
        QString lado = cartao.Lado;
        // The reader shows its own message for a file it cannot read.
        if (!Le_dados_Cartao(arquivo_, lado, false, cartao)) {
            // An empty message, because the reader has already shown its own.
            falha = Resultado_Impressao::Erro(QString());
            return nullptr;
        }
        // The side is the one stored in the file, as when the designer opens it: a back file
        // prints as the back, its columns mirrored.
        if (lado == QLatin1String("V")) {
            cartao.Lado = lado;
            cartao.ArqCartaoVerso = arquivo_;
            cartao.Arquivo_Cartao = Arquivo_Frente_De(arquivo_);
        } else if (lado != QLatin1String("F")) {
            e_->Aviso = Recusa_Impressao{Msg_Cartao_Invalido, Icone::Nenhum};
        }
    }
    // Options are copied from the card before the renderer is built; fonte_ then points at the
    // run's own renderizado_, which lives as long as the run.
    if (e_->cartao_) {
        Copia_Opcoes_Do_Cartao(*e_->cartao_, e_->Parametros);
        e_->ArqCartaoVerso = e_->cartao_->ArqCartaoVerso;
        e_->renderizado_ = std::make_unique<Cartao_Renderizado>(*e_->cartao_, e_->renderizador_, eventos_);
        e_->fonte_ = e_->renderizado_.get();
    }
    // This comes after the card's options are copied, so a front-only request overrides the card's
    // back-beside and duplex settings.
    if (semVerso_) {
        e_->Parametros.Verso_ao_lado = false;
        e_->Parametros.Duplex = false;
    }
    // The builder's own state is reset, so one build's file, events or front-only flag never
    // reaches the next run.
    arquivo_.clear();
    eventos_ = nullptr;
    semVerso_ = false;
    return std::move(e_);
}

}  // namespace vestrel
