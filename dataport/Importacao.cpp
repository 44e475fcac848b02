#include "dataport/Importacao.h"

#include "core/Fotos_Sem_Pessoa.h"
#include "core/Linha_Pessoa.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/Tabelas_Auxiliares.h"
#include "core/Texto1252.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "dataport/Erro_Dados.h"
#include "dataport/Leitor_Dados.h"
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
    QString titulo;      // the field as the positions window shows it, in every message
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

// The group of the import; `criado` tells whether the import made it.
int16_t Escolhe_Grupo(const db::Conexao& banco, const Opcoes_Importacao& opcoes,
                      const Avisos_Importacao& avisos, bool& criado) {
    if (!opcoes.criarGrupo)
        return opcoes.grupo;
    const Grupo_Achado grupo = Grupo_do_Nome(banco, opcoes.nomeGrupo);
    criado = grupo.criado;
    if (grupo.criado && avisos.log)
        avisos.log(QStringLiteral("GRUPO: ") + opcoes.nomeGrupo +
                   QStringLiteral(" foi incluido no banco de dados."));
    return static_cast<int16_t>(grupo.numero);
}

// The insert statement of one import's people and where each column of the file goes in it.
struct Insercao_Pessoas {
    QStringList colunas;  // CLIENTES columns, in the statement's order
    QList<Coluna_Marcada> marcadas;
    int nome = -1;   // place of the name
    int email = -1;  // place of the e-mail; -1 when CLIENTES has none
    int tamanhoNome = 0;
    QString sql;
};

// The statement: the number, the registration date and the mark, the marked fields, the name
// (which the e-mail may give), and the derived columns. `campos` are the CLIENTES columns by
// their lower-case names. A marked field CLIENTES does not have stops the import.
Insercao_Pessoas Monta_Insercao(const QHash<QString, db::InfoCampo>& campos, const Mapa_Colunas& mapa,
                                const Catalogo_Campos& catalogo, const Avisos_Importacao& avisos) {
    Insercao_Pessoas insercao;
    QStringList& colunasSql = insercao.colunas;
    colunasSql = {QStringLiteral("numero"), QStringLiteral("dtcadastro"), QStringLiteral("sel")};
    auto posicaoDe = [&colunasSql](const QString& nome) {
        int p = colunasSql.indexOf(nome);
        if (p < 0) {
            colunasSql << nome;
            p = static_cast<int>(colunasSql.size()) - 1;
        }
        return p;
    };
    for (int i = 0; i < mapa.campos.size(); ++i) {
        Coluna_Marcada m;
        m.coluna = i;
        m.campo = mapa.campos[i];
        m.titulo = Titulo_Campo(catalogo, m.campo);
        m.foto = Numero_Foto(m.campo);
        m.papel = Papel_Do_Campo(m.campo);
        if (m.papel == Coluna_Marcada::Papel::Ocorr) {
            if (avisos.log)
                avisos.log(
                    QStringLiteral("Coluna %1 (Ocorrências) não é importada: foi ignorada.").arg(i + 1));
        } else if (m.foto == 0) {
            if (!campos.contains(m.campo.toLower()))
                throw Erro_Importacao(QStringLiteral("Item não encontrado nesta coleção."), m.titulo,
                                      QString(), 1);
            m.info = campos.value(m.campo.toLower());
            if (m.campo != QLatin1String("numero"))
                m.posicao = posicaoDe(m.campo);
        }
        insercao.marcadas << m;
    }
    insercao.nome = posicaoDe(QStringLiteral("nome"));
    insercao.email = campos.contains(QStringLiteral("email")) ? posicaoDe(QStringLiteral("email")) : -1;
    // The derived columns, which each row fills from its name and e-mail (Linha_Pessoa::Deriva).
    if (campos.contains(QStringLiteral("nome_sem_acento"))) {
        posicaoDe(QStringLiteral("nome_sem_acento"));
        if (campos.contains(QStringLiteral("dominio")))
            posicaoDe(QStringLiteral("dominio"));
    }
    QStringList marcadores, identificadores;
    for (const QString& c : colunasSql) {
        identificadores << db::Identificador(c);
        marcadores << QStringLiteral("?");
    }
    insercao.sql =
        QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (%2)")
            .arg(identificadores.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", ")));
    insercao.tamanhoNome = campos.value(QStringLiteral("nome")).tamanho;
    return insercao;
}

// The reading of a line's columns into a person's row, the same for every line of one import.
// `v` receives the value being handled, which an error names.
class Leitor_Colunas {
public:
    // `unicode`: the file's text may hold characters the register cannot (UTF-8, UTF-16);
    // `quebrado`: a U+FFFD in it stands for a broken byte, named apart.
    Leitor_Colunas(const Opcoes_Importacao& opcoes, const Avisos_Importacao& avisos, bool textoComNulo,
                   bool unicode, bool quebrado, Fotos_Importadas& fotos, Linhas_Recusadas& fora)
        : opcoes_(opcoes),
          avisos_(avisos),
          textoComNulo_(textoComNulo),
          unicode_(unicode),
          quebrado_(quebrado),
          pastaDados_(QFileInfo(opcoes.arquivo).absolutePath()),
          fotos_(fotos),
          fora_(fora) {}

    // A photo column: the file it names (as read, without NULs) is copied as that photo of the
    // person; a file that is not there is logged.
    void Foto(const Coluna_Marcada& m, QStringView coluna, qint64 numero, int linha, QString& v) const {
        const bool nulo = textoComNulo_ && Tem_Nulo(coluna);
        v = nulo ? Sem_Nulo(coluna.toString()) : Sem_Copia(coluna);
        if (nulo)
            Log_Nulo(linha, m, v);
        if (v.trimmed().isEmpty())
            return;
        const QString origem = QDir(pastaDados_).absoluteFilePath(v);
        if (QFileInfo(origem).isFile()) {
            QString erro;
            if (!fotos_.Copia(origem, numero, m.foto, &erro))
                throw Erro_Dados(erro);
        } else
            Log(QStringLiteral("Arquivo de foto não encontrado: ") + v);
    }

    // A field column: converted, cut or refused when too long, and set in the row by the person
    // rules; the name part of an e-mail column goes to `nomeDoEmail`. A value in characters the
    // register cannot hold is noted in the list of such lines and the column goes no further
    // (false). `linha` is the person's (the stored count plus one), `linhaArquivo` the file's line.
    // `soConfere`: the value is only converted and its characters checked, without a word in the log
    // (the lines read after the first such value, which nothing stores).
    bool Campo(const Coluna_Marcada& m, QStringView coluna, int linha, int linhaArquivo,
               Linha_Pessoa& valores, QString& v, QString& nomeDoEmail, bool soConfere = false) const {
        using Papel = Coluna_Marcada::Papel;
        const bool tipoTexto = m.info.tipo != db::TipoCampo::Date && m.info.tipo != db::TipoCampo::Integer &&
                               m.info.tipo != db::TipoCampo::Long;
        // Upper-casing neither makes nor takes blanks, so a text is trimmed first (a text without
        // a NUL, the usual one, straight from the file's text).
        const bool nulo = textoComNulo_ && Tem_Nulo(coluna);
        if (tipoTexto && !nulo)
            v = Sem_Copia(coluna.trimmed());
        else
            v = Converte_Valor_Campo(coluna.toString(), m.info.tipo).trimmed();
        if (m.papel == Papel::Nome && opcoes_.maiusculo)
            v = Maiusculas_Win1252(std::move(v));  // the capitals the register keeps
        if (nulo && !soConfere)
            Log_Nulo(linha, m, v);
        if (m.info.tipo == db::TipoCampo::Date && v.isEmpty() && !soConfere) {
            // A date the text does not hold is stored as none, and said so.
            const QString lido = Sem_Nulo(coluna.toString()).trimmed();
            if (!lido.isEmpty())
                Log(QStringLiteral("Data não reconhecida, campo ficou vazio: Linha: %1, Campo: ").arg(linha) +
                    m.titulo + QStringLiteral(", Valor: ") + lido);
        }
        // A text the register stores (sex and mark keep one letter of theirs, or none) in
        // characters it holds, or the import refuses the line (the value as read, before any cut).
        if (unicode_ && tipoTexto && m.papel != Papel::Sexo && m.papel != Papel::Sel) {
            const QString fora = Caracteres_Fora_Do_1252(v, quebrado_);
            if (!fora.isEmpty()) {
                fora_.Anota(linhaArquivo, m.titulo, QString(v.constData(), v.size()), fora);
                return false;
            }
        }
        if (soConfere)
            return true;
        if (m.info.tipo == db::TipoCampo::Text && v.size() > m.info.tamanho && !opcoes_.truncar &&
            m.papel != Papel::Sexo && m.papel != Papel::Sel)
            throw Erro_Dados(QStringLiteral("O valor tem %1 caracteres e o campo aceita %2.")
                                 .arg(v.size())
                                 .arg(m.info.tamanho));
        if (opcoes_.truncar && m.info.tipo == db::TipoCampo::Text && v.size() > m.info.tamanho) {
            v.truncate(m.info.tamanho);
            Log_Truncado(linha, m.titulo, v);
        }
        if (m.papel == Papel::Numero)
            return true;  // people always get new numbers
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
        return true;
    }

    void Log(const QString& texto) const {
        if (avisos_.log)
            avisos_.log(texto);
    }
    void Log_Truncado(int linha, const QString& campo, const QString& valor) const {
        Log(QStringLiteral("Campo foi truncado, possivelmente: Linha: %1, Campo: ").arg(linha) + campo +
            QStringLiteral(", Valor: ") + valor);
    }

private:
    void Log_Nulo(int linha, const Coluna_Marcada& m, const QString& valor) const {
        Log(QStringLiteral("Caractere nulo retirado do campo: Linha: %1, Campo: ").arg(linha) + m.titulo +
            QStringLiteral(", Valor: ") + valor);
    }

    const Opcoes_Importacao& opcoes_;
    const Avisos_Importacao& avisos_;
    const bool textoComNulo_;
    const bool unicode_;
    const bool quebrado_;
    const QString pastaDados_;
    Fotos_Importadas& fotos_;
    Linhas_Recusadas& fora_;
};

// A line read after the first value the register cannot take: its text fields are only checked
// for such values (missing columns and photos are passed over, since nothing is stored).
void Confere_Linha(const Leitor_Colunas& leitor, const QList<Coluna_Marcada>& marcadas, QStringView linha,
                   const QString& separador, int linhaArquivo, QList<QStringView>& colunas,
                   Linha_Pessoa& valores, QString& v) {
    Separa_Colunas(linha, separador, colunas);
    QString nomeDoEmail;
    for (const Coluna_Marcada& m : marcadas)
        if (m.coluna < colunas.size() && m.foto == 0 && m.papel != Coluna_Marcada::Papel::Ocorr)
            leitor.Campo(m, colunas[m.coluna], 0, linhaArquivo, valores, v, nomeDoEmail, true);
}

}  // namespace

QString Erro_Importacao::Mensagem() const {
    if (propria_)
        return descricao_;
    return QStringLiteral("Erro na tentativa de incluir dados. Possivel erro: Campo ") + campo_ +
           QLatin1Char('\n') + QStringLiteral("Linha do arquivo: %1 - erro: ").arg(linha_) + descricao_ +
           QLatin1Char('\n') + QStringLiteral("Conteúdo:") + valor_ + QLatin1Char('\n') +
           QStringLiteral("Verifique as posições e tamanhos dos campos e tente de novo.");
}

QString Aviso_Nada_Gravado(const QString* grupoNovo) {
    QString aviso = QStringLiteral("Nada foi gravado no banco de dados: a importação foi cancelada");
    if (grupoNovo)
        aviso += QStringLiteral(" e o grupo ") + *grupoNovo + QStringLiteral(" não foi criado");
    return aviso + QLatin1Char('.');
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
    // A group made by this import, which the log names when the import stores nothing.
    bool grupoCriado = false;
    auto nadaGravado = [&] { log(Aviso_Nada_Gravado(grupoCriado ? &opcoes.nomeGrupo : nullptr)); };
    try {
        db::Transacao transacao(banco, true);
        const int16_t grupo = Escolhe_Grupo(banco, opcoes, avisos, grupoCriado);

        if (!QFileInfo::exists(opcoes.arquivo)) {
            log(QStringLiteral("Arquivo CSV não encotrado."));
            nadaGravado();
            return Fim_Importacao::Arquivo_Ausente;  // the transaction undoes a new group
        }
        // The file is read a piece at a time: its bytes once for their encoding, then its lines.
        // A file that cannot be read (no regular file, too large) or whose encoding the program
        // does not read is refused whole, in the reader's words.
        Leitor_Dados linhas;
        QString erroLeitura;
        if (!linhas.Abre(opcoes.arquivo, Leitor_Dados::Alcance::Arquivo_Todo, &erroLeitura))
            throw Erro_Importacao::Recusa_Arquivo(erroLeitura);  // the transaction undoes a new group
        if (linhas.Vazio())
            throw Erro_Dados(QStringLiteral("O arquivo está vazio."));
        // A file without a NUL, the usual one, is not searched for one column by column.
        const bool textoComNulo = linhas.Nulo();
        const bool unicode = Decodificado_Unicode(linhas.Codificacao());
        // UTF-8 with broken characters: nothing is stored, and every line is read for the refusal.
        const bool quebrado = linhas.Codificacao() == Codificacao_Dados::Utf8_Com_Quebras;

        QHash<QString, db::InfoCampo> campos;
        for (const db::InfoCampo& c : banco.Campos(QStringLiteral("CLIENTES")))
            campos.insert(c.nome.toLower(), c);
        log(QStringLiteral("Vai começar a ler arquivo CSV e incluir no banco de dados."));
        const Insercao_Pessoas insercao = Monta_Insercao(campos, mapa, opcoes.catalogo, avisos);
        db::Instrucao inserePessoa(banco, insercao.sql);

        // The numbers of one import are consecutive after the largest one stored. Photo files
        // that stand at those numbers belong to no person (left by a crash): they go first.
        qint64 numero = Maior_Numero_Pessoa(banco);
        Prepara_Numeros_Novos(banco, opcoes.pastaFotos, numero + 1);
        const qint64 primeiro = numero + 1;
        const QString hoje = Data_Gravada(opcoes.hoje);

        using Papel = Coluna_Marcada::Papel;
        // The lines refused (values the register cannot take, broken characters): the first one
        // stops the storing, and the rest of the file is read for the others, so that one refusal
        // names them all. Each goes to the log once it has been read.
        Linhas_Recusadas fora;
        const Leitor_Colunas leitor(opcoes, avisos, textoComNulo, unicode, quebrado, fotos, fora);
        auto logRecusada = [&] {
            if (fora.Ultima_Linha() != linhas.Numero())
                return;
            if (fora.Linhas() == 1)
                log(QStringLiteral("Linhas recusadas:"));
            log(fora.Texto_Ultima_Linha());
        };
        QStringView linha;
        QList<QStringView> colunas;
        // Each person's row, built by the person rules (stored forms, derived columns).
        Linha_Pessoa valores(insercao.colunas);
        const QVariant dataCadastro(hoje), marca(QStringLiteral("S"));
        // The field handled last and its value, copied out only when something fails (the
        // value may refer to the file's text, which does not outlive this block).
        const QString semCampo;
        const QString* campoCorrente = &semCampo;
        QString v;
        try {
            while (linhas.Proxima(linha)) {
                // Blank once its NULs are gone (a line of NULs is no person).
                if (Linha_Em_Branco(linha))
                    continue;
                // A fault names what this line was doing, never the last field of the line before.
                campoCorrente = &semCampo;
                v.clear();
                if (quebrado)
                    fora.Anota_Quebras(linhas.Numero(), linhas.Quebras_Da_Linha());
                if (quebrado || !fora.Vazia()) {
                    Confere_Linha(leitor, insercao.marcadas, linha, opcoes.separador, linhas.Numero(),
                                  colunas, valores, v);
                    logRecusada();
                    continue;
                }
                if (numero >= std::numeric_limits<qint32>::max())
                    throw Erro_Dados(QStringLiteral("Não há mais números livres para novas pessoas."));
                ++numero;
                valores.Nova();
                valores[0] = static_cast<int>(numero);
                valores[1] = dataCadastro;
                valores[2] = marca;

                Separa_Colunas(linha, opcoes.separador, colunas);
                QString nomeDoEmail;
                bool recusada = false;
                for (const Coluna_Marcada& m : insercao.marcadas) {
                    campoCorrente = &m.titulo;
                    if (m.coluna >= colunas.size() && !recusada)
                        throw Erro_Dados(
                            QStringLiteral("A linha tem menos colunas do que os campos marcados."));
                    if (m.papel == Papel::Ocorr || (recusada && (m.foto > 0 || m.coluna >= colunas.size())))
                        continue;
                    if (m.foto > 0)
                        leitor.Foto(m, colunas[m.coluna], numero, gravados + 1, v);
                    else if (!leitor.Campo(m, colunas[m.coluna], gravados + 1, linhas.Numero(), valores, v,
                                           nomeDoEmail, recusada))
                        recusada = true;
                }
                if (recusada) {
                    logRecusada();
                    continue;  // nothing more is stored
                }

                // A person without a name takes it from the e-mail column when the options say so.
                if (valores[insercao.nome].toString().isEmpty()) {
                    if (mapa.NomeEmailiguais && insercao.email >= 0 && valores[insercao.email].isValid())
                        valores[insercao.nome] = valores[insercao.email];
                    if (!nomeDoEmail.isEmpty() && mapa.nomeemailjuntos)
                        valores[insercao.nome] = nomeDoEmail;
                    QString nome = valores[insercao.nome].toString();
                    if (opcoes.truncar && nome.size() > insercao.tamanhoNome) {
                        nome.truncate(insercao.tamanhoNome);
                        valores[insercao.nome] = nome;
                        leitor.Log_Truncado(gravados + 1,
                                            Titulo_Campo(opcoes.catalogo, QStringLiteral("nome")), nome);
                    }
                }
                valores.Deriva();

                inserePessoa.Executar(valores.Valores());
                ++gravados;
                if (avisos.gravados)
                    avisos.gravados(gravados);
            }
            if (!linhas.Erro().isEmpty())
                throw Erro_Importacao::Recusa_Arquivo(linhas.Erro());
            if (!fora.Vazia())
                throw Erro_Importacao::Recusa_Valor(
                    fora.Mensagem() + QLatin1Char('\n') +
                        QStringLiteral("A importação foi cancelada: nenhuma pessoa do arquivo foi gravada.\n"
                                       "Todas as linhas recusadas estão no resultado da importação."),
                    fora.Primeiro_Campo(), fora.Primeiro_Valor(), fora.Primeira_Linha());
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
        nadaGravado();
        throw;
    } catch (const std::exception& e) {
        fotos.Desfaz();
        nadaGravado();
        throw Erro_Importacao(Descricao_Erro(e), campoAtual, valorAtual, gravados + 1);
    }
}

}  // namespace vestrel::impexp
