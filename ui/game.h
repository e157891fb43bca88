// The game of one run: its puzzle and its records, and the main window that
// shows and keeps them. Built in that order and taken down the other way,
// so the puzzle and the records outlive every widget that follows them.
#pragma once

#include "engine.h"
#include "main.h"
#include "records.h"

struct Game
{
    veltrane::Puzzle puzzle;
    veltrane::RecordsStore records;
    TMainForm MainForm{puzzle, records}; // loads the records as it is built
};
