// The application as a whole: its name for the desktop and its icon.
#pragma once

// Application name, desktop file name and icon; call right after QApplication.
void SetUpApplication();
