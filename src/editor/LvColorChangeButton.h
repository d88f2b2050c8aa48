#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

/** The colour swatch of one track in the track colour editor: a click opens a
    colour picker in a call-out box, and every change in the picker becomes
    the track's colour at once.

    The picker lives on the desktop, outside the editor. The swatch keeps a
    safe pointer to it, and when the swatch goes first it stops listening and
    dismisses the picker's box, so a late change never reaches a deleted swatch.
*/
class LvColorChangeButton : public juce::TextButton,
                            public juce::ChangeListener
{
public:
    explicit LvColorChangeButton (int trackIndex = 0);
    ~LvColorChangeButton() override;

    using juce::TextButton::clicked;
    void clicked() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void setTrackIndex (int index) noexcept          { trackIndex = index; }
    int getTrackIndex() const noexcept               { return trackIndex; }

    /** Shows the colour: it is the swatch's colour and its on colour, which the look draws. */
    void setSwatchColour (juce::Colour colour);
    juce::Colour getSwatchColour() const noexcept    { return swatchColour; }

    /** The open picker, or nullptr. */
    juce::ColourSelector* getPicker() const noexcept { return picker.getComponent(); }

private:
    int trackIndex = 0;
    juce::Colour swatchColour { 0xff121212 };
    juce::Component::SafePointer<juce::ColourSelector> picker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvColorChangeButton)
};
