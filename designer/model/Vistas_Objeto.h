#pragma once
// Typed views of a card object: what each kind's fields mean, read from and written back to the
// 37-field record, which stays exactly as the card file holds it. A kind reuses record fields
// for its own meanings (a numbering TEXTO keeps its start value in Cor and its digit count in
// Tamanho_Fonte); these views are the one place that knows which field holds what.
//
// Each view is read with Le_<view>(objeto) and written with Grava(objeto, view). A write sets
// only the fields the view covers; every other field keeps its value, so a read followed by a
// write of an unchanged view leaves the record as it was, even for values out of the usual range.

#include "designer/model/Objeto_Cartao.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

namespace vestrel {

// Box of an object in design pixels (X, Y, Largura, Altura). Not for RETA, whose Largura and
// Altura are the offset of the end point.
struct Caixa_Objeto {
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Largura = 0;
    int16_t Altura = 0;

    QRect Retangulo() const { return QRect(X, Y, Largura, Altura); }
    bool operator==(const Caixa_Objeto&) const = default;
};
Caixa_Objeto Le_Caixa(const Objeto_Cartao& o);
void Grava(Objeto_Cartao& o, const Caixa_Objeto& v);

// A font as objects keep it. The record stores bold and italic as -1 (yes) or 0 (no); any
// value other than 0 reads as yes, and a yes is written as -1.
struct Fonte_Objeto {
    QString Nome;
    int16_t Tamanho = 0;  // points
    bool Negrito = false;
    bool Italico = false;
    uint32_t Cor = 0;  // 0x00BBGGRR
    bool operator==(const Fonte_Objeto&) const = default;
};

// The frame around a TEXTO or CAMPO box (Tipo_Moldura -1 none chosen, 0 "Sem moldura" to 5).
struct Moldura_Objeto_Vista {
    int16_t Tipo = Moldura::Sem_Moldura;
    int16_t Espessura = 1;
    uint32_t Cor = 0;
    bool Desenhada() const { return Tipo > Moldura::Sem_Moldura; }
    bool operator==(const Moldura_Objeto_Vista&) const = default;
};

// The text font of an object: a TEXTO's text, a CAMPO's title and the digits under its bars
// (Fonte_Texto, Tamanho_Fonte_Texto, Negrito_Texto, Italico_Texto, Cor_Texto).
Fonte_Objeto Le_Fonte_Texto(const Objeto_Cartao& o);
void Grava_Fonte_Texto(Objeto_Cartao& o, const Fonte_Objeto& f);

// What TEXTO and CAMPO boxes share: orientation, transparent background (the check box's 1
// alone counts) and frame.
struct Aparencia_Texto {
    int16_t Orientacao = Orientacao_Texto::Horizontal;
    bool Fundo_Transparente = false;
    Moldura_Objeto_Vista Moldura;
    bool Vertical() const {
        return Orientacao == Orientacao_Texto::Sobe || Orientacao == Orientacao_Texto::Desce;
    }
    bool operator==(const Aparencia_Texto&) const = default;
};
Aparencia_Texto Le_Aparencia(const Objeto_Cartao& o);
void Grava(Objeto_Cartao& o, const Aparencia_Texto& v);

// TEXTO: its function, fixed text and font (Fonte_Texto, Tamanho_Fonte_Texto, Negrito_Texto,
// Italico_Texto, Cor_Texto).
struct Vista_Texto {
    int16_t Funcao = Funcao_Texto::Texto_Fixo;
    QString Texto;
    Fonte_Objeto Fonte;
    bool Numerado() const { return Funcao == Funcao_Texto::Serial || Funcao == Funcao_Texto::Aleatorio; }
    bool operator==(const Vista_Texto&) const = default;
};
Vista_Texto Le_Texto(const Objeto_Cartao& o);
void Grava(Objeto_Cartao& o, const Vista_Texto& v);

// TEXTO "Serial" or "Núm.Aleatório": start value ("de", in Cor), increment ("somar") or upper
// bound ("até") as typed (in Texto_Ate), digit count (in Tamanho_Fonte), the "não repetir"
// (Negrito) and "zeros a esquerda" (Italico) flags, 0 or 1.
struct Vista_Numeracao {
    int32_t Inicio = 0;
    QString Passo_Ou_Limite;  // Serial: the increment; Núm.Aleatório: the upper bound
    int16_t Digitos = 0;      // zeros in front up to this many digits; 0 adds none
    bool Nao_Repetir = false;
    bool Zeros_a_Esquerda = false;
    bool operator==(const Vista_Numeracao&) const = default;
};
Vista_Numeracao Le_Numeracao(const Objeto_Cartao& o);
void Grava(Objeto_Cartao& o, const Vista_Numeracao& v);

// CAMPO: the field shown, its value's font (Fonte, Tamanho_Fonte, Negrito, Italico, Cor), the
// title printed with it and the title's font (the text font fields), centring and the automatic
// shrink. Whether it is a barcode is Tipo_Barras (Funcao), whose details are Vista_Barras.
struct Vista_Campo {
    int16_t Numero_Campo = 0;  // position in the field list; 0 none chosen
    Fonte_Objeto Fonte_Valor;
    QString Titulo;
    Fonte_Objeto Fonte_Titulo;
    bool Centralizar = false;
    bool Dim_Automatico = false;
    int16_t Tipo_Barras = vestrel::Tipo_Barras::Nenhum;
    bool E_Codigo_Barras() const { return Tipo_Barras != vestrel::Tipo_Barras::Nenhum; }
    bool operator==(const Vista_Campo&) const = default;
};
Vista_Campo Le_Campo(const Objeto_Cartao& o);
void Grava(Objeto_Cartao& o, const Vista_Campo& v);

// CAMPO barcode: type (Funcao), characters with check digit, check digit rule, colours and the
// four element widths in mm. The digits under the bars use the title's font.
struct Vista_Barras {
    int16_t Tipo = vestrel::Tipo_Barras::Nenhum;
    int16_t Digitos = 0;
    int16_t Tipo_Digito = Tipo_Digito_Barras::Nenhum;
    uint32_t Cor_Barra = 0;
    uint32_t Cor_Espaco = 0xFFFFFF;
    float Barra_Fina = 0;
    float Barra_Grossa = 0;
    float Espaco_Fino = 0;
    float Espaco_Grosso = 0;
    bool operator==(const Vista_Barras&) const = default;
};
Vista_Barras Le_Barras(const Objeto_Cartao& o);
void Grava(Objeto_Cartao& o, const Vista_Barras& v);

// FOTO, IMAGEM and LOGO: the box, and for FOTO the number of the person's photo. The IMAGEM and
// LOGO picture itself is Objeto_Cartao::Imagem.
struct Vista_Imagem {
    Caixa_Objeto Caixa;
    int16_t Foto_Num = 1;
    bool operator==(const Vista_Imagem&) const = default;
};
Vista_Imagem Le_Imagem(const Objeto_Cartao& o);
void Grava(Objeto_Cartao& o, const Vista_Imagem& v);

// RETA: first end point (X, Y), the end point as stored offsets from it (Largura, Altura, may be
// negative), thickness and colour.
struct Vista_Reta {
    QPoint Inicio;
    QPoint Fim;  // absolute, design pixels
    int16_t Espessura = 1;
    uint32_t Cor = 0;
    bool operator==(const Vista_Reta&) const = default;
};
Vista_Reta Le_Reta(const Objeto_Cartao& o);
void Grava(Objeto_Cartao& o, const Vista_Reta& v);

// FORMAS: box, outline shape code (Forma: 0 rectangle, 4 rounded rectangle; drawn 1 rounded,
// 2 circle), Tipo_Moldura (1 rectangle, 2 rounded), thickness and colour.
struct Vista_Forma {
    Caixa_Objeto Caixa;
    int16_t Forma = 0;
    int16_t Tipo_Moldura = Moldura::Retangular;
    int16_t Espessura = 1;
    uint32_t Cor = 0;
    bool operator==(const Vista_Forma&) const = default;
};
Vista_Forma Le_Forma(const Objeto_Cartao& o);
void Grava(Objeto_Cartao& o, const Vista_Forma& v);

}  // namespace vestrel
