/*
 * Shows a one-line question with Cancel and OK buttons and leaves the action itself to a
 * subclass's copy. Both buttons end in dismissBox, which closes the surrounding call-out box; OK
 * calls copy before that. resized works out the areas once, and paint reuses them for the text.
 */
#include "editor/LvCopyQuestion.h"

#include "editor/LvOverwriteLayout.h"

LvCopyQuestion::LvCopyQuestion (const juce::String& text, float height,
                                juce::Colour background, juce::Colour textCol, juce::Colour cancelFace,
                                juce::Colour buttonOn, juce::Colour textOff, juce::Colour textOn)
    : message (text),
      textHeight (height),
      backgroundColour (background),
      textColour (textCol)
{
    const auto setUp = [&] (juce::TextButton& b, const juce::String& buttonText, juce::Colour face)
    {
        addAndMakeVisible (b);
        b.setLookAndFeel (&buttonLook.getObject());
        b.setButtonText (buttonText);
        b.setColour (juce::TextButton::buttonOnColourId, buttonOn);
        b.setColour (juce::TextButton::buttonColourId, face);
        b.setColour (juce::TextButton::textColourOffId, textOff);
        b.setColour (juce::TextButton::textColourOnId, textOn);
    };

    setUp (okButton, "OK", juce::Colour (0xff98605e));
    setUp (cancelButton, "Cancel", cancelFace);
    okButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { cancel(); };
}

LvCopyQuestion::~LvCopyQuestion()
{
    okButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void LvCopyQuestion::confirm()
{
    // The copy has to come first: the box owns this question, so nothing here may rely on the
    // object living on once the box is dismissed.
    copy();
    dismissBox();
}

void LvCopyQuestion::cancel()
{
    dismissBox();
}

void LvCopyQuestion::dismissBox()
{
    // Outside a call-out box there is nothing to close, and the call does nothing.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void LvCopyQuestion::resized()
{
    windowArea = getLocalBounds();
    const auto layout = LvOverwriteLayout::forSize (getWidth(), getHeight());
    textArea = layout.textArea;
    buttonAreas = layout.buttonAreas;
    // Area 0 is the left one and area 1 the right.
    cancelButton.setBounds (buttonAreas[0]);
    okButton.setBounds (buttonAreas[1]);
}

void LvCopyQuestion::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    LvOverwriteLayout::drawQuestion (g, message, textArea, textHeight);
}
