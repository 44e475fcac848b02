#pragma once
// The person a card is drawn for, as the renderer reads it: one field at a time by column name.
// The people of a print run are one (Pessoas_Impressao); tests feed a fixed person.

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace vestrel {

class Registro {
public:
    virtual ~Registro() = default;
    // Value of a column of CLIENTES for this person: an invalid (or null) QVariant when the field
    // is null or the column does not exist; dates as QDate (QDateTime or ISO text also accepted).
    virtual QVariant Campo(const QString& nome) const = 0;
};

// A person held in a map of column name to value (names compared without regard to case).
class Registro_Mapa final : public Registro {
public:
    Registro_Mapa() = default;
    explicit Registro_Mapa(const QVariantMap& valores) {
        for (auto it = valores.begin(); it != valores.end(); ++it)
            Define(it.key(), it.value());
    }
    void Define(const QString& nome, const QVariant& valor) { valores_[nome.toLower()] = valor; }
    QVariant Campo(const QString& nome) const override;

private:
    QVariantMap valores_;
};

// True for the date columns of CLIENTES.
bool Eh_Coluna_Data(const QString& nome);
// A date value (QDate, QDateTime or ISO text) as a QDate; invalid when it is none.
QDate Data_Do_Valor(const QVariant& valor);
// Display text of a field: a date column "dd/mm/yyyy" ("  /  /    " when null), any other field
// its value as text ("" when null).
QString Texto_Campo_Registro(const Registro& pessoa, const QString& nome);
// The same for a value already read from the field `nome`.
QString Texto_Valor_Campo(const QString& nome, const QVariant& valor);
// The field's value as text with leading and trailing blanks removed; "" when null.
QString Valor_Campo(const Registro& pessoa, const QString& nome);

}  // namespace vestrel
