// The shown person's groups: entering and leaving a group with the buttons of the group panel
// and with the keys F5 to F8 (Ctrl to leave), whose groups are the settings FKey1 to FKey4.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/ErroBancoTexto.h"
#include "core/Pessoa_em_Edicao.h"
#include "core/Servicos.h"
#include "register/frmEntrada.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace vestrel {

int16_t frmEntrada::Indice_Grupo_FKey(const QComboBox* lista, int tecla) {
    if (tecla < 0 || tecla > 3)
        return -1;
    const int grupo = Config().FKey[tecla];
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemData(i).toInt() == grupo)
            return static_cast<int16_t>(i);
    return -1;
}

int16_t frmEntrada::Indice_Grupo_FKey(const QListWidget* lista, int tecla) {
    if (tecla < 0 || tecla > 3)
        return -1;
    const int grupo = Config().FKey[tecla];
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toInt() == grupo)
            return static_cast<int16_t>(i);
    return -1;
}

// A saved person's membership is written first and enters the window only once written, so a
// refused write leaves the person's groups and the list as they were. A new person's groups
// change in the window alone; Save writes them. Buttons and keys say the same on a failure.
void frmEntrada::Muda_Grupo(int grupo, bool sair) {
    Resultado_Gravacao resultado = Resultado_Gravacao::Gravada;
    try {
        resultado = sair ? pessoa_.Sai_Grupo(Db_Atual, grupo) : pessoa_.Entra_Grupo(Db_Atual, grupo);
    } catch (const std::exception& e) {
        MsgBox(Mensagem_Erro_Banco(sair ? QStringLiteral("Erro ao retirar a pessoa do grupo")
                                        : QStringLiteral("Erro ao incluir a pessoa no grupo"),
                                   e));
        return;
    }
    if (Recusada_por_Outro(resultado))
        return;
    Mostra_Grupos_Pessoa();
}

void frmEntrada::cmdGrupoEntrar_Click() {
    const int indice = cmbGrupos->currentIndex();
    if (indice >= 0)
        Muda_Grupo(cmbGrupos->itemData(indice).toInt(), false);
}

void frmEntrada::cmdGrupoSair_Click() {
    const int indice = lstgrupos->currentRow();
    if (indice >= 0)
        Muda_Grupo(lstgrupos->item(indice)->data(Qt::UserRole).toInt(), true);
}

void frmEntrada::Tecla_Grupo(int tecla, bool sair) {
    // The keys act on the person on screen, saved or new (a new person's list alone changes),
    // also while the read-only look has disabled the group buttons.
    if (!pessoa_.Mostrada() || !Db_Atual.Aberta())
        return;
    if (sair) {
        const int i = Indice_Grupo_FKey(lstgrupos, tecla);
        if (i >= 0) {
            lstgrupos->setCurrentRow(i);
            cmdGrupoSair_Click();
        }
    } else {
        const int i = Indice_Grupo_FKey(cmbGrupos, tecla);
        if (i >= 0) {
            cmbGrupos->setCurrentIndex(i);
            cmdGrupoEntrar_Click();
        }
    }
}

}  // namespace vestrel
