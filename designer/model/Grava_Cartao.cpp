// The card file writer.

#include "core/ArquivoSeguro.h"
#include "core/BancoAmpulheta.h"
#include "core/Servicos.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Campos_Fixos.h"
#include "designer/model/Campos_Registro.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace vestrel {

namespace {

// Steps of the save, for the error report.
enum class Etapa { Texto, Abrindo, Fundo, Fundo_Gravado, Imagem, Gravando_Imagem };

QString Texto_Etapa(Etapa etapa, const QString& caminho) {
    switch (etapa) {
        case Etapa::Texto:
            return {};
        case Etapa::Abrindo:
            return QStringLiteral("Não conseguiu abrir arquivo para salvar - arquivo: ") + caminho;
        case Etapa::Fundo:
            return QStringLiteral("Possivelmente não conseguiu salvar imagem de fundo temporaria.");
        case Etapa::Fundo_Gravado:
            return QStringLiteral("Possivelmente não conseguiu abrir imagem de fundo temporaria.");
        case Etapa::Imagem:
            return QStringLiteral("Possivelmente não conseguiu salvar imagem temporaria.");
        case Etapa::Gravando_Imagem:
            return QStringLiteral("Possivelmente não conseguiu salvar imagem.");
    }
    return {};
}

// The error of a save as it is told: its text and icon.
void Erro_Gravacao(Avisos_Gravacao& avisos, Etapa etapa, const QString& caminho, const QString& descricao) {
    if (etapa == Etapa::Texto) {
        avisos.Erro = QStringLiteral("Erro ao tentar Salvar.\n") + descricao;
        avisos.Icone_Erro = Icone::Critico;
        return;
    }
    avisos.Erro = QStringLiteral("Erro ao tentar Salvar.") + descricao + QLatin1Char('\n') +
                  Texto_Etapa(etapa, caminho) + QStringLiteral(" - ") + descricao;
    avisos.Icone_Erro = Icone::Nenhum;
}

class Escritor {
public:
    QByteArray dados;
    bool ok = true;
    QString texto_recusado;

    void Texto(const QString& texto, int largura) { Bruto(Texto_Fixo(texto, largura)); }
    void Numero(double valor, const QString& mascara) { Bruto(Numero_Fixo(valor, mascara)); }
    // A record field: the mask follows the number's type (the width of the record layout).
    void Campo(const QString& texto, int largura) { Texto(texto, largura); }
    void Campo(int16_t valor, int) { Numero(valor, Mascara_Integer); }
    void Campo(int32_t valor, int) { Numero(valor, Mascara_Long); }
    void Campo(float valor, int) { Numero(valor, Mascara_Milimetros); }
    void Bruto(const QString& texto) {
        if (!Grava_Bytes(dados, texto) && ok) {
            ok = false;
            texto_recusado = texto.trimmed();
        }
    }
    // A picture block: the byte count, then the bytes and one byte 0 when there are any.
    void Bloco(const QByteArray& bytes) {
        Numero(static_cast<double>(bytes.size()), Mascara_Long);
        if (!bytes.isEmpty()) {
            dados += bytes;
            dados += '\0';
        }
    }
};

void Grava_Registro(Escritor& e, const Objeto_Cartao& o) {
    Campos_Registro(o, Versao_Atual_Cartao,
                    [&e](const auto& valor, int largura) { e.Campo(valor, largura); });
}

bool Para_BMP(const QImage& imagem, QByteArray& bytes) {
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "BMP");
    return escritor.write(imagem);
}

bool Monta(const Cartao& c, QByteArray& saida, Etapa& etapa, QString& erro) {
    Escritor e;
    etapa = Etapa::Fundo;
    e.Bruto(QStringLiteral("v00006"));  // this writer always writes version 6
    e.Texto(c.Editando_Frente() ? QStringLiteral("F") : QStringLiteral("V"), 1);
    e.Numero(c.Largura_Cartao, Mascara_Milimetros);
    e.Numero(c.Altura_Cartao, Mascara_Milimetros);

    QByteArray bytes;
    if (!c.Fundo.isNull()) {
        if (!Para_BMP(c.Fundo, bytes)) {
            erro = QStringLiteral("a imagem de fundo não pôde ser convertida.");
            return false;
        }
    }
    e.Bloco(bytes);

    QList<int> vivos;
    for (int i = 1; i <= c.Total_Objetos && i < c.Objetos.size(); ++i) {
        if (c.Objeto_Vivo(i)) {
            vivos << i;
        }
    }
    e.Texto(QString::number(c.Verso_ao_lado ? 1 : 0), 1);
    e.Texto(QString::number(c.Duplex ? 1 : 0), 1);
    e.Texto(QString::number(c.Nao_Imprimir_Fundo ? 1 : 0), 1);
    e.Numero(vivos.size(), Mascara_Integer);
    e.Texto(c.Modelo_Papel, Largura_Modelo_Papel);

    QList<int> imagens;
    for (int i : vivos) {
        Grava_Registro(e, c.Objetos[i]);
        if (c.Objetos[i].Tipo == Tipo_Objeto::IMAGEM) {
            imagens << i;
        }
    }
    e.Numero(imagens.size(), Mascara_Integer);
    for (int i : imagens) {
        etapa = Etapa::Imagem;
        bytes.clear();
        if (!c.Objetos[i].Imagem.isNull() && !Para_BMP(c.Objetos[i].Imagem, bytes)) {
            erro = QStringLiteral("a imagem do objeto %1 não pôde ser convertida.").arg(i);
            return false;
        }
        etapa = Etapa::Gravando_Imagem;
        e.Bloco(bytes);
    }
    if (!e.ok) {
        etapa = Etapa::Texto;
        erro = QStringLiteral("O texto \"%1\" tem caracteres que não podem ser gravados no cartão.")
                   .arg(e.texto_recusado);
        return false;
    }
    saida = e.dados;
    return true;
}

}  // namespace

bool Monta_dados_Cartao(const Cartao& cartao, QByteArray& saida, QString* erro) {
    Etapa etapa = Etapa::Fundo;
    QString texto;
    if (!Monta(cartao, saida, etapa, texto)) {
        if (erro != nullptr)
            *erro = texto;
        return false;
    }
    return true;
}

bool Grava_Arquivo_Cartao(Cartao& cartao, Avisos_Gravacao& avisos) {
    avisos = Avisos_Gravacao();
    // A side with no background and no object has nothing to keep: nothing is written, a file
    // already there keeps its card and the changed flag stays as it was.
    bool algum = !cartao.Fundo.isNull();
    for (int i = 1; !algum && i <= cartao.Total_Objetos && i < cartao.Objetos.size(); ++i) {
        algum = cartao.Objeto_Vivo(i);
    }
    if (!algum) {
        return true;
    }
    for (int i = 1; i <= cartao.Total_Objetos && i < cartao.Objetos.size(); ++i) {
        if (cartao.Objeto_Vivo(i) && cartao.Objetos[i].Tipo == Tipo_Objeto::CAMPO &&
            cartao.Objetos[i].Numero_Campo < 1) {
            avisos.Erro = QStringLiteral("Todos os objetos CAMPO devem ter o nome do campo informado.");
            avisos.Campo_Sem_Nome = true;
            return false;
        }
    }

    const QString caminho = cartao.Arquivo_Lado();
    {
        Ampulheta ampulheta;
        QByteArray dados;
        Etapa etapa = Etapa::Fundo;
        QString erro;
        if (!Monta(cartao, dados, etapa, erro)) {
            Erro_Gravacao(avisos, etapa, caminho, erro);
            return false;
        }
        // Written beside the old file and renamed over it: a failed save leaves the old card
        // whole, and a shorter new card leaves nothing of the old one behind.
        QSaveFile arquivo(caminho);
        if (caminho.trimmed().isEmpty() || !arquivo.open(QIODevice::WriteOnly)) {
            Erro_Gravacao(avisos, Etapa::Abrindo, caminho, Descricao_Falha_Gravacao(arquivo, caminho));
            return false;
        }
        // The flush is asked for on its own: a short write at commit time is not reported.
        if (arquivo.write(dados) != dados.size() || !arquivo.flush() || !arquivo.commit()) {
            const QString descricao = Descricao_Falha_Gravacao(arquivo, caminho);
            arquivo.cancelWriting();
            bool temImagem = false;
            for (int i = 1; i <= cartao.Total_Objetos && i < cartao.Objetos.size(); ++i) {
                temImagem =
                    temImagem || (cartao.Objeto_Vivo(i) && cartao.Objetos[i].Tipo == Tipo_Objeto::IMAGEM);
            }
            // The last step begun: an IMAGEM picture's bytes, else the background's bytes, else
            // the fields before the first picture.
            const Etapa ultima = temImagem                ? Etapa::Gravando_Imagem
                                 : !cartao.Fundo.isNull() ? Etapa::Fundo_Gravado
                                                          : Etapa::Fundo;
            Erro_Gravacao(avisos, ultima, caminho, descricao);
            return false;
        }
    }
    cartao.Cartao_Alterado = false;

    // The save stands either way; the card just cannot be printed yet.
    const QString modelo = cartao.Modelo_Papel.trimmed();
    if (modelo.isEmpty()) {
        avisos.Aviso_Modelo =
            QStringLiteral("Informe um Modelo de papel.\nSem um modelo de papel não será possível imprimir.");
    } else if (!QFileInfo(modelo).isFile()) {
        avisos.Aviso_Modelo = QStringLiteral(
            "O Modelo de papel informado não foi encontrado.\n"
            "Sem um modelo de papel correto, não será possível imprimir.");
    }
    return true;
}

}  // namespace vestrel
