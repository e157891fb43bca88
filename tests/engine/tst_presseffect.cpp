// What a press would do, asked before it is made: the answer for every kind
// of press in both puzzles, that asking changes nothing, and that the press
// then does exactly what was answered.
#include "enginetest.h"

#include <QTest>

using namespace veltrane;

// Two data-driven tests hold whatPressDoes() against play(). The first replays a list of presses,
// asks about one more, compares the answer with the expected kind, reason and number, then plays
// that press and checks the board against the same answer. The second takes no expected values: it
// tries each button on each square of a 5x5 position and requires answer and play to agree on
// whether anything happens. Presses and answers travel through test tables, so their types are
// registered as metatypes.
Q_DECLARE_METATYPE(veltrane::PressKind)
Q_DECLARE_METATYPE(veltrane::Refusal)

namespace {

struct Press
{
    MouseButton button;
    Square square;
};
using Presses = QList<Press>;

Press left(Square s)
{
    return {MouseButton::Left, s};
}

Press right(Square s)
{
    return {MouseButton::Right, s};
}

Press middle(Square s)
{
    return {MouseButton::Middle, s};
}

// Order matters in Max, where the nth press of a legal walk gets the number n; in Min the same
// list simply places knights.
Presses lefts(const Squares &squares)
{
    Presses out;
    for (const Square &s : squares)
        out.append(left(s));
    return out;
}

} // namespace

// These stand outside the unnamed namespace because the macro specialises a Qt template at global
// scope, and before the first addColumn or QFETCH that needs them.
Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(Presses)

class TestPressEffect : public QObject
{
    Q_OBJECT

private slots:
    void answerFollowsTheRules_data();
    void answerFollowsTheRules();
    void everySquareOfAPositionIsAnsweredAsPlayed_data();
    void everySquareOfAPositionIsAnsweredAsPlayed();
};

void TestPressEffect::answerFollowsTheRules_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("size");
    QTest::addColumn<Presses>("before");
    QTest::addColumn<Press>("press");
    QTest::addColumn<PressKind>("kind");
    QTest::addColumn<Refusal>("reason");
    // The number's meaning depends on the answer: the move number to be written, the number
    // already on a visited square or on the one taken back, or how many knights threaten the
    // square. It is 0 where none of these applies.
    QTest::addColumn<int>("number");

    // Kept as int because a row's values must have exactly the type of their column; the test
    // casts back to PuzzleKind.
    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    // Numbers the squares 1, 2 and 3 and leaves the knight on (5, 1), from where (4, 3) is one
    // column and two rows away and so would be move 4.
    const Presses walk = lefts({{1, 1}, {3, 2}, {5, 1}});
    // 12x12: (1, 1) ends the walk with both its knight squares visited.
    const Presses boxedIn = lefts({{2, 3}, {4, 4}, {3, 2}, {1, 1}});

    QTest::newRow("Max: the first square may be anywhere")
        << max << 8 << Presses{} << left({7, 2}) << PressKind::Move << Refusal::None << 1;
    QTest::newRow("Max: a knight move is the next move")
        << max << 8 << walk << left({4, 3}) << PressKind::Move << Refusal::None << 4;
    QTest::newRow("Max: after a first move to (1,1), (2,2) is no knight move")
        << max << 8 << lefts({{1, 1}}) << left({2, 2}) << PressKind::Nothing
        << Refusal::NotAKnightMove << 0;
    QTest::newRow("Max: a square of the walk is already visited")
        << max << 8 << walk << left({3, 2}) << PressKind::Nothing << Refusal::AlreadyVisited << 2;
    QTest::newRow("Max: the knight's own square is already visited")
        << max << 8 << walk << left({5, 1}) << PressKind::Nothing << Refusal::AlreadyVisited << 3;
    QTest::newRow("Max: right on a square of the walk takes back to it")
        << max << 8 << walk << right({3, 2}) << PressKind::TakeBack << Refusal::None << 2;
    QTest::newRow("Max: right on the knight takes back one move")
        << max << 8 << walk << right({5, 1}) << PressKind::TakeBack << Refusal::None << 3;
    QTest::newRow("Max: right on an unvisited square does nothing")
        << max << 8 << walk << right({4, 3}) << PressKind::Nothing << Refusal::OtherButton << 0;
    QTest::newRow("Max: middle on the walk does nothing")
        << max << 8 << walk << middle({3, 2}) << PressKind::Nothing << Refusal::OtherButton << 0;
    QTest::newRow("Max: middle on a knight move does nothing")
        << max << 8 << walk << middle({4, 3}) << PressKind::Nothing << Refusal::OtherButton << 0;
    QTest::newRow("Max: after the end no square is a move")
        << max << 12 << boxedIn << left({12, 12}) << PressKind::Nothing << Refusal::NotAKnightMove
        << 0;
    // (3, 2) was the third of four moves, so the answer is 3 and two moves remain once it is
    // played.
    QTest::newRow("Max: after the end a take-back still works")
        << max << 12 << boxedIn << right({3, 2}) << PressKind::TakeBack << Refusal::None << 3;

    // (1, 1) and (1, 3) both threaten (3, 2); (1, 1) alone threatens (2, 3).
    const Presses knights = lefts({{1, 1}, {1, 3}});
    QTest::newRow("Min: an empty square takes a knight")
        << min << 6 << knights << left({6, 6}) << PressKind::PlaceKnight << Refusal::None << 0;
    QTest::newRow("Min: a knight is removed")
        << min << 6 << knights << left({1, 3}) << PressKind::RemoveKnight << Refusal::None << 0;
    QTest::newRow("Min: threatened by one knight")
        << min << 6 << knights << left({2, 3}) << PressKind::Nothing << Refusal::Threatened << 1;
    QTest::newRow("Min: threatened by two knights")
        << min << 6 << knights << left({3, 2}) << PressKind::Nothing << Refusal::Threatened << 2;
    QTest::newRow("Min: right on a knight does nothing")
        << min << 6 << knights << right({1, 3}) << PressKind::Nothing << Refusal::OtherButton << 0;
    QTest::newRow("Min: middle on an empty square does nothing")
        << min << 6 << knights << middle({6, 6}) << PressKind::Nothing << Refusal::OtherButton << 0;
}

// The answer, and that asking changed nothing: the press then does what it
// said.
void TestPressEffect::answerFollowsTheRules()
{
    QFETCH(int, puzzle);
    QFETCH(int, size);
    QFETCH(Presses, before);
    QFETCH(Press, press);
    QFETCH(PressKind, kind);
    QFETCH(Refusal, reason);
    QFETCH(int, number);

    Puzzle p;
    p.SelectPuzzle(PuzzleKind(puzzle));
    p.SetBoardSize(std::uint8_t(size));
    for (const Press &b : before)
        p.play(b.button, b.square);
    // Snapshots taken after the setup presses and before the question, so that any difference
    // below comes from asking.
    const Puzzle::Cells board = p.Board();
    const int placed = p.PlacedCount();

    // Installed only now, so the setup presses are not in the log and an empty take() speaks for
    // the question alone.
    ReportLog reported(p);
    const PressEffect effect = p.whatPressDoes(press.button, press.square);
    QCOMPARE(effect.Kind, kind);
    QCOMPARE(effect.Reason, reason);
    QCOMPARE(int(effect.Number), number);
    QVERIFY(reported.take().isEmpty());
    QCOMPARE(p.Board(), board);
    QCOMPARE(int(p.PlacedCount()), placed);

    const ClickOutcome outcome = p.play(press.button, press.square);
    QCOMPARE(outcome.Effect, effect);
    // Compares two truth values, so it fails both when a refused press changes something and when
    // a promised effect is ignored.
    QCOMPARE(outcome.Kind == OutcomeKind::Ignored, kind == PressKind::Nothing);
    // Checks the board itself rather than the returned outcome. A take-back removes the named move
    // and all later ones: right on (3, 2) in the three-move walk answers 2 and leaves 1 placed.
    switch (kind) {
    case PressKind::Move: QCOMPARE(int(p.cell(press.square)), number); break;
    case PressKind::TakeBack: QCOMPARE(int(p.PlacedCount()), number - 1); break;
    case PressKind::PlaceKnight: QCOMPARE(int(p.cell(press.square)), 1); break;
    case PressKind::RemoveKnight: QCOMPARE(int(p.cell(press.square)), 0); break;
    case PressKind::Nothing: QCOMPARE(p.Board(), board); break;
    }
}

void TestPressEffect::everySquareOfAPositionIsAnsweredAsPlayed_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<Squares>("walk");

    QTest::newRow("Max Knights, empty 5x5") << int(MaxPuzzle) << Squares{};
    // Each square is a knight move from the one before, so all six are placed and the knight ends
    // on (2, 5).
    QTest::newRow("Max Knights, a walk of 6 on 5x5")
        << int(MaxPuzzle) << Squares{{3, 3}, {1, 2}, {3, 1}, {5, 2}, {4, 4}, {2, 5}};
    // None of the three threatens another, so each can be placed.
    QTest::newRow("Min Knights, three knights on 5x5")
        << int(MinPuzzle) << Squares{{1, 1}, {3, 3}, {5, 1}};
}

// Every button on every square of one position, each played on a copy of
// it: the press does something exactly where the answer says so.
void TestPressEffect::everySquareOfAPositionIsAnsweredAsPlayed()
{
    QFETCH(int, puzzle);
    QFETCH(Squares, walk);

    Puzzle start;
    start.SelectPuzzle(PuzzleKind(puzzle));
    start.SetBoardSize(5);
    for (const Square &s : walk)
        leftClick(start, s);
    // Captured once from the played-out puzzle; the loops only read it.
    Puzzle::Position position;
    position.size = 5;
    position.mode = PuzzleKind(puzzle);
    position.board = start.Board();
    position.current = currentSquare(start);

    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        for (const Square &s : allSquares(5)) {
            // A fresh puzzle for each of the 75 presses (3 buttons, 25 squares), so that one press
            // cannot alter the position the next is judged on.
            Puzzle p(position);
            const PressEffect effect = p.whatPressDoes(button, s);
            const bool changed = p.play(button, s).Kind != OutcomeKind::Ignored;
            QVERIFY2(changed == (effect.Kind != PressKind::Nothing), qPrintable(squaresText({s})));
            // A reason other than None must come with every refusal and with no press that works.
            QVERIFY2((effect.Reason == Refusal::None) == changed, qPrintable(squaresText({s})));
        }
}

// No application object is created, as the tests need neither an event loop nor a window.
QTEST_APPLESS_MAIN(TestPressEffect)
#include "tst_presseffect.moc"
