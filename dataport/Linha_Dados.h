#pragma once
// Reading a separated text file as the import and the preview read it: the file's text (UTF-16
// when it begins with a UTF-16 byte-order mark, UTF-8 when it is valid UTF-8 and not plain
// ASCII, UTF-8 with broken characters when its valid UTF-8 characters outweigh a few bytes that
// form none, otherwise Windows-1252: the rule is Exame_Codificacao.h's; bytes that are not text,
// UTF-16 without the mark among them, are refused), its lines (ended by LF, CR LF or CR), the columns of a
// line, and the conversion of a column's text to the value of a CLIENTES field.

#include "core/Declara_Banco.h"

#include <QString>
#include <QStringList>

namespace vestrel::impexp {

struct Quebra_Utf8;  // Exame_Codificacao.h

// How the bytes of a data file were read.
enum class Codificacao_Dados {
    Win1252,  // one character a byte
    Utf8,     // valid UTF-8 with a byte beyond ASCII
    // UTF-8 by its valid characters, with bytes that form none: read with each such byte as a
    // U+FFFD, and not imported (the lines that hold one are named)
    Utf8_Com_Quebras,
    Utf16,        // after a UTF-16 byte-order mark (spreadsheets' "Unicode text")
    Desconhecida  // UTF-16 without the mark, UTF-32, broken UTF-16, bytes that are not text: not read
};

// The largest data file read (a separated text file of people is far below this: 100,000 people
// take some tens of megabytes). The import and the preview read it a piece at a time
// (Leitor_Dados.h); Le_Texto_Dados reads it whole.
inline constexpr qint64 Maior_Arquivo_Dados = qint64(1) << 30;

// The text of a data file, decoded; false with `erro` when it cannot be read (with `codificacao`
// Desconhecida when the file is in a text encoding the program does not read). The file is read
// by the guarded reader: a path that is no regular file, or one larger than Maior_Arquivo_Dados,
// is refused at once with Recusa_Leitura. `nulo`, when given, tells whether the text holds a NUL
// character.
bool Le_Texto_Dados(const QString& caminho, QString& texto, Codificacao_Dados& codificacao,
                    QString* erro = nullptr, bool* nulo = nullptr);
// Decodes the bytes of a data file (a byte-order mark is dropped); empty when the encoding is
// Desconhecida.
QString Decodifica_Dados(const QByteArray& bytes, Codificacao_Dados* codificacao = nullptr);
// Decodes a piece of a data file in the encoding it was judged to be in (see Exame_Codificacao.h):
// `comeco` for the piece that begins the file (its byte-order mark is dropped), `utf16Be` for
// UTF-16 after the big-endian mark. A piece cut anywhere but inside a character decodes as that
// part of the whole file's text. UTF-8 with broken characters notes each broken byte in `quebras`.
QString Decodifica_Trecho(QByteArrayView bytes, Codificacao_Dados codificacao, bool comeco,
                          bool utf16Be = false, QList<Quebra_Utf8>* quebras = nullptr);
// True when a text so decoded may hold characters Windows-1252 cannot (each line is checked).
inline bool Decodificado_Unicode(Codificacao_Dados c) {
    return c == Codificacao_Dados::Utf8 || c == Codificacao_Dados::Utf16 ||
           c == Codificacao_Dados::Utf8_Com_Quebras;
}
// The refusal of a file whose text encoding the program does not read.
QString Recusa_Codificacao(const QString& caminho);
// The refusal of a file that could not be read, with the reason.
QString Recusa_Leitura(const QString& caminho, const QString& motivo);

// The characters of a text that Windows-1252 (the register's text) cannot hold, each once in the
// order they come, as the messages name them: "Ł" (U+0141), "ř" (U+0159). Empty when it holds
// them all. `semQuebras`: U+FFFD, which stands for a broken byte in a UTF-8 text with broken
// characters, is passed over (the broken byte is named on its own).
QString Caracteres_Fora_Do_1252(QStringView texto, bool semQuebras = false);
// The refusal of a value of a UTF-8 or UTF-16 file that the register cannot take: the line of the
// file (from 1), the field, those characters (`fora`, as above) and the value.
QString Recusa_Fora_Do_1252(int linha, const QString& campo, const QString& valor, const QString& fora);

// A broken byte of a line of a UTF-8 text with broken characters: its place in the line (the
// character, counted from 1, that stands for it) and the byte.
struct Quebra_Linha {
    int posicao = 0;
    uchar byte = 0;
    friend bool operator==(const Quebra_Linha&, const Quebra_Linha&) = default;
};

// The lines of a file that the import refuses, gathered line by line so that one refusal names
// them all: values of a UTF-8 or UTF-16 file in characters the register cannot hold (the field
// and those characters), and broken characters of a UTF-8 file (where they stand in the line).
// The refusal names the first Listadas lines and how many lines more; each line, as it is noted,
// can be had whole (the import's result log names them all).
class Linhas_Recusadas {
public:
    static constexpr int Listadas = 20;
    // A value of line `linha` (from 1; the lines come in order) in `campo` (the field as the
    // positions window shows it), with the characters Caracteres_Fora_Do_1252 found in it.
    void Anota(int linha, const QString& campo, const QString& valor, const QString& fora);
    // The broken characters of line `linha`, noted before its values.
    void Anota_Quebras(int linha, const QList<Quebra_Linha>& quebras);
    bool Vazia() const { return linhas_ == 0; }
    int Linhas() const { return linhas_; }
    // The first value noted.
    int Primeira_Linha() const { return primeira_.linha; }
    const QString& Primeiro_Campo() const { return primeira_.campo; }
    const QString& Primeiro_Valor() const { return primeira_.valor; }
    // The line noted last (0 before any) and all that was noted of it: "Linha 4: campo nome:
    // "ř" (U+0159); campo e-mail: ...", "Linha 9: posição 5 (byte E9)".
    int Ultima_Linha() const { return ultimaLinha_; }
    const QString& Texto_Ultima_Linha() const { return textoUltima_; }
    // The refusal: Recusa_Fora_Do_1252 when one value was noted, the line's broken characters in
    // one sentence when they were all that was noted, otherwise the list.
    QString Mensagem() const;

private:
    void Nova_Nota(int linha, const QString& nota);
    struct Valor {
        int linha = 0;
        QString campo, valor, fora;
    };
    Valor primeira_;
    int notas_ = 0;          // values and lines with broken characters noted
    bool quebras_ = false;   // some line has broken characters
    bool valores_ = false;   // some value has characters the register cannot hold
    QStringList listadas_;   // the first Listadas lines, each as Texto_Ultima_Linha gives it
    QString notasPrimeira_;  // what was noted of the first line, without "Linha n: "
    int linhas_ = 0;
    int ultimaLinha_ = 0;
    QString textoUltima_;
};

// The lines of a text, one after the other, without their ends.
class Linhas_Dados {
public:
    explicit Linhas_Dados(const QString& texto) : texto_(texto) {}
    // The next line; false at the end of the text.
    bool Proxima(QString& linha);
    // The same, as a view into the text (valid while the text lives and is not changed).
    bool Proxima(QStringView& linha);
    // Number of the line last given, from 1.
    int Numero() const { return numero_; }

private:
    const QString& texto_;
    qsizetype pos_ = 0;
    int numero_ = 0;
};

// The columns of a line cut at every occurrence of the separator (no quoting); an empty
// separator leaves the whole line as one column.
QStringList Separa_Colunas(const QString& linha, const QString& separador);
// The same into `colunas` (cleared first), as views into the line, without copying the text.
void Separa_Colunas(QStringView linha, QStringView separador, QList<QStringView>& colunas);

// The value to store for a column's text in a field of the given type: a date as dd/mm/yyyy (empty
// when the text holds no date), a number as the digits of the text ("0" without any), any other
// field's text unchanged; in every field without the NUL characters of the text (see Tem_Nulo).
QString Converte_Valor_Campo(const QString& texto, db::TipoCampo tipo);
// True when the text holds a NUL character, which the conversion takes out (and the import logs).
bool Tem_Nulo(QStringView texto);
// The text without its NUL characters: what every column, a photo's path included, is read as.
QString Sem_Nulo(const QString& texto);
// True when a line is blank: nothing but blanks and NUL characters (a line the import skips).
bool Linha_Em_Branco(QStringView linha);
// The date in a text as the import reads it: day/month/year with a two- or four-digit year, or
// year/month/day when the first piece has four digits; pieces may be cut by "/", "-" or, in
// the fixed places dd?mm?yy(yy), any character (dd?mm?yy may be followed by anything but a
// digit, which would cut a longer year). The date may be followed by a time of day (h:mm or
// h:mm:ss, with AM or PM or without), which is dropped. Empty when it is no date.
QString Data_Importada(const QString& texto);

}  // namespace vestrel::impexp
