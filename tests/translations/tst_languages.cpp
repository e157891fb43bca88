// The game started in one language, as a desktop in that language starts
// it: CTest runs this suite once per language with LANGUAGE set, and the
// game's own loader picks the translation. Every text of the menus, the
// window titles and the dialogs must be the one the loaded translation
// gives for the game's English text, German must read as written here, the
// pseudo-translation must leave no English letter anywhere a player looks,
// and what never changes with the language (the keys, the records file)
// must not.

#include "dialogdriver.h"
#include "language.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTranslator>

using namespace veltrane;

namespace {

QString translated(const char *context, const char *english, int n = -1)
{
    return QCoreApplication::translate(context, english, nullptr, n);
}

// The language CTest asked for ("de", "pt_BR", "qps" for the pseudo-translation).
QString askedLanguage()
{
    return qEnvironmentVariable("LANGUAGE");
}

bool isPseudo()
{
    return askedLanguage() == QLatin1String("qps");
}

bool isGerman()
{
    return askedLanguage() == QLatin1String("de");
}

// What a widget shows: a label's or button's text, a memo's, a tab's
// ("tab:1"), a menu's title, or what a screen reader is told it is called.
QString shownText(const QWidget *widget, const QString &kind)
{
    if (kind == QLatin1String("accessible name"))
        return widget->accessibleName();
    if (kind.startsWith(QLatin1String("tab:")))
        return widget->findChild<QTabBar *>()->tabText(kind.mid(4).toInt());
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *menu = qobject_cast<const QMenu *>(widget))
        return menu->title();
    if (const QTextDocument *document = memoDocument(widget))
        return document->toPlainText();
    return {};
}

// Everything a player reads in `window` and its menus, and what a screen
// reader is told its controls are called, each with where it stands.
QStringList readableTexts(QWidget *window)
{
    QStringList texts = {QStringLiteral("title: ") + window->windowTitle()};
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (const QWidget *w : std::as_const(widgets)) {
        // The tab bar's scroll buttons are Qt's own, with Qt's own names.
        if (w->isHidden() || qobject_cast<const QTabBar *>(w->parentWidget()))
            continue;
        const QString where = w->objectName() + QStringLiteral(": ");
        if (const auto *tabs = qobject_cast<const QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << where + tabs->tabText(i);
        } else if (const auto *menu = qobject_cast<const QMenu *>(w)) {
            texts << where + menu->title();
        } else if (!shownText(w, {}).isEmpty()) {
            texts << where + shownText(w, {});
        }
        if (!w->accessibleName().isEmpty())
            texts << where + w->accessibleName();
    }
    if (const auto *main = qobject_cast<const QMainWindow *>(window))
        for (const QAction *action : main->findChildren<QAction *>())
            if (!action->isSeparator() && !action->text().isEmpty())
                texts << action->objectName() + QStringLiteral(": ") + action->text();
    return texts;
}

} // namespace

class LanguagesTest : public QObject
{
    Q_OBJECT
public:
    explicit LanguagesTest(QString loaded) : m_loaded(std::move(loaded)) {}

private slots:
    void init();
    void cleanup();

    void theLoaderTookTheLanguageAsked();
    void menuTexts_data();
    void menuTexts();
    void windowTitles_data();
    void windowTitles();
    void dialogTexts_data();
    void dialogTexts();
    void resultLines_data();
    void resultLines();
    void recordsLines();
    void noEnglishLeftInThePseudoTranslation();
    void theBoardSpeaksTheLoadedLanguage();
    void menuBarMnemonicsAreDistinctAndOpenTheirMenus();
    void theKeysStayTheSame();
    void theRecordsFileStaysWhereItWas();

private:
    QWidget *window(const QString &name);
    // The lines the records window showed for these records.
    QStringList shownRecords(const QByteArray &records);

    QString m_loaded;
    std::unique_ptr<GameFixture> m_game;
};

void LanguagesTest::init()
{
    m_game = std::make_unique<GameFixture>();
    QVERIFY(m_game->isValid());
}

void LanguagesTest::cleanup()
{
    m_game.reset();
}

QWidget *LanguagesTest::window(const QString &name)
{
    if (name == QLatin1String("MainForm"))
        return &m_game->form();
    return m_game->child<QWidget>(qPrintable(name));
}

// The language's file is loaded, unless it holds no translation yet (then
// the game is English, as it would be for a player).
void LanguagesTest::theLoaderTookTheLanguageAsked()
{
    if (askedLanguage().isEmpty()) {
        QCOMPARE(m_loaded, QString());
        return;
    }
    const QString file =
        QStringLiteral(VELTRANE_TRANSLATIONS_DIR "/veltrane_%1.qm").arg(askedLanguage());
    QTranslator translator;
    QVERIFY2(translator.load(file), qPrintable(file));
    QCOMPARE(m_loaded, translator.isEmpty() ? QString() : askedLanguage());
    if (isGerman() || isPseudo())
        QCOMPARE(m_loaded, askedLanguage());
}

void LanguagesTest::menuTexts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    const auto row = [](const char *item, const char *english, const char *german) {
        QTest::newRow(item) << QString::fromLatin1(item) << QString::fromLatin1(english)
                            << QString::fromUtf8(german);
    };
    row("Puzzle1", "&Puzzle", "&Rätsel");
    row("cmMaxQ", "Ma&x Knights Problem", "Ma&x-Springer-Problem");
    row("cmMinQ", "Mi&n Knights Problem", "Mi&n-Springer-Problem");
    row("cmNumOfQ", "&Chessboard dimensions", "&Schachbrettgröße");
    row("N4", "&4x4", "&4x4");
    row("N5", "&5x5", "&5x5");
    row("N6", "&6x6", "&6x6");
    row("N7", "&7x7", "&7x7");
    row("N8", "&8x8", "&8x8");
    row("N91", "&9x9", "&9x9");
    row("N101", "1&0x10", "1&0x10");
    row("N111", "1&1x11", "1&1x11");
    row("N121", "1&2x12", "1&2x12");
    row("cmClear", "&Clear", "Brett &leeren");
    row("cmExit", "E&xit", "&Beenden");
    row("cmHigh", "&Records", "&Bestenliste");
    row("cmHelp", "&Help", "&Hilfe");
    row("cmInstructions", "&Instructions", "&Anleitung");
    row("cmAbout", "&About", "Ü&ber Veltrane");
}

// Menus are found as menus (their title), items as actions (their text).
void LanguagesTest::menuTexts()
{
    QFETCH(QString, item);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QVERIFY(m_game->start());
    QString shown;
    if (const auto *menu = m_game->child<QMenu>(qPrintable(item)))
        shown = menu->title();
    else if (const QAction *action = m_game->action(qPrintable(item)))
        shown = action->text();
    else
        QFAIL("no such menu or item");
    QCOMPARE(shown, translated("TMainForm", qPrintable(english)));
    if (isGerman())
        QCOMPARE(shown, german);
}

void LanguagesTest::windowTitles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("main window") << "MainForm"
                                 << "TMainForm"
                                 << "The Veltrane Problem (%1x%1)"
                                 << "Das Veltrane-Problem (8x8)";
    QTest::newRow("result window") << "ResultDlg"
                                   << "TResultDlg"
                                   << "Veltrane Result"
                                   << "Veltrane-Ergebnis";
    QTest::newRow("records window") << "HighDlg"
                                    << "THighDlg"
                                    << "Records"
                                    << "Bestenliste";
    QTest::newRow("instructions window") << "InstrDlg"
                                         << "TInstrDlg"
                                         << "Instructions"
                                         << "Anleitung";
    QTest::newRow("About window") << "AboutBox"
                                  << "TAboutBox"
                                  << "About Veltrane"
                                  << "Über Veltrane";
}

// The board caption follows each new size in the language too.
void LanguagesTest::windowTitles()
{
    QFETCH(QString, window);
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QVERIFY(m_game->start());
    const QString title = this->window(window)->windowTitle();
    const QString expected = translated(qPrintable(context), qPrintable(english));
    if (window == QLatin1String("MainForm")) {
        QCOMPARE(title, expected.arg(8));
        m_game->action("N121")->trigger();
        QCOMPARE(this->window(window)->windowTitle(), expected.arg(12));
    } else {
        QCOMPARE(title, expected);
    }
    if (isGerman())
        QCOMPARE(title, german);
}

void LanguagesTest::dialogTexts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("kind"); // "" for the widget's own text
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german"); // empty: not checked by hand

    const auto row = [](const char *name, const char *window, const char *widget, const char *kind,
                        const char *context, const QString &english, const char *german = "") {
        QTest::newRow(name) << QString::fromLatin1(window) << QString::fromLatin1(widget)
                            << QString::fromLatin1(kind) << QString::fromLatin1(context) << english
                            << QString::fromUtf8(german);
    };
    row("result OK", "ResultDlg", "BitBtn1", "", "TResultDlg", "OK", "OK");
    row("records Max heading", "HighDlg", "Label1", "", "THighDlg", "Max Knights", "Max-Springer");
    row("records Min heading", "HighDlg", "Label2", "", "THighDlg", "Min Knights", "Min-Springer");
    row("records OK", "HighDlg", "OKBtn", "", "THighDlg", "OK");
    row("records Max list's name", "HighDlg", "MaxMemo", "accessible name", "AccessibleNames",
        "Max Knights records", "Bestenliste Max-Springer");
    row("records Min list's name", "HighDlg", "MinMemo", "accessible name", "AccessibleNames",
        "Min Knights records");
    row("instructions Max tab", "InstrDlg", "TabbedNotebook1", "tab:0", "TInstrDlg", "Max Knights",
        "Max-Springer");
    row("instructions Min tab", "InstrDlg", "TabbedNotebook1", "tab:1", "TInstrDlg", "Min Knights");
    row("instructions Max page", "InstrDlg", "Memo1", "", "TInstrDlg",
        MaxInstructions.join(QLatin1Char('\n')));
    row("instructions Min page", "InstrDlg", "Memo2", "", "TInstrDlg",
        MinInstructions.join(QLatin1Char('\n')));
    row("instructions Max page's name", "InstrDlg", "Memo1", "accessible name", "AccessibleNames",
        "Max Knights instructions", "Anleitung Max-Springer");
    row("instructions Min page's name", "InstrDlg", "Memo2", "accessible name", "AccessibleNames",
        "Min Knights instructions");
    row("instructions OK", "InstrDlg", "OKBtn", "", "TInstrDlg", "OK");
    row("instructions Cancel", "InstrDlg", "CancelBtn", "", "TInstrDlg", "Cancel", "Abbrechen");
    row("About product line", "AboutBox", "ProductName", "", "TAboutBox", "The Veltrane Problem",
        "Das Veltrane-Problem");
    row("About author line", "AboutBox", "AuthorLine", "", "TAboutBox",
        "Written by the Veltrane authors");
    row("About rights line", "AboutBox", "RightsLine", "", "TAboutBox",
        "Copyright (C) 2026 The Veltrane authors");
    row("About contact line", "AboutBox", "ContactLine", "", "TAboutBox",
        "Mail: veltrane@example.org", "E-Mail: veltrane@example.org");
    row("About contact line's name", "AboutBox", "ContactLine", "accessible name", "TAboutBox",
        "Mail address: veltrane@example.org");
    row("About OK", "AboutBox", "OKButton", "", "TAboutBox", "OK");
}

void LanguagesTest::dialogTexts()
{
    QFETCH(QString, window);
    QFETCH(QString, widget);
    QFETCH(QString, kind);
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QVERIFY(m_game->start());
    const QWidget *w = this->window(window)->findChild<QWidget *>(widget);
    QVERIFY(w);
    const QString shown = shownText(w, kind);
    QCOMPARE(shown, translated(qPrintable(context), english.toUtf8().constData()));
    if (isGerman() && !german.isEmpty())
        QCOMPARE(shown, german);
    // Orca reads a dialog's lines of three words or more; the contact line
    // is given a spoken name of three words so that it is read.
    if (kind == QLatin1String("accessible name") && widget == QLatin1String("ContactLine"))
        QVERIFY2(shown.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3, qPrintable(shown));
}

void LanguagesTest::resultLines_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<Squares>("squares");
    QTest::addColumn<QString>("score"); // the English source of the first line
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("verdict"); // and of the second
    QTest::addColumn<int>("best");        // its number, -1 for none
    QTest::addColumn<QStringList>("german");

    const char *newRecord = "This is a NEW High Score!";
    QTest::newRow("Max walk of 15, a new record")
        << int(MaxPuzzle) << QByteArray() << LongWalk4 << "You made %n moves with your Knight!"
        << 15 << newRecord << -1
        << QStringList{"Sie haben mit Ihrem Springer 15 Züge gemacht!",
                       "Das ist ein NEUER Rekord!"};
    QTest::newRow("Max walk of 15, tied")
        << int(MaxPuzzle) << recordBytes({{0, 15}}) << LongWalk4
        << "You made %n moves with your Knight!" << 15 << "You tied your previous High Score!" << -1
        << QStringList{};
    QTest::newRow("Max walk of 4 below a record of 15")
        << int(MaxPuzzle) << recordBytes({{0, 15}}) << ShortWalk4
        << "You made %n moves with your Knight!" << 4
        << "This isn't a new record. High Score is %n." << 15
        << QStringList{"Sie haben mit Ihrem Springer 4 Züge gemacht!",
                       "Kein neuer Rekord. Der Rekord liegt bei 15 Zügen."};
    QTest::newRow("Min cover of 4, a new record")
        << int(MinPuzzle) << QByteArray() << Cover4 << "You placed %n Knights on the Chessboard"
        << 4 << newRecord << -1
        << QStringList{"Sie haben 4 Springer auf das Schachbrett gesetzt",
                       "Das ist ein NEUER Rekord!"};
    // Plural forms differ for 1, 2 and 5 in Polish and Russian.
    for (int best : {1, 2, 3}) {
        QStringList german;
        if (best == 1)
            german = QStringList{"Sie haben 4 Springer auf das Schachbrett gesetzt",
                                 "Kein neuer Rekord. Die Bestleistung liegt bei 1 Springer."};
        QTest::addRow("Min cover of 4 above a best of %d", best)
            << int(MinPuzzle) << recordBytes({{RecordCount / 2, best}}) << Cover4
            << "You placed %n Knights on the Chessboard" << 4
            << "This isn't a new record. Best Score is %n." << best << german;
    }
}

// The result window as a finish on the 4x4 board shows it.
void LanguagesTest::resultLines()
{
    QFETCH(int, puzzle);
    QFETCH(QByteArray, records);
    QFETCH(Squares, squares);
    QFETCH(QString, score);
    QFETCH(int, count);
    QFETCH(QString, verdict);
    QFETCH(int, best);
    QFETCH(QStringList, german);
    if (!records.isEmpty())
        QVERIFY(m_game->writeRecords(records));
    QVERIFY(m_game->start());
    m_game->choose(PuzzleKind(puzzle), 4);
    QDialog *dlg = m_game->child<QDialog>("ResultDlg");
    QStringList shown;
    WhenShown closer(dlg, [&] {
        shown = {dlg->findChild<QLabel *>("Label1")->text(),
                 dlg->findChild<QLabel *>("Label2")->text()};
        dlg->accept();
    });
    m_game->play(squares);
    QVERIFY(closer.fired());
    QCOMPARE(shown, QStringList({translated("ResultLines", qPrintable(score), count),
                                 translated("ResultLines", qPrintable(verdict), best)}));
    if (isGerman() && !german.isEmpty())
        QCOMPARE(shown, german);
}

QStringList LanguagesTest::shownRecords(const QByteArray &records)
{
    QStringList lines;
    if (!m_game->writeRecords(records) || !m_game->start())
        return lines;
    QDialog *dlg = m_game->child<QDialog>("HighDlg");
    WhenShown closer(dlg, [&] {
        for (const char *memo : {"MaxMemo", "MinMemo"})
            lines << dlg->findChild<QPlainTextEdit *>(memo)->toPlainText().split(QLatin1Char('\n'));
        dlg->accept();
    });
    m_game->action("cmHigh")->trigger();
    return lines;
}

// Each kind of line, and knight counts whose plural forms differ in Polish
// and Russian (1, 2, 5, 22).
void LanguagesTest::recordsLines()
{
    const QByteArray records = recordBytes({{0, 15}, {1, 25}, {9, 1}, {10, 2}, {11, 5}, {12, 22}});
    const QStringList shown = shownRecords(records);
    QCOMPARE(shown.size(), 18);
    const QString notSolved = translated("RecordsListing", "Not Solved");
    QStringList expected = {translated("RecordsListing", "%1 / %2").arg(15).arg(16),
                            translated("RecordsListing", "Solved!!!")};
    for (int size = 6; size <= 12; ++size)
        expected << notSolved;
    for (int knights : {1, 2, 5, 22})
        expected << translated("RecordsListing", "%n Knights", knights);
    for (int size = 8; size <= 12; ++size)
        expected << notSolved;
    QCOMPARE(shown, expected);
    if (isGerman()) {
        QCOMPARE(shown.mid(0, 3), QStringList({"15 / 16", "Gelöst!!!", "Ungelöst"}));
        QCOMPARE(shown.mid(9, 4),
                 QStringList({"1 Springer", "2 Springer", "5 Springer", "22 Springer"}));
    }
}

// Under the pseudo-translation every letter a player sees is accented or a
// look-alike: an English letter left shows a text that skipped tr(), or one
// put together from pieces outside it.
void LanguagesTest::noEnglishLeftInThePseudoTranslation()
{
    if (!isPseudo())
        QSKIP("only under the pseudo-translation");
    QVERIFY(m_game->writeRecords(recordBytes({{0, 15}, {1, 25}, {9, 3}})));
    QVERIFY(m_game->start());
    QStringList texts;
    // The records window and the result window show what they are given:
    // both are looked at while they show lines of each kind.
    QDialog *high = m_game->child<QDialog>("HighDlg");
    WhenShown closeRecords(high, [&] {
        texts << readableTexts(high);
        high->accept();
    });
    m_game->action("cmHigh")->trigger();
    QVERIFY(closeRecords.fired());
    m_game->choose(MaxPuzzle, 4);
    QDialog *result = m_game->child<QDialog>("ResultDlg");
    WhenShown closeResult(result, [&] {
        texts << readableTexts(result);
        result->accept();
    });
    m_game->play(ShortWalk4);
    QVERIFY(closeResult.fired());
    for (const char *name : {"MainForm", "InstrDlg", "AboutBox"})
        texts << readableTexts(window(QString::fromLatin1(name)));

    static const QRegularExpression english(QStringLiteral("[A-Za-z]"));
    QStringList untranslated;
    for (const QString &text : std::as_const(texts))
        if (text.section(QStringLiteral(": "), 1).contains(english))
            untranslated << text;
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

// What the board says to a screen reader comes from the loaded translation
// too: its name and its squares'.
void LanguagesTest::theBoardSpeaksTheLoadedLanguage()
{
    QVERIFY(m_game->start());
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(m_game->board());
    QVERIFY(board);
    const QString name = board->text(QAccessible::Name);
    QCOMPARE(name, translated("Speech", "Chessboard, %1 by %1").arg(8));
    const QString square = translated("Speech", "column %1, row %2").arg(1).arg(1);
    const QString cell = board->child(0)->text(QAccessible::Name);
    QCOMPARE(cell, translated("Speech", "%1, empty").arg(square));
    static const QRegularExpression english(QStringLiteral("[A-Za-z]"));
    if (isPseudo())
        QVERIFY2(!name.contains(english) && !cell.contains(english),
                 qPrintable(name + QLatin1String(" | ") + cell));
}

// Alt and the marked letter of each menu bar entry open that menu (or, for
// Records, its window); no two entries share a letter in any language.
void LanguagesTest::menuBarMnemonicsAreDistinctAndOpenTheirMenus()
{
    QVERIFY(m_game->start());
    QStringList letters;
    for (const QAction *entry : m_game->child<QMenuBar>("MainMenu")->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(entry->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(entry->text() + " has no marked letter"));
        letters << mnemonic.toString();
    }
    QCOMPARE(letters.size(), 3);
    letters.removeDuplicates();
    QVERIFY2(letters.size() == 3, qPrintable(letters.join(' ')));

    // The letter may be any the language writes with: it is typed with its
    // text, as a keyboard of that language would type it.
    const auto typeMnemonic = [this](const QString &caption) {
        const QKeyCombination key = QKeySequence::mnemonic(caption)[0];
        QTest::sendKeyEvent(QTest::Click, &m_game->form(), key.key(),
                            QString(QChar(char16_t(key.key()))).toLower(), key.keyboardModifiers());
    };
    for (const char *name : {"Puzzle1", "cmHelp"}) {
        auto *menu = m_game->child<QMenu>(name);
        typeMnemonic(menu->title());
        QTRY_VERIFY2(menu->isVisible(), name);
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
    }
    QDialog *high = m_game->child<QDialog>("HighDlg");
    WhenShown closer(high, [&] { high->accept(); });
    typeMnemonic(m_game->action("cmHigh")->text());
    QTRY_VERIFY(closer.fired());
}

// The board's keys and F2 are keys, not words: the same in every language.
void LanguagesTest::theKeysStayTheSame()
{
    QVERIFY(m_game->start());
    TPaintBox *board = m_game->board();
    QTRY_VERIFY(board->hasFocus());
    QTest::keyClick(board, Qt::Key_N);
    QTest::keyClick(board, Qt::Key_Space);
    QCOMPARE(int(m_game->puzzle().PlacedCount()), 1);
    QTest::keyClick(board, Qt::Key_N);
    QTest::keyClick(board, Qt::Key_Return);
    QCOMPARE(int(m_game->puzzle().PlacedCount()), 2);
    QTest::keyClick(board, Qt::Key_Home);
    QTest::keyClick(board, Qt::Key_Backspace);
    QCOMPARE(int(m_game->puzzle().PlacedCount()), 1);
    QTest::keyClick(&m_game->form(), Qt::Key_F2);
    QCOMPARE(int(m_game->puzzle().PlacedCount()), 0);
}

// The file keeps its name and place, and the game its name, whatever the
// language.
void LanguagesTest::theRecordsFileStaysWhereItWas()
{
    QVERIFY(m_game->start());
    QCOMPARE(m_game->recordsPath(), m_game->dataHome() + QStringLiteral("/Veltrane/VELTRANE.INI"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Veltrane"));
    QCOMPARE(m_game->form().windowIconText(), QStringLiteral("Veltrane"));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    LanguagesTest test(installDesktopLanguage());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_languages.moc"
