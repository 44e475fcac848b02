#pragma once
// The card print engine (Imprimir_Cartao): draws the loaded card for each person of a
// recordset into one card picture and copies it into the cells of the paper model's sheets,
// on a printer, a PDF or the preview's pages. The run set-up (Pre_Impressao) is its only
// caller; the run itself is assembled by Montador_Impressao.

#include "designer/model/Modelo_Papel.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/print/Interfaces_Impressao.h"
#include "designer/print/Tipos_Impressao.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace vestrel {

class Motor_Impressao {
public:
    Motor_Impressao() = default;

    // Runs the print of `cartao` for `pessoas` into `saida` and returns its outcome: Feita,
    // Erro (a refusal to show, or the description of an error raised during the run),
    // Previa_Recusada or Cancelada. The engine shows nothing itself. Every end closes the
    // progress window, releases the appended back and frees the card picture. The run stops
    // when `progresso` says it was cancelled (window events run inside that question). A second
    // call while a run is in progress is refused with
    // Msg_Impressao_Em_Andamento and changes nothing.
    Resultado_Impressao Imprimir_Cartao(Cartao_Impressao& cartao, Pessoas_Impressao& pessoas,
                                        const Parametros_Impressao& parametros, Saida_Impressao& saida,
                                        Progresso_Impressao* progresso = nullptr);

    // Asked before a preview of more than four sheets, with the question's text; false
    // refuses the preview. Without it the preview goes on.
    std::function<bool(const QString& pergunta)> Confirma_Previa;

    // Threads that draw the cards of a run: 0 one a core, 1 every card on the calling thread.
    // The cards, sheets and counters are the same either way.
    int Linhas_Desenho = 0;

    bool Em_Execucao() const { return emExecucao_; }
    // Print scale of the run under way: card-picture pixels per design pixel; 1.0 outside a run.
    double Escala_X() const { return escalaX_; }
    double Escala_Y() const { return escalaY_; }
    // Size of the card picture of the last run.
    QSize Tamanho_Cartao() const { return tamanhoCartao_; }

private:
    struct Execucao;
    void Executa(Execucao& e);
    bool Celula_Impressa(Execucao& e, bool verso);
    void Entrega(Execucao& e, const QImage& imagem, bool verso);
    bool Entrega_Proximo(Execucao& e);
    bool Entrega_Pendentes(Execucao& e);
    void Escreve_Versos_Pendentes(Execucao& e);
    void Copia_Cartao(Execucao& e, const QImage& imagem, bool verso, const QRectF& mm);
    // False (and the outcome Cancelada) once the progress object says the run was cancelled.
    bool Segue(Execucao& e);

    bool emExecucao_ = false;
    double escalaX_ = 1.0;
    double escalaY_ = 1.0;
    QSize tamanhoCartao_;
};

}  // namespace vestrel
