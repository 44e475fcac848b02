#include "dataport/Banco_Dados.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Pessoa.h"
#include "core/Tabelas_Auxiliares.h"
#include "dataport/Tabela_Campos_Dados.h"

#include <QDir>
#include <QFileInfo>

namespace vestrel::impexp {

Banco_Dados Abre_Banco_Dados(const QString& caminho, const Catalogo_Campos& anterior) {
    db::Conexao novo = db::Conexao::Abrir(caminho, Config().senha_banco);
    Banco_Dados dados;
    for (const Linha_Auxiliar& g : Le_Grupos_Ativos(novo, Ordem_Grupos::Gravacao))
        dados.grupos.append({g.nome, static_cast<int16_t>(g.numero)});
    dados.total = Total_Pessoas(novo);
    dados.catalogo = Catalogo_Dados(novo, anterior);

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
