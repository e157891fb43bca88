// What screen readers are told beyond Qt's own interfaces: the board (see
// boardaccessible.h), pictures that are only decoration, and names for the
// text windows so each text says what it is.
#pragma once

#include "engine.h"

class QPlainTextEdit;
class QWidget;

// Installs the factory for the board's and the decorative pictures'
// interfaces. Call after QApplication and before any window is built;
// calling it again changes nothing.
void installAccessibleFactory();

// A widget that says nothing: assistive technology is given blank space
// with no name, which screen readers pass over. Call before the widget is
// first shown.
void markDecorative(QWidget *widget);

// Offers a line of a window's message, which the focused button already
// describes, as a paragraph: screen readers read it where it stands (Orca's
// flat review), but do not read it out again, as they would a label, when
// the window opens. Call before the widget is first shown.
void offerAsParagraph(QWidget *line);

// Offers a records memo as a list named "Max Knights records" whose items
// are its lines with their board sizes ("8 by 8: 15 / 64"), each where it
// stands on the screen; the up and down arrows go from line to line and
// the line reached is the focus. The column of sizes beside it says
// nothing and takes no focus. Call once, when the window is built.
void offerRecordsAsLines(QPlainTextEdit *memo, QPlainTextEdit *sizes, veltrane::PuzzleKind puzzle);
// After the memo was refilled: the list has new lines.
void recordsRefilled(QPlainTextEdit *memo);

// "Max Knights instructions", "Min Knights instructions".
void nameInstructionsMemo(QWidget *memo, veltrane::PuzzleKind puzzle);
