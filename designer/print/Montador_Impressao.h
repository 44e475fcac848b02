#pragma once
// Assembling a card print run, the one way every caller starts one:
//
//     Resultado_Impressao falha;
//     auto execucao = Montador_Impressao()
//                         .Cartao_Do_Arquivo(arquivo)             // or Cartao_Do_Desenho(cartao)
//                         .Campos(listaCampos, catalogo)
//                         .Pasta_Fotos(pasta)
//                         .Modo_Impressao(modo)
//                         .Pessoas(Rs_Clientes)                   // read with a cursor of its own
//                         .Pedido(pedido)                         // a Pedido_Impressao
//                         .Monta(falha);
//     if (!execucao) ... falha tells why;
//     Resultado_Impressao r = impressao.Pre_Impressao(*execucao);
//
// The run holds the card (opened for the run or the designer's own), the renderer that draws it
// with the field list, catalogue and photo folder, the people and the parameters, the card's
// print flags and paper model already copied in. Widget-free.

#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Interfaces_Impressao.h"
#include "designer/print/Pedido_Impressao.h"
#include "designer/print/Tipos_Impressao.h"
#include "designer/render/Campos_Cartao.h"
#include "designer/render/Renderizador_Cartao.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace vestrel {

class Selecao;

// One assembled run.
class Execucao_Impressao {
public:
    // What Pre_Impressao and the engine read; the caller may still change it.
    Parametros_Impressao Parametros;
    // The card's back file (the reminder after a front run reads it); "" when there is none.
    QString ArqCartaoVerso;
    // What the card file's reader found and the run went on with, for the window that starts the
    // run to show before it (a side neither front nor back: the card prints as read, as a front).
    std::optional<Recusa_Impressao> Aviso;

    Cartao_Impressao& Fonte() { return *fonte_; }
    Pessoas_Impressao& Pessoas() { return *pessoas_; }
    // The card model printed; null for a card drawn by other means.
    Cartao* Modelo_Cartao() { return cartao_; }
    Renderizador_Cartao& Renderizador() { return renderizador_; }

private:
    friend class Montador_Impressao;
    Execucao_Impressao() = default;

    std::unique_ptr<Cartao> cartaoProprio_;
    Cartao* cartao_ = nullptr;
    Renderizador_Cartao renderizador_;
    std::unique_ptr<Cartao_Renderizado> renderizado_;
    Cartao_Impressao* fonte_ = nullptr;
    std::unique_ptr<Pessoas_Impressao> pessoas_;
};

class Montador_Impressao {
public:
    Montador_Impressao();
    ~Montador_Impressao();

    // The card: the side loaded in the designer (the run appends its back and releases it
    // again; `eventos` lets the designer hide the back's controls), a card file opened for this
    // run alone (the side stored in it: a front, or a back printed as the back), or a card drawn
    // by other means with its back file.
    Montador_Impressao& Cartao_Do_Desenho(Cartao& cartao, Eventos_Leitura_Cartao* eventos = nullptr);
    Montador_Impressao& Cartao_Do_Arquivo(const QString& arquivo);
    Montador_Impressao& Cartao_Desenhado_Por(Cartao_Impressao& fonte, const QString& arqCartaoVerso = {});

    // What the renderer needs of the open database and the designer: the field list of CAMPO
    // objects (positions 0 to 39), the field catalogue, the photo folder and the print quality
    // (the stretch mode of pictures). Left out: the list without free-field labels, the
    // catalogue with campo1..campo12, no photos, quality 0.
    Montador_Impressao& Campos(const QStringList& listaCampos, const Catalogo_Campos& catalogo);
    Montador_Impressao& Pasta_Fotos(const QString& pasta);
    Montador_Impressao& Modo_Impressao(int16_t modo);

    // The people: the rows of a selection read with a cursor of their own (the selection's never
    // moves), or any source.
    // A request for the current person alone prints the request's person instead.
    Montador_Impressao& Pessoas(const Selecao& selecao);
    Montador_Impressao& Pessoas(std::unique_ptr<Pessoas_Impressao> pessoas);

    // The request: origin, whom, the person shown in the main window, copies, start cell, the
    // number of people from the current one and the front alone.
    Montador_Impressao& Pedido(const Pedido_Impressao& pedido);

    // The run; null when it cannot be assembled, with `falha` telling why (outcome Erro: a card
    // file that cannot be read, whose reader has shown its message, or people that cannot be
    // read, with the database's description). The builder shows nothing itself: what the run
    // goes on with is its Aviso. After it the builder starts a new, empty run.
    std::unique_ptr<Execucao_Impressao> Monta(Resultado_Impressao& falha);

private:
    Execucao_Impressao& E();  // the run being assembled (a fresh one after Monta)

    std::unique_ptr<Execucao_Impressao> e_;
    QString arquivo_;
    Eventos_Leitura_Cartao* eventos_ = nullptr;
    std::optional<QString> erroPessoas_;
    bool semVerso_ = false;
    std::optional<Pessoa> atual_;  // the person printed alone
};

}  // namespace vestrel
