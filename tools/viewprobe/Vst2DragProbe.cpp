#include "Vst2DragProbe.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <mutex>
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

    // Told on the plug-in's message thread, read on the probe's.
    std::mutex toldLock;
    std::vector<std::pair<int, int>> told;

    std::pair<int, int> lastTold()
    {
        const std::lock_guard<std::mutex> lock (toldLock);
        return told.empty() ? std::pair<int, int> { 0, 0 } : told.back();
    }

    size_t numTold()
    {
        const std::lock_guard<std::mutex> lock (toldLock);
        return told.size();
    }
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
            {
                const std::lock_guard<std::mutex> lock (host.toldLock);
                host.told.emplace_back (index, (int) value);
            }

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

/** Idles until the editor's size differs from `from`, for at most `maxTurns`
    turns; the editor follows the pointer on its own message thread, which a
    loaded machine delays. Returns the size it has then. */
std::pair<int, int> idleUntilResized (AEffect& effect, std::pair<int, int> from, int maxTurns)
{
    auto size = editorSize (effect);

    for (int turn = 0; turn < maxTurns && size == from; ++turn)
    {
        idle (effect, 1);
        size = editorSize (effect);
    }

    return size;
}

void movePointer (int screen, int x, int y)
{
    XTestFakeMotionEvent (host.display, screen, x, y, CurrentTime);
    XFlush (host.display);
}

void setButton (bool down)
{
    XTestFakeButtonEvent (host.display, 1, down ? True : False, CurrentTime);
    XFlush (host.display);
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

    // The editor makes itself resizable, with its corner, just after it
    // opens, on its own message thread: until then a press in the corner
    // drags nothing. Press there and nudge until the editor follows, waiting
    // for that rather than for a time a loaded machine may overrun.
    idle (*effect, 10);
    auto size = editorSize (*effect);
    const auto opened = size;
    auto x = size.first - 3;
    auto y = size.second - 3;
    bool following = false;

    for (int attempt = 0; attempt < 100 && ! following; ++attempt)
    {
        idle (*effect, 10);
        x = size.first - 3;
        y = size.second - 3;
        movePointer (screen, x, y);
        setButton (true);
        idle (*effect, 2);
        x += 8;
        y += 5;
        movePointer (screen, x, y);
        size = idleUntilResized (*effect, opened, 50);
        following = size != opened;

        if (! following)
            setButton (false);
    }

    if (! following)
        return fail ("the editor never followed a drag of its corner");

    std::cout << "open\t" << opened.first << "\t" << opened.second << std::endl;

    // Drag on, growing and shrinking by uneven steps. Each step waits for the
    // editor to take its new size and for the host to be told it; a step the
    // size limits stop waits its full turns.
    for (int step = 0; step < steps; ++step)
    {
        const auto delta = (step % 3 == 2 ? -1 : 1) * (17 + 23 * (step % 5));
        x += delta;
        y += delta / 2;
        const auto before = editorSize (*effect);
        movePointer (screen, x, y);
        size = idleUntilResized (*effect, before, 100);

        // The host hears of the size just after the editor takes it.
        for (int turn = 0; turn < 100 && host.lastTold() != size; ++turn)
        {
            idle (*effect, 1);
            size = editorSize (*effect);
        }

        const auto last = host.lastTold();
        std::cout << "step\t" << step << "\t" << size.first << "\t" << size.second
                  << "\t" << last.first << "\t" << last.second << std::endl;
    }

    setButton (false);
    idle (*effect, 10);

    std::cout << "told\t" << host.numTold() << std::endl;

    effect->dispatcher (effect, effEditClose, 0, 0, nullptr, 0.0f);
    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
    XDestroyWindow (host.display, host.parent);
    XCloseDisplay (host.display);
    return 0;
}
