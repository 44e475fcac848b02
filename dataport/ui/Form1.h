#pragma once
// The main window of the import/export program: the direction (import or export), the
// database in use and its picker, the file kind and separators, the data file and its picker,
// the group, the name and long-field options, the counters, the result log and the action
// buttons. The rules live in dataport/, which has no widget; this window turns clicks
// into calls and results into its controls.

#include "core/Conclusao_Fotos_Passos.h"
#include "dataport/Banco_Dados.h"
#include "dataport/Posicoes.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vestrel::impexp {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // The start-up: title, folders, the database of the arguments or of Db.txt, and the
    // separators. `versao` is the program's version ("4.1.2"). False when the data folder
    // could not be had (the message was shown).
    bool Carregar(const QStringList& argumentos, const QString& versao);

    // Opens `caminho` and shows its groups and count; a path that names no file changes
    // nothing, an error is reported and leaves the database in use as it was.
    void Abre_banco2(const QString& caminho);
    // Appends "-<texto>" as one line to the result log (after the lines an import still holds).
    void Mensagem_Result(const QString& texto);

    // Handlers, public so that tests drive them as the user does.
    void optExpImp_Click(int indice);
    void chkCriarGrupo_Click();
    void optLinha_Click(int indice);
    void optSeparar_Click(int indice);
    void cmdProcurarBanco_Click();
    void cmdProcurar2_Click();
    void cmdResulVer_Click();
    void cmdFecharResult_Click();
    void cmdAjuda_Click();
    void cmdVoltar_Click();
    void cmdAjustar_Click();
    void cmdTestar_Click();
    void cmdIniciar_Click();

    // The export and the import of the execute button.
    void Exportar();
    void Importar();

    // Text of the help message of the current mode.
    QString Texto_Ajuda() const;
    // True while importing is chosen.
    bool Modo_Importar() const;
    // True while the photos a killed import left are being finished (the window's commands
    // that read or write the register are refused meanwhile).
    bool Concluindo_Fotos() const { return conclusao_.Ativa(); }
    // The register in use: this program's own (connection, path, photo folder, catalogue), never
    // the main program's; closed before one is open.
    const vestrel::Cadastro& Cadastro_em_Uso() const { return cadastro_; }
    // The open database's field catalogue (empty before one is open) and the column map chosen
    // in the positions window.
    const Catalogo_Campos& Catalogo() const { return cadastro_.Catalogo; }
    const Mapa_Colunas& Mapa() const { return mapa_; }
    // The column map the import and the preview use (as the positions window sets it).
    void Define_Mapa(const Mapa_Colunas& mapa) { mapa_ = mapa; }

    // The counters, each count shown whole in its box (any count of people a register holds).
    // The people in the register: "Total: n".
    void Mostra_Total(qint64 total);
    // The people counter: "Total:" while none is counted, "Total: n" otherwise. A run shows its
    // count as it grows (repainted at most every 50 ms) and keeps it only when it stored or wrote
    // them; a failed run puts the counter back as it was.
    void Mostra_Incluidos(std::optional<int> total);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Monta_Controles();
    // The photos a killed import left (set aside by the open) are finished from the event loop,
    // once the window has been painted, with their progress in the result log.
    void Inicia_Conclusao_Fotos();
    void Mostra_Progresso_Fotos(int feitas, int total);
    // Refuses a command while the photos are being finished: says so and returns true.
    bool Recusa_Durante_Conclusao();
    // Number of the group chosen in cmbGrupos; 0 for the first entry or none.
    int16_t Grupo_Escolhido() const;
    // The import's log lines are written to the result log a block at a time: one insertion per
    // line would take minutes for a file of a million refused lines. `Acumula_Result` keeps the
    // line "-<texto>" and writes the block once it is large; `Descarrega_Result` writes what is
    // kept. Mensagem_Result writes what is kept first, so the lines stay in order.
    void Acumula_Result(const QString& texto);
    void Descarrega_Result();
    // What a run calls with its count so far: shows it, without slowing a long run down.
    std::function<void(int)> Conta_Incluidos();

    QString arquivo_;               // the data file named in the box, whole
    std::optional<int> incluidos_;  // people the last run stored or exported (none: "Total:")
    vestrel::Cadastro cadastro_;
    Mapa_Colunas mapa_;
    Conclusao_Fotos_Passos conclusao_;
    bool concluir_ = false;   // a folder was set aside: finish it at the first paint
    QString resultPendente_;  // lines of the import not yet in the result log, each ending in '\n'
    int linhasPendentes_ = 0;

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optExpImp[2] = {};
    QGroupBox* Frame2 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtBanco = nullptr;
    QToolButton* cmdProcurarBanco = nullptr;
    QRadioButton* optPasta[2] = {};
    QGroupBox* fraTipoLinha = nullptr;
    QRadioButton* optLinha3 = nullptr;
    QLabel* lblCaractere2 = nullptr;
    QLineEdit* txtCarctere2 = nullptr;
    QGroupBox* fraSeparar = nullptr;
    QRadioButton* optSeparar4 = nullptr;
    QLineEdit* txtCaractere = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtArquivo = nullptr;
    QToolButton* cmdProcurar2 = nullptr;
    QGroupBox* fraGrupos = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cmbGrupos = nullptr;
    QLineEdit* txtGrupo = nullptr;
    QCheckBox* chkCriarGrupo = nullptr;
    QGroupBox* fraMaiusculo = nullptr;
    QRadioButton* optMaiusculo[2] = {};
    QGroupBox* fraTruncar = nullptr;
    QRadioButton* optCampoLongo[2] = {};
    QGroupBox* Frame5 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblTotAtual = nullptr;
    QLabel* lblIncluidos = nullptr;
    QGroupBox* Frame3 = nullptr;
    QToolButton* cmdAjustar = nullptr;
    QToolButton* cmdTestar = nullptr;
    QToolButton* cmdIniciar = nullptr;
    QPushButton* cmdResulVer = nullptr;
    QToolButton* cmdVoltar = nullptr;
    QToolButton* cmdAjuda = nullptr;
    QPlainTextEdit* txtResult = nullptr;
    QPushButton* cmdFecharResult = nullptr;
};

}  // namespace vestrel::impexp
