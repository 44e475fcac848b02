/*
 * Builds the inputs the card file tests compare against: fixed-width text fields, whole files read
 * or written at once, BMP bytes of images and a TEXTO object with every field set.
 */
#pragma once
// Helpers of the card file tests: cards built field by field from the file layout.

#include "core/Texto1252.h"
#include "designer/model/Objeto_Cartao.h"
#include "support/Arquivos_Teste.h"
#include "support/LimiteArquivo.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

namespace vestrel::teste {

// A text field padded to its width (Windows-1252).
inline QByteArray Campo(const QString& texto, int largura) {
    // leftJustified with truncate set both pads and cuts, so the field has exactly largura
    // characters before conversion.
    return ParaWin1252(texto.leftJustified(largura, QLatin1Char(' '), true));
}

inline QByteArray Ler_Arquivo(const QString& caminho) {
    QFile f(caminho);
    // A file that cannot be opened gives an empty array, as an empty file would.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool Gravar_Arquivo(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

inline QByteArray Bmp(const QImage& imagem) {
    return Codifica(imagem, "BMP");
}

inline QImage Imagem_Teste(int largura, int altura, QRgb cor) {
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(cor);
    // A corner pixel of another colour makes a flipped or mirrored copy compare unequal after a
    // round trip.
    img.setPixel(0, 0, qRgb(1, 2, 3));
    return img;
}

// A TEXTO object with every field set to a value of its own.
inline Objeto_Cartao Objeto_Completo() {
    // Negative values, a large Altura and non-ASCII text exercise signs, widths and encoding in
    // each field.
    Objeto_Cartao o;
    o.Tipo = Tipo_Objeto::TEXTO;
    o.Sequencia = 7;
    o.Fonte = QStringLiteral("Courier New");
    o.Cor = 123456;
    o.Tamanho_Fonte = 6;
    o.Italico = -1;
    o.Negrito = 1;
    o.Funcao = 1;
    o.Numero_Campo = 39;
    o.Texto_Ate = QStringLiteral("1000");
    o.Centralizar = 1;
    o.Dim_Automatico = 1;
    o.Fundo_Transparente = 1;
    o.Tipo_Moldura = 5;
    o.X = -12;
    o.Y = 300;
    o.Largura = -40;
    o.Altura = 9999;
    o.Forma = 4;
    o.Espessura = 3;
    o.Foto_Num = 2;
    o.Cor_Linha = 255;
    o.Cor_Barra = 65280;
    o.Cor_Espaco = 16777215;
    o.Digitos = 12;
    o.Barra_Grossa = 0.75f;
    o.Barra_Fina = 0.25f;
    o.Espaco_Grosso = 0.8f;
    o.Espaco_Fino = 0.3f;
    o.Orientacao = 2;
    o.Tipo_Digito = 3;
    o.Texto = QStringLiteral("Ação São João – “cartão”");
    o.Fonte_Texto = QStringLiteral("Times New Roman");
    o.Cor_Texto = 8421504;
    o.Tamanho_Fonte_Texto = 14;
    o.Italico_Texto = -1;
    o.Negrito_Texto = -1;
    return o;
}

}  // namespace vestrel::teste
