// The font of every kind of text the windows draw. Each asks for "MS Sans
// Serif", the face the windows were laid out for, at the character height
// the layout gives, and falls back to a face chosen because its texts fit the
// same boxes: the common sans faces are a quarter wider than that face.
#pragma once

#include <QFont>

enum class TextRole {
    MoveNumber,       // the board's move numbers, 1 to 144
    ResultLine,       // both lines of the result window
    RecordsText,      // the records window's headings, size column and records
    InstructionsMemo, // the twelve lines of each instructions page
    InstructionsTab,  // the instructions window's page tabs
    AboutBoldLine,    // the About window's product and rights lines
    AboutPlainLine,   // the About window's author line
    AboutContactLine, // the About window's mail line
    ButtonCaption,    // the bold captions of the instructions and About buttons
    DialogText,       // a dialog's own font: its other buttons and anything unset
};

QFont fontFor(TextRole role);
