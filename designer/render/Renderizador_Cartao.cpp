#include "designer/render/Renderizador_Cartao.h"

#include "core/Arquivo_Imagem.h"
#include "core/Numeros.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosData.h"
#include "core/Servicos.h"
#include "designer/model/Vistas_Objeto.h"
#include "designer/render/Barras.h"
#include "designer/render/DesenhoBarras.h"
#include "designer/render/Estica_Imagem.h"
#include "designer/render/ModoImpressao.h"
#include "designer/render/Tipos_Barras.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace vestrel {

namespace {

// A whole number with at least `digitos` digits, zeros in front (0: written plainly).
QString Numero_Com_Digitos(long long n, int digitos) {
    QString s = QString::number(n < 0 ? -n : n);
    if (digitos > 0 && s.size() < digitos)
        s.prepend(QString(digitos - s.size(), QLatin1Char('0')));
    return n < 0 ? QLatin1Char('-') + s : s;
}

// Rounds (halves to even) into the 32-bit range of the counter; a step typed with absurd digits
// stops at the range's end instead of overflowing.
long long Inteiro_Limitado(double v) {
    constexpr double Maximo = 2147483647.0;
    if (!(v == v))
        return 0;
    return Arredonda(std::clamp(v, -Maximo - 1.0, Maximo));
}

// Text-like objects are composed in a buffer of their size at print scale; a box this large is no
// card object (a damaged card file) and is not composed.
constexpr double Maior_Caixa = 8192.0;

// How many stretched pictures of every card a renderer keeps (a side's background and its
// pictures, the other side's).
constexpr qsizetype Maior_Guardadas = 16;

}  // namespace

double Valor_Numerico(const QString& texto) {
    QString t;
    t.reserve(texto.size());
    for (QChar c : texto)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            t += c;
    qsizetype i = 0;
    // Copies the sign at `k`, when there is one, onto `destino`.
    auto sinal = [&t](qsizetype& k, QString& destino) {
        if (k < t.size() && (t[k] == QLatin1Char('+') || t[k] == QLatin1Char('-')))
            destino += t[k++];
    };
    // Copies the ASCII digits from `k` onto `destino`; true when there was at least one.
    auto digitos = [&t](qsizetype& k, QString& destino) {
        const qsizetype inicio = k;
        while (k < t.size() && t[k].isDigit() && t[k].unicode() < 128)
            destino += t[k++];
        return k > inicio;
    };
    QString numero;
    sinal(i, numero);
    bool temDigitos = digitos(i, numero);
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        numero += t[i++];
        temDigitos = digitos(i, numero) || temDigitos;
    }
    if (!temDigitos)
        return 0.0;
    if (i < t.size() && (t[i].toUpper() == QLatin1Char('E') || t[i].toUpper() == QLatin1Char('D'))) {
        QString exp = QStringLiteral("e");
        qsizetype k = i + 1;
        sinal(k, exp);
        if (digitos(k, exp))
            numero += exp;
    }
    bool ok = false;
    const double v = numero.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

Renderizador_Cartao::Renderizador_Cartao() : Catalogo(Catalogo_Campos::Padrao()) {
    Lista_Campos = vestrel::Lista_Campos({});
    Inicio_Execucao();
}

void Renderizador_Cartao::Inicio_Execucao() {
    if (Semente) {
        Inicio_Execucao(*Semente);
        return;
    }
    std::random_device fonte;
    Inicio_Execucao(fonte());
}

void Renderizador_Cartao::Inicio_Execucao(uint32_t semente) {
    serial_ = Serial_Indefinido;
    aleatorio_.seed(semente);
    avisouObjetoErrado_ = false;
}

void Renderizador_Cartao::Fim_Execucao() {
    // No photo outlives the card it was drawn on (Desenha_Foto); the pictures gathered for the
    // run's cards go.
    esticadas_.clear();
}

QImage Renderizador_Cartao::Nova_Imagem_Cartao(int largura, int altura) {
    return Imagem_Branca(largura, altura);
}

bool Renderizador_Cartao::Desenha_Objetos(QImage& cartao, const Cartao& lado, bool verso,
                                          const Registro& pessoa, const std::function<bool()>& antesDoObjeto,
                                          const Referencia_Lado* referencia, bool sobreReferencia) {
    const int primeiro = verso ? lado.Primeiro_Verso : 1;
    const int ultimo = verso ? lado.Ultimo_Verso : lado.Total_Objetos;
    if (Camadas && referencia) {
        Camadas->Atual().Referencia = referencia->Imagem;
        Camadas->Atual().Variavel = referencia->Variavel;
    }
    // The codes of this card laid as bars so far: their entry in Camadas, their area and their
    // design box.
    struct Codigo_Desenhado {
        qsizetype Barras;
        QRect Area;
        QRect Caixa;
    };
    QList<Codigo_Desenhado> codigos;
    for (int i = primeiro; i <= ultimo; ++i) {
        if (antesDoObjeto && !antesDoObjeto())
            return false;
        if (i < 0 || i >= lado.Objetos.size())
            continue;
        const Objeto_Cartao& obj = lado.Objetos[i];
        if (obj.Sequencia == -1)
            continue;
        if (!Camadas) {
            Desenha_Objeto(cartao, obj, pessoa);
            continue;
        }
        if (sobreReferencia && Fica_Na_Referencia(obj) &&
            !referencia->Variavel.intersects(Alcance_Na_Imagem(obj, cartao.rect()))) {
            // Already in the reference, where the card holds it: only the font a text leaves
            // in force for the objects after it.
            if (obj.Tipo == Tipo_Objeto::TEXTO && Caixa_Compoe(obj))
                Prepara_Fonte_Texto(obj);
            continue;
        }
        // The output draws the bars of every code over the card picture. Where an object drawn
        // after a code meets it, what that object paints over the code's area is kept, so that
        // the output leaves the bars out there, as the card picture shows it.
        QRect alcance;
        QList<qsizetype> tocados;
        if (Objeto_Desenhavel(obj))
            for (qsizetype k = 0; k < codigos.size(); ++k)
                if (Pode_Cobrir(obj, codigos[k].Area, codigos[k].Caixa)) {
                    tocados.append(k);
                    alcance |= codigos[k].Area;
                }
        alcance &= cartao.rect();
        const bool codigo = obj.Tipo == Tipo_Objeto::CAMPO && Le_Campo(obj).E_Codigo_Barras();
        const qsizetype barrasAntes = codigo ? Camadas->Atual().Barras.size() : 0;
        barrasVetoriais_ = true;
        if (alcance.isEmpty()) {
            Desenha_Objeto(cartao, obj, pessoa);
        } else {
            const QRegion pintado = Desenha_Pintando(cartao, obj, pessoa, alcance);
            if (!pintado.isEmpty()) {
                QList<Barras_Vetoriais>& barras = Camadas->Atual().Barras;
                for (const qsizetype k : std::as_const(tocados)) {
                    Barras_Vetoriais& b = barras[codigos[k].Barras];
                    b.Coberto = b.Coberto.united(pintado.intersected(codigos[k].Area));
                }
            }
        }
        barrasVetoriais_ = false;
        if (codigo) {
            const QList<Barras_Vetoriais>& barras = Camadas->Atual().Barras;
            if (barras.size() > barrasAntes)
                codigos.append(
                    {barrasAntes, Area_Barras(barras[barrasAntes]), Le_Caixa(obj).Retangulo().normalized()});
        }
    }
    if (Camadas)
        Camadas->Fecha_Cartao();
    return true;
}

bool Renderizador_Cartao::Igual_Em_Todo_Cartao(const Objeto_Cartao& obj) {
    switch (obj.Tipo) {
        case Tipo_Objeto::IMAGEM:
        case Tipo_Objeto::LOGO:
        case Tipo_Objeto::RETA:
        case Tipo_Objeto::FORMAS:
            return true;
        case Tipo_Objeto::TEXTO:
            return !Le_Texto(obj).Numerado();
        default:
            return false;
    }
}

QRectF Renderizador_Cartao::Alcance_Objeto(const Objeto_Cartao& o) const {
    // A line's box from its start point and offsets; a margin for pens, frames and rounding.
    const double margem = 2.0 + std::max<int>(o.Espessura, 0);
    const QRectF caixa = QRectF(QPointF(o.X, o.Y), QSizeF(o.Largura, o.Altura))
                             .normalized()
                             .adjusted(-margem, -margem, margem, margem);
    return QRectF(caixa.x() * Escala_X, caixa.y() * Escala_Y, caixa.width() * Escala_X,
                  caixa.height() * Escala_Y);
}

bool Renderizador_Cartao::Pode_Cobrir(const Objeto_Cartao& obj, const QRect& area, const QRect& caixa) const {
    switch (obj.Tipo) {
        case Tipo_Objeto::TEXTO:
        case Tipo_Objeto::CAMPO:
        case Tipo_Objeto::FOTO:
        case Tipo_Objeto::IMAGEM:
        case Tipo_Objeto::LOGO:
            // Drawn inside its box, which the card picture rounds to whole pixels as it does the
            // code's: one that only abuts the code's box shares with it at most the card row or
            // column between them, which is the code's.
            return Le_Caixa(obj).Retangulo().normalized().intersects(caixa);
        default:
            return area.intersects(Alcance_Objeto(obj).toAlignedRect());
    }
}

QRegion Renderizador_Cartao::Desenha_Pintando(QImage& cartao, const Objeto_Cartao& obj,
                                              const Registro& pessoa, const QRect& alcance) {
    const int w = alcance.width();
    const int h = alcance.height();
    // First into a copy of the card with the inverse of what lies in `alcance`, leaving the run as
    // it was (counters, random numbers, what the output was given): a pixel the object paints
    // comes out the same over both, whatever its colour (an opaque white box over white spaces
    // too), and one it leaves alone keeps what lay under it.
    QImage sobreInverso = cartao.copy();
    for (int y = 0; y < h; ++y) {
        QRgb* p = reinterpret_cast<QRgb*>(sobreInverso.scanLine(alcance.y() + y)) + alcance.x();
        for (int x = 0; x < w; ++x)
            p[x] ^= 0xFFFFFFu;
    }
    {
        const int64_t serial = serial_;
        const std::mt19937 aleatorio = aleatorio_;
        const std::optional<QStringList> textos = textosDados_;
        const Camadas_Lado entrada = Camadas->Atual();
        Desenha_Objeto(sobreInverso, obj, pessoa);
        Camadas->Atual() = entrada;
        textosDados_ = textos;
        aleatorio_ = aleatorio;
        serial_ = serial;
    }
    const QImage antes = cartao.copy(alcance);
    Desenha_Objeto(cartao, obj, pessoa);

    // The pixels the object changed or painted, as runs along the rows; rows with the same runs
    // as the row above make one band.
    QList<QRect> rects;
    QList<QPair<int, int>> anteriores, atuais;
    qsizetype inicioFaixa = 0;
    for (int y = 0; y < h; ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(antes.constScanLine(y));
        const QRgb* d = reinterpret_cast<const QRgb*>(cartao.constScanLine(alcance.y() + y)) + alcance.x();
        const QRgb* s =
            reinterpret_cast<const QRgb*>(sobreInverso.constScanLine(alcance.y() + y)) + alcance.x();
        atuais.clear();
        for (int x = 0; x < w; ++x) {
            if (((d[x] ^ a[x]) & 0xFFFFFFu) == 0 && ((s[x] ^ a[x]) & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            if (!atuais.isEmpty() && atuais.last().second == x)
                atuais.last().second = x + 1;
            else
                atuais.append({x, x + 1});
        }
        if (!atuais.isEmpty() && atuais == anteriores) {
            for (qsizetype k = inicioFaixa; k < rects.size(); ++k)
                rects[k].setBottom(alcance.y() + y);
            continue;
        }
        inicioFaixa = rects.size();
        for (const auto& [de, ate] : std::as_const(atuais))
            rects.append(QRect(alcance.x() + de, alcance.y() + y, ate - de, 1));
        std::swap(anteriores, atuais);
    }
    QRegion pintado;
    pintado.setRects(rects.constData(), static_cast<int>(rects.size()));
    return pintado;
}

void Renderizador_Cartao::Desenha_Objeto(QImage& cartao, const Objeto_Cartao& obj, const Registro& pessoa) {
    if (cartao.format() != QImage::Format_RGB32)
        cartao.convertTo(QImage::Format_RGB32);
    const Caixa_Objeto caixa = Le_Caixa(obj);
    const double Xo = caixa.X * Escala_X;
    const double Yo = caixa.Y * Escala_Y;
    if (!Objeto_Desenhavel(obj)) {
        Objeto_Errado();
        return;
    }
    switch (obj.Tipo) {
        case Tipo_Objeto::FOTO:
            Desenha_Foto(cartao, obj, pessoa, Xo, Yo);
            break;
        case Tipo_Objeto::IMAGEM:
        case Tipo_Objeto::LOGO:
            Desenha_Imagem(cartao, obj, Xo, Yo);
            break;
        case Tipo_Objeto::RETA:
            Desenha_Reta(cartao, obj, Xo, Yo);
            break;
        case Tipo_Objeto::FORMAS:
            Desenha_Moldura(cartao, obj, Xo, Yo, Escala_X, Escala_Y);
            break;
        case Tipo_Objeto::TEXTO:
            Desenha_Texto(cartao, obj, Xo, Yo);
            break;
        case Tipo_Objeto::CAMPO:
            if (!Le_Campo(obj).E_Codigo_Barras())
                Desenha_Campo(cartao, obj, pessoa, Xo, Yo);
            else
                Desenha_Barras(cartao, obj, pessoa, Xo, Yo);
            break;
        default:
            break;
    }
}

bool Renderizador_Cartao::Objeto_Desenhavel(const Objeto_Cartao& obj) {
    switch (obj.Tipo) {
        case Tipo_Objeto::FOTO:
        case Tipo_Objeto::IMAGEM:
        case Tipo_Objeto::LOGO:
        case Tipo_Objeto::RETA:
        case Tipo_Objeto::FORMAS:
        case Tipo_Objeto::TEXTO:
            return true;
        case Tipo_Objeto::CAMPO:
            return !Le_Campo(obj).E_Codigo_Barras() || Tipo_Codigo_Barras_De(Le_Barras(obj).Tipo);
        default:
            return false;
    }
}

namespace {

// Remembers the columns asked for (each answers a blank).
class Registro_Que_Anota final : public Registro {
public:
    QVariant Campo(const QString& nome) const override {
        if (!nomes.contains(nome, Qt::CaseInsensitive))
            nomes.append(nome);
        return QStringLiteral(" ");
    }
    mutable QStringList nomes;
};

}  // namespace

QStringList Renderizador_Cartao::Campos_Lidos(const Cartao& lado, bool verso) const {
    // The person is read only by these three (values, barcode texts and photo files).
    const Registro_Que_Anota anota;
    const int primeiro = verso ? lado.Primeiro_Verso : 1;
    const int ultimo = verso ? lado.Ultimo_Verso : lado.Total_Objetos;
    for (int i = std::max(primeiro, 0); i <= ultimo && i < lado.Objetos.size(); ++i) {
        const Objeto_Cartao& obj = lado.Objetos[i];
        if (obj.Sequencia == -1)
            continue;
        if (obj.Tipo == Tipo_Objeto::FOTO)
            Arquivo_Foto(obj, anota);
        else if (obj.Tipo == Tipo_Objeto::CAMPO && Le_Campo(obj).E_Codigo_Barras())
            Texto_Barras_Objeto(obj, anota);
        else if (obj.Tipo == Tipo_Objeto::CAMPO)
            Valor_Objeto(obj, anota);
    }
    if (!anota.nomes.contains(QStringLiteral("numero"), Qt::CaseInsensitive))
        anota.nomes.append(QStringLiteral("numero"));
    return anota.nomes;
}

QStringList Renderizador_Cartao::Textos_Numerados(const Cartao& lado, bool verso) {
    // In the order and on the conditions Desenha_Lado takes them.
    QStringList textos;
    const int primeiro = verso ? lado.Primeiro_Verso : 1;
    const int ultimo = verso ? lado.Ultimo_Verso : lado.Total_Objetos;
    for (int i = primeiro; i <= ultimo; ++i) {
        if (i < 0 || i >= lado.Objetos.size())
            continue;
        const Objeto_Cartao& obj = lado.Objetos[i];
        if (obj.Sequencia == -1)
            continue;
        if (!Objeto_Desenhavel(obj))
            Objeto_Errado();
        else if (obj.Tipo == Tipo_Objeto::TEXTO && Le_Texto(obj).Numerado() && Caixa_Compoe(obj))
            textos.append(Texto_Objeto(obj));
    }
    return textos;
}

Renderizador_Cartao Renderizador_Cartao::Copia_Para_Trabalho() const {
    Renderizador_Cartao r(*this);
    r.Bomba = {};                  // no window events off the run's thread
    r.avisouObjetoErrado_ = true;  // the run's thread warns (Textos_Numerados)
    r.textosDados_.reset();
    return r;
}

void Renderizador_Cartao::Usa_Textos(QStringList textos) {
    textosDados_ = std::move(textos);
}

void Renderizador_Cartao::Objeto_Errado() {
    if (avisouObjetoErrado_)
        return;
    avisouObjetoErrado_ = true;
    MsgBox(QStringLiteral("Objeto errado no cartão"));
}

int Renderizador_Cartao::Tamanho_Impressao(int pontos) const {
    return static_cast<int>(Arredonda(pontos * Escala_X));
}

void Renderizador_Cartao::Prepara_Fonte_Texto(const Objeto_Cartao& obj) {
    const Fonte_Objeto f = Le_Fonte_Texto(obj);
    buffer_.Prepara_picVertical2(f.Nome, Tamanho_Impressao(f.Tamanho), f.Negrito, f.Italico,
                                 Le_Aparencia(obj).Fundo_Transparente, f.Cor);
}

void Renderizador_Cartao::Estica(QImage& cartao, const QImage& imagem, const QRect& alvo, bool igual) const {
    if (imagem.isNull() || alvo.width() <= 0 || alvo.height() <= 0)
        return;
    QPainter p(&cartao);
    if (Estica_Juntando(imagem.size(), alvo.size(), Modo_Impressao)) {
        // Gathering reads every pixel of the picture: a picture of every card is gathered once.
        QImage esticada;
        for (const Esticada& e : std::as_const(esticadas_))
            if (e.Chave == imagem.cacheKey() && e.Tamanho == alvo.size() && e.Modo == Modo_Impressao)
                esticada = e.Imagem;
        if (esticada.isNull()) {
            esticada = Estica_Imagem(imagem, alvo.size(), Modo_Impressao);
            if (igual && !esticada.isNull()) {
                if (esticadas_.size() >= Maior_Guardadas)
                    esticadas_.clear();
                esticadas_.append({imagem.cacheKey(), alvo.size(), Modo_Impressao, esticada});
            }
        }
        if (!esticada.isNull()) {
            p.drawImage(alvo.topLeft(), esticada);
            return;
        }
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform,
                    Transformacao_Impressao(Modo_Impressao) == Qt::SmoothTransformation);
    p.drawImage(alvo, imagem);
}

QString Renderizador_Cartao::Arquivo_Foto(const Objeto_Cartao& obj, const Registro& pessoa) const {
    const QVariant numero = pessoa.Campo(QStringLiteral("numero"));
    if (Pasta_Fotos.isEmpty() || Valor_Nulo(numero))
        return {};
    bool ok = false;
    const long long n = numero.toLongLong(&ok);
    if (!ok)
        return {};
    return Caminho_Foto(Pasta_Fotos, n, Le_Imagem(obj).Foto_Num);
}

void Renderizador_Cartao::Desenha_Foto(QImage& cartao, const Objeto_Cartao& obj, const Registro& pessoa,
                                       double Xo, double Yo) {
    const QString arquivo = Arquivo_Foto(obj, pessoa);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return;
    // A file that is not a readable picture draws nothing, like a missing one; the photo is
    // printed the way its file says it is to be shown (a phone's portrait upright).
    // The photo lives only while its card is drawn: a renderer of each drawing thread keeping
    // its last one would hold a decoded photo a thread through the whole run.
    const QImage foto = Le_Arquivo_Imagem(arquivo).imagem;
    if (foto.isNull())
        return;

    const Caixa_Objeto caixa = Le_Imagem(obj).Caixa;
    const double bw = caixa.Largura * Escala_X;
    const double bh = caixa.Altura * Escala_Y;
    const double pw = foto.width();
    const double ph = foto.height();
    double fw = bw;
    double fh = static_cast<double>(Arredonda(ph * bw / pw));
    if (fh > bh) {
        fw = static_cast<double>(Arredonda(pw * bh / ph));
        fh = bh;
    }
    const double dx = bw > fw ? static_cast<double>(Arredonda(bw - fw) / 2) : 0.0;
    const double dy = bh > fh ? static_cast<double>(Arredonda(bh - fh) / 2) : 0.0;
    const QRect alvo(static_cast<int>(Arredonda(Xo + dx)), static_cast<int>(Arredonda(Yo + dy)),
                     static_cast<int>(Arredonda(fw)), static_cast<int>(Arredonda(fh)));
    if (!Camadas || alvo.isEmpty()) {
        Estica(cartao, foto, alvo);
        return;
    }
    // The photo at its printed size, drawn once into the card and handed to the output as it is.
    QImage esticada(alvo.size(), QImage::Format_RGB32);
    if (esticada.isNull()) {
        Estica(cartao, foto, alvo);
        return;
    }
    esticada.fill(Qt::white);
    Estica(esticada, foto, esticada.rect());
    QPainter(&cartao).drawImage(alvo.topLeft(), esticada);
    Camadas->Atual().Fotos.append({esticada, alvo});
}

void Renderizador_Cartao::Desenha_Imagem(QImage& cartao, const Objeto_Cartao& obj, double Xo, double Yo) {
    if (obj.Imagem.isNull())
        return;
    const Caixa_Objeto caixa = Le_Imagem(obj).Caixa;
    const QRect alvo(static_cast<int>(Arredonda(Xo)), static_cast<int>(Arredonda(Yo)),
                     static_cast<int>(Arredonda(caixa.Largura * Escala_X)),
                     static_cast<int>(Arredonda(caixa.Altura * Escala_Y)));
    Estica(cartao, obj.Imagem, alvo, true);
}

void Renderizador_Cartao::Desenha_Reta(QImage& cartao, const Objeto_Cartao& obj, double Xo, double Yo) {
    const Vista_Reta reta = Le_Reta(obj);
    QPainter p(&cartao);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen caneta(CorParaQColor(reta.Cor));
    caneta.setWidth(std::max<int>(reta.Espessura, 1));
    caneta.setCapStyle(Qt::RoundCap);
    p.setPen(caneta);
    const QPoint de(static_cast<int>(Arredonda(Xo)), static_cast<int>(Arredonda(Yo)));
    const QPoint ate(static_cast<int>(Arredonda(reta.Fim.x() * Escala_X)),
                     static_cast<int>(Arredonda(reta.Fim.y() * Escala_Y)));
    p.drawLine(de, ate);
}

QString Renderizador_Cartao::Texto_Objeto(const Objeto_Cartao& obj) {
    const Vista_Texto texto = Le_Texto(obj);
    if (textosDados_ && texto.Numerado())
        return textosDados_->isEmpty() ? QString() : textosDados_->takeFirst();
    const Vista_Numeracao numeracao = Le_Numeracao(obj);
    switch (texto.Funcao) {
        case Funcao_Texto::Texto_Fixo:
            return texto.Texto;
        case Funcao_Texto::Serial: {
            if (serial_ == Serial_Indefinido)
                serial_ = numeracao.Inicio;
            const QString t = Numero_Com_Digitos(serial_, numeracao.Digitos);
            serial_ =
                Inteiro_Limitado(static_cast<double>(serial_) + Valor_Numerico(numeracao.Passo_Ou_Limite));
            return t;
        }
        case Funcao_Texto::Aleatorio: {
            std::uniform_real_distribution<double> uniforme(0.0, 1.0);
            const double r = uniforme(aleatorio_);
            const double ate = Valor_Numerico(numeracao.Passo_Ou_Limite);
            const double n = std::floor((ate - numeracao.Inicio + 1.0) * r + numeracao.Inicio);
            return Numero_Com_Digitos(Inteiro_Limitado(n), numeracao.Digitos);
        }
        default:
            return {};
    }
}

bool Renderizador_Cartao::Caixa_Compoe(const Objeto_Cartao& obj) const {
    const Caixa_Objeto caixa = Le_Caixa(obj);
    const double w = std::fabs(caixa.Largura * Escala_X);
    const double h = std::fabs(caixa.Altura * Escala_Y);
    return Arredonda(w) >= 1 && Arredonda(h) >= 1 && w <= Maior_Caixa && h <= Maior_Caixa;
}

void Renderizador_Cartao::Desenha_Texto(QImage& cartao, const Objeto_Cartao& obj, double Xo, double Yo) {
    if (!Caixa_Compoe(obj))
        return;
    Inicializa_picVertical2(buffer_, obj, Escala_X, Escala_Y);
    Moldura_Objeto(buffer_, obj, Escala_X);
    Prepara_Fonte_Texto(obj);
    const QString texto = Texto_Objeto(obj);
    buffer_.Pos_X = 2 * Escala_X;
    buffer_.Pos_Y = (buffer_.Altura() - buffer_.Altura_Texto(QStringLiteral("H"))) / 2;
    buffer_.Escreve(texto);
    Vertical_Horizontal2(buffer_, cartao, obj, Xo, Yo, Bomba);
}

QString Renderizador_Cartao::Valor_Objeto(const Objeto_Cartao& obj, const Registro& pessoa) const {
    const int n = Le_Campo(obj).Numero_Campo;
    auto valor = [&](const char* nome) { return Valor_Campo(pessoa, QLatin1String(nome)); };
    // The composite forms are known by their place in the list, never by their caption.
    switch (n) {
        case Campo_LRNC:
            return valor("logradouro") + QLatin1Char(' ') + valor("rua") + QLatin1Char(' ') +
                   valor("numero_casa") + QLatin1Char(' ') + valor("complemento");
        case Campo_CE:
            return valor("cidade") + QLatin1Char(' ') + valor("estado");
        case Campo_CEC:
            return valor("cidade") + QLatin1Char(' ') + valor("estado") + QStringLiteral(" cep:") +
                   valor("cep");
        default:
            break;
    }
    const QString entrada = (n >= 0 && n < Lista_Campos.size()) ? Lista_Campos[n] : QString();
    if (entrada.contains(Marca_Primeiro_Nome)) {
        const QString nome = valor("nome");
        const qsizetype branco = nome.indexOf(QLatin1Char(' '));
        return branco < 0 ? nome : nome.left(branco);
    }
    if (n < 1)
        return {};  // no field chosen
    const QString coluna = NomeCampo(n, Lista_Campos, Catalogo);
    if (coluna.isEmpty())
        return {};
    // As the field shows it, but a null date is no text to draw.
    const QVariant v = pessoa.Campo(coluna);
    return Valor_Nulo(v) ? QString() : Texto_Valor_Campo(coluna, v);
}

void Renderizador_Cartao::Desenha_Campo(QImage& cartao, const Objeto_Cartao& obj, const Registro& pessoa,
                                        double Xo, double Yo) {
    const QString v = Valor_Objeto(obj, pessoa);
    if (v.isEmpty() || !Caixa_Compoe(obj))
        return;  // neither frame nor title reaches the card

    const Vista_Campo campo = Le_Campo(obj);
    Inicializa_picVertical2(buffer_, obj, Escala_X, Escala_Y);
    Moldura_Objeto(buffer_, obj, Escala_X);
    if (!campo.Titulo.isEmpty()) {
        Prepara_Fonte_Texto(obj);
        buffer_.Pos_X = 10 * Escala_X;
        buffer_.Pos_Y = -buffer_.Altura_Texto(QStringLiteral("H")) / 4;
        buffer_.Escreve(campo.Titulo);
    }

    const Fonte_Objeto& f = campo.Fonte_Valor;
    buffer_.Prepara_picVertical2(f.Nome, Tamanho_Impressao(f.Tamanho), f.Negrito, f.Italico,
                                 Le_Aparencia(obj).Fundo_Transparente, f.Cor);
    if (campo.Dim_Automatico) {
        const double sobra = buffer_.Largura() - 2.0 * Le_Aparencia(obj).Moldura.Espessura - 2.0 * Escala_X;
        // The requested size drops by 2 points every turn (scalable fonts take any size), so the
        // loop always ends, at the latest below 6 points.
        while (buffer_.Tamanho_Fonte > 5 && sobra < buffer_.Largura_Texto(v))
            buffer_.Tamanho_Fonte -= 2;
    }
    buffer_.Pos_X = campo.Centralizar ? (buffer_.Largura() - buffer_.Largura_Texto(v)) / 2 : 2 * Escala_X;
    buffer_.Pos_Y = (buffer_.Altura() - buffer_.Altura_Texto(QStringLiteral("Ó"))) / 2;
    buffer_.Escreve(v);
    Vertical_Horizontal2(buffer_, cartao, obj, Xo, Yo, Bomba);
}

QString Renderizador_Cartao::Texto_Barras_Objeto(const Objeto_Cartao& obj, const Registro& pessoa) const {
    const int16_t numero = Le_Campo(obj).Numero_Campo;
    const QString coluna = NomeCampo(numero, Lista_Campos, Catalogo);
    const QString texto = numero >= 1 && !coluna.isEmpty() ? Texto_Campo_Registro(pessoa, coluna) : QString();
    const Vista_Barras barras = Le_Barras(obj);
    return Prepara_Texto_Barras(texto, barras.Tipo, barras.Digitos, barras.Tipo_Digito);
}

void Renderizador_Cartao::Desenha_Barras(QImage& cartao, const Objeto_Cartao& obj, const Registro& pessoa,
                                         double Xo, double Yo) {
    const Vista_Barras barras = Le_Barras(obj);
    const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(barras.Tipo);
    if (!tipo || !Caixa_Compoe(obj))
        return;
    const QString texto = Texto_Barras_Objeto(obj, pessoa);
    Inicializa_picVertical2(buffer_, obj, Escala_X, Escala_Y);
    Prepara_Fonte_Texto(obj);
    const double barraGrossa = Mm_Para_Pixels(barras.Barra_Grossa) * Escala_X;
    const double espacoGrosso = Mm_Para_Pixels(barras.Espaco_Grosso) * Escala_X;
    const double barraFina = Mm_Para_Pixels(barras.Barra_Fina) * Escala_Y;
    const double espacoFino = Mm_Para_Pixels(barras.Espaco_Fino) * Escala_Y;
    if (!barrasVetoriais_) {
        tipo->Desenha(texto, buffer_.Imagem(), 0, 0, buffer_.Altura(), barras.Cor_Barra, barras.Cor_Espaco,
                      barraGrossa, barraFina, espacoGrosso, espacoFino);
        Vertical_Horizontal2(buffer_, cartao, obj, Xo, Yo, Bomba);
        Completa_Caixa2(buffer_, cartao, obj, Xo, Yo, Escala_X, Escala_Y);
        return;
    }
    // The output draws the bars: the card picture gets the code's area in the space colour
    // alone, and the bars go to the output as the code's elements.
    const QList<Elemento_Barras> elementos = tipo->Elementos(
        texto, 0, barras.Cor_Barra, barras.Cor_Espaco, barraGrossa, barraFina, espacoGrosso, espacoFino);
    QList<Elemento_Barras> fundo = elementos;
    for (Elemento_Barras& e : fundo)
        if (e.Barra)
            e.Cor = barras.Cor_Espaco;
    Desenha_Elementos(fundo, buffer_.Imagem(), 0, buffer_.Altura());
    Vertical_Horizontal2(buffer_, cartao, obj, Xo, Yo, Bomba);
    // The rows or columns of the box past the buffer hold no bar (the output cuts the code at the
    // buffer's end): the box's own quiet zone, up to its edge.
    Completa_Caixa2(buffer_, cartao, obj, Xo, Yo, Escala_X, Escala_Y);
    const Aparencia_Texto aparencia = Le_Aparencia(obj);
    if (aparencia.Fundo_Transparente && (barras.Cor_Barra & 0xFFFFFF) == 0xFFFFFF)
        return;  // white bars of a transparent box are not copied
    // Where Vertical_Horizontal2 puts the buffer's column 0.
    const double a = std::floor(Xo);
    const double b = std::floor(Yo);
    Barras_Vetoriais vetoriais;
    vetoriais.Orientacao = aparencia.Orientacao;
    vetoriais.Tipo = tipo->Codigo;
    vetoriais.Comprimento = buffer_.Largura();
    vetoriais.Altura = buffer_.Altura();
    vetoriais.Origem =
        aparencia.Orientacao == Orientacao_Texto::Sobe ? QPointF(a, b + buffer_.Largura()) : QPointF(a, b);
    vetoriais.Elementos = elementos;
    Camadas->Atual().Barras.append(vetoriais);
}

}  // namespace vestrel
