/*
 * Reads the print quality from the shared settings, filling in and saving halftone when none was
 * chosen. It maps that quality to a list entry and to a painter's stretch mode, and compares a
 * design's card size with a paper model's, warning through the services when they differ.
 */
#include "designer/render/ModoImpressao.h"

#include "core/Configuracao.h"
#include "core/Servicos.h"
#include "designer/model/Modelo_Papel.h"

#include <cmath>

namespace vestrel {

int16_t Qualidade_Impressao() {
    auto& cfg = Config();
    if (cfg.tipo_impressao == 0) {
        // Never chosen: halftone, which stretches pictures with averaging on every platform this
        // program runs on.
        cfg.tipo_impressao = 4;
        // Saved so that the next start also reads 4.
        Config_GravarNumero(QStringLiteral("config"), QStringLiteral("tipo_impressao"), cfg.tipo_impressao);
    }
    return cfg.tipo_impressao;
}

int Verifica_Tipo_Impressao() {
    const int16_t tipo = Qualidade_Impressao();
    // Quality 3 selects entry 2. A value of 0 cannot reach this line, and any value outside 1 to 4
    // gives -1.
    return (tipo >= 1 && tipo <= 4) ? tipo - 1 : -1;
}

Qt::TransformationMode Transformacao_Impressao(int16_t modo) {
    return modo == 4 ? Qt::SmoothTransformation : Qt::FastTransformation;
}

QString Verifica_Compatibilidade_Modelo_Cartao(double Largura_Cartao, double Altura_Cartao,
                                               const QString& caminhoModelo) {
    Modelo_Papel modelo;  // all 0 before the read
    Le_Modelo_Papel(caminhoModelo, modelo);
    QString msg;
    if (std::fabs(Largura_Cartao - modelo.Largura) > 3.0)
        msg += QStringLiteral("Possivel erro na largura do cartão, informada no modelo de papel\n");
    if (std::fabs(Altura_Cartao - modelo.Altura) > 3.0)
        msg += QStringLiteral("Possivel erro na altura do cartão, informada no modelo de papel\n");
    if (!msg.isEmpty())
        Svc().Mensagem(msg, Botoes::Ok, Icone::Pergunta, QStringLiteral("Modelo de papel apropriado ?"));
    return msg;
}

}  // namespace vestrel
