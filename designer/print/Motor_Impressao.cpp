#include "designer/print/Motor_Impressao.h"

#include "core/BancoAmpulheta.h"
#include "core/Numeros.h"
#include "core/Servicos.h"
#include "designer/print/Desenho_Paralelo.h"
#include "designer/print/Fila_Trabalho.h"
#include "designer/print/Reserva_Cartoes.h"

#include <QFileInfo>
#include <QList>
#include <QThread>
#include <algorithm>
#include <exception>
#include <optional>

namespace vestrel {

namespace {

const QString Msg_Sem_Memoria =
    QStringLiteral("Não há memória suficiente para montar a imagem do cartão. Nada foi impresso.");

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
    Cartao_Impressao& fonte;  // the card being printed
    Pessoas_Impressao& pessoas;
    const Parametros_Impressao& par;
    Saida_Impressao& saida;
    Progresso_Impressao* progresso = nullptr;
    Resultado_Impressao resultado;

    Modelo_Papel modelo;
    Modo_Verso modoVerso = Modo_Verso::Nenhum;
    bool versoAnexado = false;
    std::optional<Ampulheta> ampulheta;        // the wait pointer, from the model read to the end
    QSize tamanho;                             // of the card picture
    std::unique_ptr<Reserva_Cartoes> reserva;  // the card pictures, reused card after card
    QImage fundoFrente;  // each side's background alone, when the card can draw it apart
    QImage fundoVerso;
    QSizeF desenhoFrente;  // design card size of each side, in screen pixels
    QSizeF desenhoVerso;
    Celula celula;
    bool primeiraCelula = true;
    QList<Verso_Pendente> versosPendentes;
    std::unique_ptr<Fila_Trabalho> fila;         // the run's worker threads
    std::unique_ptr<Desenho_Paralelo> paralelo;  // the drawers, when the card is drawn on the workers

    Execucao(Cartao_Impressao& c, Pessoas_Impressao& p, const Parametros_Impressao& pr, Saida_Impressao& s)
        : fonte(c), pessoas(p), par(pr), saida(s) {}

    void Recusa(Recusa_Impressao recusa) {
        const int64_t folhas = resultado.Folhas;
        const int64_t celulas = resultado.Celulas;
        resultado = Resultado_Impressao::Recusado(std::move(recusa));
        resultado.Folhas = folhas;
        resultado.Celulas = celulas;
    }
};

Resultado_Impressao Motor_Impressao::Imprimir_Cartao(Cartao_Impressao& cartao, Pessoas_Impressao& pessoas,
                                                     const Parametros_Impressao& parametros,
                                                     Saida_Impressao& saida, Progresso_Impressao* progresso) {
    if (emExecucao_)
        return Resultado_Impressao::Recusado({Msg_Impressao_Em_Andamento, Icone::Exclamacao});
    emExecucao_ = true;

    Execucao e(cartao, pessoas, parametros, saida);
    e.progresso = progresso;

    try {
        Executa(e);
    } catch (const std::exception& erro) {
        e.resultado.Estado = Estado_Impressao::Erro;
        e.resultado.Descricao_Erro = QString::fromUtf8(erro.what());
    } catch (...) {
        e.resultado.Estado = Estado_Impressao::Erro;
        e.resultado.Descricao_Erro = QStringLiteral("Erro desconhecido.");
    }

    // Clean-up, at every end of the run: the drawers first (they read the card), then the
    // workers, once they have run what the output gave them.
    e.paralelo.reset();
    e.saida.Usa_Fila(nullptr, 0);
    e.fila.reset();
    e.reserva.reset();
    e.versosPendentes.clear();
    if (e.versoAnexado) {
        try {
            cartao.DesCarrega_conteudo_Verso();
        } catch (...) {
        }
    }
    try {
        cartao.Usa_Camadas(nullptr);
        cartao.Fim_Execucao();
    } catch (...) {
    }
    if (progresso)
        progresso->Fecha();
    e.ampulheta.reset();
    escalaX_ = 1.0;
    escalaY_ = 1.0;
    emExecucao_ = false;
    return e.resultado;
}

bool Motor_Impressao::Segue(Execucao& e) {
    if (e.progresso && e.progresso->Cancelada()) {
        e.resultado.Estado = Estado_Impressao::Cancelada;
        return false;
    }
    return true;
}

void Motor_Impressao::Executa(Execucao& e) {
    const Parametros_Impressao& par = e.par;
    Cartao_Impressao& cartao = e.fonte;

    // Paper model, then the check of the run.
    if (auto recusa = Le_Modelo_Execucao(par.Modelo_Papel, e.modelo)) {
        e.Recusa(*recusa);
        return;
    }
    e.ampulheta.emplace();
    std::optional<int64_t> posicaoAtual;
    if (par.Quem != Quem_Imprimir::Todos && par.Numero_Atual && e.pessoas.Localiza_Numero(*par.Numero_Atual))
        posicaoAtual = e.pessoas.Posicao();
    if (auto recusa = Recusa_Execucao(par, e.modelo, e.pessoas.Total(), posicaoAtual)) {
        e.Recusa(*recusa);
        return;
    }
    const int32_t copias = std::max<int32_t>(par.Copias, 1);
    const int64_t pessoasCopia = Pessoas_Por_Copia(par, e.pessoas.Total(), posicaoAtual);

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
    cartao.Usa_Camadas(e.saida.Camadas());
    e.saida.Prepara(e.modelo.Paisagem == 1, e.modoVerso == Modo_Verso::Duplex);

    // The card picture: twice the model's card at screen resolution, lowered in steps of 0.1
    // when memory is short.
    const QSize tamanho = Tamanho_Cartao_Impressao(e.modelo);
    float divisor = 1.0f;
    QImage primeira;
    for (;;) {
        const int w = std::max(1, static_cast<int>(Arredonda(tamanho.width() / double(divisor))));
        const int h = std::max(1, static_cast<int>(Arredonda(tamanho.height() / double(divisor))));
        primeira = QImage(w, h, QImage::Format_RGB32);
        if (!primeira.isNull())
            break;
        if (divisor >= 7.0f) {
            e.Recusa({Msg_Sem_Memoria, Icone::Critico});
            return;
        }
        divisor += 0.1f;
    }
    e.tamanho = primeira.size();
    tamanhoCartao_ = e.tamanho;
    e.reserva = std::make_unique<Reserva_Cartoes>(e.tamanho);
    e.reserva->Devolve(std::move(primeira));
    auto pixelsDesenho = [](QSizeF mm) {
        return QSizeF(std::max(1, Pixels_Tela(mm.width())), std::max(1, Pixels_Tela(mm.height())));
    };
    e.desenhoFrente = pixelsDesenho(cartao.Tamanho_Desenho(false));
    e.desenhoVerso = e.versoAnexado ? pixelsDesenho(cartao.Tamanho_Desenho(true)) : e.desenhoFrente;
    // Each side follows its own "Não Imprimir Imagem de fundo".
    e.fundoFrente = Fundo_Do_Lado(cartao, e.tamanho, false, cartao.Sem_Fundo(false));
    if (e.versoAnexado)
        e.fundoVerso = Fundo_Do_Lado(cartao, e.tamanho, true, cartao.Sem_Fundo(true));
    escalaX_ = e.tamanho.width() / e.desenhoFrente.width();
    escalaY_ = e.tamanho.height() / e.desenhoFrente.height();

    // Totals and the preview question.
    const int64_t cartoes = int64_t(copias) * pessoasCopia;
    const int64_t folhas = Total_Folhas(cartoes, par.Posicao, e.modelo, e.modoVerso);
    const int64_t celulasRun = Total_Celulas(cartoes, e.modoVerso);
    if (par.Origem == Origem_Impressao::Previa && folhas > 4 && Confirma_Previa &&
        !Confirma_Previa(Pergunta_Paginas_Previa(folhas))) {
        e.resultado.Estado = Estado_Impressao::Previa_Recusada;
        return;
    }
    if (e.progresso) {
        e.progresso->Totais(celulasRun, folhas, copias, celulasRun);
        e.progresso->Barra(0);
    }

    // First sheet.
    e.resultado.Folhas = 1;
    e.saida.Nova_Folha(e.resultado.Folhas);
    if (e.progresso)
        e.progresso->Folha(e.resultado.Folhas);

    // The run's worker threads, started once: they draw the cards, one drawer a thread, when
    // the card can be drawn there and there is more than one card, and take the output's work.
    const int linhas = Linhas_Desenho > 0 ? Linhas_Desenho : QThread::idealThreadCount();
    e.fila = std::make_unique<Fila_Trabalho>(linhas > 1 ? linhas : QThread::idealThreadCount());
    if (linhas > 1 && celulasRun > 1) {
        e.paralelo = std::make_unique<Desenho_Paralelo>(cartao, linhas, *e.fila, *e.reserva);
        if (!e.paralelo->Valido())
            e.paralelo.reset();
    }
    // Cards the output keeps for its encoding: with drawers on the workers, a third as many as
    // the workers (two at least), which keeps them busy beside the cards they draw, each card
    // more costing a whole picture; with the cards drawn here, every worker encodes, and two more
    // wait, so the drawing never waits for an encoder.
    e.saida.Usa_Fila(e.fila.get(),
                     e.paralelo ? std::max(2, (e.fila->Linhas() + 2) / 3) : e.fila->Linhas() + 2);

    for (int32_t copia = 1; copia <= copias; ++copia) {
        if (par.Quem == Quem_Imprimir::Todos)
            e.pessoas.Primeiro();
        else if (!e.pessoas.Localiza_Numero(*par.Numero_Atual))
            break;
        int64_t feitas = 0;
        while (!e.pessoas.Fim()) {
            // A cancelled run ends with the cards handed over before the cancel: those the
            // workers still draw are dropped.
            if (!Segue(e) || !Celula_Impressa(e, false))
                return;
            if (e.modoVerso != Modo_Verso::Nenhum && (!Segue(e) || !Celula_Impressa(e, true)))
                return;
            e.pessoas.Proximo();
            ++feitas;
            if (par.Quem == Quem_Imprimir::Atual || feitas >= pessoasCopia)
                break;
        }
        if (!Entrega_Pendentes(e))
            return;
        if (e.progresso)
            e.progresso->Copia(copia);
        Svc().Dormir(100);
    }
    Escreve_Versos_Pendentes(e);

    if (e.progresso) {
        e.progresso->Folha(e.resultado.Folhas);
        e.progresso->Copia(copias);
    }
    Svc().Dormir(150);
    if (e.resultado.Celulas > 0)
        e.saida.Termina();
}

// Draws one side of the current person for the next cell: on a worker when the run has them
// (the card is handed over later, in order), else here. False when the run was cancelled.
bool Motor_Impressao::Celula_Impressa(Execucao& e, bool verso) {
    const QImage& fundo = verso ? e.fundoVerso : e.fundoFrente;
    const QSizeF& desenho = verso ? e.desenhoVerso : e.desenhoFrente;
    const double ex = e.tamanho.width() / desenho.width();
    const double ey = e.tamanho.height() / desenho.height();
    if (e.paralelo) {
        // The person's fields and the counters are taken here, in person order.
        e.paralelo->Pede(e.fonte.Prepara_Lado(verso, ex, ey, e.pessoas), fundo, e.fonte.Sem_Fundo(verso), ex,
                         ey);
        // Cards for a third of the drawers at most (two at least), drawn or being drawn, each in
        // a picture of its own: drawing takes a fifth of a card's work, the PDF's encoding the
        // rest, so that is still more than the drawing keeps busy while the other workers encode,
        // and every card more in flight costs a whole picture. Memory stays flat in the run's
        // length.
        while (e.paralelo->Pendentes() > static_cast<size_t>(std::max(2, (e.paralelo->Linhas() + 2) / 3)))
            if (!Entrega_Proximo(e))
                return false;
        return true;
    }

    // The card is drawn over the side's background alone when the card gives it (not stretched
    // again for every card), else into white with the background drawn by the card.
    // A picture of the reserve: one the output still holds is not drawn over.
    QImage imagem = e.reserva->Livre();
    const auto segue = [this, &e] { return Segue(e); };
    bool desenhou = false;
    if (!fundo.isNull()) {
        desenhou = e.fonte.Desenha_Lado_Sobre_Fundo(imagem, verso, fundo, ex, ey, e.pessoas, segue);
    } else {
        imagem.fill(Qt::white);
        desenhou = e.fonte.Desenha_Lado(imagem, verso, e.fonte.Sem_Fundo(verso), ex, ey, e.pessoas, segue);
    }
    if (!desenhou || e.resultado.Estado == Estado_Impressao::Cancelada) {
        e.resultado.Estado = Estado_Impressao::Cancelada;
        return false;
    }
    Entrega(e, imagem, verso);
    e.reserva->Devolve(std::move(imagem));
    return true;
}

// The oldest card a worker draws, handed over once drawn. As on one thread, the run is asked
// before each card whether it was cancelled (false then: the cards not handed over are dropped).
bool Motor_Impressao::Entrega_Proximo(Execucao& e) {
    if (!Segue(e))
        return false;
    Desenho_Paralelo::Pronto pronto = e.paralelo->Proximo();
    Entrega(e, pronto.Imagem, pronto.Verso);
    e.reserva->Devolve(std::move(pronto.Imagem));
    return true;
}

// The cards the workers still draw, handed over in order. False when the run was cancelled.
bool Motor_Impressao::Entrega_Pendentes(Execucao& e) {
    while (e.paralelo && e.paralelo->Pendentes() > 0)
        if (!Entrega_Proximo(e))
            return false;
    return true;
}

// Puts a drawn card into the next cell (a new sheet when the last one is full), or holds a
// duplex back for the page behind its sheet.
void Motor_Impressao::Entrega(Execucao& e, const QImage& imagem, bool verso) {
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
                e.saida.Nova_Folha(++e.resultado.Folhas);
                if (e.progresso)
                    e.progresso->Folha(e.resultado.Folhas);
            }
        }
    }
    if (pendente) {
        e.versosPendentes.append({imagem, e.celula});  // the picture is not drawn over while held
    } else {
        const QPointF canto = Posicao_Celula(e.modelo, e.celula, e.par.Verso_Carregado);
        Copia_Cartao(e, imagem, verso, QRectF(canto, QSizeF(e.modelo.Largura, e.modelo.Altura)));
    }
    ++e.resultado.Celulas;
    if (e.progresso) {
        e.progresso->Cartao(e.resultado.Celulas);
        e.progresso->Barra(e.resultado.Celulas);
    }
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
    e.saida.Nova_Folha(++e.resultado.Folhas);
    if (e.progresso)
        e.progresso->Folha(e.resultado.Folhas);
    for (const Verso_Pendente& v : std::as_const(e.versosPendentes)) {
        const QPointF canto = Posicao_Celula(e.modelo, v.celula, !e.par.Verso_Carregado);
        Copia_Cartao(e, v.imagem, true, QRectF(canto, QSizeF(e.modelo.Largura, e.modelo.Altura)));
    }
    e.versosPendentes.clear();
}

}  // namespace vestrel
