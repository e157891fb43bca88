// Builds the Debian package with CPack and reads its control data and file list back,
// as apt would see them on a fresh system.

#include "command.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestDeb : public QObject
{
    Q_OBJECT

    QTemporaryDir output;
    QString deb;
    QString field(const QString &name);

private slots:
    void initTestCase();
    void controlFieldHasValue_data();
    void controlFieldHasValue();
    void dependsOn_data();
    void dependsOn();
    void installsTheGameUnderUsrReadableByAll();
};

QString TestDeb::field(const QString &name)
{
    const CommandResult result =
        runCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, name});
    return result.exitCode == 0 ? result.output.trimmed() : QString();
}

void TestDeb::initTestCase()
{
    QVERIFY(output.isValid());
    const CommandResult result =
        runCommand(QStringLiteral(VELTRANE_CPACK),
                   {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                    QStringLiteral(VELTRANE_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                    output.path()});
    QVERIFY2(result.ran && result.exitCode == 0, describe(QStringLiteral("cpack"), result));
    const QStringList debs = QDir(output.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    deb = QDir(output.path()).filePath(debs.first());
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
    QTest::newRow("Qt Gui, found by dpkg-shlibdeps") << "libqt6gui6";
    QTest::newRow("Qt Core, found by dpkg-shlibdeps") << "libqt6core6";
    QTest::newRow("the C++ runtime, found by dpkg-shlibdeps") << "libstdc++6";
    QTest::newRow("Qt platform plugins, only recommended by Qt Gui") << "qt6-qpa-plugins";
    QTest::newRow("the faces the texts fall back to") << "fonts-liberation";
}

void TestDeb::dependsOn()
{
    QFETCH(QString, package);
    // "libqt6core6 (>= 6.4.0), fonts-liberation" -> {libqt6core6, fonts-liberation}
    QSet<QString> declared;
    const QString depends = field(QStringLiteral("Depends"));
    for (const QString &entry : depends.split(QRegularExpression(QStringLiteral("[,|]"))))
        declared.insert(
            entry.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0));
    QVERIFY2(declared.contains(package), qPrintable(QStringLiteral("Depends: ") + depends));
}

// Every file is root's and readable by all users; only the game is executable.
// dpkg-deb --contents lists "-rwxr-xr-x root/root 12345 2024-01-01 12:00 ./usr/bin/veltrane".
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
        QStringLiteral("-rwxr-xr-x ./usr/bin/veltrane"),
        QStringLiteral("-rw-r--r-- ./usr/share/applications/veltrane.desktop"),
        QStringLiteral("-rw-r--r-- ./usr/share/metainfo/org.example.Veltrane.metainfo.xml")};
    for (int size : {32, 48, 64, 128, 256})
        expected << QStringLiteral("-rw-r--r-- ./usr/share/icons/hicolor/%1x%1/apps/veltrane.png")
                        .arg(size);
    expected.sort();
    QCOMPARE(files, expected);
}

QTEST_GUILESS_MAIN(TestDeb)
#include "tst_deb.moc"
