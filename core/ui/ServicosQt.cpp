/*
 * Implements the program's services with Qt: message boxes with Portuguese captions, input, file,
 * folder, colour, font and printer dialogs, opening URLs, starting detached processes, a blocking
 * HTTP download, sleeping and the clock. The dialogs are parented to the active window. BaixarHttp
 * runs a local event loop until the reply finishes or the time limit aborts it, so callers get a
 * plain result without handling signals.
 */
#include "core/ui/ServicosQt.h"

#include "core/Numeros.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace vestrel {

Resposta ServicosQt::Mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo) {
    // The first button is the default one.
    const Resposta primeira =
        botoes == Botoes::SimNao || botoes == Botoes::SimNaoCancelar ? Resposta::Sim : Resposta::Ok;
    return Pergunta(texto, botoes, primeira, icone, titulo);
}

Resposta ServicosQt::Pergunta(const QString& texto, Botoes botoes, Resposta padrao, Icone icone,
                              const QString& titulo) {
    QMessageBox caixa(QApplication::activeWindow());
    caixa.setWindowTitle(titulo.isEmpty() ? Titulo_Programa() : titulo);
    // The system's texts break lines with a carriage return; a Qt label breaks on "\n".
    QString mostrado = texto;
    // "\r\n" is replaced first, so it becomes one newline rather than two.
    mostrado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    caixa.setText(mostrado);
    switch (icone) {
        case Icone::Nenhum:
            caixa.setIcon(QMessageBox::NoIcon);
            break;
        case Icone::Informacao:
            caixa.setIcon(QMessageBox::Information);
            break;
        case Icone::Exclamacao:
            caixa.setIcon(QMessageBox::Warning);
            break;
        case Icone::Critico:
            caixa.setIcon(QMessageBox::Critical);
            break;
        case Icone::Pergunta:
            caixa.setIcon(QMessageBox::Question);
            break;
    }
    // Each pointer stays null unless its button was added for the chosen set; the checks below
    // rely on that.
    QAbstractButton *ok = nullptr, *cancelar = nullptr, *sim = nullptr, *nao = nullptr;
    switch (botoes) {
        case Botoes::Ok:
            ok = caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            break;
        case Botoes::OkCancelar:
            ok = caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            cancelar = caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
            break;
        case Botoes::SimNao:
            sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
            nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
            break;
        case Botoes::SimNaoCancelar:
            sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
            nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
            cancelar = caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
            break;
    }
    // Maps padrao to its button. A padrao whose button is not in this set yields null, and then no
    // default button is set.
    QAbstractButton* botaoPadrao = padrao == Resposta::Sim        ? sim
                                   : padrao == Resposta::Nao      ? nao
                                   : padrao == Resposta::Cancelar ? cancelar
                                                                  : ok;
    // addButton with a text creates a QPushButton, so the cast succeeds for every button added
    // here.
    if (auto* b = qobject_cast<QPushButton*>(botaoPadrao))
        caixa.setDefaultButton(b);
    // Escape, or closing the box, picks Cancelar when it exists and Não otherwise; with OK alone,
    // no escape button is set.
    if (cancelar)
        caixa.setEscapeButton(cancelar);
    else if (nao)
        caixa.setEscapeButton(nao);
    caixa.exec();
    QAbstractButton* clicado = caixa.clickedButton();
    // The null checks stop a null clickedButton from matching the null pointer of a button that
    // was never added.
    if (clicado == sim && sim)
        return Resposta::Sim;
    if (clicado == nao && nao)
        return Resposta::Nao;
    if (clicado == ok && ok)
        return Resposta::Ok;
    // Cancelar, and any close that matched no button above, falls through to
    // Resposta_Padrao(botoes).
    return Resposta_Padrao(botoes);
}

QString ServicosQt::PedirTexto(const QString& prompt, const QString& titulo, const QString& inicial) {
    QString mostrado = prompt;
    mostrado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bool ok = false;
    const QString texto =
        QInputDialog::getText(QApplication::activeWindow(), titulo.isEmpty() ? Titulo_Programa() : titulo,
                              mostrado, QLineEdit::Normal, inicial, &ok);
    // On cancel, an empty QString is returned, which callers cannot tell apart from an empty
    // entry.
    return ok ? texto : QString();
}

QString ServicosQt::AbrirArquivo(const QString& titulo, const QString& pasta, const QString& filtro) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, pasta, filtro);
}

QString ServicosQt::SalvarArquivo(const QString& titulo, const QString& caminhoInicial,
                                  const QString& filtro) {
    // Every caller decides what a file already there means (its own question, a refusal or a
    // numbered copy); a question of the dialog's own would come first and its answer would not be
    // what the program then does.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, caminhoInicial, filtro, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString ServicosQt::EscolherPasta(const QString& titulo, const QString& pasta) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, pasta);
}

std::optional<uint32_t> ServicosQt::EscolherCor(uint32_t corInicial) {
    const QColor c = QColorDialog::getColor(CorParaQColor(corInicial), QApplication::activeWindow());
    // An invalid colour means the dialog was cancelled.
    if (!c.isValid())
        return std::nullopt;
    return QColorParaCor(c);
}

std::optional<QFont> ServicosQt::EscolherFonte(const QFont& inicial) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, inicial, QApplication::activeWindow());
    if (!ok)
        return std::nullopt;
    return f;
}

bool ServicosQt::DialogoImpressora(QPrinter& impressora) {
    QPrintDialog dialogo(&impressora, QApplication::activeWindow());
    return dialogo.exec() == QDialog::Accepted;
}

bool ServicosQt::AbrirComPrograma(const QUrl& alvo) {
    return QDesktopServices::openUrl(alvo);
}

bool ServicosQt::IniciarPrograma(const QString& programa, const QStringList& argumentos,
                                 const QString& pastaTrabalho) {
    return QProcess::startDetached(programa, argumentos, pastaTrabalho);
}

RespostaHttp ServicosQt::BaixarHttp(const QUrl& endereco, int limiteMs) {
    RespostaHttp r;
    QNetworkAccessManager rede;
    QNetworkRequest pedido(endereco);
    // Qt aborts a transfer that stalls for limiteMs; the timer below also caps the whole request
    // at limiteMs.
    pedido.setTransferTimeout(limiteMs);
    // Redirects are followed except those from HTTPS down to HTTP.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* resposta = rede.get(pedido);
    QEventLoop laco;
    QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    // The timer is tied to laco, so it cannot fire after the function returns; abort makes the
    // reply finish, which quits the loop.
    QTimer::singleShot(limiteMs, &laco, [&] { resposta->abort(); });
    // A reply already finished would never emit finished again, so entering the loop is skipped
    // for it.
    if (!resposta->isFinished())
        laco.exec();
    // status is 0 when no HTTP answer arrived, as after a network error or an abort.
    r.status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (resposta->error() == QNetworkReply::NoError && r.status >= 200 && r.status < 300) {
        r.ok = true;
        r.corpo = resposta->readAll();
    } else {
        r.erro = resposta->errorString();
    }
    resposta->deleteLater();
    return r;
}

void ServicosQt::Dormir(int ms) {
    // Blocks the calling thread, and no events are processed meanwhile.
    QThread::msleep(static_cast<unsigned long>(ms));
}

QDateTime ServicosQt::Agora() {
    return QDateTime::currentDateTime();
}

bool ServicosQt::ImpressoraPresente() {
    // A CUPS printer counts, and so does PDF output, which Qt's printer always offers;
    // the printer dialog lets the operator choose between them.
    return true;
}

}  // namespace vestrel
