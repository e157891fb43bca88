// `cmake --install` into a throw-away prefix, then checks what a desktop would find there:
// the game, its launcher entry, its icons and its AppStream data.

#include "app.h"
#include "command.h"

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

const QString BinDir = QStringLiteral(VELTRANE_INSTALL_BINDIR);
const QString DataDir = QStringLiteral(VELTRANE_INSTALL_DATADIR);
const QString DesktopEntry = DataDir + QStringLiteral("/applications/veltrane.desktop");
const QString Metainfo = DataDir + QStringLiteral("/metainfo/org.example.Veltrane.metainfo.xml");

QString iconPath(int size)
{
    return DataDir + QStringLiteral("/icons/hicolor/%1x%1/apps/veltrane.png").arg(size);
}

// The keys of the [Desktop Entry] group; other groups (actions) are not read.
QMap<QString, QString> readDesktopEntry(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QString> keys;
    QString group;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            group = line;
        else if (group == QLatin1String("[Desktop Entry]") && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0).trimmed(),
                        line.section(QLatin1Char('='), 1).trimmed());
    }
    return keys;
}

struct MetainfoFacts
{
    QString id;
    QString launchable;
    QString binary;
    QString newestRelease; // releases are listed newest first
};

MetainfoFacts readMetainfo(const QString &path)
{
    QFile file(path);
    MetainfoFacts facts;
    if (!file.open(QIODevice::ReadOnly))
        return facts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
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

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir prefix;
    QString installed(const QString &relative) const { return prefix.filePath(relative); }

private slots:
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
    void installedGameStarts();
};

void TestInstall::initTestCase()
{
    QVERIFY(prefix.isValid());
    const CommandResult result =
        runCommand(QStringLiteral(VELTRANE_CMAKE),
                   {QStringLiteral("--install"), QStringLiteral(VELTRANE_BUILD_DIR),
                    QStringLiteral("--prefix"), prefix.path()});
    QVERIFY2(result.ran && result.exitCode == 0,
             describe(QStringLiteral("cmake --install"), result));
}

// Tests, tools and the static libraries of the build must stay out of the install.
void TestInstall::installsOnlyTheGameAndItsDesktopFiles()
{
    QStringList expected = {BinDir + QStringLiteral("/veltrane"), DesktopEntry, Metainfo};
    for (int size : {32, 48, 64, 128, 256})
        expected << iconPath(size);
    expected.sort();

    QStringList found;
    QDirIterator it(prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(prefix.path()).relativeFilePath(it.next());
    found.sort();

    QCOMPARE(found, expected);
    QVERIFY(QFileInfo(installed(BinDir + QStringLiteral("/veltrane"))).isExecutable());
}

void TestInstall::iconIsInstalledAtEachSize_data()
{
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
    QVERIFY2(file.peek(8) == QByteArray("\x89PNG\r\n\x1a\n", 8), "not a PNG file");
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
        << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net")} << Metainfo;
}

// Both validators exit 0 on hints; appstreamcli fails on warnings by itself, and
// desktop-file-validate prints nothing at all for a clean file.
void TestInstall::validatorAcceptsInstalledFile()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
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
    QTest::newRow("runs the installed binary by name") << "Exec"
                                                       << "veltrane";
    QTest::newRow("shows the installed icon by name") << "Icon"
                                                      << "veltrane";
    QTest::newRow("opens no terminal") << "Terminal"
                                       << "false";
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
    SetUpApplication();
    QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
             QFileInfo(DesktopEntry).fileName());
}

void TestInstall::metainfoNamesTheInstalledFiles()
{
    const MetainfoFacts facts = readMetainfo(installed(Metainfo));
    QCOMPARE(facts.id + QStringLiteral(".metainfo.xml"), QFileInfo(Metainfo).fileName());
    QCOMPARE(facts.launchable, QFileInfo(DesktopEntry).fileName());
    QCOMPARE(facts.binary, QStringLiteral("veltrane"));
    QCOMPARE(facts.newestRelease, QStringLiteral(VELTRANE_VERSION));
}

// The game has no command line: it is started as the launcher would and must still be up
// after a moment, with its records file kept inside the test's own directory.
void TestInstall::installedGameStarts()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));

    QProcess game;
    game.setProcessEnvironment(env);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(installed(BinDir + QStringLiteral("/veltrane")), {});
    QVERIFY2(game.waitForStarted(), qPrintable(game.errorString()));
    const bool ended = game.waitForFinished(2000);
    QVERIFY2(!ended, game.readAll().constData());
    game.terminate();
    QVERIFY(game.waitForFinished(10'000));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
