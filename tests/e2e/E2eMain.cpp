#include <gtest/gtest.h>

// The end-to-end checks only start child processes and read files, so they
// need no JUCE runtime of their own.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
