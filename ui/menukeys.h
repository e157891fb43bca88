// Keys in the menus: letters typed in an open menu, and the way back out.
#pragma once

class QMenu;
class QMenuBar;
class QWidget;

// A letter that marks one item of the menu runs that item, or opens its
// submenu, at once. A letter that marks several only moves the highlight to
// the next of them, round and round, so each can be reached; Enter or Right
// then runs or opens the highlighted one.
void cycleSharedMnemonics(QMenu *menu);

// Leaving the menu bar by keys gives the keyboard back to home. Qt forgets
// the widget to go back to when a menu is opened again from the bar while
// it still has the keyboard (Alt+P, Esc, Alt+P, Esc, Esc), and the bar then
// keeps the focus with nothing highlighted: no key reaches the window, and a
// screen reader says nothing.
void returnFocusFromMenuBar(QMenuBar *bar, QWidget *home);
