// The application as a whole: its name for the desktop and its icon.
#pragma once

// Application name, desktop file name, icon and the accessible interfaces of
// the game's own widgets; call right after QApplication.
void setUpApplication();
