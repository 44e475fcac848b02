/*
 * Builds one CLIENTES insert row by position. The constructor looks up the name, e-mail and
 * derived-column positions once. Nova clears every value before each person, and the Define_
 * methods store converted values. Deriva runs last, after the name and e-mail are set, and fills
 * the derived columns.
 */
#include "core/Linha_Pessoa.h"

#include "core/Pessoa.h"

namespace vestrel {

// Each looked-up position is -1 when the insert lacks that column, and Deriva skips a -1.
Linha_Pessoa::Linha_Pessoa(const QStringList& colunas) : colunas_(colunas) {
    valores_.resize(colunas_.size());
    nome_ = Posicao(QStringLiteral("nome"));
    email_ = Posicao(QStringLiteral("email"));
    semAcento_ = Posicao(QStringLiteral("nome_sem_acento"));
    dominio_ = Posicao(QStringLiteral("dominio"));
}

int Linha_Pessoa::Posicao(const QString& coluna) const {
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Linha_Pessoa::Nova() {
    // Refilling with the column count keeps the list exactly as long as the insert expects.
    valores_.fill(QVariant(), colunas_.size());
}

void Linha_Pessoa::Define_Sexo(int posicao, const QString& valor) {
    // The caller must pass a real position, not -1.
    valores_[posicao] = Sexo_Gravado(valor);
}

void Linha_Pessoa::Define_Marca(int posicao, const QString& valor) {
    valores_[posicao] = Marca_Gravada(valor);
}

void Linha_Pessoa::Define_Data(int posicao, const QString& ddmmaaaa) {
    // An empty text is stored as null without going through Data_Gravada.
    valores_[posicao] = ddmmaaaa.isEmpty() ? QVariant() : QVariant(Data_Gravada(ddmmaaaa));
}

void Linha_Pessoa::Deriva() {
    if (semAcento_ >= 0)
        valores_[semAcento_] = nome_ >= 0 && valores_[nome_].isValid()
                                   ? QVariant(Nome_Sem_Acento(valores_[nome_].toString()))
                                   : QVariant();
    // Without an e-mail column, dominio is still computed, from an empty text.
    if (dominio_ >= 0)
        valores_[dominio_] = Dominio_Gravado(email_ >= 0 ? valores_[email_].toString() : QString());
}

}  // namespace vestrel
