#include "panels/midi/LvQSX2_MidiMapPanel.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"

LvQSX2_MidiMapPanel::NoteMapWindow::NoteMapWindow()
    : juce::DocumentWindow ("Midi Note Map", juce::Colour (0xff000000), juce::DocumentWindow::closeButton, false)
{
    setComponentID ("midimapwndw");
    setContentNonOwned (&keyMapper, false);
    setUsingNativeTitleBar (false);
    setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, true);
    setDraggable (true);
}

void LvQSX2_MidiMapPanel::NoteMapWindow::closeButtonPressed()
{
    if (auto* panel = owner.getComponent())
        if (auto* editor = panel->findParentComponentOfClass<Lvqsx2AudioProcessorEditor>())
            editor->closeMidiMapWindow();
}

//==============================================================================
LvQSX2_MidiMapPanel::LvQSX2_MidiMapPanel (juce::ValueTree tree)
    : LvPlaceholderPanel ("LvQSX2_MidiMapPanel"),
      keyMapTree (std::move (tree))
{
    addAndMakeVisible (editButton);
    editButton.setLookAndFeel (&editLook.getObject());
    editButton.setButtonText ("Edit");
    editButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff121212));
    editButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffb0b0b0));
    editButton.onClick = [this] { openNoteMapWindow(); };

    window.owner = this;
    window.setLookAndFeel (&windowLook.getObject());
    // The title bar takes the look's widget background.
    windowLook->getCurrentColourScheme().setUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground,
                                                      juce::Colour (0xfff57f23));
}

LvQSX2_MidiMapPanel::~LvQSX2_MidiMapPanel()
{
    window.setLookAndFeel (nullptr);
    editButton.setLookAndFeel (nullptr);
}

void LvQSX2_MidiMapPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));
    g.setColour (juce::Colour (0xff858585));
    g.setFont (juce::Font ((float) getHeight() * 0.3f));
    g.drawFittedText ("Midi Note Map", getLocalBounds().withHeight (getHeight() / 2), juce::Justification::centred, 1);
}

void LvQSX2_MidiMapPanel::resized()
{
    const auto h = getHeight() / 2;
    editButton.setBounds (getLocalBounds().withTrimmedTop (h).reduced (juce::jmax (2, getWidth() / 5), 2));
}

void LvQSX2_MidiMapPanel::openNoteMapWindow()
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    record ("openNoteMapWindow");

    const auto w = (int) (Lvqsx2AudioProcessorEditor::baseWidth * 0.6f);
    const auto h = (int) (Lvqsx2AudioProcessorEditor::baseHeight * 0.6f);
    window.setBounds ((Lvqsx2AudioProcessorEditor::baseWidth - w) / 2, (Lvqsx2AudioProcessorEditor::baseHeight - h) / 2, w, h);
    window.setTitleBarHeight (juce::jlimit (12, 100, (int) ((float) h * 0.05f)));
    window.setTransform (juce::AffineTransform::scale (editor->getScaleFactor()));
    editor->addAndMakeVisible (window);
    window.toFront (false);
}
