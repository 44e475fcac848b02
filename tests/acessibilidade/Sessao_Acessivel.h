#pragma once
// A desktop of its own for the tests that read a window as a screen reader does: a virtual X
// display, a private session bus and the accessibility bus launched on it, in a throw-away runtime
// folder, with a program of ours started on them. While it lives, this process's environment
// points at that bus and display (libatspi reads it there); the destructor ends every process it
// started, on every path, and gives the environment back.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vestrel::teste {

class Sessao_Acessivel {
public:
    // The programs it needs that this machine lacks (Xvfb, dbus-daemon, the bus launcher).
    static QStringList Programas_Faltando();

    Sessao_Acessivel();
    ~Sessao_Acessivel();
    Sessao_Acessivel(const Sessao_Acessivel&) = delete;
    Sessao_Acessivel& operator=(const Sessao_Acessivel&) = delete;

    // Starts the display and both buses; empty when all went well, else what failed.
    QString Inicia();

    // Starts the program with those arguments on that desktop (Qt on the X display, its
    // accessibility always on), ending first one it started before, and
    // waits, up to a generous bound, for the first line of its output, which it returns (empty
    // with `erro` set when the program ended or said nothing).
    QString Inicia_Programa(const QString& programa, QString& erro, const QStringList& argumentos = {});
    qint64 Pid_Programa() const;
    // Writes an order to the program and returns the line it answers (empty on no answer).
    QString Ordem(const QString& ordem);
    // Closes the program's input and waits for it to end: its exit code, or nothing when it had
    // to be killed. What it wrote on its error output is in `saida_erro`.
    std::optional<int> Encerra_Programa(QString& saida_erro);

private:
    QProcess* Lanca(const QString& programa, const QStringList& argumentos,
                    const QProcessEnvironment& ambiente);
    QString Le_Linha(QProcess* p);
    QString Arquivo_Erros(const QString& programa) const;
    QString Erros(const QString& programa) const;
    void Define(const char* nome, const QByteArray& valor);

    QTemporaryDir pasta_;
    QProcessEnvironment ambiente_;
    std::vector<std::unique_ptr<QProcess>> processos_;  // in the order started
    QProcess* programa_ = nullptr;
    std::map<QByteArray, std::optional<QByteArray>> ambiente_anterior_;
};

}  // namespace vestrel::teste
