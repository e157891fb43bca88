// `cmake --install` into a throw-away prefix, then checks what a desktop would find there:
// the game, its launcher entry, its icons, its AppStream data and its manual; and that the
// uninstall target takes it all away again.

#include "app.h"
#include "command.h"
#include "xsession.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

// Runs the install step once into a temporary prefix, then has the tests inspect the result in
// three ways: by parsing the files, by passing them to outside validators and by starting the
// game. The path constants are relative, so the same names serve for the expected file list, for
// the shared prefix and for the second prefix of the uninstall test. The reading helpers return
// empty values when a file cannot be read, which makes the comparisons in the tests fail. Slots
// ending in _data fill a table, and QtTest runs the matching slot once per row.
const QString BinDir = QStringLiteral(VELTRANE_INSTALL_BINDIR);
const QString DataDir = QStringLiteral(VELTRANE_INSTALL_DATADIR);
const QString DesktopEntry = DataDir + QStringLiteral("/applications/veltrane.desktop");
const QString Metainfo = DataDir + QStringLiteral("/metainfo/org.example.Veltrane.metainfo.xml");
const QString ManualPage =
    QStringLiteral(VELTRANE_INSTALL_MANDIR) + QStringLiteral("/man6/veltrane.6.gz");
const QString DocDir = DataDir + QStringLiteral("/doc/veltrane");
const QString Changelog = DocDir + QStringLiteral("/changelog.gz");
const QString Copyright = DocDir + QStringLiteral("/copyright");

// The game's .qm files, one per language.
QStringList translationFiles()
{
    QStringList files;
    // With "de,fr" this yields veltrane_de.qm and veltrane_fr.qm. Empty parts are not skipped, so
    // a stray comma in the list would add the name "veltrane_.qm" and break the comparison with
    // the installed files.
    for (const QString &language : QStringLiteral(VELTRANE_LANGUAGES).split(QLatin1Char(',')))
        files << QStringLiteral(VELTRANE_INSTALL_TRANSLATIONSDIR "/veltrane_%1.qm").arg(language);
    return files;
}

// One arg() call replaces both %1 markers, so iconPath(48) ends in
// "/icons/hicolor/48x48/apps/veltrane.png". The path stays relative to the prefix.
QString iconPath(int size)
{
    return DataDir + QStringLiteral("/icons/hicolor/%1x%1/apps/veltrane.png").arg(size);
}

// The keys of the [Desktop Entry] group; other groups (actions) are not read.
QMap<QString, QString> readDesktopEntry(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty map. Looking up a key then yields an empty string, which
    // the caller's comparison reports.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QString> keys;
    QString group;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Only a bracket at the start of the line opens a group, so a translated key such as
        // "Name[de]=X" is still read as a key, separate from "Name". The split is at the first
        // equals sign: "Exec=a=b" gives the key "Exec" and the value "a=b". A repeated key keeps
        // its last value.
        if (line.startsWith(QLatin1Char('[')))
            group = line;
        else if (group == QLatin1String("[Desktop Entry]") && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0).trimmed(),
                        line.section(QLatin1Char('='), 1).trimmed());
    }
    return keys;
}

// A field stays empty when its element is absent or the file cannot be opened.
struct MetainfoFacts
{
    QString id;
    QString launchable;
    QString binary;
    QString newestRelease; // releases are listed newest first
};

// Matches elements by name at whatever depth they occur. A repeated id, launchable or binary
// overwrites the earlier one, while for releases the first version found is kept.
MetainfoFacts readMetainfo(const QString &path)
{
    QFile file(path);
    MetainfoFacts facts;
    if (!file.open(QIODevice::ReadOnly))
        return facts;
    QXmlStreamReader xml(&file);
    // atEnd() also becomes true on a parse error, so malformed XML ends the loop and leaves the
    // facts collected up to that point.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        // The emptiness test is what picks the newest release: with 1.2 listed above 1.1, the
        // second element no longer matches this branch and 1.2 stays.
        if (name == QLatin1String("release") && facts.newestRelease.isEmpty())
            facts.newestRelease = xml.attributes().value(QLatin1String("version")).toString();
        else if (name == QLatin1String("id"))
            facts.id = xml.readElementText();
        else if (name == QLatin1String("launchable"))
            facts.launchable = xml.readElementText();
        else if (name == QLatin1String("binary"))
            facts.binary = xml.readElementText();
    }
    return facts;
}

// Every file and directory under root, relative to it, sorted.
QStringList treeBelow(const QString &root)
{
    QStringList entries;
    // Directories are listed as entries of their own, so an empty one left behind still shows up.
    // Hidden names are included for the same reason.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order, and two listings can be compared only once both are sorted.
    entries.sort();
    return entries;
}

// Copies what the build directory already holds and builds nothing itself. The --prefix option
// overrides the prefix chosen at configure time, so one build can be installed into several
// places.
CommandResult install(const QString &prefix)
{
    return runCommand(QStringLiteral(VELTRANE_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(VELTRANE_BUILD_DIR),
                       QStringLiteral("--prefix"), prefix});
}

// Decompresses to standard output and leaves the installed file as it is. A failed run and an
// empty document both come back as an empty string, so callers must check for content.
QString gunzip(const QString &path)
{
    const CommandResult result = runCommand(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    return result.exitCode == 0 ? result.output : QString();
}

} // namespace

// The prefix member lives as long as the test object, so every slot sees the same installation,
// and the directory is deleted along with the object. Tests that read it must not change it.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir prefix;
    // The argument has to be relative: QTemporaryDir::filePath() refuses an absolute path and
    // returns an empty string.
    QString installed(const QString &relative) const { return prefix.filePath(relative); }

private slots:
    // QtTest calls this slot before the others, and skips them if it fails. The rest run in the
    // order declared here.
    void initTestCase();
    void installsOnlyTheGameAndItsDesktopFiles();
    void iconIsInstalledAtEachSize_data();
    void iconIsInstalledAtEachSize();
    void validatorAcceptsInstalledFile_data();
    void validatorAcceptsInstalledFile();
    void desktopEntryLaunchesTheGame_data();
    void desktopEntryLaunchesTheGame();
    void desktopEntryIsTheOneTheGameNames();
    void metainfoNamesTheInstalledFiles();
    void installedGameStarts_data();
    void installedGameStarts();
    void docIsCompressedTheSameEveryTime_data();
    void docIsCompressedTheSameEveryTime();
    void manualPageHasSection_data();
    void manualPageHasSection();
    void manualPageNamesTheRecordsFile();
    void copyrightIsMachineReadableMit();
    void uninstallRemovesWhatInstallAdded();
};

void TestInstall::initTestCase()
{
    QVERIFY(prefix.isValid());
    const CommandResult result = install(prefix.path());
    QVERIFY2(result.ran && result.exitCode == 0,
             describe(QStringLiteral("cmake --install"), result));
}

// Tests, tools, the static libraries and the pseudo-translation of the build must stay out
// of the install, and so must the package's own files (the game in games/, the lintian
// overrides).
void TestInstall::installsOnlyTheGameAndItsDesktopFiles()
{
    // The complete list: six single files, five icons and one translation per language, so two
    // languages make 13 entries. A newly installed file has to be added here too.
    QStringList expected = {BinDir + QStringLiteral("/veltrane"),
                            DesktopEntry,
                            Metainfo,
                            ManualPage,
                            Changelog,
                            Copyright};
    for (int size : {32, 48, 64, 128, 256})
        expected << iconPath(size);
    expected << translationFiles();
    expected.sort();

    QStringList found;
    QDirIterator it(prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(prefix.path()).relativeFilePath(it.next());
    found.sort();

    // Comparing whole lists catches an extra file as well as a missing one. Directories are not
    // part of this comparison.
    QCOMPARE(found, expected);
    // The list compares names only, so the permission to execute needs a check of its own.
    QVERIFY(QFileInfo(installed(BinDir + QStringLiteral("/veltrane"))).isExecutable());
}

void TestInstall::iconIsInstalledAtEachSize_data()
{
    // These sizes repeat the ones in the expected file list above; a new size belongs in both
    // places.
    QTest::addColumn<int>("size");
    QTest::newRow("32x32, the window icon") << 32;
    QTest::newRow("48x48") << 48;
    QTest::newRow("64x64") << 64;
    QTest::newRow("128x128") << 128;
    QTest::newRow("256x256, the largest launcher size") << 256;
}

void TestInstall::iconIsInstalledAtEachSize()
{
    QFETCH(int, size);
    const QString path = installed(iconPath(size));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // QImage recognises other formats by their content too, so a correct size alone would not
    // prove that this is a PNG. The length is given explicitly to compare exactly the eight
    // signature bytes.
    QVERIFY2(file.peek(8) == QByteArray("\x89PNG\r\n\x1a\n", 8), "not a PNG file");
    // A file that cannot be decoded gives a null image of size 0x0, which the size comparison then
    // rejects.
    const QImage image(path);
    QCOMPARE(image.size(), QSize(size, size));
}

void TestInstall::validatorAcceptsInstalledFile_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("desktop-file-validate, desktop entry")
        << QStringLiteral("desktop-file-validate") << QStringList() << DesktopEntry;
    QTest::newRow("appstreamcli, metainfo")
        << QStringLiteral("appstreamcli")
        << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                       QStringLiteral("--pedantic")}
        << Metainfo;
}

// Both validators exit 0 on hints; appstreamcli fails on warnings by itself, and
// desktop-file-validate prints nothing at all for a clean file.
void TestInstall::validatorAcceptsInstalledFile()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    // The path goes last, after the options of the row. It is resolved here because the table
    // holds only the path relative to the prefix.
    const CommandResult result = runCommand(program, arguments << installed(file));
    QVERIFY2(result.ran && result.exitCode == 0, describe(program, result));
    if (program == QLatin1String("desktop-file-validate"))
        QVERIFY2(result.output.trimmed().isEmpty(), describe(program, result));
}

void TestInstall::desktopEntryLaunchesTheGame_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("is an application") << "Type"
                                       << "Application";
    QTest::newRow("shows the game's name") << "Name"
                                           << "Veltrane";
    // The whole value is compared, so an argument or a directory added to Exec would fail this
    // row.
    QTest::newRow("runs the installed binary by name") << "Exec"
                                                       << "veltrane";
    QTest::newRow("shows the installed icon by name") << "Icon"
                                                      << "veltrane";
    QTest::newRow("opens no terminal") << "Terminal"
                                       << "false";
    // The list is compared as one string, which makes the order and the closing semicolon count.
    QTest::newRow("is listed among logic games") << "Categories"
                                                 << "Game;LogicGame;";
}

void TestInstall::desktopEntryLaunchesTheGame()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(readDesktopEntry(installed(DesktopEntry)).value(key), value);
}

// The window system matches running windows to their launcher by this name.
void TestInstall::desktopEntryIsTheOneTheGameNames()
{
    // The desktop file name is a property of the application object, so the game's own setup has
    // to run before it is read. Qt keeps it without the suffix, which is why ".desktop" is
    // appended.
    setUpApplication();
    QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
             QFileInfo(DesktopEntry).fileName());
}

void TestInstall::metainfoNamesTheInstalledFiles()
{
    const MetainfoFacts facts = readMetainfo(installed(Metainfo));
    // The file must be named after the id inside it: "org.example.Veltrane" gives
    // org.example.Veltrane.metainfo.xml.
    QCOMPARE(facts.id + QStringLiteral(".metainfo.xml"), QFileInfo(Metainfo).fileName());
    QCOMPARE(facts.launchable, QFileInfo(DesktopEntry).fileName());
    QCOMPARE(facts.binary, QStringLiteral("veltrane"));
    // Raising the version of the build without putting a matching release entry first in the
    // metainfo fails here.
    QCOMPARE(facts.newestRelease, QStringLiteral(VELTRANE_VERSION));
}

void TestInstall::installedGameStarts_data()
{
    QTest::addColumn<QString>("language"); // LANGUAGE, as the desktop sets it
    QTest::addColumn<QString>("title");
    QTest::newRow("in English") << ""
                                << "The Veltrane Problem (8x8)";
    // The installed game finds its translations from where it is.
    QTest::newRow("on a German desktop") << "de"
                                         << "Das Veltrane-Problem (8x8)";
}

// The game has no command line: it is started as the launcher would, on an X
// server with a window manager, and must be up once its main window shows,
// with its records file kept inside the test's own directory.
void TestInstall::installedGameStarts()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    // Declared before the game's process, so it is destroyed after it. If a check below returns
    // early, QProcess kills the game while the session still exists.
    XSession session;
    if (!session.isRunning())
        QSKIP(qPrintable(session.whyNot()));
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = session.environment();
    // HOME and the XDG directories all point into the temporary directory, so the run neither
    // reads nor changes the files of the user who starts the tests.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("LANGUAGE"), language);

    QProcess game;
    QVERIFY2(
        session.startUntilWindow(game, installed(BinDir + QStringLiteral("/veltrane")), env, title),
        qPrintable(game.errorString() + QLatin1Char(' ') + game.readAll()));
    // Follows from XDG_DATA_HOME being set to "data" above. The check comes before the game is
    // told to end, so the file must exist while it is still running.
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("data/Veltrane/VELTRANE.INI"))));
    // Asks the game to end with SIGTERM and allows it ten seconds. Only the ending is checked, not
    // the exit code.
    game.terminate();
    QVERIFY(game.waitForFinished(10'000));
}

void TestInstall::docIsCompressedTheSameEveryTime_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("manual page") << ManualPage;
    QTest::newRow("changelog") << Changelog;
}

// gzip -9n: a gzip header (RFC 1952) with no file name (flag 0x08), no time (bytes 4 to 7)
// and the flag of the slowest, best compression (2 in byte 8), which lintian asks for.
void TestInstall::docIsCompressedTheSameEveryTime()
{
    QFETCH(QString, file);
    QFile gz(installed(file));
    QVERIFY2(gz.open(QIODevice::ReadOnly), qPrintable(gz.fileName()));
    const QByteArray header = gz.read(10);
    // The checks below index into the header, so a shorter file has to be caught first.
    QCOMPARE(header.size(), 10);
    QCOMPARE(header.left(3), QByteArray("\x1f\x8b\x08", 3));
    // Only the file name bit is tested; the other flag bits may have any value.
    QCOMPARE(header.at(3) & 0x08, 0);
    QCOMPARE(header.mid(4, 4), QByteArray(4, '\0'));
    QCOMPARE(int(header.at(8)), 2);
    // A correct header says nothing about the data after it, so the file is also decompressed in
    // full.
    QVERIFY(!gunzip(gz.fileName()).isEmpty());
}

void TestInstall::manualPageHasSection_data()
{
    QTest::addColumn<QString>("heading");
    QTest::newRow("name and one-line summary") << "NAME";
    QTest::newRow("how to start it") << "SYNOPSIS";
    QTest::newRow("the puzzles and the mouse") << "DESCRIPTION";
    QTest::newRow("the records file") << "FILES";
    QTest::newRow("where to read on") << "SEE ALSO";
}

void TestInstall::manualPageHasSection()
{
    QFETCH(QString, heading);
    const QString page = gunzip(installed(ManualPage));
    // The newlines on both sides make this match a whole line: "NAME" is not satisfied by a longer
    // heading that merely begins with it.
    QVERIFY2(page.contains(QStringLiteral("\n.SH ") + heading + QLatin1Char('\n')),
             qPrintable(page));
    // The title line names section 6, the games, and this version.
    QVERIFY2(page.startsWith(QStringLiteral(".TH VELTRANE 6 ")), qPrintable(page.left(80)));
    // Looks at the first line alone, so a version mentioned further down the page does not count.
    QVERIFY2(page.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral(VELTRANE_VERSION)),
             qPrintable(page.left(80)));
}

void TestInstall::manualPageNamesTheRecordsFile()
{
    const QString page = gunzip(installed(ManualPage));
    // Cuts out the body of one section: the first call drops everything up to the FILES heading,
    // the second stops at the next heading. From "\n.SH FILES\nA\n.SH SEE ALSO\nB" this leaves
    // "A". Without a FILES heading the result is empty and both checks fail.
    const QString files =
        page.section(QStringLiteral("\n.SH FILES\n"), 1).section(QStringLiteral("\n.SH "), 0, 0);
    QVERIFY2(files.contains(QStringLiteral("~/.local/share/Veltrane/VELTRANE.INI")),
             qPrintable(page));
    QVERIFY2(files.contains(QStringLiteral("XDG_DATA_HOME")), qPrintable(files));
}

// Machine-readable (DEP-5), and the MIT licence's own words, which must ship with the game.
void TestInstall::copyrightIsMachineReadableMit()
{
    QFile copyright(installed(Copyright));
    QVERIFY(copyright.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(copyright.readAll());
    QVERIFY(text.startsWith(QStringLiteral(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    QVERIFY(text.contains(QStringLiteral("\nCopyright: 2026 The Veltrane authors\n")));
    QVERIFY(text.contains(QStringLiteral("\nLicense: Expat\n Permission is hereby granted")));

    // The expected wording is read from the source tree's own licence file, so the two texts
    // cannot drift apart unnoticed.
    QFile licence(QStringLiteral(VELTRANE_SOURCE_DIR "/LICENSE"));
    QVERIFY(licence.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString mit = QString::fromUtf8(licence.readAll());
    QVERIFY(mit.contains(QStringLiteral("Copyright (c) 2026 The Veltrane authors\n")));
    // The permission text, line by line, as the copyright file indents it.
    const QString permission = mit.section(QStringLiteral("\n\n"), 2);
    for (const QString &line : permission.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(text.contains(QStringLiteral("\n ") + line + QLatin1Char('\n')), qPrintable(line));
}

// Into a prefix that already has a launcher of another program and an empty manual
// directory: uninstalling leaves exactly those behind, and removes every directory the
// install made.
void TestInstall::uninstallRemovesWhatInstallAdded()
{
    // A directory of its own, because uninstalling from the shared prefix would take away the
    // files the other tests read.
    QTemporaryDir other;
    QVERIFY(other.isValid());
    const QDir root(other.path());
    QVERIFY(root.mkpath(DataDir + QStringLiteral("/applications")));
    QVERIFY(root.mkpath(QStringLiteral(VELTRANE_INSTALL_MANDIR) + QStringLiteral("/man6")));
    QFile foreign(root.filePath(DataDir + QStringLiteral("/applications/other.desktop")));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.close();
    // Taken after the foreign files are in place and before the install, so it is exactly the
    // state the uninstall has to restore.
    const QStringList before = treeBelow(root.path());

    // This local result hides the member function of the same name, so paths in this test are
    // built with root.filePath().
    const CommandResult installed = install(root.path());
    QVERIFY2(installed.ran && installed.exitCode == 0,
             describe(QStringLiteral("cmake --install"), installed));
    // Without this check, an install that put nothing here would leave the tree unchanged and let
    // the final comparison pass.
    QVERIFY(QFileInfo::exists(root.filePath(BinDir + QStringLiteral("/veltrane"))));

    // The command names no prefix, only the build directory. The install just above must therefore
    // be the latest one made from that build directory.
    const CommandResult removed =
        runCommand(QStringLiteral(VELTRANE_CMAKE),
                   {QStringLiteral("--build"), QStringLiteral(VELTRANE_BUILD_DIR),
                    QStringLiteral("--target"), QStringLiteral("uninstall")});
    QVERIFY2(removed.ran && removed.exitCode == 0, describe(QStringLiteral("uninstall"), removed));
    QCOMPARE(treeBelow(root.path()), before);
}

// Supplies main() with the application object that the desktop name test relies on. The moc
// include after it is needed because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestInstall)
#include "tst_install.moc"
