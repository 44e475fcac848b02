#pragma once
// Calls an action for every event of one kind that reaches an object, before the object gets
// it: what a window showed at the moment it was painted, say.

#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace vestrel::teste {

class Espia_Eventos : public QObject {
public:
    Espia_Eventos(QObject* objeto, QEvent::Type tipo, std::function<void()> acao)
        : tipo_(tipo), acao_(std::move(acao)) {
        objeto->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == tipo_)
            acao_();
        return false;
    }

private:
    QEvent::Type tipo_;
    std::function<void()> acao_;
};

}  // namespace vestrel::teste
