#pragma once
// The hourglass pointer while a long database task runs (only in a program with windows).

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace vestrel {

class Ampulheta {
public:
    Ampulheta() {
        ativa_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        if (ativa_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~Ampulheta() { Restaura(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
    // Back to the default pointer (before a message, for instance).
    void Restaura() {
        if (ativa_)
            QGuiApplication::restoreOverrideCursor();
        ativa_ = false;
    }

private:
    bool ativa_ = false;
};

}  // namespace vestrel
