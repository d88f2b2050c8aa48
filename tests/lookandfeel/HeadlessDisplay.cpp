#include "HeadlessDisplay.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 #include <dlfcn.h>
 #include <cstdlib>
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
