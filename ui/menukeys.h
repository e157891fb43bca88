// Letters typed in an open menu.
#pragma once

class QMenu;

// A letter that marks one item of the menu runs that item, or opens its
// submenu, at once. A letter that marks several only moves the highlight to
// the next of them, round and round, so each can be reached; Enter or Right
// then runs or opens the highlighted one.
void cycleSharedMnemonics(QMenu *menu);
