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

private:
    void Solta_Caixas();

    void* aplicacao_ = nullptr;  // AtspiAccessible*
    std::vector<void*> caixas_;  // AtspiAccessible*
};

}  // namespace vestrel::teste
