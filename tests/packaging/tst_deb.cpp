// Builds the Debian package with CPack and reads it back as apt and a distribution's checks
// would see it: control data, files, lintian, hardening, and the same bytes on a second build.

#include "command.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString PackagedGame = QStringLiteral("usr/games/veltrane");

// "a (>= 1), b | c" -> {a, b, c}
QSet<QString> packageNames(const QString &relationField)
{
    QSet<QString> names;
    for (const QString &entry : relationField.split(QRegularExpression(QStringLiteral("[,|]"))))
        names.insert(
            entry.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0));
    return names;
}

QByteArray sha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

bool haveProgram(const QString &name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

} // namespace

class TestDeb : public QObject
{
    Q_OBJECT

    QTemporaryDir output;
    QTemporaryDir unpacked; // the package's files, as dpkg would put them under /
    QString deb;
    qint64 firstBuildEnded = 0;

    QString field(const QString &name);
    QString packaged(const QString &relative) const { return unpacked.filePath(relative); }
    static QString buildPackage(const QString &directory, QByteArray *failure);

private slots:
    void initTestCase();
    void controlFieldHasValue_data();
    void controlFieldHasValue();
    void dependsOn_data();
    void dependsOn();
    void doesNotDependOn_data();
    void doesNotDependOn();
    void installsTheGameUnderUsrReadableByAll();
    void desktopEntryRunsThePackagedGame();
    void lintianFindsNoErrorOrWarning();
    void packagedGameIsHardenedAndStripped_data();
    void packagedGameIsHardenedAndStripped();
    void hardeningCheckPasses();
    void everyUnitIsCompiledWithStackChecks();
    void fileTimesAreTheLastCommits();
    void secondBuildGivesTheSameBytes();
};

QString TestDeb::field(const QString &name)
{
    const CommandResult result =
        runCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, name});
    return result.exitCode == 0 ? result.output.trimmed() : QString();
}

// The path of the one .deb CPack wrote into directory, or empty with *failure set.
QString TestDeb::buildPackage(const QString &directory, QByteArray *failure)
{
    const CommandResult result = runCommand(
        QStringLiteral(VELTRANE_CPACK),
        {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
         QStringLiteral(VELTRANE_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), directory});
    if (!result.ran || result.exitCode != 0) {
        *failure = describe(QStringLiteral("cpack"), result);
        return {};
    }
    const QStringList debs = QDir(directory).entryList({QStringLiteral("*.deb")}, QDir::Files);
    if (debs.size() != 1) {
        *failure = "cpack wrote " + QByteArray::number(debs.size()) + " packages";
        return {};
    }
    return QDir(directory).filePath(debs.first());
}

void TestDeb::initTestCase()
{
    QVERIFY(output.isValid());
    QVERIFY(unpacked.isValid());
    QByteArray failure;
    deb = buildPackage(output.path(), &failure);
    QVERIFY2(!deb.isEmpty(), failure.constData());
    firstBuildEnded = QDateTime::currentSecsSinceEpoch();

    const CommandResult extracted =
        runCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, unpacked.path()});
    QVERIFY2(extracted.exitCode == 0, describe(QStringLiteral("dpkg-deb -x"), extracted));
}

void TestDeb::controlFieldHasValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("package name") << "Package"
                                  << "veltrane";
    QTest::newRow("version of the project") << "Version" << VELTRANE_VERSION;
    QTest::newRow("listed among games") << "Section"
                                        << "games";
    QTest::newRow("maintainer") << "Maintainer"
                                << "Veltrane authors <veltrane@example.org>";
    // Without the first a Wayland session runs the game through XWayland, or not at all;
    // without the second what Qt draws for the game stays English.
    QTest::newRow("Qt's Wayland plugin and Qt's translations recommended")
        << "Recommends"
        << "qt6-wayland, qt6-translations-l10n";
}

void TestDeb::controlFieldHasValue()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(field(name), value);
}

void TestDeb::dependsOn_data()
{
    QTest::addColumn<QString>("package");
    QTest::newRow("Qt Widgets, found by dpkg-shlibdeps") << "libqt6widgets6";
    QTest::newRow("Qt Gui with the X11 platform plugin, found by dpkg-shlibdeps") << "libqt6gui6";
    QTest::newRow("Qt Core, found by dpkg-shlibdeps") << "libqt6core6";
    QTest::newRow("the C++ runtime, found by dpkg-shlibdeps") << "libstdc++6";
    for (const QString &font : packageNames(QStringLiteral(VELTRANE_FONT_PACKAGES)))
        QTest::addRow("font package %s", qPrintable(font)) << font;
}

void TestDeb::dependsOn()
{
    QFETCH(QString, package);
    const QString depends = field(QStringLiteral("Depends"));
    QVERIFY2(packageNames(depends).contains(package),
             qPrintable(QStringLiteral("Depends: ") + depends));
}

void TestDeb::doesNotDependOn_data()
{
    QTest::addColumn<QString>("package");
    // On Debian 12 it holds only the VNC and tuio plugins and pulls in Qt Network.
    QTest::newRow("Qt's extra platform plugins") << "qt6-qpa-plugins";
}

void TestDeb::doesNotDependOn()
{
    QFETCH(QString, package);
    const QString depends = field(QStringLiteral("Depends"));
    QVERIFY2(!depends.isEmpty(), "no Depends field");
    QVERIFY2(!packageNames(depends).contains(package),
             qPrintable(QStringLiteral("Depends: ") + depends));
}

// Every file is root's and readable by all users; only the game is executable.
// dpkg-deb --contents lists "-rwxr-xr-x root/root 12345 2024-01-01 12:00 ./usr/games/veltrane".
void TestDeb::installsTheGameUnderUsrReadableByAll()
{
    const CommandResult result =
        runCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
    QVERIFY2(result.exitCode == 0, describe(QStringLiteral("dpkg-deb"), result));

    QStringList files;
    for (const QString &line : result.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        QVERIFY2(columns.size() >= 6, qPrintable(line));
        QVERIFY2(columns.at(1) == QLatin1String("root/root"), qPrintable(line));
        if (!columns.at(0).startsWith(QLatin1Char('d')))
            files << columns.at(0) + QLatin1Char(' ') + columns.last();
    }
    files.sort();

    QStringList expected = {
        QStringLiteral("-rwxr-xr-x ./usr/games/veltrane"),
        QStringLiteral("-rw-r--r-- ./usr/share/applications/veltrane.desktop"),
        QStringLiteral("-rw-r--r-- ./usr/share/doc/veltrane/changelog.gz"),
        QStringLiteral("-rw-r--r-- ./usr/share/doc/veltrane/copyright"),
        QStringLiteral("-rw-r--r-- ./usr/share/lintian/overrides/veltrane"),
        QStringLiteral("-rw-r--r-- ./usr/share/man/man6/veltrane.6.gz"),
        QStringLiteral("-rw-r--r-- ./usr/share/metainfo/org.example.Veltrane.metainfo.xml")};
    for (int size : {32, 48, 64, 128, 256})
        expected << QStringLiteral("-rw-r--r-- ./usr/share/icons/hicolor/%1x%1/apps/veltrane.png")
                        .arg(size);
    for (const QString &language : QStringLiteral(VELTRANE_LANGUAGES).split(QLatin1Char(',')))
        expected << QStringLiteral("-rw-r--r-- ./usr/" VELTRANE_INSTALL_TRANSLATIONSDIR
                                   "/veltrane_%1.qm")
                        .arg(language);
    expected.sort();
    QCOMPARE(files, expected);
}

// /usr/games is not on every PATH (root's, some sessions'), so the launcher names it in full.
void TestDeb::desktopEntryRunsThePackagedGame()
{
    const QString entry = packaged(QStringLiteral("usr/share/applications/veltrane.desktop"));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("Exec=/") + PackagedGame), qPrintable(lines.join('\n')));
    QVERIFY(QFileInfo(packaged(PackagedGame)).isExecutable());

    const CommandResult validated = runCommand(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY2(validated.ran && validated.exitCode == 0 && validated.output.trimmed().isEmpty(),
             describe(QStringLiteral("desktop-file-validate"), validated));
}

// What a distribution checks a package with. Info and pedantic tags are shown too; the ones
// that are right to keep are overridden in packaging/lintian-overrides, which says why.
void TestDeb::lintianFindsNoErrorOrWarning()
{
    if (!VELTRANE_SHIPPED_BUILD)
        QSKIP("a Debug or sanitizer build's package is not one to ship: lint the build/ one");
    if (!haveProgram(QStringLiteral("lintian")))
        QSKIP("lintian is not installed (scripts/install-deps.sh --tests installs it)");
    const CommandResult result =
        runCommand(QStringLiteral("lintian"),
                   {QStringLiteral("--pedantic"), QStringLiteral("--display-info"),
                    QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb});
    QVERIFY2(result.ran && result.exitCode == 0, describe(QStringLiteral("lintian"), result));
    // Lintian prints tags as "E: package: tag ..."; its own notes (running as root) are not tags.
    static const QRegularExpression errorOrWarning(QStringLiteral("^[EW]: "),
                                                   QRegularExpression::MultilineOption);
    QVERIFY2(!result.output.contains(errorOrWarning), describe(QStringLiteral("lintian"), result));
}

void TestDeb::packagedGameIsHardenedAndStripped_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("fromHardening"); // false: the packaging's stripping
    const QString readelf = QStringLiteral("readelf");
    QTest::newRow("position-independent: an ELF file of type DYN")
        << readelf << QStringList{QStringLiteral("-hW")} << QStringLiteral("Type:\\s+DYN") << true
        << true;
    QTest::newRow("relocations read-only after start-up (RELRO)")
        << readelf << QStringList{QStringLiteral("-lW")} << QStringLiteral("\\bGNU_RELRO\\b")
        << true << true;
    QTest::newRow("every symbol bound at start-up (BIND_NOW)")
        << readelf << QStringList{QStringLiteral("-dW")}
        << QStringLiteral("\\(FLAGS\\)\\s+BIND_NOW|\\(FLAGS_1\\).*\\bNOW\\b") << true << true;
    QTest::newRow("stack protector") << QStringLiteral("nm") << QStringList{QStringLiteral("-D")}
                                     << QStringLiteral("\\b__stack_chk_fail\\b") << true << true;
    QTest::newRow("no compiler version notes (.comment)")
        << readelf << QStringList{QStringLiteral("-SW")} << QStringLiteral("\\s\\.comment\\s")
        << false << false;
    QTest::newRow("no .note section") << readelf << QStringList{QStringLiteral("-SW")}
                                      << QStringLiteral("\\s\\.note\\s") << false << false;
}

void TestDeb::packagedGameIsHardenedAndStripped()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, pattern);
    QFETCH(bool, present);
    QFETCH(bool, fromHardening);
    if (fromHardening && !VELTRANE_SHIPPED_BUILD)
        QSKIP("Debug and sanitizer builds are not hardened: cmake/BuildFlags.cmake says why");
    const CommandResult result = runCommand(program, arguments << packaged(PackagedGame));
    QVERIFY2(result.ran && result.exitCode == 0, describe(program, result));
    const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
    QVERIFY2(result.output.contains(expression) == present, describe(program, result));
}

// devscripts' checker, less two of its checks:
// - control flow protection (-fcf-protection) is not among Debian 12's flags;
// - fortified calls: the only libc functions with a fortified variant that the game calls are
//   the memcpy and memset families, from the C++ library's copies and fills of run-time sizes,
//   which can never be checked at compile time. Lintian leaves these six out of its own check
//   for that reason (its data file binaries/hardened-functions); here any other unfortified
//   function fails.
void TestDeb::hardeningCheckPasses()
{
    if (!VELTRANE_SHIPPED_BUILD)
        QSKIP("Debug and sanitizer builds are not hardened: cmake/BuildFlags.cmake says why");
    if (!haveProgram(QStringLiteral("hardening-check")))
        QSKIP("hardening-check is not installed (scripts/install-deps.sh --tests installs it)");
    const QString program = QStringLiteral("hardening-check");
    const QString binary = packaged(PackagedGame);

    const CommandResult checked = runCommand(
        program, {QStringLiteral("--nocfprotection"), QStringLiteral("--nofortify"), binary});
    QVERIFY2(checked.ran && checked.exitCode == 0, describe(program, checked));

    const CommandResult verbose = runCommand(program, {QStringLiteral("--verbose"), binary});
    QVERIFY2(verbose.ran, describe(program, verbose));
    static const QSet<QString> uncheckable = {
        QStringLiteral("memcpy"),  QStringLiteral("memmove"),  QStringLiteral("memset"),
        QStringLiteral("wmemcpy"), QStringLiteral("wmemmove"), QStringLiteral("wmemset")};
    static const QRegularExpression unprotected(QStringLiteral("^\\s*unprotected: (\\S+)$"),
                                                QRegularExpression::MultilineOption);
    for (auto it = unprotected.globalMatch(verbose.output); it.hasNext();) {
        const QString function = it.next().captured(1);
        QVERIFY2(uncheckable.contains(function),
                 qPrintable(function + QStringLiteral(" is not fortified:\n") + verbose.output));
    }
}

// What the stripped binary cannot show: stack clash probes are only emitted into functions
// with large frames, which the game may not have. The unstripped build records each
// compile unit's options in its debug information.
void TestDeb::everyUnitIsCompiledWithStackChecks()
{
    if (!VELTRANE_SHIPPED_BUILD)
        QSKIP("Debug and sanitizer builds are not hardened: cmake/BuildFlags.cmake says why");
    const CommandResult result =
        runCommand(QStringLiteral("readelf"), {QStringLiteral("-p"), QStringLiteral(".debug_str"),
                                               QStringLiteral(VELTRANE_BUILD_DIR "/veltrane")});
    QVERIFY2(result.ran && result.exitCode == 0, describe(QStringLiteral("readelf"), result));
    if (result.output.contains(QStringLiteral("does not exist")))
        QSKIP("a build without debug information (Release) keeps no record of its options");
    // "[     0]  GNU C++20 12.2.0 -mtune=generic ... -fstack-protector-strong ..."
    const QStringList producers =
        result.output.split(QLatin1Char('\n')).filter(QStringLiteral("GNU C++"));
    QVERIFY2(!producers.isEmpty(), "no compile unit named in the debug information");
    for (const QString &producer : producers) {
        QVERIFY2(producer.contains(QStringLiteral(" -fstack-protector-strong")),
                 qPrintable(producer));
        QVERIFY2(producer.contains(QStringLiteral(" -fstack-clash-protection")),
                 qPrintable(producer));
    }
}

// The time of every file is that of the last commit, unless the builder chose one.
void TestDeb::fileTimesAreTheLastCommits()
{
    qint64 expected = qEnvironmentVariableIntValue("SOURCE_DATE_EPOCH");
    if (expected == 0) {
        const CommandResult git = runCommand(
            QStringLiteral("git"),
            {QStringLiteral("-C"), QStringLiteral(VELTRANE_SOURCE_DIR), QStringLiteral("log"),
             QStringLiteral("-1"), QStringLiteral("--format=%ct")});
        if (git.exitCode != 0)
            QSKIP("not a git checkout: the package takes the changelog's time instead");
        expected = git.output.trimmed().toLongLong();
    }
    QVERIFY(expected > 0);
    for (const QString &file : {PackagedGame, QStringLiteral("usr/share/doc/veltrane/changelog.gz"),
                                QStringLiteral("usr/share/man/man6/veltrane.6.gz")}) {
        const QDateTime modified = QFileInfo(packaged(file)).lastModified();
        QVERIFY2(
            modified.toSecsSinceEpoch() == expected,
            qPrintable(file + QStringLiteral(" dated ") + modified.toUTC().toString(Qt::ISODate)));
    }
}

// Built again once the clock has moved on, so that every time taken from the clock differs.
void TestDeb::secondBuildGivesTheSameBytes()
{
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentSecsSinceEpoch() > firstBuildEnded, 5000);
    QTemporaryDir again;
    QVERIFY(again.isValid());
    QByteArray failure;
    const QString second = buildPackage(again.path(), &failure);
    QVERIFY2(!second.isEmpty(), failure.constData());
    QCOMPARE(QFileInfo(second).fileName(), QFileInfo(deb).fileName());
    QCOMPARE(sha256(second), sha256(deb));
}

QTEST_GUILESS_MAIN(TestDeb)
#include "tst_deb.moc"
