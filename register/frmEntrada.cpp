// Construction of the main window: its controls (Tela_Entrada), the photo panel, the events and
// the commands.

#include "register/frmEntrada.h"

#include "core/Servicos.h"
#include "register/PainelMovel.h"

#include <QAction>
#include <QApplication>

namespace vestrel {

frmEntrada::frmEntrada(QWidget* pai) : QMainWindow(pai) {
    Registra_Principal(this);
    setObjectName(QStringLiteral("frmEntrada"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(11);
    setFont(fonte);

    Monta_Tela(this);
    for (auto it = botoes_.cbegin(); it != botoes_.cend(); ++it)
        if (!it.value()->isSeparator())
            connect(it.value(), &QAction::triggered, this,
                    [this, chave = it.key()] { tlb1_ButtonClick(chave); });
    for (PainelMovel* painel : central->findChildren<PainelMovel*>())
        painel->podeMover = [this] { return Modo_Mover; };
    fotos_ = std::make_unique<Fotos_Entrada>(
        *this, Controles_Fotos{central, fraFotos, cmdFotoPeq, cmdEditarFoto, cmdFotoExcluirPeq, cmdFotoTam,
                               cmdFotoJanela, cmdFotoCapturar, cmdFotoFonte, cmdFotoAnt, cmdFotoProx, picFoto,
                               picFotoGrande, pic2, picMolduraCaptura, ezVidCap1});
    Liga_Eventos();
    Liga_Comandos();
    picProcurar->installEventFilter(this);
    setMinimumSize(640, 480);
    resize(1024, 740);
}

frmEntrada::~frmEntrada() {
    // The key preview goes first: the controls destroyed below must not reach a half-gone window.
    // (A window destroyed after the application, as at a program's exit, has no filter to remove.)
    if (previaTeclas_) {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(previaTeclas_);
        delete previaTeclas_;
    }
    if (Principal() == this) {
        Registra_Principal(nullptr);
        DefinirCarregadorParametros(nullptr);
    }
}

QAction* frmEntrada::Botao(const QString& chave) const {
    return botoes_.value(chave, nullptr);
}

void frmEntrada::Comando_Indisponivel() {
    MsgBox(QStringLiteral("Este comando ainda não está disponível nesta versão."), Icone::Informacao);
}

}  // namespace vestrel
