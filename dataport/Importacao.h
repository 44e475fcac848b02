#pragma once
// The import: one new person (a CLIENTES row) for every non-blank line of a separated text
// file, with the columns fed into the fields the column map names, the photos copied into
// the database's photo folder, and every person put into one group (chosen or created). The
// whole import is one transaction: it is stored whole or not at all, photos included. The photos
// wait in a work folder (Fotos_Importadas, core/Fotos_Sem_Pessoa.h) and take their names once the
// people are committed; photo files that stood at the numbers the import gives go first.

#include "core/Declara_Banco.h"
#include "dataport/Posicoes.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace vestrel::impexp {

struct Opcoes_Importacao {
    QString arquivo;          // the data file
    QString separador;        // the column separator (may be empty or longer than one character)
    bool criarGrupo = false;  // put everyone into the group named `nomeGrupo` (made when missing)
    QString nomeGrupo;
    int16_t grupo = 0;       // otherwise this group (0: none)
    bool maiusculo = false;  // names in the capitals the register keeps (Maiusculas_Win1252)
    bool truncar = true;     // long values cut and logged; otherwise the import stops on them
    QString pastaFotos;      // where photos are copied to
    QDate hoje;              // the registration date of the new people
    // The open register's field catalogue: the messages name each field by its title in it, as
    // the positions window shows it (Titulo_Campo).
    Catalogo_Campos catalogo = Catalogo_Campos::Padrao();
};

struct Avisos_Importacao {
    std::function<void(const QString&)> log;  // one line of the result log
    std::function<void(int)> gravados;        // people stored so far
};

// A fault that stops the import; everything it did is undone. `campo` and `valor` are the
// field and value handled last in the line being read (empty before its first field), `linha`
// the person being read (the stored count plus one; the file's line for a refused value).
class Erro_Importacao : public std::runtime_error {
public:
    Erro_Importacao(const QString& descricao, const QString& campo, const QString& valor, int linha)
        : std::runtime_error(descricao.toStdString()),
          descricao_(descricao),
          campo_(campo),
          valor_(valor),
          linha_(linha) {}
    // A refusal of the whole data file before any line is read (a text encoding the program
    // does not read): its message is the description alone.
    static Erro_Importacao Recusa_Arquivo(const QString& descricao) {
        Erro_Importacao erro(descricao, QString(), QString(), 0);
        erro.propria_ = true;
        return erro;
    }
    // A refusal of a value whose description says all (the line of the file, the field, what is
    // wrong with it and that nothing was stored): its message is the description alone.
    static Erro_Importacao Recusa_Valor(const QString& descricao, const QString& campo, const QString& valor,
                                        int linha) {
        Erro_Importacao erro(descricao, campo, valor, linha);
        erro.propria_ = true;
        return erro;
    }
    const QString& Descricao() const { return descricao_; }
    const QString& Campo() const { return campo_; }
    const QString& Valor() const { return valor_; }
    int Linha() const { return linha_; }
    // The four-line message of the import's error box (the description alone for a refusal).
    QString Mensagem() const;

private:
    QString descricao_, campo_, valor_;
    int linha_;
    bool propria_ = false;
};

enum class Fim_Importacao {
    Concluida,        // committed
    Arquivo_Ausente,  // the data file does not exist: nothing stored ("Arquivo não existe.")
};

// Runs the import on `banco` with the column map chosen in the positions window.
// Returns how it ended and the number of people stored in `gravados`; throws Erro_Importacao
// after undoing everything (rows, group and copied photos). An import that stores nothing
// (refused or undone) ends its log with Aviso_Nada_Gravado. A file read as UTF-8 with broken
// characters stores nothing: it is read to its end and refused with every line that holds one;
// every line refused (broken characters, values the register cannot hold) is written to the log
// as it is read, and the refusal names the first ones and says that the log holds them all.
Fim_Importacao Importar_Arquivo(const db::Conexao& banco, const Mapa_Colunas& mapa,
                                const Opcoes_Importacao& opcoes, const Avisos_Importacao& avisos,
                                int& gravados);

// The last line of the log of an import that stored nothing: that nothing was stored, and, when
// `grupoNovo` names the group the import had made, that the group was not created.
QString Aviso_Nada_Gravado(const QString* grupoNovo = nullptr);

// True when a column of the map feeds a photo.
bool Vai_Importar_Foto(const Mapa_Colunas& mapa);

}  // namespace vestrel::impexp
