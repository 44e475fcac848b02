/*
 * Gives SQLite a collation and a like function that ignore case and, first of all, accents. Both
 * rest on two keys per character, built once into a table for code points below 0x250: the primary
 * key folds case and accents, the secondary key folds case only. Compara orders two UTF-8 texts by
 * primary keys and lets the first secondary difference break a tie. The matcher turns a pattern
 * into tokens for *, ?, #, [..], [!..] and literals, then walks the text, backtracking to the last
 * star.
 */
#include "core/db/Comparacao.h"

#include <sqlite3.h>
#include <QChar>
#include <array>
#include <vector>

namespace vestrel::db::detalhe {

namespace {

// For every character: the key that ignores case and accents (primary) and the one that
// ignores case only (secondary). A table covers Latin-1 and the Latin extensions, where every
// Portuguese letter lives; other characters are folded by Qt.
struct Chaves {
    char32_t primaria;
    char32_t secundaria;
};

// From U+0250, past Latin Extended-B, ChavesDe gives both keys as the plain upper case, so accents
// are not folded there.
constexpr char32_t kTamanhoTabela = 0x250;

const std::array<Chaves, kTamanhoTabela>& Tabela() {
    static const std::array<Chaves, kTamanhoTabela> tabela = [] {
        std::array<Chaves, kTamanhoTabela> t{};
        for (char32_t cp = 0; cp < kTamanhoTabela; ++cp) {
            const char32_t maiuscula = QChar::toUpper(cp);
            char32_t base = cp;
            // "ç" decomposes to "c" plus U+0327, so its primary key is "C" while its secondary key
            // stays "Ç"; a character that does not decompose, or whose base is not ASCII, keeps
            // itself as base.
            const QString decomposto =
                QString(QChar(static_cast<char16_t>(cp))).normalized(QString::NormalizationForm_D);
            if (!decomposto.isEmpty() && decomposto.at(0).unicode() < 0x80 && decomposto.size() > 1)
                base = decomposto.at(0).unicode();
            t[cp] = {QChar::toUpper(base), maiuscula};
        }
        return t;
    }();
    return tabela;
}

inline Chaves ChavesDe(char32_t cp, const std::array<Chaves, kTamanhoTabela>& t) {
    if (cp < kTamanhoTabela)
        return t[cp];
    const char32_t m = QChar::toUpper(cp);
    return {m, m};
}

// Decodes one UTF-8 character; a malformed byte stands for itself.
inline char32_t Proximo(const unsigned char*& p, const unsigned char* fim) {
    // A lead byte gives the payload bits and the number of continuation bytes: 0xC3 0xA7 is (0x03
    // << 6) | 0x27 = 0xE7, "ç".
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return c;
    }
    // A cut-short or broken sequence consumes only its lead byte, so the bytes after it are read
    // again as characters of their own.
    if (fim - p < extra)
        return c;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp;
}

int Compara(const unsigned char* a, const unsigned char* fa, const unsigned char* b,
            const unsigned char* fb) {
    const auto& t = Tabela();
    int diferencaSecundaria = 0;
    while (a < fa && b < fb) {
        // ASCII fast path
        if (*a < 0x80 && *b < 0x80) {
            // For ASCII both keys are the same, so only the primary one can differ.
            const Chaves ca = t[*a++];
            const Chaves cb = t[*b++];
            if (ca.primaria != cb.primaria)
                return ca.primaria < cb.primaria ? -1 : 1;
            continue;
        }
        const Chaves ca = ChavesDe(Proximo(a, fa), t);
        const Chaves cb = ChavesDe(Proximo(b, fb), t);
        if (ca.primaria != cb.primaria)
            return ca.primaria < cb.primaria ? -1 : 1;
        // Only the first secondary difference is kept, and any primary difference wins over it:
        // "José" and "JOSE" agree by primary key and give 1, as "É" (0xC9) is above "E" (0x45).
        if (diferencaSecundaria == 0 && ca.secundaria != cb.secundaria)
            diferencaSecundaria = ca.secundaria < cb.secundaria ? -1 : 1;
    }
    // A longer text sorts after its prefix, accents aside: "JOSE" comes before "JOSEF".
    if (a < fa)
        return 1;
    if (b < fb)
        return -1;
    return diferencaSecundaria;
}

// A pattern compiled into single-character tokens.
struct Token {
    enum Tipo { Estrela, Qualquer, Digito, Literal, Classe } tipo = Literal;
    char32_t ch = 0;  // Literal: secondary key
    bool negada = false;
    // Ranges use primary keys, so "[a-c]" takes "á" and "C"; single members use secondary keys, so
    // "[e]" takes "E" but not "é".
    std::vector<std::pair<char32_t, char32_t>> faixas;  // Classe: primary-key ranges
    std::vector<char32_t> unicos;                       // Classe: secondary keys
};

std::vector<char32_t> Decodifica(const unsigned char* p, const unsigned char* fim) {
    std::vector<char32_t> r;
    r.reserve(fim - p);
    while (p < fim)
        r.push_back(Proximo(p, fim));
    return r;
}

std::vector<Token> Compila(const std::vector<char32_t>& padrao) {
    const auto& t = Tabela();
    std::vector<Token> tokens;
    for (size_t i = 0; i < padrao.size(); ++i) {
        const char32_t c = padrao[i];
        Token tk;
        tk.tipo = Token::Literal;
        if (c == U'*') {
            // A run of stars matches what one star does; keeping only one saves backtracking.
            if (!tokens.empty() && tokens.back().tipo == Token::Estrela)
                continue;
            tk.tipo = Token::Estrela;
        } else if (c == U'?') {
            tk.tipo = Token::Qualquer;
        } else if (c == U'#') {
            tk.tipo = Token::Digito;
        } else if (c == U'[') {
            size_t j = i + 1;
            bool negada = false;
            if (j < padrao.size() && padrao[j] == U'!') {
                negada = true;
                ++j;
            }
            size_t fecha = j;
            while (fecha < padrao.size() && padrao[fecha] != U']')
                ++fecha;
            if (fecha >= padrao.size()) {
                tk.ch = ChavesDe(c, t).secundaria;  // an unclosed "[" stands for itself
            } else {
                tk.tipo = Token::Classe;
                tk.negada = negada;
                for (size_t k = j; k < fecha; ++k) {
                    // A range needs both ends inside the brackets: in "[a-]" the "a" and the "-"
                    // are single members.
                    if (k + 2 < fecha && padrao[k + 1] == U'-') {
                        tk.faixas.emplace_back(ChavesDe(padrao[k], t).primaria,
                                               ChavesDe(padrao[k + 2], t).primaria);
                        k += 2;
                    } else {
                        tk.unicos.push_back(ChavesDe(padrao[k], t).secundaria);
                    }
                }
                // "[]" makes a class with no members, which matches nothing, and "[!]" matches any
                // character.
                i = fecha;
            }
        } else {
            // Literals compare by secondary key: "e" matches "E" but not "é".
            tk.ch = ChavesDe(c, t).secundaria;
        }
        tokens.push_back(std::move(tk));
    }
    return tokens;
}

bool CasaUm(const Token& tk, char32_t c) {
    switch (tk.tipo) {
        case Token::Qualquer:
            return true;
        case Token::Digito:
            return c >= U'0' && c <= U'9';
        case Token::Literal:
            return ChavesDe(c, Tabela()).secundaria == tk.ch;
        case Token::Classe: {
            const Chaves k = ChavesDe(c, Tabela());
            bool dentro = false;
            for (char32_t u : tk.unicos)
                dentro = dentro || u == k.secundaria;
            for (const auto& [de, ate] : tk.faixas)
                dentro = dentro || (k.primaria >= de && k.primaria <= ate);
            return dentro != tk.negada;
        }
        case Token::Estrela:
            break;
    }
    return false;
}

bool Casa(const std::vector<char32_t>& texto, const std::vector<Token>& tokens) {
    size_t i = 0, p = 0;
    // estrelaP is the last star seen (SIZE_MAX: none yet) and estrelaI the text position it was
    // last tried from.
    size_t estrelaP = SIZE_MAX, estrelaI = 0;
    while (i < texto.size()) {
        if (p < tokens.size() && tokens[p].tipo == Token::Estrela) {
            estrelaP = p++;
            estrelaI = i;
        } else if (p < tokens.size() && CasaUm(tokens[p], texto[i])) {
            ++p;
            ++i;
        } else if (estrelaP != SIZE_MAX) {
            // Only the last star is retried, swallowing one more character: "*AB" on "AAB" fails B
            // against the second A, so the star takes one A and "AB" matches the rest.
            p = estrelaP + 1;
            i = ++estrelaI;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest: "AB*" matches "AB".
    while (p < tokens.size() && tokens[p].tipo == Token::Estrela)
        ++p;
    return p == tokens.size();
}

int Colacao(void*, int na, const void* a, int nb, const void* b) {
    return ComparaUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

void FuncaoLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // A NULL on either side gives NULL, not false.
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // like(pattern, text), as SQLite calls it for "text LIKE pattern"
    const auto* padrao = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // Text is fetched before its byte count, so the count is that of the UTF-8 form just returned.
    const int np = sqlite3_value_bytes(argv[0]);
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int nt = sqlite3_value_bytes(argv[1]);
    // The compiled pattern is kept with the statement while the pattern stays the same.
    struct Compilado {
        std::vector<Token> tokens;
    };
    // Slot 0 belongs to argv[0], the pattern.
    auto* c = static_cast<Compilado*>(sqlite3_get_auxdata(ctx, 0));
    if (!c) {
        const auto* p = reinterpret_cast<const unsigned char*>(padrao);
        c = new Compilado{Compila(Decodifica(p, p + np))};
        sqlite3_set_auxdata(ctx, 0, c, [](void* x) { delete static_cast<Compilado*>(x); });
        // Read back rather than trusting c: when SQLite cannot keep the data it runs the
        // destructor at once, leaving c freed.
        c = static_cast<Compilado*>(sqlite3_get_auxdata(ctx, 0));
        if (!c) {  // the engine could not keep it: compile for this call only
            const auto* q = reinterpret_cast<const unsigned char*>(padrao);
            const auto* t = reinterpret_cast<const unsigned char*>(texto);
            sqlite3_result_int(ctx, Casa(Decodifica(t, t + nt), Compila(Decodifica(q, q + np))) ? 1 : 0);
            return;
        }
    }
    // The text is decoded into a buffer kept between calls: no allocation per row.
    thread_local std::vector<char32_t> buffer;
    // thread_local gives each thread its own buffer; clearing keeps the capacity of the longest
    // text so far.
    buffer.clear();
    const auto* t = reinterpret_cast<const unsigned char*>(texto);
    const auto* fim = t + nt;
    while (t < fim)
        buffer.push_back(Proximo(t, fim));
    sqlite3_result_int(ctx, Casa(buffer, c->tokens) ? 1 : 0);
}

}  // namespace

int ComparaUtf8(const char* a, size_t na, const char* b, size_t nb) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    return Compara(pa, pa + na, pb, pb + nb);
}

// Text first, pattern second, the reverse of like(); the pattern is compiled anew on every call.
bool CasaPadraoUtf8(const char* texto, size_t nt, const char* padrao, size_t np) {
    const auto* t = reinterpret_cast<const unsigned char*>(texto);
    const auto* p = reinterpret_cast<const unsigned char*>(padrao);
    return Casa(Decodifica(t, t + nt), Compila(Decodifica(p, p + np)));
}

void RegistrarComparacao(sqlite3* db) {
    // Builds the key table before any statement can compare, so the first comparison does not pay
    // for it.
    Tabela();
    sqlite3_create_collation(db, "TEXTO", SQLITE_UTF8, nullptr, Colacao);
    // Replaces the two-argument like on this connection, which SQLite calls for "x LIKE y".
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, FuncaoLike, nullptr,
                            nullptr);
}

}  // namespace vestrel::db::detalhe
