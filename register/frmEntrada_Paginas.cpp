/*
 * Wires the window's two list entries and its shortcut entry to the page commands of
 * register/Paginas.h, and turns a double click on the first free field's caption into the field
 * list.
 */
#include "register/frmEntrada_Paginas.h"

#include "register/Paginas.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace vestrel {

namespace {

// A double click on the caption of the first free field writes the field list.
class DuploCliqueCampos final : public QObject {
public:
    using QObject::QObject;

protected:
    // Only the double click is consumed once the list is written; every other event goes on to the
    // base filter, so the caption keeps its ordinary behaviour.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            Lista_Campos();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

}  // namespace

void Liga_Paginas(QWidget& janela, QAction* listarCartoes, QAction* listarModelos, QAction* atalhos,
                  QWidget* rotuloCampo1) {
    const auto liga = [&janela](QAction* entrada, auto comando) {
        // Earlier connections to the window are dropped first, so calling Liga_Paginas again
        // leaves one command per trigger, not two.
        QObject::disconnect(entrada, &QAction::triggered, &janela, nullptr);
        QObject::connect(entrada, &QAction::triggered, &janela, comando);
    };
    liga(listarCartoes, [] { Lista_Arquivos(Tipo_Lista::Cartoes); });
    liga(listarModelos, [] { Lista_Arquivos(Tipo_Lista::Modelos); });
    liga(atalhos, [] { Pagina_Atalhos(QStringLiteral("ENTRADA")); });
    // The filter is parented to the window, which owns and deletes it.
    rotuloCampo1->installEventFilter(new DuploCliqueCampos(&janela));
}

}  // namespace vestrel
