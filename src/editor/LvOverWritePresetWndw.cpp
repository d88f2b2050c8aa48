/*
 * Asks a two-way question and passes the answer to the owning panel. Layout, button setup and
 * question drawing come from LvOverwriteLayout, while this code keeps the resulting areas and
 * colours. Both buttons lead to choiceMade, which reports the clicked button's command ID before
 * it closes the call-out box.
 */
#include "editor/LvOverWritePresetWndw.h"

#include "editor/LvOverwriteLayout.h"
#include "editor/LvQsx2_GuiBase.h"

LvOverWritePresetWndw::LvOverWritePresetWndw (LvQsx2_GuiBase* ownerPanel, const juce::String& text,
                                              juce::Colour background, juce::Colour textBase, juce::Colour saveAsNew,
                                              juce::Colour buttonOn, juce::Colour textOff, juce::Colour textOn)
    : message (text),
      backgroundColour (background),
      textColour (textBase),
      saveAsNewColour (saveAsNew),
      buttonOnColour (buttonOn),
      textOffColour (textOff),
      textOnColour (textOn),
      owner (ownerPanel)
{
    LvOverwriteLayout::setUpButtons (*this, buttons, look.getObject(), saveAsNewColour, buttonOnColour,
                                      textOffColour, textOnColour,
                                      [this] (juce::Button& clicked) { choiceMade (clicked); });
}

LvOverWritePresetWndw::~LvOverWritePresetWndw()
{
    // The buttons drop the shared look before they and its holder are destroyed.
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void LvOverWritePresetWndw::resized()
{
    const auto layout = LvOverwriteLayout::forSize (getWidth(), getHeight());
    localArea = getLocalBounds();
    textArea = layout.textArea;
    // Emptied first because resized runs repeatedly, and the indices below must refer to the new
    // areas.
    buttonAreas.clearQuick();
    buttonAreas.add (layout.buttonAreas[0], layout.buttonAreas[1]);

    // "Overwrite" on the right, "Save as new" on the left.
    for (int i = 0; i < 2; ++i)
        buttons[(size_t) i].setBounds (buttonAreas[1 - i]);
}

juce::Colour LvOverWritePresetWndw::getDrawnTextColour() const
{
    // The cast truncates, so 200 becomes 148 and 255 becomes 188; alpha is left alone.
    const auto dim = [] (juce::uint8 c) { return (juce::uint8) (int) ((float) c * 0.7407407f); };
    return juce::Colour (dim (textColour.getRed()), dim (textColour.getGreen()), dim (textColour.getBlue()),
                         textColour.getAlpha());
}

void LvOverWritePresetWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (getDrawnTextColour());
    LvOverwriteLayout::drawQuestion (g, message, textArea);
}

void LvOverWritePresetWndw::choiceMade (juce::Button& clicked)
{
    // The box is looked up before the owner is called, since its handler might close the box or
    // delete this window. The local safe pointer then reads null if the box has gone, and no
    // member is touched after the call.
    const juce::Component::SafePointer<juce::CallOutBox> box (findParentComponentOfClass<juce::CallOutBox>());

    if (owner != nullptr)
        owner->handleOverwriteChoice (clicked.getCommandID());

    if (box != nullptr)
        box->dismiss();
}
