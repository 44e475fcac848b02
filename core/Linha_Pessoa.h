#pragma once
// A CLIENTES row being built for a prepared insert of many people (the import): its values in
// the order of the insert's columns, set by position as they are read, with the person rules of
// core/Pessoa.h applied here: the sex and the mark in their stored forms, dates stored as
// "yyyy-mm-dd", and the derived columns nome_sem_acento and dominio from the name and the e-mail.
// The positions are found once per run, not once per person.
//
//   Linha_Pessoa linha({"numero", "nome", "dtnascimento", "email", "nome_sem_acento", "dominio"});
//   const int nome = linha.Posicao("nome");
//   linha.Nova();                 // every value null
//   linha[nome] = texto;
//   linha.Define_Data(linha.Posicao("dtnascimento"), "12/05/1980");
//   linha.Deriva();               // nome_sem_acento and dominio
//   insercao.Executar(linha.Valores());

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

namespace vestrel {

class Linha_Pessoa {
public:
    // `colunas`: the insert's columns in its order (CLIENTES names).
    explicit Linha_Pessoa(const QStringList& colunas);

    // Position of a column in the row (letter case aside); -1 when the row has no such column.
    int Posicao(const QString& coluna) const;
    // Starts the next person: every value null.
    void Nova();

    // The value at a position, set as it is stored (text, number or null).
    QVariant& operator[](int posicao) { return valores_[posicao]; }
    const QVariant& operator[](int posicao) const { return valores_[posicao]; }
    // The sex and the mark as stored (Sexo_Gravado, Marca_Gravada).
    void Define_Sexo(int posicao, const QString& valor);
    void Define_Marca(int posicao, const QString& valor);
    // A date given as dd/mm/yyyy (as the date reader writes it), stored as Data_Gravada makes it;
    // an empty text is no date (null).
    void Define_Data(int posicao, const QString& ddmmaaaa);
    // Fills the derived columns the row carries from its name and e-mail: nome_sem_acento is
    // null while the name is, dominio is the e-mail's domain ("" without an e-mail).
    void Deriva();

    const QVariantList& Valores() const { return valores_; }

private:
    QStringList colunas_;
    QVariantList valores_;
    int nome_ = -1;
    int email_ = -1;
    int semAcento_ = -1;
    int dominio_ = -1;
};

}  // namespace vestrel
