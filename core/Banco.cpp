#include "core/Banco.h"

#include "core/ArquivoSeguro.h"
#include "core/BancoAmpulheta.h"
#include "core/BancoEsquema.h"
#include "core/Busca_Pessoas.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vestrel {

namespace {

CarregadorParametros* carregador_ = nullptr;
// The file of the last open that failed because it is damaged (see Banco_Danificado).
QString danificado_;

}  // namespace

void DefinirCarregadorParametros(CarregadorParametros* carregador) {
    carregador_ = carregador;
}

QString Caminho_Banco_Inicial(const QStringList& argumentos) {
    // The shell already removed the quotes: the first argument is the path; one that still holds
    // a quoted path gives the text between its first two double quotes.
    QString linhaDeComando;
    if (!argumentos.isEmpty()) {
        linhaDeComando = argumentos.first();
        const int a = linhaDeComando.indexOf(QLatin1Char('"'));
        const int b = a >= 0 ? linhaDeComando.indexOf(QLatin1Char('"'), a + 1) : -1;
        if (b > a)
            linhaDeComando = linhaDeComando.mid(a + 1, b - a - 1);
    }

    const QString dbTxt = Pasta_Dados + Arquivo_Db_Txt;
    if (QFileInfo::exists(dbTxt)) {
        QFile arquivo(dbTxt);
        if (!arquivo.open(QIODevice::ReadOnly))
            return {};
        QString linha = QString::fromUtf8(arquivo.readLine(64 * 1024));
        if (linha.startsWith(QChar(0xFEFF)))
            linha.remove(0, 1);
        while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        banco_padrao = linha;
        if (banco_padrao.isEmpty())
            return {};
    } else {
        banco_padrao = Pasta_Dados + Nome_Programa + QStringLiteral(".dbk");
        if (!Grava_Db_Txt(banco_padrao))
            return {};
        if (!QFileInfo::exists(banco_padrao)) {
            Cria_Banco(banco_padrao);
            if (!QFileInfo::exists(banco_padrao))
                return {};
        }
    }
    // A relative path on the command line is taken from the folder the program was started in,
    // once, here: the photo folder and the window caption are built from the absolute path.
    if (!linhaDeComando.isEmpty())
        return QFileInfo(linhaDeComando).absoluteFilePath();
    return banco_padrao;
}

bool Grava_Db_Txt(const QString& caminho, QString* erro) {
    return Grava_Arquivo_Seguro(Pasta_Dados + Arquivo_Db_Txt, caminho.toUtf8() + "\r\n", erro);
}

QString Caminho_Banco_Inicial() {
    return Caminho_Banco_Inicial(QCoreApplication::arguments().mid(1));
}

namespace {

bool AbreArquivo(const QString& caminho) {
    if (!QFileInfo(caminho).isFile()) {
        MsgBox(QStringLiteral("Banco de dados não encontrado."));
        Fecha_Banco();
        return false;
    }
    // Engine errors (wrong password, not a database, locked) go to the caller; nothing changes here.
    db::Conexao novo = db::Conexao::Abrir(caminho, Config().senha_banco);
    if (!novo.ExisteTabela(QStringLiteral("PARAMETROS"))) {
        novo.Fechar();
        MsgBox(QStringLiteral("Este banco de dados não é válido."));
        Fecha_Banco();
        return false;
    }
    Rs_Clientes.Fechar();
    if (Db_Atual.Aberta() && Db_Atual.Estado() != novo.Estado())
        Db_Atual.Fechar();
    Db_Atual = novo;
    Caminho_Banco = caminho;
    try {
        Atualiza_Banco();
        Garante_Indice_Busca(Db_Atual);
        Rs_Clientes = db::Recordset::Tabela(Db_Atual, QStringLiteral("CLIENTES"));
        Parametros_Banco parametros = Le_Parametros_Banco(Db_Atual);
        Tabela_Campos = std::move(parametros.Catalogo);
        Padroes_Pessoa = parametros.Padroes;
        Pasta_Fotos = Pasta_Fotos_Banco(caminho);
        if (carregador_)
            carregador_->Carrega_Paremetros_do_DB();
    } catch (...) {
        // Half-open is no state to leave the program in: closed, and the caller reports the error.
        Fecha_Banco();
        throw;
    }
    Banco_Aberto = true;
    Recarregar_Nomes = true;
    return true;
}

}  // namespace

QString Banco_Danificado() {
    return danificado_;
}

bool Abre_Banco(const QString& caminho) {
    danificado_.clear();
    try {
        return AbreArquivo(caminho);
    } catch (const db::ErroBanco& e) {
        if (e.Danificado())
            danificado_ = caminho;
        throw;
    }
}

void Fecha_Banco() {
    Rs_Clientes.Fechar();
    Db_Atual.Fechar();
    Banco_Aberto = false;
    danificado_.clear();
}

void Atualiza_Banco() {
    Ampulheta ampulheta;
    try {
        if (Existe_Campo(QStringLiteral("CLIENTES"), QStringLiteral("status"), Db_Atual))
            return;
        const TabelaEsquema& esquema = Esquema_Tabela(QStringLiteral("CLIENTES"));
        db::Transacao transacao(Db_Atual, true);
        for (const char* nome : {"nome_sem_acento", "status", "dominio"}) {
            const QString campo = QString::fromLatin1(nome);
            if (Existe_Campo(QStringLiteral("CLIENTES"), campo, Db_Atual))
                continue;
            for (const CampoEsquema& c : esquema.campos)
                if (c.nome == campo)
                    Db_Atual.Executar(QStringLiteral("ALTER TABLE CLIENTES ADD COLUMN %1")
                                          .arg(Definicao_Campo(QStringLiteral("CLIENTES"), c)));
        }
        // Every person gets the accent-free name (empty for a person without a name) and the
        // domain of the e-mail address.
        struct Pessoa {
            qint64 rowid;
            QString semAcento;
            QString dominio;
        };
        std::vector<Pessoa> pessoas;
        for (const QVariantList& linha :
             Db_Atual.Linhas(QStringLiteral("SELECT rowid, nome, email FROM CLIENTES"))) {
            pessoas.push_back({linha.at(0).toLongLong(), Tira_Acentos(linha.at(1).toString()),
                               Dominio_Email(linha.at(2).toString())});
        }
        for (const Pessoa& p : pessoas)
            Db_Atual.Executar(
                QStringLiteral("UPDATE CLIENTES SET nome_sem_acento = ?, dominio = ? WHERE rowid = ?"),
                {p.semAcento, p.dominio, p.rowid});
        transacao.Confirmar();
    } catch (const std::exception& e) {
        // db::ErroBanco keeps its description as UTF-8 in what().
        ampulheta.Restaura();
        MsgBox(QString::fromUtf8(e.what()) + QStringLiteral("  -  ") +
               QStringLiteral("Erro na Atualização do banco de dados."));
        return;
    }
    ampulheta.Restaura();
    MsgBox(QStringLiteral("Banco de dados atualizado para nova versão."));
}

bool Existe_Campo(const QString& tabela, const QString& campo, const db::Conexao& banco) {
    for (const db::InfoCampo& c : banco.Campos(tabela))
        if (c.nome == campo)
            return true;
    return false;
}

}  // namespace vestrel
