#pragma once
// The set-up of a card print run (Pre_Impressao): printer check, printer dialog, progress
// window, the engine, the preview window and the back-side reminder. The designer window owns
// one and hands it runs assembled by Montador_Impressao. It shows the engine's refusals; the
// caller shows "Erro na impressão. " for an outcome Erro (Resultado_Impressao::Mensagem_Erro).

#include "core/BancoAmpulheta.h"
#include "designer/print/Montador_Impressao.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Paginas_Previa.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace vestrel {

class frmImpressao;
class frmPreview;

class Impressao {
public:
    // `desenho`: the designer window (disabled while a preview is shown; may be null).
    explicit Impressao(QWidget* desenho = nullptr);
    ~Impressao();
    Impressao(const Impressao&) = delete;
    Impressao& operator=(const Impressao&) = delete;

    // The printer of the runs. The printer dialog changes this object only: the system's
    // default printer is never changed.
    QPrinter& Impressora();

    // Runs a print or a preview (the run's Origem) and returns its outcome, which is also left
    // in the shared Status_Impressao. A second start while a run is under way is refused with
    // a message and changes nothing.
    Resultado_Impressao Pre_Impressao(Execucao_Impressao& execucao);

    // "INI": shows a new progress window (not cancelled), busy pointer; anything else:
    // normal pointer.
    void Tela_Impressao(const QString& modo);

    bool Em_Execucao() const { return emExecucao_; }
    Motor_Impressao& Motor() { return motor_; }
    // The progress window while a run is under way (null otherwise).
    frmImpressao* Janela_Progresso() const { return progresso_.get(); }
    // The preview window of the last preview run while it is open (null otherwise).
    frmPreview* Janela_Previa() const;

private:
    void Fecha_Progresso();
    void Lembrete_Verso(const Execucao_Impressao& execucao, const Resultado_Impressao& resultado);

    Motor_Impressao motor_;
    QPointer<QWidget> desenho_;
    std::unique_ptr<QPrinter> impressora_;
    // Owned here and deleted only after the engine returns: its Cancel button just closes it,
    // which the engine reads as a cancel.
    std::unique_ptr<frmImpressao> progresso_;
    QPointer<frmPreview> previa_;
    bool emExecucao_ = false;
    std::optional<Ampulheta> ampulheta_;  // the wait pointer while the progress window is up
};

}  // namespace vestrel
