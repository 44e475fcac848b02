#pragma once
// One side of a card design in memory: the object record, the object kinds, the object
// array with its counters and the card-level state of the side (size, background, print
// flags, paper model, changed flag), plus the list of database fields a CAMPO object shows.
//
// The designer window shows and edits this model; the card file reader fills it, the writer
// stores it, the renderer and the print engine only read it. Widget-free.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vestrel {

// Object kinds: the values of Objeto_Cartao::Tipo (and list positions of the kind combo,
// where position 0 is "Nenhum objeto").
namespace Tipo_Objeto {
inline constexpr int16_t Nenhum = 0;
inline constexpr int16_t FOTO = 1;
inline constexpr int16_t IMAGEM = 2;
inline constexpr int16_t TEXTO = 3;
inline constexpr int16_t CAMPO = 4;
inline constexpr int16_t RETA = 5;
inline constexpr int16_t LOGO = 6;
inline constexpr int16_t IMAGEMFUNDO = 7;  // the background command; never an object
inline constexpr int16_t FORMAS = 8;
inline constexpr int16_t CODBARRAS = 9;  // a barcode is a CAMPO with Funcao 25 or 39
inline constexpr int16_t Maior = 9;
}  // namespace Tipo_Objeto

// Captions of the kind list, index = code ("Nenhum objeto" at 0).
QStringList Nomes_Tipos_Objeto();

// TEXTO: Funcao.
namespace Funcao_Texto {
inline constexpr int16_t Texto_Fixo = 0;
inline constexpr int16_t Serial = 1;
inline constexpr int16_t Aleatorio = 2;
}  // namespace Funcao_Texto

// CAMPO: Funcao is the barcode type.
namespace Tipo_Barras {
inline constexpr int16_t Nenhum = 0;
inline constexpr int16_t I2x5 = 25;
inline constexpr int16_t Code39 = 39;
}  // namespace Tipo_Barras

// CAMPO barcode: Tipo_Digito.
namespace Tipo_Digito_Barras {
inline constexpr int16_t Nenhum = 0;
inline constexpr int16_t UPC = 1;
inline constexpr int16_t Modulo10 = 2;
inline constexpr int16_t Modulo11 = 3;
}  // namespace Tipo_Digito_Barras

// TEXTO and CAMPO: Orientacao.
namespace Orientacao_Texto {
inline constexpr int16_t Horizontal = 0;
inline constexpr int16_t Sobe = 1;   // "Vertical - sobe"
inline constexpr int16_t Desce = 2;  // "Vertical - desce"
}  // namespace Orientacao_Texto

// TEXTO and CAMPO: Tipo_Moldura (-1 none chosen, 0 "Sem moldura" .. 5 "Arredondada 3");
// FORMAS: 1 rectangle, 2 rounded rectangle.
namespace Moldura {
inline constexpr int16_t Nenhuma = -1;
inline constexpr int16_t Sem_Moldura = 0;
inline constexpr int16_t Retangular = 1;
inline constexpr int16_t Arredondada1 = 2;
inline constexpr int16_t Cantos_Inclinados = 3;
inline constexpr int16_t Arredondada2 = 4;
inline constexpr int16_t Arredondada3 = 5;
}  // namespace Moldura

// Stored text widths of the record's text fields.
inline constexpr int Largura_Fonte = 80;
inline constexpr int Largura_Texto_Ate = 40;
inline constexpr int Largura_Texto = 100;
inline constexpr int Largura_Modelo_Papel = 100;

// One card object. The 37 fields in their declared order; positions and sizes in design-surface
// pixels (96 per inch), colours 0x00BBGGRR, bar and space widths in mm. A field a kind does not
// use is still carried through a write and read unchanged.
struct Objeto_Cartao {
    int16_t Tipo = 0;                 // 1 kind code; 0 in an empty slot
    int16_t Sequencia = 0;            // 2 creation ordinal; -1 marks a deleted object
    QString Fonte;                    // 3 CAMPO: font of the value
    int32_t Cor = 0;                  // 4 CAMPO: value colour; TEXTO Serial/Aleatorio: start value
    int16_t Tamanho_Fonte = 0;        // 5 CAMPO: value font size; TEXTO numbering: digit count
    int16_t Italico = 0;              // 6 CAMPO: italic (-1/0); TEXTO: "zeros a esquerda"
    int16_t Negrito = 0;              // 7 CAMPO: bold (-1/0); TEXTO: "não repetir"
    int16_t Funcao = 0;               // 8 TEXTO: Funcao_Texto; CAMPO: Tipo_Barras
    int16_t Numero_Campo = 0;         // 9 CAMPO: position in the field list (0 none, up to 39)
    QString Texto_Ate;                // 10 TEXTO Serial: increment; Aleatorio: upper bound
    int16_t Centralizar = 0;          // 11 CAMPO (0/1)
    int16_t Dim_Automatico = 0;       // 12 CAMPO (0/1)
    int16_t Fundo_Transparente = 0;   // 13 TEXTO, CAMPO (0/1)
    int16_t Tipo_Moldura = 0;         // 14 see Moldura
    int16_t X = 0;                    // 15 left; RETA: X1
    int16_t Y = 0;                    // 16 top; RETA: Y1
    int16_t Largura = 0;              // 17 width; RETA: X2 - X1
    int16_t Altura = 0;               // 18 height; RETA: Y2 - Y1
    int16_t Forma = 0;                // 19 FORMAS: 0 rectangle, 4 rounded rectangle
    int16_t Espessura = 0;            // 20 line or frame thickness (at least 1)
    int16_t Foto_Num = 0;             // 21 FOTO: photo number (at least 1)
    int32_t Cor_Linha = 0;            // 22 RETA, FORMAS, frames
    int32_t Cor_Barra = 0;            // 23 CAMPO barcode: bars
    int32_t Cor_Espaco = 0;           // 24 CAMPO barcode: spaces
    int16_t Digitos = 0;              // 25 CAMPO barcode: characters incl. check digit
    float Barra_Grossa = 0;           // 26 mm
    float Barra_Fina = 0;             // 27 mm
    float Espaco_Grosso = 0;          // 28 mm
    float Espaco_Fino = 0;            // 29 mm
    int16_t Orientacao = 0;           // 30 see Orientacao_Texto
    int16_t Tipo_Digito = 0;          // 31 see Tipo_Digito_Barras
    QString Texto;                    // 32 TEXTO: the text; CAMPO: the title
    QString Fonte_Texto;              // 33 TEXTO: font; CAMPO: title font
    int32_t Cor_Texto = 0;            // 34 TEXTO: colour; CAMPO: title colour
    int16_t Tamanho_Fonte_Texto = 0;  // 35
    int16_t Italico_Texto = 0;        // 36 (-1/0)
    int16_t Negrito_Texto = 0;        // 37 (-1/0)

    // Not part of the record: the object's full picture (its hidden picture box). IMAGEM: the
    // picture that travels in the card file; LOGO: the configured logo, loaded when the card is
    // read and never stored. Null for every other kind.
    QImage Imagem;

    // Compares the 37 record fields (not the picture).
    bool Mesmos_Campos(const Objeto_Cartao& o) const;
};

// Largest index and counter (16-bit).
inline constexpr int Maximo_Objetos = 32767;

// State of the back side while it is appended after the front for a print run. Kept apart
// from the front's own state, which appending never changes.
struct Verso_Impressao {
    bool Anexado = false;
    float Largura_Cartao = 0;
    float Altura_Cartao = 0;
    int Nao_Imprimir_Fundo = 0;  // the back's "Não Imprimir Imagem de fundo"
    QImage Fundo;                // the back's background (picFundoVerso); null when none
};

// One side of a card design, as the designer holds it.
struct Cartao {
    Cartao();

    // Objects: index 0 is never used; the side's objects are 1..Total_Objetos (deleted ones,
    // Sequencia -1, keep their slots). While a back is appended for printing its objects are
    // Primeiro_Verso..Ultimo_Verso, right after Total_Objetos.
    QList<Objeto_Cartao> Objetos;
    int16_t Total_Objetos = 0;
    int16_t Contador_Objetos = 0;
    int Primeiro_Verso = 0;
    int Ultimo_Verso = -10;    // empty range when no back is appended
    int16_t Objeto_Atual = 0;  // selected index, 0 none

    QString Versao_Cartao = QStringLiteral("v00006");
    // Side being edited: "F" front, "V" back, empty before a card is opened or created.
    // (The designer's side button carries the opposite letter as its Tag.)
    QString Lado;
    QString Arquivo_Cartao;  // front file
    QString ArqCartaoVerso;  // back file: <folder>/<name>_Verso.vcb

    float Largura_Cartao = 85;  // mm
    float Altura_Cartao = 54;   // mm
    QImage Fundo;               // full-size background (picFundoReal); null when none
    QString Arquivo_Fundo;      // where the background was last loaded from (not stored)

    int Verso_ao_lado = 0;       // chkVerso_ao_lado (0/1)
    int Duplex = 0;              // chkDuplex (0/1)
    int Nao_Imprimir_Fundo = 0;  // chkNaoImagemFundo (0/1)
    QString Modelo_Papel;        // txtModeloPapel: path of the paper-model file

    bool Cartao_Alterado = false;
    bool Sem_Redesenho = false;

    Verso_Impressao Verso;  // the back appended for printing, when Verso.Anexado

    // Clears the design: slots 0 and 1 empty, counters 0, no background, no paper model,
    // Arquivo_Fundo empty, not changed. Keeps the print flags and the appended back's state.
    void Limpa();
    // Appends a new object at Total_Objetos + 1 with the next Sequencia; returns its index,
    // or 0 when the side already holds the most objects it can.
    int Acrescenta_Objeto(Objeto_Cartao objeto);
    // Marks object i deleted (Sequencia -1); its slot stays.
    void Exclui_Objeto(int i);
    // True for a slot in use that is not deleted and has a kind.
    bool Objeto_Vivo(int i) const;
    // Drops an appended back: its slots, range and run-local state.
    void Remove_Verso();
    bool Editando_Frente() const { return Lado != QLatin1String("V"); }
    // Path of the file the side being edited is saved to.
    QString Arquivo_Lado() const { return Editando_Frente() ? Arquivo_Cartao : ArqCartaoVerso; }
};

// Path of the back file of a front file: same folder, "<name>_Verso.vcb".
QString Arquivo_Verso_De(const QString& arquivoFrente);

// What is said of a card file whose stored side is neither front nor back (it is used as read).
inline const QString Msg_Cartao_Invalido = QStringLiteral("Erro na leitura do cartão - arquivo inválido.");

// The field list of CAMPO objects (positions 0 to 39). Positions 25 to 36 take the twelve
// free-field labels as they are when the list is filled (missing ones are empty).
inline constexpr int Maior_Numero_Campo = 39;
QStringList Lista_Campos(const QStringList& titulosCamposLivres);

}  // namespace vestrel
