#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <iostream>

// One JUCE runtime for the whole test run: value listeners, timers and the
// message manager need it, and it must outlive every test's objects. The
// run gets a folder of its own for home, settings and temporary files, so no
// test reads or writes the user's settings, and a run never meets another
// run's files when ctest starts tests side by side.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    const ScopedTestFolder run ("lvqsx2-test-run", ScopedTestFolder::Home::redirect, ScopedTestFolder::Temp::redirect);

    if (! run.isValid())
    {
        std::cerr << "could not make a folder for the test run" << std::endl;
        return 1;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
