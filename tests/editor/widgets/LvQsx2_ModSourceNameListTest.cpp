/*
 * Checks the list of modulation source names, which is one object shared by its users through
 * JUCE's SharedResourcePointer.
 */
#include "editor/widgets/LvQsx2_ModSourceNameList.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

TEST (LvQsx2_ModSourceNameList, TwelveSharedNamesInSourceOrder)
{
    juce::SharedResourcePointer<LvQsx2_ModSourceNameList> first;
    juce::SharedResourcePointer<LvQsx2_ModSourceNameList> second;

    EXPECT_EQ (&first.getObject(), &second.getObject());
    EXPECT_EQ (first->getNames(), juce::StringArray ("mod1", "mod2", "mod3", "mod4", "mod5", "mod6",
                                                     "mod7", "mod8", "mod9", "mod10", "mod11", "mod12"));
    // Names are looked up by source number, from 1 to 12; the numbers just outside, 0 and 13, give
    // an empty string.
    EXPECT_EQ (first->getName (12), juce::String ("mod12"));
    EXPECT_TRUE (first->getName (0).isEmpty());
    EXPECT_TRUE (first->getName (13).isEmpty());
}
