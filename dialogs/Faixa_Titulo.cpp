#include "dialogs/Faixa_Titulo.h"

#include "core/Configuracao.h"

#include <QFont>

namespace vestrel {

QLabel* Cria_Faixa_Titulo(QWidget* janela, const QString& titulo) {
    auto* faixa = new QLabel(Nome_Programa + QStringLiteral(" - ") + titulo, janela);
    faixa->setObjectName(QStringLiteral("lblFormCaption"));
    faixa->setFixedHeight(24);
    faixa->setIndent(8);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(12);
    fonte.setBold(true);
    faixa->setFont(fonte);
    // The window's colour scheme leaves the banner alone: it is not a plain label to it.
    faixa->setProperty("tipo_controle", QStringLiteral("outro"));
    faixa->setStyleSheet(QStringLiteral(
        "QLabel#lblFormCaption { color: #ffffff; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
        "stop:0 #000000, stop:1 #c0c0c0); }"));
    return faixa;
}

}  // namespace vestrel
