#include "dataport/Previa_Dados.h"

#include "core/ProcedimentosTexto.h"
#include "core/Texto1252.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "dataport/Leitor_Dados.h"
#include "dataport/Linha_Dados.h"
#include "dataport/Tabela_Campos_Dados.h"

#include "core/Colunas_Clientes.h"

#include <QFileInfo>

namespace vestrel::impexp {
namespace {

constexpr int kPessoasPrevia = 5;

// Type of a CLIENTES column (Text for a name the table does not have).
db::TipoCampo Tipo_Coluna(const QString& nome) {
    const Coluna_Cliente* c = Coluna_Clientes(nome);
    return c ? c->tipo : db::TipoCampo::Text;
}

// A CLIENTES text column the import stores as read (sex and mark keep one letter of theirs).
bool Texto_Gravado(const QString& nome) {
    const Coluna_Cliente* c = Coluna_Clientes(nome);
    return c && c->tipo == db::TipoCampo::Text && nome != QLatin1String("sexo") &&
           nome != QLatin1String("sel");
}

}  // namespace

Previa Le_Previa(const QString& arquivo, const Mapa_Colunas& mapa, const QString& separador, bool maiusculo,
                 const Catalogo_Campos& catalogo) {
    Previa previa;
    if (!QFileInfo::exists(arquivo))
        return previa;
    // Only the start of the file is read: its first megabyte judges its encoding, and the lines
    // of the people shown are all that is decoded.
    Leitor_Dados linhas;
    QString erro;
    if (!linhas.Abre(arquivo, Leitor_Dados::Alcance::Comeco, &erro)) {
        previa.recusa = erro;
        return previa;
    }
    // The values the register cannot take and the broken characters, all of them in the lines shown.
    Linhas_Recusadas foraDoCadastro;
    QStringView vista;
    QString linha;
    while (previa.pessoas.size() < kPessoasPrevia && linhas.Proxima(vista)) {
        if (linhas.Recomecou()) {
            previa.pessoas.clear();
            foraDoCadastro = {};
        }
        if (Linha_Em_Branco(vista))
            continue;
        linha = vista.toString();
        const bool unicode = Decodificado_Unicode(linhas.Codificacao());
        const bool quebrado = linhas.Codificacao() == Codificacao_Dados::Utf8_Com_Quebras;
        if (quebrado)
            foraDoCadastro.Anota_Quebras(linhas.Numero(), linhas.Quebras_Da_Linha());
        Pessoa_Previa pessoa;
        const QStringList colunas = Separa_Colunas(linha, separador);
        QString nome, email, nomeDoEmail;
        bool temNome = false;
        for (int i = 0; i < mapa.campos.size(); ++i) {
            const QString& campo = mapa.campos[i];
            if (i >= colunas.size()) {
                previa.erro = QStringLiteral("A linha tem menos colunas do que os campos marcados.");
                previa.pessoas << pessoa;
                if (!foraDoCadastro.Vazia())
                    previa.recusa = foraDoCadastro.Mensagem();
                return previa;
            }
            QString valor;
            if (Campo_Foto(campo)) {
                valor = Sem_Nulo(colunas[i]);
            } else {
                valor = Converte_Valor_Campo(colunas[i], Tipo_Coluna(campo));
                if (campo == QLatin1String("nome") && maiusculo)
                    valor = Maiusculas_Win1252(valor);  // as the import stores it
                valor = valor.trimmed();
                // The import stops on a text it would store in characters the register lacks.
                if (unicode && Texto_Gravado(campo)) {
                    const QString fora = Caracteres_Fora_Do_1252(valor, quebrado);
                    if (!fora.isEmpty())
                        foraDoCadastro.Anota(linhas.Numero(), Titulo_Campo(catalogo, campo), valor, fora);
                }
                if (campo == QLatin1String("email")) {
                    Separa_Nome_Email(valor, nomeDoEmail);
                    email = valor;
                }
                if (campo == QLatin1String("nome")) {
                    temNome = true;
                    nome = valor;
                }
            }
            pessoa.linhas << campo.leftJustified(15, QLatin1Char(' ')) + QLatin1Char('-') + valor;
        }
        if (!(temNome && !nome.isEmpty())) {
            if (mapa.nomeemailjuntos && !nomeDoEmail.isEmpty())
                nome = nomeDoEmail;
            else if (mapa.NomeEmailiguais)
                nome = email;
            else
                nome.clear();
        }
        pessoa.nome = nome.isEmpty() ? QStringLiteral("sem nome") : nome;
        pessoa.completa = true;
        previa.pessoas << pessoa;
    }
    if (!linhas.Erro().isEmpty()) {
        // Further on, the file could not be read, or showed itself not to be text.
        previa.pessoas.clear();
        previa.recusa = linhas.Erro();
        return previa;
    }
    if (!foraDoCadastro.Vazia())
        previa.recusa = foraDoCadastro.Mensagem();
    return previa;
}

}  // namespace vestrel::impexp
