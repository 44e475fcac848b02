/*
 * Holds the source tree to the layer table. Verifica_Camadas first maps the installed Qt headers
 * to their modules and checks the table itself: every folder an entry may include must be listed,
 * and the allowed edges must form no cycle. It then reads each product source. The file's folder
 * must be in the table. A layer marked so_erro_do_banco may not name db:: types other than
 * ErroBanco, nor take in or rename that namespace. Only core/db may name VESTREL_CAMADA_BANCO. Qt
 * includes and Q-class declarations must come from allowed modules. Includes of our own files must
 * target allowed folders, and each such folder-to-folder edge goes into a graph whose cycles are
 * reported last. Every breach becomes a Quebra, which Formata prints.
 */
#include "Verifica_Camadas.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "Inclusoes.h"
#include "Tabela_Camadas.h"

namespace fs = std::filesystem;

namespace vestrel::camadas {

namespace {

// Only files with these extensions are read; CMake files, forms and the like are ignored.
const std::set<std::string> extensoes = {".cpp", ".h",   ".hpp", ".cc",  ".cxx",
                                         ".hh",  ".hxx", ".inl", ".ipp", ".c"};

// Joins the items with ", " for the messages, or returns "none" when there are none.
std::string Lista(const std::vector<std::string_view>& itens) {
    if (itens.empty())
        return "none";
    std::string r;
    for (std::string_view i : itens) {
        if (!r.empty())
            r += ", ";
        r += i;
    }
    return r;
}

std::string Descreve(const Camada& c) {
    return std::string(c.pasta) + " (" + std::string(c.papel) + ")";
}

// Class header name -> the Qt modules whose folder holds it, read from the installed headers.
class Modulos_Qt {
public:
    // Each subfolder whose name starts with "Qt" is a module, and each file in it maps its name to
    // that module. One name can map to several modules. Iteration errors go into erro rather than
    // throwing, and a folder that yields no QtCore or no QString is then refused with an
    // exception.
    explicit Modulos_Qt(const fs::path& pasta) : pasta_(pasta) {
        std::error_code erro;
        for (const fs::directory_entry& modulo : fs::directory_iterator(pasta, erro)) {
            const std::string nome = modulo.path().filename().string();
            if (!nome.starts_with("Qt") || !modulo.is_directory())
                continue;
            modulos_.insert(nome);
            for (const fs::directory_entry& cabecalho : fs::directory_iterator(modulo.path(), erro))
                if (!cabecalho.is_directory())
                    cabecalhos_[cabecalho.path().filename().string()].push_back(nome);
        }
        if (!modulos_.contains("QtCore") || !cabecalhos_.contains("QString"))
            throw std::runtime_error("no Qt headers in " + pasta.string() +
                                     " (the folder that holds QtCore/ and QtWidgets/)");
    }

    // The modules a header name may come from; empty when it is not Qt's.
    std::vector<std::string> De(const std::string& nome) const {
        // "QtWidgets/QWidget" has two parts, and its first is a module, so the result is
        // {"QtWidgets"}. A single part such as "QWidget" is looked up among the header files,
        // which also serves the class names of declarations. "vector", or "x/y.h" whose first part
        // is no module, gives an empty result. A leading folder named like pasta_ ("qt6") is
        // dropped first.
        fs::path p = fs::path(nome).lexically_normal();
        if (p.begin() != p.end() && *p.begin() == pasta_.filename())  // <qt6/QtWidgets/QWidget>
            p = p.lexically_relative(*p.begin());
        const std::string primeiro = p.begin() == p.end() ? std::string() : p.begin()->string();
        if (std::distance(p.begin(), p.end()) > 1)
            return modulos_.contains(primeiro) ? std::vector<std::string>{primeiro}
                                               : std::vector<std::string>{};
        const auto it = cabecalhos_.find(primeiro);
        return it == cabecalhos_.end() ? std::vector<std::string>{} : it->second;
    }

private:
    fs::path pasta_;
    std::set<std::string> modulos_;
    std::unordered_map<std::string, std::vector<std::string>> cabecalhos_;
};

// A relative, non-empty path that does not climb out of the top. After lexically_normal a ".." can
// only remain at the front, so checking the first part is enough.
bool Dentro(const fs::path& relativo) {
    return !relativo.empty() && relativo.begin() != relativo.end() && *relativo.begin() != ".." &&
           !relativo.is_absolute();
}

// The path needs at least a folder and a file, and its first part must be the top folder of a
// table entry or of an excluded folder. So "core/X.h" passes while "X.h" and "boost/x.hpp" do not.
bool Pasta_Do_Topo(const fs::path& relativo) {
    if (std::distance(relativo.begin(), relativo.end()) < 2)
        return false;
    const std::string topo = relativo.begin()->string();
    for (const Camada& c : Tabela_Camadas())
        if (fs::path(c.pasta).begin()->string() == topo)
            return true;
    for (std::string_view f : Pastas_Fora_Do_Produto())
        if (f == topo)
            return true;
    return false;
}

// The file of ours an include names, relative to the top, or empty when it names none: a quoted
// name is looked up beside the including file first, then from the top (the include folder the
// build gives every library); an angled one from the top only.
fs::path Arquivo_Nosso(const fs::path& raiz, const fs::path& pasta, const Inclusao& inc) {
    const fs::path do_topo = fs::path(inc.nome).lexically_normal();
    if (!inc.angular) {
        const fs::path ao_lado = (pasta / inc.nome).lexically_normal();
        if (Dentro(ao_lado) && fs::is_regular_file(raiz / ao_lado))
            return ao_lado;
        if (Dentro(do_topo) && fs::is_regular_file(raiz / do_topo))
            return do_topo;
        // A quoted "./" or "../" name is ours even when the file is missing, and is placed beside
        // the including file.
        if ((inc.nome.starts_with("../") || inc.nome.starts_with("./")) && Dentro(ao_lado))
            return ao_lado;
    } else if (Dentro(do_topo) && fs::is_regular_file(raiz / do_topo)) {
        return do_topo;
    }
    // A header of ours that is not there (yet): its folder is still plain from its path.
    if (Dentro(do_topo) && Pasta_Do_Topo(do_topo))
        return do_topo;
    // Empty means not ours; the caller then tries the Qt modules and then sqlite3.h.
    return {};
}

// Whether one of the modules a Qt name may come from is one the folder may use.
bool Permitido(const std::vector<std::string_view>& permitidos, const std::vector<std::string>& modulos) {
    // Passes if any one of the modules is allowed, so a header found in two modules needs only one
    // of them.
    return std::any_of(modulos.begin(), modulos.end(), [&](const std::string& m) {
        return std::find(permitidos.begin(), permitidos.end(), m) != permitidos.end();
    });
}

// The code of a source with its comments and its text and character literals blanked out (line
// ends kept, so lines still count), as the compiler reads it.
std::string Codigo_Sem_Texto(std::string_view fonte) {
    // Works on the raw text, so backslash-newlines stay and Palavras skips them. A raw string is
    // recognised only with a bare R that no identifier character precedes. A quote right after a
    // hex digit is taken as a separator, as in 1'000 or 0xFF'FF, and is not a literal.
    std::string r(fonte);
    size_t i = 0;
    const size_t n = fonte.size();
    auto apaga = [&](size_t de, size_t ate) {
        for (size_t k = de; k < ate && k < n; ++k)
            if (r[k] != '\n')
                r[k] = ' ';
    };
    auto identificador = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while (i < n) {
        const char c = fonte[i];
        if (c == '/' && i + 1 < n && fonte[i + 1] == '/') {
            size_t fim = fonte.find('\n', i);
            fim = fim == std::string_view::npos ? n : fim;
            apaga(i, fim);
            i = fim;
        } else if (c == '/' && i + 1 < n && fonte[i + 1] == '*') {
            size_t fim = fonte.find("*/", i + 2);
            fim = fim == std::string_view::npos ? n : fim + 2;
            apaga(i, fim);
            i = fim;
        } else if (c == 'R' && i + 1 < n && fonte[i + 1] == '"' && (i == 0 || !identificador(fonte[i - 1]))) {
            const size_t abre = fonte.find('(', i + 2);
            if (abre == std::string_view::npos) {
                ++i;
                continue;
            }
            const std::string fecho = ")" + std::string(fonte.substr(i + 2, abre - i - 2)) + "\"";
            size_t fim = fonte.find(fecho, abre);
            fim = fim == std::string_view::npos ? n : fim + fecho.size();
            apaga(i, fim);
            i = fim;
        } else if (c == '"' ||
                   (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(fonte[i - 1]))))) {
            // A text or character literal (a digit separator, as in 1'000, is not one).
            size_t k = i + 1;
            // A backslash steps over two characters, so an escaped quote does not end the literal.
            // An unclosed one stops at its line end. The blanking then runs through the closing
            // quote, and apaga keeps any newline it meets.
            while (k < n && fonte[k] != c && fonte[k] != '\n')
                k += fonte[k] == '\\' ? 2 : 1;
            apaga(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return r;
}

// A source as the compiler reads its words: names, "::" and single marks, each with the line it
// starts on (comments and literals already blanked, spaces and line ends between them skipped).
struct Palavra {
    std::string texto;
    int linha;
};

// Turns the text into tokens. Each identifier is one token, "::" is one token, and every other
// non-blank character is a token of its own. So "vestrel :: db ::Conexao" and
// "vestrel::db::Conexao" both give vestrel, ::, db, ::, Conexao. A single ':' stays a mark of its
// own.
std::vector<Palavra> Palavras(const std::string& codigo) {
    std::vector<Palavra> r;
    auto identificador = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    int linha = 1;
    for (size_t i = 0; i < codigo.size();) {
        const char c = codigo[i];
        if (c == '\n') {
            ++linha;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c)) ||
                   (c == '\\' && i + 1 < codigo.size() && codigo[i + 1] == '\n')) {
            ++i;
        } else if (identificador(c)) {
            size_t fim = i;
            while (fim < codigo.size() && identificador(codigo[fim]))
                ++fim;
            r.push_back({codigo.substr(i, fim - i), linha});
            i = fim;
        } else if (c == ':' && i + 1 < codigo.size() && codigo[i + 1] == ':') {
            r.push_back({"::", linha});
            i += 2;
        } else {
            r.push_back({std::string(1, c), linha});
            ++i;
        }
    }
    return r;
}

// The names of a path up to the `;` that ends it, from word `i` on: "vestrel::db".
std::string Caminho_Ate_Ponto_E_Virgula(const std::vector<Palavra>& p, size_t i, bool& tem_db) {
    std::string r;
    tem_db = false;
    for (; i < p.size() && p[i].texto != ";"; ++i) {
        r += p[i].texto;
        tem_db = tem_db || p[i].texto == "db";
    }
    return r;
}

// What a source that may not use the database layer says of it, however spelt: the layer's types
// (`db::Recordset`, `vestrel :: db ::Conexao`, `using db::Conexao`), the error aside; its
// namespace taken in whole (`using namespace vestrel::db`) or renamed (`namespace b = db`), which
// would let its types go unnamed. The line and what was said, for each.
std::vector<std::pair<int, std::string>> Usos_Do_Banco(std::string_view fonte) {
    std::vector<std::pair<int, std::string>> r;
    const std::vector<Palavra> p = Palavras(Codigo_Sem_Texto(fonte));
    auto nome = [](const std::string& t) {
        return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_');
    };
    for (size_t i = 0; i < p.size(); ++i) {
        const std::string& t = p[i].texto;
        // Fires at the "db" token wherever it sits, so "vestrel::db::Conexao" is caught as
        // db::Conexao. "db::ErroBanco" is the only such name let through. A "db" that is not
        // followed by :: and a name is not reported.
        if (t == "db" && i + 2 < p.size() && p[i + 1].texto == "::" && nome(p[i + 2].texto)) {
            if (p[i + 2].texto != "ErroBanco")
                r.emplace_back(p[i].linha, "db::" + p[i + 2].texto);
        } else if (t == "using" && i + 1 < p.size() && p[i + 1].texto == "namespace") {
            bool tem_db = false;
            const std::string caminho = Caminho_Ate_Ponto_E_Virgula(p, i + 2, tem_db);
            if (tem_db)
                r.emplace_back(p[i].linha, "using namespace " + caminho);
        } else if (t == "namespace" && i + 3 < p.size() && nome(p[i + 1].texto) && p[i + 2].texto == "=") {
            bool tem_db = false;
            const std::string caminho = Caminho_Ate_Ponto_E_Virgula(p, i + 3, tem_db);
            if (tem_db)
                r.emplace_back(p[i].linha, "namespace " + p[i + 1].texto + " = " + caminho);
        }
    }
    return r;
}

// The definition the build gives only to the libraries allowed to use the database layer, which
// lets its headers compile: no source of the product names it but the layer's own headers.
constexpr std::string_view porta_do_banco = "VESTREL_CAMADA_BANCO";

// Compares whole tokens of the blanked code. So the word inside a comment or a string, or a longer
// name that merely contains it, is not counted.
std::vector<int> Linhas_Da_Porta(std::string_view fonte) {
    std::vector<int> r;
    for (const Palavra& p : Palavras(Codigo_Sem_Texto(fonte)))
        if (p.texto == porta_do_banco)
            r.push_back(p.linha);
    return r;
}

// Matches the bare name or any path that ends in "/sqlite3.h".
bool Sqlite(const std::string& nome) {
    return nome == "sqlite3.h" || nome.ends_with("/sqlite3.h");
}

// The first include that created a folder-to-folder edge, kept so a cycle message can point at it.
struct Aresta {
    std::string arquivo;
    int linha;
    std::string diretiva;
};
using Grafo = std::map<std::string, std::map<std::string, Aresta>>;

// Every cycle of the graph, each once, shortest first from each folder.
std::vector<std::vector<std::string>> Ciclos(const Grafo& grafo) {
    std::vector<std::vector<std::string>> r;
    std::set<std::vector<std::string>> vistos;
    for (const auto& [origem, _] : grafo) {
        std::map<std::string, std::string> anterior;
        std::deque<std::string> fila = {origem};
        bool achou = false;
        while (!fila.empty() && !achou) {
            const std::string u = fila.front();
            fila.pop_front();
            const auto it = grafo.find(u);
            if (it == grafo.end())
                continue;
            for (const auto& [v, __] : it->second) {
                if (v == origem) {
                    anterior[origem] = u;
                    achou = true;
                    break;
                }
                if (!anterior.contains(v)) {
                    anterior[v] = u;
                    fila.push_back(v);
                }
            }
        }
        if (!achou)
            continue;
        std::vector<std::string> ciclo = {origem};
        for (std::string u = anterior[origem]; u != origem; u = anterior[u])
            ciclo.push_back(u);
        // Walking anterior goes backwards. For a→b→c→a the walk from a gives {a, c, b}, and
        // reversing all but the first element gives {a, b, c}. A self-edge a→a gives {a}.
        std::reverse(ciclo.begin() + 1, ciclo.end());
        std::vector<std::string> chave = ciclo;
        std::rotate(chave.begin(), std::min_element(chave.begin(), chave.end()), chave.end());
        if (vistos.insert(chave).second)
            r.push_back(ciclo);
    }
    return r;
}

// {a, b, c} becomes "a -> b -> c -> a". The cycles come from Ciclos, which always puts the origin
// in them.
std::string Caminho(const std::vector<std::string>& ciclo) {
    std::string r;
    for (const std::string& p : ciclo)
        r += p + " -> ";
    return r + ciclo.front();
}

// The table itself: every folder it names is in it, and it allows no cycle.
void Confere_Tabela(std::vector<Quebra>& quebras) {
    const std::string fonte = "scripts/camadas/Tabela_Camadas.cpp";
    Grafo grafo;
    for (const Camada& c : Tabela_Camadas()) {
        for (std::string_view d : c.inclui) {
            if (!Camada_Da_Pasta(d))
                quebras.push_back({fonte,
                                   0,
                                   {},
                                   "the table lets " + std::string(c.pasta) + " include " + std::string(d) +
                                       ", a folder it does not list"});
            grafo[std::string(c.pasta)][std::string(d)] = {};
        }
    }
    for (const auto& ciclo : Ciclos(grafo))
        quebras.push_back({fonte, 0, {}, "the table allows a cycle: " + Caminho(ciclo)});
}

// Skips hidden folders, any folder holding CMakeCache.txt at any depth, top folders starting with
// "build", and the top folders listed as outside the product. disable_recursion_pending keeps the
// iterator out of them. The paths are relative to raiz and sorted, so the breaches come in a
// stable order.
std::vector<fs::path> Fontes_Do_Produto(const fs::path& raiz) {
    std::vector<fs::path> r;
    fs::recursive_directory_iterator it(raiz, fs::directory_options::skip_permission_denied), fim;
    for (; it != fim; ++it) {
        const fs::path& p = it->path();
        const std::string nome = p.filename().string();
        if (it->is_directory()) {
            const bool topo = it.depth() == 0;
            bool fora = nome.starts_with(".") || fs::exists(p / "CMakeCache.txt") ||
                        (topo && nome.starts_with("build"));
            for (std::string_view f : Pastas_Fora_Do_Produto())
                fora = fora || (topo && nome == f);
            if (fora)
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && extensoes.contains(p.extension().string()))
            r.push_back(p.lexically_relative(raiz));
    }
    std::sort(r.begin(), r.end());
    return r;
}

}  // namespace

Resultado Verifica_Camadas(const fs::path& raiz, const fs::path& pasta_qt) {
    const Modulos_Qt qt(pasta_qt);
    // Refuses a raiz that holds none of the table's folders.
    if (std::none_of(Tabela_Camadas().begin(), Tabela_Camadas().end(),
                     [&](const Camada& c) { return fs::is_directory(raiz / c.pasta); }))
        throw std::runtime_error(raiz.string() +
                                 " is not the top of the tree: it holds no folder of the layer table");
    Resultado r;
    Confere_Tabela(r.quebras);
    Grafo grafo;
    for (const fs::path& arquivo : Fontes_Do_Produto(raiz)) {
        ++r.arquivos;
        const std::string nome = arquivo.generic_string();
        const fs::path pasta = arquivo.parent_path();
        // The file's folder must be exactly a table entry; a file in "register/sub" fails even
        // though "register" is listed.
        const Camada* camada = Camada_Da_Pasta(pasta.generic_string());
        if (!camada) {
            r.quebras.push_back({nome,
                                 0,
                                 {},
                                 (pasta.empty() ? std::string("the top of the tree")
                                                : "the folder " + pasta.generic_string()) +
                                     " is not in the layer table (scripts/camadas/Tabela_Camadas.cpp): "
                                     "say there what it is and what it may include"});
            continue;
        }
        // Read in binary so the bytes are as written; Espaco treats a stray '\r' as a blank.
        std::ifstream entrada(raiz / arquivo, std::ios::binary);
        std::stringstream conteudo;
        conteudo << entrada.rdbuf();
        const Fonte_Lida lida = Le_Fonte(conteudo.str());
        if (camada->so_erro_do_banco) {
            for (const auto& [linha, uso] : Usos_Do_Banco(conteudo.str()))
                r.quebras.push_back(
                    {nome, linha, uso,
                     Descreve(*camada) +
                         (uso.starts_with("db::") ? " may not name the database layer's " + uso
                                                  : " may not take in the database layer's namespace") +
                         ": it reaches the register through core's rules, the current selection "
                         "(core/Selecao.h) and core's view of its rows (core/Leitor_Selecao.h); of "
                         "core/db it names only the error it catches, db::ErroBanco"});
        }
        // Only core/db's own files may name the definition.
        if (camada->pasta != "core/db") {
            for (int linha : Linhas_Da_Porta(conteudo.str()))
                r.quebras.push_back({nome, linha, std::string(porta_do_banco),
                                     Descreve(*camada) + " may not name " + std::string(porta_do_banco) +
                                         ": the build gives it to the libraries allowed to use the database "
                                         "layer (core, dataport), and to no other"});
        }
        for (const Declaracao& d : lida.declaracoes) {
            const std::vector<std::string> modulos = qt.De(d.classe);
            // A declaration passes when its module is among the layer's Qt modules or among those
            // it may only declare. A name found in no Qt folder is not checked.
            if (!modulos.empty() && !Permitido(camada->qt, modulos) && !Permitido(camada->declara, modulos))
                r.quebras.push_back({nome, d.linha, d.diretiva,
                                     Descreve(*camada) + " may not use " + modulos.front() +
                                         ", not even by declaring its class; its Qt modules are " +
                                         Lista(camada->qt)});
        }
        for (const Inclusao& inc : lida.inclusoes) {
            ++r.inclusoes;
            auto quebra = [&](std::string regra) {
                r.quebras.push_back({nome, inc.linha, inc.diretiva, std::move(regra)});
            };
            // Set by Le_Fonte when the include names no bracket or quote, as with a macro.
            if (inc.nome.empty()) {
                quebra("an #include names its header literally, so that the layering can be checked");
                continue;
            }
            const fs::path nosso = Arquivo_Nosso(raiz, pasta, inc);
            if (!nosso.empty()) {
                const std::string destino = nosso.parent_path().generic_string();
                // An include within the same folder is always allowed and adds no edge.
                if (destino == camada->pasta)
                    continue;
                const Camada* outra = Camada_Da_Pasta(destino);
                if (!outra) {
                    quebra(Descreve(*camada) + " may include only folders of the product, and " +
                           (destino.empty() ? std::string("the top of the tree") : destino) + " is not one");
                    continue;
                }
                // try_emplace keeps the first include seen for each folder pair, which is the one
                // the cycle message cites. A forbidden edge is recorded too, so it still takes
                // part in cycles.
                grafo[std::string(camada->pasta)].try_emplace(destino, Aresta{nome, inc.linha, inc.diretiva});
                if (std::find(camada->inclui.begin(), camada->inclui.end(), destino) == camada->inclui.end())
                    quebra(Descreve(*camada) + " may not include " + Descreve(*outra) + "; it may include " +
                           Lista(camada->inclui));
                continue;
            }
            // Not ours: a Qt header is checked against the layer's Qt modules. Any other header is
            // checked only for sqlite3.h, and passes otherwise.
            const std::vector<std::string> modulos = qt.De(inc.nome);
            if (!modulos.empty()) {
                if (!Permitido(camada->qt, modulos))
                    quebra(Descreve(*camada) + " may not use " + modulos.front() + "; its Qt modules are " +
                           Lista(camada->qt));
                continue;
            }
            if (Sqlite(inc.nome) && !camada->sqlite)
                quebra(Descreve(*camada) +
                       " may not include the SQLCipher C API: only the database layer (core/db) speaks SQL");
        }
    }
    for (const auto& ciclo : Ciclos(grafo)) {
        std::string regra = "the product's folders must not include each other in a cycle: " + Caminho(ciclo);
        for (size_t i = 0; i < ciclo.size(); ++i) {
            // The modulo closes the cycle back to its first folder. Every consecutive pair is in
            // the graph, because Ciclos walked only its edges.
            const Aresta& a = grafo.at(ciclo[i]).at(ciclo[(i + 1) % ciclo.size()]);
            regra += "; " + ciclo[i] + " -> " + ciclo[(i + 1) % ciclo.size()] + " at " + a.arquivo + ":" +
                     std::to_string(a.linha);
        }
        const Aresta& primeira = grafo.at(ciclo[0]).at(ciclo[1 % ciclo.size()]);
        // The breach is filed at the file and line of the cycle's first edge. For a self-cycle, 1
        // % 1 is 0 and the edge is ciclo[0] to itself.
        r.quebras.push_back({primeira.arquivo, primeira.linha, primeira.diretiva, regra});
    }
    return r;
}

std::string Formata(const Quebra& q) {
    std::string r = q.arquivo;
    if (q.linha > 0)
        r += ":" + std::to_string(q.linha);
    r += ": ";
    if (!q.diretiva.empty())
        r += q.diretiva + ": ";
    return r + q.regra;
}

}  // namespace vestrel::camadas
