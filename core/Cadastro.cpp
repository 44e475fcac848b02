#include "core/Cadastro.h"

#include "core/Banco.h"
#include "core/Busca_Pessoas.h"
#include "core/Conclusao_Fotos.h"
#include "core/Configuracao.h"
#include "core/Fotos_Sem_Pessoa.h"
#include "core/Globais.h"
#include "core/Pessoa.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include <QFileInfo>

namespace vestrel {

Cadastro Abre_Cadastro(const QString& caminho, Etapa_Abertura& etapa) {
    if (!QFileInfo(caminho).isFile()) {
        etapa = Etapa_Abertura::Arquivo_Ausente;
        return {};
    }
    etapa = Etapa_Abertura::Conectando;
    Reserva_Importacao_Interrompida(caminho, Pasta_Fotos_Banco(caminho));
    Cadastro cadastro;
    cadastro.Conexao = db::Conexao::Abrir(caminho, Config().senha_banco);
    if (!cadastro.Conexao->ExisteTabela(QStringLiteral("PARAMETROS"))) {
        cadastro.Conexao.Fecha();
        etapa = Etapa_Abertura::Invalido;
        return {};
    }
    etapa = Etapa_Abertura::Preparando;
    try {
        cadastro.Caminho = caminho;
        Atualiza_Banco(cadastro.Conexao);
        Garante_Indice_Busca(cadastro.Conexao);
        Parametros_Banco parametros = Le_Parametros_Banco(cadastro.Conexao);
        cadastro.Catalogo = std::move(parametros.Catalogo);
        cadastro.Padroes = parametros.Padroes;
        cadastro.Pasta_Fotos = Pasta_Fotos_Banco(caminho);
        Conclui_Fotos_Abertura(cadastro.Conexao, cadastro.Pasta_Fotos);
    } catch (...) {
        cadastro.Conexao.Fecha();
        throw;
    }
    etapa = Etapa_Abertura::Aberto;
    return cadastro;
}

Cadastro Cadastro_do_Programa() {
    Cadastro cadastro;
    cadastro.Conexao = Db_Atual;
    cadastro.Caminho = Caminho_Banco;
    cadastro.Pasta_Fotos = Pasta_Fotos;
    cadastro.Catalogo = Tabela_Campos;
    cadastro.Padroes = Padroes_Pessoa;
    return cadastro;
}

void Usa_Cadastro(Cadastro cadastro) {
    const bool outro = cadastro.Aberto() && !cadastro.Conexao.Mesma(Db_Atual);
    Selecao todos;
    if (outro)
        todos =
            Selecao::De(cadastro.Conexao, db::Recordset::Tabela(cadastro.Conexao, QStringLiteral("CLIENTES")),
                        Selecao::Origem::Registro);
    if (outro || !cadastro.Aberto()) {
        Rs_Clientes.Fecha();
        // A copy of the open connection handed back closed is the open one: closing it closes Db_Atual.
        if (Db_Atual.Aberta() && !Db_Atual.Mesma(cadastro.Conexao))
            Db_Atual.Fecha();
        Db_Atual = std::move(cadastro.Conexao);
        Rs_Clientes = std::move(todos);
    }
    Caminho_Banco = std::move(cadastro.Caminho);
    Pasta_Fotos = std::move(cadastro.Pasta_Fotos);
    Tabela_Campos = std::move(cadastro.Catalogo);
    Padroes_Pessoa = cadastro.Padroes;
    if (outro) {
        Banco_Aberto = true;
        Recarregar_Nomes = true;
    } else if (!Db_Atual.Aberta()) {
        Banco_Aberto = false;
    }
}

void Substitui_Selecao(Selecao selecao) {
    Rs_Clientes = std::move(selecao);
    Recarregar_Nomes = true;
}

void Define_Padroes_Cadastro(const Padroes_Novo& padroes) {
    Cadastro cadastro = Cadastro_do_Programa();
    cadastro.Padroes = padroes;
    Usa_Cadastro(std::move(cadastro));
}

void Rele_Parametros_Cadastro() {
    if (!Banco_Aberto || !Db_Atual.Aberta())
        return;
    Cadastro cadastro = Cadastro_do_Programa();
    Parametros_Banco parametros = Le_Parametros_Banco(cadastro.Conexao);
    cadastro.Catalogo = std::move(parametros.Catalogo);
    cadastro.Padroes = parametros.Padroes;
    Usa_Cadastro(std::move(cadastro));
}

}  // namespace vestrel
