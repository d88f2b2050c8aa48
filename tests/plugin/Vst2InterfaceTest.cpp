#include <gtest/gtest.h>

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <cstddef>

// JUCE's VST2 wrapper and host size their speaker arrangement buffers for
// eight speakers. Against a header whose arrangement ends in an empty
// flexible array, the plug-in writes past its heap blocks as soon as a host
// asks for the arrangement, and the host later aborts freeing them.
TEST (Vst2Interface, SpeakerArrangementHoldsEightSpeakers)
{
    EXPECT_EQ (offsetof (VstSpeakerArrangement, speakers), 2 * sizeof (int));
    EXPECT_EQ (sizeof (VstSpeakerArrangement), 8 + 8 * sizeof (VstSpeakerProperties));
}

// Hosts from elsewhere hand the plug-in arrangements laid out this way.
TEST (Vst2Interface, SpeakerStructsKeepTheStandardLayout)
{
    EXPECT_EQ (sizeof (VstSpeakerProperties), 112u);
    EXPECT_EQ (sizeof (VstSpeakerArrangement), 904u);
}

// JUCE's wrapper copies a short label of up to eight characters and its
// terminator into the pin properties; the standard layout's reserve after the
// label takes the ninth byte, inside the struct the host passes in.
TEST (Vst2Interface, PinPropertiesKeepTheirReserve)
{
    EXPECT_EQ (offsetof (VstPinProperties, shortLabel), 72u);
    EXPECT_EQ (sizeof (VstPinProperties), 128u);
}
