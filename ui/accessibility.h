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
void InstallAccessibleFactory();

// A picture that says nothing: assistive technology is given blank space
// with no name, which screen readers pass over. Call before the widget is
// first shown.
void MarkDecorative(QWidget *widget);

// Names a records memo "Max Knights records" and describes it line by line
// with each board size ("Max Knights, 8 by 8: 15 / 64"). Call after every
// refill: the description is made from the memo's nine lines.
void DescribeRecordsMemo(QPlainTextEdit *memo, veltrane::PuzzleKind puzzle);

// "Max Knights instructions", "Min Knights instructions".
void NameInstructionsMemo(QPlainTextEdit *memo, veltrane::PuzzleKind puzzle);
