/*
 * Implements the in-memory card side: kind captions, field comparison of objects, and the
 * housekeeping of the object array in Cartao. New objects go to Total_Objetos + 1, deletions only
 * mark Sequencia -1, and an appended back occupies the slots right after the side's own.
 * Acrescenta_Objeto calls Remove_Verso before writing, so a new object cannot land on the back's
 * slots. Also derives back-file paths and builds the field list whose positions Numero_Campo
 * stores.
 */
#include "designer/model/Objeto_Cartao.h"

#include <QFileInfo>

namespace vestrel {

QStringList Nomes_Tipos_Objeto() {
    // Ten captions, so a list index equals a Tipo_Objeto code, from Nenhum at 0 to CODBARRAS at 9.
    return {QStringLiteral("Nenhum objeto"), QStringLiteral("FOTO"),        QStringLiteral("IMAGEM"),
            QStringLiteral("TEXTO"),         QStringLiteral("CAMPO"),       QStringLiteral("RETA"),
            QStringLiteral("LOGO"),          QStringLiteral("IMAGEMFUNDO"), QStringLiteral("FORMAS"),
            QStringLiteral("CODBARRAS")};
}

bool Objeto_Cartao::Mesmos_Campos(const Objeto_Cartao& o) const {
    // Floats compare exactly, so any difference in a stored measure counts; Imagem is left out.
    return Tipo == o.Tipo && Sequencia == o.Sequencia && Fonte == o.Fonte && Cor == o.Cor &&
           Tamanho_Fonte == o.Tamanho_Fonte && Italico == o.Italico && Negrito == o.Negrito &&
           Funcao == o.Funcao && Numero_Campo == o.Numero_Campo && Texto_Ate == o.Texto_Ate &&
           Centralizar == o.Centralizar && Dim_Automatico == o.Dim_Automatico &&
           Fundo_Transparente == o.Fundo_Transparente && Tipo_Moldura == o.Tipo_Moldura && X == o.X &&
           Y == o.Y && Largura == o.Largura && Altura == o.Altura && Forma == o.Forma &&
           Espessura == o.Espessura && Foto_Num == o.Foto_Num && Cor_Linha == o.Cor_Linha &&
           Cor_Barra == o.Cor_Barra && Cor_Espaco == o.Cor_Espaco && Digitos == o.Digitos &&
           Barra_Grossa == o.Barra_Grossa && Barra_Fina == o.Barra_Fina && Espaco_Grosso == o.Espaco_Grosso &&
           Espaco_Fino == o.Espaco_Fino && Orientacao == o.Orientacao && Tipo_Digito == o.Tipo_Digito &&
           Texto == o.Texto && Fonte_Texto == o.Fonte_Texto && Cor_Texto == o.Cor_Texto &&
           Tamanho_Fonte_Texto == o.Tamanho_Fonte_Texto && Italico_Texto == o.Italico_Texto &&
           Negrito_Texto == o.Negrito_Texto;
}

Cartao::Cartao() {
    Limpa();
}

void Cartao::Limpa() {
    // Two slots, so index 0 (never used) and index 1 exist even with no objects; Ultimo_Verso -10
    // below Primeiro_Verso 0 makes the back's range empty.
    Objetos = QList<Objeto_Cartao>(2);
    Total_Objetos = 0;
    Contador_Objetos = 0;
    Objeto_Atual = 0;
    Primeiro_Verso = 0;
    Ultimo_Verso = -10;
    Fundo = QImage();
    Arquivo_Fundo.clear();
    Modelo_Papel.clear();
    Cartao_Alterado = false;
}

int Cartao::Acrescenta_Objeto(Objeto_Cartao objeto) {
    // Contador_Objetos never goes down, not even on deletion, so a side that has created 32767
    // objects refuses more even when some of its slots are deleted.
    if (Total_Objetos >= Maximo_Objetos || Contador_Objetos >= Maximo_Objetos) {
        return 0;
    }
    // An appended back lives right after the side's objects; it goes before a new object does.
    Remove_Verso();
    // Example: with Total_Objetos 3 the object goes to index 4 with Sequencia Contador_Objetos +
    // 1, and the list grows to 5 slots if it had 4 or fewer.
    const int i = Total_Objetos + 1;
    objeto.Sequencia = ++Contador_Objetos;
    if (Objetos.size() <= i) {
        Objetos.resize(i + 1);
    }
    Objetos[i] = std::move(objeto);
    Total_Objetos = static_cast<int16_t>(i);
    return i;
}

void Cartao::Exclui_Objeto(int i) {
    // Indexes outside 1..Total_Objetos are ignored, and Total_Objetos is not lowered, so later
    // indexes stay valid.
    if (i >= 1 && i <= Total_Objetos) {
        Objetos[i].Sequencia = -1;
    }
}

bool Cartao::Objeto_Vivo(int i) const {
    // Bounded by the list size rather than Total_Objetos, so slots of an appended back also count
    // as live.
    return i >= 1 && i < Objetos.size() && Objetos[i].Sequencia != -1 && Objetos[i].Tipo != 0;
}

void Cartao::Remove_Verso() {
    // Shrinks only when a back was appended and the list reaches past the side's objects, and
    // never below two slots.
    if (Primeiro_Verso > 0 && Objetos.size() > Total_Objetos + 1) {
        Objetos.resize(std::max<qsizetype>(Total_Objetos + 1, 2));
    }
    Primeiro_Verso = 0;
    Ultimo_Verso = -10;
    Verso = Verso_Impressao();
}

QString Arquivo_Verso_De(const QString& arquivoFrente) {
    const QFileInfo info(arquivoFrente);
    QString nome = info.fileName();
    // Cuts at the first dot, so "a.b.vcb" keeps only "a"; example: "/x/Cartao.vcb" becomes
    // "/x/Cartao_Verso.vcb".
    const int ponto = nome.indexOf(QLatin1Char('.'));
    if (ponto >= 0) {
        nome.truncate(ponto);
    }
    QString pasta = info.path();
    if (!pasta.endsWith(QLatin1Char('/'))) {
        pasta += QLatin1Char('/');
    }
    return pasta + nome + QStringLiteral("_Verso.vcb");
}

QStringList Lista_Campos(const QStringList& titulosCamposLivres) {
    QStringList lista{QStringLiteral("Escolha um Campo"),
                      QStringLiteral("numero"),
                      QStringLiteral("nome"),
                      QStringLiteral("sexo"),
                      QStringLiteral("logradouro"),
                      QStringLiteral("rua"),
                      QStringLiteral("numero_casa"),
                      QStringLiteral("complemento"),
                      QStringLiteral("cidade"),
                      QStringLiteral("estado"),
                      QStringLiteral("pais"),
                      QStringLiteral("cep"),
                      QStringLiteral("bairro"),
                      QStringLiteral("ddd"),
                      QStringLiteral("telefone1"),
                      QStringLiteral("telefone2"),
                      QStringLiteral("fax"),
                      QStringLiteral("celular"),
                      QStringLiteral("email"),
                      QStringLiteral("observacao"),
                      QStringLiteral("dtnascimento"),
                      QStringLiteral("dtcadastro"),
                      QStringLiteral("sel"),
                      QStringLiteral("matricula"),
                      QStringLiteral("dtadesao")};
    // The 25 fixed entries hold positions 0 to 24, and these twelve fill 25 to 36; labels past the
    // twelfth are ignored. The three combined entries end the list at position 39,
    // Maior_Numero_Campo.
    for (int i = 0; i < 12; ++i) {
        lista << (i < titulosCamposLivres.size() ? titulosCamposLivres[i] : QString());
    }
    lista << QStringLiteral("L+R+N+C") << QStringLiteral("C+E") << QStringLiteral("C+E+C");
    return lista;
}

}  // namespace vestrel
