#include "register/frmEntrada_Paginas.h"

#include "register/Paginas.h"
#include "register/frmEntrada.h"

#include <QAction>
#include <QEvent>
#include <QLabel>

namespace vestrel {

namespace {

// A double click on the caption of the first free field writes the field list.
class DuploCliqueCampos final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            Lista_Campos();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

}  // namespace

void Liga_Paginas(frmEntrada& janela) {
    const auto liga = [&janela](QAction* entrada, auto comando) {
        QObject::disconnect(entrada, &QAction::triggered, &janela, nullptr);
        QObject::connect(entrada, &QAction::triggered, &janela, comando);
    };
    liga(janela.mnu_etiq_Listar_Cartoes, [] { Lista_Arquivos(Tipo_Lista::Cartoes); });
    liga(janela.mnu_etiq_Listar_Modelos, [] { Lista_Arquivos(Tipo_Lista::Modelos); });
    liga(janela.mnu_help_Atalhos, [] { Pagina_Atalhos(QStringLiteral("ENTRADA")); });
    janela.lblCampo[1]->installEventFilter(new DuploCliqueCampos(&janela));
}

}  // namespace vestrel
