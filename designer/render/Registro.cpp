/*
 * Answers fields from a case-insensitive map and turns field values into display text. Dates typed
 * as QDate, QDateTime or ISO text become dd/MM/yyyy, and nulls become empty text or Data_Vazia.
 */
#include "designer/render/Registro.h"

#include "core/Colunas_Clientes.h"
#include "core/ProcedimentosData.h"

#include <QDate>
#include <QDateTime>

namespace vestrel {

QVariant Registro_Mapa::Campo(const QString& nome) const {
    // Define stored the keys lowered, so lowering the name here makes lookups case-insensitive; a
    // missing key gives an invalid QVariant.
    return valores_.value(nome.toLower());
}

bool Eh_Coluna_Data(const QString& nome) {
    return Coluna_Data(nome);
}

QDate Data_Do_Valor(const QVariant& valor) {
    if (Valor_Nulo(valor))
        return {};
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate();
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date();
    if (valor.typeId() == QMetaType::QString)
        return QDate::fromString(valor.toString().left(10), Qt::ISODate);
    return {};
}

QString Texto_Campo_Registro(const Registro& pessoa, const QString& nome) {
    return Texto_Valor_Campo(nome, pessoa.Campo(nome));
}

QString Texto_Valor_Campo(const QString& nome, const QVariant& v) {
    const bool data =
        Eh_Coluna_Data(nome) || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    if (data) {
        const QDate d = Data_Do_Valor(v);
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM/yyyy"));
        return Valor_Nulo(v) ? Data_Vazia : v.toString();
    }
    return Valor_Nulo(v) ? QString() : v.toString();
}

QString Valor_Campo(const Registro& pessoa, const QString& nome) {
    const QVariant v = pessoa.Campo(nome);
    if (Valor_Nulo(v))
        return {};
    const QDate d = Data_Do_Valor(v);
    // Date text is not reformatted: only typed dates become dd/MM/yyyy, and other values are
    // trimmed.
    if (d.isValid() && (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime))
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

}  // namespace vestrel
