/*
 * Paints a small switch in two passes, which JUCE runs in order: drawButtonBackground lays down
 * the fills, the face and its outline, then drawButtonText puts a sign or a pictogram on top,
 * picked by the button's text. The pictogram paths are loaded once in the constructor and only
 * read while painting. No button state is kept here, so one instance can serve many buttons, and
 * both passes single out the text "----".
 */
#include "lookandfeel/LvCLAF_LfoButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"
#include "resources/LvIconData.h"

namespace
{
    // A name without an entry gives an empty path instead of an error, so a misspelt name shows up
    // only as a missing picture.
    juce::Path loadPictogram (const char* name)
    {
        juce::Path path;

        if (const auto* entry = LvIconData::find (name))
        {
            // The false means the stream reads the entry's bytes in place without copying them.
            // That is enough here, because the path holds its own parsed data once loading is
            // done.
            juce::MemoryInputStream stream (entry->data, entry->size, false);
            path.loadPathFromStream (stream);
        }

        return path;
    }
}

LvCLAF_LfoButton::LvCLAF_LfoButton()
    : metronomePath (loadPictogram ("metronome")),
      phasePath (loadPictogram ("phase")),
      squarePath (loadPictogram ("times squared")),
      saturatePath (loadPictogram ("fuel pump")),
      connectedPath (loadPictogram ("plug connected")),
      disconnectedPath (loadPictogram ("plug disconnected"))
{
}

void LvCLAF_LfoButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    g.setColour (LvStyle::findColour (button, juce::TextButton::buttonColourId));
    g.fillAll();
    // Blended over the first fill. The default has alpha 00, so the button colour stays as it is
    // unless the property is set.
    g.setColour (LvStyle::readColour (button, LvStyleProp::bglayercolor, "0x00202020"));
    g.fillAll();

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    // The face is inset by one pixel on each side, so a button 2 pixels wide or high has no room
    // for one and keeps just the fills.
    if (w - 2.0f <= 0.0f || h - 2.0f <= 0.0f)
        return;

    juce::Path face;
    face.addRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 1.8f);

    const auto onColour = LvStyle::findColour (button, juce::TextButton::buttonOnColourId);

    if (button.getToggleState())
    {
        g.setColour (onColour);
        g.fillPath (face);
    }

    g.setColour (LvStyle::readColour (button, LvStyleProp::outlinecolor, "0xff808080"));
    g.strokePath (face, juce::PathStrokeType (1.0f));

    // The ring follows the same path as the outline. At 2 pixels wide it spans 0 to 2 around the
    // inset of 1, so it covers the thinner outline completely.
    if (shouldDrawButtonAsHighlighted && button.isEnabled() && button.getButtonText() != "----")
    {
        g.setColour (onColour);
        g.strokePath (face, juce::PathStrokeType (2.0f));
    }
}

void LvCLAF_LfoButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace LvInsetButtonParts;

    if (! button.isEnabled())
        return;

    const auto text = button.getButtonText();
    const auto toggled = button.getToggleState();

    g.setColour (LvStyle::findColour (button, toggled && text != "----" ? juce::TextButton::textColourOnId
                                                                         : juce::TextButton::textColourOffId));

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // Cut to whole pixels: a height of 24 gives 4.8, so e is 4 and the area is 16 high, starting
    // at y = 4.
    const auto e = (float) (int) (0.2f * h);
    const juce::Rectangle<float> area (0.0f, e, max0 (w), max0 (h - 2.0f * e));

    if (text == "Bi")
    {
        g.setFont (makeFontWithPointHeight ("Medium", 1.1f * area.getHeight()));
        g.drawFittedText ("+/-", area.toNearestInt(), juce::Justification::centred, 1, 0.3f);
        return;
    }

    // The match is exact, including case. Text that matches none of these leaves the pointer null,
    // and then just "SC" still draws something.
    const juce::Path* pictogram = text == "Sync" ? &metronomePath
                                : text == "Phi"  ? &phasePath
                                : text == "Exp"  ? &squarePath
                                : text == "Sat"  ? &saturatePath
                                                 : nullptr;

    if (pictogram != nullptr)
    {
        LvInsetButtonParts::drawIcon (g, *pictogram, area, true);
    }
    else if (text == "SC")
    {
        // The plug is long and flat; kept smaller so it does not touch the face's sides.
        LvInsetButtonParts::drawIcon (g, toggled ? connectedPath : disconnectedPath, area.reduced (0.06f * w), true);
    }
}
