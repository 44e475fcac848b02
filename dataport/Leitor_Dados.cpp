#include "dataport/Leitor_Dados.h"

#include "core/Arquivo_Guardado.h"
#include "dataport/Exame_Codificacao.h"

#include <QIODevice>
#include <algorithm>

namespace vestrel::impexp {

Leitor_Dados::Leitor_Dados() = default;
Leitor_Dados::~Leitor_Dados() = default;

bool Leitor_Dados::Abre(const QString& caminho, Alcance alcance, QString* erro) {
    arquivo_ = std::make_unique<QFile>();
    QString motivo;
    const Falha_Arquivo falha = Abre_Arquivo_Guardado(caminho, Maior_Arquivo_Dados, *arquivo_, &motivo);
    if (falha != Falha_Arquivo::Nenhuma) {
        if (erro)
            *erro = Recusa_Leitura(caminho, Motivo_Falha_Arquivo(falha, motivo));
        return false;
    }
    return Abre(*arquivo_, caminho, alcance, erro);
}

bool Leitor_Dados::Abre(QIODevice& dispositivo, const QString& caminho, Alcance alcance, QString* erro,
                        qint64 bloco, qint64 comeco) {
    comeco_ = comeco;
    dispositivo_ = &dispositivo;
    caminho_ = caminho;
    alcance_ = alcance;
    bloco_ = std::max<qint64>(1, bloco);
    auto falha = [&](const QString& mensagem) {
        if (erro)
            *erro = mensagem;
        return false;
    };
    auto ilegivel = [&] {
        return falha(Recusa_Leitura(
            caminho_, Motivo_Falha_Arquivo(Falha_Arquivo::Ilegivel, dispositivo_->errorString())));
    };
    exame_ = std::make_unique<Exame_Codificacao>();
    QByteArray primeiros;
    if (alcance_ == Alcance::Arquivo_Todo) {
        // The first reading: every byte, for the encoding alone.
        QByteArray bloco(qsizetype(bloco_), Qt::Uninitialized);
        qint64 total = 0;
        auto leTudo = [&](auto&& usa) {
            for (;;) {
                const qint64 n = dispositivo_->read(bloco.data(), bloco_);
                if (n < 0)
                    return false;
                if (n == 0)
                    return true;
                lidos_ += n;
                if (!usa(QByteArrayView(bloco.constData(), qsizetype(n))))
                    return true;
            }
        };
        bool grande = false;
        if (!leTudo([&](QByteArrayView b) {
                if (primeiros.size() < 2)
                    primeiros += b.first(std::min<qsizetype>(2 - primeiros.size(), b.size()));
                total += b.size();
                grande = total > Maior_Arquivo_Dados;
                if (!grande)
                    exame_->Le(b);
                return !grande;  // grown past the bound meanwhile: read no further
            }))
            return ilegivel();
        if (grande)  // grew meanwhile
            return falha(Recusa_Leitura(caminho_, Motivo_Falha_Arquivo(Falha_Arquivo::Grande_Demais)));
        if (exame_->Precisa_Reler()) {
            qint64 relidos = 0;
            if (!dispositivo_->seek(0) || !leTudo([&](QByteArrayView b) {
                    b = b.first(qsizetype(std::clamp<qint64>(total - relidos, 0, b.size())));
                    relidos += b.size();
                    exame_->Le_De_Novo(b);
                    return relidos < total;
                }))
                return ilegivel();
        }
        codificacao_ = exame_->Veredito(&nulo_);
        exame_.reset();
        tamanho_ = total;
        if (!dispositivo_->seek(0))
            return ilegivel();
    } else {
        // The start alone, kept for the reading of the lines.
        tamanho_ = Maior_Arquivo_Dados;
        // (four bytes at least: a UTF-32 mark is told by four)
        while (!fim_ && bruto_.size() < std::max<qint64>(comeco_, 4))
            if (!Le_Bloco())
                return falha(erro_);
        primeiros = bruto_.first(std::min<qsizetype>(2, bruto_.size()));
        exame_->Le(bruto_);
        if (exame_->Precisa_Reler())
            exame_->Le_De_Novo(bruto_);
        codificacao_ = exame_->Veredito(&nulo_, fim_, std::max<qint64>(dispositivo_->size(), posicao_));
        examinaBlocos_ = true;
        examinadoAte_ = posicao_;
    }
    utf16Be_ = primeiros.startsWith("\xfe\xff");
    if (codificacao_ == Codificacao_Dados::Desconhecida)
        return falha(Recusa_Codificacao(caminho_));
    // The first piece, so that an empty text is told at once.
    if (!Carrega_Trecho() && !erro_.isEmpty())
        return falha(erro_);
    return true;
}

bool Leitor_Dados::Le_Bloco() {
    const qint64 quantos = std::min<qint64>(bloco_, tamanho_ - posicao_);
    if (quantos <= 0) {
        fim_ = true;
        return true;
    }
    const qsizetype antes = bruto_.size();
    bruto_.resize(antes + qsizetype(quantos));
    const qint64 n = dispositivo_->read(bruto_.data() + antes, quantos);
    if (n < 0) {
        bruto_.truncate(antes);
        erro_ = Recusa_Leitura(caminho_,
                               Motivo_Falha_Arquivo(Falha_Arquivo::Ilegivel, dispositivo_->errorString()));
        return false;
    }
    bruto_.truncate(antes + qsizetype(n));
    posicao_ += n;
    lidos_ += n;
    if (n == 0)
        fim_ = true;
    // Judged from its start, a file read past it is judged on the bytes read as they come.
    // (once each: read again after a new start, they are not judged again).
    if (exame_ && examinaBlocos_ && posicao_ > examinadoAte_) {
        const qint64 novos = posicao_ - std::max(examinadoAte_, posicao_ - n);
        exame_->Le(QByteArrayView(bruto_).last(qsizetype(novos)));
        examinadoAte_ = posicao_;
    }
    return true;
}

bool Leitor_Dados::Recomeca(Codificacao_Dados codificacao) {
    if (!dispositivo_->seek(0)) {
        erro_ = Recusa_Leitura(caminho_,
                               Motivo_Falha_Arquivo(Falha_Arquivo::Ilegivel, dispositivo_->errorString()));
        return false;
    }
    codificacao_ = codificacao;
    bruto_.clear();
    posicao_ = 0;
    fim_ = false;
    primeiroTrecho_ = true;
    linhas_.reset();
    numeroBase_ = 0;
    texto_.clear();
    quebras_.clear();
    decodificadoAscii_ = true;
    recomecou_ = true;
    return true;
}

bool Leitor_Dados::Rele_Contagem() {
    // The bytes read so far, from the first, for the count a NUL found late asks for.
    const qint64 onde = dispositivo_->pos();
    QByteArray bloco(qsizetype(bloco_), Qt::Uninitialized);
    bool lido = dispositivo_->seek(0);
    for (qint64 relidos = 0; lido && relidos < examinadoAte_;) {
        const qint64 n = dispositivo_->read(bloco.data(), std::min<qint64>(bloco_, examinadoAte_ - relidos));
        lido = n > 0;
        if (lido) {
            exame_->Le_De_Novo(QByteArrayView(bloco.constData(), qsizetype(n)));
            relidos += n;
            lidos_ += n;
        }
    }
    if (!lido || !dispositivo_->seek(onde)) {
        erro_ = Recusa_Leitura(caminho_,
                               Motivo_Falha_Arquivo(Falha_Arquivo::Ilegivel, dispositivo_->errorString()));
        return false;
    }
    return true;
}

bool Leitor_Dados::Recomecou() {
    return std::exchange(recomecou_, false);
}

bool Leitor_Dados::Carrega_Trecho() {
    const bool utf16 = codificacao_ == Codificacao_Dados::Utf16;
    // The piece ends after the last line end of the bytes read; a CR at their very end may be
    // the first half of a CR LF and waits for the next byte. Bytes already looked at are not
    // looked at again (a long line is read a block at a time).
    qsizetype olhados = 0;
    qsizetype corte = 0;
    for (;;) {
        const uchar* d = reinterpret_cast<const uchar*>(bruto_.constData());
        if (utf16) {
            const qsizetype unidades = bruto_.size() / 2;
            for (qsizetype u = unidades - 1; u >= olhados / 2 && corte == 0; --u) {
                const char16_t c = utf16Be_ ? char16_t(d[2 * u] << 8 | d[2 * u + 1])
                                            : char16_t(d[2 * u] | d[2 * u + 1] << 8);
                if (c == u'\n' || (c == u'\r' && u + 1 < unidades))
                    corte = 2 * (u + 1);
            }
            olhados = std::max<qsizetype>(0, (unidades - 1) * 2);
        } else {
            const qsizetype n = bruto_.size();
            for (qsizetype i = n - 1; i >= olhados && corte == 0; --i)
                if (d[i] == '\n' || (d[i] == '\r' && i + 1 < n))
                    corte = i + 1;
            olhados = std::max<qsizetype>(0, n - 1);
        }
        if (corte > 0)
            break;
        if (fim_) {
            corte = bruto_.size();
            break;
        }
        if (!Le_Bloco())
            return false;
    }
    if (exame_) {
        // Read past the start it was judged by: the file may show itself in another encoding.
        if (exame_->Precisa_Reler() && !Rele_Contagem())
            return false;
        const Codificacao_Dados agora =
            exame_->Veredito(&nulo_, fim_, std::max<qint64>(dispositivo_->size(), posicao_));
        if (agora == Codificacao_Dados::Desconhecida) {
            erro_ = Recusa_Codificacao(caminho_);
            return false;
        }
        if (agora != codificacao_) {
            // Plain ASCII so far reads the same either way, and so does valid UTF-8 read on as
            // UTF-8 with broken characters; any other text read so far was read in another
            // encoding (the judgement goes on over the bytes not yet judged).
            const bool mesmoTexto = decodificadoAscii_ || (codificacao_ == Codificacao_Dados::Utf8 &&
                                                           agora == Codificacao_Dados::Utf8_Com_Quebras);
            if (!mesmoTexto)
                return Recomeca(agora) && Carrega_Trecho();
            codificacao_ = agora;
        }
    }
    if (corte == 0 && fim_) {
        if (linhas_)
            numeroBase_ += linhas_->Numero();
        linhas_.reset();
        return false;
    }
    const QByteArrayView trecho = QByteArrayView(bruto_).first(corte);
    if (exame_ && decodificadoAscii_)
        decodificadoAscii_ = Exame_Codificacao::So_Ascii(trecho);
    anterior_ = std::move(texto_);
    quebras_.clear();
    texto_ = Decodifica_Trecho(trecho, codificacao_, primeiroTrecho_, utf16Be_, &quebras_);
    primeiroTrecho_ = false;
    bruto_.remove(0, corte);
    if (linhas_)
        numeroBase_ += linhas_->Numero();
    linhas_.emplace(texto_);
    return true;
}

bool Leitor_Dados::Proxima(QStringView& linha) {
    for (;;) {
        if (linhas_ && linhas_->Proxima(linha)) {
            linha_ = linha;
            return true;
        }
        if (fim_ && bruto_.isEmpty())
            return false;
        if (!Carrega_Trecho())
            return false;
    }
}

QList<Quebra_Linha> Leitor_Dados::Quebras_Da_Linha() const {
    QList<Quebra_Linha> quebras;
    if (quebras_.isEmpty() || linha_.isEmpty())
        return quebras;
    const qsizetype inicio = linha_.data() - texto_.constData();
    const qsizetype fim = inicio + linha_.size();
    auto q = std::lower_bound(quebras_.cbegin(), quebras_.cend(), inicio,
                              [](const Quebra_Utf8& a, qsizetype p) { return a.posicao < p; });
    // The place is counted in characters: a pair of surrogates is one.
    qsizetype contado = inicio;
    int posicao = 1;  // of the character at `contado`
    for (; q != quebras_.cend() && q->posicao < fim; ++q) {
        for (; contado < q->posicao; ++contado)
            if (!texto_[contado].isLowSurrogate())
                ++posicao;
        quebras.append({posicao, q->byte});
    }
    return quebras;
}

}  // namespace vestrel::impexp
