// A side drawn into a card picture: over its background, or over the side's reference of the
// run, where only the area its person's objects may paint is drawn again.
#include "designer/render/Renderizador_Cartao.h"

#include "designer/model/Vistas_Objeto.h"
#include "designer/render/Estica_Imagem.h"

#include <algorithm>
#include <cstring>

namespace vestrel {

namespace {

// The mark of a card picture that holds a side's reference of the run out of its variable area.
const QString Chave_Base = QStringLiteral("vestrel-referencia");

// A person whose every field is a blank: the fields draw their box, frame and title and no
// visible value.
class Registro_Em_Branco final : public Registro {
public:
    QVariant Campo(const QString&) const override { return QStringLiteral(" "); }
};

}  // namespace

bool Renderizador_Cartao::Desenha_Lado(QImage& cartao, const Cartao& lado, bool verso, bool semFundo,
                                       const Registro& pessoa, const std::function<bool()>& antesDoObjeto) {
    if (cartao.format() != QImage::Format_RGB32)
        cartao.convertTo(QImage::Format_RGB32);
    const QImage& fundo = verso ? lado.Verso.Fundo : lado.Fundo;
    if (!semFundo && !fundo.isNull())
        Estica(cartao, fundo, cartao.rect(), true);
    if (!Camadas)
        return Desenha_Objetos(cartao, lado, verso, pessoa, antesDoObjeto, nullptr, false);
    // Every object is drawn over the background: the picture holds no reference of a run.
    Camadas->Novo_Cartao(cartao);
    cartao.setText(Chave_Base, QString());
    const Referencia_Lado referencia = Referencia_Do_Lado(cartao, lado, verso);
    return Desenha_Objetos(cartao, lado, verso, pessoa, antesDoObjeto, &referencia, false);
}

bool Renderizador_Cartao::Desenha_Lado_Sobre_Fundo(QImage& cartao, const Cartao& lado, bool verso,
                                                   const QImage& fundo, const Registro& pessoa,
                                                   const std::function<bool()>& antesDoObjeto) {
    if (fundo.size() != cartao.size() || fundo.format() != QImage::Format_RGB32) {
        cartao = fundo.convertToFormat(QImage::Format_RGB32).copy();
        return Desenha_Lado(cartao, lado, verso, true, pessoa, antesDoObjeto);
    }
    if (cartao.format() != QImage::Format_RGB32)
        cartao.convertTo(QImage::Format_RGB32);
    const size_t bytes = static_cast<size_t>(fundo.sizeInBytes());
    if (!Camadas) {
        memcpy(cartao.bits(), fundo.constBits(), bytes);
        return Desenha_Lado(cartao, lado, verso, true, pessoa, antesDoObjeto);
    }
    Camadas->Novo_Cartao(cartao);
    const Referencia_Lado referencia = Referencia_Do_Lado(fundo, lado, verso);
    // Out of the variable area the card is its reference: a picture that held an earlier card
    // of this side of the run holds it there already (no card draws out of that area).
    const QString marca = QString::number(referencia.Imagem.cacheKey());
    if (cartao.text(Chave_Base) != marca) {
        memcpy(cartao.bits(), referencia.Imagem.constBits(), bytes);
        cartao.setText(Chave_Base, marca);
    }
    // The variable area starts as the background alone.
    const qsizetype linha = cartao.bytesPerLine();
    uchar* destino = cartao.bits();
    const uchar* origem = fundo.constBits();
    for (const QRect& r : referencia.Variavel)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const qsizetype de = y * linha + static_cast<qsizetype>(r.left()) * 4;
            memcpy(destino + de, origem + de, static_cast<size_t>(r.width()) * 4);
        }
    return Desenha_Objetos(cartao, lado, verso, pessoa, antesDoObjeto, &referencia, true);
}

Referencia_Lado Renderizador_Cartao::Referencia_Do_Lado(const QImage& fundo, const Cartao& lado, bool verso) {
    return Camadas->Referencia(verso, fundo.size(), [&] {
        // What every card of the side shows: the background, the objects that are the same
        // on every card, and the fields' boxes, frames and titles (drawn for a person whose
        // every field is a blank), the barcodes' areas as the cards get them.
        Referencia_Lado r;
        r.Imagem = fundo.copy();
        const Registro_Em_Branco emBranco;
        const int primeiro = verso ? lado.Primeiro_Verso : 1;
        const int ultimo = verso ? lado.Ultimo_Verso : lado.Total_Objetos;
        for (int i = primeiro; i <= ultimo; ++i) {
            if (i < 0 || i >= lado.Objetos.size() || lado.Objetos[i].Sequencia == -1)
                continue;
            const Objeto_Cartao& obj = lado.Objetos[i];
            if (!Igual_Em_Todo_Cartao(obj) && obj.Tipo != Tipo_Objeto::CAMPO)
                continue;
            barrasVetoriais_ = true;
            Desenha_Objeto(r.Imagem, obj, emBranco);
            barrasVetoriais_ = false;
        }
        Camadas->Atual() = {};  // the blank person's bars are no card's
        r.Variavel = Area_Variavel(lado, verso, r.Imagem.rect());
        return r;
    });
}

QRect Renderizador_Cartao::Alcance_Na_Imagem(const Objeto_Cartao& obj, const QRect& cartao) const {
    if (obj.Tipo == Tipo_Objeto::RETA || obj.Tipo == Tipo_Objeto::FORMAS) {
        // Pens are whole card-picture pixels wide whatever the scale, and a shape's outline is
        // sized to whole millimetres: a margin of card-picture pixels for them.
        const int margem = 4 + std::max<int>(obj.Espessura, 0);
        return Alcance_Objeto(obj).toAlignedRect().adjusted(-margem, -margem, margem, margem) & cartao;
    }
    // The others paint inside their box at print scale (texts and fields through the text buffer,
    // at its corner floored; pictures and photos over it rounded): a pixel round it for rounding.
    const QRectF caixa = QRectF(QPointF(obj.X, obj.Y), QSizeF(obj.Largura, obj.Altura)).normalized();
    const QRectF escalada(caixa.x() * Escala_X, caixa.y() * Escala_Y, caixa.width() * Escala_X,
                          caixa.height() * Escala_Y);
    return escalada.toAlignedRect().adjusted(-2, -2, 2, 2) & cartao;
}

bool Renderizador_Cartao::Fica_Na_Referencia(const Objeto_Cartao& obj) const {
    if (!Igual_Em_Todo_Cartao(obj))
        return false;
    if (obj.Tipo != Tipo_Objeto::TEXTO)
        return true;
    // A text takes the font in force where its own names none: drawn the same only with its own.
    const Fonte_Objeto f = Le_Fonte_Texto(obj);
    return !f.Nome.trimmed().isEmpty() && Tamanho_Impressao(f.Tamanho) > 0;
}

QRegion Renderizador_Cartao::Area_Variavel(const Cartao& lado, bool verso, const QRect& cartao) const {
    QRegion area;
    QList<QRect> fixos;
    const int primeiro = verso ? lado.Primeiro_Verso : 1;
    const int ultimo = verso ? lado.Ultimo_Verso : lado.Total_Objetos;
    for (int i = std::max(primeiro, 0); i <= ultimo && i < lado.Objetos.size(); ++i) {
        const Objeto_Cartao& obj = lado.Objetos[i];
        if (obj.Sequencia == -1)
            continue;
        const QRect alcance = Alcance_Na_Imagem(obj, cartao);
        if (alcance.isEmpty())
            continue;
        if (Fica_Na_Referencia(obj))
            fixos.append(alcance);
        else
            area += alcance;
    }
    // An object the same on every card that meets the area is drawn again with the card (it may
    // lie under or over what the card draws there): where it paints joins the area.
    for (bool cresceu = true; cresceu;) {
        cresceu = false;
        for (qsizetype k = 0; k < fixos.size();) {
            if (area.intersects(fixos[k])) {
                area += fixos.takeAt(k);
                cresceu = true;
            } else {
                ++k;
            }
        }
    }
    return area;
}

}  // namespace vestrel
