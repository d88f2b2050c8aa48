#pragma once

#include "editor/widgets/LvMidiLearnTarget.h"

/** The randomise button of a panel. A left press asks the parent panel to
    randomise (command 0) without clicking or toggling the button; its learn
    menu adds "Initialize", which asks the parent to initialise (command 1).

    Its ID is one of the processor's random triggers, which are not host
    parameters: a controller learned on it fires that trigger's randomisation.
*/
class LvRndRstButton : public juce::TextButton,
                       public LvMidiLearnTarget
{
public:
    LvRndRstButton();
    ~LvRndRstButton() override;

    enum Commands
    {
        randomiseCommand = 0,
        initialiseCommand = 1
    };

    static constexpr int initialiseItem = 5;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}

    void handleMidiLearnMenuResult (int result) override;

protected:
    juce::PopupMenu buildMidiLearnMenu (const Lvqsx2AudioProcessor&) const override;

private:
    void postToParent (int command);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvRndRstButton)
};
