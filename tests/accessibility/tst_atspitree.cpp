// The game seen from outside, as a screen reader sees it: the real game
// binary on an X server, and tools/dump-accessible-tree.py reading its tree
// over the AT-SPI bus and pressing a cell through the bus.
//
// Runs through tests/accessibility/atspi-session.py, which provides the X
// server and the buses and names the Python that has pyatspi.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

struct ToolRun
{
    bool finished = false;
    int exitCode = -1;
    QJsonObject dump;
    QByteArray errors;
};

using Match = std::function<bool(const QJsonObject &)>;

// The first object of the tree, depth first, that matches.
QJsonObject findNode(const QJsonObject &node, const Match &match)
{
    if (match(node))
        return node;
    for (const QJsonValue child : node.value(QStringLiteral("children")).toArray()) {
        const QJsonObject found = findNode(child.toObject(), match);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

Match roleAndName(const QString &role, const QString &name)
{
    return [role, name](const QJsonObject &node) {
        return node.value(QStringLiteral("role")).toString() == role &&
               node.value(QStringLiteral("name")).toString() == name;
    };
}

QStringList childNames(const QJsonObject &node)
{
    QStringList names;
    for (const QJsonValue child : node.value(QStringLiteral("children")).toArray())
        names << child.toObject().value(QStringLiteral("name")).toString();
    return names;
}

// "Press: Move the knight to this square".
QStringList actionsOf(const QJsonObject &node)
{
    QStringList actions;
    for (const QJsonValue action : node.value(QStringLiteral("actions")).toArray())
        actions << action.toObject().value(QStringLiteral("name")).toString() +
                       QStringLiteral(": ") +
                       action.toObject().value(QStringLiteral("description")).toString();
    return actions;
}

const QString MoveHere = QStringLiteral("Press: Move the knight to this square");
const QString TakeBackHere = QStringLiteral("Take back: Take back this move and every later one");
const QString BeenHere = QStringLiteral("Press: Nothing: the knight has been here");

} // namespace

class AtspiTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void boardIsAGridOfNamedCells();
    void cellsArePlayedThroughTheBus();

private:
    ToolRun runTool(const QStringList &arguments);

    QTemporaryDir m_home;
    QProcess m_game;
    QString m_python;
};

void AtspiTreeTest::initTestCase()
{
    m_python = qEnvironmentVariable("VELTRANE_ATSPI_PYTHON");
    QVERIFY2(!m_python.isEmpty() && qgetenv("QT_QPA_PLATFORM") == "xcb",
             "run through tests/accessibility/atspi-session.py --need-module pyatspi");
    QVERIFY(m_home.isValid());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path()); // never the player's records
    m_game.setProcessEnvironment(env);
    m_game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_game.start(QStringLiteral(VELTRANE_BINARY), {});
    QVERIFY2(m_game.waitForStarted(30000), qPrintable(m_game.errorString()));
}

void AtspiTreeTest::cleanupTestCase()
{
    if (m_game.state() == QProcess::NotRunning)
        return;
    m_game.terminate();
    if (!m_game.waitForFinished(10000)) {
        m_game.kill();
        m_game.waitForFinished(10000);
    }
}

// The tool waits, within its own time limit, for the game to show its
// window on the bus.
ToolRun AtspiTreeTest::runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(m_python, QStringList{QStringLiteral(VELTRANE_TOOLS_DIR "/dump-accessible-tree.py"),
                                     QStringLiteral("--json"), QStringLiteral("--timeout"),
                                     QStringLiteral("60")} +
                             arguments);
    ToolRun run;
    run.finished = tool.waitForFinished(90000) && tool.exitStatus() == QProcess::NormalExit;
    if (!run.finished)
        tool.kill();
    run.exitCode = tool.exitCode();
    run.errors = tool.readAllStandardError();
    run.dump = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    return run;
}

void AtspiTreeTest::boardIsAGridOfNamedCells()
{
    const ToolRun run = runTool({});
    QVERIFY2(run.finished && run.exitCode == 0, run.errors.constData());
    const QJsonObject app = run.dump.value(QStringLiteral("tree")).toObject();
    QCOMPARE(app.value(QStringLiteral("name")).toString(), QStringLiteral("Veltrane"));

    const QJsonObject frame = findNode(
        app, roleAndName(QStringLiteral("frame"), QStringLiteral("The Veltrane Problem (8x8)")));
    QVERIFY2(!frame.isEmpty(), "no main window");
    // A grid of 8 rows and 8 columns, which a screen reader does not read a
    // whole row of at a time as it would a table.
    const QJsonObject board = findNode(
        frame, roleAndName(QStringLiteral("layered pane"), QStringLiteral("Chessboard, 8 by 8")));
    QVERIFY2(!board.isEmpty(), "no board");
    QCOMPARE(board.value(QStringLiteral("rows")).toInt(), 8);
    QCOMPARE(board.value(QStringLiteral("columns")).toInt(), 8);
    QCOMPARE(board.value(QStringLiteral("description")).toString(),
             QStringLiteral("Max Knights. F1 says the board's keys."));
    const QJsonArray states = board.value(QStringLiteral("states")).toArray();
    QVERIFY(states.contains(QStringLiteral("manages-descendants")));
    QVERIFY(states.contains(QStringLiteral("focusable")));

    // Row by row, each cell says where it is and what it holds.
    QStringList expected;
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 8; ++col)
            expected << QStringLiteral("column %1, row %2, empty").arg(col).arg(row);
    QCOMPARE(childNames(board), expected);
    const QJsonObject cell = board.value(QStringLiteral("children")).toArray().at(10).toObject();
    QCOMPARE(cell.value(QStringLiteral("role")).toString(), QStringLiteral("table cell"));
    QCOMPARE(cell.value(QStringLiteral("name")).toString(),
             QStringLiteral("column 3, row 2, empty"));
    QCOMPARE(actionsOf(cell), QStringList{MoveHere});
}

// Two moves and a take-back, each a cell action over the bus; the tool waits
// for each cell to be renamed.
void AtspiTreeTest::cellsArePlayedThroughTheBus()
{
    const ToolRun run =
        runTool({QStringLiteral("--act"), QStringLiteral("column 1, row 1=Press"),
                 QStringLiteral("--act"), QStringLiteral("column 3, row 2=Press"),
                 QStringLiteral("--act"), QStringLiteral("column 5, row 1=Press"),
                 QStringLiteral("--act"), QStringLiteral("column 3, row 2=Take back")});
    QVERIFY2(run.finished && run.exitCode == 0, run.errors.constData());

    // Each action renames its own cell; with a move the cells the knight
    // can go to next are renamed too, for their onward moves. The take-back
    // also empties move 3, which the final tree shows.
    const QStringList expected = {QStringLiteral("column 1, row 1, move 1"),
                                  QStringLiteral("column 3, row 2, move 2"),
                                  QStringLiteral("column 5, row 1, move 3"),
                                  QStringLiteral("column 3, row 2, empty, 5 onward moves")};
    const QJsonArray acts = run.dump.value(QStringLiteral("acts")).toArray();
    QCOMPARE(acts.size(), expected.size());
    for (qsizetype i = 0; i < acts.size(); ++i) {
        QStringList renamed;
        for (const QJsonValue event :
             acts.at(i).toObject().value(QStringLiteral("events")).toArray()) {
            const QJsonObject e = event.toObject();
            const QString source = e.value(QStringLiteral("source")).toString();
            // The cells, not the announcement of each press beside the board.
            if (e.value(QStringLiteral("type"))
                    .toString()
                    .startsWith(QStringLiteral("object:property-change:accessible-name")) &&
                source.startsWith(QStringLiteral("column ")))
                renamed << source;
        }
        QVERIFY2(renamed.contains(expected.at(i)), qPrintable(renamed.join(QLatin1String(" | "))));
    }

    const QJsonObject tree = run.dump.value(QStringLiteral("tree")).toObject();
    const QJsonObject moved = findNode(
        tree, roleAndName(QStringLiteral("table cell"), QStringLiteral("column 1, row 1, move 1")));
    QVERIFY2(!moved.isEmpty(), "the first move is not on the board");
    QCOMPARE(actionsOf(moved), (QStringList{BeenHere, TakeBackHere}));
    for (const QString &name : {QStringLiteral("column 3, row 2, empty, 5 onward moves"),
                                QStringLiteral("column 5, row 1, empty")})
        QVERIFY2(!findNode(tree, roleAndName(QStringLiteral("table cell"), name)).isEmpty(),
                 qPrintable(name));
}

QTEST_MAIN(AtspiTreeTest)
#include "tst_atspitree.moc"
