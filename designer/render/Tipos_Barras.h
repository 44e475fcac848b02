#pragma once
// The barcode kinds a CAMPO object can print, in one table: the code kept in Funcao, the name in
// the designer's type list, the characters the kind carries, how it is drawn, and the panel's
// defaults. Text preparation, the renderer and the designer look kinds up here.

#include "designer/render/DesenhoBarras.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

namespace vestrel {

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
