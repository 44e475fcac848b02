/*
 * Composes the design-surface picture of each card object and paints it in place.
 * Imagem_Objeto_Tela checks the box size and dispatches by type. Text and field boxes are written
 * into the shared Buffer_Texto at the object's orientation and copied into a box of
 * Buffer_Texto::Cor_Fundo; photos and pictures are stretched or fitted; lines and shapes get no
 * picture. Desenha_Objeto_Tela then either draws that picture at the box's top-left or strokes the
 * line or shape directly. Each text composer reinitialises the reused buffer before writing.
 */
#include "designer/render/Desenho_Tela.h"

#include "core/Numeros.h"
#include "designer/model/Vistas_Objeto.h"
#include "designer/render/Barras.h"
#include "designer/render/Estica_Imagem.h"
#include "designer/render/Tipos_Barras.h"

#include <algorithm>
#include <cmath>

namespace vestrel {

namespace {

// A box this large is no card object (a damaged file): it is not composed.
constexpr int Maior_Caixa_Tela = 8192;

QImage Caixa_Cor(int w, int h, uint32_t cor) {
    QImage img(w, h, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 per inch, the surface's scale.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(CorParaQColor(cor));
    return img;
}

// The picture stretched over the whole box, in the given stretch mode.
QImage Estica_Tela(const QImage& imagem, int w, int h, int16_t modo) {
    // Converted to RGB32 so that a stretched picture has the same format as the boxes Caixa_Cor
    // makes.
    return Estica_Imagem(imagem, QSize(w, h), modo).convertToFormat(QImage::Format_RGB32);
}

// The test photo fitted into the box with its proportions kept, centred on the marker colour as
// the print places a photo, or stretched over the whole box.
QImage Foto_Tela(const QImage& foto, int w, int h, uint32_t fundo, int16_t modo, bool proporcional) {
    QImage caixa = Caixa_Cor(w, h, fundo);
    if (foto.isNull() || foto.width() < 1 || foto.height() < 1)
        return caixa;
    // A stretched photo covers the whole box, so the marker-colour box is dropped.
    if (!proporcional)
        return Estica_Tela(foto, w, h, modo);
    int fw = w;
    // The width is fitted first. A 300x400 photo in a 100x100 box gives fh 133, which is too tall,
    // so it is refitted to 75x100 and drawn at x 12, y 0 on the marker colour.
    int fh = static_cast<int>(Arredonda(static_cast<double>(foto.height()) * w / foto.width()));
    if (fh > h) {
        fw = static_cast<int>(Arredonda(static_cast<double>(foto.width()) * h / foto.height()));
        fh = h;
    }
    // A very thin photo can round one side to zero; the box then shows only its colour.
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

// Sets the buffer's font from a font of the object.
void Prepara_Fonte(Buffer_Texto& buffer, const Fonte_Objeto& f, bool transparente) {
    buffer.Prepara_picVertical2(f.Nome, f.Tamanho, f.Negrito, f.Italico, transparente, f.Cor);
}

QImage Texto_Para_Caixa(const Objeto_Cartao& obj, Buffer_Texto& buffer) {
    const Caixa_Objeto caixaObj = Le_Caixa(obj);
    const Aparencia_Texto aparencia = Le_Aparencia(obj);
    // The buffer is sized and oriented, framed, given its font and position, and only then written
    // and copied, since Copia_Para_Caixa reads whatever the buffer holds.
    QImage caixa = Caixa_Cor(caixaObj.Largura, caixaObj.Altura, Buffer_Texto::Cor_Fundo);
    Inicializa_picVertical(buffer, caixaObj.Largura, caixaObj.Altura, aparencia.Orientacao);
    Moldura_Objeto(buffer, obj, 1.0);
    Prepara_Fonte(buffer, Le_Texto(obj).Fonte, aparencia.Fundo_Transparente);
    buffer.Pos_X = 5;
    // The height of "Ó" serves as the line height when centring the text vertically in the buffer.
    buffer.Pos_Y = (buffer.Altura() - buffer.Altura_Texto(QStringLiteral("Ó"))) / 2;
    buffer.Escreve(Texto_Tela(obj));
    Copia_Para_Caixa(buffer, caixa, aparencia.Orientacao);
    return caixa;
}

QImage Campo_Para_Caixa(const Objeto_Cartao& obj, const Contexto_Tela& contexto, Buffer_Texto& buffer) {
    const Caixa_Objeto caixaObj = Le_Caixa(obj);
    const Aparencia_Texto aparencia = Le_Aparencia(obj);
    const Vista_Campo campo = Le_Campo(obj);
    QImage caixa = Caixa_Cor(caixaObj.Largura, caixaObj.Altura, Buffer_Texto::Cor_Fundo);
    Inicializa_picVertical(buffer, caixaObj.Largura, caixaObj.Altura, aparencia.Orientacao);
    Moldura_Objeto(buffer, obj, 1.0);
    if (!campo.Titulo.isEmpty()) {
        Prepara_Fonte(buffer, campo.Fonte_Titulo, aparencia.Fundo_Transparente);
        buffer.Pos_X = 14;
        // The title is raised by a quarter of a line height and starts further right than the
        // value, at x 14.
        buffer.Pos_Y = -buffer.Altura_Texto(QStringLiteral("Ó")) / 4;
        buffer.Escreve(campo.Titulo);
    }
    Prepara_Fonte(buffer, campo.Fonte_Valor, aparencia.Fundo_Transparente);
    buffer.Pos_X = 5;
    buffer.Pos_Y = (buffer.Altura() - buffer.Altura_Texto(QStringLiteral("Ó"))) / 2;
    const int n = campo.Numero_Campo;
    // A position outside the designer's list writes an empty name instead of indexing past the
    // list.
    buffer.Escreve(n >= 0 && n < contexto.Lista_Campos.size() ? contexto.Lista_Campos[n] : QString());
    Copia_Para_Caixa(buffer, caixa, aparencia.Orientacao);

    const Vista_Barras barras = Le_Barras(obj);
    // A kind with no barcode type leaves the box with only the title and the field name.
    if (const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(barras.Tipo)) {
        // The bars of the test number go over the title and the field name.
        const Larguras_Barras_Tela l = Larguras_Tela(obj);
        const QString texto =
            Prepara_Texto_Barras(contexto.Numero_Teste, barras.Tipo, barras.Digitos, barras.Tipo_Digito);
        // The bars go into the same buffer at x 0 over the whole box height, on top of the text
        // already there, and the box is copied again so the second copy replaces the first.
        tipo->Desenha(texto, buffer.Imagem(), 0, 0, caixaObj.Altura, barras.Cor_Barra, barras.Cor_Espaco,
                      l.Barra_Grossa, l.Barra_Fina, l.Espaco_Grosso, l.Espaco_Fino);
        Copia_Para_Caixa(buffer, caixa, aparencia.Orientacao);
    }
    return caixa;
}

}  // namespace

QString Texto_Tela(const Objeto_Cartao& obj) {
    const Vista_Texto texto = Le_Texto(obj);
    switch (texto.Funcao) {
        case Funcao_Texto::Texto_Fixo:
            return texto.Texto;
        case Funcao_Texto::Serial:
            return QStringLiteral("SERIAL");
        case Funcao_Texto::Aleatorio:
            return QStringLiteral("ALEATÓRIO");
        default:
            return {};
    }
}

Larguras_Barras_Tela Larguras_Tela(const Objeto_Cartao& obj) {
    // Each width is converted from millimetres and rounded to whole pixels, so bars on screen have
    // integer widths.
    auto px = [](float mm) { return static_cast<int>(Arredonda(Mm_Para_Pixels(mm))); };
    const Vista_Barras b = Le_Barras(obj);
    return {px(b.Barra_Grossa), px(b.Barra_Fina), px(b.Espaco_Grosso), px(b.Espaco_Fino)};
}

QImage Imagem_Objeto_Tela(const Objeto_Cartao& obj, const Contexto_Tela& contexto, Buffer_Texto& buffer) {
    const Caixa_Objeto caixa = Le_Caixa(obj);
    const int w = caixa.Largura;
    const int h = caixa.Altura;
    // This is checked before dispatch, so no composer allocates a box under 1 or over 8192 pixels
    // on a side.
    if (w < 1 || h < 1 || w > Maior_Caixa_Tela || h > Maior_Caixa_Tela)
        return {};
    switch (obj.Tipo) {
        case Tipo_Objeto::CAMPO:
            return Campo_Para_Caixa(obj, contexto, buffer);
        case Tipo_Objeto::TEXTO:
            return Texto_Para_Caixa(obj, buffer);
        case Tipo_Objeto::FOTO:
            return Foto_Tela(contexto.Foto_Teste, w, h, contexto.Cor_Marca_Foto, contexto.Modo_Impressao,
                             contexto.Foto_Teste_Proporcional);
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
            const Vista_Reta reta = Le_Reta(obj);
            QPen caneta(CorParaQColor(reta.Cor));
            // A zero or negative thickness still draws a one-pixel line.
            caneta.setWidth(std::max<int>(reta.Espessura, 1));
            caneta.setCapStyle(Qt::RoundCap);
            p.setPen(caneta);
            p.setBrush(Qt::NoBrush);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawLine(reta.Inicio, reta.Fim);
            break;
        }
        case Tipo_Objeto::FORMAS: {
            const Vista_Forma forma = Le_Forma(obj);
            const QRect r = forma.Caixa.Retangulo();
            if (r.width() < 1 || r.height() < 1)
                break;
            const int e = std::max<int>(forma.Espessura, 1);
            QPen caneta(CorParaQColor(forma.Cor));
            caneta.setWidth(e);
            caneta.setJoinStyle(Qt::MiterJoin);
            p.setPen(caneta);
            p.setBrush(Qt::NoBrush);
            // The border lies inside the box.
            const QRectF caixa = QRectF(r).adjusted(e / 2.0, e / 2.0, -e / 2.0, -e / 2.0);
            const double menor = std::min(caixa.width(), caixa.height());
            const QRectF quadrado(caixa.center().x() - menor / 2, caixa.center().y() - menor / 2, menor,
                                  menor);
            const double raio = menor / 8.0;
            // Every Forma except 0 is antialiased, unknown values included, even though those draw
            // a plain rectangle.
            p.setRenderHint(QPainter::Antialiasing, forma.Forma != 0);
            switch (forma.Forma) {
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
            // Antialiasing is switched off again so that later objects on the same painter are
            // drawn hard-edged.
            p.setRenderHint(QPainter::Antialiasing, false);
            break;
        }
        default:
            if (!imagemCaixa.isNull())
                p.drawImage(Le_Caixa(obj).Retangulo().topLeft(), imagemCaixa);
            break;
    }
}

}  // namespace vestrel
