/*
 * Lays out and draws a message box over a black background. resized derives the box and the text
 * areas from the window's size, and paint only draws from those rectangles, so nothing but
 * background and frame shows until a layout has given them room. With a second line, resized also
 * replaces the font factor.
 */
#include "editor/LvMessageWindow.h"

#include "editor/LvEditorServices.h"

LvMessageWindow::LvMessageWindow (const juce::String& messageText, const juce::String& detailText, float factor,
                                  juce::Colour frame, juce::Colour text)
    : fontFactor (factor),
      message (messageText),
      detail (detailText),
      frameColour (frame),
      textColour (text)
{
}

LvMessageWindow::~LvMessageWindow() = default;

void LvMessageWindow::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // Both margins come from the height, so a narrow window can leave a box of zero width. A
    // height of 400 gives a margin of 140, a box 120 high and, after the inset of 18 and the empty
    // tenth, text 76 high.
    const auto d = (int) (0.35f * (float) h);
    box = { d, d, juce::jmax (0, w - 2 * d), juce::jmax (0, h - 2 * d) };

    const auto e = (int) (0.15f * (float) box.getHeight());
    textArea = { box.getX() + e, box.getY() + e,
                 juce::jmax (0, box.getWidth() - 2 * e), juce::jmax (0, box.getHeight() - 2 * e) };

    // The bottom tenth stays empty.
    textArea.setHeight (textArea.getHeight() - juce::jmin (textArea.getHeight(), (int) (0.1f * (float) textArea.getHeight())));

    detailArea = {};

    if (detail.isNotEmpty())
    {
        // The lower half goes to the second line: 76 splits into 38 and 38, and the font becomes
        // 0.33 * 38, about 12.5 points.
        const auto u = juce::jmin (textArea.getHeight(), (int) (0.5f * (float) textArea.getHeight()));
        detailArea = textArea.withTop (textArea.getBottom() - u);
        textArea.setHeight (textArea.getHeight() - u);
        fontFactor = detailFontFactor;
    }
}

void LvMessageWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));

    g.setColour (frameColour);
    g.drawRect (box, 1);

    drawText (g, message, textArea);

    if (detail.isNotEmpty())
        drawText (g, detail, detailArea);
}

void LvMessageWindow::drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area) const
{
    if (area.isEmpty() || text.isEmpty())
        return;

    // Both lines take their size from the message's area.
    const auto pointHeight = fontFactor * (float) textArea.getHeight();

    if (pointHeight <= 0.0f)
        return;

    g.setFont (juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (pointHeight));
    g.setColour (textColour);
    g.drawFittedText (text, area, juce::Justification::centred, 10, 0.1f);
}

void LvMessageWindow::mouseDown (const juce::MouseEvent&)
{
    if (auto* editor = getEditor())
        editor->closeMessageWindow();
}
