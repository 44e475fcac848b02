// What the other windows may use of the main window (core/ui/Janela_Principal.h): the shown
// person, the lists, replacing the selection, re-applying the settings, enabling and raising.

#include "core/Banco.h"
#include "core/Cadastro.h"
#include "core/Configuracao.h"
#include "core/ErroBancoTexto.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"
#include "core/ui/Cores.h"
#include "register/frmEntrada.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace vestrel {

void frmEntrada::Define_Foto(int foto) {
    fotoAtual_ = std::max(1, foto);
    lblFotoNum->setText(QString::number(fotoAtual_));
}

int frmEntrada::Foto_Atual() const {
    return fotoAtual_;
}

QString frmEntrada::Nome_Atual() const {
    const std::optional<Pessoa> p = Pessoa_Atual();
    return p ? p->nome : QString();
}

std::optional<Pessoa> frmEntrada::Pessoa_Atual() const {
    // As last read or saved: what the register holds, never edits not yet saved.
    return pessoa_.Mostrada() && pessoa_.Numero() ? pessoa_.Guardada() : std::nullopt;
}

QList<int> frmEntrada::Grupos_Atual() const {
    return pessoa_.Mostrada() ? pessoa_.Grupos() : QList<int>{};
}

std::optional<int> frmEntrada::Numero_Atual() const {
    return pessoa_.Numero();
}

void frmEntrada::Troca_Selecao(Selecao selecao) {
    imgFiltrando->setVisible(selecao.Filtrada());
    const bool vazia = selecao.Vazia();
    Substitui_Selecao(std::move(selecao));
    try {
        if (vazia) {
            Mostra_Campos(false);
            Verif_tot_reg();
        } else {
            Verif_tot_reg();
            Mostra_Pessoa();
        }
    } catch (const std::exception& e) {
        MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao mostrar a pessoa"), e));
    }
    Recarregar_Nomes = true;
}

void frmEntrada::Aplica_Configuracao() {
    try {
        Rele_Parametros_Cadastro();
    } catch (const std::exception& e) {
        MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao ler os parâmetros do banco de dados"), e));
    }
    Muda_Rotulos_Campos();
    QString titulo = Nome_Programa + QStringLiteral(" - ") + Config().Nome_Empresa;
    if (Banco_Aberto)
        titulo += QStringLiteral(" - ") + Caminho_Banco;
    setWindowTitle(titulo);
    Cores_Tela_Principal(this);
    Modo_Somente_Leitura(Config().readonly);
    fotos_->Aplica_WebCam();
}

QString frmEntrada::Rotulo_Campo(int n) const {
    return n >= 1 && n <= 12 ? rotulos_[n] : QString();
}

void frmEntrada::Define_Rotulo_Campo(int n, const QString& texto) {
    if (n < 1 || n > 12)
        return;
    // The label sizes itself to its caption and ends where its box begins.
    rotulos_[n] = texto;
    lblCampo[n]->setText(texto);
    lblCampo[n]->adjustSize();
    lblCampo[n]->move(txtCampo[n]->x() - lblCampo[n]->width(), lblCampo[n]->y());
    // A screen reader says the box by its label's words (without the colon).
    QString falado = texto.trimmed();
    if (falado.endsWith(QLatin1Char(':')))
        falado = falado.chopped(1).trimmed();
    txtCampo[n]->setAccessibleName(falado.isEmpty() ? QStringLiteral("Campo%1").arg(n) : falado);
}

QList<std::pair<int, QString>> frmEntrada::Grupos_Lista() const {
    return gruposAtivos_;
}

void frmEntrada::Habilita(bool habilitar) {
    setEnabled(habilitar);
}

void frmEntrada::Traz_para_Frente() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

}  // namespace vestrel
