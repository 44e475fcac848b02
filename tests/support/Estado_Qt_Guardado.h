#pragma once
// The application's process-wide state as it was when this object was made, put back by
// Restaura() and when it goes: the default locale; what was hung on the application object since
// (translators, event filters such as the one that gives every file dialog its list in the
// program's language), taken off and deleted (the objects Qt itself makes there on first use
// stay); the application's attributes; the override cursor; whether closing the last window
// quits; the style, font and palette; the application's name; and the current folder.
//
// A test that changes any of it (one that runs the programs' start-up settings, Define_Portugues,
// say) holds one for its length, so the tests after it see the application as test_main made it;
// test_main holds one for the whole run and names a test that left anything changed.

#include <QFont>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace vestrel::teste {

class Estado_Qt_Guardado final {
public:
    Estado_Qt_Guardado();
    ~Estado_Qt_Guardado() { Restaura(); }
    Estado_Qt_Guardado(const Estado_Qt_Guardado&) = delete;
    Estado_Qt_Guardado& operator=(const Estado_Qt_Guardado&) = delete;

    // Puts back what differs; says what that was, one item each (empty when nothing did).
    QStringList Restaura();

private:
    QLocale localidade_;
    QList<QPointer<QObject>> filhos_;
    QList<bool> atributos_;
    bool fechaComUltimaJanela_;
    QString estilo_;
    QFont fonte_;
    QPalette paleta_;
    QString nomeAplicacao_;
    QString pasta_;
};

}  // namespace vestrel::teste
