#pragma once
// A window's control by its object name, for the tests that work a window the way a user
// does. A name that is missing or of another type fails the test where it is asked for.

#include <gtest/gtest.h>
#include <QObject>
#include <QString>

namespace vestrel::teste {

template <class T>
T* Filho(const QObject& janela, const QString& nome) {
    T* filho = janela.findChild<T*>(nome);
    if (!filho)
        ADD_FAILURE() << "no control named " << nome.toStdString() << " of the type asked for";
    return filho;
}

template <class T>
T* Filho(const QObject& janela, const char* nome) {
    return Filho<T>(janela, QLatin1String(nome));
}

}  // namespace vestrel::teste
