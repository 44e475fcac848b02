#include "Sessao_Acessivel.h"

#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>
#include <cstdlib>

namespace vestrel::teste {

namespace {

// Every wait is bounded, and generously: a loaded machine is slow, never wrong.
constexpr int Espera_ms = 60000;

const char* const Lancador = "/usr/libexec/at-spi-bus-launcher";

QString Programa(const char* nome) {
    return QStandardPaths::findExecutable(QLatin1String(nome));
}

// A folder for the buses' sockets: a socket's path has room for about a hundred characters, so it
// is made under the temporary folder only when that folder's path is short.
QString Modelo_Pasta() {
    const QString tmp = QDir::tempPath();
    const QString base = tmp.size() <= 60 ? tmp : QStringLiteral("/tmp");
    return base + QStringLiteral("/vestrel-a11y-XXXXXX");
}

}  // namespace

QStringList Sessao_Acessivel::Programas_Faltando() {
    QStringList faltam;
    for (const char* p : {"Xvfb", "dbus-daemon"})
        if (Programa(p).isEmpty())
            faltam << QLatin1String(p);
    if (!QFileInfo(QLatin1String(Lancador)).isExecutable())
        faltam << QLatin1String(Lancador);
    return faltam;
}

Sessao_Acessivel::Sessao_Acessivel() : pasta_(Modelo_Pasta()) {}

Sessao_Acessivel::~Sessao_Acessivel() {
    if (programa_) {
        QString descarte;
        Encerra_Programa(descarte);
    }
    // Each process leads a group of its own, which holds what it started in turn (the launcher's
    // accessibility bus and the registry the bus starts): the whole group ends with it.
    for (auto it = processos_.rbegin(); it != processos_.rend(); ++it) {
        QProcess* p = it->get();
        if (p->state() == QProcess::NotRunning)
            continue;
        const pid_t grupo = static_cast<pid_t>(p->processId());
        ::kill(-grupo, SIGTERM);
        if (!p->waitForFinished(10000)) {
            ::kill(-grupo, SIGKILL);
            p->waitForFinished(Espera_ms);
        }
        ::kill(-grupo, SIGKILL);  // what the leader left behind, if anything
    }
    processos_.clear();
    for (const auto& [nome, valor] : ambiente_anterior_) {
        if (valor)
            ::setenv(nome.constData(), valor->constData(), 1);
        else
            ::unsetenv(nome.constData());
    }
}

void Sessao_Acessivel::Define(const char* nome, const QByteArray& valor) {
    if (!ambiente_anterior_.count(nome)) {
        const char* antes = std::getenv(nome);
        ambiente_anterior_[nome] = antes ? std::optional<QByteArray>(antes) : std::nullopt;
    }
    if (valor.isNull())
        ::unsetenv(nome);
    else
        ::setenv(nome, valor.constData(), 1);
}

QProcess* Sessao_Acessivel::Lanca(const QString& programa, const QStringList& argumentos,
                                  const QProcessEnvironment& ambiente) {
    auto p = std::make_unique<QProcess>();
    p->setProgram(programa);
    p->setArguments(argumentos);
    p->setProcessEnvironment(ambiente);
    // A group of its own, ended whole; and ended too should this process die without its
    // destructor (a test run's time limit).
    p->setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    // Its error output goes to a file, so that no full pipe ever stops it.
    p->setStandardErrorFile(Arquivo_Erros(programa));
    p->start();
    QProcess* bruto = p.get();
    processos_.push_back(std::move(p));
    return bruto->waitForStarted(Espera_ms) ? bruto : nullptr;
}

QString Sessao_Acessivel::Arquivo_Erros(const QString& programa) const {
    return pasta_.filePath(QFileInfo(programa).fileName() + QStringLiteral(".erros"));
}

QString Sessao_Acessivel::Erros(const QString& programa) const {
    QFile f(Arquivo_Erros(programa));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString Sessao_Acessivel::Le_Linha(QProcess* p) {
    const QDeadlineTimer prazo(Espera_ms);
    while (!p->canReadLine()) {
        if (p->state() == QProcess::NotRunning || prazo.hasExpired())
            return QString();
        p->waitForReadyRead(static_cast<int>(qMin<qint64>(prazo.remainingTime(), 1000)));
    }
    return QString::fromUtf8(p->readLine()).trimmed();
}

QString Sessao_Acessivel::Inicia() {
    if (!pasta_.isValid())
        return QStringLiteral("no throw-away folder: ") + pasta_.errorString();
    const QString raiz = pasta_.path();
    for (const char* sub : {"/runtime", "/home", "/config", "/data", "/cache", "/tmp"})
        QDir().mkpath(raiz + QLatin1String(sub));
    QFile::setPermissions(raiz + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ambiente_ = QProcessEnvironment::systemEnvironment();
    ambiente_.insert(QStringLiteral("XDG_RUNTIME_DIR"), raiz + QStringLiteral("/runtime"));
    ambiente_.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    ambiente_.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    ambiente_.remove(QStringLiteral("DISPLAY"));

    // The display: Xvfb picks a free number and writes it on its output.
    QProcess* x = Lanca(Programa("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1280x1024x24")},
                        ambiente_);
    const QString tela = x ? Le_Linha(x) : QString();
    if (tela.isEmpty())
        return QStringLiteral("Xvfb gave no display: ") + Erros(Programa("Xvfb"));
    ambiente_.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + tela);

    // The session bus, which writes its address.
    QProcess* sessao =
        Lanca(Programa("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")},
              ambiente_);
    const QString endereco = sessao ? Le_Linha(sessao) : QString();
    if (endereco.isEmpty())
        return QStringLiteral("the session bus gave no address: ") + Erros(Programa("dbus-daemon"));
    ambiente_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), endereco);

    // The accessibility bus, started at once rather than on the first call for it.
    if (!Lanca(QLatin1String(Lancador), {QStringLiteral("--launch-immediately")}, ambiente_))
        return QStringLiteral("the accessibility bus launcher did not start");

    Define("DISPLAY", ambiente_.value(QStringLiteral("DISPLAY")).toUtf8());
    Define("DBUS_SESSION_BUS_ADDRESS", endereco.toUtf8());
    Define("AT_SPI_BUS_ADDRESS", QByteArray());
    return QString();
}

QString Sessao_Acessivel::Inicia_Programa(const QString& programa, QString& erro,
                                          const QStringList& argumentos) {
    if (programa_) {  // one left by a test that stopped half-way
        QString descarte;
        Encerra_Programa(descarte);
    }
    QProcessEnvironment amb = ambiente_;
    const QString raiz = pasta_.path();
    amb.insert(QStringLiteral("HOME"), raiz + QStringLiteral("/home"));
    amb.insert(QStringLiteral("XDG_CONFIG_HOME"), raiz + QStringLiteral("/config"));
    amb.insert(QStringLiteral("XDG_DATA_HOME"), raiz + QStringLiteral("/data"));
    amb.insert(QStringLiteral("XDG_CACHE_HOME"), raiz + QStringLiteral("/cache"));
    amb.insert(QStringLiteral("TMPDIR"), raiz + QStringLiteral("/tmp"));
    // Qt's bridge to the accessibility bus lives in its X platform, and answers at once rather
    // than after the desktop's settings say a screen reader runs.
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    amb.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    programa_ = Lanca(programa, argumentos, amb);
    if (!programa_) {
        erro = QStringLiteral("did not start: ") + programa;
        return QString();
    }
    const QString linha = Le_Linha(programa_);
    if (linha.isEmpty())
        erro = QStringLiteral("said nothing: ") + Erros(programa);
    return linha;
}

qint64 Sessao_Acessivel::Pid_Programa() const {
    return programa_ ? programa_->processId() : 0;
}

QString Sessao_Acessivel::Ordem(const QString& ordem) {
    if (!programa_)
        return QString();
    programa_->write((ordem + QLatin1Char('\n')).toUtf8());
    programa_->waitForBytesWritten(Espera_ms);
    return Le_Linha(programa_);
}

std::optional<int> Sessao_Acessivel::Encerra_Programa(QString& saida_erro) {
    if (!programa_)
        return std::nullopt;
    QProcess* p = programa_;
    programa_ = nullptr;
    p->closeWriteChannel();
    const bool terminou = p->waitForFinished(Espera_ms);
    if (!terminou) {
        ::kill(-static_cast<pid_t>(p->processId()), SIGKILL);
        p->waitForFinished(Espera_ms);
    }
    saida_erro = Erros(p->program());
    if (!terminou || p->exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return p->exitCode();
}

}  // namespace vestrel::teste
