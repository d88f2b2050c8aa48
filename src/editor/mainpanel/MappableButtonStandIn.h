#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Stand-in until the parameter-bound widgets land: same name and the calls used here.
class MappableButton : public juce::TextButton
{
public:
    MappableButton() = default;

    void setParamID (const juce::String& id)          { paramID = id; }
    const juce::String& getParamID() const noexcept   { return paramID; }

private:
    juce::String paramID;
};
