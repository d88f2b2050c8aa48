#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <iostream>

// The end-to-end checks only start child processes and read files, so they
// need no JUCE runtime of their own. The run gets a folder of its own for
// home, settings and temporary files; the host tool and the plug-ins it loads
// inherit it, so the settings an editor saves and the files a run writes stay
// inside and never meet another run's.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    const ScopedTestFolder run ("lvqsx2-e2e-run", ScopedTestFolder::Home::redirect, ScopedTestFolder::Temp::redirect);

    if (! run.isValid())
    {
        std::cerr << "could not make a folder for the test run" << std::endl;
        return 1;
    }

    return RUN_ALL_TESTS();
}
