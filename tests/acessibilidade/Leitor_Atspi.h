#pragma once
// Reads an application over the accessibility bus with the AT-SPI library, as a screen reader
// does: every answer comes from the application over the bus (nothing kept from an earlier read),
// so what it reads is what a screen reader gets now.

#include <QString>
#include <QStringList>
#include <vector>

namespace vestrel::teste {

// What a screen reader gets for a combo box.
struct Caixa_Ouvida {
    QString nome;            // its accessible name
    QString descricao;       // its accessible description
    QStringList rotulos;     // the names of what it is labelled by
    QString selecionado;     // the item its list has selected (empty when none is)
    QStringList interfaces;  // the bus interfaces it offers
    bool focada = false;
    bool visivel = false;  // shown on the screen

    // What the box is, as a screen reader says it: its labels, then its description.
    QString O_Que_E() const;
};

// A control of a window as a screen reader meets it.
struct Controle_Ouvido {
    QString papel;        // its role, as the bus names it ("push button", "combo box")
    QString nome;         // its accessible name
    QString descricao;    // its accessible description (Qt gives the tool tip when there is no other)
    QStringList rotulos;  // the names of what it is labelled by
    QString caminho;      // where it lies: the names (or roles) of the objects above it
    bool focavel = false;
    bool visivel = false;  // shown on the screen

    // What a screen reader says it is: a combo box is named by the item it shows, so it is what
    // its labels or description say; any other control is also what its name says.
    QString O_Que_E() const;
    // For a message: role, name, labels, description and place.
    QString Descreve() const;
};

class Leitor_Atspi {
public:
    // Joins the accessibility bus this process's environment names. The library joins one bus
    // in the life of a process: once it has left one it cannot join another.
    Leitor_Atspi();
    ~Leitor_Atspi();
    Leitor_Atspi(const Leitor_Atspi&) = delete;
    Leitor_Atspi& operator=(const Leitor_Atspi&) = delete;

    // Waits, up to a generous bound, for the application of that name and process on the desktop.
    bool Procura_Aplicacao(const QString& nome, qint64 pid);
    // Finds every combo box of the application's windows, in the order of the tree: how many.
    size_t Procura_Caixas();
    // What a screen reader gets now for the i-th of them.
    Caixa_Ouvida Caixa(size_t i) const;
    // Every control of the application's window of that title (its accessible name), in the
    // order of the tree: what a user can reach with the keyboard (focusable) and every button;
    // neither a list's items nor a combo box's list. Empty when there is no such window.
    std::vector<Controle_Ouvido> Controles(const QString& janela) const;
    // The titles of the application's windows.
    QStringList Janelas() const;

private:
    void Solta_Caixas();

    void* aplicacao_ = nullptr;  // AtspiAccessible*
    std::vector<void*> caixas_;  // AtspiAccessible*
};

}  // namespace vestrel::teste
