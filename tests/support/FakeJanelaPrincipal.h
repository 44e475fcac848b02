#pragma once
// A main window for tests of the other windows: answers from its fields, records every call,
// and registers itself for its lifetime (restoring the previous registration when it goes).

#include "core/Cadastro.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "core/ui/Janela_Principal.h"

#include <QStringList>
#include <QWidget>
#include <array>

namespace vestrel::teste {

class FakeJanelaPrincipal final : public Janela_Principal {
public:
    // anterior_ is set from Principal() before this object replaces it, so the saved value is the
    // previous main window.
    FakeJanelaPrincipal() : anterior_(Principal()) { Registra_Principal(this); }
    ~FakeJanelaPrincipal() override { Registra_Principal(anterior_); }
    FakeJanelaPrincipal(const FakeJanelaPrincipal&) = delete;
    FakeJanelaPrincipal& operator=(const FakeJanelaPrincipal&) = delete;

    // Answers.
    QWidget janela;
    std::optional<int> numero;
    int foto = 1;
    QString nome;
    std::optional<Pessoa> pessoa;
    QList<int> gruposPessoa;
    int total = 0;
    QImage logo;
    bool guardaAceita = true;
    // Slot 0 is left empty; slots 1 to 12 hold "Campo1" to "Campo12", so a field number indexes
    // the array directly.
    std::array<QString, 13> rotulos = [] {
        std::array<QString, 13> r;
        for (int n = 1; n <= 12; ++n)
            r[n] = QStringLiteral("Campo%1").arg(n);
        return r;
    }();
    QList<std::pair<int, QString>> grupos;
    QList<std::pair<int, QString>> tiposOcorrencia;
    // The open register's new-person defaults when the settings were last re-applied.
    std::optional<Padroes_Novo> padroesAoAplicar;

    // What was asked of it, one name per call ("Recarrega_Grupos", "Habilita(0)", ...).
    QStringList chamadas;
    // The last selection handed over and whether it was a filter's.
    Selecao selecao;
    bool filtrada = false;
    bool habilitada = true;
    bool camposVisiveis = true;

    QWidget* Janela() override { return &janela; }
    std::optional<int> Numero_Atual() const override { return numero; }
    int Foto_Atual() const override { return foto; }
    QString Nome_Atual() const override { return nome; }
    std::optional<Pessoa> Pessoa_Atual() const override { return pessoa; }
    QList<int> Grupos_Atual() const override { return gruposPessoa; }
    int Total_Registros() const override { return total; }
    QImage Logo() const override { return logo; }
    void Carrega_Logo() override { chamadas << QStringLiteral("Carrega_Logo"); }
    void Recarrega_Grupos() override { chamadas << QStringLiteral("Recarrega_Grupos"); }
    void Recarrega_Logradouros() override { chamadas << QStringLiteral("Recarrega_Logradouros"); }
    // filtrada and total follow the new selection, so a later Total_Registros reports the
    // selection's count.
    void Troca_Selecao(Selecao s) override {
        selecao = std::move(s);
        filtrada = selecao.Filtrada();
        total = selecao.Total();
        chamadas << QStringLiteral("Troca_Selecao(%1)").arg(filtrada ? 1 : 0);
    }
    void Mostra_Pessoa() override { chamadas << QStringLiteral("Mostra_Pessoa"); }
    // The caller's go-ahead comes from guardaAceita; the call is recorded either way.
    bool Verifica_Alteracoes() override {
        chamadas << QStringLiteral("Verifica_Alteracoes");
        return guardaAceita;
    }
    void Mostra_Campos(bool m) override {
        camposVisiveis = m;
        chamadas << QStringLiteral("Mostra_Campos(%1)").arg(m ? 1 : 0);
    }
    void Aplica_Configuracao() override {
        // Copies the program register's Padroes at this moment, so a test can check which defaults
        // were in force when the settings were applied.
        padroesAoAplicar = Cadastro_do_Programa().Padroes;
        chamadas << QStringLiteral("Aplica_Configuracao");
    }
    void Habilita(bool h) override {
        habilitada = h;
        chamadas << QStringLiteral("Habilita(%1)").arg(h ? 1 : 0);
    }
    void Traz_para_Frente() override { chamadas << QStringLiteral("Traz_para_Frente"); }
    // at() throws std::out_of_range for any n outside 0 to 12.
    QString Rotulo_Campo(int n) const override { return rotulos.at(n); }
    void Define_Rotulo_Campo(int n, const QString& texto) override { rotulos.at(n) = texto; }
    QList<std::pair<int, QString>> Grupos_Lista() const override { return grupos; }
    QList<std::pair<int, QString>> Tipos_Ocorrencia() const override { return tiposOcorrencia; }

private:
    Janela_Principal* anterior_;
};

}  // namespace vestrel::teste
