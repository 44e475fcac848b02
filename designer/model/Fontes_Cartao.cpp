#include "designer/model/Fontes_Cartao.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>

namespace vestrel {

namespace {

// The family an unknown name falls back to.
QString Familia_Reserva() {
    static const QString reserva = [] {
        QFont f(QStringLiteral("Vestrel Fonte Inexistente 7f3a"));
        return QFontInfo(f).family();
    }();
    return reserva;
}

}  // namespace

bool Ha_Interface() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool Fonte_Existe(const QString& nome) {
    if (!Ha_Interface()) {
        return true;
    }
    if (nome.trimmed().isEmpty()) {
        return false;
    }
    // The answer for a name does not change while the program runs; a card names the same
    // few fonts many times.
    static QHash<QString, bool> conhecidas;
    const auto it = conhecidas.constFind(nome);
    if (it != conhecidas.constEnd()) {
        return it.value();
    }
    bool existe = QFontDatabase::families().contains(nome, Qt::CaseSensitive);
    if (!existe) {
        const QString resolvida = QFontInfo(QFont(nome)).family();
        existe = !resolvida.isEmpty() && resolvida != Familia_Reserva();
    }
    conhecidas.insert(nome, existe);
    return existe;
}

QString Fonte_Padrao() {
    for (const char* nome : {"Arial", "Microsoft Sans Serif", "Courier New", "Times New Roman"}) {
        if (Fonte_Existe(QLatin1String(nome))) {
            return QLatin1String(nome);
        }
    }
    if (!Ha_Interface()) {
        return QStringLiteral("Arial");
    }
    const QStringList familias = QFontDatabase::families();
    return familias.isEmpty() ? QStringLiteral("Arial") : familias.first();
}

}  // namespace vestrel
