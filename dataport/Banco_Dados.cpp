/*
 * Opens a register file into a standalone Banco_Dados value. All reads land in a local value and
 * are returned only on success, and the photo folder is created on demand.
 */
#include "dataport/Banco_Dados.h"

#include "core/Conclusao_Fotos.h"
#include "core/Configuracao.h"
#include "core/Fotos_Sem_Pessoa.h"
#include "core/Pessoa.h"
#include "core/Tabelas_Auxiliares.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "dataport/Tabela_Campos_Dados.h"

#include <QDir>
#include <QFileInfo>

namespace vestrel::impexp {

Banco_Dados Abre_Banco_Dados(const QString& caminho, const Catalogo_Campos& anterior) {
    Banco_Dados dados;
    Cadastro& cadastro = dados.cadastro;
    // Runs before the connection is opened, so the folder is set aside even when the open fails.
    Reserva_Importacao_Interrompida(caminho, Pasta_Fotos_Banco(caminho));
    cadastro.Conexao = db::Conexao::Abrir(caminho, Config().senha_banco);
    try {
        for (const Linha_Auxiliar& g : Le_Grupos_Ativos(cadastro.Conexao, Ordem_Grupos::Gravacao))
            dados.grupos.append({g.nome, static_cast<int16_t>(g.numero)});
        dados.total = Total_Pessoas(cadastro.Conexao);
        cadastro.Catalogo = Catalogo_Dados(cadastro.Conexao, anterior);
    } catch (...) {
        cadastro.Conexao.Fecha();
        throw;
    }
    // Set only after every read succeeded; the completion below runs outside the try.
    cadastro.Caminho = caminho;
    cadastro.Pasta_Fotos = Pasta_Fotos_Banco(caminho);
    Conclui_Fotos_Abertura(cadastro.Conexao, cadastro.Pasta_Fotos);
    return dados;
}

void Cria_Pasta_Imagens(const QString& pastaFotos) {
    if (QFileInfo::exists(pastaFotos))
        return;
    // Any failure of mkpath is ignored here.
    QDir().mkpath(pastaFotos);
}

}  // namespace vestrel::impexp
