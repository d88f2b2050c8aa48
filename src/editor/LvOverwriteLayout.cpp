/*
 * Works out the overwrite question's geometry, draws its text and wires its two buttons. No state
 * is kept here: a window sets up its buttons, takes its areas from forSize when resized and passes
 * textArea to drawQuestion when it paints.
 */
#include "editor/LvOverwriteLayout.h"

LvOverwriteLayout LvOverwriteLayout::forSize (int w, int h)
{
    LvOverwriteLayout layout;

    // The side margins follow the height, not the width.
    const auto m = (int) (0.15f * (float) h);
    // At 300 by 110, m is 16 (16.5 truncated) and the text area is 268 by 17 at (16, 23).
    layout.textArea = { m, (int) (0.21f * (float) h), juce::jmax (0, w - 2 * m), juce::jmax (0, (int) (0.155f * (float) h)) };

    const auto below = layout.textArea.getBottom() + 1;
    // Leaves out the window's last pixel row: 109 - 41 = 68. Too low a window gives 0, not a
    // negative height.
    const auto rest = juce::jmax (0, (h - 1) - below);
    const auto top = juce::jmin (below, h - 1);

    const auto side = (int) (0.1f * (float) w);
    const auto inset = (int) (0.26f * (float) rest);
    layout.band = { side, top + inset, juce::jmax (0, w - 2 * side), juce::jmax (0, rest - 2 * inset) };
    // With an inset of 17 the band is 34 high at y 58; the trim takes 3, leaving 31 at y 61.
    layout.band.removeFromTop (juce::jmin (layout.band.getHeight(), (int) (0.1f * (float) layout.band.getHeight())));

    const auto slotWidth = juce::jmax (0, (int) (0.435f * (float) layout.band.getWidth()));
    layout.buttonAreas[0] = layout.band.withWidth (slotWidth);
    // Set against the band's right edge: a band 240 wide gives two slots of 104 with 32 between
    // them.
    layout.buttonAreas[1] = layout.buttonAreas[0].withX (layout.band.getRight() - slotWidth);
    return layout;
}

void LvOverwriteLayout::drawQuestion (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                      float textHeight)
{
    const auto pointHeight = textHeight * (float) area.getHeight();

    if (pointHeight <= 0.0f)
        return;

    g.setFont (juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (pointHeight));
    g.drawFittedText (text, area, juce::Justification::centred, 1, 0.1f);
}

void LvOverwriteLayout::setUpButtons (juce::Component& window, std::array<juce::TextButton, 2>& buttons,
                                      juce::LookAndFeel& look, juce::Colour saveAsNew, juce::Colour buttonOn,
                                      juce::Colour textOff, juce::Colour textOn,
                                      std::function<void (juce::Button&)> onChoice)
{
    const juce::String texts[] { "Overwrite", "Save as new" };
    const juce::Colour faces[] { juce::Colour (0xff98605e), saveAsNew };

    for (int i = 0; i < 2; ++i)
    {
        auto& button = buttons[(size_t) i];
        window.addAndMakeVisible (button);
        button.setLookAndFeel (&look);
        button.setButtonText (texts[i]);
        // The choice travels as the command ID; no command manager runs it.
        button.setCommandToTrigger (nullptr, i, false);
        button.setColour (juce::TextButton::buttonColourId, faces[i]);
        button.setColour (juce::TextButton::buttonOnColourId, buttonOn);
        button.setColour (juce::TextButton::textColourOffId, textOff);
        button.setColour (juce::TextButton::textColourOnId, textOn);
        button.setEnabled (true);
        // Each handler keeps its own copy of onChoice, but refers to the button itself, so the
        // array must stay where it is.
        button.onClick = [onChoice, &button] { onChoice (button); };
    }
}
