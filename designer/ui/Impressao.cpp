#include "designer/ui/Impressao.h"

#include "core/Globais.h"
#include "core/Servicos.h"
#include "designer/print/Pessoas_Recordset.h"
#include "designer/print/Saida_Paginada.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/ui/frmImpressao.h"
#include "designer/ui/frmPreview.h"

#include <QFileInfo>
#include <QPrinter>

namespace vestrel {

namespace {

// The printer as the engine's output: its duplex page turn is set for a duplex run and put
// back with the orientation when the document ends.
class Saida_Impressora final : public Saida_Paginada {
public:
    explicit Saida_Impressora(QPrinter& impressora)
        : Saida_Paginada(impressora), impressora_(impressora), duplexAntes_(impressora.duplex()) {}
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

}  // namespace

Impressao::Impressao(Cartao_Impressao& cartao, QWidget* desenho) : motor_(cartao), desenho_(desenho) {}

Impressao::~Impressao() {
    Fecha_Progresso();
    delete previa_.data();
}

frmPreview* Impressao::Janela_Previa() const {
    return previa_.data();
}

QPrinter& Impressao::Impressora() {
    if (!impressora_)
        impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *impressora_;
}

void Impressao::Pre_Impressao(const db::Recordset& recImp, int Origem, int Quem_Imprimir) {
    if (emExecucao_ || motor_.Em_Execucao()) {
        MsgBox(QStringLiteral("Já existe uma impressão em andamento."), Icone::Exclamacao);
        return;
    }
    std::unique_ptr<Pessoas_Impressao> clone;
    try {
        clone = std::make_unique<Pessoas_Recordset>(recImp);
    } catch (const std::exception& erro) {
        // A recordset that cannot be cloned (closed, or the database gone).
        Status_Impressao = 1;
        descricaoErro_ = QString::fromUtf8(erro.what());
        MsgBox(QStringLiteral("Erro na impressão. ") + descricaoErro_, Icone::Critico);
        return;
    }
    Pre_Impressao(std::move(clone), Origem, Quem_Imprimir);
}

void Impressao::Tela_Impressao(const QString& modo) {
    if (modo == QLatin1String("INI")) {
        Fecha_Progresso();
        progresso_ = std::make_unique<frmImpressao>(desenho_ ? desenho_->window() : nullptr);
        progresso_->show();
        progresso_->raise();
        Cancela_Impressao = false;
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

void Impressao::Pre_Impressao(std::unique_ptr<Pessoas_Impressao> pessoas, int Origem, int Quem_Imprimir) {
    if (emExecucao_ || motor_.Em_Execucao()) {
        MsgBox(QStringLiteral("Já existe uma impressão em andamento."), Icone::Exclamacao);
        return;
    }
    emExecucao_ = true;
    descricaoErro_.clear();
    Status_Impressao = 0;
    const bool imprimindo = Origem != Motor_Impressao::Origem_Previa;

    if (!Svc().ImpressoraPresente()) {
        MsgBox(
            QStringLiteral("É necessário ter uma impressora configurada para poder imprimir ou visualizar."));
        Status_Impressao = 5;
        emExecucao_ = false;
        return;
    }
    recImp_ = std::move(pessoas);

    QPrinter& impressora = Impressora();
    if (imprimindo) {
        if (!Svc().DialogoImpressora(impressora)) {
            Fecha_Progresso();
            Tela_Impressao(QStringLiteral("FIM"));
            Status_Impressao = 2;
            recImp_.reset();
            emExecucao_ = false;
            return;
        }
        if (!impressora.isValid()) {
            Fecha_Progresso();
            Tela_Impressao(QStringLiteral("FIM"));
            Status_Impressao = 1;
            descricaoErro_ = QStringLiteral("A impressora escolhida não está disponível.");
            MsgBox(descricaoErro_, Icone::Critico);
            recImp_.reset();
            emExecucao_ = false;
            return;
        }
    }

    Tela_Impressao(QStringLiteral("INI"));
    std::shared_ptr<Paginas_Previa> paginas;
    if (imprimindo && impressora.outputFormat() == QPrinter::PdfFormat &&
        !impressora.outputFileName().isEmpty()) {
        // Printing to a PDF file: the file is written directly, the pictures compressed in
        // parallel.
        Saida_Pdf saida(impressora.outputFileName(), impressora.pageLayout());
        motor_.Imprimir_Cartao(Origem, Quem_Imprimir, *recImp_, Parametros, saida, progresso_.get());
        try {
            saida.Encerra();  // the document ends whatever the end of the run
        } catch (const std::exception& erro) {
            if (Status_Impressao != 1) {
                Status_Impressao = 1;
                MsgBox(QStringLiteral("Erro na impressão. ") + QString::fromUtf8(erro.what()),
                       Icone::Critico);
                descricaoErro_ = QString::fromUtf8(erro.what());
            }
        }
    } else if (imprimindo) {
        Saida_Impressora saida(impressora);
        motor_.Imprimir_Cartao(Origem, Quem_Imprimir, *recImp_, Parametros, saida, progresso_.get());
        // The document ends and the printer gets its orientation back, whatever the end.
        saida.Encerra();
    } else {
        QPageLayout pagina = impressora.pageLayout();
        pagina.setOrientation(QPageLayout::Portrait);
        paginas = std::make_shared<Paginas_Previa>(pagina.paintRect(QPageLayout::Millimeter).size());
        motor_.Imprimir_Cartao(Origem, Quem_Imprimir, *recImp_, Parametros, *paginas, progresso_.get());
    }
    if (descricaoErro_.isEmpty())
        descricaoErro_ = motor_.Descricao_Erro();
    Fecha_Progresso();
    recImp_.reset();

    // A preview with at least one card: the preview window, over the disabled designer.
    if (!imprimindo && Status_Impressao == 0 && paginas && paginas->Paginas() > 0 &&
        motor_.Celulas_Impressas() > 0) {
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
    Lembrete_Verso(Origem);
    emExecucao_ = false;
}

// A front run whose card has a back that was not printed with it.
void Impressao::Lembrete_Verso(int Origem) {
    if (Parametros.Verso_Carregado || Parametros.Verso_ao_lado || Parametros.Duplex || Status_Impressao != 0)
        return;
    if (ArqCartaoVerso.isEmpty() || !QFileInfo(ArqCartaoVerso).isFile())
        return;
    QString texto = QStringLiteral("Este cartão possui verso.\n");
    if (Origem == Motor_Impressao::Origem_Previa)
        texto += QStringLiteral("Para visualizar, clique em Verso e mande visualizar de novo.");
    else
        texto += QStringLiteral(
            "Para imprimir coloque as folhas do lado inverso e na ordem certa, clique em Verso e mande "
            "imprimir.");
    MsgBox(texto);
}

}  // namespace vestrel
