#pragma once
// Which field each column of a data file holds: the program-wide positions state that the
// positions window writes when it closes and the import and the preview read, the list that
// the window shows (with its rule that marked lines come first), and the positions file
// "<data file>.pos" beside the data file that keeps the choice.

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vestrel::impexp {

struct Posicao {
    int16_t Indice = 0;   // entry of Tabela_Campos, from 1
    int16_t Marcado = 0;  // 1 when the line was marked
};

// Slot i is line i of the list as the window last closed; column i of the data file feeds the
// field of slot i when it is marked (the marked slots come first).
inline std::array<Posicao, 45> Posicao_Campo{};
inline std::array<int16_t, 51> Posicao_Inicio{};
// The e-mail column holds a name and an address; the name part feeds an empty name.
inline bool nomeemailjuntos = false;
// The e-mail address is copied into an empty name.
inline bool NomeEmailiguais = false;

// True once the positions window has been closed with at least one line in its list.
bool Verifica_Ajuste();
// Back to the state at start (tests and a fresh run).
void Limpa_Posicoes();

// Path of the positions file of a data file: its final extension replaced by ".pos" (or ".pos"
// appended when its name has none). Case is kept.
QString Caminho_Posicoes(const QString& arquivoDados);
// True when the data file's name holds ".txt" or ".csv", in any case.
bool Extensao_Dados_Valida(const QString& arquivoDados);

struct Linha_Posicao {
    QString texto;
    int16_t indice = 0;  // entry of Tabela_Campos
    bool marcada = false;
    friend bool operator==(const Linha_Posicao&, const Linha_Posicao&) = default;
};

// The list of the positions window, without widgets.
class Lista_Posicoes {
public:
    QList<Linha_Posicao> linhas;
    int atual = -1;  // current line; -1 when none
    // Set by every change since the list was loaded; decides whether closing writes the file.
    bool alterada = false;

    // One unmarked line per importable field, in table order (label followed by 20 blanks).
    void Carrega_Lista_Campos();
    // Marked lines first, each keeping its order among its own kind; moves count as changes.
    void Ordena();
    // The current marked line trades places with the one above / below; then the list is
    // re-sorted as a click on the list does. Nothing happens for an unmarked or missing line.
    void Sobe();
    void Desce();
    // A mark set or cleared by the user on line i, then the re-sorting of a click.
    void Marca(int i, bool marcada);
    void Todos();      // every line marked, no current line
    void Nenhum();     // every line unmarked
    void Inverter();   // every mark reversed, no current line
    void Recarregar(); // table order, nothing marked

    // Copies the list into Posicao_Campo and Posicao_Inicio (the window's closing).
    void Grava_Estado() const;
};

// The two e-mail options as a positions file holds them; unset when the file has no record.
struct Opcoes_Email {
    std::optional<bool> nomeemailjuntos;
    std::optional<bool> NomeEmailiguais;
};

// Reads a positions file into the list (refilled from the field table first) and the e-mail
// options, then re-sorts the list; records that name no field or no place of the list are
// skipped. False when the file cannot be read or holds a broken record: the list then holds
// what was read up to it, re-sorted.
bool Le_Arquivo_Posicoes(const QString& caminho, Lista_Posicoes& lista, Opcoes_Email& opcoes);
// Writes the list and the options (Windows-1252, CR LF) through a temporary file; "" on
// success, else the reason.
QString Salva_Arquivo_Posicoes(const QString& caminho, const Lista_Posicoes& lista, const Opcoes_Email& opcoes);

}  // namespace vestrel::impexp
