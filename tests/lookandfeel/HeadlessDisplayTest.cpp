#include "HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

// A window closed while a request about it is on its way (alert windows
// opening and closing while the framework looks at the window tree) must not
// end the run: the request fails and the tests go on.
TEST (HeadlessDisplay, ARequestOnAWindowThatIsGoneFailsWithoutEndingTheRun)
{
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "no display";

    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE (x11, nullptr);

    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*) (void*);
    using QueryTree = int (*) (void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned int*);
    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));
    auto queryTree = reinterpret_cast<QueryTree> (dlsym (x11, "XQueryTree"));
    ASSERT_TRUE (openDisplay != nullptr && closeDisplay != nullptr && queryTree != nullptr);

    auto* display = openDisplay (nullptr);
    ASSERT_NE (display, nullptr);

    // An id no client was given: the server answers BadWindow, as it does
    // for one just destroyed.
    unsigned long root = 0, parent = 0;
    unsigned long* children = nullptr;
    unsigned int numChildren = 0;
    EXPECT_EQ (queryTree (display, 0x7ffffff0ul, &root, &parent, &children, &numChildren), 0);

    closeDisplay (display);
    dlclose (x11);
}
