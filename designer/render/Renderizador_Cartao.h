#pragma once
// Draws the objects of one card side for one person into the card picture of a print run.
//
// Entry point for the print engine:
//
//     Renderizador_Cartao r;
//     r.Lista_Campos = <the designer's field list>;  r.Catalogo = <the field catalogue>;
//     r.Escala_X = ...; r.Escala_Y = ...;            // card-picture pixels per design pixel
//     r.Modo_Impressao = Qualidade_Impressao();      // the print quality (ModoImpressao.h)
//     r.Inicio_Execucao();                           // once per run: serial unset, new random seed
//     for each cell:  <clear the card picture>;
//                     r.Desenha_Lado(cartao, lado, verso, semFundo, pessoa, antesDoObjeto);
//     r.Fim_Execucao();
//
// The card picture is a QImage of Format_RGB32 (other formats are converted in place). Every object
// is drawn at its design position and size times Escala_X/Escala_Y. The run state (the serial
// counter shared by every Serial object of the run, the random generator, the "wrong object"
// warning) lives in the renderer between Inicio_Execucao and the next Inicio_Execucao.

#include "designer/model/Objeto_Cartao.h"
#include "designer/render/BufferTexto.h"
#include "designer/render/Camadas_Cartao.h"
#include "designer/render/Campos_Cartao.h"
#include "designer/render/Registro.h"

#include <QImage>
#include <QRegion>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

namespace vestrel {

class Renderizador_Cartao {
public:
    // The value of an unset serial counter.
    static constexpr int64_t Serial_Indefinido = -999999;

    Renderizador_Cartao();

    // The designer's field list (positions 0 to 39) and the field catalogue.
    QStringList Lista_Campos;
    Catalogo_Campos Catalogo;
    // Photo folder (no trailing "/"); empty: no photo is drawn.
    QString Pasta_Fotos;
    // Stretch mode of photos, images and the background: the print quality (4 halftone: smooth).
    int16_t Modo_Impressao = 0;
    double Escala_X = 1.0;
    double Escala_Y = 1.0;
    // Lets window events run during the pixel copies of texts; none by default (the window that
    // runs a print gives one).
    Bomba_Eventos Bomba;
    // When set, the output draws the bars of barcodes itself and takes the photos apart
    // (Camadas_Cartao.h); each card drawn by Desenha_Lado gets its entry there.
    Camadas_Cartao* Camadas = nullptr;

    // A fixed seed for the random numbers of every run (a run repeated gives the same numbers);
    // none: a fresh seed each run.
    std::optional<uint32_t> Semente;

    // Start of a run: the serial counter becomes unset, the "wrong object" warning may show
    // again, and the random numbers follow the given seed (Semente or a fresh one without it).
    void Inicio_Execucao();
    void Inicio_Execucao(uint32_t semente);
    // End of a run (no photo is kept from one card to the next).
    void Fim_Execucao();
    int64_t Serial() const { return serial_; }

    // Draws one side into the card picture: its background (unless semFundo) stretched over the
    // whole picture, then its objects in index order (front 1..Total_Objetos, back
    // Primeiro_Verso..Ultimo_Verso), deleted ones skipped. antesDoObjeto runs before each object
    // of the range (deleted ones too); when it returns false drawing stops and false is returned.
    bool Desenha_Lado(QImage& cartao, const Cartao& lado, bool verso, bool semFundo, const Registro& pessoa,
                      const std::function<bool()>& antesDoObjeto = {});

    // The same over `fundo`, the side's background alone at the card picture's size (32-bit RGB),
    // into a card picture that holds whatever was last drawn into it (a picture of the run's
    // reserve). With an output that takes the layers apart (Camadas), only the area where cards
    // of the side may differ from its reference (Camadas_Lado::Variavel) starts as the
    // background and is drawn again; out of it the picture holds the reference, copied in the
    // first time the picture serves the side, and the objects that are the same on every card
    // and meet nothing of that area are not drawn.
    bool Desenha_Lado_Sobre_Fundo(QImage& cartao, const Cartao& lado, bool verso, const QImage& fundo,
                                  const Registro& pessoa, const std::function<bool()>& antesDoObjeto = {});

    // Draws one object. An object of an unknown kind (or a CAMPO with an unknown barcode type)
    // shows "Objeto errado no cartão" once per run and draws nothing.
    void Desenha_Objeto(QImage& cartao, const Objeto_Cartao& obj, const Registro& pessoa);

    // The text of a TEXTO object for this card: its fixed text, the next serial number or a
    // random number (advances the run state; given texts, the next of them instead).
    QString Texto_Objeto(const Objeto_Cartao& obj);

    // Drawing a side on another thread. On the run's thread, in person order: the columns the
    // side's objects read of a person, and the texts of its serial and random numbers for the
    // next card (advancing the run state as drawing the side would, and showing "Objeto errado
    // no cartão" as drawing would). A copy of this renderer (Copia_Para_Trabalho), given those
    // texts (Usa_Textos), then draws the side anywhere and gives the same card.
    QStringList Campos_Lidos(const Cartao& lado, bool verso) const;
    QStringList Textos_Numerados(const Cartao& lado, bool verso);
    Renderizador_Cartao Copia_Para_Trabalho() const;
    void Usa_Textos(QStringList textos);
    // The value a plain CAMPO prints for the person ("" draws nothing).
    QString Valor_Objeto(const Objeto_Cartao& obj, const Registro& pessoa) const;
    // The prepared text a barcode CAMPO encodes for the person.
    QString Texto_Barras_Objeto(const Objeto_Cartao& obj, const Registro& pessoa) const;
    // Photo file of a FOTO object for the person: <folder>/NNNNNPnn.jpg ("" without a number).
    QString Arquivo_Foto(const Objeto_Cartao& obj, const Registro& pessoa) const;

    // A blank card picture of the given size (white, 96 pixels per inch).
    static QImage Nova_Imagem_Cartao(int largura, int altura);

    Buffer_Texto& Buffer() { return buffer_; }

private:
    void Desenha_Foto(QImage& cartao, const Objeto_Cartao& obj, const Registro& pessoa, double Xo, double Yo);
    void Desenha_Imagem(QImage& cartao, const Objeto_Cartao& obj, double Xo, double Yo);
    void Desenha_Reta(QImage& cartao, const Objeto_Cartao& obj, double Xo, double Yo);
    void Desenha_Texto(QImage& cartao, const Objeto_Cartao& obj, double Xo, double Yo);
    void Desenha_Campo(QImage& cartao, const Objeto_Cartao& obj, const Registro& pessoa, double Xo,
                       double Yo);
    void Desenha_Barras(QImage& cartao, const Objeto_Cartao& obj, const Registro& pessoa, double Xo,
                        double Yo);
    // Stretches the picture over `alvo` of the card in the stretch mode. `igual` tells a picture
    // drawn the same on every card (the background, IMAGEM, LOGO): when the mode gathers pixels
    // it is stretched once per size and kept.
    void Estica(QImage& cartao, const QImage& imagem, const QRect& alvo, bool igual = false) const;
    int Tamanho_Impressao(int pontos) const;
    // The text font of an object (TEXTO text, CAMPO title, barcode digits) into the buffer.
    void Prepara_Fonte_Texto(const Objeto_Cartao& obj);
    // False for a box under one pixel or absurdly large at print scale: nothing is composed.
    bool Caixa_Compoe(const Objeto_Cartao& obj) const;
    void Objeto_Errado();
    // False for an object this renderer cannot draw (it warns instead).
    static bool Objeto_Desenhavel(const Objeto_Cartao& obj);
    // True for an object that looks the same on every card of a run (no person, counter or
    // random number in it).
    static bool Igual_Em_Todo_Cartao(const Objeto_Cartao& obj);
    // Where an object may paint, in card-picture pixels: its box with a margin for pens, frames
    // and rounding. An object whose reach does not meet a code's area paints nothing over it.
    QRectF Alcance_Objeto(const Objeto_Cartao& obj) const;
    // Where an object may paint in the card picture `cartao`, with a margin for pens of whole
    // card-picture pixels: an object outside the variable area paints nothing in it.
    QRect Alcance_Na_Imagem(const Objeto_Cartao& obj, const QRect& cartao) const;
    // True for an object a card may leave to the side's reference: the same on every card, and
    // drawn the same whatever was drawn before it.
    bool Fica_Na_Referencia(const Objeto_Cartao& obj) const;
    // Where the cards of a side may differ from its reference: the reach of every object that
    // does not stay in the reference, and of those that stay but meet it.
    QRegion Area_Variavel(const Cartao& lado, bool verso, const QRect& cartao) const;
    // The side's reference for the run (made from `fundo`, the side's background alone, by the
    // first card that needs it) and its variable area.
    Referencia_Lado Referencia_Do_Lado(const QImage& fundo, const Cartao& lado, bool verso);
    // The side's objects in order into the card picture. With `referencia`, the card's entry in
    // Camadas gets it; `sobreReferencia`: the picture holds the reference out of its variable
    // area, and the objects that stay in the reference there are not drawn.
    bool Desenha_Objetos(QImage& cartao, const Cartao& lado, bool verso, const Registro& pessoa,
                         const std::function<bool()>& antesDoObjeto, const Referencia_Lado* referencia,
                         bool sobreReferencia);
    // Whether an object drawn after a code may paint over its bars: `area` is the code's area in
    // card-picture pixels, `caixa` its design box. An object drawn inside its box (a text, a field,
    // a code, a picture) covers the code only where the two boxes overlap in design pixels; a line
    // or a shape, whose pen and outline its box does not bound, where its reach meets the area.
    bool Pode_Cobrir(const Objeto_Cartao& obj, const QRect& area, const QRect& caixa) const;
    // Draws the object and gives the card-picture pixels of `alcance` it painted (changed, or
    // painted in the colour already there).
    QRegion Desenha_Pintando(QImage& cartao, const Objeto_Cartao& obj, const Registro& pessoa,
                             const QRect& alcance);

    Buffer_Texto buffer_;
    int64_t serial_ = Serial_Indefinido;
    std::mt19937 aleatorio_;
    bool avisouObjetoErrado_ = false;
    bool barrasVetoriais_ = false;            // the object being drawn hands its bars to Camadas
    std::optional<QStringList> textosDados_;  // the counters' texts of the card (Usa_Textos)
    // The pictures drawn on every card as Estica gathered them, by picture, size and mode.
    struct Esticada {
        qint64 Chave = 0;
        QSize Tamanho;
        int16_t Modo = 0;
        QImage Imagem;
    };
    mutable QList<Esticada> esticadas_;
};

// Reads a number at the start of a text as a plain numeric conversion does: blanks ignored, a point as
// the decimal separator, reading stops at the first character that cannot continue the number;
// a text that does not start with a number reads as 0 ("0,5" reads 0).
double Valor_Numerico(const QString& texto);

}  // namespace vestrel
