#include "dataport/Banco_Dados.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/db/Recordset.h"
#include "dataport/Tabela_Campos_Dados.h"

#include <QDir>
#include <QFileInfo>

namespace vestrel::impexp {

Banco_Dados Abre_Banco_Dados(const QString& caminho) {
    db::Conexao novo = db::Conexao::Abrir(caminho, Config().senha_banco);
    Banco_Dados dados;
    // Groups whose situacao is null are not listed, as "situacao <> 'd'" is not true for them.
    for (const QVariantList& linha : novo.Linhas(
             QStringLiteral("SELECT nome, numero FROM GRUPOS WHERE situacao <> 'd' ORDER BY rowid"))) {
        if (linha.at(0).isNull())
            continue;
        dados.grupos.append({linha.at(0).toString(), static_cast<int16_t>(linha.at(1).toInt())});
    }
    dados.total = Total_Pessoas(novo);
    Monta_Tabela_Campos(novo);
    Monta_Campos_Importaveis();

    Rs_Clientes.Fechar();
    if (Db_Atual.Aberta() && Db_Atual.Estado() != novo.Estado())
        Db_Atual.Fechar();
    Db_Atual = novo;
    Caminho_Banco = caminho;
    Banco_Aberto = true;
    return dados;
}

void Cria_Pasta_Imagens() {
    Pasta_Fotos = Pasta_Fotos_Banco(Caminho_Banco);
    if (QFileInfo::exists(Pasta_Fotos))
        return;
    QDir().mkpath(Pasta_Fotos);
}

}  // namespace vestrel::impexp
