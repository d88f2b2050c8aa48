#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_DirButton.h"

#include <array>

/** The step-mode editor's four joined page buttons "Pitch", "Velo",
    "Gate", "Prob" (one radio group); a click that turns one on shows that
    page in the editor above. */
class ParamButton : public LvQsx2_GuiBase
{
public:
    ParamButton();
    ~ParamButton() override;

    /** Lights button clamp(page, 0, 3) without notification: the empty
        page 4 lights "Prob". */
    void setSelectedPage (int page);
    int getSelectedPage() const noexcept   { return selectedPage; }

    /** The buttons' colours for a track colour. */
    void setButtonColours (juce::Colour c);

    void setTrackIndex (int track) noexcept   { trackIndex = track; }
    int getTrackIndex() const noexcept        { return trackIndex; }

    juce::TextButton& getButton (int i)   { return buttons[(size_t) i]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::SharedResourcePointer<LvCLAF_DirButton> dirLook;
    int selectedPage = 0;
    int trackIndex = 0;
    juce::Colour backgroundColour;
    std::array<juce::TextButton, 4> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamButton)
};
