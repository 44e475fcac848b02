#pragma once
// The card print engine (Imprimir_Cartao): draws the loaded card for each person of a
// recordset into one card picture and copies it into the cells of the paper model's sheets,
// on a printer, a PDF or the preview's pages. The designer owns one and forwards to it; the
// run set-up (Pre_Impressao) is its only caller.

#include "designer/model/Modelo_Papel.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/print/Interfaces_Impressao.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace vestrel {

// The print parameters the designer fills before a run.
struct Parametros_Impressao {
    int64_t Pessoas = 1;  // people from the current one (Quem_Imprimir 2); 0 = to the end
    int32_t Copias = 1;   // copies
    int64_t Posicao = 1;  // start cell, counted from 1 along the rows of the first sheet
    // Number of the person shown in the main window (lblNseq); empty when none is shown.
    QString Numero_Atual;
    // Card flags and the card's paper model.
    bool Verso_ao_lado = false;
    bool Duplex = false;
    bool Nao_Imprimir_Fundo = false;
    QString Modelo_Papel;
    // The back side is the side loaded in the designer (its side button leads to the front):
    // the columns are mirrored so that backs printed alone meet their fronts.
    bool Verso_Carregado = false;
};

class Motor_Impressao {
public:
    // Origem: 1 or 2 print, 3 preview. Quem_Imprimir: 0 the current person, 1 everyone of the
    // recordset, 2 Pessoas people from the current one.
    enum { Origem_Principal = 1, Origem_Desenho = 2, Origem_Previa = 3 };
    enum { Quem_Atual = 0, Quem_Todos = 1, Quem_N_Pessoas = 2 };

    explicit Motor_Impressao(Cartao_Impressao& cartao);

    // Runs the print. The outcome is left in Status_Impressao: 0 done, 1 error (a message has
    // been shown), 3 preview refused, 4 cancelled. Every end closes the progress window,
    // releases the appended back and frees the card picture. A second call while a run is in
    // progress (window events run inside the loop) is refused with a message and changes nothing.
    void Imprimir_Cartao(int Origem, int Quem_Imprimir, Pessoas_Impressao& pessoas,
                         const Parametros_Impressao& parametros, Saida_Impressao& saida,
                         Progresso_Impressao* progresso = nullptr);

    bool Em_Execucao() const { return emExecucao_; }
    // Sheets started by the last run (Tot_Pag) and cells filled.
    int64_t Tot_Pag() const { return totPag_; }
    int64_t Celulas_Impressas() const { return celulas_; }
    // Description of the error that ended the last run with outcome 1 ("" when none was raised).
    QString Descricao_Erro() const { return descricaoErro_; }
    // Print scale of the last run: card-picture pixels per design pixel; 1.0 outside a run.
    double Escala_X() const { return escalaX_; }
    double Escala_Y() const { return escalaY_; }
    QSize Tamanho_Cartao() const { return tamanhoCartao_; }

private:
    struct Execucao;
    void Executa(Execucao& e);
    bool Le_Modelo(const Parametros_Impressao& par, Modelo_Papel& modelo);
    bool Celula_Impressa(Execucao& e, bool verso, bool espelhado);
    void Escreve_Versos_Pendentes(Execucao& e);
    void Copia_Cartao(Execucao& e, const QImage& imagem, bool verso, const QRectF& mm);
    bool Eventos_e_Cancelamento(Execucao& e);

    Cartao_Impressao& cartao_;
    bool emExecucao_ = false;
    int64_t totPag_ = 0;
    int64_t celulas_ = 0;
    QString descricaoErro_;
    double escalaX_ = 1.0;
    double escalaY_ = 1.0;
    QSize tamanhoCartao_;
};

}  // namespace vestrel
