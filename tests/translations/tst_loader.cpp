// Which translation the game takes from the languages a desktop asks for,
// and that a missing, broken or empty file leaves the game English instead
// of ending it; then the game's binary itself on a German desktop, and on
// others, read from its window on an X server.

#include "gamefixture.h"
#include "language.h"
#include "xsession.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString BuiltGerman = QStringLiteral(VELTRANE_TRANSLATIONS_DIR "/veltrane_de.qm");

// A German text the game's translation has, and one of Qt's own.
QString puzzleMenu()
{
    return QCoreApplication::translate("TMainForm", "&Puzzle");
}

QString selectAll()
{
    return QCoreApplication::translate("QWidgetTextControl", "Select All");
}

QByteArray germanBytes()
{
    QFile file(BuiltGerman);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes every .qm file starts with, and nothing after them: a
// translation with no text.
const QByteArray QmMagic("\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd", 16);

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class LoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstLanguageWithAFileWins_data();
    void firstLanguageWithAFileWins();
    void brokenFileGivesEnglish_data();
    void brokenFileGivesEnglish();
    void qtsOwnTextsFollowTheGame();
    void withoutQtsOwnFileOnlyTheGameIsTranslated();
    void gameBinaryFollowsTheDesktop_data();
    void gameBinaryFollowsTheDesktop();

private:
    QString qtDir() const { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

    QTemporaryDir m_files; // the game's translations, as a test lays them out
};

void LoaderTest::initTestCase()
{
    QVERIFY(m_files.isValid());
    const QByteArray german = germanBytes();
    QVERIFY2(!german.isEmpty(), qPrintable(BuiltGerman));
    // German twice, under its own name and as Brazilian Portuguese; French
    // holds no text yet.
    QVERIFY(writeFile(m_files.filePath("veltrane_de.qm"), german));
    QVERIFY(writeFile(m_files.filePath("veltrane_pt_BR.qm"), german));
    QVERIFY(writeFile(m_files.filePath("veltrane_fr.qm"), QmMagic));
}

void LoaderTest::cleanup()
{
    installTranslations({}, {}, {}); // English again
}

void LoaderTest::firstLanguageWithAFileWins_data()
{
    QTest::addColumn<QStringList>("languages"); // as QLocale::uiLanguages() gives them
    QTest::addColumn<QString>("loaded");

    QTest::newRow("German") << QStringList{"de", "de-Latn-DE", "de-DE"} << "de";
    QTest::newRow("German of Germany, from LANG")
        << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
    QTest::newRow("Austrian German falls back to German")
        << QStringList{"de-AT", "de-Latn-AT"} << "de";
    QTest::newRow("Brazilian Portuguese") << QStringList{"pt-BR", "pt-Latn-BR", "pt"} << "pt_BR";
    QTest::newRow("a language the game has not, then German")
        << QStringList{"sv", "sv-Latn-SE", "sv-SE", "de"} << "de";
    QTest::newRow("a translation with no text yet, then German")
        << QStringList{"fr", "fr-Latn-FR", "fr-FR", "de"} << "de";
    QTest::newRow("English before German") << QStringList{"en-GB", "en-Latn-GB", "de"} << "";
    QTest::newRow("English alone") << QStringList{"en-US"} << "";
    QTest::newRow("the C locale") << QStringList{"C"} << "";
    QTest::newRow("an unknown language") << QStringList{"xx", "C"} << "";
    QTest::newRow("no language at all") << QStringList{} << "";
}

void LoaderTest::firstLanguageWithAFileWins()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, loaded);
    QCOMPARE(installTranslations(languages, m_files.path(), qtDir()), loaded);
    QCOMPARE(puzzleMenu(),
             loaded.isEmpty() ? QStringLiteral("&Puzzle") : QStringLiteral("&Rätsel"));
}

void LoaderTest::brokenFileGivesEnglish_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("directory"); // a folder in the file's place

    const QByteArray german = germanBytes();
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("an empty file") << QByteArray("") << false;
    QTest::newRow("not a translation") << QByteArray("[Desktop Entry]\nName=Veltrane\n") << false;
    QTest::newRow("cut short after its first bytes") << german.left(40) << false;
    QTest::newRow("cut short in the middle") << german.left(german.size() / 2) << false;
    QByteArray scrambled = german;
    for (qsizetype i = 16; i < scrambled.size(); i += 7)
        scrambled[i] = char(scrambled[i] ^ 0x5a);
    QTest::newRow("scrambled after its magic") << scrambled << false;
    QTest::newRow("a folder") << QByteArray() << true;
}

// The game's texts stay English and nothing of Qt's is loaded either; the
// game goes on, and a later, sound file still loads.
void LoaderTest::brokenFileGivesEnglish()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, directory);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("veltrane_de.qm"));
    if (directory)
        QVERIFY(QDir().mkdir(path));
    else if (!bytes.isNull())
        QVERIFY(writeFile(path, bytes));

    const QString loaded = installTranslations({"de"}, dir.path(), qtDir());
    // A scrambled file may pass QTranslator's checks; then it must still be
    // safe to look texts up in, and whatever it gives is not German.
    if (!loaded.isEmpty())
        QVERIFY(QTest::currentDataTag() == QLatin1String("scrambled after its magic"));
    QVERIFY(puzzleMenu() != QStringLiteral("&Rätsel"));
    for (const char *text : {"The Veltrane Problem (%1x%1)", "&Help", "E&xit"})
        QCoreApplication::translate("TMainForm", text); // no crash on any lookup

    QCOMPARE(installTranslations({"de"}, m_files.path(), qtDir()), QStringLiteral("de"));
    QCOMPARE(puzzleMenu(), QStringLiteral("&Rätsel"));
}

// The memos' context menus are Qt's: German with the game, English with it.
void LoaderTest::qtsOwnTextsFollowTheGame()
{
    QVERIFY2(QFileInfo::exists(QDir(qtDir()).filePath("qtbase_de.qm")),
             "Qt's German is missing: install qt6-translations-l10n");
    QCOMPARE(selectAll(), QStringLiteral("Select All"));
    QCOMPARE(installTranslations({"de"}, m_files.path(), qtDir()), QStringLiteral("de"));
    QVERIFY2(selectAll() != QStringLiteral("Select All"), qPrintable(selectAll()));
    installTranslations({"en-US"}, m_files.path(), qtDir());
    QCOMPARE(selectAll(), QStringLiteral("Select All"));
}

void LoaderTest::withoutQtsOwnFileOnlyTheGameIsTranslated()
{
    QTemporaryDir noQt;
    QCOMPARE(installTranslations({"de"}, m_files.path(), noQt.path()), QStringLiteral("de"));
    QCOMPARE(puzzleMenu(), QStringLiteral("&Rätsel"));
    QCOMPARE(selectAll(), QStringLiteral("Select All"));
}

void LoaderTest::gameBinaryFollowsTheDesktop_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("title");
    const QString german = QStringLiteral("Das Veltrane-Problem (8x8)");
    const QString english = QStringLiteral("The Veltrane Problem (8x8)");
    QTest::newRow("LANGUAGE=de") << QStringList{"LANGUAGE=de"} << german;
    QTest::newRow("LANG=de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"} << german;
    QTest::newRow("LC_MESSAGES=de_AT.UTF-8")
        << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=de_AT.UTF-8"} << german;
    QTest::newRow("LC_ALL=de_DE.UTF-8 over LANG=en_US.UTF-8")
        << QStringList{"LANG=en_US.UTF-8", "LC_ALL=de_DE.UTF-8"} << german;
    QTest::newRow("LANGUAGE=en_GB:de") << QStringList{"LANGUAGE=en_GB:de"} << english;
    QTest::newRow("an unknown language") << QStringList{"LANGUAGE=xx"} << english;
    QTest::newRow("the C locale") << QStringList{"LANG=C"} << english;
}

// The game as a player on such a desktop starts it: its title on the X
// server is in that language once its window is up.
void LoaderTest::gameBinaryFollowsTheDesktop()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, title);
    XSession session;
    if (!session.isRunning())
        QSKIP(qPrintable(session.whyNot()));
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = session.environment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess game;
    QVERIFY2(session.startUntilWindow(game, QStringLiteral(VELTRANE_BINARY), env, title),
             game.readAll().constData());
    game.kill();
    game.waitForFinished();
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    LoaderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loader.moc"
