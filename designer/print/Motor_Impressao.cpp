#include "designer/print/Motor_Impressao.h"

#include "core/BancoAmpulheta.h"
#include "core/Globais.h"
#include "core/Numeros.h"
#include "core/Servicos.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>

namespace vestrel {

namespace {

const QString Msg_Escolher_Modelo = QStringLiteral("Escolher um Modelo de papel.");
const QString Msg_Modelo_Nao_Encontrado = QStringLiteral("Modelo de papel não encontrado.");
const QString Msg_Modelo_Invalido = QStringLiteral(
    "Modelo de papel inválido: é preciso ao menos uma linha e uma coluna de cartões e um tamanho de "
    "cartão.");
const QString Msg_Em_Andamento = QStringLiteral("Já existe uma impressão em andamento.");
const QString Msg_Sem_Memoria =
    QStringLiteral("Não há memória suficiente para montar a imagem do cartão. Nada foi impresso.");
const QString Msg_Pessoa_Nao_Encontrada =
    QStringLiteral("A pessoa atual não foi encontrada entre as pessoas a imprimir.");
const QString Msg_Sem_Pessoas = QStringLiteral("Não há pessoas para imprimir.");

// A back drawn in duplex, waiting for the page of backs behind its sheet.
struct Verso_Pendente {
    QImage imagem;
    Celula celula;
};

// A side's background alone at the card picture's size; null when the card cannot draw it apart.
QImage Fundo_Do_Lado(Cartao_Impressao& cartao, QSize tamanho, bool verso, bool semFundo) {
    QImage fundo(tamanho, QImage::Format_RGB32);
    if (fundo.isNull())
        return {};
    fundo.fill(Qt::white);
    return cartao.Desenha_Fundo(fundo, verso, semFundo) ? fundo : QImage();
}

}  // namespace

struct Motor_Impressao::Execucao {
    int Origem = 1;
    int Quem = 1;
    Pessoas_Impressao& pessoas;
    const Parametros_Impressao& par;
    Saida_Impressao& saida;
    Progresso_Impressao* progresso = nullptr;

    Modelo_Papel modelo;
    Modo_Verso modoVerso = Modo_Verso::Nenhum;
    bool versoAnexado = false;
    std::optional<Ampulheta> ampulheta;  // the wait pointer, from the model read to the end
    QImage cartao;                       // the card picture, reused for every cell
    QImage fundoFrente;                  // each side's background alone, when the card can draw it apart
    QImage fundoVerso;
    QSizeF desenhoFrente;  // design card size of each side, in screen pixels
    QSizeF desenhoVerso;
    Celula celula;
    bool primeiraCelula = true;
    QList<Verso_Pendente> versosPendentes;

    Execucao(Pessoas_Impressao& p, const Parametros_Impressao& pr, Saida_Impressao& s)
        : pessoas(p), par(pr), saida(s) {}
};

Motor_Impressao::Motor_Impressao(Cartao_Impressao& cartao) : cartao_(cartao) {}

void Motor_Impressao::Imprimir_Cartao(int Origem, int Quem_Imprimir, Pessoas_Impressao& pessoas,
                                      const Parametros_Impressao& parametros, Saida_Impressao& saida,
                                      Progresso_Impressao* progresso) {
    if (emExecucao_) {
        MsgBox(Msg_Em_Andamento, Icone::Exclamacao);
        return;
    }
    emExecucao_ = true;
    Status_Impressao = 0;
    descricaoErro_.clear();
    totPag_ = 0;
    celulas_ = 0;

    Execucao e(pessoas, parametros, saida);
    e.Origem = Origem;
    e.Quem = Quem_Imprimir;
    e.progresso = progresso;

    try {
        Executa(e);
    } catch (const std::exception& erro) {
        Status_Impressao = 1;
        descricaoErro_ = QString::fromUtf8(erro.what());
    } catch (...) {
        Status_Impressao = 1;
        descricaoErro_ = QStringLiteral("Erro desconhecido.");
    }

    // Clean-up, at every end of the run.
    e.cartao = QImage();
    e.versosPendentes.clear();
    if (e.versoAnexado) {
        try {
            cartao_.DesCarrega_conteudo_Verso();
        } catch (...) {
        }
    }
    try {
        cartao_.Fim_Execucao();
    } catch (...) {
    }
    if (progresso)
        progresso->Fecha();
    e.ampulheta.reset();
    escalaX_ = 1.0;
    escalaY_ = 1.0;
    emExecucao_ = false;

    if (Status_Impressao == 1 && !descricaoErro_.isEmpty())
        MsgBox(QStringLiteral("Erro na impressão. ") + descricaoErro_, Icone::Critico);
}

bool Motor_Impressao::Le_Modelo(const Parametros_Impressao& par, Modelo_Papel& modelo) {
    if (par.Modelo_Papel.trimmed().isEmpty()) {
        MsgBox(Msg_Escolher_Modelo);
        return false;
    }
    if (!QFileInfo(par.Modelo_Papel).isFile()) {
        MsgBox(Msg_Modelo_Nao_Encontrado);
        return false;
    }
    if (Le_Modelo_Papel(par.Modelo_Papel, modelo) != Leitura_Modelo::Lido || !Modelo_Utilizavel(modelo)) {
        MsgBox(Msg_Modelo_Invalido);
        return false;
    }
    return true;
}

bool Motor_Impressao::Eventos_e_Cancelamento(Execucao&) {
    QCoreApplication::processEvents();
    if (Cancela_Impressao) {
        Status_Impressao = 4;
        return false;
    }
    return true;
}

void Motor_Impressao::Executa(Execucao& e) {
    const Parametros_Impressao& par = e.par;
    Cartao_Impressao& cartao = cartao_;

    // Paper model.
    if (!Le_Modelo(par, e.modelo)) {
        Status_Impressao = 1;
        return;
    }
    e.ampulheta.emplace();
    const int64_t celulasFolha = Celulas_Por_Folha(e.modelo);
    if (par.Posicao < 1 || par.Posicao > celulasFolha) {
        MsgBox(Mensagem_Posicao_Invalida(celulasFolha), Icone::Exclamacao);
        Status_Impressao = 1;
        return;
    }
    const int32_t copias = std::max<int32_t>(par.Copias, 1);

    // The people of one copy.
    int32_t numeroAtual = 0;
    if (e.Quem != Quem_Todos) {
        bool ok = false;
        numeroAtual = par.Numero_Atual.trimmed().toInt(&ok);
        if (!ok || !e.pessoas.Localiza_Numero(numeroAtual)) {
            MsgBox(Msg_Pessoa_Nao_Encontrada, Icone::Exclamacao);
            Status_Impressao = 1;
            return;
        }
    }
    int64_t pessoasCopia = 0;
    if (e.Quem == Quem_Atual) {
        pessoasCopia = 1;
    } else if (e.Quem == Quem_Todos) {
        pessoasCopia = e.pessoas.Total();
    } else {
        const int64_t restantes = std::max<int64_t>(e.pessoas.Total() - e.pessoas.Posicao(), 0);
        pessoasCopia = par.Pessoas > 0 ? std::min(par.Pessoas, restantes) : restantes;
    }
    if (pessoasCopia <= 0) {
        MsgBox(Msg_Sem_Pessoas, Icone::Exclamacao);
        Status_Impressao = 1;
        return;
    }

    // The back side.
    if (par.Verso_ao_lado)
        e.modoVerso = Modo_Verso::Ao_Lado;
    else if (par.Duplex)
        e.modoVerso = Modo_Verso::Duplex;
    if (e.modoVerso != Modo_Verso::Nenhum) {
        e.versoAnexado = true;
        cartao.Carrega_conteudo_Verso();
    }
    cartao.Inicio_Execucao();
    e.saida.Prepara(e.modelo.Paisagem == 1, e.modoVerso == Modo_Verso::Duplex);

    // The card picture: twice the model's card at screen resolution, lowered in steps of 0.1
    // when memory is short.
    const QSize tamanho = Tamanho_Cartao_Impressao(e.modelo);
    if (tamanho.isEmpty()) {
        MsgBox(Msg_Modelo_Invalido);
        Status_Impressao = 1;
        return;
    }
    float divisor = 1.0f;
    for (;;) {
        const int w = std::max(1, static_cast<int>(Arredonda(tamanho.width() / double(divisor))));
        const int h = std::max(1, static_cast<int>(Arredonda(tamanho.height() / double(divisor))));
        e.cartao = QImage(w, h, QImage::Format_RGB32);
        if (!e.cartao.isNull())
            break;
        if (divisor >= 7.0f) {
            MsgBox(Msg_Sem_Memoria, Icone::Critico);
            Status_Impressao = 1;
            return;
        }
        divisor += 0.1f;
    }
    tamanhoCartao_ = e.cartao.size();
    auto pixelsDesenho = [](QSizeF mm) {
        return QSizeF(std::max(1, Pixels_Tela(mm.width())), std::max(1, Pixels_Tela(mm.height())));
    };
    e.desenhoFrente = pixelsDesenho(cartao.Tamanho_Desenho(false));
    e.desenhoVerso = e.versoAnexado ? pixelsDesenho(cartao.Tamanho_Desenho(true)) : e.desenhoFrente;
    e.fundoFrente = Fundo_Do_Lado(cartao, e.cartao.size(), false, par.Nao_Imprimir_Fundo);
    if (e.versoAnexado)
        e.fundoVerso = Fundo_Do_Lado(cartao, e.cartao.size(), true, par.Nao_Imprimir_Fundo);
    escalaX_ = e.cartao.width() / e.desenhoFrente.width();
    escalaY_ = e.cartao.height() / e.desenhoFrente.height();

    // Totals and the preview question.
    const int64_t cartoes = int64_t(copias) * pessoasCopia;
    const int64_t folhas = Total_Folhas(cartoes, par.Posicao, e.modelo, e.modoVerso);
    const int64_t celulasRun = Total_Celulas(cartoes, e.modoVerso);
    if (e.Origem == Origem_Previa && folhas > 4) {
        if (Svc().Mensagem(Pergunta_Paginas_Previa(folhas), Botoes::SimNao, Icone::Pergunta) !=
            Resposta::Sim) {
            Status_Impressao = 3;
            return;
        }
    }
    if (e.progresso) {
        e.progresso->Totais(celulasRun, folhas, copias, celulasRun);
        e.progresso->Barra(0);
    }

    // First sheet.
    totPag_ = 1;
    e.saida.Nova_Folha(totPag_);
    if (e.progresso)
        e.progresso->Folha(totPag_);

    for (int32_t copia = 1; copia <= copias; ++copia) {
        if (e.Quem == Quem_Todos)
            e.pessoas.Primeiro();
        else if (!e.pessoas.Localiza_Numero(numeroAtual))
            break;
        int64_t feitas = 0;
        while (!e.pessoas.Fim()) {
            if (!Eventos_e_Cancelamento(e))
                return;
            if (!Celula_Impressa(e, false, par.Verso_Carregado))
                return;
            if (e.modoVerso != Modo_Verso::Nenhum) {
                if (!Eventos_e_Cancelamento(e))
                    return;
                if (!Celula_Impressa(e, true, par.Verso_Carregado))
                    return;
            }
            e.pessoas.Proximo();
            ++feitas;
            if (e.Quem == Quem_Atual || feitas >= pessoasCopia)
                break;
        }
        if (e.progresso)
            e.progresso->Copia(copia);
        Svc().Dormir(100);
    }
    Escreve_Versos_Pendentes(e);

    if (e.progresso) {
        e.progresso->Folha(totPag_);
        e.progresso->Copia(copias);
    }
    Svc().Dormir(150);
    if (celulas_ > 0)
        e.saida.Termina();
}

// Fills the next cell with one side of the current person. False when the run was cancelled.
bool Motor_Impressao::Celula_Impressa(Execucao& e, bool verso, bool espelhado) {
    const bool pendente = verso && e.modoVerso == Modo_Verso::Duplex;
    if (!pendente) {
        if (e.primeiraCelula) {
            e.celula = Celula_Inicial(e.par.Posicao, e.modelo.Colunas);
            e.primeiraCelula = false;
        } else {
            bool novaFolha = false;
            e.celula = Proxima_Celula(e.celula, e.modelo, novaFolha);
            if (novaFolha) {
                Escreve_Versos_Pendentes(e);
                e.saida.Nova_Folha(++totPag_);
                if (e.progresso)
                    e.progresso->Folha(totPag_);
            }
        }
    }

    // The card starts as the side's background alone when the card gives it (copied, not
    // stretched again for every card), else white with the background drawn by the card.
    const QImage& fundo = verso ? e.fundoVerso : e.fundoFrente;
    bool semFundo = e.par.Nao_Imprimir_Fundo;
    if (!fundo.isNull()) {
        memcpy(e.cartao.bits(), fundo.constBits(), static_cast<size_t>(fundo.sizeInBytes()));
        semFundo = true;
    } else {
        e.cartao.fill(Qt::white);
    }
    const QSizeF& desenho = verso ? e.desenhoVerso : e.desenhoFrente;
    const double ex = e.cartao.width() / desenho.width();
    const double ey = e.cartao.height() / desenho.height();
    const bool desenhou = cartao_.Desenha_Lado(e.cartao, verso, semFundo, ex, ey, e.pessoas,
                                               [this, &e] { return Eventos_e_Cancelamento(e); });
    if (!desenhou || Cancela_Impressao) {
        Status_Impressao = 4;
        return false;
    }
    if (pendente) {
        e.versosPendentes.append({e.cartao.copy(), e.celula});
    } else {
        const QPointF canto = Posicao_Celula(e.modelo, e.celula, espelhado);
        Copia_Cartao(e, e.cartao, verso, QRectF(canto, QSizeF(e.modelo.Largura, e.modelo.Altura)));
    }
    ++celulas_;
    if (e.progresso) {
        e.progresso->Cartao(celulas_);
        e.progresso->Barra(celulas_);
    }
    return true;
}

void Motor_Impressao::Copia_Cartao(Execucao& e, const QImage& imagem, bool verso, const QRectF& mm) {
    const QImage& fundo = verso ? e.fundoVerso : e.fundoFrente;
    if (fundo.isNull())
        e.saida.Desenha_Cartao(imagem, mm);
    else
        e.saida.Desenha_Cartao_Sobre_Fundo(imagem, mm, fundo);
}

// Duplex: the page of backs behind the sheet of fronts just filled, each back at the mirrored
// cell of its front.
void Motor_Impressao::Escreve_Versos_Pendentes(Execucao& e) {
    if (e.versosPendentes.isEmpty())
        return;
    e.saida.Nova_Folha(++totPag_);
    if (e.progresso)
        e.progresso->Folha(totPag_);
    for (const Verso_Pendente& v : std::as_const(e.versosPendentes)) {
        const QPointF canto = Posicao_Celula(e.modelo, v.celula, !e.par.Verso_Carregado);
        Copia_Cartao(e, v.imagem, true, QRectF(canto, QSizeF(e.modelo.Largura, e.modelo.Altura)));
    }
    e.versosPendentes.clear();
}

}  // namespace vestrel
