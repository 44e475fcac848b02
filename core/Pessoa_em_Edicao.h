#pragma once
// The person on the main window's screen as a value, with the rules of editing her and no
// widget: the person as read or saved, as edited, her memberships, whether she is new, shown and
// changed, and her number. The window sets one field per box change, asks Verifica before a
// save and shows the message of its outcome, then asks Salva; it shows what this value holds.
// A saved person's memberships and mark are written at once (Entra_Grupo, Sai_Grupo,
// Alterna_Marca); a new person's wait for her Save, which writes them with her row. Every write
// on a saved person (Salva, Exclui, the memberships, the mark, her photo files) is made on her
// row or not at all (Escreve_na_Pessoa_Lida, core/Pessoa.h): when another program deleted her
// since, or gave her number to someone else, it says so (Excluida, Alterada_por_Outro) and
// writes nothing. Salva writes only the fields edited here, so what another program changed of
// her meanwhile stays; a field both changed stops it (Em_Conflito) with the edits kept, over her
// row as stored now, so that the next Salva writes them. Database errors are thrown as
// db::ErroBanco and leave the value as it was.
//
//   Pessoa_em_Edicao e;
//   e.Nova(Pessoa_Nova(Padroes_Pessoa), false, {});
//   e.Define_Texto(QStringLiteral("nome"), QStringLiteral("ANA"));
//   if (e.Verifica(Db_Atual, {}) == Falha_Edicao::Nenhuma)
//       e.Salva(Db_Atual, Pasta_Fotos);   // then the window's selection takes her in (Entra_Pessoa)

#include "core/Declara_Banco.h"
#include "core/Pessoa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vestrel {

class Selecao;

// What stops a Save, in the order Verifica looks.
enum class Falha_Edicao {
    Nenhuma,
    Nome_Vazio,            // "Preencha o nome obrigatóriamente."
    Nome_Existe,           // another person has the name, and the settings forbid it
    Nome_Existe_Pergunta,  // another person has the name: the operator is asked
    Matricula_Existe,      // another person has the registration number
    Data_Nascimento,       // the birth date box holds something that is no date
    Data_Adesao,           // so does the joining date box
    Cep,                   // a postal code typed but not whole
};

// The settings the checks follow.
struct Regras_Edicao {
    bool repetir_nome = false;       // a repeated name is allowed once the operator agrees
    bool repetir_matricula = false;  // a repeated registration number is allowed
};

// A date box's text: blank, a date, or something that is no date.
struct Data_Digitada {
    enum class Estado { Vazia, Valida, Errada };
    QString texto;
    Estado estado = Estado::Vazia;
    std::optional<QDate> data;  // set when Valida

    // The text of a dd/mm/yyyy box ("  /  /    " when blank).
    static Data_Digitada De(const QString& texto);
    static Data_Digitada De(const std::optional<QDate>& data);
};

class Pessoa_em_Edicao {
public:
    // ---- what is on screen ----
    bool Mostrada() const { return mostrada_; }
    bool Nova() const { return mostrada_ && nova_; }
    // Edits not yet saved (never while read-only).
    bool Alterada() const { return alterada_; }
    // The person's number; none for a new person or when nobody was shown.
    std::optional<qint32> Numero() const { return nova_ || !lida_ ? std::nullopt : lida_->numero; }
    // The person as last read or saved (none for a new one).
    const std::optional<Pessoa>& Guardada() const { return lida_; }
    // The person with the edits (what a Save would write).
    const Pessoa& Editada() const { return editada_; }
    const QList<int>& Grupos() const { return grupos_; }
    bool Marcada() const { return editada_.sel; }
    // What the boxes of the dates and of the postal code show.
    const Data_Digitada& Nascimento() const { return nascimento_; }
    const Data_Digitada& Adesao() const { return adesao_; }
    const QString& Texto_Cep() const { return cep_; }

    // ---- what is shown ----
    // A person read from the register, with her memberships: nothing changed.
    void Mostra(const Pessoa& lida, QList<int> grupos);
    // A new person from the defaults, her mark and the groups she starts in.
    void Nova(const Pessoa& padrao, bool marcada, QList<int> grupos);
    // The boxes hidden (nothing to save); the person read stays known.
    void Esconde();
    // The boxes shown again over the same person (none when there is nobody).
    void Reaparece() { mostrada_ = nova_ || lida_.has_value(); }
    // Nobody: after a delete.
    void Esquece();
    // In read-only mode no edit counts as a change.
    void Somente_Leitura(bool somenteLeitura);
    // The edits given up: nothing left to save.
    void Descarta_Alteracoes() { alterada_ = false; }

    // ---- edits, one field each ----
    // A text column (nome, matricula, telefone1, campo1 ...).
    void Define_Texto(const QString& coluna, const QString& texto);
    // A date column (dtnascimento, dtadesao) from its box's text.
    void Define_Data(const QString& coluna, const QString& texto);
    // The postal code from its box: stored whole or not at all; a stored value the box cannot
    // show is kept until the box changes.
    void Define_Cep(const QString& texto);
    // A choice of a list (sexo, logradouro): none keeps the value as read, which the list may
    // not hold.
    void Define_Escolha(const QString& coluna, const std::optional<QString>& texto);
    // The mark box clicked: an edit, saved with the person.
    void Define_Marca(bool marcada);

    // ---- Save ----
    // What stops a Save, if anything. `nomeAceito`: the operator agreed to a repeated name.
    // A date written with a two-digit year is completed in its text.
    Falha_Edicao Verifica(const db::Conexao& banco, const Regras_Edicao& regras, bool nomeAceito = false);
    // Saves the person (Verifica first). A new person gets her number, her row and her
    // memberships; a saved one the fields edited since she was read, over what another program
    // changed of her other fields meanwhile, which is then what she holds (Grava_Alteracoes,
    // core/Pessoa.h). Refused, nothing written: Excluida, Alterada_por_Outro (she is to be shown
    // again as stored), Em_Conflito (another program changed a field edited here: Conflitos()
    // names them; the edits stay, now over her row as stored, so that the next Salva writes them
    // over the other program's values). An empty phone is stored as "0". `pastaFotos`:
    // the register's photo folder, where photos left for the number a new person gets are cleared
    // first. The selection the window shows is not touched: the window tells it a new person
    // joined (Selecao::Entra_Pessoa).
    Resultado_Gravacao Salva(const db::Conexao& banco, const QString& pastaFotos);
    // The columns of the last Salva refused as Em_Conflito (empty after any other outcome).
    const QStringList& Conflitos() const { return conflitos_; }

    // Deletes the saved person (memberships, occurrences, row, then her photo files in
    // `pastaFotos`), when her row is still the one read; then nobody is shown. `fotos`: the
    // photo files removed. When `selecao` (the selection the window shows) has her under its
    // cursor, her row is deleted through it, by its row number, and she leaves it (a hole its
    // moves skip). Refused (Excluida, Alterada_por_Outro): nothing deleted, she stays shown.
    Resultado_Gravacao Exclui(const db::Conexao& banco, const QString& pastaFotos, Selecao* selecao = nullptr,
                              int* fotos = nullptr);

    // ---- memberships, mark and photos ----
    // Enters the group: at once for a saved person, in her list alone for a new one. Nothing
    // when she already is in it.
    Resultado_Gravacao Entra_Grupo(const db::Conexao& banco, int grupo);
    // Leaves the group (nothing when she is not in it).
    Resultado_Gravacao Sai_Grupo(const db::Conexao& banco, int grupo);
    // Marks or unmarks her (written at once for a saved person). Nothing when nobody is shown.
    Resultado_Gravacao Alterna_Marca(const db::Conexao& banco);
    // Runs `escrita`, a change of the saved person's photo files, under the rule of every write
    // on her; for a person with no row yet it just runs.
    Resultado_Gravacao Escreve_Fotos(const db::Conexao& banco, const std::function<void()>& escrita) const;
    // Marks or unmarks every person of the register; the shown one follows.
    void Marca_Todas(const db::Conexao& banco, bool marcadas);
    // Her mark and memberships as stored now (after commands that change them elsewhere).
    void Rele_Marca_e_Grupos(const db::Conexao& banco);
    // The groups list changed in the group editor: a group that no longer exists leaves a new
    // person's list (a saved person's memberships are rows, and a group with members stays).
    void Confere_Grupos(const db::Conexao& banco);

    // The groups a new person starts in: the default group, when it is one of the active ones.
    static QList<int> Grupos_Iniciais(int grupoPadrao, const QList<std::pair<int, QString>>& ativos);
    // Whether an e-mail typed in its box is one to accept: blank, or of a valid form and domain.
    static bool Email_Aceito(const QString& email);

    // The postal code as its box shows a stored value: a whole code, eight digits formatted,
    // anything else as the blank mask.
    static QString Cep_Para_Exibir(const QString& guardado);
    static const QString Cep_Vazio;

private:
    std::optional<Pessoa> lida_;  // as read or saved; none for a new person
    Pessoa editada_;
    QList<int> grupos_;
    Data_Digitada nascimento_;
    Data_Digitada adesao_;
    QString cep_;          // the postal-code box's text
    QString cepMostrado_;  // what it showed for the value read
    bool mostrada_ = false;
    bool nova_ = false;
    bool alterada_ = false;
    bool alterouNome_ = false;
    bool alterouMatricula_ = false;
    bool somenteLeitura_ = false;
    QStringList conflitos_;

    void Comeca(const Pessoa& p, QList<int> grupos, bool nova);
    // The edits carried over her row as stored now (`guardada`), which becomes the one read.
    void Sobre_Guardada(const Pessoa& guardada);
    void Editou();
};

}  // namespace vestrel
