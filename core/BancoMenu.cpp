#include "core/BancoMenu.h"

#include "core/Banco.h"
#include "core/BancoAmpulheta.h"
#include "core/Cadastro.h"
#include "core/Configuracao.h"
#include "core/ErroBancoTexto.h"
#include "core/Globais.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include <QFileInfo>

namespace vestrel {

namespace {

const QString kFiltro = QStringLiteral("*.dbk (*.dbk)");

// The dialogs' default extension: a name without one gets ".dbk".
QString Com_Extensao(const QString& nome) {
    if (nome.isEmpty() || !QFileInfo(nome).suffix().isEmpty())
        return nome;
    return nome + QStringLiteral(".dbk");
}

// Opens `caminho` for the menu: true when a database is open afterwards. An engine error is
// reported with `contexto` before the description.
bool Reabre(const QString& caminho, const QString& contexto) {
    try {
        return Abre_Banco(caminho);
    } catch (const std::exception& e) {
        MsgBox(contexto + Texto_Erro(e));
        return false;
    }
}

}  // namespace

QString Nome_Copia_Banco(const QString& caminhoBanco, const QDate& dia) {
    return Nome_Arquivo(caminhoBanco) + QLatin1Char('_') + dia.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(".dbk");
}

QString Destino_Copia(const QString& escolhido) {
    QString destino = escolhido;
    for (int contador = 2; QFileInfo::exists(destino) || QFileInfo(destino).isSymLink(); ++contador)
        destino = escolhido.left(escolhido.size() - 4) + QLatin1Char('-') +
                  QStringLiteral("%1").arg(contador, 3, 10, QLatin1Char('0')) + QStringLiteral(".dbk");
    return destino;
}

void Copia_Banco(const QString& origem, const QString& destino) {
    // The open database's own connection holds the read lock when it is that file and idle:
    // no second key derivation, so the copy costs what a plain file copy does.
    if (Db_Atual.Aberta() && !Db_Atual->EmTransacao() &&
        QFileInfo(Db_Atual->Caminho()).canonicalFilePath() == QFileInfo(origem).canonicalFilePath()) {
        Db_Atual->CopiarPara(destino);
        return;
    }
    db::Conexao fonte = db::Conexao::Abrir(origem, Config().senha_banco);
    fonte.CopiarPara(destino);
    fonte.Fechar();
}

void Recarregar_Dados(JanelaBanco& janela) {
    if (!janela.Verifica_Alteracoes())
        return;
    // The same query again: a filter or the marked-only selection stays, and rows changed or
    // added by another program appear.
    try {
        Rs_Clientes.Reconsulta();
    } catch (const db::ErroBanco& e) {
        MsgBox(QStringLiteral("Erro ao tentar abrir banco de dados ") + e.Descricao());
    }
    Recarregar_Nomes = true;
    janela.Mostra_Campos(false);
    janela.Mostra_Primeiro();
    janela.Verif_tot_reg();
}

void Novo_Banco(JanelaBanco& janela) {
    if (!janela.Verifica_Alteracoes())
        return;
    janela.Mostra_Campos(false);
    const QString escolhido = Com_Extensao(Svc().SalvarArquivo(QString(), Pasta_Dados, kFiltro).trimmed());
    if (escolhido.isEmpty())
        return;
    if (QFileInfo::exists(escolhido)) {
        MsgBox(QStringLiteral("Já existe Banco de Dados com este nome, tente de novo."));
        return;
    }
    const QString anterior = Banco_Aberto ? Caminho_Banco : QString();
    Ampulheta ampulheta;
    try {
        if (Banco_Aberto)
            Fecha_Banco();
        Cria_Banco(escolhido);  // reports its own errors
        if (Abre_Banco(escolhido)) {
            janela.Desabilita_Tudo(true);
        } else {
            // Nothing could be made under that name: back to the database that was open.
            janela.Desabilita_Tudo(!anterior.isEmpty() &&
                                   Reabre(anterior, QStringLiteral("Erro ao tentar abrir banco de dados ")));
        }
        janela.Desabilita_Salvar();
    } catch (const std::exception& e) {
        ampulheta.Restaura();
        MsgBox(QStringLiteral("Não foi possivel criar o arquivo. ") + Texto_Erro(e));
        janela.Desabilita_Tudo(!anterior.isEmpty() &&
                               Reabre(anterior, QStringLiteral("Erro ao tentar abrir banco de dados ")));
    }
}

void Salvar_Copia_Banco(JanelaBanco& janela) {
    if (!janela.Verifica_Alteracoes())
        return;
    janela.Mostra_Campos(false);
    if (!Banco_Aberto)
        return;
    const QString pasta = Config().pasta_backup.isEmpty() ? Pasta_Dados : Config().pasta_backup;
    QString inicial = pasta;
    if (!inicial.endsWith(QLatin1Char('/')))
        inicial += QLatin1Char('/');
    inicial += Nome_Copia_Banco(Caminho_Banco, Svc().Agora().date());
    const QString escolhido = Com_Extensao(Svc().SalvarArquivo(QString(), inicial, kFiltro));
    if (escolhido.trimmed().isEmpty())
        return;  // Cancel: the database stays open and nothing is said
    Ampulheta ampulheta;
    try {
        // The open database stays open: the copy is read through a connection of its own.
        Copia_Banco(Caminho_Banco, Destino_Copia(escolhido));
    } catch (const std::exception&) {
        ampulheta.Restaura();
        MsgBox(
            QStringLiteral("Não foi possivel Salvar o arquivo   - possivelmente o programa está sendo "
                           "utilizado por outro usuário"));
        return;
    }
    if (Config().pasta_backup_lembrar) {
        Config().pasta_backup = Pasta_do_Arquivo(escolhido);
        Config_Gravar(QStringLiteral("config"), QStringLiteral("pasta_backup"), Config().pasta_backup);
    }
}

void Abrir_Outro_Banco(JanelaBanco& janela) {
    if (!janela.Verifica_Alteracoes())
        return;
    janela.Mostra_Campos(false);
    const QString escolhido = Svc().AbrirArquivo(QString(), Pasta_Dados, kFiltro).trimmed();
    if (escolhido.isEmpty() || !QFileInfo::exists(escolhido))
        return;
    try {
        // Abre_Banco replaces the open database only once the new file has opened: a file the
        // engine refuses leaves the open one as it was.
        janela.Desabilita_Tudo(Abre_Banco(escolhido));
    } catch (const std::exception& e) {
        janela.Desabilita_Tudo(Banco_Aberto);
        MsgBox(QStringLiteral("Erro ao tentar abrir outro banco de dados - ") + Texto_Erro(e));
    }
}

bool Reparar_Habilitado(bool habilitar) {
    return habilitar || (!Banco_Aberto && !Banco_Danificado().isEmpty());
}

void Reparar_Banco(JanelaBanco& janela) {
    if (!janela.Verifica_Alteracoes())
        return;
    janela.Mostra_Campos(false);
    const bool aberto = Banco_Aberto;
    try {
        Repara_Banco();
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Erro ao tentar abrir banco de dados ") + Texto_Erro(e));
    }
    if (!Banco_Aberto) {
        janela.Desabilita_Tudo(false);
        return;
    }
    // A damaged file that could not be opened is open now: its commands come back.
    if (!aberto)
        janela.Desabilita_Tudo(true);
    // Every person in stored order, whether or not the repair ran.
    try {
        Substitui_Selecao(Selecao::De(Db_Atual, db::Recordset::Tabela(Db_Atual, QStringLiteral("CLIENTES")),
                                      Selecao::Origem::Registro));
    } catch (const db::ErroBanco& e) {
        MsgBox(QStringLiteral("Erro ao tentar abrir banco de dados ") + e.Descricao());
        return;
    }
    janela.Selecao_Todos();
}

}  // namespace vestrel
