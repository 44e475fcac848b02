#pragma once
// The barcode kinds a CAMPO object can print, in one table: the code kept in Funcao, the name in
// the designer's type list, the characters the kind carries, how it is drawn, the panel's
// defaults, and how its elements fall into characters and readers read them. Text preparation,
// the renderer, the designer and the layout of codes on a page look kinds up here.

#include "designer/render/DesenhoBarras.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

namespace vestrel {

// How zbarimg tells narrow from wide in a whole character of a kind: it judges each element e
// by its share of the character's width s (the elements of the character, the gap before it left
// out), q = floor((Unidades e + 1) / s) with Unidades = 2 N (N = 72 for Code 39, 45 for
// Interleaved 2 of 5), takes it as wide from q = Largo_De, and refuses the character from
// q = Recusado_De (its code E = (q - 3) / 2 is wide above 6 and refused above 18 for Code 39,
// wide above 2 and refused above 7 for Interleaved 2 of 5). Read from its sources and checked on
// drawn codes whose elements were widened a pixel at a time (zbarimg 0.23).
struct Regra_Leitura_Barras {
    int Elementos;    // of a whole character
    int Largos;       // how many of them are wide
    int Unidades;     // 2 N
    int Largo_De;     // q from which an element is wide
    int Recusado_De;  // q from which the character is refused
};

// How the elements a kind draws (its bars and spaces, the spaces between two bars as one) fall
// into characters: the elements of a start pattern that is no whole character (Interleaved 2 of
// 5's four), then characters of Por_Caractere elements each (the gap before a Code 39 character
// first), then what is left (a stop that is no whole character and the closing space).
struct Estrutura_Barras {
    int Inicio;         // elements before the first whole character
    int Por_Caractere;  // elements of each character, its gap included
    bool Intervalo;     // each character's first element is the gap before it, no part of it
    Regra_Leitura_Barras Zbar;

    // The character element i belongs to (0 for the start), and whether it is a gap.
    int Caractere(qsizetype i) const;
    bool E_Intervalo(qsizetype i) const;
};

struct Tipo_Codigo_Barras {
    int16_t Codigo;  // Funcao of the CAMPO object (Tipo_Barras)
    QString Nome;    // entry of the type list
    // The characters of a text the kind can carry, in order.
    QString (*Filtra)(const QString& texto);
    // Draws the prepared text as bars and spaces (widths in pixels of the target).
    void (*Desenha)(const QString& texto, QImage& alvo, double x, double y, double altura, uint32_t corBarra,
                    uint32_t corEspaco, double barraGrossa, double barraFina, double espacoGrosso,
                    double espacoFino);
    // The same bars and spaces as elements in drawing order (for an output that draws the bars
    // itself), with the same arguments but the target.
    QList<Elemento_Barras> (*Elementos)(const QString& texto, double x, uint32_t corBarra, uint32_t corEspaco,
                                        double barraGrossa, double barraFina, double espacoGrosso,
                                        double espacoFino);
    // Digit counts the panel offers (Minimo to Maximo in steps of Passo) and the one chosen with
    // the kind.
    int16_t Digitos_Minimo;
    int16_t Digitos_Maximo;
    int16_t Passo_Digitos;
    int16_t Digitos_Padrao;
    // Element widths chosen with the kind, as the panel's boxes show them (mm).
    QString Barra_Fina;
    QString Barra_Grossa;
    QString Espaco_Fino;
    QString Espaco_Grosso;
    // The wide space width is used when drawing (Code 39 draws a wide space as two narrow ones).
    bool Usa_Espaco_Grosso;

    // Its characters' structure and its readers' rule.
    Estrutura_Barras Estrutura;

    // The digit counts the panel offers, as its entries.
    QStringList Lista_Digitos() const;
};

// Every kind, in the order of the type list after its first entry.
std::span<const Tipo_Codigo_Barras> Tipos_Codigo_Barras();
// The kind of a Funcao; null for 0 (no barcode) and for a code no kind has.
const Tipo_Codigo_Barras* Tipo_Codigo_Barras_De(int16_t codigo);

// The designer's type list: "Não Usar" (no barcode) and then each kind's name. Position of a code
// in it (0 for no barcode or an unknown code) and the code at a position (0 outside the kinds).
QStringList Lista_Tipos_Codigo_Barras();
int Posicao_Tipo_Codigo_Barras(int16_t codigo);
int16_t Codigo_Tipo_Barras_Na_Posicao(int posicao);

}  // namespace vestrel
