#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_PowerButton.h"
#include "panels/midi/MidiTrigModeButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/** The MIDI trigger controls: a power button on "miditrig_onoff" and the
    mode selector on "miditrig_mode".

    The main panel builds and binds it but gives it no area, and none of its
    controls is a child: it exists so that the two parameters stay bound in
    the editor, where automation and loaded states move the hidden controls.
*/
class LvQSX2_MidiTrigPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_MidiTrigPanel();
    ~LvQSX2_MidiTrigPanel() override;

    /** Binds the mode selector, then the power button; the selector and its
        captions are shown exactly when the power is on at this moment. */
    void attachParameters (juce::AudioProcessorValueTreeState& parameters);

    void paint (juce::Graphics&) override;
    void resized() override;

    MidiTrigModeButton& getModeSelector() noexcept          { return modeSelector; }
    juce::TextButton& getPowerButton() noexcept             { return powerButton; }
    juce::Label& getModeCaption (int index)                 { return modeCaptions[(size_t) index]; }
    const juce::Path& getSeparatorPath() const noexcept     { return separatorPath; }
    bool isAttached() const noexcept                        { return powerAttachment != nullptr; }

private:
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_PowerButton> powerLook;

    juce::Path separatorPath;
    juce::Label titleLabel;
    juce::TextButton powerButton;
    std::array<juce::Label, 2> modeCaptions;
    MidiTrigModeButton modeSelector;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MidiTrigPanel)
};
