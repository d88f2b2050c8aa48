#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// One JUCE runtime for the whole test run: value listeners, timers and the
// message manager need it, and it must outlive every test's objects. The
// run gets a home folder of its own so no test reads or writes the user's
// settings.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    const auto home = juce::File::createTempFile ("lvqsx2-test-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
