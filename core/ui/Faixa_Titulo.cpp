/*
 * Builds a bold title label two points larger than the window's font, fixed at 30 pixels tall with
 * a 10-pixel indent, and parented to janela.
 */
#include "core/ui/Faixa_Titulo.h"

#include <QFont>
#include <QLabel>

namespace vestrel {

QLabel* Faixa_Titulo(QWidget* janela, const QString& texto, const char* nome) {
    auto* faixa = new QLabel(texto, janela);
    faixa->setObjectName(QString::fromLatin1(nome));
    faixa->setFixedHeight(30);
    faixa->setIndent(10);
    QFont negrito = faixa->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    faixa->setFont(negrito);
    return faixa;
}

}  // namespace vestrel
