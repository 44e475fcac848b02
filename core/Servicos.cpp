#include "core/Servicos.h"

#include <QThread>
#include <cstdio>

namespace vestrel {
namespace {

// Used until a program or test installs its own services: never blocks on a question.
class ServicosSemJanela final : public Servicos {
public:
    Resposta Mensagem(const QString& texto, Botoes botoes, Icone, const QString& titulo) override {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(titulo.isEmpty() ? Titulo_Programa() : titulo),
                     qUtf8Printable(texto));
        switch (botoes) {
        case Botoes::Ok: return Resposta::Ok;
        case Botoes::OkCancelar: return Resposta::Cancelar;
        case Botoes::SimNao: return Resposta::Nao;
        case Botoes::SimNaoCancelar: return Resposta::Cancelar;
        }
        return Resposta::Ok;
    }
    QString AbrirArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString SalvarArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString EscolherPasta(const QString&, const QString&) override { return {}; }
    std::optional<uint32_t> EscolherCor(uint32_t) override { return std::nullopt; }
    std::optional<QFont> EscolherFonte(const QFont&) override { return std::nullopt; }
    bool DialogoImpressora(QPrinter&) override { return false; }
    bool AbrirComPrograma(const QUrl&) override { return false; }
    bool IniciarPrograma(const QString&, const QStringList&, const QString&) override { return false; }
    RespostaHttp BaixarHttp(const QUrl&, int) override {
        RespostaHttp r;
        r.erro = QStringLiteral("sem rede");
        return r;
    }
    void Dormir(int ms) override { QThread::msleep(static_cast<unsigned long>(ms)); }
    QDateTime Agora() override { return QDateTime::currentDateTime(); }
    bool ImpressoraPresente() override { return false; }
};

ServicosSemJanela g_semJanela;
Servicos* g_servicos = nullptr;
QString g_titulo = QStringLiteral("Vestrel");

}  // namespace

Servicos& Svc() { return g_servicos ? *g_servicos : g_semJanela; }
void DefinirServicos(Servicos* servicos) { g_servicos = servicos; }
QString Titulo_Programa() { return g_titulo; }
void DefinirTituloPrograma(const QString& titulo) { g_titulo = titulo; }

}  // namespace vestrel
