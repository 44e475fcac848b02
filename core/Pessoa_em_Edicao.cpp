/*
 * Keeps the person on screen as a value: `lida_` is her row as read or saved, `editada_` the same
 * row with each box change applied, beside her memberships and the texts of the date and
 * postal-code boxes. Comeca resets all of it from one person; Mostra and Nova call it for a stored
 * or a new person, Salva after a save, while Sobre_Guardada rebuilds the edits over a row re-read
 * after a conflict. Every write on a saved person (save, delete, membership, mark, photo files)
 * goes through Escreve_na_Pessoa_Lida with `lida_`. Memberships, mark and deletion change the
 * local state only when that reports Gravada. Verifica is meant to run before Salva: it completes
 * short-year dates in their text and stops on names, registration numbers, dates or postal codes
 * the rules refuse.
 */
#include "core/Pessoa_em_Edicao.h"

#include "core/Procedimentos.h"
#include "core/Selecao.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include <QRegularExpression>

namespace vestrel {

namespace {

// Only the masked form counts as whole: "12345-678" passes, "12345678" does not (Cep_Para_Exibir
// formats that form first).
bool Cep_Completo(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^\\d{5}-\\d{3}$"));
    return re.match(t).hasMatch();
}

// True for empty text and for the blank mask, so an untouched postal-code box passes Verifica.
bool Sem_Digitos(const QString& t) {
    for (const QChar c : t)
        if (c.isDigit())
            return false;
    return true;
}

bool Coluna_E(const QString& coluna, const char* nome) {
    return coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The blank mask of the postal-code box, also shown for any stored code that is neither whole nor
// eight digits.
const QString Pessoa_em_Edicao::Cep_Vazio = QStringLiteral("     -   ");

// Blank text gives Vazia with no date; otherwise the text as Data_Valida leaves it in `t` is kept
// and parsed, so a completed year reaches both the text and the date.
Data_Digitada Data_Digitada::De(const QString& texto) {
    Data_Digitada d;
    d.texto = texto;
    if (texto == Data_Vazia || texto.trimmed().isEmpty())
        return d;
    QString t = texto;
    if (!Data_Valida(t)) {
        // Errada keeps the original text, so the box still shows what was typed.
        d.estado = Estado::Errada;
        return d;
    }
    d.texto = t;
    d.estado = Estado::Valida;
    d.data = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// A stored date shows as dd/MM/yyyy; none or an invalid date shows the blank mask and stays Vazia.
Data_Digitada Data_Digitada::De(const std::optional<QDate>& data) {
    Data_Digitada d;
    d.texto = data && data->isValid() ? data->toString(QStringLiteral("dd/MM/yyyy")) : Data_Vazia;
    if (data && data->isValid()) {
        d.estado = Estado::Valida;
        d.data = data;
    }
    return d;
}

// Example: "12345678" gives "12345-678"; "1234" or "" gives the blank mask, and Define_Cep keeps
// such a stored value until the box changes.
QString Pessoa_em_Edicao::Cep_Para_Exibir(const QString& guardado) {
    static const QRegularExpression oitoDigitos(QStringLiteral("^\\d{8}$"));
    if (Cep_Completo(guardado))
        return guardado;
    if (oitoDigitos.match(guardado).hasMatch())
        return guardado.left(5) + QLatin1Char('-') + guardado.mid(5);
    return Cep_Vazio;
}

// ---------------------------------------------------------------------------------------
// What is shown

void Pessoa_em_Edicao::Comeca(const Pessoa& p, QList<int> grupos, bool nova) {
    editada_ = p;
    grupos_ = std::move(grupos);
    nascimento_ = Data_Digitada::De(p.dtnascimento);
    adesao_ = Data_Digitada::De(p.dtadesao);
    cep_ = Cep_Para_Exibir(p.cep);
    // A new person's box is compared with the blank mask, a saved one's with how her stored code
    // displays, so Define_Cep can tell an untouched box from an edit.
    cepMostrado_ = nova ? Cep_Vazio : cep_;
    mostrada_ = true;
    nova_ = nova;
    alterada_ = false;
    // From here the duplicate checks in Verifica look at a saved person's name and registration
    // number only once they are retyped.
    alterouNome_ = false;
    alterouMatricula_ = false;
}

void Pessoa_em_Edicao::Mostra(const Pessoa& lida, QList<int> grupos) {
    // Set before Comeca, so Numero() gives her number and the choice and postal-code fallbacks use
    // her row.
    lida_ = lida;
    Comeca(lida, std::move(grupos), false);
}

void Pessoa_em_Edicao::Nova(const Pessoa& padrao, bool marcada, QList<int> grupos) {
    // No `lida_`: Numero() is none, and a cleared choice or an untouched postal box falls back to
    // empty.
    lida_.reset();
    Pessoa p = padrao;
    p.numero.reset();
    p.sel = marcada;
    Comeca(p, std::move(grupos), true);
    Editou();  // a new person is there to be saved
}

// Example: default 3 with active groups 1 and 3 gives {3}; a default that is disabled or deleted
// gives no group.
QList<int> Pessoa_em_Edicao::Grupos_Iniciais(int grupoPadrao, const QList<std::pair<int, QString>>& ativos) {
    for (const auto& grupo : ativos)
        if (grupo.first == grupoPadrao)
            return {grupoPadrao};
    return {};
}

bool Pessoa_em_Edicao::Email_Aceito(const QString& email) {
    // Text of spaces only is accepted; anything else must pass both the domain and the form check.
    return email.trimmed().isEmpty() || (Email_Dominio_Valido(email) && Email_Valido(email));
}

void Pessoa_em_Edicao::Esconde() {
    mostrada_ = false;
    alterada_ = false;
}

void Pessoa_em_Edicao::Esquece() {
    // Read-only mode belongs to the window, not to the person, so it survives the reset.
    const bool somenteLeitura = somenteLeitura_;
    *this = Pessoa_em_Edicao();
    somenteLeitura_ = somenteLeitura;
}

void Pessoa_em_Edicao::Somente_Leitura(bool somenteLeitura) {
    somenteLeitura_ = somenteLeitura;
    // Turning read-only on drops pending edits; turning it off does not bring them back.
    if (somenteLeitura)
        alterada_ = false;
}

void Pessoa_em_Edicao::Editou() {
    if (!somenteLeitura_)
        alterada_ = true;
}

// ---------------------------------------------------------------------------------------
// Edits

void Pessoa_em_Edicao::Define_Texto(const QString& coluna, const QString& texto) {
    // A column Define_Coluna refuses (derived or unknown) counts as no edit; nome and matricula
    // arm their duplicate checks.
    if (!mostrada_ || !Define_Coluna(editada_, coluna, texto))
        return;
    if (Coluna_E(coluna, "nome"))
        alterouNome_ = true;
    else if (Coluna_E(coluna, "matricula"))
        alterouMatricula_ = true;
    Editou();
}

void Pessoa_em_Edicao::Define_Data(const QString& coluna, const QString& texto) {
    if (!mostrada_)
        return;
    Data_Digitada d = Data_Digitada::De(texto);
    d.texto = texto;  // as typed; Verifica completes a short year
    // An Errada or blank box clears the stored date; an unknown column returns before Editou, so
    // nothing counts.
    if (Coluna_E(coluna, "dtnascimento")) {
        nascimento_ = d;
        editada_.dtnascimento = d.data;
    } else if (Coluna_E(coluna, "dtadesao")) {
        adesao_ = d;
        editada_.dtadesao = d.data;
    } else {
        return;
    }
    Editou();
}

void Pessoa_em_Edicao::Define_Cep(const QString& texto) {
    if (!mostrada_)
        return;
    cep_ = texto;
    // Example: a stored "1234" shows the mask; while the box still equals that mask, editada_
    // keeps "1234" and Colunas_Diferentes sees no cep change. Other text is stored only when
    // whole, else as empty.
    if (nova_ || texto != cepMostrado_)
        editada_.cep = Cep_Completo(texto) ? texto : QString();
    else
        editada_.cep = lida_ ? lida_->cep : QString();
    Editou();
}

void Pessoa_em_Edicao::Define_Escolha(const QString& coluna, const std::optional<QString>& texto) {
    if (!mostrada_)
        return;
    // A cleared choice reverts to the value read for a saved person, or to empty for a new one.
    const Pessoa base = lida_ && !nova_ ? *lida_ : Pessoa{};
    if (Coluna_E(coluna, "sexo"))
        editada_.sexo = texto ? *texto : base.sexo;
    else if (Coluna_E(coluna, "logradouro"))
        editada_.logradouro = texto ? *texto : base.logradouro;
    else
        return;
    Editou();
}

void Pessoa_em_Edicao::Define_Marca(bool marcada) {
    if (!mostrada_)
        return;
    editada_.sel = marcada;
    Editou();
}

// ---------------------------------------------------------------------------------------
// Save

Falha_Edicao Pessoa_em_Edicao::Verifica(const db::Conexao& banco, const Regras_Edicao& regras,
                                        bool nomeAceito) {
    // Checks run in the order of Falha_Edicao and the first failure is returned.
    if (!mostrada_ || editada_.nome.trimmed().isEmpty())
        return Falha_Edicao::Nome_Vazio;
    // nomeAceito skips the check once the operator agreed; Numero() keeps the person herself from
    // counting as a duplicate.
    if ((nova_ || alterouNome_) && !nomeAceito && Nome_Repetido(banco, editada_.nome, Numero()))
        return regras.repetir_nome ? Falha_Edicao::Nome_Existe_Pergunta : Falha_Edicao::Nome_Existe;
    // A retyped registration number counts even when it is the person's own, as it always has.
    if ((nova_ || alterouMatricula_) && !regras.repetir_matricula &&
        Matricula_Repetida(banco, editada_.matricula, std::nullopt))
        return Falha_Edicao::Matricula_Existe;
    for (Data_Digitada* d : {&nascimento_, &adesao_}) {
        if (d->estado == Data_Digitada::Estado::Errada)
            return d == &nascimento_ ? Falha_Edicao::Data_Nascimento : Falha_Edicao::Data_Adesao;
        if (d->estado == Data_Digitada::Estado::Valida)
            *d = Data_Digitada::De(d->texto);  // a two-digit year written whole
    }
    // The blank mask passes, and so does an untouched box even when its stored code is not whole;
    // any other text must be whole.
    if (!Sem_Digitos(cep_) && cep_ != cepMostrado_ && !Cep_Completo(cep_))
        return Falha_Edicao::Cep;
    return Falha_Edicao::Nenhuma;
}

Resultado_Gravacao Pessoa_em_Edicao::Salva(const db::Conexao& banco, const QString& pastaFotos) {
    // An empty phone is stored as "0": a new person's at once; a saved person's once her row
    // is known as it is to be written, so that a phone another program gave her while her box
    // was left empty here is kept.
    const auto telefone = [](Pessoa& p) {
        if (p.telefone1.isEmpty())
            p.telefone1 = QStringLiteral("0");
    };
    // Through Define_Texto, so the "0" is an edit of editada_ and the saved row carries it.
    if (nova_ && editada_.telefone1.isEmpty())
        Define_Texto(QStringLiteral("telefone1"), QStringLiteral("0"));
    conflitos_.clear();
    Pessoa p = editada_;
    if (nova_) {
        p.numero.reset();
        // Grava_Pessoa sets p.numero, which Numero() then gives through `lida_`.
        Grava_Pessoa(banco, p, grupos_, pastaFotos);
    } else if (lida_) {
        // A saved person's memberships were written as they changed: her row alone, and of it
        // the fields edited here.
        Gravacao_Pessoa g = Grava_Alteracoes(banco, *lida_, editada_, telefone);
        // The edits are rebased over her row as stored now and alterada_ stays set, so the next
        // Salva writes them over the other program's values.
        if (g.resultado == Resultado_Gravacao::Em_Conflito) {
            conflitos_ = std::move(g.conflitos);
            Sobre_Guardada(*g.guardada);
            return g.resultado;
        }
        // Excluida or Alterada_por_Outro: nothing written, change flags cleared, `lida_` and
        // `editada_` left for the caller to replace.
        if (g.resultado != Resultado_Gravacao::Gravada) {
            alterouNome_ = false;
            alterouMatricula_ = false;
            alterada_ = false;  // nothing of it was written; the caller shows the stored person
            return g.resultado;
        }
        p = std::move(*g.guardada);
    }
    // She is what is stored now: her edits and what another program changed of her meanwhile.
    lida_ = p;
    // grupos_ is taken by value and assigned back inside Comeca, so moving the member here keeps
    // the list.
    Comeca(p, std::move(grupos_), false);
    return Resultado_Gravacao::Gravada;
}

void Pessoa_em_Edicao::Sobre_Guardada(const Pessoa& guardada) {
    // Example: she edited telefone1 while another program changed email and telefone1; minhas is
    // {telefone1}, so nova takes the stored email and her phone, and the next diff against the new
    // `lida_` is telefone1 alone. Called only with `lida_` set.
    const QStringList minhas = Colunas_Diferentes(*lida_, editada_);
    Pessoa nova = guardada;
    for (const QString& c : minhas)
        Define_Coluna(nova, c, Valor_Coluna(editada_, c));
    // The boxes of the fields not edited here show her as stored now.
    if (!minhas.contains(QLatin1String("dtnascimento")))
        nascimento_ = Data_Digitada::De(guardada.dtnascimento);
    if (!minhas.contains(QLatin1String("dtadesao")))
        adesao_ = Data_Digitada::De(guardada.dtadesao);
    // Always follows the stored code, so Define_Cep compares later box text with what the stored
    // row now displays.
    cepMostrado_ = Cep_Para_Exibir(guardada.cep);
    if (!minhas.contains(QLatin1String("cep")))
        cep_ = cepMostrado_;
    lida_ = guardada;
    editada_ = std::move(nova);
}

Resultado_Gravacao Pessoa_em_Edicao::Exclui(const db::Conexao& banco, const QString& pastaFotos,
                                            Selecao* selecao, int* fotos) {
    const std::optional<qint32> n = Numero();
    // A new person or nobody: no row to delete, reported as done.
    if (!n)
        return Resultado_Gravacao::Gravada;
    int apagadas = 0;
    // Her row is looked for under the selection's cursor only once it is known to be hers.
    const Resultado_Gravacao r = Escreve_na_Pessoa_Lida(banco, *lida_, [&] {
        // The selection's row is looked up inside the transaction, after her row is known to be
        // hers.
        apagadas = Exclui_Pessoa(banco, *n, pastaFotos, selecao ? selecao->Linha_Da_Pessoa(*n) : nullptr);
    });
    if (r != Resultado_Gravacao::Gravada)
        return r;
    // Only after a delete that ran; a refusal leaves her shown.
    Esquece();
    if (fotos)
        *fotos = apagadas;
    return r;
}

// ---------------------------------------------------------------------------------------
// Memberships and mark

Resultado_Gravacao Pessoa_em_Edicao::Escreve_Fotos(const db::Conexao& banco,
                                                   const std::function<void()>& escrita) const {
    // No row yet: the photo write runs directly, outside any transaction.
    if (!Numero()) {
        escrita();
        return Resultado_Gravacao::Gravada;
    }
    return Escreve_na_Pessoa_Lida(banco, *lida_, escrita);
}

Resultado_Gravacao Pessoa_em_Edicao::Entra_Grupo(const db::Conexao& banco, int grupo) {
    if (!mostrada_ || grupos_.contains(grupo))
        return Resultado_Gravacao::Gravada;
    if (const std::optional<qint32> n = Numero()) {
        // Her row is hers: the membership is written, or was there already by another hand.
        const Resultado_Gravacao r =
            Escreve_na_Pessoa_Lida(banco, *lida_, [&] { vestrel::Entra_Grupo(banco, *n, grupo); });
        if (r != Resultado_Gravacao::Gravada)
            return r;
    }
    // For a new person only the list changes; Salva writes it with her row through Grava_Pessoa.
    grupos_ << grupo;
    return Resultado_Gravacao::Gravada;
}

Resultado_Gravacao Pessoa_em_Edicao::Sai_Grupo(const db::Conexao& banco, int grupo) {
    if (!mostrada_ || !grupos_.contains(grupo))
        return Resultado_Gravacao::Gravada;
    if (const std::optional<qint32> n = Numero()) {
        const Resultado_Gravacao r =
            Escreve_na_Pessoa_Lida(banco, *lida_, [&] { vestrel::Sai_Grupo(banco, *n, grupo); });
        if (r != Resultado_Gravacao::Gravada)
            return r;
    }
    grupos_.removeAll(grupo);
    return Resultado_Gravacao::Gravada;
}

Resultado_Gravacao Pessoa_em_Edicao::Alterna_Marca(const db::Conexao& banco) {
    if (!mostrada_)
        return Resultado_Gravacao::Gravada;
    const bool marcada = !editada_.sel;
    if (const std::optional<qint32> n = Numero()) {
        const Resultado_Gravacao r =
            Escreve_na_Pessoa_Lida(banco, *lida_, [&] { Marca_Pessoa(banco, *n, marcada); });
        if (r != Resultado_Gravacao::Gravada)
            return r;
        // Both versions take the mark, so a later Salva does not see sel as an edit.
        lida_->sel = marcada;
    }
    editada_.sel = marcada;
    return Resultado_Gravacao::Gravada;
}

void Pessoa_em_Edicao::Marca_Todas(const db::Conexao& banco, bool marcadas) {
    vestrel::Marca_Todas(banco, marcadas);
    // A new person's mark is left as it is: she has no row for the table-wide mark to reach.
    if (Numero()) {
        lida_->sel = marcadas;
        editada_.sel = marcadas;
    }
}

void Pessoa_em_Edicao::Rele_Marca_e_Grupos(const db::Conexao& banco) {
    const std::optional<qint32> n = Numero();
    if (!mostrada_ || !n)
        return;
    // Both read before anything changes: a read that fails leaves the person as she was.
    const bool marcada = Pessoa_Marcada(banco, *n);
    QList<int> grupos = Grupos_Pessoa(banco, *n);
    // The mark is set in both versions, so it counts as stored and not as a pending edit.
    editada_.sel = marcada;
    lida_->sel = marcada;
    grupos_ = std::move(grupos);
}

void Pessoa_em_Edicao::Confere_Grupos(const db::Conexao& banco) {
    // An empty list needs no query; otherwise groups without a GRUPOS row are dropped, in the same
    // order.
    if (!grupos_.isEmpty())
        grupos_ = Grupos_Existentes(banco, grupos_);
}

}  // namespace vestrel
