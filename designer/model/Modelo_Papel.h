#pragma once
// Paper models: how cards sit on a sheet. One 51-byte fixed-width file (.vpm) per model.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vestrel {

struct Modelo_Papel {
    int16_t Linhas = 0;         // card rows
    int16_t Colunas = 0;        // card columns
    float Espaco_Linhas = 0;    // mm between rows
    float Espaco_Colunas = 0;   // mm between columns
    float Largura = 0;          // mm, one card
    float Altura = 0;           // mm, one card
    float Margem_Esquerda = 0;  // mm from the printable page's left edge
    float Margem_Superior = 0;  // mm from the printable page's top edge
    int16_t Paisagem = 0;       // 1 landscape, 0 portrait
};

inline constexpr int Tamanho_Arquivo_Modelo = 51;
// The largest file read as a paper model: its first 51 bytes are the model, and a file far
// larger than that is none.
inline constexpr qint64 Maior_Arquivo_Modelo = 64 * 1024;

enum class Leitura_Modelo {
    Lido,     // all nine values read
    Ausente,  // nothing at the path (or no path): the model keeps the caller's values
    Ilegivel  // the file is not a paper model, or the path is no regular file of at most
              // Maior_Arquivo_Modelo bytes: the model keeps the caller's values
};

// Reads a paper model through the guarded reader. Only a whole, well-formed file changes the
// model. Shows no message.
Leitura_Modelo Le_Modelo_Papel(const QString& caminho, Modelo_Papel& modelo);

// The 51 bytes of a model (measures with the decimal comma).
QByteArray Bytes_Modelo_Papel(const Modelo_Papel& modelo);

// The texts of the paper-model window's boxes, as typed.
struct Textos_Modelo_Papel {
    QString Linhas, Colunas, Espaco_Linhas, Espaco_Colunas, Largura, Altura, Margem_Esquerda, Margem_Superior;
    int Paisagem = 0;  // check box (0/1)
};

// Saves the typed values at the path. Empty texts become "0" (in the caller's copy too).
// Refuses, with the list of failed checks titled "Modelo de papel incorreto", a model without
// rows or columns or with a card narrower or lower than 2 mm, and then writes nothing.
// The file is replaced whole (temporary file and rename); a write error is reported.
bool Grava_Modelo_Papel(const QString& caminho, Textos_Modelo_Papel& textos);

}  // namespace vestrel
