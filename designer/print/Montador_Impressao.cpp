#include "designer/print/Montador_Impressao.h"

#include "core/db/Recordset.h"
#include "designer/print/Pessoas_Recordset.h"

#include <exception>

namespace vestrel {

Montador_Impressao::Montador_Impressao() : e_(new Execucao_Impressao) {}

Montador_Impressao::~Montador_Impressao() = default;

Montador_Impressao& Montador_Impressao::Cartao_Do_Desenho(Cartao& cartao, Eventos_Leitura_Cartao* eventos) {
    e_->cartaoProprio_.reset();
    e_->cartao_ = &cartao;
    e_->fonte_ = nullptr;
    arquivo_.clear();
    eventos_ = eventos;
    return *this;
}

Montador_Impressao& Montador_Impressao::Cartao_Do_Arquivo(const QString& arquivo) {
    e_->cartaoProprio_ = std::make_unique<Cartao>();
    e_->cartao_ = e_->cartaoProprio_.get();
    e_->fonte_ = nullptr;
    arquivo_ = arquivo;
    eventos_ = nullptr;
    return *this;
}

Montador_Impressao& Montador_Impressao::Cartao_Desenhado_Por(Cartao_Impressao& fonte,
                                                             const QString& arqCartaoVerso) {
    e_->cartaoProprio_.reset();
    e_->cartao_ = nullptr;
    e_->fonte_ = &fonte;
    e_->ArqCartaoVerso = arqCartaoVerso;
    arquivo_.clear();
    return *this;
}

Montador_Impressao& Montador_Impressao::Campos(const QStringList& listaCampos, const Catalogo_Campos& catalogo) {
    e_->renderizador_.Lista_Campos = listaCampos;
    e_->renderizador_.Catalogo = catalogo;
    return *this;
}

Montador_Impressao& Montador_Impressao::Pasta_Fotos(const QString& pasta) {
    e_->renderizador_.Pasta_Fotos = pasta;
    return *this;
}

Montador_Impressao& Montador_Impressao::Pessoas(const db::Recordset& rs) {
    erroPessoas_.reset();
    try {
        e_->pessoas_ = std::make_unique<Pessoas_Recordset>(rs);
    } catch (const std::exception& erro) {
        // A recordset that cannot be cloned (closed, or the database gone).
        e_->pessoas_.reset();
        erroPessoas_ = QString::fromUtf8(erro.what());
    }
    return *this;
}

Montador_Impressao& Montador_Impressao::Pessoas(std::unique_ptr<Pessoas_Impressao> pessoas) {
    erroPessoas_.reset();
    e_->pessoas_ = std::move(pessoas);
    return *this;
}

Montador_Impressao& Montador_Impressao::Pedido(Origem_Impressao origem, Quem_Imprimir quem,
                                               std::optional<int32_t> numeroAtual) {
    e_->Parametros.Origem = origem;
    e_->Parametros.Quem = quem;
    e_->Parametros.Numero_Atual = numeroAtual;
    return *this;
}

Montador_Impressao& Montador_Impressao::Quantidades(int32_t copias, int64_t posicao, int64_t pessoas) {
    e_->Parametros.Copias = copias;
    e_->Parametros.Posicao = posicao;
    e_->Parametros.Pessoas = pessoas;
    return *this;
}

Montador_Impressao& Montador_Impressao::Sem_Verso() {
    semVerso_ = true;
    return *this;
}

std::unique_ptr<Execucao_Impressao> Montador_Impressao::Monta(Resultado_Impressao& falha) {
    falha = Resultado_Impressao();
    if (!e_) {
        falha = Resultado_Impressao::Erro(QStringLiteral("Execução de impressão já montada."));
        return nullptr;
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
        QString lado;
        // The reader shows its own message for a file it cannot read.
        if (!Le_dados_Cartao(arquivo_, lado, false, cartao)) {
            falha = Resultado_Impressao::Erro(QString());
            return nullptr;
        }
    }
    if (e_->cartao_) {
        Copia_Opcoes_Do_Cartao(*e_->cartao_, e_->Parametros);
        e_->ArqCartaoVerso = e_->cartao_->ArqCartaoVerso;
        e_->renderizado_ = std::make_unique<Cartao_Renderizado>(*e_->cartao_, e_->renderizador_, eventos_);
        e_->fonte_ = e_->renderizado_.get();
    }
    if (semVerso_) {
        e_->Parametros.Verso_ao_lado = false;
        e_->Parametros.Duplex = false;
    }
    return std::move(e_);
}

}  // namespace vestrel
