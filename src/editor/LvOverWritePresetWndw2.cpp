/*
 * Asks whether a preset save should overwrite an existing file and hands the answer on.
 * Construction routes both buttons to choiceMade, and resized stores the text area that paint
 * later draws into. A click goes to the editor first and then closes the surrounding call-out box.
 */
#include "editor/LvOverWritePresetWndw2.h"

#include "editor/LvEditorServices.h"
#include "editor/LvOverwriteLayout.h"

LvOverWritePresetWndw2::LvOverWritePresetWndw2 (LvEditorServices* owner, const juce::String& name,
                                                juce::Colour background, juce::Colour text, juce::Colour secondButton,
                                                juce::Colour buttonOn, juce::Colour buttonTextOff, juce::Colour buttonTextOn)
    : fileName (name),
      backgroundColour (background),
      textColour (text),
      secondButtonColour (secondButton),
      buttonOnColour (buttonOn),
      buttonTextOffColour (buttonTextOff),
      buttonTextOnColour (buttonTextOn),
      editorComponent (owner != nullptr ? &owner->getEditorComponent() : nullptr),
      editor (owner)
{
    LvOverwriteLayout::setUpButtons (*this, buttons, look.getObject(), secondButtonColour, buttonOnColour,
                                      buttonTextOffColour, buttonTextOnColour,
                                      [this] (juce::Button& clicked) { choiceMade (clicked); });
}

LvOverWritePresetWndw2::~LvOverWritePresetWndw2()
{
    // look is declared after buttons and is therefore destroyed before them, so the buttons must
    // let go of it here.
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void LvOverWritePresetWndw2::resized()
{
    const auto layout = LvOverwriteLayout::forSize (getWidth(), getHeight());
    textArea = layout.textArea;
    buttonSlots = layout.buttonAreas;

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
    LvOverwriteLayout::drawQuestion (g, getQuestion(), textArea);
}

void LvOverWritePresetWndw2::choiceMade (juce::Button& clicked)
{
    // Looked up before the editor is called, because its handler may close the box and delete this
    // window with it; the SafePointer then reads null.
    const juce::Component::SafePointer<juce::CallOutBox> box (findParentComponentOfClass<juce::CallOutBox>());

    if (editorComponent != nullptr)
        editor->handleOverwriteChoice (clicked.getCommandID());

    // From here on nothing but the local box is used, since this window may be gone.
    if (box != nullptr)
        box->dismiss();
}
