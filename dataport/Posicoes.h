#pragma once
// Which field each column of a data file holds: the column map that the positions window gives
// when it closes and the import, the photo check and the preview take, the list that the window
// shows (with its rule that marked lines come first), and the positions file
// "<data file>.pos" beside the data file that keeps the choice.

#include "core/Tabela_Campos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vestrel::impexp {

// The column map: column i of the data file feeds field campos[i] (a CLIENTES column, or FOTO1,
// FOTO2, FOTO3, OCORR): the marked lines of the positions list, top down.
struct Mapa_Colunas {
    QStringList campos;
    // The e-mail column holds a name and an address; the name part feeds an empty name.
    bool nomeemailjuntos = false;
    // The e-mail address is copied into an empty name.
    bool NomeEmailiguais = false;
    // The positions window was closed with at least one line in its list.
    bool ajustado = false;
    friend bool operator==(const Mapa_Colunas&, const Mapa_Colunas&) = default;
};

// Path of the positions file of a data file: its final extension replaced by ".pos" (or ".pos"
// appended when its name has none). Case is kept.
QString Caminho_Posicoes(const QString& arquivoDados);
// True when the data file's name holds ".txt" or ".csv", in any case.
bool Extensao_Dados_Valida(const QString& arquivoDados);

struct Linha_Posicao {
    QString texto;
    int16_t indice = 0;  // entry of the field catalogue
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

    // One unmarked line per importable field, in catalogue order (label followed by 20 blanks).
    void Carrega_Lista_Campos(const Catalogo_Campos& catalogo);
    // Marked lines first, each keeping its order among its own kind; moves count as changes.
    void Ordena();
    // The current marked line trades places with the one above / below; then the list is
    // re-sorted as a click on the list does. Nothing happens for an unmarked or missing line.
    void Sobe();
    void Desce();
    // A mark set or cleared by the user on line i, then the re-sorting of a click.
    void Marca(int i, bool marcada);
    void Todos();                                      // every line marked, no current line
    void Nenhum();                                     // every line unmarked
    void Inverter();                                   // every mark reversed, no current line
    void Recarregar(const Catalogo_Campos& catalogo);  // catalogue order, nothing marked

    // The marked lines' fields, top down, into the map (the window's closing); `ajustado` is set
    // when the list has lines. The e-mail switches are left as they are.
    void Grava_Mapa(const Catalogo_Campos& catalogo, Mapa_Colunas& mapa) const;
};

// The two e-mail options as a positions file holds them; unset when the file has no record.
struct Opcoes_Email {
    std::optional<bool> nomeemailjuntos;
    std::optional<bool> NomeEmailiguais;
};

// A positions file has some 42 short lines; anything far bigger is not one.
inline constexpr qint64 Maior_Arquivo_Posicoes = 64 * 1024;

// Reads a positions file into the list (refilled from the catalogue first) and the e-mail
// options, then re-sorts the list; records that name no field or no place of the list are
// skipped. False when the file cannot be read or holds a broken record: the list then holds
// what was read up to it, re-sorted. The file is read by the guarded reader: when it cannot be
// read at all (no regular file, larger than Maior_Arquivo_Posicoes, not allowed) `erro` gets the
// reason and neither the list nor the options change; a broken record leaves `erro` alone.
bool Le_Arquivo_Posicoes(const QString& caminho, const Catalogo_Campos& catalogo, Lista_Posicoes& lista,
                         Opcoes_Email& opcoes, QString* erro = nullptr);
// Writes the list and the options (Windows-1252, CR LF) through a temporary file; "" on
// success, else the reason.
QString Salva_Arquivo_Posicoes(const QString& caminho, const Catalogo_Campos& catalogo,
                               const Lista_Posicoes& lista, const Opcoes_Email& opcoes);

}  // namespace vestrel::impexp
