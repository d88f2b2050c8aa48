#include "HeadlessDisplay.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 #include <dlfcn.h>
 #include <cstdlib>
#endif

#if JUCE_LINUX || JUCE_BSD
namespace
{
    /** The leading fields of Xlib's XErrorEvent, which the tests do not
        include: its header's macros would reach the sources compiled with
        this one. */
    struct XErrorEventFields
    {
        int type;
        void* display;
        unsigned long resourceId;
        unsigned long serial;
        unsigned char errorCode;
        unsigned char requestCode;
        unsigned char minorCode;
    };

    using XErrorCallback = int (*) (void*, XErrorEventFields*);
    XErrorCallback previousErrorHandler = nullptr;

    constexpr unsigned char badWindow = 3, badDrawable = 9;

    int ignoreVanishedWindows (void* display, XErrorEventFields* event)
    {
        if (event->errorCode == badWindow || event->errorCode == badDrawable)
            return 0;

        return previousErrorHandler != nullptr ? previousErrorHandler (display, event) : 0;
    }

    /** JUCE installs its forgiving X error handler only in its own
        applications; a plug-in relies on its host's. Without one, Xlib's
        default handler ends the process on the first error, and a request
        that names a window closed a moment before (a query of the window
        tree while alert windows come and go) gets BadWindow. Those errors,
        and BadDrawable, the same race on a paint, are dropped as a host
        drops them; any other error still ends the run. */
    void forgiveErrorsOnVanishedWindows (void* x11)
    {
        using SetErrorHandler = XErrorCallback (*) (XErrorCallback);

        if (auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
            previousErrorHandler = setErrorHandler (ignoreVanishedWindows);
    }
} // namespace
#endif

bool ensureWindowManagerAtoms()
{
   #if JUCE_LINUX || JUCE_BSD
    if (std::getenv ("DISPLAY") == nullptr)
        return false;

    // Loaded the way JUCE loads it, so the tests need no link to libX11.
    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (x11 == nullptr)
        return false;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);

    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));

    if (openDisplay == nullptr || internAtom == nullptr)
        return false;

    // The connection stays open for the life of the process: Xvfb resets, and
    // forgets its atoms, whenever its last client goes away.
    static void* const display = openDisplay (nullptr);

    if (display == nullptr)
        return false;

    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE" })
        internAtom (display, name, 0);

    forgiveErrorsOnVanishedWindows (x11);
    return true;
   #else
    return true;
   #endif
}

namespace
{
    // Before main, so it precedes every JUCE connection in this process.
    const bool atomsReady = ensureWindowManagerAtoms();
}
