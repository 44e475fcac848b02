#pragma once
// A data file read a piece at a time: its lines as Linhas_Dados gives them from the file's whole
// text (Le_Texto_Dados), with no more of the file in memory than the piece being read. Either
// the whole file is judged first (the import: one reading of the bytes for their encoding, then
// one for the lines, the same text for every file as the whole text gives), or only its start
// (the preview: the first megabyte decides, so that a file of any size answers at once).
//
//   Leitor_Dados leitor;
//   if (!leitor.Abre(caminho, Leitor_Dados::Alcance::Arquivo_Todo, &erro))  recusar com `erro`;
//   QStringView linha;
//   while (leitor.Proxima(linha))  ... leitor.Numero() ...;
//   if (!leitor.Erro().isEmpty())  recusar com leitor.Erro();

#include "dataport/Linha_Dados.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

class QIODevice;

namespace vestrel::impexp {

class Leitor_Dados {
public:
    enum class Alcance {
        Arquivo_Todo,  // the encoding judged on every byte of the file
        Comeco         // judged on the first Bytes_Do_Comeco bytes
    };
    // The part of a file the preview judges its encoding by.
    static constexpr qint64 Bytes_Do_Comeco = qint64(1) << 20;

    Leitor_Dados();
    ~Leitor_Dados();
    Leitor_Dados(const Leitor_Dados&) = delete;
    Leitor_Dados& operator=(const Leitor_Dados&) = delete;

    // Opens the data file through the guarded reader (a path that is no regular file, or one larger
    // than Maior_Arquivo_Dados, is refused with Recusa_Leitura) and judges its encoding (refused
    // with Recusa_Codificacao when the program does not read it); false with `erro` then.
    bool Abre(const QString& caminho, Alcance alcance, QString* erro = nullptr);
    // The same over an open, seekable device (named `caminho` in the messages), read `bloco` bytes
    // at a time, judged from its first `comeco` bytes for Comeco.
    bool Abre(QIODevice& dispositivo, const QString& caminho, Alcance alcance, QString* erro = nullptr,
              qint64 bloco = 1 << 20, qint64 comeco = Bytes_Do_Comeco);

    Codificacao_Dados Codificacao() const { return codificacao_; }
    // The text holds a NUL character (over the part judged).
    bool Nulo() const { return nulo_; }
    // The file's text is empty.
    bool Vazio() const { return texto_.isEmpty() && fim_; }

    // The next line (valid until the call after the next); false at the end of the text, or when
    // the file could not be read further (Erro then tells why).
    bool Proxima(QStringView& linha);
    // Number of the line last given, from 1.
    int Numero() const { return numeroBase_ + (linhas_ ? linhas_->Numero() : 0); }
    // The broken characters of the line last given, in a file read as UTF-8 with broken characters
    // (empty in any other file).
    QList<Quebra_Linha> Quebras_Da_Linha() const;
    // Why the file could not be read to its end; empty when nothing failed.
    const QString& Erro() const { return erro_; }
    // True once after a reading judged from its start found the file to be in another encoding
    // further on: the lines are given again from the first, and what was taken of them is void.
    bool Recomecou();
    // Bytes read from the file so far, both readings counted.
    qint64 Bytes_Lidos() const { return lidos_; }

private:
    bool Le_Bloco();
    bool Carrega_Trecho();
    bool Recomeca(Codificacao_Dados codificacao);
    bool Rele_Contagem();

    std::unique_ptr<QFile> arquivo_;
    QIODevice* dispositivo_ = nullptr;
    QString caminho_;
    qint64 bloco_ = 1 << 20;
    qint64 comeco_ = Bytes_Do_Comeco;
    Alcance alcance_ = Alcance::Arquivo_Todo;
    Codificacao_Dados codificacao_ = Codificacao_Dados::Desconhecida;
    bool utf16Be_ = false;
    bool nulo_ = false;
    qint64 tamanho_ = 0;  // the bytes to read (the file's, as judged)
    qint64 posicao_ = 0;  // bytes taken from the device in the reading of the lines
    qint64 lidos_ = 0;    // bytes read in all
    QByteArray bruto_;    // bytes read and not yet decoded
    bool primeiroTrecho_ = true;
    bool fim_ = false;            // every byte is in bruto_ or decoded
    QString texto_, anterior_;    // the piece being read, and the one before (its lines live on)
    QList<Quebra_Utf8> quebras_;  // of UTF-8 with broken characters: those of texto_
    QStringView linha_;           // the line last given (in texto_)
    std::optional<Linhas_Dados> linhas_;
    int numeroBase_ = 0;
    QString erro_;
    bool recomecou_ = false;
    std::unique_ptr<class Exame_Codificacao> exame_;  // the preview's judgement, carried on
    bool examinaBlocos_ = false;                      // the blocks read are judged as they come
    bool decodificadoAscii_ = true;                   // every piece decoded so far was plain ASCII
    qint64 examinadoAte_ = 0;                         // the bytes judged so far
};

}  // namespace vestrel::impexp
