#include "designer/print/Saida_Pdf_Cartao.h"

#include "core/Jpeg_Direto.h"

#include <libdeflate.h>
#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vestrel {

namespace {

// A number for a content stream, appended: whole numbers plainly, others with three decimals
// and no trailing zeros.
void Acrescenta_Num(QByteArray& s, double v) {
    char texto[64];
    if (v == static_cast<double>(static_cast<long long>(v))) {
        const auto r = std::to_chars(texto, texto + sizeof texto, static_cast<long long>(v));
        s.append(texto, static_cast<qsizetype>(r.ptr - texto));
        return;
    }
    // Three decimals of the exact value, rounded to the nearest (std::to_chars, without Qt's
    // allocations); a value halfway between two (an odd number of sixteenths) Qt's way, away from
    // zero, which to_chars does not promise.
    const double dezesseis = v * 16;
    const bool meio = std::abs(v) < 1e15 && dezesseis == std::floor(dezesseis) &&
                      static_cast<long long>(dezesseis) % 2 != 0;
    const auto r = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed, 3);
    QByteArray qt;
    const char* inicio = texto;
    const char* fim = r.ptr;
    if (meio || r.ec != std::errc()) {
        qt = QByteArray::number(v, 'f', 3);
        inicio = qt.constData();
        fim = inicio + qt.size();
    }
    while (fim > inicio && fim[-1] == '0')
        --fim;
    if (fim > inicio && fim[-1] == '.')
        --fim;
    s.append(inicio, static_cast<qsizetype>(fim - inicio));
}

QByteArray Num(double v) {
    QByteArray s;
    Acrescenta_Num(s, v);
    return s;
}

// "x y w h" of a box, appended.
void Acrescenta_Caixa(QByteArray& s, double x, double y, double w, double h) {
    Acrescenta_Num(s, x);
    s += ' ';
    Acrescenta_Num(s, y);
    s += ' ';
    Acrescenta_Num(s, w);
    s += ' ';
    Acrescenta_Num(s, h);
}

QByteArray Cor_Pdf(uint32_t cor) {
    auto canal = [](uint32_t c) { return Num(std::round(c / 255.0 * 1000.0) / 1000.0); };
    return canal(cor & 0xFF) + ' ' + canal((cor >> 8) & 0xFF) + ' ' + canal((cor >> 16) & 0xFF) + " rg\n";
}

}  // namespace

namespace {

// One compressor a thread, kept for the run: libdeflate compresses a whole buffer at once,
// several times faster than zlib's streaming deflate at the same level and a little smaller.
// The level is chosen for the cards' pictures, mostly long even runs: the file comes out no
// bigger than zlib's level 4 made it.
class Compressor {
public:
    Compressor() : c_(libdeflate_alloc_compressor(Nivel_Flate)) {}
    ~Compressor() {
        if (c_)
            libdeflate_free_compressor(c_);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // The zlib stream of `dados`; null when the compressor failed.
    QByteArray Comprime(const QByteArray& dados) {
        if (!c_)
            return {};
        const size_t n = static_cast<size_t>(dados.size());
        QByteArray saida(static_cast<qsizetype>(libdeflate_zlib_compress_bound(c_, n)), Qt::Uninitialized);
        const size_t feitos = libdeflate_zlib_compress(c_, dados.constData(), n, saida.data(),
                                                       static_cast<size_t>(saida.size()));
        if (feitos == 0)
            return {};
        saida.truncate(static_cast<qsizetype>(feitos));
        return saida;
    }

private:
    static constexpr int Nivel_Flate = 4;
    libdeflate_compressor* c_;
};

}  // namespace

QByteArray Flate(const QByteArray& dados) {
    // Each stream compressed on its own: the compressor keeps nothing of the one before.
    thread_local Compressor compressor;
    if (QByteArray z = compressor.Comprime(dados); !z.isNull())
        return z;
    // qCompress gives a zlib stream after a four-byte length; Flate reads the zlib stream.
    return qCompress(dados, 4).mid(4);
}

namespace {

// A PDF literal string of any bytes: the delimiters and the backslash escaped, and the line
// ends too (a reader turns a bare one into a line feed).
QByteArray Texto_Literal(const QByteArray& bytes) {
    QByteArray s;
    s.reserve(bytes.size() + 16);
    s += '(';
    for (const char c : bytes) {
        switch (c) {
            case '(':
            case ')':
            case '\\':
                s += '\\';
                s += c;
                break;
            case '\r':
                s += "\\r";
                break;
            case '\n':
                s += "\\n";
                break;
            default:
                s += c;
        }
    }
    s += ')';
    return s;
}

// The pixels as indexes into a palette of at most 256 colours; false when they hold more.
bool Indexa_Cores(const QByteArray& rgb, QByteArray& indices, QByteArray& paleta) {
    constexpr int Vagas = 1024;  // open addressing, far from full at 256 colours
    uint32_t chaves[Vagas];
    int16_t valores[Vagas];
    std::fill(std::begin(valores), std::end(valores), int16_t(-1));
    const auto* p = reinterpret_cast<const uchar*>(rgb.constData());
    const qsizetype n = rgb.size() / 3;
    indices.resize(n);
    char* const indice = indices.data();
    // The colours gathered in place and handed over once the picture is known to fit.
    char lista[256 * 3];
    int cores = 0;
    // Runs of one colour (a text's background) take the last pixel's index without a look-up.
    uint32_t ultimaChave = 0;
    char ultimoIndice = 0;
    for (qsizetype i = 0; i < n; ++i, p += 3) {
        const uint32_t chave = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        if (i > 0 && chave == ultimaChave) {
            indice[i] = ultimoIndice;
            continue;
        }
        uint32_t vaga = (chave * 2654435761u) >> 22;
        while (valores[vaga] >= 0 && chaves[vaga] != chave)
            vaga = (vaga + 1) & (Vagas - 1);
        if (valores[vaga] < 0) {
            if (cores == 256)
                return false;
            chaves[vaga] = chave;
            std::memcpy(lista + 3 * cores, p, 3);
            valores[vaga] = static_cast<int16_t>(cores++);
        }
        indice[i] = static_cast<char>(valores[vaga]);
        ultimaChave = chave;
        ultimoIndice = indice[i];
    }
    paleta = QByteArray(lista, 3 * cores);
    return true;
}

}  // namespace

Objeto_Pdf Imagem_Rgb_Sem_Perda(int numero, const QByteArray& rgb, int largura, int altura) {
    QByteArray indices, paleta;
    QByteArray cores = "/DeviceRGB";
    QByteArray dados;
    if (Indexa_Cores(rgb, indices, paleta)) {
        // Few colours (a text over the background): one byte a pixel, the colours listed once.
        cores = "[/Indexed /DeviceRGB " + QByteArray::number(paleta.size() / 3 - 1) + " " +
                Texto_Literal(paleta) + "]";
        dados = Flate(indices);
    } else {
        dados = Flate(rgb);
    }
    return {numero,
            "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(largura) + " /Height " +
                QByteArray::number(altura) + " /ColorSpace " + cores +
                " /BitsPerComponent 8 /Filter /FlateDecode /Length " + QByteArray::number(dados.size()) +
                " >>",
            dados};
}

Objeto_Pdf Imagem_Sem_Perda(int numero, const QImage& imagem, const QRect& parte) {
    const QRect r = parte.intersected(imagem.rect());
    return Imagem_Rgb_Sem_Perda(numero, Bytes_Rgb(imagem, r), r.width(), r.height());
}

Objeto_Pdf Imagem_Jpeg(int numero, const QImage& imagem, int qualidade) {
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    // Huffman tables made for the picture: smaller, the same pixels. The JPEG library takes the
    // 32-bit rows as they are and writes the file the toolkit's writer would.
    QByteArray dados = Codifica_Jpeg_Direto(rgb, qualidade);
    if (dados.isEmpty()) {
        QBuffer buffer(&dados);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter escritor(&buffer, "jpeg");
        escritor.setQuality(qualidade);
        escritor.setOptimizedWrite(true);
        if (!escritor.write(rgb))
            return Imagem_Sem_Perda(numero, rgb, rgb.rect());
    }
    return {numero,
            "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                QByteArray::number(rgb.height()) +
                " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
                QByteArray::number(dados.size()) + " >>",
            dados};
}

Chave_Imagem Chave_Da_Imagem(const QImage& imagem) {
    Chave_Imagem c;
    c.Tamanho = imagem.size();
    const qsizetype linha = static_cast<qsizetype>(imagem.width()) * imagem.depth() / 8;
    c.A = 0x9e3779b9u;
    c.B = 0x85ebca6bu;
    for (int y = 0; y < imagem.height(); ++y) {
        c.A = qHashBits(imagem.constScanLine(y), static_cast<size_t>(linha), c.A);
        c.B = qHashBits(imagem.constScanLine(y), static_cast<size_t>(linha), c.B ^ 0x5bd1e995u);
    }
    return c;
}

namespace {

// The card's layers as the operators of its form, drawn in card-picture pixels with y growing
// downwards, and the image objects they draw.
class Pintor_Pdf final : public Pintor_Camadas {
public:
    Pintor_Pdf(int altura, int fundo, std::atomic<int>& proximo, const QList<Foto_Pdf>& fotos)
        : fundo_(fundo), proximo_(proximo), fotos_(fotos) {
        Conteudo = "1 0 0 -1 0 " + Num(altura) + " cm\n";
    }

    QList<Objeto_Pdf> Objetos;
    QByteArray Recursos;
    QByteArray Conteudo;

    void Cartao_Inteiro(const QImage& cartao) override {
        const int imagem = proximo_++;
        Objetos.append(Imagem_Sem_Perda(imagem, cartao, cartao.rect()));
        Coloca(Nome("C", ++partes_, imagem), QRectF(cartao.rect()));
    }

    // Stored once for the run: the form only draws it (the page's white shows where none was stored).
    void Fundo(const QImage& fundo) override {
        if (fundo_ <= 0)
            return;
        Coloca(Nome("F", 0, fundo_), QRectF(fundo.rect()));
    }

    // A picture already stored in the file (the same photo on an earlier card) is drawn again.
    void Foto(qsizetype indice, const Foto_Camada& foto) override {
        const Foto_Pdf guardada = indice < fotos_.size() ? fotos_[indice] : Foto_Pdf{};
        const int numero = guardada.Numero > 0 ? guardada.Numero : proximo_++;
        if (guardada.Numero <= 0 || guardada.Guardar)
            Objetos.append(Imagem_Jpeg(numero, foto.Imagem, Qualidade_Jpeg_Foto));
        Coloca(Nome("P", ++fotosDesenhadas_, numero), foto.Alvo);
    }

    // The card's own pixels of the band, with no mask.
    void Faixa(const Diferenca_Cartao& faixa) override {
        const int imagem = proximo_++;
        const QRect& r = faixa.Retangulo;
        Objetos.append(Imagem_Rgb_Sem_Perda(imagem, faixa.Rgb, r.width(), r.height()));
        Coloca(Nome("C", ++partes_, imagem), QRectF(r));
    }

    // Each bar at its own width from its own place, as exact boxes (a reader or printer places
    // their edges at its own resolution); where objects drawn after the code paint over it, the
    // card's pixels show: an even-odd clip of the code's area with those pixels as holes.
    void Barras(const QList<Barra_Pagina>& barras, const QRect& area, const QRegion& coberto) override {
        const bool recorte = !coberto.isEmpty();
        if (recorte) {
            Conteudo += "q ";
            Acrescenta_Caixa(Conteudo, area.x(), area.y(), area.width(), area.height());
            Conteudo += " re\n";
            for (const QRect& r : coberto) {
                Acrescenta_Caixa(Conteudo, r.x(), r.y(), r.width(), r.height());
                Conteudo += " re\n";
            }
            Conteudo += "W* n\n";
        }
        for (const Barra_Pagina& barra : barras) {
            if (primeiraCor_ || barra.Cor != cor_) {
                Conteudo += Cor_Pdf(barra.Cor);
                cor_ = barra.Cor;
                primeiraCor_ = false;
            }
            const QRectF& r = barra.Caixa;
            Acrescenta_Caixa(Conteudo, r.x(), r.y(), r.width(), r.height());
            Conteudo += " re f\n";
        }
        if (recorte) {
            Conteudo += "Q\n";
            primeiraCor_ = true;  // the colour went with the clip
        }
    }

private:
    // A resource name for the image object `numero` ("F" alone for what lies under the card).
    QByteArray Nome(const char* prefixo, int n, int numero) {
        QByteArray nome = prefixo;
        if (n > 0)
            nome += QByteArray::number(n);
        Recursos += "/" + nome + " " + QByteArray::number(numero) + " 0 R ";
        return nome;
    }
    // An image over a rectangle of the card (the image's first row at the top).
    void Coloca(const QByteArray& nome, const QRectF& r) {
        Conteudo += "q " + Num(r.width()) + " 0 0 " + Num(-r.height()) + " " + Num(r.x()) + " " +
                    Num(r.y() + r.height()) + " cm /" + nome + " Do Q\n";
    }

    int fundo_;
    std::atomic<int>& proximo_;
    const QList<Foto_Pdf>& fotos_;
    int fotosDesenhadas_ = 0;
    int partes_ = 0;
    bool primeiraCor_ = true;
    uint32_t cor_ = 0;
};

}  // namespace

QList<Objeto_Pdf> Codifica_Cartao(int numeroForma, const Camadas_Pagina& cartao, int fundo,
                                  const Posicao_Cartao_Pagina& posicao, std::atomic<int>& proximo,
                                  const QList<Foto_Pdf>& fotos) {
    const int W = cartao.Cartao().width();
    const int H = cartao.Cartao().height();
    Pintor_Pdf pintor(H, fundo, proximo, fotos);
    cartao.Pinta(pintor, posicao);
    const QByteArray fluxo = Flate(pintor.Conteudo);
    QList<Objeto_Pdf> objetos = std::move(pintor.Objetos);
    objetos.append({numeroForma,
                    "<< /Type /XObject /Subtype /Form /BBox [0 0 " + Num(W) + " " + Num(H) +
                        "] /Resources << /XObject << " + pintor.Recursos +
                        ">> >> /Filter /FlateDecode /Length " + QByteArray::number(fluxo.size()) + " >>",
                    fluxo});
    return objetos;
}

}  // namespace vestrel
