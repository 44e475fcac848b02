/*
 * Declares the concrete implementation of the Servicos interface that the program runs with. Every
 * member overrides a virtual of Servicos, so code written against Servicos reaches these dialogs,
 * processes, downloads, clock and printers only through the base. Any other Servicos can stand in
 * for it.
 */
#pragma once
// The real services: Qt message boxes and dialogs, the desktop's associated programs,
// QProcess, QNetworkAccessManager and the system's printers.

#include "core/Servicos.h"

namespace vestrel {

// Marked final, so nothing can override these methods further.
class ServicosQt final : public Servicos {
public:
    Resposta Mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo) override;
    Resposta Pergunta(const QString& texto, Botoes botoes, Resposta padrao, Icone icone,
                      const QString& titulo) override;
    QString PedirTexto(const QString& prompt, const QString& titulo, const QString& inicial) override;
    QString AbrirArquivo(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString SalvarArquivo(const QString& titulo, const QString& caminhoInicial,
                          const QString& filtro) override;
    QString EscolherPasta(const QString& titulo, const QString& pasta) override;
    std::optional<uint32_t> EscolherCor(uint32_t corInicial) override;
    std::optional<QFont> EscolherFonte(const QFont& inicial) override;
    bool DialogoImpressora(QPrinter& impressora) override;
    bool AbrirComPrograma(const QUrl& alvo) override;
    bool IniciarPrograma(const QString& programa, const QStringList& argumentos,
                         const QString& pastaTrabalho) override;
    RespostaHttp BaixarHttp(const QUrl& endereco, int limiteMs) override;
    // Waiting and the current time are virtual like the dialogs, so delays and clock reads go
    // through the same replaceable interface.
    void Dormir(int ms) override;
    QDateTime Agora() override;
    bool ImpressoraPresente() override;
};

}  // namespace vestrel
