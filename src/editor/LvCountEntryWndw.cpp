/*
 * Asks for a number in a text field and writes it to a slider. launch puts the window into a
 * call-out box and focuses the field; Return then runs commit, which reads the text, sets the
 * slider if it still exists and closes the box. parseCount keeps the value within the slider's
 * allowed count, whatever was typed.
 */
#include "editor/LvCountEntryWndw.h"

#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "editor/LvTypedNumber.h"

#include <cmath>

namespace
{
    /** Each of red, green and blue moved towards white: 255 − (255 − c) × factor. */
    juce::Colour countEntryLightened (juce::Colour colour, double factor)
    {
        // A smaller factor gives a lighter colour: a channel of 32 becomes 52 with the field's
        // 0.9090909 and 61 with the outline's 0.86956525. A factor of 1 would change nothing.
        const auto channel = [factor] (juce::uint8 c) { return (juce::uint8) (int) (255.0 - (255.0 - c) * factor); };
        return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                             colour.getAlpha());
    }
}

LvCountEntryWndw::LvCountEntryWndw (const juce::String& promptText, juce::Colour background, juce::Colour text,
                                    juce::Slider* targetSlider, float maximum)
    : prompt (promptText),
      backgroundColour (background),
      textColour (text),
      target (targetSlider),
      maxCount (maximum)
{
    addAndMakeVisible (textEditor);
    textEditor.setColour (juce::TextEditor::textColourId, textColour);
    textEditor.setColour (juce::TextEditor::backgroundColourId, countEntryLightened (backgroundColour, 0.9090909));
    textEditor.setColour (juce::TextEditor::outlineColourId, countEntryLightened (backgroundColour, 0.86956525));
    textEditor.onReturnKey = [this] { commit (textEditor.getText()); };
}

LvCountEntryWndw::~LvCountEntryWndw() = default;

float LvCountEntryWndw::parseCount (const juce::String& text, float maximum)
{
    // The framework's parser takes "nan" and "inf" as numbers: NaN is no
    // number at all, and the infinities clamp like any other value.
    const auto value = (float) text.getDoubleValue();

    // NaN compares false with both limits, so jlimit would hand it on to the slider.
    if (std::isnan (value))
        return 0.0f;

    // With a maximum of 64, "200" gives 64, "-3" gives 0 and "12 steps" gives 12. The maximum must
    // not be below 0.
    return juce::jlimit (0.0f, maximum, value);
}

void LvCountEntryWndw::commit (const juce::String& text)
{
    // Text that holds no number closes the window like an empty field: the count stays.
    if (LvTypedNumber::read (text).has_value() && target != nullptr)
        target->setValue (parseCount (text, maxCount), juce::sendNotificationSync);

    // The notification above is synchronous, so the slider's listeners have run before the box
    // starts to close.
    close();
}

void LvCountEntryWndw::close()
{
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

juce::CallOutBox& LvCountEntryWndw::launch (std::unique_ptr<LvCountEntryWndw> window, juce::Component& launcher,
                                            juce::Component& editor)
{
    // Kept because the move below empties window, while its colour and text field are still needed
    // afterwards.
    auto* opened = window.get();

    // Inside the editor, so that it closes with it; the main panel's scale
    // carries the control's area into the editor's pixels.
    auto& box = LvPopupKeeper::launchCallOutBox (launcher, std::move (window),
                                                 editor.getLocalArea (&launcher, launcher.getLocalBounds()), &editor);
    box.setAlwaysOnTop (true);
    box.setColour (juce::BubbleComponent::backgroundColourId, opened->getBackgroundColour());

    // JUCE can give keyboard focus only to a component that is on screen.
    if (opened->isShowing())
        opened->getTextEditor().grabKeyboardFocus();

    return box;
}

void LvCountEntryWndw::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // At 220 by 110 pixels the margins are 6 and 12, leaving 208 by 86. The prompt line takes 32,
    // of which the upper 26 hold the text. Of the 54 below, the field takes 51, loses 7 at its top
    // and is inset by 41 and 3, so the editor ends up 126 by 38.
    auto inner = getLocalBounds().reduced ((int) ((float) w * 0.03f), (int) ((float) h * 0.11f));

    const auto ih = inner.getHeight();
    auto promptLine = inner.removeFromTop (juce::jmin (ih, (int) ((float) ih * 0.38f)));
    promptArea = promptLine.withTrimmedBottom ((int) ((float) promptLine.getHeight() * 0.2f));

    const auto r = inner.getHeight();
    auto field = inner.removeFromBottom ((int) ((float) r * 0.95f));
    field.removeFromTop ((int) ((float) field.getHeight() * 0.15f));
    textEditor.setBounds (field.reduced ((int) ((float) field.getWidth() * 0.2f), (int) ((float) field.getHeight() * 0.09f)));
}

void LvCountEntryWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // The lower limit keeps the font height above zero when the window has no room for the prompt;
    // an area 26 high gives 22.1.
    const auto height = juce::jlimit (0.1f, 10000.0f, (float) promptArea.getHeight() * 0.85f);
    g.setFont (juce::Font ("Medium", "Bold", height));
    g.setColour (textColour.withAlpha ((juce::uint8) 0xcc));
    // A long prompt stays on one line and may be squeezed to half its width before it is
    // shortened.
    g.drawFittedText (prompt, promptArea, juce::Justification::centred, 1, 0.5f);
}
