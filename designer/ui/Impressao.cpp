/*
 * Runs prints and previews of cards for the whole program through one shared Impressao, held by a
 * weak pointer so that it lives only while something holds it. A run is assembled by
 * Montador_Impressao from a card file or from the designer's card, with what Registro_Da_Impressao
 * reads of the open register. Pre_Impressao then refuses a second run, checks for a printer and
 * sends the engine's pages to a PDF file, the printer or preview pages. Every outcome ends in
 * Status_Impressao and clears the running flag.
 */
#include "designer/ui/Impressao.h"

#include "core/Banco.h"
#include "core/Cadastro.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "designer/model/Recentes.h"
#include "designer/print/Saida_Paginada.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/ModoImpressao.h"
#include "designer/ui/frmImpressao.h"
#include "designer/ui/frmPreview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>

namespace vestrel {

namespace {

// The printer as the engine's output: its duplex page turn is set for a duplex run and put
// back with the orientation when the document ends.
class Saida_Impressora final : public Saida_Paginada {
public:
    // The duplex mode is read here, before any run changes it, so that Restaura_Duplex puts back
    // what the printer had.
    Saida_Impressora(QPrinter& impressora, int16_t modo)
        : Saida_Paginada(impressora, modo), impressora_(impressora), duplexAntes_(impressora.duplex()) {}
    ~Saida_Impressora() override { Encerra(); }

protected:
    void Define_Duplex(bool paisagem) override {
        // The backs sit in mirrored columns: the sheet turns about its vertical middle, the
        // long edge in portrait and the short edge in landscape.
        impressora_.setDuplex(paisagem ? QPrinter::DuplexShortSide : QPrinter::DuplexLongSide);
    }
    void Restaura_Duplex() override { impressora_.setDuplex(duplexAntes_); }

private:
    QPrinter& impressora_;
    QPrinter::DuplexMode duplexAntes_;
};

// The program's print service while something keeps it.
std::weak_ptr<Impressao> emUso;

// Lets the windows work during a run: the Cancel button of the progress window, a second
// command refused while the run is under way.
void Deixa_Eventos_Rodarem() {
    // This is called from inside the run, so window events, including another print command,
    // arrive while Pre_Impressao is still on the stack; the running checks turn such a command
    // away.
    QCoreApplication::processEvents();
}

}  // namespace

// Read afresh at each call, so a run uses the register that is open when it starts.
Registro_Impressao Registro_Da_Impressao() {
    const Cadastro cadastro = Cadastro_do_Programa();
    Registro_Impressao r;
    r.Lista_Campos = Lista_Campos(cadastro.Catalogo.Titulos_Livres());
    r.Catalogo = cadastro.Catalogo;
    r.Pasta_Fotos = cadastro.Pasta_Fotos;
    r.Modo_Impressao = Qualidade_Impressao();
    return r;
}

// Null only for a request of the current person that holds that person. Any other request,
// including Atual with no person held, reads the global selection Rs_Clientes.
const Selecao* Selecao_Do_Pedido(const Pedido_Impressao& pedido) {
    if (pedido.Quem == Quem_Imprimir::Atual && pedido.Atual)
        return nullptr;
    return &Rs_Clientes;
}

std::shared_ptr<Impressao> Impressao::Do_Programa(QWidget* desenho) {
    // The weak pointer keeps nothing alive: once every holder lets go, lock gives null and a new
    // service is made with its own printer and engine.
    std::shared_ptr<Impressao> servico = emUso.lock();
    if (!servico) {
        servico = std::make_shared<Impressao>(desenho);
        emUso = servico;
    } else if (desenho) {
        // An existing service moves to a new designer window only when one is given; a null call
        // keeps its window.
        servico->desenho_ = desenho;
    }
    return servico;
}

bool Impressao::Executando() {
    const std::shared_ptr<Impressao> servico = emUso.lock();
    return servico && servico->Em_Execucao();
}

namespace {

// The one place a run is assembled: the card set on `montador`, what it reads of the register,
// the people and the request.
std::unique_ptr<Execucao_Impressao> Monta_Execucao(Montador_Impressao& montador,
                                                   const QStringList& listaCampos,
                                                   const Registro_Impressao& registro,
                                                   const Pedido_Impressao& pedido, const Selecao* pessoas,
                                                   Resultado_Impressao& falha) {
    montador.Campos(listaCampos, registro.Catalogo)
        .Pasta_Fotos(registro.Pasta_Fotos)
        .Modo_Impressao(registro.Modo_Impressao);
    // With no pessoas the montador gets no people, so the run reads the request's own person.
    if (pessoas)
        montador.Pessoas(*pessoas);
    return montador.Pedido(pedido).Monta(falha);
}

}  // namespace

std::unique_ptr<Execucao_Impressao> Impressao::Execucao_Do_Arquivo(const QString& arquivo,
                                                                   const Registro_Impressao& registro,
                                                                   const Pedido_Impressao& pedido,
                                                                   const Selecao* pessoas,
                                                                   Resultado_Impressao& falha) {
    Montador_Impressao montador;
    montador.Cartao_Do_Arquivo(arquivo);
    return Monta_Execucao(montador, registro.Lista_Campos, registro, pedido, pessoas, falha);
}

std::unique_ptr<Execucao_Impressao> Impressao::Execucao_Do_Desenho(
    Cartao& cartao, Eventos_Leitura_Cartao* eventos, const QStringList& listaCampos,
    const Registro_Impressao& registro, const Pedido_Impressao& pedido, const Selecao* pessoas,
    Resultado_Impressao& falha) {
    Montador_Impressao montador;
    montador.Cartao_Do_Desenho(cartao, eventos);
    return Monta_Execucao(montador, listaCampos, registro, pedido, pessoas, falha);
}

std::optional<Resultado_Impressao> Impressao::Falha_Montagem(const Resultado_Impressao& falha) {
    // An Erro with neither a refusal nor a description is what a card file refused by its reader
    // returns. The reader has already said why, so nothing is shown and Status_Impressao is left
    // as it was.
    if (falha.Estado == Estado_Impressao::Erro && !falha.Recusa && falha.Descricao_Erro.isEmpty())
        return std::nullopt;
    Status_Impressao = falha.Codigo();
    if (falha.Recusa)
        MsgBox(falha.Recusa->Texto, falha.Recusa->Icone_Texto);
    return falha;
}

Impressao_Arquivo Impressao::Imprime_Arquivo(const QString& arquivo, const Pedido_Impressao& pedido,
                                             const Selecao* pessoas) {
    Impressao_Arquivo saida;
    if (Em_Execucao()) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        saida.Resultado = Resultado_Impressao::Recusado({Msg_Impressao_Em_Andamento, Icone::Exclamacao});
        return saida;
    }
    // Only an existing file goes onto the recent list; a missing path still goes on to assembly.
    if (QFileInfo(arquivo).isFile())
        Atualiza_Recentes(Lista_Recentes::Cartoes_Desenho, Le_Recentes(Lista_Recentes::Cartoes_Desenho),
                          arquivo);
    Resultado_Impressao falha;
    auto execucao = Execucao_Do_Arquivo(arquivo, Registro_Da_Impressao(), pedido, pessoas, falha);
    if (!execucao) {
        saida.Resultado = Falha_Montagem(falha);
        return saida;
    }
    // What the card's read went on with is said before the run, as when the designer opens it.
    if (execucao->Aviso)
        MsgBox(execucao->Aviso->Texto, execucao->Aviso->Icone_Texto);
    saida.Resultado = Pre_Impressao(*execucao);
    const Cartao& cartao = *execucao->Modelo_Cartao();
    // A back is named for later only after a finished front run whose card prints no back with it
    // (neither beside nor in duplex) and whose back file exists.
    if (cartao.Editando_Frente() && saida.Resultado->Feita() && !cartao.Verso_ao_lado && !cartao.Duplex &&
        QFileInfo(cartao.ArqCartaoVerso).isFile())
        saida.Verso_Pendente = cartao.ArqCartaoVerso;
    return saida;
}

Resultado_Impressao Impressao::Imprime_Desenho(Cartao& cartao, Eventos_Leitura_Cartao* eventos,
                                               const QStringList& listaCampos, const Pedido_Impressao& pedido,
                                               const Selecao* pessoas) {
    if (Em_Execucao()) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        return Resultado_Impressao::Recusado({Msg_Impressao_Em_Andamento, Icone::Exclamacao});
    }
    Resultado_Impressao falha;
    auto execucao =
        Execucao_Do_Desenho(cartao, eventos, listaCampos, Registro_Da_Impressao(), pedido, pessoas, falha);
    // When Falha_Montagem gives nullopt for a reader refusal, the raw falha is returned instead,
    // since this road has no optional outcome.
    if (!execucao)
        return Falha_Montagem(falha).value_or(falha);
    return Pre_Impressao(*execucao);
}

Impressao::Impressao(QWidget* desenho) : desenho_(desenho) {
    // The engine's preview questions go through this Yes/No box; only Yes counts as consent.
    motor_.Confirma_Previa = [](const QString& pergunta) {
        return Svc().Mensagem(pergunta, Botoes::SimNao, Icone::Pergunta) == Resposta::Sim;
    };
}

Impressao::~Impressao() {
    // QPointer does not own the preview, so it is deleted by hand. data() is null if the preview
    // already deleted itself on close.
    Fecha_Progresso();
    delete previa_.data();
}

frmPreview* Impressao::Janela_Previa() const {
    return previa_.data();
}

QPrinter& Impressao::Impressora() {
    // Made on first use and kept, so the printer dialog's choices carry over to later runs of the
    // same service.
    if (!impressora_)
        impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *impressora_;
}

void Impressao::Tela_Impressao(const QString& modo) {
    if (modo == QLatin1String("INI")) {
        Fecha_Progresso();
        // Any earlier progress window is closed first, so only one is shown; the new one is
        // parented to the designer's top window when there is one.
        progresso_ = std::make_unique<frmImpressao>(desenho_ ? desenho_->window() : nullptr);
        progresso_->show();
        progresso_->raise();
        // The wait pointer is made only once, so repeated INI calls do not stack it.
        if (!ampulheta_)
            ampulheta_.emplace();
    } else {
        ampulheta_.reset();
    }
}

void Impressao::Fecha_Progresso() {
    if (progresso_) {
        progresso_->close();
        progresso_.reset();
    }
}

Resultado_Impressao Impressao::Pre_Impressao(Execucao_Impressao& execucao) {
    // Both the service's flag and the engine's own state are checked, because the event pump can
    // bring a second command here in the middle of a run.
    if (emExecucao_ || motor_.Em_Execucao()) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        return Resultado_Impressao::Recusado({Msg_Impressao_Em_Andamento, Icone::Exclamacao});
    }
    emExecucao_ = true;
    Status_Impressao = 0;
    if (!execucao.Renderizador().Bomba)
        execucao.Renderizador().Bomba = Deixa_Eventos_Rodarem;
    const Parametros_Impressao& par = execucao.Parametros;
    const bool imprimindo = par.Imprimindo();
    // Every end leaves the outcome in the shared Status_Impressao as well.
    auto termina = [this](const Resultado_Impressao& r) {
        Status_Impressao = r.Codigo();
        emExecucao_ = false;
        return r;
    };

    // Checked for previews too, since the preview pages are laid out on the printer's page.
    if (!Svc().ImpressoraPresente()) {
        MsgBox(
            QStringLiteral("É necessário ter uma impressora configurada para poder imprimir ou visualizar."));
        Resultado_Impressao r;
        r.Estado = Estado_Impressao::Sem_Impressora;
        return termina(r);
    }

    QPrinter& impressora = Impressora();
    if (imprimindo) {
        // The dialog comes before the progress window opens; a cancel or an invalid printer ends
        // the run with no pages made.
        if (!Svc().DialogoImpressora(impressora)) {
            Fecha_Progresso();
            Tela_Impressao(QStringLiteral("FIM"));
            Resultado_Impressao r;
            r.Estado = Estado_Impressao::Dialogo_Cancelado;
            return termina(r);
        }
        if (!impressora.isValid()) {
            Fecha_Progresso();
            Tela_Impressao(QStringLiteral("FIM"));
            const Resultado_Impressao r =
                Resultado_Impressao::Erro(QStringLiteral("A impressora escolhida não está disponível."));
            MsgBox(r.Descricao_Erro, Icone::Critico);
            return termina(r);
        }
    }

    Tela_Impressao(QStringLiteral("INI"));
    Resultado_Impressao resultado;
    std::shared_ptr<Paginas_Previa> paginas;
    // A printer set to a named PDF file bypasses the print system and is written through Saida_Pdf
    // with the printer's page layout.
    if (imprimindo && impressora.outputFormat() == QPrinter::PdfFormat &&
        !impressora.outputFileName().isEmpty()) {
        // Printing to a PDF file: the file is written directly, the pictures compressed in
        // parallel.
        Saida_Pdf saida(impressora.outputFileName(), impressora.pageLayout());
        resultado =
            motor_.Imprimir_Cartao(execucao.Fonte(), execucao.Pessoas(), par, saida, progresso_.get());
        // If closing the file throws, a run not already in Erro becomes an Erro with the
        // exception's text, keeping its sheet and cell counts. A run already in Erro keeps its
        // first error.
        try {
            saida.Encerra();  // the document ends whatever the end of the run
        } catch (const std::exception& erro) {
            if (resultado.Estado != Estado_Impressao::Erro) {
                const Resultado_Impressao feito = resultado;
                resultado = Resultado_Impressao::Erro(QString::fromUtf8(erro.what()));
                resultado.Folhas = feito.Folhas;
                resultado.Celulas = feito.Celulas;
            }
        }
    } else if (imprimindo) {
        // Sets the page turn for duplex runs; its destructor also calls Encerra.
        Saida_Impressora saida(impressora, execucao.Renderizador().Modo_Impressao);
        resultado =
            motor_.Imprimir_Cartao(execucao.Fonte(), execucao.Pessoas(), par, saida, progresso_.get());
        // The document ends and the printer gets its orientation back, whatever the end.
        saida.Encerra();
    } else {
        // Preview pages use the printable area, in millimetres, of a portrait copy of the
        // printer's page; the printer's own orientation is left untouched.
        QPageLayout pagina = impressora.pageLayout();
        pagina.setOrientation(QPageLayout::Portrait);
        // The pages shrink the cards in the run's print quality.
        paginas = std::make_shared<Paginas_Previa>(pagina.paintRect(QPageLayout::Millimeter).size(),
                                                   execucao.Renderizador().Modo_Impressao);
        resultado =
            motor_.Imprimir_Cartao(execucao.Fonte(), execucao.Pessoas(), par, *paginas, progresso_.get());
    }
    Fecha_Progresso();
    if (resultado.Recusa)
        MsgBox(resultado.Recusa->Texto, resultado.Recusa->Icone_Texto);

    // A preview with at least one card: the preview window, over the disabled designer.
    if (!imprimindo && resultado.Feita() && paginas && paginas->Paginas() > 0 && resultado.Celulas > 0) {
        // Any earlier preview window is deleted before the new one is made. The new one deletes
        // itself on close, after which previa_ reads null.
        delete previa_.data();
        previa_ = new frmPreview(desenho_);
        previa_->setAttribute(Qt::WA_DeleteOnClose);
        previa_->Define_Paginas(paginas);
        if (desenho_)
            desenho_->setEnabled(false);
        previa_->show();
        previa_->raise();
        previa_->Previsualizar();
    }

    Tela_Impressao(QStringLiteral("FIM"));
    Svc().Dormir(500);
    Lembrete_Verso(execucao, resultado);
    return termina(resultado);
}

// A front run whose card has a back that was not printed with it.
void Impressao::Lembrete_Verso(const Execucao_Impressao& execucao, const Resultado_Impressao& resultado) {
    const Parametros_Impressao& par = execucao.Parametros;
    // No reminder when the back is already loaded, is printed beside the front or in duplex, or
    // when the run was not done.
    if (par.Verso_Carregado || par.Verso_ao_lado || par.Duplex || !resultado.Feita())
        return;
    const QString& verso = execucao.ArqCartaoVerso;
    if (verso.isEmpty() || !QFileInfo(verso).isFile())
        return;
    QString texto = QStringLiteral("Este cartão possui verso.\n");
    if (par.Origem == Origem_Impressao::Previa)
        texto += QStringLiteral("Para visualizar, clique em Verso e mande visualizar de novo.");
    else
        texto += QStringLiteral(
            "Para imprimir coloque as folhas do lado inverso e na ordem certa, clique em Verso e mande "
            "imprimir.");
    MsgBox(texto);
}

}  // namespace vestrel
