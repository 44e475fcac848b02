#include "core/Texto1252.h"

#include <iconv.h>
#include <QHash>
#include <array>
#include <cerrno>
#include <mutex>

namespace vestrel {
namespace {

// Converts with glibc iconv; false when a character has no mapping.
bool Converte(const char* para, const char* de, const QByteArray& entrada, QByteArray& saida) {
    iconv_t cd = iconv_open(para, de);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    saida.resize(entrada.size() * 4 + 8);
    char* in = const_cast<char*>(entrada.constData());
    size_t inLeft = static_cast<size_t>(entrada.size());
    char* out = saida.data();
    size_t outLeft = static_cast<size_t>(saida.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (!ok)
        return false;
    saida.resize(saida.size() - static_cast<qsizetype>(outLeft));
    return true;
}

// Decoding table built once with iconv; the five holes of the code page map to C1 controls.
const std::array<char16_t, 256>& TabelaDecodificacao() {
    static std::array<char16_t, 256> tabela{};
    static std::once_flag feito;
    std::call_once(feito, [] {
        for (int b = 0; b < 256; ++b) {
            tabela[b] = static_cast<char16_t>(b);
            QByteArray um(1, static_cast<char>(b)), utf16;
            if (Converte("UTF-16LE", "WINDOWS-1252", um, utf16) && utf16.size() == 2)
                tabela[b] =
                    static_cast<char16_t>(static_cast<uchar>(utf16[0]) | (static_cast<uchar>(utf16[1]) << 8));
        }
    });
    return tabela;
}

}  // namespace

QByteArray ParaWin1252(const QString& texto, bool* ok) {
    // Encoded through the reverse of the decoding table, so every byte a file can hold
    // (the five C1 holes included) survives a read and a write unchanged.
    static const QHash<char16_t, char> inversa = [] {
        QHash<char16_t, char> h;
        const auto& tabela = TabelaDecodificacao();
        for (int b = 0; b < 256; ++b)
            h.insert(tabela[b], static_cast<char>(b));
        return h;
    }();
    QByteArray saida;
    saida.reserve(texto.size());
    for (QChar c : texto) {
        if (c.unicode() < 0x80) {
            saida.append(static_cast<char>(c.unicode()));
            continue;
        }
        const auto it = inversa.constFind(c.unicode());
        if (it == inversa.constEnd()) {
            if (ok)
                *ok = false;
            return QByteArray();
        }
        saida.append(it.value());
    }
    if (ok)
        *ok = true;
    return saida;
}

QString DeWin1252(const QByteArray& bytes) {
    const auto& tabela = TabelaDecodificacao();
    QString s;
    s.resize(bytes.size());
    QChar* saida = s.data();  // written directly: no detach check per character
    for (qsizetype i = 0; i < bytes.size(); ++i)
        saida[i] = QChar(tabela[static_cast<uchar>(bytes[i])]);
    return s;
}

bool CabeEmWin1252(const QString& texto) {
    bool ok = false;
    ParaWin1252(texto, &ok);
    return ok;
}

namespace {

// The full upper case of one character: a letter whose capital takes two ("ß", "ŉ") keeps its
// own, as does one whose capital the code page lacks.
QChar Calcula_Maiuscula(QChar c) {
    const QString alta = QString(c).toUpper();
    if (alta.size() != 1 || alta[0] == c || !CabeEmWin1252(alta))
        return c;
    return alta[0];
}

}  // namespace

QChar Maiuscula_Win1252(QChar c) {
    // Every name's letters are looked up, so those of the first 256 code points are worked out once.
    static const std::array<char16_t, 256> primeiras = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = Calcula_Maiuscula(QChar(char16_t(i))).unicode();
        return t;
    }();
    if (c.unicode() < 256)
        return QChar(primeiras[c.unicode()]);
    return Calcula_Maiuscula(c);
}

QString Maiusculas_Win1252(QString texto) {
    // A text that refers to another's characters (the import's values) is copied only when a
    // letter changes.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar alta = Maiuscula_Win1252(texto.at(i));
        if (alta != texto.at(i))
            texto[i] = alta;
    }
    return texto;
}

}  // namespace vestrel
