#include "FakeServicos.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace vestrel::teste {

// Saves the current services before installing itself; the destructor installs the saved ones
// again.
FakeServicos::FakeServicos() : anterior_(&Svc()) {
    DefinirServicos(this);
}

FakeServicos::~FakeServicos() {
    DefinirServicos(anterior_);
}

bool FakeServicos::Mostrou(const QString& trecho) const {
    for (const auto& m : mensagens)
        if (m.texto.contains(trecho))
            return true;
    return false;
}

Resposta FakeServicos::Mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo) {
    // Records every message, including plain Ok ones, with the program title filled in when none
    // is given.
    mensagens.append({texto, titulo.isEmpty() ? Titulo_Programa() : titulo, botoes, icone, std::nullopt});
    if (botoes == Botoes::Ok)
        return Resposta::Ok;
    Resposta r = respostas.isEmpty() ? respostaPadrao : respostas.dequeue();
    // A scripted Sim or Nao is mapped onto Ok or Cancelar, so one script can serve both kinds of
    // question.
    if (botoes == Botoes::OkCancelar && (r == Resposta::Sim || r == Resposta::Nao))
        r = r == Resposta::Sim ? Resposta::Ok : Resposta::Cancelar;
    return r;
}

bool FakeServicos::DialogoImpressora(QPrinter& impressora) {
    // The printer is redirected to a PDF only when the dialog is accepted and a path is set;
    // otherwise the printer is left untouched.
    if (impressoraAceita && !impressoraPdf.isEmpty()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(impressoraPdf);
        impressora.setPageSize(QPageSize(QPageSize::A4));
        impressora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    return impressoraAceita;
}

}  // namespace vestrel::teste
