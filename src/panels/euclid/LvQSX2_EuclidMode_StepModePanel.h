#pragma once

#include "editor/LvQsx2_ColorPalette.h"
#include "lookandfeel/LvCLAF_StepModeButton.h"
#include "lookandfeel/LvCLAF_StepModeStepEditButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What a Euclidean track unit shows in place of one of its step-editable
    knobs (page 0 "Pitch", 1 "Velo", 2 "Gate", 3 "Prob") while the knob's
    step mode is on.

    The large button opens the step-mode editor on this page through the
    Euclidean main panel; the small one switches the knob's step mode off
    through the track unit. Without either ancestor they do nothing. The
    panel keeps no step data.
*/
class LvQSX2_EuclidMode_StepModePanel : public juce::Component
{
public:
    explicit LvQSX2_EuclidMode_StepModePanel (const juce::String& pageName);
    ~LvQSX2_EuclidMode_StepModePanel() override;

    /** Takes the track (0..7) and its default colour; the tree and ID only
        name what the switch stands for and are not kept. */
    void attachToTrack (juce::ValueTree tree, const juce::String& parameterID, int track);

    /** Tints the panel and the buttons in the colour. */
    void setTrackColour (juce::Colour colour);

    /** Asks the main panel to open the step-mode editor on this page. */
    void openEditor();

    /** 0..3 by the page name. */
    int getPageIndex() const noexcept                  { return pageNames.indexOf (pageName); }
    int getTrackIndex() const noexcept                 { return trackIndex; }
    juce::TextButton& getEditButton() noexcept         { return editButton; }
    juce::TextButton& getStepModeOffButton() noexcept  { return stepModeOffButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;

private:
    void applyTrackColour (juce::Colour colour);
    void switchStepModeOff();

    juce::SharedResourcePointer<LvCLAF_StepModeStepEditButton> editLook;
    juce::SharedResourcePointer<LvCLAF_StepModeButton> offLook;
    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    int trackIndex = 0;
    juce::String pageName;
    juce::Colour tintColour, backgroundColour;
    juce::TextButton editButton, stepModeOffButton;
    const juce::StringArray pageNames { "Pitch", "Velo", "Gate", "Prob" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_StepModePanel)
};
