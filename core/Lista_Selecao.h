#pragma once
// The people of a selection as a list, for the marking window and the name chooser.
//
// The rows are the selection's rows in its order, taken once from its keyset (row numbers of
// the table, not the people themselves). A row's number, name and mark are read the first time
// the row is asked for, in blocks of neighbouring rows, and kept: opening the list on a large
// register reads only what is shown. A row whose person is gone (deleted since) reads as an
// empty row with no number.
//
// Row text: the name (`Texto_Campo` of `nome`), or, in a list with the mark sign, "*" before
// the name of a marked person (`sel` = "S") and a blank before any other. The sign is the list's
// record of the mark: toggling reads it from the row and stores the opposite.

#include "core/Conexao_Cadastro.h"
#include "core/Declara_Banco.h"

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace vestrel {

class Selecao;

class Lista_Selecao : public QAbstractListModel {
    Q_OBJECT
public:
    // Item data of a row (Qt::UserRole): the person's `numero`, as an int; invalid when gone.
    static constexpr int PapelNumero = Qt::UserRole;

    explicit Lista_Selecao(bool comSinal, QObject* pai = nullptr);

    // Takes the rows of `selecao` (an open dynaset over CLIENTES on `conexao`); its position is
    // not moved. Throws db::ErroBanco.
    void Carrega(const db::Conexao& conexao, const db::Recordset& selecao);
    // The same for a selection (nothing but Limpa when it is closed).
    void Carrega(const Selecao& selecao);
    void Limpa();

    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

    int Linhas() const { return static_cast<int>(chaves_.size()); }
    QString Texto(int linha) const;
    // The person's number; -1 when the person is gone.
    int Numero(int linha) const;
    // The row has the mark sign.
    bool Marcado(int linha) const;

    enum class Operacao { Alternar, Marcar, Desmarcar };
    // Applies the operation to the given rows, all in one transaction, and returns how many
    // people changed: Alternar toggles every row, Marcar toggles the rows without the sign,
    // Desmarcar the rows with it. A row whose person is gone is left as it is. Throws
    // db::ErroBanco, with nothing stored and no row changed.
    int Aplica(Operacao operacao, const std::vector<int>& linhas);
    // The same over every row.
    int Aplica_Todas(Operacao operacao);

private:
    struct Linha {
        qint32 numero = -1;
        bool lida = false;
        bool marcado = false;
        QString nome;
    };
    // Reads the block of rows around `linha` when it was not read yet.
    void Le(int linha) const;
    void Le_Bloco(int inicio) const;

    bool comSinal_;
    Conexao_Cadastro conexao_;
    std::vector<qint64> chaves_;
    mutable std::vector<Linha> linhas_;
};

}  // namespace vestrel
