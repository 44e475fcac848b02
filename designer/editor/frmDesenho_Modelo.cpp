// The card's paper model: choosing its file, editing it in the paper-model window and the warning
// when the model's card size does not fit the card's.

#include "designer/editor/frmDesenho.h"

#include "core/Globais.h"
#include "core/Servicos.h"
#include "designer/model/Modelo_Papel.h"
#include "designer/render/ModoImpressao.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace vestrel {

void frmDesenho::Mostra_Modelo_Papel(const QString& caminho) {
    cartao_.Modelo_Papel = caminho;
    picPropriedadesCartao->Mostra_Modelo(caminho);
}

void frmDesenho::cmdModeloPapel_Click() {
    QString nome =
        Svc().AbrirArquivo(QStringLiteral("Modelo de papel"), Pasta_Dados + QStringLiteral("modelos"),
                           QStringLiteral("*.vpm (*.vpm)"));
    if (nome.trimmed().isEmpty())
        return;
    if (QFileInfo(nome).suffix().isEmpty())
        nome += QStringLiteral(".vpm");
    Alterou_Cartao(true);
    Mostra_Modelo_Papel(nome);
    Verifica_Compatibilidade_Modelo_Cartao(cartao_.Largura_Cartao, cartao_.Altura_Cartao, nome);
}

void frmDesenho::cmdModeloPapelEditar_Click() {
    const QString escolhido = comandos_.Modelos_Papel(this, cartao_.Modelo_Papel);
    if (escolhido.isEmpty())
        return;
    if (escolhido != cartao_.Modelo_Papel)
        Alterou_Cartao(true);
    Mostra_Modelo_Papel(escolhido);
    Verifica_Compatibilidade_Modelo_Cartao(cartao_.Largura_Cartao, cartao_.Altura_Cartao, escolhido);
}

}  // namespace vestrel
