#include "core/Lista_Selecao.h"

#include "core/ProcedimentosData.h"
#include "core/Selecao.h"
#include "core/Selecao_Banco.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace vestrel {

namespace {

// Rows read together: about a screenful and a half of the list.
constexpr int kBloco = 128;
// Rows written together by one statement (the engine takes at most 999 values).
constexpr int kGravacao = 512;

// "?,?,...": one mark per row of a block.
QString Marcas(int quantas) {
    QStringList marcas;
    for (int i = 0; i < quantas; ++i)
        marcas << QStringLiteral("?");
    return marcas.join(QLatin1Char(','));
}

// Number, name and mark of a block of rows.
const QString& Sql_Bloco() {
    static const QString sql =
        QStringLiteral("SELECT rowid, numero, nome, sel FROM CLIENTES WHERE rowid IN (%1)")
            .arg(Marcas(kBloco));
    return sql;
}

// The number of each of a block of rows.
const QString& Sql_Numeros() {
    static const QString sql =
        QStringLiteral("SELECT rowid, numero FROM CLIENTES WHERE rowid IN (%1)").arg(Marcas(kGravacao));
    return sql;
}

// The mark of a block of rows.
const QString& Sql_Marca() {
    static const QString sql =
        QStringLiteral("UPDATE OR FAIL CLIENTES SET sel = ? WHERE rowid IN (%1)").arg(Marcas(kGravacao));
    return sql;
}

// The mark of a block of rows never read, by their stored mark: "&*" marks those not marked,
// "[]" unmarks the marked ones, invert turns each.
const QString& Sql_Marca_Nao_Lidas(Lista_Selecao::Operacao operacao) {
    static const QString marcar =
        QStringLiteral("UPDATE OR FAIL CLIENTES SET sel = 'S' WHERE rowid IN (%1) AND sel IS NOT 'S'")
            .arg(Marcas(kGravacao));
    static const QString desmarcar =
        QStringLiteral("UPDATE OR FAIL CLIENTES SET sel = 'N' WHERE rowid IN (%1) AND sel = 'S'")
            .arg(Marcas(kGravacao));
    static const QString alternar =
        QStringLiteral(
            "UPDATE OR FAIL CLIENTES SET sel = CASE WHEN sel = 'S' THEN 'N' ELSE 'S' END "
            "WHERE rowid IN (%1)")
            .arg(Marcas(kGravacao));
    switch (operacao) {
        case Lista_Selecao::Operacao::Marcar:
            return marcar;
        case Lista_Selecao::Operacao::Desmarcar:
            return desmarcar;
        case Lista_Selecao::Operacao::Alternar:
            break;
    }
    return alternar;
}

// Fills a block's values up to `tamanho` with nulls ("rowid IN (NULL)" matches nothing).
void Completa(QVariantList& valores, int tamanho) {
    while (valores.size() < tamanho)
        valores << QVariant();
}

}  // namespace

Lista_Selecao::Lista_Selecao(bool comSinal, QObject* pai) : QAbstractListModel(pai), comSinal_(comSinal) {}

void Lista_Selecao::Carrega(const db::Conexao& conexao, const db::Recordset& selecao) {
    std::vector<qint64> chaves = selecao.Chaves();
    beginResetModel();
    conexao_ = conexao;
    chaves_ = std::move(chaves);
    linhas_.assign(chaves_.size(), Linha{});
    endResetModel();
}

void Lista_Selecao::Carrega(const Selecao& selecao) {
    if (!selecao.Aberta()) {
        Limpa();
        return;
    }
    Carrega(Acesso_Selecao::Conexao(selecao), Acesso_Selecao::Registros(selecao));
}

void Lista_Selecao::Limpa() {
    beginResetModel();
    conexao_ = Conexao_Cadastro();
    chaves_.clear();
    linhas_.clear();
    endResetModel();
}

int Lista_Selecao::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : Linhas();
}

QVariant Lista_Selecao::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() < 0 || indice.row() >= Linhas())
        return {};
    // The view asks while it paints: a database that went away shows empty rows, never throws.
    try {
        if (papel == Qt::DisplayRole)
            return Texto(indice.row());
        if (papel == PapelNumero) {
            const int n = Numero(indice.row());
            return n < 0 ? QVariant() : QVariant(n);
        }
    } catch (const std::exception&) {
    }
    return {};
}

QString Lista_Selecao::Texto(int linha) const {
    Le(linha);
    const Linha& l = linhas_[static_cast<size_t>(linha)];
    if (!comSinal_)
        return l.nome;
    return (l.marcado ? QStringLiteral("*") : QStringLiteral(" ")) + l.nome;
}

int Lista_Selecao::Numero(int linha) const {
    Le(linha);
    return linhas_[static_cast<size_t>(linha)].numero;
}

bool Lista_Selecao::Marcado(int linha) const {
    Le(linha);
    return linhas_[static_cast<size_t>(linha)].marcado;
}

void Lista_Selecao::Le(int linha) const {
    if (!linhas_[static_cast<size_t>(linha)].lida)
        Le_Bloco(linha / kBloco * kBloco);
}

void Lista_Selecao::Le_Bloco(int inicio) const {
    const int fim = std::min(inicio + kBloco, Linhas());
    QVariantList chaves;
    chaves.reserve(kBloco);
    for (int i = inicio; i < fim; ++i)
        chaves << chaves_[static_cast<size_t>(i)];
    Completa(chaves, kBloco);
    QHash<qint64, int> posicao;
    for (int i = inicio; i < fim; ++i)
        posicao.insert(chaves_[static_cast<size_t>(i)], i);
    // The rows of the block stay unread (and are asked again) when the reading fails.
    std::vector<Linha> lidas(static_cast<size_t>(fim - inicio));
    conexao_->Percorrer(
        Sql_Bloco(),
        [&](const QVariantList& l) {
            const auto it = posicao.constFind(l.at(0).toLongLong());
            if (it != posicao.constEnd())
                lidas[static_cast<size_t>(*it - inicio)] =
                    Linha{l.at(1).isValid() ? l.at(1).toInt() : -1, true,
                          l.at(3).toString() == QLatin1String("S"), Texto_Campo(l.at(2))};
        },
        chaves);
    for (int i = inicio; i < fim; ++i) {
        Linha& l = lidas[static_cast<size_t>(i - inicio)];
        l.lida = true;
        linhas_[static_cast<size_t>(i)] = std::move(l);
    }
}

int Lista_Selecao::Aplica(Operacao operacao, const std::vector<int>& linhas) {
    struct Mudanca {
        int linha;
        bool marcado;
    };
    // A row already read carries its sign: it changes by that sign, its person checked by
    // number. A row never read was never shown, so its sign is whatever is stored: it changes
    // by the stored mark, in the statement itself, without being read first.
    std::vector<Mudanca> lidas;
    std::vector<qint64> naoLidas;
    int menor = Linhas(), maior = -1;
    for (const int i : linhas) {
        if (i < 0 || i >= Linhas())
            continue;
        const Linha& l = linhas_[static_cast<size_t>(i)];
        menor = std::min(menor, i);
        maior = std::max(maior, i);
        if (!l.lida) {
            naoLidas.push_back(chaves_[static_cast<size_t>(i)]);
            continue;
        }
        if (l.numero < 0)
            continue;
        if ((operacao == Operacao::Marcar && l.marcado) || (operacao == Operacao::Desmarcar && !l.marcado))
            continue;
        lidas.push_back({i, !l.marcado});
    }
    if (lidas.empty() && naoLidas.empty())
        return 0;
    // One transaction for the lot, holding the write lock from the start, so nothing changes
    // between the check and the update; the rows go in blocks.
    std::vector<Mudanca> feitas;
    int alteradas = 0;
    {
        db::Transacao transacao(conexao_, true);
        for (size_t inicio = 0; inicio < lidas.size(); inicio += kGravacao) {
            const size_t fim = std::min(inicio + kGravacao, lidas.size());
            QVariantList chaves;
            chaves.reserve(kGravacao);
            QHash<qint64, size_t> porChave;
            for (size_t k = inicio; k < fim; ++k) {
                const qint64 chave = chaves_[static_cast<size_t>(lidas[k].linha)];
                chaves << chave;
                porChave.insert(chave, k);
            }
            Completa(chaves, kGravacao);
            // A person deleted meanwhile (or a row now holding another person) is left alone.
            QVariantList marcar{QStringLiteral("S")}, desmarcar{QStringLiteral("N")};
            conexao_->Percorrer(
                Sql_Numeros(),
                [&](const QVariantList& l) {
                    const auto it = porChave.constFind(l.at(0).toLongLong());
                    if (it == porChave.constEnd() || !l.at(1).isValid() ||
                        l.at(1).toInt() != linhas_[static_cast<size_t>(lidas[*it].linha)].numero)
                        return;
                    (lidas[*it].marcado ? marcar : desmarcar) << l.at(0);
                    feitas.push_back(lidas[*it]);
                },
                chaves);
            for (QVariantList* grupo : {&marcar, &desmarcar}) {
                if (grupo->size() == 1)
                    continue;
                Completa(*grupo, kGravacao + 1);
                alteradas += conexao_->Executar(Sql_Marca(), *grupo);
            }
        }
        for (size_t inicio = 0; inicio < naoLidas.size(); inicio += kGravacao) {
            QVariantList chaves;
            chaves.reserve(kGravacao);
            for (size_t k = inicio; k < std::min(inicio + kGravacao, naoLidas.size()); ++k)
                chaves << naoLidas[k];
            Completa(chaves, kGravacao);
            alteradas += conexao_->Executar(Sql_Marca_Nao_Lidas(operacao), chaves);
        }
        transacao.Confirmar();
    }
    for (const Mudanca& m : feitas)
        linhas_[static_cast<size_t>(m.linha)].marcado = m.marcado;
    if (maior >= 0)
        emit dataChanged(index(menor), index(maior), {Qt::DisplayRole});
    return alteradas;
}

int Lista_Selecao::Aplica_Todas(Operacao operacao) {
    std::vector<int> todas(static_cast<size_t>(Linhas()));
    for (int i = 0; i < Linhas(); ++i)
        todas[static_cast<size_t>(i)] = i;
    return Aplica(operacao, todas);
}

}  // namespace vestrel
