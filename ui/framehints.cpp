#include "framehints.h"

#include <QWidget>

#if defined(VELTRANE_HAVE_XCB)
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#endif

#if defined(VELTRANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The Motif window manager hints, which X11 window managers read for a
// window's decorations and the functions they offer on it.
enum : std::uint32_t {
    HintFunctions = 1u << 0,
    HintDecorations = 1u << 1,

    FunctionMove = 1u << 2,
    FunctionClose = 1u << 5,

    DecorationBorder = 1u << 1,
    DecorationTitle = 1u << 3,
};

xcb_atom_t motifHintsAtom(xcb_connection_t *connection)
{
    static const char name[] = "_MOTIF_WM_HINTS";
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, sizeof name - 1, name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

void setDialogFrameHints(QWidget *dialog, bool closeButton)
{
    // Other platforms may answer for X11 too (offscreen does, with no connection).
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const WId window = dialog->internalWinId();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !window)
        return;
    xcb_connection_t *connection = x11->connection();
    if (!connection)
        return;
    const xcb_atom_t atom = motifHintsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return;
    // flags, functions, decorations, input mode, status
    const std::uint32_t hints[5] = {HintFunctions | HintDecorations,
                                    FunctionMove | (closeButton ? FunctionClose : 0u),
                                    DecorationBorder | DecorationTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window), atom, atom, 32, 5,
                        hints);
    xcb_flush(connection);
}

#else

// Without X11 the window system decides the frame from Qt's window flags alone.
void setDialogFrameHints(QWidget *, bool) {}

#endif
