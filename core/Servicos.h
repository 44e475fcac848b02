#pragma once
// The platform services every window goes through: messages and questions, the common
// dialogs, shell open, program start, HTTP, sleeping, the clock and printer presence.
// Production installs the Qt implementation; tests install a scripted fake.

#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <optional>

class QPrinter;
class QWidget;

namespace vestrel {

enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar };
enum class Icone { Nenhum, Informacao, Exclamacao, Critico, Pergunta };
enum class Resposta { Ok, Cancelar, Sim, Nao };

struct RespostaHttp {
    bool ok = false;   // transfer finished with a 2xx status inside the time limit
    int status = 0;    // HTTP status, 0 when none arrived
    QByteArray corpo;  // body of the answer
    QString erro;      // description of the failure, when not ok
};

class Servicos {
public:
    virtual ~Servicos() = default;

    // Modal message box; an empty title means the program's name (Titulo_Programa()).
    virtual Resposta Mensagem(const QString& texto, Botoes botoes = Botoes::Ok, Icone icone = Icone::Nenhum,
                              const QString& titulo = {}) = 0;

    // A question whose default button (the one Enter presses) is `padrao` rather than the first.
    virtual Resposta Pergunta(const QString& texto, Botoes botoes, Resposta padrao,
                              Icone icone = Icone::Pergunta, const QString& titulo = {}) {
        (void)padrao;
        return Mensagem(texto, botoes, icone, titulo);
    }

    // The input box: a prompt (lines broken by a carriage return) and one entry line that
    // starts with `inicial`. Cancel answers an empty text, as the old input box did. Without
    // windows no box opens: the answer is that of Cancel.
    virtual QString PedirTexto(const QString& prompt, const QString& titulo = {},
                               const QString& inicial = {}) {
        (void)prompt;
        (void)titulo;
        (void)inicial;
        return {};
    }

    // Common dialogs. An empty result / nullopt means the user cancelled. The save dialog asks
    // nothing when the chosen file exists: the caller does, in its own words.
    virtual QString AbrirArquivo(const QString& titulo, const QString& pasta, const QString& filtro) = 0;
    virtual QString SalvarArquivo(const QString& titulo, const QString& caminhoInicial,
                                  const QString& filtro) = 0;
    virtual QString EscolherPasta(const QString& titulo, const QString& pasta) = 0;
    virtual std::optional<uint32_t> EscolherCor(uint32_t corInicial) = 0;
    virtual std::optional<QFont> EscolherFonte(const QFont& inicial) = 0;
    // Shows the printer dialog for the given printer; false when cancelled.
    virtual bool DialogoImpressora(QPrinter& impressora) = 0;

    // Opens a file, folder or URL (mailto: included) with its associated program.
    virtual bool AbrirComPrograma(const QUrl& alvo) = 0;
    // Starts a program with an argument list (never through a shell).
    virtual bool IniciarPrograma(const QString& programa, const QStringList& argumentos,
                                 const QString& pastaTrabalho) = 0;
    // HTTP GET with a time limit in milliseconds.
    virtual RespostaHttp BaixarHttp(const QUrl& endereco, int limiteMs) = 0;

    virtual void Dormir(int ms) = 0;
    virtual QDateTime Agora() = 0;
    // A printer counts as present when the system lists one or PDF output is possible.
    virtual bool ImpressoraPresente() = 0;
};

// What a message answers when it is closed without a choice: Ok, or Cancelar where there is
// that button, otherwise Não where there is that one.
Resposta Resposta_Padrao(Botoes botoes);

// Services for a program without windows (benchmarks, fuzzing), and the default until a
// program installs its own: no dialog opens, nothing starts, there is no network and no
// printer. A question answers `resposta_pergunta`, or Resposta_Padrao when that is unset;
// a plain message answers Ok.
class ServicosSemJanela : public Servicos {
public:
    std::optional<Resposta> resposta_pergunta;
    bool mostra_mensagens = true;  // messages and questions are written to stderr
    bool dorme = true;             // Dormir really waits
    int mensagens = 0;             // messages and questions seen so far

    Resposta Mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo) override;
    QString AbrirArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString SalvarArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString EscolherPasta(const QString&, const QString&) override { return {}; }
    std::optional<uint32_t> EscolherCor(uint32_t) override { return std::nullopt; }
    std::optional<QFont> EscolherFonte(const QFont&) override { return std::nullopt; }
    bool DialogoImpressora(QPrinter&) override { return false; }
    bool AbrirComPrograma(const QUrl&) override { return false; }
    bool IniciarPrograma(const QString&, const QStringList&, const QString&) override { return false; }
    RespostaHttp BaixarHttp(const QUrl&, int) override;
    void Dormir(int ms) override;
    QDateTime Agora() override { return QDateTime::currentDateTime(); }
    bool ImpressoraPresente() override { return false; }
};

// The services in force. Never null: until one is installed, a ServicosSemJanela answers.
Servicos& Svc();
// Installs the services (not owned); null restores the headless default.
void DefinirServicos(Servicos* servicos);

// Title of message boxes without a title of their own.
QString Titulo_Programa();
void DefinirTituloPrograma(const QString& titulo);

// Convenience for the common case of a plain message.
inline void MsgBox(const QString& texto, Icone icone = Icone::Nenhum, const QString& titulo = {}) {
    Svc().Mensagem(texto, Botoes::Ok, icone, titulo);
}

}  // namespace vestrel
