/*
 * Opens a register file into a Cadastro value and moves such values into and out of the
 * program-wide names. Abre_Cadastro checks the path, connects, checks for PARAMETROS and prepares
 * the file, touching no shared name. Usa_Cadastro is the one writer of Db_Atual and the other
 * names. Cadastro_do_Programa reads them back as a value, so Define_Padroes_Cadastro and
 * Rele_Parametros_Cadastro change one part and hand the value back through Usa_Cadastro.
 */
#include "core/Cadastro.h"

#include "core/Arquivo_Guardado.h"
#include "core/Banco.h"
#include "core/Busca_Pessoas.h"
#include "core/Conclusao_Fotos.h"
#include "core/Configuracao.h"
#include "core/Fotos_Sem_Pessoa.h"
#include "core/Globais.h"
#include "core/Pessoa.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

namespace vestrel {

Cadastro Abre_Cadastro(const QString& caminho, Etapa_Abertura& etapa) {
    // Only Nenhuma goes on. Any failure other than Nao_E_Arquivo is reported as a missing file,
    // with a closed value.
    switch (Examina_Arquivo_Guardado(caminho)) {
        case Falha_Arquivo::Nenhuma:
            break;
        case Falha_Arquivo::Nao_E_Arquivo:
            etapa = Etapa_Abertura::Nao_E_Arquivo;
            return {};
        default:
            etapa = Etapa_Abertura::Arquivo_Ausente;
            return {};
    }
    etapa = Etapa_Abertura::Conectando;
    // Runs before the connection opens: it needs the file unused, and this connection would hold
    // it shared.
    Reserva_Importacao_Interrompida(caminho, Pasta_Fotos_Banco(caminho));
    Cadastro cadastro;
    try {
        cadastro.Conexao = db::Conexao::Abrir(caminho, Config().senha_banco);
    } catch (const db::ErroBanco& e) {
        // Put in the file's place after the look above: refused on what the connection opened.
        if (!e.Nao_E_Arquivo())
            throw;
        // A refusal the engine finds on what it opened gets the same stage as the path check
        // above.
        etapa = Etapa_Abertura::Nao_E_Arquivo;
        return {};
    }
    if (!cadastro.Conexao->ExisteTabela(QStringLiteral("PARAMETROS"))) {
        // Closed here so the value returned is closed, as the other early returns give.
        cadastro.Conexao.Fecha();
        etapa = Etapa_Abertura::Invalido;
        return {};
    }
    etapa = Etapa_Abertura::Preparando;
    try {
        cadastro.Caminho = caminho;
        Atualiza_Banco(cadastro.Conexao);
        // The result is ignored: without the index the name search is only slower.
        Garante_Indice_Busca(cadastro.Conexao);
        Parametros_Banco parametros = Le_Parametros_Banco(cadastro.Conexao);
        cadastro.Catalogo = std::move(parametros.Catalogo);
        cadastro.Padroes = parametros.Padroes;
        cadastro.Pasta_Fotos = Pasta_Fotos_Banco(caminho);
        Conclui_Fotos_Abertura(cadastro.Conexao, cadastro.Pasta_Fotos);
    } catch (...) {
        // The connection is closed before rethrowing, so no open file outlives the error; etapa
        // stays at Preparando.
        cadastro.Conexao.Fecha();
        throw;
    }
    etapa = Etapa_Abertura::Aberto;
    return cadastro;
}

QString Mensagem_Banco_Nao_E_Arquivo(const QString& caminho) {
    return QStringLiteral("Não foi possível abrir o banco de dados \"%1\". %2")
        .arg(caminho, Motivo_Falha_Arquivo(Falha_Arquivo::Nao_E_Arquivo));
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
    // A closed value gives outro false, and the branch below then closes the open register.
    const bool outro = cadastro.Aberto() && !cadastro.Conexao.Mesma(Db_Atual);
    Selecao todos;
    // The new selection is opened before anything is closed, so an engine error here leaves the
    // program unchanged.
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
    // The same connection again leaves Banco_Aberto and the selection as they were.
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
    // Goes back on the same connection, so only the defaults change and the selection is kept.
    Usa_Cadastro(std::move(cadastro));
}

void Rele_Parametros_Cadastro() {
    // Nothing is read while no register is open.
    if (!Banco_Aberto || !Db_Atual.Aberta())
        return;
    Cadastro cadastro = Cadastro_do_Programa();
    Parametros_Banco parametros = Le_Parametros_Banco(cadastro.Conexao);
    cadastro.Catalogo = std::move(parametros.Catalogo);
    cadastro.Padroes = parametros.Padroes;
    Usa_Cadastro(std::move(cadastro));
}

}  // namespace vestrel
