#pragma once
// Drawing card objects on the design surface (screen scale, 96 pixels per inch), with the
// design-time placeholders: a CAMPO shows the name of its field (or bars for the test number),
// a serial or random TEXTO shows "SERIAL" or "ALEATÓRIO", FOTO boxes show their marker colour
// or the test photo.
//
// Widget-free: the designer keeps one Imagem_Objeto_Tela per object box and paints them on its
// surface in index order, lines and frames included (Desenha_Objeto_Tela).

#include "designer/model/Objeto_Cartao.h"
#include "designer/render/BufferTexto.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdint>

namespace vestrel {

// What the design-time drawing reads besides the object itself.
struct Contexto_Tela {
    QStringList Lista_Campos;                        // the designer's field list (positions 0 to 39)
    QString Numero_Teste = QStringLiteral("12345");  // txtNumTeste: the bars shown for barcodes
    QImage Foto_Teste;                               // the test photo; null: FOTO boxes show their colour
    bool Foto_Teste_Proporcional = true;             // kept in proportion, centred as printed; or stretched
    uint32_t Cor_Marca_Foto = 15790280;              // box colours of the section "cores"
    uint32_t Cor_Marca_Logo = 15790280;
    uint32_t Cor_Marca_Texto = 15790280;
    uint32_t Cor_Marca_Campo = 15790280;
    int16_t Modo_Impressao = 0;  // stretch mode of pictures: the print quality
};

// The text a TEXTO shows at design time: its fixed text, "SERIAL", "ALEATÓRIO", or nothing.
QString Texto_Tela(const Objeto_Cartao& obj);
// The bar and space widths of a barcode CAMPO in whole screen pixels (halves to even), in the
// order thick bar, thin bar, thick space, thin space.
struct Larguras_Barras_Tela {
    int Barra_Grossa = 0, Barra_Fina = 0, Espaco_Grosso = 0, Espaco_Fino = 0;
};
Larguras_Barras_Tela Larguras_Tela(const Objeto_Cartao& obj);

// The picture of an object's box (FOTO, IMAGEM, LOGO, TEXTO, CAMPO), Largura x Altura pixels.
// Null for RETA, FORMAS, any other kind, and for a box under one pixel or absurdly large.
QImage Imagem_Objeto_Tela(const Objeto_Cartao& obj, const Contexto_Tela& contexto, Buffer_Texto& buffer);

// Paints one object at its place on the surface: its box picture (made by Imagem_Objeto_Tela,
// may be null), or the line of a RETA, or the outline of a FORMAS.
void Desenha_Objeto_Tela(QPainter& p, const Objeto_Cartao& obj, const QImage& imagemCaixa);

}  // namespace vestrel
