#include "editor/LvQSX2_MenuPanel.h"

#include "lookandfeel/LvStyleProperties.h"

LvQSX2_MenuPanel::LvQSX2_MenuPanel()
    : LvPlaceholderPanel ("LvQSX2_MenuPanel")
{
    nameJustification = juce::Justification::centredLeft;

    for (auto* button : { &presetButton, &saveAsButton })
    {
        addAndMakeVisible (*button);
        button->setLookAndFeel (&buttonLook.getObject());
        button->getProperties().set (LvStyleProp::fontsize, 0.6);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff121212));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xffb0b0b0));
    }

    presetButton.setComponentID ("preset");
    presetButton.setTooltip ("Preset");
    saveAsButton.setComponentID ("saveas");
    saveAsButton.setTooltip ("Saves as a new preset");

    presetName.addListener (this);
}

LvQSX2_MenuPanel::~LvQSX2_MenuPanel()
{
    presetName.removeListener (this);
    saveAsButton.setLookAndFeel (nullptr);
    presetButton.setLookAndFeel (nullptr);
}

void LvQSX2_MenuPanel::resized()
{
    // About where the finished bar puts these two in its row of slots.
    const auto w = (float) getWidth();
    const auto h = getHeight();
    const auto top = (int) ((float) h * 0.225f);
    const auto rowHeight = (int) ((float) h * 0.55f);

    presetButton.setBounds ((int) (w * 0.381f), top, (int) (w * 0.285f), rowHeight);
    saveAsButton.setBounds ((int) (w * 0.798f), top, (int) (w * 0.087f), rowHeight);
}

void LvQSX2_MenuPanel::connectPresetName (juce::Value& source)
{
    presetName.referTo (source);
    showPresetName();
}

void LvQSX2_MenuPanel::valueChanged (juce::Value&)
{
    showPresetName();
}

void LvQSX2_MenuPanel::showPresetName()
{
    const auto name = presetName.toString();

    if (name.isNotEmpty())
        presetButton.setButtonText (name);
}

juce::Rectangle<int> LvQSX2_MenuPanel::getSaveAsButtonArea() const
{
    return saveAsButton.getBounds().translated (leftOffset, 0);
}
