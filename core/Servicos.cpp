/*
 * Holds the headless services that answer until a program installs its own, the pointer to the
 * installed services, and the program title. Svc picks the installed services when one is set and
 * the headless ones otherwise.
 */
#include "core/Servicos.h"

#include <QThread>
#include <cstdio>

namespace vestrel {

// For a box closed without a choice: an Ok-only box answers Ok, a yes/no box answers Nao, and any
// box with Cancel answers Cancelar.
Resposta Resposta_Padrao(Botoes botoes) {
    switch (botoes) {
        case Botoes::Ok:
            return Resposta::Ok;
        case Botoes::SimNao:
            return Resposta::Nao;
        case Botoes::OkCancelar:
        case Botoes::SimNaoCancelar:
            break;
    }
    return Resposta::Cancelar;
}

Resposta ServicosSemJanela::Mensagem(const QString& texto, Botoes botoes, Icone, const QString& titulo) {
    ++mensagens;
    if (mostra_mensagens)
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(titulo.isEmpty() ? Titulo_Programa() : titulo),
                     qUtf8Printable(texto));
    // A plain Ok box answers Ok even when resposta_pergunta is set; only the other boxes take the
    // scripted answer.
    if (botoes == Botoes::Ok)
        return Resposta::Ok;
    return resposta_pergunta.value_or(Resposta_Padrao(botoes));
}

RespostaHttp ServicosSemJanela::BaixarHttp(const QUrl&, int) {
    RespostaHttp r;
    r.erro = QStringLiteral("sem rede");
    return r;
}

void ServicosSemJanela::Dormir(int ms) {
    if (dorme && ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

namespace {

ServicosSemJanela g_semJanela;
Servicos* g_servicos = nullptr;
QString g_titulo = QStringLiteral("Vestrel");

}  // namespace

Servicos& Svc() {
    return g_servicos ? *g_servicos : g_semJanela;
}
void DefinirServicos(Servicos* servicos) {
    g_servicos = servicos;
}
QString Titulo_Programa() {
    return g_titulo;
}
void DefinirTituloPrograma(const QString& titulo) {
    g_titulo = titulo;
}

}  // namespace vestrel
