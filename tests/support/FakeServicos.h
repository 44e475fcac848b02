#pragma once
// Scripted services for tests: records every message, answers questions from a script,
// returns chosen paths and a fixed clock.

#include "core/Servicos.h"

#include <QList>
#include <QQueue>

namespace vestrel::teste {

struct MensagemRegistrada {
    QString texto;
    QString titulo;  // as shown: the program name when none was given
    Botoes botoes;
    Icone icone;
    std::optional<Resposta> padrao;  // the default button, when the question names one
};

class FakeServicos final : public Servicos {
public:
    FakeServicos();
    ~FakeServicos() override;  // restores the previous services

    // What was shown.
    QList<MensagemRegistrada> mensagens;
    QStringList programasIniciados;  // program followed by its arguments, joined by " "
    QList<QUrl> abertos;
    QList<QUrl> downloads;
    int dormido = 0;               // milliseconds slept in all
    QStringList caminhosIniciais;  // the folder or file each file dialog started from

    // Script.
    QQueue<Resposta> respostas;  // answers to questions, in order; empty: the default below
    Resposta respostaPadrao = Resposta::Sim;
    QQueue<QString> caminhos;  // answers to file and folder dialogs; empty: cancelled
    QQueue<QString> textos;    // answers to input boxes; empty: cancelled ("")
    QStringList promptsTexto;  // the prompts of the input boxes shown
    std::optional<uint32_t> cor;
    std::optional<QFont> fonte;
    bool impressoraAceita = true;
    // When set, the printer the print dialog accepts is a PDF file at this path (A4, no
    // margins), as a user choosing "print to file" would set it.
    QString impressoraPdf;
    bool temImpressora = true;
    RespostaHttp respostaHttp;
    QDateTime agora = QDateTime(QDate(2026, 12, 14), QTime(10, 0));

    QString UltimaMensagem() const { return mensagens.isEmpty() ? QString() : mensagens.last().texto; }
    bool Mostrou(const QString& trecho) const;

    Resposta Mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo) override;
    Resposta Pergunta(const QString& texto, Botoes botoes, Resposta padrao, Icone icone,
                      const QString& titulo) override {
        const Resposta r = Mensagem(texto, botoes, icone, titulo);
        mensagens.last().padrao = padrao;
        return r;
    }
    QString PedirTexto(const QString& prompt, const QString&, const QString&) override {
        promptsTexto << prompt;
        return textos.isEmpty() ? QString() : textos.dequeue();
    }
    QString AbrirArquivo(const QString&, const QString& pasta, const QString&) override {
        caminhosIniciais << pasta;
        return ProximoCaminho();
    }
    QString SalvarArquivo(const QString&, const QString& caminhoInicial, const QString&) override {
        caminhosIniciais << caminhoInicial;
        return ProximoCaminho();
    }
    QString EscolherPasta(const QString&, const QString&) override { return ProximoCaminho(); }
    std::optional<uint32_t> EscolherCor(uint32_t) override { return cor; }
    std::optional<QFont> EscolherFonte(const QFont&) override { return fonte; }
    bool DialogoImpressora(QPrinter& impressora) override;
    bool AbrirComPrograma(const QUrl& alvo) override {
        abertos << alvo;
        return true;
    }
    bool IniciarPrograma(const QString& programa, const QStringList& argumentos, const QString&) override {
        programasIniciados << (QStringList{programa} + argumentos).join(QLatin1Char(' '));
        return true;
    }
    RespostaHttp BaixarHttp(const QUrl& endereco, int) override {
        downloads << endereco;
        return respostaHttp;
    }
    void Dormir(int ms) override { dormido += ms; }
    QDateTime Agora() override { return agora; }
    bool ImpressoraPresente() override { return temImpressora; }

private:
    QString ProximoCaminho() { return caminhos.isEmpty() ? QString() : caminhos.dequeue(); }
    Servicos* anterior_;
};

}  // namespace vestrel::teste
