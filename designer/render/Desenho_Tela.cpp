#include "designer/render/Desenho_Tela.h"

#include "core/Numeros.h"
#include "designer/render/Barras.h"
#include "designer/render/DesenhoBarras.h"
#include "designer/render/ModoImpressao.h"

#include <algorithm>
#include <cmath>

namespace vestrel {

namespace {

// A box this large is no card object (a damaged file): it is not composed.
constexpr int Maior_Caixa_Tela = 8192;

QImage Caixa_Cor(int w, int h, uint32_t cor) {
    QImage img(w, h, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(CorParaQColor(cor));
    return img;
}

// The picture stretched over the whole box, in the program's stretch mode.
QImage Estica_Tela(const QImage& imagem, int w, int h, int16_t modo) {
    const int16_t m = modo >= 0 ? modo : Modo_Impressao;
    return imagem.scaled(w, h, Qt::IgnoreAspectRatio, Transformacao_Impressao(m)).convertToFormat(QImage::Format_RGB32);
}

// The test photo fitted into the box with its proportions kept, centred, on the marker colour.
QImage Foto_Tela(const QImage& foto, int w, int h, uint32_t fundo, int16_t modo) {
    QImage caixa = Caixa_Cor(w, h, fundo);
    if (foto.isNull())
        return caixa;
    int fw = w;
    int fh = static_cast<int>(Arredonda(static_cast<double>(foto.height()) * w / foto.width()));
    if (fh > h) {
        fw = static_cast<int>(Arredonda(static_cast<double>(foto.width()) * h / foto.height()));
        fh = h;
    }
    if (fw < 1 || fh < 1)
        return caixa;
    QPainter p(&caixa);
    p.drawImage((w - fw) / 2, (h - fh) / 2, Estica_Tela(foto, fw, fh, modo));
    return caixa;
}

void Copia_Para_Caixa(const Buffer_Texto& buffer, QImage& caixa, int16_t Orientacao) {
    // No events run while a box is copied: a redraw asked for meanwhile waits for this one.
    Vertical_Horizontal(buffer, caixa, Orientacao, Bomba_Eventos());
}

QImage Texto_Para_Caixa(const Objeto_Cartao& obj, Buffer_Texto& buffer) {
    QImage caixa = Caixa_Cor(obj.Largura, obj.Altura, Buffer_Texto::Cor_Fundo);
    Inicializa_picVertical(buffer, obj.Largura, obj.Altura, obj.Orientacao);
    Moldura_Objeto(buffer, obj, 1.0);
    buffer.Prepara_picVertical2(obj.Fonte_Texto, obj.Tamanho_Fonte_Texto, obj.Negrito_Texto, obj.Italico_Texto,
                                obj.Fundo_Transparente, static_cast<uint32_t>(obj.Cor_Texto));
    buffer.Pos_X = 5;
    buffer.Pos_Y = (buffer.Altura() - buffer.Altura_Texto(QStringLiteral("Ó"))) / 2;
    buffer.Escreve(Texto_Tela(obj));
    Copia_Para_Caixa(buffer, caixa, obj.Orientacao);
    return caixa;
}

QImage Campo_Para_Caixa(const Objeto_Cartao& obj, const Contexto_Tela& contexto, Buffer_Texto& buffer) {
    QImage caixa = Caixa_Cor(obj.Largura, obj.Altura, Buffer_Texto::Cor_Fundo);
    Inicializa_picVertical(buffer, obj.Largura, obj.Altura, obj.Orientacao);
    Moldura_Objeto(buffer, obj, 1.0);
    if (!obj.Texto.isEmpty()) {
        buffer.Prepara_picVertical2(obj.Fonte_Texto, obj.Tamanho_Fonte_Texto, obj.Negrito_Texto,
                                    obj.Italico_Texto, obj.Fundo_Transparente,
                                    static_cast<uint32_t>(obj.Cor_Texto));
        buffer.Pos_X = 14;
        buffer.Pos_Y = -buffer.Altura_Texto(QStringLiteral("Ó")) / 4;
        buffer.Escreve(obj.Texto);
    }
    buffer.Prepara_picVertical2(obj.Fonte, obj.Tamanho_Fonte, obj.Negrito, obj.Italico, obj.Fundo_Transparente,
                                static_cast<uint32_t>(obj.Cor));
    buffer.Pos_X = 5;
    buffer.Pos_Y = (buffer.Altura() - buffer.Altura_Texto(QStringLiteral("Ó"))) / 2;
    const int n = obj.Numero_Campo;
    buffer.Escreve(n >= 0 && n < contexto.Lista_Campos.size() ? contexto.Lista_Campos[n] : QString());
    Copia_Para_Caixa(buffer, caixa, obj.Orientacao);

    if (obj.Funcao == Tipo_Barras::I2x5 || obj.Funcao == Tipo_Barras::Code39) {
        // The bars of the test number go over the title and the field name.
        const Larguras_Barras_Tela l = Larguras_Tela(obj);
        const QString texto =
            Prepara_Texto_Barras(contexto.Numero_Teste, obj.Funcao, obj.Digitos, obj.Tipo_Digito);
        const auto barra = static_cast<uint32_t>(obj.Cor_Barra);
        const auto espaco = static_cast<uint32_t>(obj.Cor_Espaco);
        if (obj.Funcao == Tipo_Barras::I2x5)
            Desenha_2de5(texto, buffer.Imagem(), 0, 0, obj.Altura, barra, espaco, l.Barra_Grossa, l.Barra_Fina,
                         l.Espaco_Grosso, l.Espaco_Fino);
        else
            Desenha_Codigo39(texto, buffer.Imagem(), 0, 0, obj.Altura, barra, espaco, l.Barra_Grossa,
                             l.Barra_Fina, l.Espaco_Grosso, l.Espaco_Fino);
        Copia_Para_Caixa(buffer, caixa, obj.Orientacao);
    }
    return caixa;
}

}  // namespace

QString Texto_Tela(const Objeto_Cartao& obj) {
    switch (obj.Funcao) {
        case Funcao_Texto::Texto_Fixo:
            return obj.Texto;
        case Funcao_Texto::Serial:
            return QStringLiteral("SERIAL");
        case Funcao_Texto::Aleatorio:
            return QStringLiteral("ALEATÓRIO");
        default:
            return {};
    }
}

Larguras_Barras_Tela Larguras_Tela(const Objeto_Cartao& obj) {
    auto px = [](float mm) { return static_cast<int>(Arredonda(Mm_Para_Pixels(mm))); };
    return {px(obj.Barra_Grossa), px(obj.Barra_Fina), px(obj.Espaco_Grosso), px(obj.Espaco_Fino)};
}

QImage Imagem_Objeto_Tela(const Objeto_Cartao& obj, const Contexto_Tela& contexto, Buffer_Texto& buffer) {
    const int w = obj.Largura;
    const int h = obj.Altura;
    if (w < 1 || h < 1 || w > Maior_Caixa_Tela || h > Maior_Caixa_Tela)
        return {};
    switch (obj.Tipo) {
        case Tipo_Objeto::CAMPO:
            return Campo_Para_Caixa(obj, contexto, buffer);
        case Tipo_Objeto::TEXTO:
            return Texto_Para_Caixa(obj, buffer);
        case Tipo_Objeto::FOTO:
            return Foto_Tela(contexto.Foto_Teste, w, h, contexto.Cor_Marca_Foto, contexto.Modo_Impressao);
        case Tipo_Objeto::IMAGEM:
        case Tipo_Objeto::LOGO:
            // Without a picture the box keeps its marker colour.
            if (obj.Imagem.isNull() || obj.Imagem.width() < 1 || obj.Imagem.height() < 1)
                return Caixa_Cor(w, h, contexto.Cor_Marca_Logo);
            return Estica_Tela(obj.Imagem, w, h, contexto.Modo_Impressao);
        default:
            return {};
    }
}

void Desenha_Objeto_Tela(QPainter& p, const Objeto_Cartao& obj, const QImage& imagemCaixa) {
    switch (obj.Tipo) {
        case Tipo_Objeto::RETA: {
            QPen caneta(CorParaQColor(static_cast<uint32_t>(obj.Cor_Linha)));
            caneta.setWidth(std::max<int>(obj.Espessura, 1));
            caneta.setCapStyle(Qt::RoundCap);
            p.setPen(caneta);
            p.setBrush(Qt::NoBrush);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawLine(obj.X, obj.Y, obj.X + obj.Largura, obj.Y + obj.Altura);
            break;
        }
        case Tipo_Objeto::FORMAS: {
            if (obj.Largura < 1 || obj.Altura < 1)
                break;
            const int e = std::max<int>(obj.Espessura, 1);
            QPen caneta(CorParaQColor(static_cast<uint32_t>(obj.Cor_Linha)));
            caneta.setWidth(e);
            caneta.setJoinStyle(Qt::MiterJoin);
            p.setPen(caneta);
            p.setBrush(Qt::NoBrush);
            // The border lies inside the box.
            const QRectF caixa = QRectF(obj.X, obj.Y, obj.Largura, obj.Altura).adjusted(e / 2.0, e / 2.0, -e / 2.0,
                                                                                      -e / 2.0);
            const double menor = std::min(caixa.width(), caixa.height());
            const QRectF quadrado(caixa.center().x() - menor / 2, caixa.center().y() - menor / 2, menor, menor);
            const double raio = menor / 8.0;
            p.setRenderHint(QPainter::Antialiasing, obj.Forma != 0);
            switch (obj.Forma) {
                case 1:  // rounded rectangle
                case 4:
                    p.drawRoundedRect(caixa, raio, raio);
                    break;
                case 2:  // circle
                case 3:
                    p.drawEllipse(quadrado);
                    break;
                case 5:  // rounded square
                    p.drawRoundedRect(quadrado, raio, raio);
                    break;
                default:
                    p.drawRect(caixa);
                    break;
            }
            p.setRenderHint(QPainter::Antialiasing, false);
            break;
        }
        default:
            if (!imagemCaixa.isNull())
                p.drawImage(obj.X, obj.Y, imagemCaixa);
            break;
    }
}

}  // namespace vestrel
