#include "dataport/Importacao.h"

#include "core/Fotos_Sem_Pessoa.h"
#include "core/Linha_Pessoa.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/Tabelas_Auxiliares.h"
#include "core/Texto1252.h"
#include "dataport/Erro_Dados.h"
#include "dataport/Linha_Dados.h"
#include "dataport/Tabela_Campos_Dados.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <limits>

namespace vestrel::impexp {
namespace {

// A column of the map: the column of the data file and what it feeds.
struct Coluna_Marcada {
    int coluna = 0;
    QString campo;       // CLIENTES column, or FOTO1..FOTO3, OCORR
    db::InfoCampo info;  // for a CLIENTES column
    int foto = 0;        // 1..3 for a photo column
    int posicao = -1;    // place of the field in the insert statement
    // The fields the import treats apart, told once instead of on every line.
    enum class Papel { Comum, Ocorr, Nome, Sexo, Sel, Email, Numero } papel = Papel::Comum;
};

Coluna_Marcada::Papel Papel_Do_Campo(const QString& campo) {
    using P = Coluna_Marcada::Papel;
    if (campo == QLatin1String("OCORR"))
        return P::Ocorr;
    if (campo == QLatin1String("nome"))
        return P::Nome;
    if (campo == QLatin1String("sexo"))
        return P::Sexo;
    if (campo == QLatin1String("sel"))
        return P::Sel;
    if (campo == QLatin1String("email"))
        return P::Email;
    if (campo == QLatin1String("numero"))
        return P::Numero;
    return P::Comum;
}

// A value cut from the file's text without copying it: the string refers to the text (which
// outlives the line's statement), and any change to it makes its own copy first.
QString Sem_Copia(QStringView trecho) {
    return QString::fromRawData(trecho.data(), trecho.size());
}

int16_t Escolhe_Grupo(const db::Conexao& banco, const Opcoes_Importacao& opcoes,
                      const Avisos_Importacao& avisos) {
    if (!opcoes.criarGrupo)
        return opcoes.grupo;
    const Grupo_Achado grupo = Grupo_do_Nome(banco, opcoes.nomeGrupo);
    if (grupo.criado && avisos.log)
        avisos.log(QStringLiteral("GRUPO: ") + opcoes.nomeGrupo +
                   QStringLiteral(" foi incluido no banco de dados."));
    return static_cast<int16_t>(grupo.numero);
}

}  // namespace

QString Erro_Importacao::Mensagem() const {
    return QStringLiteral("Erro na tentativa de incluir dados. Possivel erro: Campo ") + campo_ +
           QLatin1Char('\n') + QStringLiteral("Linha do arquivo: %1 - erro: ").arg(linha_) + descricao_ +
           QLatin1Char('\n') + QStringLiteral("Conteúdo:") + valor_ + QLatin1Char('\n') +
           QStringLiteral("Verifique as posições e tamanhos dos campos e tente de novo.");
}

bool Vai_Importar_Foto(const Mapa_Colunas& mapa) {
    for (const QString& campo : mapa.campos)
        if (Campo_Foto(campo))
            return true;
    return false;
}

Fim_Importacao Importar_Arquivo(const db::Conexao& banco, const Mapa_Colunas& mapa,
                                const Opcoes_Importacao& opcoes, const Avisos_Importacao& avisos,
                                int& gravados) {
    auto log = [&avisos](const QString& texto) {
        if (avisos.log)
            avisos.log(texto);
    };
    gravados = 0;
    QString campoAtual, valorAtual;
    // The photos wait in a work folder and take their names once the people are committed.
    Fotos_Importadas fotos(opcoes.pastaFotos);
    try {
        db::Transacao transacao(banco, true);
        const int16_t grupo = Escolhe_Grupo(banco, opcoes, avisos);

        if (!QFileInfo(opcoes.arquivo).isFile()) {
            log(QStringLiteral("Arquivo CSV não encotrado."));
            return Fim_Importacao::Arquivo_Ausente;  // the transaction undoes a new group
        }
        QString texto, erroLeitura;
        bool utf8 = false, textoComNulo = false;
        // A file without a NUL, the usual one, is not searched for one column by column.
        if (!Le_Texto_Dados(opcoes.arquivo, texto, utf8, &erroLeitura, &textoComNulo))
            throw Erro_Dados(erroLeitura);
        if (texto.isEmpty())
            throw Erro_Dados(QStringLiteral("O arquivo está vazio."));

        QHash<QString, db::InfoCampo> campos;
        for (const db::InfoCampo& c : banco.Campos(QStringLiteral("CLIENTES")))
            campos.insert(c.nome.toLower(), c);
        const bool derivados = campos.contains(QStringLiteral("nome_sem_acento"));
        log(QStringLiteral("Vai começar a ler arquivo CSV e incluir no banco de dados."));

        // The insert statement: the number, the registration date and the mark, the marked
        // fields, the name (which the e-mail may give), and the derived columns.
        QStringList colunasSql{QStringLiteral("numero"), QStringLiteral("dtcadastro"), QStringLiteral("sel")};
        auto posicaoDe = [&colunasSql](const QString& nome) {
            int p = colunasSql.indexOf(nome);
            if (p < 0) {
                colunasSql << nome;
                p = static_cast<int>(colunasSql.size()) - 1;
            }
            return p;
        };
        QList<Coluna_Marcada> marcadas;
        for (int i = 0; i < mapa.campos.size(); ++i) {
            Coluna_Marcada m;
            m.coluna = i;
            m.campo = mapa.campos[i];
            m.foto = Numero_Foto(m.campo);
            m.papel = Papel_Do_Campo(m.campo);
            if (m.papel == Coluna_Marcada::Papel::Ocorr) {
                log(QStringLiteral("Coluna %1 (Ocorrências) não é importada: foi ignorada.").arg(i + 1));
            } else if (m.foto == 0) {
                if (!campos.contains(m.campo.toLower()))
                    throw Erro_Importacao(QStringLiteral("Item não encontrado nesta coleção."), m.campo,
                                          QString(), 1);
                m.info = campos.value(m.campo.toLower());
                if (m.campo != QLatin1String("numero"))
                    m.posicao = posicaoDe(m.campo);
            }
            marcadas << m;
        }
        const int pNome = posicaoDe(QStringLiteral("nome"));
        const int pEmail = campos.contains(QStringLiteral("email")) ? posicaoDe(QStringLiteral("email")) : -1;
        // The derived columns, which each row fills from its name and e-mail (Linha_Pessoa::Deriva).
        if (derivados) {
            posicaoDe(QStringLiteral("nome_sem_acento"));
            if (campos.contains(QStringLiteral("dominio")))
                posicaoDe(QStringLiteral("dominio"));
        }
        QStringList marcadores, identificadores;
        for (const QString& c : colunasSql) {
            identificadores << db::Identificador(c);
            marcadores << QStringLiteral("?");
        }
        const QString insercao =
            QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (%2)")
                .arg(identificadores.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", ")));
        const int tamanhoNome = campos.value(QStringLiteral("nome")).tamanho;
        db::Instrucao inserePessoa(banco, insercao);

        // The numbers of one import are consecutive after the largest one stored. Photo files
        // that stand at those numbers belong to no person (left by a crash): they go first.
        qint64 numero = Maior_Numero_Pessoa(banco);
        Prepara_Numeros_Novos(banco, opcoes.pastaFotos, numero + 1);
        const QString pastaDados = QFileInfo(opcoes.arquivo).absolutePath();
        const qint64 primeiro = numero + 1;
        const QString hoje = Data_Gravada(opcoes.hoje);

        using Papel = Coluna_Marcada::Papel;
        Linhas_Dados linhas(texto);
        QStringView linha;
        QList<QStringView> colunas;
        // Each person's row, built by the person rules (stored forms, derived columns).
        Linha_Pessoa valores(colunasSql);
        const QVariant dataCadastro(hoje), marca(QStringLiteral("S"));
        // The field handled last and its value, copied out only when something fails (the
        // value may refer to the file's text, which does not outlive this block).
        const QString semCampo;
        const QString* campoCorrente = &semCampo;
        QString v;
        try {
            while (linhas.Proxima(linha)) {
                if (linha.trimmed().isEmpty())
                    continue;
                if (utf8 && !CabeEmWin1252(linha.toString()))
                    throw Erro_Dados(
                        QStringLiteral(
                            "A linha %1 do arquivo tem caracteres que o Windows-1252 não comporta.")
                            .arg(linhas.Numero()));
                if (numero >= std::numeric_limits<qint32>::max())
                    throw Erro_Dados(QStringLiteral("Não há mais números livres para novas pessoas."));
                ++numero;
                valores.Nova();
                valores[0] = static_cast<int>(numero);
                valores[1] = dataCadastro;
                valores[2] = marca;

                Separa_Colunas(linha, opcoes.separador, colunas);
                QString nomeDoEmail;
                for (const Coluna_Marcada& m : marcadas) {
                    campoCorrente = &m.campo;
                    if (m.coluna >= colunas.size())
                        throw Erro_Dados(
                            QStringLiteral("A linha tem menos colunas do que os campos marcados."));
                    if (m.papel == Papel::Ocorr)
                        continue;
                    if (m.foto > 0) {
                        v = Sem_Copia(colunas[m.coluna]);
                        if (v.trimmed().isEmpty())
                            continue;
                        const QString origem = QDir(pastaDados).absoluteFilePath(v);
                        if (QFileInfo(origem).isFile()) {
                            QString erro;
                            if (!fotos.Copia(origem, numero, m.foto, &erro))
                                throw Erro_Dados(erro);
                        } else
                            log(QStringLiteral("Arquivo de foto não encontrado: ") + v);
                        continue;
                    }
                    const bool tipoTexto = m.info.tipo != db::TipoCampo::Date &&
                                           m.info.tipo != db::TipoCampo::Integer &&
                                           m.info.tipo != db::TipoCampo::Long;
                    // Upper-casing neither makes nor takes blanks, so a text is trimmed first (a
                    // text without a NUL, the usual one, straight from the file's text).
                    const QStringView coluna = colunas[m.coluna];
                    const bool nulo = textoComNulo && Tem_Nulo(coluna);
                    if (tipoTexto && !nulo)
                        v = Sem_Copia(coluna.trimmed());
                    else
                        v = Converte_Valor_Campo(coluna.toString(), m.info.tipo).trimmed();
                    if (m.papel == Papel::Nome && opcoes.maiusculo)
                        v = std::move(v).toUpper();
                    if (nulo)
                        log(QStringLiteral("Caractere nulo retirado do campo: Linha: %1, Campo: ")
                                .arg(gravados + 1) +
                            m.campo + QStringLiteral(", Valor: ") + v);
                    if (m.info.tipo == db::TipoCampo::Text && v.size() > m.info.tamanho && !opcoes.truncar &&
                        m.papel != Papel::Sexo && m.papel != Papel::Sel)
                        throw Erro_Dados(QStringLiteral("O valor tem %1 caracteres e o campo aceita %2.")
                                             .arg(v.size())
                                             .arg(m.info.tamanho));
                    if (opcoes.truncar && m.info.tipo == db::TipoCampo::Text && v.size() > m.info.tamanho) {
                        v.truncate(m.info.tamanho);
                        log(QStringLiteral("Campo foi truncado, possivelmente: Linha: %1, Campo: ")
                                .arg(gravados + 1) +
                            m.campo + QStringLiteral(", Valor: ") + v);
                    }
                    if (m.papel == Papel::Numero)
                        continue;  // people always get new numbers
                    if (m.papel == Papel::Sexo) {
                        valores.Define_Sexo(m.posicao, v);
                    } else if (m.papel == Papel::Sel) {
                        valores.Define_Marca(m.posicao, v);
                    } else if (m.info.tipo == db::TipoCampo::Date) {
                        valores.Define_Data(m.posicao, v);
                    } else {
                        QString gravado = v;
                        if (m.papel == Papel::Email)
                            Separa_Nome_Email(gravado, nomeDoEmail);
                        valores[m.posicao] = std::move(gravado);
                    }
                }

                // A person without a name takes it from the e-mail column when the options say so.
                if (valores[pNome].toString().isEmpty()) {
                    if (mapa.NomeEmailiguais && pEmail >= 0 && valores[pEmail].isValid())
                        valores[pNome] = valores[pEmail];
                    if (!nomeDoEmail.isEmpty() && mapa.nomeemailjuntos)
                        valores[pNome] = nomeDoEmail;
                    QString nome = valores[pNome].toString();
                    if (opcoes.truncar && nome.size() > tamanhoNome) {
                        nome.truncate(tamanhoNome);
                        valores[pNome] = nome;
                        log(QStringLiteral(
                                "Campo foi truncado, possivelmente: Linha: %1, Campo: nome, Valor: ")
                                .arg(gravados + 1) +
                            nome);
                    }
                }
                valores.Deriva();

                inserePessoa.Executar(valores.Valores());
                ++gravados;
                if (avisos.gravados)
                    avisos.gravados(gravados);
            }
            // Every person of this import joins the group: their numbers are the ones above the
            // largest number stored before it.
            if (grupo >= 1 && gravados > 0)
                Entra_Grupo_Desde(banco, grupo, primeiro);
            transacao.Confirmar();
        } catch (...) {
            campoAtual = *campoCorrente;
            valorAtual = QString(v.constData(), v.size());  // its own copy of the text
            throw;
        }
        for (const QString& falha : fotos.Conclui())
            log(falha);
        log(QStringLiteral("Terminando.."));
        return Fim_Importacao::Concluida;
    } catch (const Erro_Importacao&) {
        fotos.Desfaz();
        throw;
    } catch (const std::exception& e) {
        fotos.Desfaz();
        throw Erro_Importacao(Descricao_Erro(e), campoAtual, valorAtual, gravados + 1);
    }
}

}  // namespace vestrel::impexp
