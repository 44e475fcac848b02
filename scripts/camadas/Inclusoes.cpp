/*
 * Reads a C++ source as its directives are seen. Le_Fonte joins the lines continued by a
 * backslash, keeping for each remaining character the line it came from. It then makes two blanked
 * copies. In the first, comments and raw strings become spaces but other literals are kept, so
 * quoted include names survive; it is scanned line by line for #include. In the second, literals
 * are blanked too, and it is scanned for forward declarations of Q-named classes. Blanking only
 * overwrites with spaces and keeps every newline, so a position in either copy maps to its line
 * through the same table.
 */
#include "Inclusoes.h"

#include <cctype>

namespace vestrel::camadas {

namespace {

// Letters, digits and underscore. The cast to unsigned char keeps std::isalnum defined for bytes
// above 127.
bool Identificador(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The identifier or number that ends just before position `fim` of `texto`.
std::string_view Palavra_Antes(std::string_view texto, size_t fim) {
    // Walks back over identifier characters. For `u8R"` with fim at the quote it returns "u8R";
    // with fim 0, or a non-identifier before fim, it returns an empty view.
    size_t inicio = fim;
    while (inicio > 0 && Identificador(texto[inicio - 1]))
        --inicio;
    return texto.substr(inicio, fim - inicio);
}

// The text with every backslash-newline removed, and for each of its characters the line it
// stood on.
struct Texto_Logico {
    std::string texto;
    std::vector<int> linhas;
};

// A backslash followed by \n or \r\n is dropped together with the line end, yet the line counter
// still advances. For "a\\\nb" the text is "ab" and the lines are {1, 2}. A backslash before
// anything else is kept as an ordinary character.
Texto_Logico Junta_Linhas(std::string_view fonte) {
    Texto_Logico r;
    r.texto.reserve(fonte.size());
    r.linhas.reserve(fonte.size());
    int linha = 1;
    for (size_t i = 0; i < fonte.size(); ++i) {
        if (fonte[i] == '\\') {
            size_t j = i + 1;
            if (j < fonte.size() && fonte[j] == '\r')
                ++j;
            if (j < fonte.size() && fonte[j] == '\n') {
                ++linha;
                i = j;
                continue;
            }
        }
        r.texto += fonte[i];
        r.linhas.push_back(linha);
        // The counter advances after the newline is recorded, so each '\n' belongs to the line it
        // ends.
        if (fonte[i] == '\n')
            ++linha;
    }
    return r;
}

// The position after the literal that opens at `i` with `aspa`: at its closing quote, or at the end
// of the line for one left open. Its text is blanked when `apaga` says so.
size_t Fim_Literal(std::string& t, size_t i, char aspa, bool apaga) {
    // A backslash and the character after it are stepped over as a pair, so an escaped quote does
    // not close the literal. A backslash just before a newline is not paired, so the newline still
    // stops the scan. Only the inside is blanked; the quotes stay. For the text `"a\"b"` starting
    // at 0, the scan stops at the last quote and 6 is returned.
    for (++i; i < t.size() && t[i] != aspa && t[i] != '\n'; ++i) {
        if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] != '\n') {
            if (apaga)
                t[i] = ' ';
            ++i;
        }
        if (apaga)
            t[i] = ' ';
    }
    // For an unclosed literal this returns the newline's own position, so the caller still sees
    // that newline.
    return i < t.size() && t[i] == aspa ? i + 1 : i;
}

// Comments become blanks (newlines kept); string and character literals are kept whole, so that a
// "/*" inside a string opens no comment, or blanked too when `textos` says so (a raw string, which
// may span lines, always is).
void Apaga_Comentarios(std::string& t, bool textos) {
    const size_t n = t.size();
    size_t i = 0;
    while (i < n) {
        const char c = t[i];
        if (c == '/' && i + 1 < n && t[i + 1] == '/') {
            // The newline that ends the comment is left in place.
            while (i < n && t[i] != '\n')
                t[i++] = ' ';
        } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
            t[i] = t[i + 1] = ' ';
            i += 2;
            // Newlines inside a block comment are kept so line numbers do not shift. An unclosed
            // comment is blanked up to the end of the text.
            while (i < n && !(t[i] == '*' && i + 1 < n && t[i + 1] == '/')) {
                if (t[i] != '\n')
                    t[i] = ' ';
                ++i;
            }
            if (i < n) {
                t[i] = t[i + 1] = ' ';
                i += 2;
            }
        } else if (c == '"') {
            const std::string_view prefixo = Palavra_Antes(t, i);
            // The whole word before the quote must be one of these prefixes. So `fooR"` gives
            // "fooR" and is read as an ordinary string.
            if (prefixo == "R" || prefixo == "u8R" || prefixo == "uR" || prefixo == "UR" || prefixo == "LR") {
                // A raw string: R"delim( ... )delim"
                const size_t abre = t.find('(', i + 1);
                // With no '(' at all, or a delimiter longer than the 16 characters C++ allows, the
                // quote is taken as no raw string and only it is stepped over.
                if (abre == std::string::npos || abre - i - 1 > 16) {
                    ++i;
                    continue;
                }
                // For `R"x(...)x"` the closing sequence is `)x"`. An unclosed raw string is
                // blanked to the end of the text.
                const std::string fecho = ")" + t.substr(i + 1, abre - i - 1) + "\"";
                const size_t fim = t.find(fecho, abre + 1);
                const size_t depois = fim == std::string::npos ? n : fim + fecho.size();
                for (; i < depois; ++i)  // blanked always: a line of it may start with "#include"
                    if (t[i] != '\n')
                        t[i] = ' ';
                continue;
            }
            i = Fim_Literal(t, i, '"', textos);
        } else if (c == '\'') {
            const std::string_view antes = Palavra_Antes(t, i);
            // A quote after any other word is a digit separator: in 1'000 the word before it is
            // "1". A quote after a non-identifier opens a character literal.
            const bool literal =
                antes.empty() || antes == "u8" || antes == "u" || antes == "U" || antes == "L";
            if (!literal) {  // a digit separator, as in 1'000
                ++i;
                continue;
            }
            i = Fim_Literal(t, i, '\'', textos);
        } else {
            ++i;
        }
    }
}

// Leaves out '\n' on purpose, so callers decide for themselves whether a line end counts as a
// blank.
bool Espaco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Trims both ends and turns each run of blanks into one space. For example, "#  include\t <a>"
// becomes "# include <a>".
std::string Aparada(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && Espaco(s[a]))
        ++a;
    while (b > a && Espaco(s[b - 1]))
        --b;
    std::string r;
    bool espaco = false;
    for (char c : s.substr(a, b - a)) {
        if (Espaco(c)) {
            espaco = true;
            continue;
        }
        if (espaco && !r.empty())
            r += ' ';
        espaco = false;
        r += c;
    }
    return r;
}

// `class QName;`, `struct QName;` and QT_FORWARD_DECLARE_CLASS(QName) in code with no comment
// and no literal.
std::vector<Declaracao> Declaracoes_Qt(const std::string& t, const std::vector<int>& linhas) {
    std::vector<Declaracao> r;
    size_t i = 0;
    while (i < t.size()) {
        if (!Identificador(t[i])) {
            ++i;
            continue;
        }
        size_t fim = i;
        while (fim < t.size() && Identificador(t[fim]))
            ++fim;
        const std::string_view palavra(t.data() + i, fim - i);
        const bool macro = palavra == "QT_FORWARD_DECLARE_CLASS" || palavra == "QT_FORWARD_DECLARE_STRUCT";
        if (palavra == "class" || palavra == "struct" || macro) {
            size_t p = fim;
            while (p < t.size() && (Espaco(t[p]) || t[p] == '\n'))
                ++p;
            if (macro && p < t.size() && t[p] == '(')
                ++p;
            while (p < t.size() && (Espaco(t[p]) || t[p] == '\n'))
                ++p;
            size_t q = p;
            while (q < t.size() && Identificador(t[q]))
                ++q;
            size_t depois = q;
            while (depois < t.size() && (Espaco(t[depois]) || t[depois] == '\n'))
                ++depois;
            if (q > p && t[p] == 'Q' && depois < t.size() && t[depois] == (macro ? ')' : ';'))
                r.push_back(
                    {linhas[i], t.substr(p, q - p), Aparada(std::string_view(t).substr(i, depois + 1 - i))});
        }
        // Jumps past the whole word, so "myclass" or "subclass" is never read as the keyword.
        i = fim;
    }
    return r;
}

}  // namespace

Fonte_Lida Le_Fonte(std::string_view fonte) {
    Texto_Logico logico = Junta_Linhas(fonte);
    // Copied before either blanking, so both copies start from the same joined text and share
    // logico.linhas.
    std::string codigo = logico.texto;
    Apaga_Comentarios(logico.texto, false);
    Apaga_Comentarios(codigo, true);
    Fonte_Lida lida;
    lida.declaracoes = Declaracoes_Qt(codigo, logico.linhas);
    const std::string& t = logico.texto;
    std::vector<Inclusao>& r = lida.inclusoes;
    size_t inicio = 0;
    while (inicio < t.size()) {
        size_t fim = t.find('\n', inicio);
        if (fim == std::string::npos)
            fim = t.size();
        const std::string_view linha(t.data() + inicio, fim - inicio);
        size_t p = 0;
        while (p < linha.size() && Espaco(linha[p]))
            ++p;
        // Only a '#' that is the first non-blank character of a logical line starts a directive;
        // blanks may follow it.
        if (p < linha.size() && linha[p] == '#') {
            ++p;
            while (p < linha.size() && Espaco(linha[p]))
                ++p;
            const std::string_view resto = linha.substr(p);
            // "include" must end its word. So #include_next or #includes is not taken, since the
            // character at index 7 is an identifier character.
            if (resto.starts_with("include") && (resto.size() == 7 || !Identificador(resto[7]))) {
                Inclusao inc;
                // The logical line's first character gives the physical line where the directive
                // starts, even if the directive was continued onto later lines.
                inc.linha = logico.linhas[inicio];
                inc.diretiva = Aparada(linha);
                size_t q = 7;
                while (q < resto.size() && Espaco(resto[q]))
                    ++q;
                // Anything else, such as a macro name, or an opening bracket or quote that is
                // never closed, leaves nome empty. The caller reports that case.
                if (q < resto.size() && (resto[q] == '<' || resto[q] == '"')) {
                    inc.angular = resto[q] == '<';
                    const size_t fecha = resto.find(inc.angular ? '>' : '"', q + 1);
                    if (fecha != std::string_view::npos)
                        inc.nome = std::string(resto.substr(q + 1, fecha - q - 1));
                }
                r.push_back(std::move(inc));
            }
        }
        // Steps past the newline. At the end fim equals the size, so the loop ends.
        inicio = fim + 1;
    }
    return lida;
}

}  // namespace vestrel::camadas
