// The game's texts with no fonts but those its package depends on, as on a
// fresh system where they came with the game: fontconfig is given the
// declared packages' font folders and the system's own rules, nothing else.
// Every text is proportional; the menus, which ask for no face, take
// Debian's sans face, and each dialog the face chosen for it.
//
// Run offscreen, and with VELTRANE_TEST_ON_X11 set on an X server and window
// manager of its own, where the desktop's theme gives the menus their font.

#include "gamefixture.h"
#include "xsession.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cstdio>
#include <memory>
#include <set>

namespace {

// The face fonts-dejavu-core brings: fontconfig's first choice for sans-serif.
const QString DesktopSans = QStringLiteral("DejaVu Sans");
// The face every dialog asks for after "MS Sans Serif", from fonts-liberation.
const QString DialogFace = QStringLiteral("Liberation Sans");

QStringList declaredPackages()
{
    QFile list(QStringLiteral(VELTRANE_FONT_PACKAGES_FILE));
    QStringList packages;
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return packages;
    for (const QByteArray &line : list.readAll().split('\n'))
        if (!line.isEmpty() && line.front() != '#')
            packages << QString::fromLatin1(line.trimmed());
    return packages;
}

// The files dpkg installed for `package`; empty when it is not installed.
// Read without Qt's event loop: the application does not exist yet.
QStringList packageFiles(const QString &package)
{
    const QByteArray command = "dpkg-query -L " + package.toLatin1() + " 2>/dev/null";
    QStringList files;
    FILE *out = popen(command.constData(), "r");
    if (!out)
        return files;
    char line[4096];
    while (fgets(line, sizeof line, out))
        files << QString::fromLocal8Bit(line).trimmed();
    pclose(out);
    return files;
}

bool isFontFile(const QString &path)
{
    for (const char *suffix : {".ttf", ".otf", ".ttc", ".pfb", ".pcf.gz"})
        if (path.endsWith(QLatin1String(suffix)))
            return true;
    return false;
}

// A fontconfig configuration with the declared packages' folders and the
// system's rules. The user's own fonts and a local configuration are left
// out, as they would be on a fresh system.
class DeclaredFonts
{
public:
    DeclaredFonts()
    {
        std::set<QString> folders;
        for (const QString &package : declaredPackages()) {
            const QStringList files = packageFiles(package);
            if (files.isEmpty())
                m_whyNot += package + QStringLiteral(" is not installed; ");
            for (const QString &file : files)
                if (isFontFile(file))
                    folders.insert(QFileInfo(file).path());
        }
        if (folders.empty())
            m_whyNot += QStringLiteral("no font folders declared");
        writeConfiguration(folders);
    }

    QString whyNot() const { return m_whyNot; }

private:
    void writeConfiguration(const std::set<QString> &folders)
    {
        QString config = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                                        "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n");
        for (const QString &folder : folders)
            config += QStringLiteral("  <dir>%1</dir>\n").arg(folder.toHtmlEscaped());
        config += QStringLiteral("  <cachedir>%1</cachedir>\n").arg(m_dir.filePath("cache"));
        const QDir rules(QStringLiteral("/etc/fonts/conf.d"));
        for (const QString &rule : rules.entryList({QStringLiteral("*.conf")}, QDir::Files))
            if (!rule.contains(QLatin1String("-user")) && !rule.contains(QLatin1String("-local")))
                config += QStringLiteral("  <include>%1</include>\n").arg(rules.filePath(rule));
        config += QStringLiteral("</fontconfig>\n");

        const QString path = m_dir.filePath(QStringLiteral("fonts.conf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0) {
            m_whyNot += QStringLiteral("cannot write ") + path;
            return;
        }
        qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    }

    QTemporaryDir m_dir;
    QString m_whyNot;
};

QString describe(const QWidget *w)
{
    const QFontInfo info(w->font());
    return QStringLiteral("%1 (%2): %3%4")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), info.family(),
             info.fixedPitch() ? QStringLiteral(", fixed pitch") : QString());
}

} // namespace

class DeclaredFontsTest : public QObject
{
    Q_OBJECT
public:
    DeclaredFontsTest(QString missingFonts, QString noSession)
        : m_missingFonts(std::move(missingFonts)), m_noSession(std::move(noSession))
    {
    }

private slots:
    void initTestCase();
    void everyTextIsProportional_data();
    void everyTextIsProportional();
    void menusTakeTheDesktopSans_data();
    void menusTakeTheDesktopSans();
    void dialogsTakeTheirOwnFace_data();
    void dialogsTakeTheirOwnFace();

private:
    QWidget *window(const QString &name);

    QString m_missingFonts;
    QString m_noSession;
    GameFixture m_game;
};

// A declared package that is not installed fails the test: the set-up
// installs them all. Only a missing X server or window manager skips.
void DeclaredFontsTest::initTestCase()
{
    QVERIFY2(m_missingFonts.isEmpty(), qPrintable(m_missingFonts));
    if (!m_noSession.isEmpty())
        QSKIP(qPrintable(m_noSession));
    QVERIFY(m_game.isValid());
    QVERIFY(m_game.start());
}

QWidget *DeclaredFontsTest::window(const QString &name)
{
    if (name == QLatin1String("MainForm"))
        return &m_game.form();
    return m_game.child<QWidget>(qPrintable(name));
}

void DeclaredFontsTest::everyTextIsProportional_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"MainForm", "ResultDlg", "HighDlg", "InstrDlg", "AboutBox"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The window and everything in it, menus included, whatever face each asks for.
void DeclaredFontsTest::everyTextIsProportional()
{
    QFETCH(QString, window);
    QWidget *top = this->window(window);
    QVERIFY(top);
    QList<QWidget *> widgets = top->findChildren<QWidget *>();
    widgets.prepend(top);
    for (const QWidget *w : std::as_const(widgets))
        QVERIFY2(!QFontInfo(w->font()).fixedPitch(), qPrintable(describe(w)));
}

void DeclaredFontsTest::menusTakeTheDesktopSans_data()
{
    QTest::addColumn<QString>("widget");
    QTest::newRow("the menu bar") << "MainMenu";
    QTest::newRow("the Puzzle menu") << "Puzzle1";
    QTest::newRow("the board sizes") << "cmNumOfQ";
    QTest::newRow("the Help menu") << "cmHelp";
}

void DeclaredFontsTest::menusTakeTheDesktopSans()
{
    QFETCH(QString, widget);
    const QWidget *w = m_game.child<QWidget>(qPrintable(widget));
    QVERIFY(w);
    QVERIFY2(qobject_cast<const QMenuBar *>(w) || qobject_cast<const QMenu *>(w),
             qPrintable(describe(w)));
    const QFontInfo info(w->font());
    QVERIFY2(!info.fixedPitch(), qPrintable(describe(w)));
    QCOMPARE(info.family(), DesktopSans);
}

void DeclaredFontsTest::dialogsTakeTheirOwnFace_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"ResultDlg", "HighDlg", "InstrDlg", "AboutBox"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void DeclaredFontsTest::dialogsTakeTheirOwnFace()
{
    QFETCH(QString, window);
    const QWidget *dialog = this->window(window);
    QVERIFY(dialog);
    const QFontInfo info(dialog->font());
    QVERIFY2(!info.fixedPitch(), qPrintable(describe(dialog)));
    QCOMPARE(info.family(), DialogFace);
}

int main(int argc, char *argv[])
{
    // Before anything asks fontconfig for a face.
    DeclaredFonts fonts;
    std::unique_ptr<XSession> session;
    QString noSession;
    if (qEnvironmentVariableIsSet("VELTRANE_TEST_ON_X11")) {
        session = std::make_unique<XSession>();
        if (session->isRunning())
            session->enter();
        else
            noSession = session->whyNot();
    }
    QApplication app(argc, argv);
    DeclaredFontsTest test(fonts.whyNot(), noSession);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_declaredfonts.moc"
