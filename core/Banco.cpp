#include "core/Banco.h"

#include "core/ArquivoSeguro.h"
#include "core/BancoAmpulheta.h"
#include "core/BancoEsquema.h"
#include "core/Cadastro.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Pessoa.h"
#include "core/Servicos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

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

QString Banco_Danificado() {
    return danificado_;
}

bool Abre_Banco(const QString& caminho) {
    danificado_.clear();
    Etapa_Abertura etapa = Etapa_Abertura::Conectando;
    try {
        Cadastro cadastro = Abre_Cadastro(caminho, etapa);
        if (etapa == Etapa_Abertura::Arquivo_Ausente || etapa == Etapa_Abertura::Nao_E_Arquivo ||
            etapa == Etapa_Abertura::Invalido) {
            MsgBox(etapa == Etapa_Abertura::Arquivo_Ausente ? QStringLiteral("Banco de dados não encontrado.")
                   : etapa == Etapa_Abertura::Nao_E_Arquivo
                       ? Mensagem_Banco_Nao_E_Arquivo(caminho)
                       : QStringLiteral("Este banco de dados não é válido."));
            Fecha_Banco();
            return false;
        }
        etapa = Etapa_Abertura::Preparando;
        Usa_Cadastro(std::move(cadastro));
        if (carregador_)
            carregador_->Carrega_Paremetros_do_DB();
    } catch (const db::ErroBanco& e) {
        // A file the engine refused leaves the open register as it was; one that opened as a
        // register and then failed leaves none open: half-open is no state for the program.
        if (etapa == Etapa_Abertura::Preparando)
            Fecha_Banco();
        if (e.Danificado())
            danificado_ = caminho;
        throw;
    } catch (...) {
        if (etapa == Etapa_Abertura::Preparando)
            Fecha_Banco();
        throw;
    }
    return true;
}

void Fecha_Banco() {
    Cadastro fechado = Cadastro_do_Programa();
    fechado.Conexao = Conexao_Cadastro();
    Usa_Cadastro(std::move(fechado));
    danificado_.clear();
}

void Atualiza_Banco(const db::Conexao& banco) {
    Ampulheta ampulheta;
    try {
        if (Existe_Campo(QStringLiteral("CLIENTES"), QStringLiteral("status"), banco))
            return;
        const TabelaEsquema& esquema = Esquema_Tabela(QStringLiteral("CLIENTES"));
        db::Transacao transacao(banco, true);
        for (const char* nome : {"nome_sem_acento", "status", "dominio"}) {
            const QString campo = QString::fromLatin1(nome);
            if (Existe_Campo(QStringLiteral("CLIENTES"), campo, banco))
                continue;
            for (const CampoEsquema& c : esquema.campos)
                if (c.nome == campo)
                    banco.Executar(QStringLiteral("ALTER TABLE CLIENTES ADD COLUMN %1")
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
             banco.Linhas(QStringLiteral("SELECT rowid, nome, email FROM CLIENTES"))) {
            pessoas.push_back({linha.at(0).toLongLong(), Nome_Sem_Acento(linha.at(1).toString()),
                               Dominio_Gravado(linha.at(2).toString())});
        }
        for (const Pessoa& p : pessoas)
            banco.Executar(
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
