#pragma once

#include "editor/LvQsx2_GuiBase.h"

#include <functional>

/** A panel that holds the place, the component IDs and the operations of a
    panel still to be built, so that the main panel's layout, routing and
    refreshes can be built and checked around it.

    It fills its area dark and writes its class name. Every operation that
    the main panel calls on it is written into a call log, oldest first; a
    placeholder that lives inside another one writes into that one's log,
    prefixed by its own component ID ("chainer4 refreshFromSnapshot").
*/
class LvPlaceholderPanel : public LvQsx2_GuiBase
{
public:
    explicit LvPlaceholderPanel (const juce::String& className, LvPlaceholderPanel* logOwner = nullptr);
    ~LvPlaceholderPanel() override;

    void paint (juce::Graphics&) override;

    /** Command messages are operations too: "command 2000". */
    void handleCommandMessage (int commandId) override;

    const juce::StringArray& getCallLog() const noexcept   { return callLog; }
    void clearCallLog()                                     { callLog.clear(); }

    /** Told of each call as it is logged, for tests that follow several panels at once. */
    std::function<void (const juce::String&)> onCall;

protected:
    void record (const juce::String& call);

    /** Where the class name is written. */
    juce::Justification nameJustification { juce::Justification::centred };

private:
    juce::String className;
    LvPlaceholderPanel* logOwner;
    juce::StringArray callLog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvPlaceholderPanel)
};
