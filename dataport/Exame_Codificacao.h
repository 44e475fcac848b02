#pragma once
// How the bytes of a data file are read, judged as they come (a block at a time, of any sizes),
// so that a file is judged without holding it: the same verdict for the same bytes however they
// are cut. The rule (see Linha_Dados.h): UTF-32 is not read; after a UTF-16 byte-order mark,
// UTF-16 (an odd number of bytes after the mark is not read); otherwise, bytes that may not be
// text (a NUL anywhere, or a control byte in the first 64 KiB) are looked at as a whole and
// refused when they are not text; then plain ASCII is Windows-1252, valid UTF-8 with a byte
// beyond ASCII is UTF-8, and bytes that are not valid UTF-8 are UTF-8 with broken characters when
// their valid multi-byte UTF-8 characters are at least as many as their broken bytes, otherwise
// Windows-1252. A Windows-1252 text writes each accented letter as one byte, which UTF-8 never
// reads alone, and only by chance two of its bytes make a UTF-8 character (a capital "É" before a
// no-break space); a UTF-8 text with a few stray bytes (a line pasted from elsewhere) still shows
// its many valid characters, and is not read as Windows-1252 because of them.

#include "dataport/Linha_Dados.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace vestrel::impexp {

class Exame_Codificacao {
public:
    // The next bytes of the file.
    void Le(QByteArrayView bytes);
    // True when the verdict needs the count of control bytes over the whole file and it was not
    // kept (a NUL turned up past the first 64 KiB of a file whose start held no control byte):
    // the caller gives every byte given so far again, from the first, to Le_De_Novo, and then asks
    // the verdict or gives the bytes that follow to Le.
    bool Precisa_Reler() const { return contagemIncompleta_; }
    void Le_De_Novo(QByteArrayView bytes);
    // The verdict on the bytes given. `ate_o_fim` false: the bytes are the start of a longer file
    // of `tamanho` bytes (a cut UTF-8 character at their end is no fault, the count of UTF-16 bytes
    // is the file's; bytes may be given after such a verdict). `nulo`, when given: the text holds a
    // NUL character.
    Codificacao_Dados Veredito(bool* nulo = nullptr, bool ate_o_fim = true, qint64 tamanho = -1);
    // True when every one of the bytes is ASCII (a word at a time).
    static bool So_Ascii(QByteArrayView bytes);
    // True while every byte given is ASCII.
    bool Ascii() const { return ascii_; }

private:
    // The counts that tell bytes that are not text, kept as the bytes come.
    struct Contagem {
        qint64 n = 0, le = 0, be = 0;
        qint64 fins = 0, finsLe = 0, finsBe = 0, controles = 0, naoNulos = 0;
        qint64 linhas = 0, linhasComControle = 0;
        bool escrita = false, controle = false;  // of the line being read
        uchar primeiro = 0;                      // first byte of the pair being read
        uchar anterior = 0;                      // the byte before
        bool fimAguardaPar = false;              // a CR or LF at an even place, its pair to come
        void Le(const uchar* d, qsizetype tamanho);
        bool Nao_E_Texto() const;
    };

    enum class Forma { Indecisa, Utf32, Utf16Le, Utf16Be, Bytes };

    void Decide_Forma(bool fim);
    void Le_Bytes(QByteArrayView bytes);
    void Conta_Utf8(QByteArrayView bytes);

    Forma forma_ = Forma::Indecisa;
    QByteArray comeco_;  // the first bytes, until the form is known
    qint64 total_ = 0;   // bytes given (after the UTF-16 mark for UTF-16)
    bool nulo_ = false;
    bool controleNoComeco_ = false;
    bool ascii_ = true;
    qint64 multibyte_ = 0;  // valid UTF-8 characters of two bytes or more
    qint64 quebrados_ = 0;  // bytes that are part of no valid UTF-8 character
    QByteArray restoUtf8_;  // the start of a UTF-8 character cut at the end of the bytes given
    bool utf16Erro_ = false;
    uchar impar_ = 0;  // UTF-16: the first byte of a unit cut at the end of the bytes given
    Contagem contagem_;
    bool contando_ = true;  // the count is being kept
    bool contagemIncompleta_ = false;
    bool relendo_ = false;
};

// The length of the UTF-8 character that begins at d[0] (1 for ASCII), of the n bytes there;
// 0 when d[0] is a broken byte (it begins no valid character: a continuation byte alone, a byte
// UTF-8 never uses, a character cut short by a byte that does not continue it, an overlong form,
// a surrogate, a code point past U+10FFFF); -1 when the n bytes are the valid start of a character
// that they cut short. A broken byte is one fault, and the byte after it is read afresh.
int Caractere_Utf8(const uchar* d, qsizetype n);

// A broken byte of a UTF-8 text decoded with Decodifica_Utf8_Com_Quebras: where its U+FFFD stands
// in the text (a UTF-16 index) and the byte.
struct Quebra_Utf8 {
    qsizetype posicao = 0;
    uchar byte = 0;
};
// The bytes as UTF-8 with each broken byte as one U+FFFD, noted in `quebras` when given (appended,
// in order). `comeco`: the bytes begin the file, and up to two byte-order marks at their start are
// dropped (as for UTF-8 without faults). A character cut short at the end is broken bytes.
QString Decodifica_Utf8_Com_Quebras(QByteArrayView bytes, bool comeco, QList<Quebra_Utf8>* quebras = nullptr);

}  // namespace vestrel::impexp
