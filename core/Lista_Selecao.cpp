#include "core/Lista_Selecao.h"

#include "core/ProcedimentosData.h"
#include "core/db/Recordset.h"

#include <QStringList>
#include <algorithm>

namespace vestrel {

namespace {

// Rows read together: about a screenful and a half of the list.
constexpr int kBloco = 128;

const QString& Sql_Bloco() {
    static const QString sql = [] {
        QStringList marcas;
        for (int i = 0; i < kBloco; ++i)
            marcas << QStringLiteral("?");
        return QStringLiteral("SELECT rowid, numero, nome, sel FROM CLIENTES WHERE rowid IN (%1)")
            .arg(marcas.join(QLatin1Char(',')));
    }();
    return sql;
}

}  // namespace

Lista_Selecao::Lista_Selecao(bool comSinal, QObject* pai) : QAbstractListModel(pai), comSinal_(comSinal) {}

void Lista_Selecao::Carrega(const db::Conexao& conexao, const db::Recordset& selecao) {
    std::vector<qint64> chaves = selecao.Chaves();
    beginResetModel();
    conexao_ = conexao;
    chaves_ = std::move(chaves);
    linhas_.assign(chaves_.size(), Linha{});
    todasLidas_ = chaves_.empty();
    endResetModel();
}

void Lista_Selecao::Limpa() {
    beginResetModel();
    conexao_ = db::Conexao();
    chaves_.clear();
    linhas_.clear();
    todasLidas_ = true;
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

void Lista_Selecao::Le_Todas() const {
    if (todasLidas_)
        return;
    for (int inicio = 0; inicio < Linhas(); inicio += kBloco)
        if (!linhas_[static_cast<size_t>(inicio)].lida)
            Le_Bloco(inicio);
    todasLidas_ = true;
}

void Lista_Selecao::Le_Bloco(int inicio) const {
    const int fim = std::min(inicio + kBloco, Linhas());
    QVariantList chaves;
    chaves.reserve(kBloco);
    for (int i = inicio; i < fim; ++i)
        chaves << chaves_[static_cast<size_t>(i)];
    while (chaves.size() < kBloco)
        chaves << QVariant();  // "rowid IN (NULL)" matches nothing
    QHash<qint64, int> posicao;
    for (int i = inicio; i < fim; ++i)
        posicao.insert(chaves_[static_cast<size_t>(i)], i);
    // The rows of the block stay unread (and are asked again) when the reading fails.
    const QList<QVariantList> lidas = conexao_.Linhas(Sql_Bloco(), chaves);
    for (int i = inicio; i < fim; ++i)
        linhas_[static_cast<size_t>(i)] = Linha{-1, true, false, QString()};
    for (const QVariantList& l : lidas) {
        const auto it = posicao.constFind(l.at(0).toLongLong());
        if (it == posicao.constEnd())
            continue;
        Linha& linha = linhas_[static_cast<size_t>(*it)];
        linha.numero = l.at(1).isValid() ? l.at(1).toInt() : -1;
        linha.nome = Texto_Campo(l.at(2));
        linha.marcado = l.at(3).toString() == QLatin1String("S");
    }
}

int Lista_Selecao::Aplica(Operacao operacao, const std::vector<int>& linhas) {
    struct Mudanca {
        int linha;
        bool marcado;
    };
    std::vector<Mudanca> mudancas;
    mudancas.reserve(linhas.size());
    for (const int i : linhas) {
        if (i < 0 || i >= Linhas())
            continue;
        Le(i);
        const Linha& l = linhas_[static_cast<size_t>(i)];
        if (l.numero < 0)
            continue;
        if ((operacao == Operacao::Marcar && l.marcado) || (operacao == Operacao::Desmarcar && !l.marcado))
            continue;
        mudancas.push_back({i, !l.marcado});
    }
    if (mudancas.empty())
        return 0;
    // One transaction for the lot: each person is found by its row and checked by its number,
    // so a person deleted meanwhile (or a row reused by another) is left alone.
    std::vector<Mudanca> feitas;
    feitas.reserve(mudancas.size());
    {
        db::Transacao transacao(conexao_);
        for (const Mudanca& m : mudancas) {
            const Linha& l = linhas_[static_cast<size_t>(m.linha)];
            if (conexao_.Executar(QStringLiteral("UPDATE CLIENTES SET sel = ? WHERE rowid = ? AND numero = ?"),
                                  {m.marcado ? QStringLiteral("S") : QStringLiteral("N"),
                                   chaves_[static_cast<size_t>(m.linha)], l.numero}) > 0)
                feitas.push_back(m);
        }
        transacao.Confirmar();
    }
    int menor = Linhas(), maior = -1;
    for (const Mudanca& m : feitas) {
        linhas_[static_cast<size_t>(m.linha)].marcado = m.marcado;
        menor = std::min(menor, m.linha);
        maior = std::max(maior, m.linha);
    }
    if (maior >= 0)
        emit dataChanged(index(menor), index(maior), {Qt::DisplayRole});
    return static_cast<int>(feitas.size());
}

int Lista_Selecao::Aplica_Todas(Operacao operacao) {
    Le_Todas();
    std::vector<int> todas(static_cast<size_t>(Linhas()));
    for (int i = 0; i < Linhas(); ++i)
        todas[static_cast<size_t>(i)] = i;
    return Aplica(operacao, todas);
}

}  // namespace vestrel
