#include "core/Jpeg_Direto.h"

#include <QColorSpace>
#include <QtMath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

namespace vestrel {

namespace {

// The segments before the first scan hold only what the library reads by itself and the reader
// would read no differently: JFIF's header (APP0), quantisation and Huffman tables, the restart
// interval and one baseline or extended sequential frame.
bool Jpeg_Simples(const QByteArray& b) {
    const qsizetype n = b.size();
    if (n < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8)
        return false;
    qsizetype i = 2;
    bool quadro = false;
    for (;;) {
        if (i >= n || uint8_t(b[i]) != 0xFF)
            return false;
        while (i < n && uint8_t(b[i]) == 0xFF)
            ++i;
        if (i + 2 >= n)
            return false;
        const int codigo = uint8_t(b[i++]);
        if (codigo == 0xDA)  // start of scan
            return quadro;
        switch (codigo) {
            case 0xC0:  // baseline frame
            case 0xC1:  // extended sequential frame, Huffman coded
                if (quadro)
                    return false;
                quadro = true;
                break;
            case 0xE0:  // APP0: JFIF
            case 0xDB:  // quantisation tables
            case 0xC4:  // Huffman tables
            case 0xDD:  // restart interval
                break;
            default:
                return false;
        }
        const int tamanho = uint8_t(b[i]) << 8 | uint8_t(b[i + 1]);
        if (tamanho < 2)
            return false;
        i += tamanho;
    }
}

extern "C" void Para_Jpeg(j_common_ptr info);

// A warning is only counted: a file that raises one goes to the toolkit's reader, which prints it.
extern "C" void Cala_Jpeg(j_common_ptr) {}

// The library's errors jump back to `salto`; its messages are not printed.
struct Erro_Jpeg : jpeg_error_mgr {
    std::jmp_buf salto;
    jpeg_error_mgr* Prepara() {
        jpeg_std_error(this);
        error_exit = Para_Jpeg;
        output_message = Cala_Jpeg;
        return this;
    }
};

extern "C" void Para_Jpeg(j_common_ptr info) {
    std::longjmp(static_cast<Erro_Jpeg*>(info->err)->salto, 1);
}

// Decodes into `imagem`; false when the library stopped, warned or found a picture not taken
// here. No object with a destructor lives in this frame: the library's stop jumps back into it.
bool Le_Jpeg(jpeg_decompress_struct& info, Erro_Jpeg& erro, const QByteArray& bytes, qint64 maiorBytes,
             QImage& imagem) {
    if (setjmp(erro.salto))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.progressive_mode)
        return false;
    QImage::Format formato;
    if (info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE) {
        formato = QImage::Format_Grayscale8;
    } else if (info.num_components == 3 &&
               (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB)) {
        // 0xffRRGGBB in memory on a little-endian machine, the filler byte set to 0xFF.
        info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        formato = QImage::Format_RGB32;
    } else {
        return false;
    }
    // The toolkit's reader at its default quality: the library's defaults, exact integer
    // transform and smooth upsampling, which is what it keeps.
    jpeg_calc_output_dimensions(&info);
    const qint64 largura = info.output_width;
    const qint64 altura = info.output_height;
    if (largura < 1 || altura < 1 || largura * altura * 4 > maiorBytes)
        return false;
    imagem = QImage(static_cast<int>(largura), static_cast<int>(altura), formato);
    if (imagem.isNull())
        return false;
    // Colour rows pass through a row of the library's own, as the toolkit's reader's do: the
    // library's converter is much slower on some placements of its output against its buffers
    // (in one measured program twice the whole decoding's time), and the copy costs little.
    JSAMPARRAY propria = formato == QImage::Format_RGB32
                             ? (info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                        info.output_width * 4, 1)
                             : nullptr;
    jpeg_start_decompress(&info);
    const size_t bytesLinha = static_cast<size_t>(largura) * (propria ? 4 : 1);
    while (info.output_scanline < info.output_height) {
        uchar* destino = imagem.scanLine(static_cast<int>(info.output_scanline));
        JSAMPROW linha = propria ? propria[0] : destino;
        jpeg_read_scanlines(&info, &linha, 1);
        if (propria)
            std::memcpy(destino, linha, bytesLinha);
    }
    jpeg_finish_decompress(&info);
    if (info.density_unit == 1) {  // dots per inch
        imagem.setDotsPerMeterX(int(100. * info.X_density / 2.54));
        imagem.setDotsPerMeterY(int(100. * info.Y_density / 2.54));
    } else if (info.density_unit == 2) {  // dots per centimetre
        imagem.setDotsPerMeterX(int(100. * info.X_density));
        imagem.setDotsPerMeterY(int(100. * info.Y_density));
    }
    return erro.num_warnings == 0;
}

// The file as it is written, a block at a time, into a byte array that outlives a stop of the
// library.
struct Destino_Jpeg : jpeg_destination_mgr {
    QByteArray* saida = nullptr;
    JOCTET bloco[16384];
};

extern "C" void Inicia_Destino(j_compress_ptr info) {
    auto* d = static_cast<Destino_Jpeg*>(info->dest);
    d->next_output_byte = d->bloco;
    d->free_in_buffer = sizeof d->bloco;
}

extern "C" boolean Esvazia_Destino(j_compress_ptr info) {
    auto* d = static_cast<Destino_Jpeg*>(info->dest);
    d->saida->append(reinterpret_cast<const char*>(d->bloco), qsizetype(sizeof d->bloco));
    d->next_output_byte = d->bloco;
    d->free_in_buffer = sizeof d->bloco;
    return TRUE;
}

extern "C" void Encerra_Destino(j_compress_ptr info) {
    auto* d = static_cast<Destino_Jpeg*>(info->dest);
    d->saida->append(reinterpret_cast<const char*>(d->bloco), qsizetype(sizeof d->bloco - d->free_in_buffer));
}

bool Grava_Jpeg(jpeg_compress_struct& info, Erro_Jpeg& erro, Destino_Jpeg& destino, const QImage& imagem,
                int qualidade) {
    if (setjmp(erro.salto))
        return false;
    jpeg_create_compress(&info);
    destino.init_destination = Inicia_Destino;
    destino.empty_output_buffer = Esvazia_Destino;
    destino.term_destination = Encerra_Destino;
    info.dest = &destino;
    info.image_width = static_cast<JDIMENSION>(imagem.width());
    info.image_height = static_cast<JDIMENSION>(imagem.height());
    info.input_components = 4;
    info.in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&info);
    // The density the toolkit's writer records: dots per inch or per centimetre, whichever
    // states the picture's dots per metre more closely.
    const int dx = imagem.dotsPerMeterX();
    const int dy = imagem.dotsPerMeterY();
    const double difPolegada =
        qAbs(dx * 2.54 / 100. - qRound(dx * 2.54 / 100.)) + qAbs(dy * 2.54 / 100. - qRound(dy * 2.54 / 100.));
    const double difCm = (qAbs(dx / 100. - qRound(dx / 100.)) + qAbs(dy / 100. - qRound(dy / 100.))) * 2.54;
    if (difPolegada < difCm) {
        info.density_unit = 1;
        info.X_density = static_cast<UINT16>(qRound(dx * 2.54 / 100.));
        info.Y_density = static_cast<UINT16>(qRound(dy * 2.54 / 100.));
    } else {
        info.density_unit = 2;
        info.X_density = static_cast<UINT16>((dx + 50) / 100);
        info.Y_density = static_cast<UINT16>((dy + 50) / 100);
    }
    info.optimize_coding = TRUE;
    jpeg_set_quality(&info, qualidade, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library only reads the row it is handed.
        JSAMPROW linha = const_cast<uchar*>(imagem.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &linha, 1);
    }
    jpeg_finish_compress(&info);
    return erro.num_warnings == 0;
}

}  // namespace

QByteArray Codifica_Jpeg_Direto(const QImage& imagem, int qualidade) {
    if (imagem.isNull() || imagem.format() != QImage::Format_RGB32 || qualidade < 1 || qualidade > 90 ||
        !imagem.textKeys().isEmpty() || imagem.colorSpace().isValid())
        return {};
    jpeg_compress_struct info;
    std::memset(&info, 0, sizeof info);
    Erro_Jpeg erro;
    info.err = erro.Prepara();
    QByteArray saida;
    Destino_Jpeg destino;
    destino.saida = &saida;
    const bool gravada = Grava_Jpeg(info, erro, destino, imagem, qualidade);
    jpeg_destroy_compress(&info);
    if (!gravada)
        return {};
    return saida;
}

std::optional<QImage> Decodifica_Jpeg_Direto(const QByteArray& bytes, qint64 maiorBytes) {
    if (!Jpeg_Simples(bytes))
        return std::nullopt;
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    Erro_Jpeg erro;
    info.err = erro.Prepara();
    QImage imagem;
    const bool lida = Le_Jpeg(info, erro, bytes, maiorBytes, imagem);
    jpeg_destroy_decompress(&info);
    if (!lida)
        return std::nullopt;
    return imagem;
}

}  // namespace vestrel
