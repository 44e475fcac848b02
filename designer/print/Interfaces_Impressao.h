#pragma once
// What the print engine needs of the world around it, as small interfaces: the people to
// print (a recordset), the card loaded in the designer with its renderer, the output (printer,
// PDF or preview pages) and the progress window. The designer and the run set-up give the
// real ones; tests give plain ones.

#include "designer/render/Registro.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace vestrel {

class Camadas_Cartao;
class Fila_Trabalho;

// The people of a run: a clone of the caller's recordset that the engine positions itself. Its
// current row is the person the card is drawn for (Registro::Campo: a field by column name,
// null when the field is null or the column is not there).
class Pessoas_Impressao : public Registro {
public:
    virtual void Primeiro() = 0;          // MoveFirst (EOF when empty)
    virtual void Proximo() = 0;           // MoveNext
    virtual bool Fim() const = 0;         // EOF
    virtual int64_t Total() const = 0;    // RecordCount
    virtual int64_t Posicao() const = 0;  // AbsolutePosition of the current row, from 0
    // Positions on the first row whose numero is the given one (FindFirst "numero = ?");
    // false when there is none.
    virtual bool Localiza_Numero(int32_t numero) = 0;
};

// The side's background alone copied into a card picture of its size and format.
inline void Copia_Fundo(QImage& cartao, const QImage& fundo) {
    memcpy(cartao.bits(), fundo.constBits(), static_cast<size_t>(fundo.sizeInBytes()));
}

// One side of one card as a worker thread draws it: what the card reads of the person and the
// texts of its serial and random numbers, taken on the run's thread in person order.
struct Dados_Lado {
    bool Verso = false;
    Registro_Mapa Pessoa;
    QStringList Textos;
};

// Draws sides of the card on a thread of its own, with drawing state of its own.
class Trabalhador_Cartao {
public:
    virtual ~Trabalhador_Cartao() = default;
    // As Cartao_Impressao::Desenha_Lado, for the person and counters of `dados`, whole.
    virtual void Desenha_Lado(QImage& cartao, const Dados_Lado& dados, bool semFundo, double escalaX,
                              double escalaY) = 0;
    // The same over the side's background alone `fundo` (as Cartao_Impressao::Desenha_Fundo drew
    // it, of the card picture's size and format), into a picture of the run's reserve holding the
    // card last drawn into it. By default the background is copied into it whole.
    virtual void Desenha_Sobre_Fundo(QImage& cartao, const Dados_Lado& dados, const QImage& fundo,
                                     double escalaX, double escalaY) {
        Copia_Fundo(cartao, fundo);
        Desenha_Lado(cartao, dados, true, escalaX, escalaY);
    }
};

// The card loaded in the designer, as the engine draws it.
class Cartao_Impressao {
public:
    virtual ~Cartao_Impressao() = default;
    // Appends the back file's objects and background after the front's for a run that prints
    // both sides; a missing or unreadable back leaves the back empty (its cells stay blank or
    // show only a background).
    virtual void Carrega_conteudo_Verso() = 0;
    // Releases what Carrega_conteudo_Verso appended.
    virtual void DesCarrega_conteudo_Verso() = 0;
    // The design's card size in mm of one side (the back's own when it is appended).
    virtual QSizeF Tamanho_Desenho(bool verso) const = 0;
    // True when the side is printed without its background (the side's own "Não Imprimir
    // Imagem de fundo"; the back's once it is appended).
    virtual bool Sem_Fundo(bool verso) const = 0;
    // Start and end of a run: the serial counter becomes unset; at the end the photo box is
    // emptied.
    virtual void Inicio_Execucao() = 0;
    virtual void Fim_Execucao() = 0;
    // Draws one side for the person `pessoa` (the current row of the run's people) into the card picture,
    // which the engine has cleared: the side's background (unless semFundo) and then its objects, at the
    // print scale. `antesDoObjeto` is called before each object (the engine asks there whether the run was
    // cancelled); when it returns false, drawing stops and the function returns false. Errors of the platform
    // (an unreadable picture, a database error) are thrown.
    virtual bool Desenha_Lado(QImage& cartao, bool verso, bool semFundo, double escalaX, double escalaY,
                              const Registro& pessoa, const std::function<bool()>& antesDoObjeto) = 0;
    // The same over the side's background alone (Trabalhador_Cartao::Desenha_Sobre_Fundo).
    virtual bool Desenha_Lado_Sobre_Fundo(QImage& cartao, bool verso, const QImage& fundo, double escalaX,
                                          double escalaY, const Registro& pessoa,
                                          const std::function<bool()>& antesDoObjeto) {
        Copia_Fundo(cartao, fundo);
        return Desenha_Lado(cartao, verso, true, escalaX, escalaY, pessoa, antesDoObjeto);
    }
    // Draws only the side's background (unless semFundo) into the cleared card picture. False
    // when the card cannot tell its background apart (the output then stores whole pictures).
    virtual bool Desenha_Fundo(QImage& /*cartao*/, bool /*verso*/, bool /*semFundo*/) { return false; }
    // Hands the bars and photos of the cards drawn from now on to an output that draws them
    // itself (null: everything stays in the card picture). The engine sets it for a run.
    virtual void Usa_Camadas(Camadas_Cartao* /*camadas*/) {}

    // Drawing on worker threads. A card that can (Novo_Trabalhador gives a drawer) is drawn
    // there: on the run's thread, for each cell in person order, Prepara_Lado takes what the
    // side needs of the current person and advances the run's counters as Desenha_Lado would;
    // a drawer then draws it on any thread, giving the card Desenha_Lado gives. Null: the card
    // is drawn on the run's thread only.
    virtual std::unique_ptr<Trabalhador_Cartao> Novo_Trabalhador() { return nullptr; }
    virtual Dados_Lado Prepara_Lado(bool verso, double /*escalaX*/, double /*escalaY*/,
                                    const Registro& /*pessoa*/) {
        Dados_Lado d;
        d.Verso = verso;
        return d;
    }
};

// Where the sheets go.
class Saida_Impressao {
public:
    virtual ~Saida_Impressao() = default;
    // Sets the page orientation (and, for a printer, the duplex page turn) of the run. Called
    // before the first sheet; the output puts back its own settings when it is finished.
    virtual void Prepara(bool paisagem, bool duplex) = 0;
    // Printable page in mm, with the orientation of the run.
    virtual QSizeF Pagina_mm() const = 0;
    // Opens sheet n (1 for the first). Throws std::runtime_error when the device cannot start.
    virtual void Nova_Folha(int64_t n) = 0;
    // Copies the card picture into a rectangle of the open sheet, in mm of the printable page.
    virtual void Desenha_Cartao(const QImage& cartao, const QRectF& mm) = 0;
    // The same, knowing the picture of the side's background alone (the same size, the same for
    // every card of the side in the run): an output may store that part once.
    virtual void Desenha_Cartao_Sobre_Fundo(const QImage& cartao, const QRectF& mm, const QImage& /*fundo*/) {
        Desenha_Cartao(cartao, mm);
    }
    // Ends the document after a run that printed at least one card.
    virtual void Termina() = 0;
    // The collector of an output that draws bars and photos itself (Camadas_Cartao.h); null
    // when the card picture alone is copied.
    virtual Camadas_Cartao* Camadas() { return nullptr; }
    // True for the preview's pages (no printer document).
    virtual bool E_Previa() const { return false; }
    // The run's worker threads, for work an output does apart from the run's thread (null at the
    // run's end: the threads have run all it gave them). An output may keep the card pictures it
    // is given until that work is done, `emEspera` cards at most; the engine draws no card into a
    // picture still held.
    virtual void Usa_Fila(Fila_Trabalho* /*fila*/, int /*emEspera*/) {}
};

// The progress window, as the engine updates it and asks it whether to stop. The engine never
// runs window events itself: a window that must stay responsive does so in Cancelada.
class Progresso_Impressao {
public:
    virtual ~Progresso_Impressao() = default;
    // Asked before each card and each object drawn: true once the user asked to stop the run.
    virtual bool Cancelada() = 0;
    // Totals beside the counters ("/" and the number) and the bar's range (cells of the run).
    virtual void Totais(int64_t cartoes, int64_t folhas, int32_t copias, int64_t celulas) = 0;
    virtual void Cartao(int64_t n) = 0;
    virtual void Folha(int64_t n) = 0;
    virtual void Copia(int32_t n) = 0;
    virtual void Barra(int64_t celulasFeitas) = 0;
    // Closes the window (the engine does so at every end of its run).
    virtual void Fecha() = 0;
};

}  // namespace vestrel
