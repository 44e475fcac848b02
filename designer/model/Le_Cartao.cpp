// The card file reader: versions 1 to 6, refusing damaged files whole.

#include "core/Arquivo_Guardado.h"
#include "core/Arquivo_Imagem.h"
#include "core/Configuracao.h"
#include "core/Servicos.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Campos_Fixos.h"
#include "designer/model/Campos_Registro.h"
#include "designer/model/Fontes_Cartao.h"

#include <QFileInfo>

namespace vestrel {

namespace {

// Largest picture a card may embed once decoded (megabytes).
constexpr int Limite_Imagem_MB = 64;
// The most missing-font entries listed in the message.
constexpr int Maximo_Fontes_Listadas = 190;

// Record size of each version: the widths of its layout.
qsizetype Tamanho_Registro(int versao) {
    Objeto_Cartao o;
    qsizetype total = 0;
    Campos_Registro(o, versao, [&total](auto&, int largura) { total += largura; });
    return total;
}

// The version a tag names: "v01.00" is 1, otherwise "v" and five digits. 0 when the tag is
// not one of these.
int Versao_Da_Etiqueta(const QByteArray& etiqueta) {
    if (etiqueta == "v01.00") {
        return 1;
    }
    if (etiqueta.size() != 6 || etiqueta[0] != 'v') {
        return 0;
    }
    int v = 0;
    for (int i = 1; i < 6; ++i) {
        if (etiqueta[i] < '0' || etiqueta[i] > '9') {
            return 0;
        }
        v = v * 10 + (etiqueta[i] - '0');
    }
    return v;
}

bool Le_Imagem(const QByteArray& bytes, QImage& imagem) {
    // A picture cut short is damage, which the picture reader refuses (core/Imagem_Completa.h).
    // The picture formats a card may carry; nothing else is handed to a decoder. A camera's JPEG
    // comes the way its EXIF orientation says it is to be shown, as from a picture file.
    const QImage lida = Decodifica_Imagem(bytes, Limite_Imagem_MB, {"bmp", "jpeg", "gif"});
    if (lida.isNull()) {
        return false;
    }
    imagem = lida;
    return true;
}

// A picture block: the count (10) and, when above 0, that many bytes and one more.
bool Le_Bloco(Leitor_Fixo& l, QImage& imagem) {
    int32_t n = 0;
    if (!Le_Campo_Fixo(l, n, 10) || n < 0) {
        return false;
    }
    if (n == 0) {
        imagem = QImage();
        return true;
    }
    if (static_cast<qsizetype>(n) + 1 > l.Restante()) {
        return false;
    }
    QByteArray bytes;
    l.Le_Bytes(n, bytes);
    l.Pula(1);
    return Le_Imagem(bytes, imagem);
}

template <typename T>
bool Na_Faixa(T valor, int minimo, int maximo) {
    return valor >= minimo && valor <= maximo;
}

bool Le_Registro(Leitor_Fixo& l, int versao, Objeto_Cartao& o) {
    bool ok = true;
    Campos_Registro(o, versao, [&](auto& alvo, int largura) { ok = ok && Le_Campo_Fixo(l, alvo, largura); });
    if (!ok) {
        return false;
    }
    // Positions in the designer's lists: anything else is a damaged record.
    if (!Na_Faixa(o.Numero_Campo, 0, Maior_Numero_Campo) ||
        !Na_Faixa(o.Tipo_Moldura, -1, Moldura::Arredondada3) ||
        !Na_Faixa(o.Orientacao, 0, Orientacao_Texto::Desce) ||
        !Na_Faixa(o.Tipo_Digito, 0, Tipo_Digito_Barras::Modulo11)) {
        return false;
    }
    if (versao == 1) {
        // Version 1 kept no barcode colours, digit count or usable widths.
        o.Cor_Barra = 0;
        o.Cor_Espaco = 0xFFFFFF;
        o.Digitos = 6;
        o.Barra_Grossa = 0.5f;
        o.Barra_Fina = 0.25f;
        o.Espaco_Grosso = o.Barra_Grossa;
        o.Espaco_Fino = o.Barra_Fina;
    } else {
        if (o.Espaco_Grosso == 0) {
            o.Espaco_Grosso = o.Barra_Grossa;
        }
        if (o.Espaco_Fino == 0) {
            o.Espaco_Fino = o.Barra_Fina;
        }
    }
    return true;
}

// Everything a card file holds, read before any of it is applied.
struct Conteudo {
    int versao = 0;
    QString lado;
    float largura = 0;
    float altura = 0;
    QImage fundo;
    int flags[3] = {0, 0, 0};
    QString modelo;
    QList<Objeto_Cartao> objetos;
};

enum class Resultado { Lido, Mais_Novo, Ilegivel };

Resultado Analisa(const QByteArray& dados, int maximoObjetos, Conteudo& c) {
    Leitor_Fixo l(dados);
    QByteArray etiqueta;
    if (!l.Le_Bytes(6, etiqueta)) {
        return Resultado::Ilegivel;
    }
    c.versao = Versao_Da_Etiqueta(etiqueta);
    if (c.versao > Versao_Atual_Cartao) {
        return Resultado::Mais_Novo;
    }
    if (c.versao < 1) {
        return Resultado::Ilegivel;
    }
    if (!Le_Campo_Fixo(l, c.lado, 1)) {
        return Resultado::Ilegivel;
    }
    if (c.versao >= 3) {
        if (!Le_Campo_Fixo(l, c.largura, 6) || !Le_Campo_Fixo(l, c.altura, 6)) {
            return Resultado::Ilegivel;
        }
    } else {
        int16_t largura = 0;
        int16_t altura = 0;
        if (!Le_Campo_Fixo(l, largura, 5) || !Le_Campo_Fixo(l, altura, 5)) {
            return Resultado::Ilegivel;
        }
        c.largura = largura;
        c.altura = altura;
    }
    if (!Le_Bloco(l, c.fundo)) {
        return Resultado::Ilegivel;
    }
    if (c.versao >= 6) {
        for (int& flag : c.flags) {
            QString t;
            if (!Le_Campo_Fixo(l, t, 1) || (t != QLatin1String("0") && t != QLatin1String("1"))) {
                return Resultado::Ilegivel;
            }
            flag = t.toInt();
        }
    }
    int16_t n = 0;
    if (!Le_Campo_Fixo(l, n, 5) || n < 0 || n > maximoObjetos ||
        !Le_Campo_Fixo(l, c.modelo, Largura_Modelo_Papel)) {
        return Resultado::Ilegivel;
    }
    // Every record must be there before any is kept.
    if (static_cast<qsizetype>(n) * Tamanho_Registro(c.versao) > l.Restante()) {
        return Resultado::Ilegivel;
    }
    c.objetos.reserve(n);
    for (int i = 0; i < n; ++i) {
        Objeto_Cartao o;
        if (!Le_Registro(l, c.versao, o)) {
            return Resultado::Ilegivel;
        }
        c.objetos << o;
    }
    int16_t m = 0;
    if (!Le_Campo_Fixo(l, m, 5) || m < 0) {
        return Resultado::Ilegivel;
    }
    for (Objeto_Cartao& o : c.objetos) {
        if (o.Tipo == Tipo_Objeto::IMAGEM && !Le_Bloco(l, o.Imagem)) {
            return Resultado::Ilegivel;
        }
    }
    return Resultado::Lido;
}

// Before a back is appended: the one appended earlier goes and the new one's slots start
// right after the front's objects (empty until it is read).
void Esvazia_Verso(Cartao& cartao) {
    cartao.Remove_Verso();
    cartao.Primeiro_Verso = cartao.Total_Objetos + 1;
    cartao.Ultimo_Verso = cartao.Primeiro_Verso - 1;
}

bool Tipo_Conhecido(int16_t tipo) {
    return (tipo >= Tipo_Objeto::FOTO && tipo <= Tipo_Objeto::LOGO) || tipo == Tipo_Objeto::FORMAS;
}

}  // namespace

QString Mensagem_Cartao_Ilegivel(const QString& caminho) {
    return QStringLiteral(
               "Não foi possível ler o cartão \"%1\".\n"
               "O arquivo está danificado ou não é um arquivo de cartão.")
        .arg(caminho);
}

bool Le_dados_Cartao_Bytes(const QByteArray& dados, const QString& caminho, QString& FV, bool So_Verso,
                           Cartao& cartao, Eventos_Leitura_Cartao* eventos) {
    Eventos_Leitura_Cartao nenhum;
    if (eventos == nullptr) {
        eventos = &nenhum;
    }
    if (So_Verso) {
        Esvazia_Verso(cartao);
    }
    const int maximo = So_Verso ? Maximo_Objetos - cartao.Total_Objetos : Maximo_Objetos;

    Conteudo c;
    switch (Analisa(dados, maximo, c)) {
        case Resultado::Mais_Novo:
            MsgBox(
                QStringLiteral("Este cartão foi criado com uma versão mais nova do programa.\n"
                               "Não pode ser aberto. Utilize a versão mais recente do Vestrel."));
            return false;
        case Resultado::Ilegivel:
            MsgBox(Mensagem_Cartao_Ilegivel(caminho), Icone::Critico);
            return false;
        case Resultado::Lido:
            break;
    }

    if (c.versao < Versao_Atual_Cartao) {
        MsgBox(
            QStringLiteral("Este cartão foi criado em alguma versão anterior do programa.\n"
                           "Se ele for alterado e salvo, não poderá mais ser aberto na versão anterior."));
    }
    FV = c.lado;
    const int n = static_cast<int>(c.objetos.size());
    int primeiro = 1;
    if (So_Verso) {
        cartao.Verso.Anexado = true;
        cartao.Verso.Largura_Cartao = c.largura;
        cartao.Verso.Altura_Cartao = c.altura;
        cartao.Verso.Fundo = c.fundo;
        cartao.Verso.Nao_Imprimir_Fundo = c.flags[2];
        primeiro = cartao.Primeiro_Verso;
        cartao.Ultimo_Verso = primeiro + n - 1;
        cartao.Objetos.resize(std::max<qsizetype>(cartao.Ultimo_Verso + 1, cartao.Total_Objetos + 1));
    } else {
        // A back appended earlier pointed into the slots about to be replaced.
        cartao.Remove_Verso();
        cartao.Sem_Redesenho = true;
        cartao.Largura_Cartao = c.largura;
        cartao.Altura_Cartao = c.altura;
        eventos->Tamanho_Lido(cartao);
        cartao.Fundo = c.fundo;
        if (!c.fundo.isNull()) {
            eventos->Fundo_Lido(cartao);
        }
        cartao.Verso_ao_lado = c.flags[0];
        cartao.Duplex = c.flags[1];
        cartao.Nao_Imprimir_Fundo = c.flags[2];
        cartao.Total_Objetos = static_cast<int16_t>(n);
        cartao.Objetos = QList<Objeto_Cartao>(std::max(n + 1, 2));
        cartao.Modelo_Papel = c.modelo;
    }

    // Fonts the system lacks: the name stays as stored (so the card saves back unchanged);
    // drawing falls back to a standard face.
    QStringList faltando;
    int substituidas = 0;
    for (int k = 0; k < n; ++k) {
        const Objeto_Cartao& o = c.objetos[k];
        for (const QString* nome : {&o.Fonte, &o.Fonte_Texto}) {
            if (!nome->isEmpty() && !Fonte_Existe(*nome)) {
                if (++substituidas <= Maximo_Fontes_Listadas) {
                    faltando << *nome;
                }
            }
        }
        cartao.Objetos[primeiro + k] = o;
    }
    cartao.Sem_Redesenho = false;

    const QString& logo = Config().arquivo_logo;
    for (int k = 0; k < n; ++k) {
        const int i = primeiro + k;
        Objeto_Cartao& o = cartao.Objetos[i];
        if (!Tipo_Conhecido(o.Tipo)) {
            MsgBox(QStringLiteral("Erro no tipo de objeto."));
        }
        if (o.Tipo == Tipo_Objeto::LOGO && !logo.isEmpty() && QFileInfo(logo).isFile()) {
            o.Imagem = Le_Arquivo_Imagem(logo, Limite_Imagem_MB).imagem;
        }
        if (!So_Verso) {
            cartao.Objeto_Atual = static_cast<int16_t>(i);
        }
        eventos->Objeto_Lido(cartao, i, So_Verso);
    }
    if (!So_Verso) {
        cartao.Objeto_Atual = 0;
    }

    if (substituidas > 0) {
        QString texto = QStringLiteral(
            "Os seguintes tipos de fontes usados neste cartão não foram encontrados neste computador.\n");
        for (const QString& nome : faltando) {
            texto += QStringLiteral(" - ") + nome + QLatin1Char('\n');
        }
        texto += QStringLiteral(" e foram substituido pelo ") + Fonte_Padrao();
        MsgBox(texto);
    }
    return true;
}

bool Le_dados_Cartao(const QString& caminho, QString& FV, bool So_Verso, Cartao& cartao,
                     Eventos_Leitura_Cartao* eventos) {
    // The whole file, no more: every count inside is checked against what is really there.
    QByteArray dados;
    QString erro;
    const Falha_Arquivo falha = Le_Arquivo_Guardado(caminho, Maior_Arquivo_Cartao, dados, &erro);
    if (falha != Falha_Arquivo::Nenhuma) {
        if (So_Verso) {
            Esvazia_Verso(cartao);
        }
        MsgBox(QStringLiteral("Não foi possível abrir o cartão \"%1\".\n%2")
                   .arg(caminho, Motivo_Falha_Arquivo(falha, erro)),
               Icone::Critico);
        return false;
    }
    return Le_dados_Cartao_Bytes(dados, caminho, FV, So_Verso, cartao, eventos);
}

bool Carrega_conteudo_Verso(Cartao& cartao, Eventos_Leitura_Cartao* eventos) {
    cartao.Remove_Verso();
    // A back that is there but is no card file to read (a folder, a FIFO) is refused by the reader.
    if (cartao.ArqCartaoVerso.trimmed().isEmpty() || !QFileInfo::exists(cartao.ArqCartaoVerso)) {
        return true;
    }
    QString lado;
    return Le_dados_Cartao(cartao.ArqCartaoVerso, lado, true, cartao, eventos);
}

void DesCarrega_conteudo_Verso(Cartao& cartao) {
    cartao.Remove_Verso();
}

}  // namespace vestrel
