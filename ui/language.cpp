#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

const char InstalledName[] = "veltraneTranslation";

// "de-Latn-DE" gives "de_DE", then "de"; "pt-BR" gives "pt_BR", then "pt".
// A script in the name is left out: the files are named by language and
// region only.
QStringList fileLanguages(const QString &uiLanguage)
{
    QStringList parts = uiLanguage.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    parts.removeIf([](const QString &part) { return part.size() == 4; });
    QStringList names;
    if (parts.isEmpty())
        return names;
    if (parts.size() > 1)
        names << parts.at(0) + QLatin1Char('_') + parts.at(1);
    names << parts.at(0);
    return names;
}

bool isEnglish(const QString &uiLanguage)
{
    return fileLanguages(uiLanguage).value(0).section(QLatin1Char('_'), 0, 0) ==
           QLatin1String("en");
}

// A translator holding the file, or null when it cannot be read or holds
// nothing: QTranslator refuses a file that is not a translation, and an
// empty one would leave every text English anyway.
std::unique_ptr<QTranslator> readTranslation(const QString &path)
{
    auto translator = std::make_unique<QTranslator>();
    if (!QFileInfo(path).isFile() || !translator->load(path) || translator->isEmpty())
        return nullptr;
    return translator;
}

void install(std::unique_ptr<QTranslator> translator)
{
    translator->setObjectName(QLatin1String(InstalledName));
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
}

// A second call, as tests make, starts again from English.
void removeInstalled()
{
    const auto installed = QCoreApplication::instance()->findChildren<QTranslator *>(
        QLatin1String(InstalledName), Qt::FindDirectChildrenOnly);
    for (QTranslator *translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

QString gameTranslationsDir()
{
    const QDir binary(QCoreApplication::applicationDirPath());
    const QString installed = binary.filePath(QStringLiteral(VELTRANE_TRANSLATIONS_FROM_BINARY));
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return binary.filePath(QStringLiteral("translations"));
}

QString installTranslations(const QStringList &languages, const QString &gameDir,
                            const QString &qtDir)
{
    removeInstalled();
    for (const QString &wanted : languages) {
        if (isEnglish(wanted))
            return {};
        for (const QString &language : fileLanguages(wanted)) {
            const QString file = QStringLiteral("veltrane_%1.qm").arg(language);
            std::unique_ptr<QTranslator> game = readTranslation(QDir(gameDir).filePath(file));
            if (!game)
                continue;
            install(std::move(game));
            // Qt's own file may be missing (its package is only recommended):
            // then what Qt draws stays English.
            auto qt = std::make_unique<QTranslator>();
            if (qt->load(QStringLiteral("qtbase_") + language, qtDir))
                install(std::move(qt));
            return language;
        }
    }
    return {};
}

QString setUpLanguage()
{
    return installTranslations(QLocale::system().uiLanguages(), gameTranslationsDir(),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
