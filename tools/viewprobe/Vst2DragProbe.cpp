#include "Vst2DragProbe.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

// The VST 2.4 binary interface as far as a host that opens, idles and sizes
// an editor needs it.
namespace vst2probe
{
struct AEffect;
using HostCallback = intptr_t (*) (AEffect*, int32_t, int32_t, intptr_t, void*, float);
using Dispatcher = intptr_t (*) (AEffect*, int32_t, int32_t, intptr_t, void*, float);

struct AEffect
{
    int32_t magic;
    Dispatcher dispatcher;
};

struct ERect
{
    int16_t top, left, bottom, right;
};

enum Opcode : int32_t
{
    effOpen = 0,
    effClose = 1,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditIdle = 19
};

enum HostOpcode : int32_t
{
    audioMasterVersion = 1,
    audioMasterSizeWindow = 15,
    audioMasterCanDo = 37
};

struct Host
{
    Display* display = nullptr;
    Window parent = 0;
    std::vector<std::pair<int, int>> told;
};

Host host;

intptr_t hostCallback (AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float)
{
    switch (opcode)
    {
        case audioMasterVersion:
            return 2400;

        case audioMasterCanDo:
            return ptr != nullptr && std::strcmp (static_cast<const char*> (ptr), "sizeWindow") == 0 ? 1 : 0;

        case audioMasterSizeWindow:
            // Like a host: remember the size and fit the window around the editor.
            host.told.emplace_back (index, (int) value);
            XResizeWindow (host.display, host.parent, (unsigned) index, (unsigned) value);
            XFlush (host.display);
            return 1;

        default:
            return 0;
    }
}

int fail (const std::string& message)
{
    std::cout.flush();
    std::cerr << "error: " << message << std::endl;
    return 1;
}

std::pair<int, int> editorSize (AEffect& effect)
{
    ERect* rect = nullptr;
    effect.dispatcher (&effect, effEditGetRect, 0, 0, &rect, 0.0f);
    return rect != nullptr ? std::pair<int, int> { rect->right - rect->left, rect->bottom - rect->top } : std::pair<int, int> { 0, 0 };
}

/** Lets the plug-in handle what is pending, as a host's idle loop does. */
void idle (AEffect& effect, int turns)
{
    for (int i = 0; i < turns; ++i)
    {
        XSync (host.display, False);
        effect.dispatcher (&effect, effEditIdle, 0, 0, nullptr, 0.0f);
        usleep (2000);
    }
}
} // namespace vst2probe

int runVst2DragProbe (const char* modulePath, int steps)
{
    using namespace vst2probe;

    XInitThreads();
    host.display = XOpenDisplay (nullptr);

    if (host.display == nullptr)
        return fail ("no X display");

    // Without a window manager the display knows none of the window-manager
    // atoms the plug-in's windows refer to; and a harmless X error must not
    // end the process, as Xlib's default handler would.
    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE" })
        XInternAtom (host.display, name, False);

    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;

    if (! XTestQueryExtension (host.display, &eventBase, &errorBase, &major, &minor))
        return fail ("the X server has no XTEST");

    auto* library = dlopen (modulePath, RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
        return fail (std::string ("cannot load ") + modulePath);

    using Entry = vst2probe::AEffect* (*) (HostCallback);
    auto entry = reinterpret_cast<Entry> (dlsym (library, "VSTPluginMain"));
    auto* effect = entry != nullptr ? entry (hostCallback) : nullptr;

    if (effect == nullptr)
        return fail ("VSTPluginMain gave no effect");

    effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
    const auto initial = editorSize (*effect);

    if (initial.first <= 0)
        return fail ("the editor has no size");

    const auto screen = DefaultScreen (host.display);
    host.parent = XCreateSimpleWindow (host.display, RootWindow (host.display, screen), 0, 0,
                                       (unsigned) initial.first, (unsigned) initial.second, 0, 0, 0);
    XMapWindow (host.display, host.parent);
    XSync (host.display, False);

    effect->dispatcher (effect, effEditOpen, 0, 0, reinterpret_cast<void*> (host.parent), 0.0f);

    // The editor makes itself resizable, with its corner, just after it opens.
    idle (*effect, 100);
    host.told.clear();

    auto size = editorSize (*effect);
    std::cout << "open\t" << size.first << "\t" << size.second << std::endl;

    // Press in the corner resizer and drag, growing and shrinking by uneven steps.
    auto x = size.first - 3;
    auto y = size.second - 3;
    XTestFakeMotionEvent (host.display, screen, x, y, CurrentTime);
    XTestFakeButtonEvent (host.display, 1, True, CurrentTime);
    XFlush (host.display);
    idle (*effect, 10);

    for (int step = 0; step < steps; ++step)
    {
        const auto delta = (step % 3 == 2 ? -1 : 1) * (17 + 23 * (step % 5));
        x += delta;
        y += delta / 2;
        XTestFakeMotionEvent (host.display, screen, x, y, CurrentTime);
        XFlush (host.display);
        idle (*effect, 10);

        size = editorSize (*effect);
        const auto last = host.told.empty() ? std::pair<int, int> { 0, 0 } : host.told.back();
        std::cout << "step\t" << step << "\t" << size.first << "\t" << size.second
                  << "\t" << last.first << "\t" << last.second << std::endl;
    }

    XTestFakeButtonEvent (host.display, 1, False, CurrentTime);
    XFlush (host.display);
    idle (*effect, 10);

    std::cout << "told\t" << host.told.size() << std::endl;

    effect->dispatcher (effect, effEditClose, 0, 0, nullptr, 0.0f);
    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
    XDestroyWindow (host.display, host.parent);
    XCloseDisplay (host.display);
    return 0;
}
