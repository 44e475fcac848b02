#pragma once
// The program's print service: printer check, printer dialog, progress window, the engine, the
// preview window and the back-side reminder (Pre_Impressao), and the one place a run is
// assembled through Montador_Impressao, from a card file or from the designer's card, with what
// the run reads of the open register. The designer's print keys, the print-options window and
// the main window's direct print all print through it. It shows the engine's refusals; the
// caller shows "Erro na impressão. " for an outcome Erro (Resultado_Impressao::Mensagem_Erro).

#include "core/BancoAmpulheta.h"
#include "core/Tabela_Campos.h"
#include "designer/print/Montador_Impressao.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Paginas_Previa.h"
#include "designer/print/Pedido_Impressao.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace vestrel {

class Selecao;
class frmImpressao;
class frmPreview;

// What a run reads of the register open now: the field list with the free fields' labels, the
// field catalogue, the photo folder and the print quality.
struct Registro_Impressao {
    QStringList Lista_Campos;
    Catalogo_Campos Catalogo;
    QString Pasta_Fotos;
    int16_t Modo_Impressao = 0;
};
Registro_Impressao Registro_Da_Impressao();

// The people a request reads: the current selection for a run of more than the shown person;
// none for a request of the shown person alone (the run prints the value the request holds).
const Selecao* Selecao_Do_Pedido(const Pedido_Impressao& pedido);

// A card file printed: the outcome, and the back file still to print.
struct Impressao_Arquivo {
    // None when the card file was refused (its reader has said why).
    std::optional<Resultado_Impressao> Resultado;
    // The back file of a front printed without its back (neither "Verso ao lado" nor "Duplex")
    // whose back file exists, after a run that was done; "" otherwise.
    QString Verso_Pendente;
};

class Impressao {
public:
    // `desenho`: the designer window (disabled while a preview is shown; may be null).
    explicit Impressao(QWidget* desenho = nullptr);
    ~Impressao();
    Impressao(const Impressao&) = delete;
    Impressao& operator=(const Impressao&) = delete;

    // The program's print service: the one in use (kept by the designer, by the print-options
    // window or by a run), or a new one. `desenho`: the designer window that keeps it, whose
    // printer the other roads then print with.
    static std::shared_ptr<Impressao> Do_Programa(QWidget* desenho = nullptr);
    // True while a run of the program's print service is under way.
    static bool Executando();

    // Assembling a run, widget-free: from a card file (the side stored in it), or from the
    // designer's card with its own field list. The register's field catalogue, photo folder
    // and print quality come from `registro`. The people are those of `pessoas`, or, with none,
    // the request's person alone. Null when it cannot be assembled, `falha` telling why (as
    // Montador_Impressao::Monta).
    static std::unique_ptr<Execucao_Impressao> Execucao_Do_Arquivo(const QString& arquivo,
                                                                   const Registro_Impressao& registro,
                                                                   const Pedido_Impressao& pedido,
                                                                   const Selecao* pessoas,
                                                                   Resultado_Impressao& falha);
    static std::unique_ptr<Execucao_Impressao> Execucao_Do_Desenho(
        Cartao& cartao, Eventos_Leitura_Cartao* eventos, const QStringList& listaCampos,
        const Registro_Impressao& registro, const Pedido_Impressao& pedido, const Selecao* pessoas,
        Resultado_Impressao& falha);

    // Prints the card file for the request (`pessoas`, or with none the request's person alone), reading
    // the card for this run only; the card file is never changed. The file goes to the top of
    // the designer's recent list, as opening it there does.
    Impressao_Arquivo Imprime_Arquivo(const QString& arquivo, const Pedido_Impressao& pedido,
                                      const Selecao* pessoas);
    // Runs the designer's card for the request; `eventos` lets the designer hide the controls of
    // the back appended for the run.
    Resultado_Impressao Imprime_Desenho(Cartao& cartao, Eventos_Leitura_Cartao* eventos,
                                        const QStringList& listaCampos, const Pedido_Impressao& pedido,
                                        const Selecao* pessoas);

    // The printer of the runs. The printer dialog changes this object only: the system's
    // default printer is never changed.
    QPrinter& Impressora();

    // Runs a print or a preview (the run's Origem) and returns its outcome, which is also left
    // in the shared Status_Impressao. A second start while a run is under way is refused with
    // a message and changes nothing. Window events run during the run (the run's renderer gets
    // the window's event pump unless it has one).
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
    // A run that could not be assembled: its outcome left in Status_Impressao and its refusal
    // shown; none for a card file its reader refused (the reader has said why, nothing changes).
    static std::optional<Resultado_Impressao> Falha_Montagem(const Resultado_Impressao& falha);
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
