#pragma once
// The set-up of a card print run (Pre_Impressao): printer check, printer dialog, progress
// window, the engine, the preview window and the back-side reminder. The designer window owns
// one, fills its parameters and calls Pre_Impressao; the outcome is left in Status_Impressao.

#include "core/BancoAmpulheta.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Paginas_Previa.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace vestrel {

namespace db {
class Recordset;
}

class frmImpressao;
class frmPreview;

class Impressao {
public:
    // `desenho`: the designer window (disabled while a preview is shown; may be null).
    explicit Impressao(Cartao_Impressao& cartao, QWidget* desenho = nullptr);
    ~Impressao();
    Impressao(const Impressao&) = delete;
    Impressao& operator=(const Impressao&) = delete;

    // The print parameters and card flags of the next run, filled by the designer.
    Parametros_Impressao Parametros;
    // The back file of the card (for the reminder after a front run).
    QString ArqCartaoVerso;

    // The printer of the runs. The printer dialog changes this object only: the system's
    // default printer is never changed.
    QPrinter& Impressora();

    // Runs a print (Origem 1 or 2) or a preview (3) for the people of recImp (a clone is kept,
    // the caller's recordset never moves). Quem_Imprimir as the engine takes it.
    void Pre_Impressao(const db::Recordset& recImp, int Origem, int Quem_Imprimir);
    // The same over any people source, which the set-up keeps for the run.
    void Pre_Impressao(std::unique_ptr<Pessoas_Impressao> pessoas, int Origem, int Quem_Imprimir);

    // "INI": shows the progress window, clears the cancel flag, busy pointer; anything else:
    // normal pointer.
    void Tela_Impressao(const QString& modo);

    bool Em_Execucao() const { return emExecucao_; }
    Motor_Impressao& Motor() { return motor_; }
    // The progress window while a run is under way (null otherwise).
    frmImpressao* Janela_Progresso() const { return progresso_.get(); }
    // The preview window of the last preview run while it is open (null otherwise).
    frmPreview* Janela_Previa() const;
    // Description of the error that ended the last run with outcome 1 ("" when none).
    QString Descricao_Erro() const { return descricaoErro_; }

private:
    void Fecha_Progresso();
    void Lembrete_Verso(int Origem);

    Motor_Impressao motor_;
    QPointer<QWidget> desenho_;
    std::unique_ptr<QPrinter> impressora_;
    std::unique_ptr<Pessoas_Impressao> recImp_;
    // Owned here and deleted only after the engine returns: its Cancel button just closes it.
    std::unique_ptr<frmImpressao> progresso_;
    QPointer<frmPreview> previa_;
    bool emExecucao_ = false;
    std::optional<Ampulheta> ampulheta_;  // the wait pointer while the progress window is up
    QString descricaoErro_;
};

}  // namespace vestrel
