// What the window manager is asked to put on a dialog's frame.
#pragma once

class QWidget;

// On X11, tells the window manager that the dialog's frame has a title bar
// and a border, no window menu and no minimise or maximise button, and a
// close button only when `closeButton` is set; the dialog can be moved, and
// closed only then. Qt's own hints for a title bar without buttons leave the
// decorations to the window manager, which then adds all of them.
// Call once the dialog has its native window; on other window systems it
// does nothing.
void setDialogFrameHints(QWidget *dialog, bool closeButton);
