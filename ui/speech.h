// Every word the game says about the board to assistive technology alone,
// and never draws: the board's names and announcements, its answers to the
// keys that tell the position, and the result window's lines as spoken.
//
// Each is a whole sentence, or a whole phrase, with numbered places for its
// numbers and squares, so that a translation can order its words as its
// language does. A counted noun is written out for 1 and 0 as well, so the
// English is right with no translation loaded.
#pragma once

#include "engine.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <vector>

namespace veltrane {
struct Verdict;
}

class Speech
{
    Q_DECLARE_TR_FUNCTIONS(Speech)

public:
    // "Max Knights", "Min Knights".
    static QString puzzleName(veltrane::PuzzleKind puzzle);

    // The board. "Chessboard, 8 by 8"; its description, "Max Knights. F1
    // says the board's keys."; and the keys themselves.
    static QString boardName(int size);
    static QString boardDescription(veltrane::PuzzleKind puzzle);
    static QString keysHelp();

    // "column 3, row 5".
    static QString place(veltrane::Square square);
    // A square as its cell is named: "column 3, row 5, move 12", "column 2,
    // row 1, threatened by 2 knights", and in Max Knights, where the knight
    // can go next, its onward moves: "column 3, row 2, empty, 3 onward moves".
    static QString squareName(const veltrane::Puzzle &puzzle, veltrane::Square square);
    // The same as a sentence, when the cursor is asked for where it already is.
    static QString squareAgain(const veltrane::Puzzle &puzzle, veltrane::Square square);
    // "3 onward moves", "1 onward move", "no onward move".
    static QString onwardMoves(int count);

    // What a press did, with the puzzle as it stands after it: "Move 12,
    // column 3, row 5.", "Knight placed, column 2, row 3. 3 squares left to
    // cover.", "Not a knight move.", "Threatened by the knight on column 1,
    // row 1.", "Taken back to move 7, knight on column 4, row 2.". A move
    // that ends the walk or a knight that covers the board says so. Empty
    // for a middle press, which the game leaves unremarked.
    static QString press(const veltrane::Puzzle &puzzle, veltrane::MouseButton button,
                         veltrane::Square square, const veltrane::PressEffect &effect);
    // N with no square where a press does something: "No move left."
    static QString noLiveSquare(const veltrane::Puzzle &puzzle);
    // A new board: "Min Knights, 5 by 5."
    static QString newBoard(const veltrane::Puzzle &puzzle);

    // M: the squares the digits go to, numbered. Max Knights: "2 moves. 1:
    // column 2, row 3, 2 onward moves. 2: column 3, row 2, no onward move.";
    // Min Knights: "2 squares left to cover. 1: column 4, row 4. 2: ...".
    // On an empty board, that any square will do.
    static QString candidates(const veltrane::Puzzle &puzzle,
                              const std::vector<veltrane::Square> &squares);
    // A digit beyond the squares M numbers: "Only 2 moves."
    static QString noSuchCandidate(const veltrane::Puzzle &puzzle, int count);
    // S: "Move 12, 52 squares left. Knight on column 3, row 5, with 4
    // moves."; "3 knights placed. 40 squares left to cover."
    static QString state(const veltrane::Puzzle &puzzle);
    // F: the squares not visited, or not covered, row by row: "2 squares
    // left. row 1: column 7. row 3: column 2."
    static QString freeSquares(const veltrane::Puzzle &puzzle);

    // The result window's lines as spoken sentences, each ending before the
    // next begins, and the two of them as one text.
    static QString resultLine(const QString &line);
    static QString resultLines(const veltrane::Verdict &verdict);

    // The cells' actions.
    static QString takeBackAction();
    static QString takeBackDescription();
    static QString pressDescription(const veltrane::PressEffect &press);

private:
    static QString sentence(const QString &text);
    static QString sentences(const QString &first, const QString &second);
    static QString squaresLeft(int count);
    static QString squaresLeftToCover(int count);
    static QString refusal(const veltrane::Puzzle &puzzle, veltrane::MouseButton button,
                           veltrane::Square square, const veltrane::PressEffect &effect);
    static QString endOfWalk(const veltrane::Puzzle &puzzle);
    static QString solvedWith(int knights);
    static QString rowOfSquares(int row, const QList<int> &columns, int size);
    static QString listOf(const QStringList &squares);
};
