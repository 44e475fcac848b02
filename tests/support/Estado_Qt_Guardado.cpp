/*
 * Takes a snapshot of the application's process-wide Qt state when constructed, and Restaura
 * compares each part with its live value, reporting and resetting whatever differs. The locale
 * member is default-constructed, so it holds the default QLocale of that moment. Children are kept
 * through QPointer, so any deleted since drop out on their own, and attributes are kept as one
 * flag per index. Restaura checks the locale first, then children, attributes, cursor, quit flag,
 * style, font, palette, name and folder, and returns one text for each difference.
 */
#include "tests/support/Estado_Qt_Guardado.h"

#include <cxxabi.h>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QStyle>
#include <QTranslator>
#include <cstdlib>
#include <typeinfo>

namespace vestrel::teste {

namespace {

// The object's own class, also for one declared without Q_OBJECT (whose meta-object is its base's).
QString Classe(const QObject* objeto) {
    // typeid on the dereferenced object gives its dynamic type, whose name() is mangled under the
    // Itanium ABI.
    const char* interno = typeid(*objeto).name();
    int erro = 0;
    // With a null buffer the demangler allocates the result itself; erro stays 0 only on success,
    // and otherwise the mangled name is used as it is.
    char* nome = abi::__cxa_demangle(interno, nullptr, nullptr, &erro);
    const QString classe = QString::fromLatin1(erro == 0 && nome ? nome : interno);
    // Frees the demangler's buffer; free(nullptr) does nothing when demangling failed.
    std::free(nome);
    return classe;
}

// Qt makes some objects of its own on the application when they are first needed (the pointing
// device, the gesture manager) and keeps them: those are no test's doing.
bool Do_Proprio_Qt(const QObject* objeto) {
    // For example "QWidget" counts as Qt's own, while "vestrel::teste::Espia_Eventos" does not,
    // because it contains "::".
    const QString classe = Classe(objeto);
    // Without this check a QTranslator would pass as Qt's own, since its name starts with Q and
    // has no "::", and would never be reported or removed.
    return classe.startsWith(QLatin1Char('Q')) && !classe.contains(QLatin1String("::")) &&
           !qobject_cast<const QTranslator*>(objeto);
}

}  // namespace

Estado_Qt_Guardado::Estado_Qt_Guardado()
    : fechaComUltimaJanela_(QGuiApplication::quitOnLastWindowClosed()),
      estilo_(QApplication::style()->name()),
      fonte_(QApplication::font()),
      paleta_(QApplication::palette()),
      nomeAplicacao_(QCoreApplication::applicationName()),
      pasta_(QDir::currentPath()) {
    // QPointer lets Restaura skip children deleted since the snapshot, without touching dangling
    // pointers.
    for (QObject* filho : QCoreApplication::instance()->children())
        filhos_ << filho;
    // One flag per attribute index, so atributos_[a] in Restaura lines up with attribute a.
    for (int a = 0; a < Qt::AA_AttributeCount; ++a)
        atributos_ << QCoreApplication::testAttribute(Qt::ApplicationAttribute(a));
}

QStringList Estado_Qt_Guardado::Restaura() {
    QStringList mudou;
    if (QLocale() != localidade_) {
        mudou << QStringLiteral("default locale %1").arg(QLocale().name());
        QLocale::setDefault(localidade_);
    }
    QList<QObject*> antes;
    for (const QPointer<QObject>& filho : filhos_)
        if (filho)
            antes << filho.data();
    // A copy of the children list, so the deletes below do not change the list being walked.
    const QObjectList agora = QCoreApplication::instance()->children();
    for (QObject* filho : agora) {
        if (antes.contains(filho) || Do_Proprio_Qt(filho))
            continue;
        // Reported as class and object name, for example X "" when no name was set.
        mudou << QStringLiteral("%1 \"%2\" on the application").arg(Classe(filho), filho->objectName());
        // The translator is taken out of the application explicitly before it is deleted.
        if (auto* traducao = qobject_cast<QTranslator*>(filho))
            QCoreApplication::removeTranslator(traducao);
        delete filho;  // an event filter goes off the application with it
    }
    for (int a = 0; a < Qt::AA_AttributeCount; ++a) {
        if (QCoreApplication::testAttribute(Qt::ApplicationAttribute(a)) == atributos_[a])
            continue;
        mudou << QStringLiteral("application attribute %1").arg(a);
        QCoreApplication::setAttribute(Qt::ApplicationAttribute(a), atributos_[a]);
    }
    if (QGuiApplication::overrideCursor()) {
        mudou << QStringLiteral("override cursor");
        // Override cursors stack, and each restore pops only one, so this loops until none is
        // left.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
    if (QGuiApplication::quitOnLastWindowClosed() != fechaComUltimaJanela_) {
        mudou << QStringLiteral("quitOnLastWindowClosed");
        QGuiApplication::setQuitOnLastWindowClosed(fechaComUltimaJanela_);
    }
    if (QApplication::style()->name() != estilo_) {
        // Each report gives the changed current value, so it is read before the old one is set
        // back.
        mudou << QStringLiteral("style %1").arg(QApplication::style()->name());
        QApplication::setStyle(estilo_);
    }
    if (QApplication::font() != fonte_) {
        mudou << QStringLiteral("font %1").arg(QApplication::font().toString());
        QApplication::setFont(fonte_);
    }
    if (QApplication::palette() != paleta_) {
        mudou << QStringLiteral("palette");
        QApplication::setPalette(paleta_);
    }
    if (QCoreApplication::applicationName() != nomeAplicacao_) {
        mudou << QStringLiteral("application name %1").arg(QCoreApplication::applicationName());
        QCoreApplication::setApplicationName(nomeAplicacao_);
    }
    if (QDir::currentPath() != pasta_) {
        mudou << QStringLiteral("current folder %1").arg(QDir::currentPath());
        // The current folder comes last, after everything else has been reset.
        QDir::setCurrent(pasta_);
    }
    return mudou;
}

}  // namespace vestrel::teste
