#include "core/ui/Traducao_Qt.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vestrel {

namespace {

// The texts Qt's own Portuguese translation lacks: the kind of a file the file dialog shows in
// its type column (asked for from the thread that reads the folder, so it keeps no state).
class Traducao_Complementar final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        struct Texto {
            const char* contexto;
            const char* ingles;
            const char* portugues;
        };
        static const Texto textos[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
            {"QAbstractFileIconProvider", "File", "Arquivo"},
            {"QAbstractFileIconProvider", "Unknown", "Desconhecido"},
        };
        if (!contexto || !texto)
            return {};
        for (const Texto& t : textos)
            if (qstrcmp(contexto, t.contexto) == 0 && qstrcmp(texto, t.ingles) == 0)
                return QString::fromUtf8(t.portugues);
        return {};
    }
    bool isEmpty() const override { return false; }
};

// The file dialog's list as the program's locale writes sizes and dates ("84,00 KiB",
// "14/12/2026 10:05"): the folder model writes them in the system's locale, which the program
// does not set.
class Arquivos_No_Idioma final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int papel) const override {
        QVariant valor = QIdentityProxyModel::data(indice, papel);
        const auto* pasta = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (papel != Qt::DisplayRole || !pasta || valor.toString().isEmpty())
            return valor;  // a folder has no size, a file not yet read no date
        const QModelIndex origem = mapToSource(indice);
        switch (indice.column()) {
            case kColunaTamanho:
                return QLocale().formattedDataSize(pasta->size(origem));
            case kColunaData:
                return QLocale().toString(pasta->lastModified(origem), QLocale::ShortFormat);
            default:
                return valor;
        }
    }

private:
    // The columns of QFileSystemModel: name, size, type, date modified.
    static constexpr int kColunaTamanho = 1;
    static constexpr int kColunaData = 3;
};

// Gives every file dialog Qt draws itself (not the desktop's own) that list when it is shown:
// the program's own dialogs and those Qt opens, such as the print dialog's.
class Dialogos_De_Arquivo final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show)
            if (auto* dialogo = qobject_cast<QFileDialog*>(objeto); dialogo && !dialogo->proxyModel())
                dialogo->setProxyModel(new Arquivos_No_Idioma(dialogo));  // ignored by a desktop dialog
        return false;
    }
};

}  // namespace

bool Define_Portugues(QCoreApplication& app) {
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(portugues);
    const QString filtro = QStringLiteral("Dialogos_De_Arquivo");
    if (qobject_cast<QApplication*>(&app) && !app.findChild<QObject*>(filtro, Qt::FindDirectChildrenOnly)) {
        auto* dialogos = new Dialogos_De_Arquivo(&app);
        dialogos->setObjectName(filtro);
        app.installEventFilter(dialogos);
    }
    auto* traducao = new QTranslator(&app);
    const bool carregou = traducao->load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                          QCoreApplication::installTranslator(traducao);
    if (!carregou)
        delete traducao;
    // Searched before Qt's translation; it answers only for the texts that one lacks.
    QCoreApplication::installTranslator(new Traducao_Complementar(&app));
    return carregou;
}

}  // namespace vestrel
