#pragma once

#include "plugin/PluginProcessor.h"

/** What the processor's source files share beyond its class. */
namespace ProcessorInternals
{
/** The main-mode parameter: it picks which controller map is live. */
constexpr int mainModeParamIndex = 890;
} // namespace ProcessorInternals

/** A state load that waits for the message thread to bring it into the live
    trees. It is defined here, not beside the state code alone, because the
    processor's constructor and destructor own the list of them. */
struct Lvqsx2AudioProcessor::PendingStateLoad
{
    bool matched = false;
    bool firstLoadWindowWasOpen = false;
    StateInfoMirror::Info info;
    juce::ValueTree mainTree;
    juce::ValueTree scaleTree;
};
