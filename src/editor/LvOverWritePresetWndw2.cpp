#include "editor/LvOverWritePresetWndw2.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"

LvOverWritePresetWndw2::LvOverWritePresetWndw2 (Lvqsx2AudioProcessorEditor* owner, const juce::String& name,
                                                juce::Colour background, juce::Colour text, juce::Colour secondButton,
                                                juce::Colour buttonOn, juce::Colour buttonTextOff, juce::Colour buttonTextOn)
    : fileName (name),
      backgroundColour (background),
      textColour (text),
      secondButtonColour (secondButton),
      buttonOnColour (buttonOn),
      buttonTextOffColour (buttonTextOff),
      buttonTextOnColour (buttonTextOn),
      editor (owner)
{
    const juce::String texts[] { "Overwrite", "Save as new" };
    const juce::Colour faces[] { juce::Colour (0xff98605e), secondButtonColour };

    for (int i = 0; i < 2; ++i)
    {
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        button.setLookAndFeel (&look.getObject());
        button.setButtonText (texts[i]);
        button.setCommandToTrigger (nullptr, i, false);
        button.setColour (juce::TextButton::buttonColourId, faces[i]);
        button.setColour (juce::TextButton::buttonOnColourId, buttonOnColour);
        button.setColour (juce::TextButton::textColourOffId, buttonTextOffColour);
        button.setColour (juce::TextButton::textColourOnId, buttonTextOnColour);
        button.setEnabled (true);
        button.onClick = [this, &button] { choiceMade (button); };
    }
}

LvOverWritePresetWndw2::~LvOverWritePresetWndw2()
{
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void LvOverWritePresetWndw2::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The side margins follow the height, not the width.
    const auto m = (int) (0.15f * (float) h);
    textArea = { m, (int) (0.21f * (float) h), juce::jmax (0, w - 2 * m), juce::jmax (0, (int) (0.155f * (float) h)) };

    const auto below = textArea.getBottom() + 1;
    const auto rest = juce::jmax (0, (h - 1) - below);
    const auto top = juce::jmin (below, h - 1);

    const auto side = (int) (0.1f * (float) w);
    const auto inset = (int) (0.26f * (float) rest);
    juce::Rectangle<int> band { side, top + inset, juce::jmax (0, w - 2 * side), juce::jmax (0, rest - 2 * inset) };
    band.removeFromTop (juce::jmin (band.getHeight(), (int) (0.1f * (float) band.getHeight())));

    const auto slotWidth = juce::jmax (0, (int) (0.435f * (float) band.getWidth()));
    buttonSlots[0] = band.withWidth (slotWidth);
    buttonSlots[1] = buttonSlots[0].withX (band.getRight() - slotWidth);

    // "Overwrite" on the right, "Save as new" on the left.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].setBounds (buttonSlots[1 - i]);
}

juce::String LvOverWritePresetWndw2::getQuestion() const
{
    return "\"" + fileName + "\" " + suffix;
}

void LvOverWritePresetWndw2::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);

    const auto pointHeight = 0.91f * (float) textArea.getHeight();

    if (pointHeight <= 0.0f)
        return;

    g.setFont (juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (pointHeight));
    g.drawFittedText (getQuestion(), textArea, juce::Justification::centred, 1, 0.1f);
}

void LvOverWritePresetWndw2::choiceMade (juce::Button& clicked)
{
    const juce::Component::SafePointer<juce::CallOutBox> box (findParentComponentOfClass<juce::CallOutBox>());

    if (editor != nullptr)
        editor->handleOverwriteChoice (clicked.getCommandID());

    if (box != nullptr)
        box->dismiss();
}
