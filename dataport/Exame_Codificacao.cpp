#include "dataport/Exame_Codificacao.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace vestrel::impexp {
namespace {

// The first part of a file in which a control byte other than NUL is the sign of a file that may
// not be text (UTF-16 without its mark, a binary file) that a search for NULs misses.
constexpr qint64 kComecoExaminado = 64 * 1024;

// True for a byte that ordinary text never holds: NUL or a control character other than tab,
// LF and CR (DEL included). In UTF-8 as in Windows-1252 these bytes are those characters.
inline bool Byte_De_Controle(uchar c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f;
}

// True when every byte is below 0x80 (a word at a time).
bool Bytes_Ascii(const uchar* d, qsizetype n) {
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 palavra;
        std::memcpy(&palavra, d + i, 8);
        if (palavra & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (d[i] >= 0x80)
            return false;
    return true;
}

inline bool Continuacao_Utf8(uchar c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

// UTF-16 written without its byte-order mark shows its pairing in one of two ways: in at least
// half of the byte pairs, always on the same side, the high byte of a letter of the scripts below
// U+2000 (Latin, Greek, Cyrillic, Hebrew, Arabic, Thai...) beside a byte that is not NUL; or its
// line ends, every CR and LF byte on the low side of a pair whose high byte is NUL (any script,
// CJK too). Any other text is not text when control characters stand in most of its lines that
// are not blank and make up one character in sixteen or more (a binary file renamed): a stray one
// here and there, in a value or at the end of the file, is read.
void Exame_Codificacao::Contagem::Le(const uchar* d, qsizetype tamanho) {
    for (qsizetype k = 0; k < tamanho; ++k) {
        const uchar c = d[k];
        const bool par = (n + k) % 2 == 0;
        if (par) {
            primeiro = c;
        } else {
            le += Byte_De_Controle(c) && primeiro != 0;
            be += Byte_De_Controle(primeiro) && c != 0;
        }
        if (fimAguardaPar) {
            finsLe += c == 0;
            fimAguardaPar = false;
        }
        if (c == '\n' || c == '\r') {
            ++fins;
            if (par)
                fimAguardaPar = true;
            else if (anterior == 0)
                ++finsBe;
            linhas += escrita;
            linhasComControle += controle;
            escrita = controle = false;
        } else if (c != 0) {
            ++naoNulos;
            escrita = escrita || (c != ' ' && c != '\t');
            if (Byte_De_Controle(c)) {
                ++controles;
                controle = true;
            }
        }
        anterior = c;
    }
    n += tamanho;
}

bool Exame_Codificacao::Contagem::Nao_E_Texto() const {
    const qint64 pares = n / 2;
    if (pares > 0 && 2 * std::max(le, be) >= pares)
        return true;
    if (fins >= 2 && (finsLe == fins || finsBe == fins))
        return true;
    // The last line ends with the bytes.
    const qint64 todas = linhas + escrita, comControle = linhasComControle + controle;
    return 2 * comControle > todas && 16 * controles >= naoNulos;
}

void Exame_Codificacao::Decide_Forma(bool fim) {
    if (comeco_.size() < 4 && !fim)
        return;
    if (comeco_.startsWith(QByteArrayLiteral("\xff\xfe\0\0")) ||
        comeco_.startsWith(QByteArrayLiteral("\0\0\xfe\xff")))
        forma_ = Forma::Utf32;
    else if (comeco_.startsWith("\xff\xfe"))
        forma_ = Forma::Utf16Le;
    else if (comeco_.startsWith("\xfe\xff"))
        forma_ = Forma::Utf16Be;
    else
        forma_ = Forma::Bytes;
    const QByteArray primeiros = std::move(comeco_);
    comeco_.clear();
    const bool utf16 = forma_ == Forma::Utf16Le || forma_ == Forma::Utf16Be;
    if (forma_ != Forma::Utf32)
        Le(QByteArrayView(primeiros).sliced(utf16 && primeiros.size() >= 2 ? 2 : 0));
}

void Exame_Codificacao::Le(QByteArrayView bytes) {
    switch (forma_) {
        case Forma::Indecisa: {
            const qsizetype falta = std::min<qsizetype>(4 - comeco_.size(), bytes.size());
            comeco_.append(bytes.first(falta));
            Decide_Forma(false);
            if (forma_ != Forma::Indecisa)
                Le(bytes.sliced(falta));
            return;
        }
        case Forma::Utf32:
            return;
        case Forma::Utf16Le:
        case Forma::Utf16Be: {
            // Units whole: a unit cut at the end waits for its second byte.
            QByteArray unidades;
            QByteArrayView v = bytes;
            if (total_ % 2 == 1 && !v.isEmpty()) {
                unidades.reserve(v.size() + 1);
                unidades.append(char(impar_));
                unidades.append(v);
                v = unidades;
            }
            total_ += bytes.size();
            const qsizetype inteiras = v.size() / 2 * 2;
            const uchar* d = reinterpret_cast<const uchar*>(v.data());
            for (qsizetype i = 0; i < inteiras && !nulo_; i += 2)
                nulo_ = d[i] == 0 && d[i + 1] == 0;
            if (!utf16Erro_ && inteiras > 0) {
                QStringDecoder decodificador(
                    forma_ == Forma::Utf16Le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
                const QString texto = decodificador.decode(v.first(inteiras));
                utf16Erro_ = decodificador.hasError();
            }
            if (inteiras < v.size())
                impar_ = d[inteiras];
            return;
        }
        case Forma::Bytes:
            Le_Bytes(bytes);
            return;
    }
}

void Exame_Codificacao::Le_Bytes(QByteArrayView bytes) {
    const uchar* d = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    // A control byte in the first part.
    const qsizetype noComeco = std::clamp<qint64>(kComecoExaminado - total_, 0, n);
    for (qsizetype i = 0; i < noComeco && !controleNoComeco_; ++i)
        controleNoComeco_ = d[i] != 0 && Byte_De_Controle(d[i]);
    const bool nulo = n > 0 && std::memchr(d, 0, size_t(n)) != nullptr;
    nulo_ = nulo_ || nulo;
    // The count is kept for the first part of every file, and past it for a file that may not be
    // text (the count over the whole file then decides).
    if (contando_) {
        qsizetype ate = n;
        if (!controleNoComeco_ && !nulo_)
            ate = noComeco;
        contagem_.Le(d, ate);
        contando_ = ate == n;
    } else if (nulo) {
        contagemIncompleta_ = true;
    }
    total_ += n;
    const bool ascii = Bytes_Ascii(d, n);
    ascii_ = ascii_ && ascii;
    if (!ascii || !restoUtf8_.isEmpty())
        Conta_Utf8(bytes);
}

void Exame_Codificacao::Conta_Utf8(QByteArrayView bytes) {
    const uchar* d = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    if (!restoUtf8_.isEmpty()) {
        // The character cut at the end of the bytes before, finished (or broken) by these: read
        // from the bytes kept and the first three of these, as far as the kept ones reach.
        QByteArray junto = restoUtf8_;
        junto.append(bytes.first(std::min<qsizetype>(3, n)));
        const uchar* j = reinterpret_cast<const uchar*>(junto.constData());
        const qsizetype guardados = restoUtf8_.size();
        restoUtf8_.clear();
        qsizetype k = 0;
        while (k < guardados) {
            const int tamanho = Caractere_Utf8(j + k, junto.size() - k);
            if (tamanho < 0) {  // still cut short: these bytes were too few
                restoUtf8_ = junto.sliced(k);
                return;
            }
            if (tamanho == 0) {
                ++quebrados_;
                ++k;
            } else {
                multibyte_ += tamanho > 1;
                k += tamanho;
            }
        }
        i = k - guardados;
    }
    while (i < n) {
        // ASCII a word at a time.
        while (i + 8 <= n) {
            quint64 palavra;
            std::memcpy(&palavra, d + i, 8);
            if (palavra & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        if (d[i] < 0x80) {
            ++i;
            continue;
        }
        const int tamanho = Caractere_Utf8(d + i, n - i);
        if (tamanho < 0) {
            restoUtf8_ = bytes.sliced(i).toByteArray();
            return;
        }
        if (tamanho == 0) {
            ++quebrados_;
            ++i;
        } else {
            multibyte_ += tamanho > 1;
            i += tamanho;
        }
    }
}

bool Exame_Codificacao::So_Ascii(QByteArrayView bytes) {
    return Bytes_Ascii(reinterpret_cast<const uchar*>(bytes.data()), bytes.size());
}

void Exame_Codificacao::Le_De_Novo(QByteArrayView bytes) {
    if (contagemIncompleta_) {
        contagem_ = {};
        contagemIncompleta_ = false;
        relendo_ = true;
    }
    if (relendo_)
        contagem_.Le(reinterpret_cast<const uchar*>(bytes.data()), bytes.size());
    // Bytes given afterwards to Le are counted on.
    contando_ = true;
}

Codificacao_Dados Exame_Codificacao::Veredito(bool* nulo, bool ate_o_fim, qint64 tamanho) {
    if (forma_ == Forma::Indecisa)
        Decide_Forma(true);
    if (nulo)
        *nulo = false;
    switch (forma_) {
        case Forma::Indecisa:
        case Forma::Utf32:
            return Codificacao_Dados::Desconhecida;
        case Forma::Utf16Le:
        case Forma::Utf16Be: {
            const qint64 bytes = ate_o_fim || tamanho < 0 ? total_ : tamanho - 2;
            if (bytes % 2 != 0 || utf16Erro_)
                return Codificacao_Dados::Desconhecida;
            if (nulo)
                *nulo = nulo_;
            return Codificacao_Dados::Utf16;
        }
        case Forma::Bytes:
            break;
    }
    if ((nulo_ || controleNoComeco_) && contagem_.Nao_E_Texto())
        return Codificacao_Dados::Desconhecida;
    if (nulo)
        *nulo = nulo_;
    if (ascii_)
        return Codificacao_Dados::Win1252;
    // At the end of the file a character cut short is broken bytes (for every verdict after this
    // one too: a reading started again from the start is not told the end again); before it, it
    // may go on.
    if (ate_o_fim) {
        quebrados_ += restoUtf8_.size();
        restoUtf8_.clear();
    }
    if (quebrados_ == 0)
        return Codificacao_Dados::Utf8;
    return multibyte_ >= quebrados_ ? Codificacao_Dados::Utf8_Com_Quebras : Codificacao_Dados::Win1252;
}

int Caractere_Utf8(const uchar* d, qsizetype n) {
    const uchar c = d[0];
    if (c < 0x80)
        return 1;
    int tamanho = 0;
    uchar menor = 0x80, maior = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) {
        tamanho = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        tamanho = 3;
        if (c == 0xE0)
            menor = 0xA0;  // no overlong form
        else if (c == 0xED)
            maior = 0x9F;  // no surrogate
    } else if (c >= 0xF0 && c <= 0xF4) {
        tamanho = 4;
        if (c == 0xF0)
            menor = 0x90;
        else if (c == 0xF4)
            maior = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    for (int k = 1; k < tamanho; ++k) {
        if (k >= n)
            return -1;
        const uchar b = d[k];
        if (k == 1 ? (b < menor || b > maior) : !Continuacao_Utf8(b))
            return 0;
    }
    return tamanho;
}

QString Decodifica_Utf8_Com_Quebras(QByteArrayView bytes, bool comeco, QList<Quebra_Utf8>* quebras) {
    if (comeco)
        for (int marcas = 0; marcas < 2 && bytes.startsWith("\xef\xbb\xbf"); ++marcas)
            bytes = bytes.sliced(3);
    const uchar* d = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    QString texto;
    texto.reserve(n);
    // The runs of whole characters go through the decoder; each broken byte is one U+FFFD.
    QStringDecoder decodificador(QStringDecoder::Utf8,
                                 QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    qsizetype inicio = 0, i = 0;
    while (i < n) {
        const int tamanho = d[i] < 0x80 ? 1 : Caractere_Utf8(d + i, n - i);
        if (tamanho > 0) {
            i += tamanho;
            continue;
        }
        texto += decodificador.decode(bytes.sliced(inicio, i - inicio));
        if (quebras)
            quebras->append({texto.size(), d[i]});
        texto += QChar(QChar::ReplacementCharacter);
        inicio = ++i;
    }
    texto += decodificador.decode(bytes.sliced(inicio));
    return texto;
}

}  // namespace vestrel::impexp
