#pragma once

#include "lookandfeel/LvCLAF_Base.h"
#include "lookandfeel/LvIconLib.h"

/** What the single-icon button looks hold in common: one icon, loaded once by
    name, and a face that carries no text of its own.
*/
class LvIconPathButtonLook : public LvCLAF_Base
{
public:
    explicit LvIconPathButtonLook (const char* iconName)
        : iconPath (LvIconLib::getIcon (iconName))
    {
    }

    ~LvIconPathButtonLook() override = default;

    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

protected:
    juce::Path iconPath;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvIconPathButtonLook)
};
