/*
 * Shows one step's chord in five note menus and keeps menus and chord node in agreement. Notes
 * come in through setNode, which sets the menus silently, and go out through each menu's onChange,
 * which calls storeSlot. setChordNote selects with a notification, so cut and paste take the same
 * path to the node as a user's choice. The clipboard and the capture state live in the processor
 * and are reached through the editor, so the methods that need them do nothing without one.
 */
#include "panels/euclid/LvQSX2_EuclidMode_StepChordPanel.h"

#include "editor/LvEditorServices.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/ChordNoteItems.h"
#include "panels/euclid/LvQSX2_EuclidMode_ChordModeEditPanel.h"
#include "plugin/PluginProcessor.h"

namespace
{
    constexpr int maxItemIndex = 128;
}

LvQSX2_EuclidMode_StepChordPanel::LvQSX2_EuclidMode_StepChordPanel (Qsx2EuclidModeData* model, int track, int step)
    : trackIndex (track),
      backgroundColour (palette->getColour (LvQsx2_ColorPalette::panelBackground)),
      euclidModel (model)
{
    // The limits keep the lookup of the property names inside the table; trackIndex itself keeps
    // the number passed in.
    const auto t = (size_t) juce::jlimit (0, StateTreeNames::numTracks - 1, track);
    const auto s = (size_t) juce::jlimit (0, StateTreeNames::numEuclidSteps - 1, step);

    for (int k = 0; k < numSlots; ++k)
    {
        noteKeys[(size_t) k] = StateTreeNames::get().chordNote[t][s][(size_t) k];

        auto& menu = noteMenus[(size_t) k];
        addAndMakeVisible (menu);
        menu.setName ("NoteMenu");
        menu.getProperties().set (LvStyleProp::fontsize, 0.61);
        menu.setLookAndFeel (&menuLook.getObject());
        menu.setColour (juce::ComboBox::backgroundColourId, backgroundColour);
        menu.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff383838));
        menu.setColour (juce::ComboBox::textColourId, juce::Colour (0xffc0c0c0));
        menu.trackIndex = trackIndex;
        ChordNoteItems::fill (menu);
        // Set after the fill, so filling the list stores nothing; k is captured by value because
        // each menu needs its own slot number.
        menu.onChange = [this, k] { storeSlot (k); };
    }

    addAndMakeVisible (editButton);
    editButton.setButtonText ("Edit");
    editButton.setLookAndFeel (&editLook.getObject());
    editButton.setTooltip ({});
    editButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    editButton.setColour (juce::TextButton::buttonColourId, backgroundColour);
    editButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff606060));
    editButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffcccccc));
    editButton.onClick = [this] { openChordEditWindow(); };
}

LvQSX2_EuclidMode_StepChordPanel::~LvQSX2_EuclidMode_StepChordPanel()
{
    editButton.setLookAndFeel (nullptr);

    for (auto& menu : noteMenus)
        menu.setLookAndFeel (nullptr);
}

//==============================================================================
void LvQSX2_EuclidMode_StepChordPanel::setNode (juce::ValueTree newNode)
{
    node = newNode;

    for (int k = 0; k < numSlots; ++k)
    {
        auto& menu = noteMenus[(size_t) k];
        const auto index = StateTreeValues::integerOr (node, noteKeys[(size_t) k], 0);

        // An index the menu lacks selects nothing: id 0.
        menu.setSelectedId (juce::isPositiveAndNotGreaterThan (index, maxItemIndex) ? menu.getItemId (index) : 0,
                            juce::dontSendNotification);
    }
}

void LvQSX2_EuclidMode_StepChordPanel::storeSlot (int slot)
{
    // With nothing selected the index is -1 and is stored as such; setNode then shows an empty
    // menu for it.
    if (node.isValid())
        node.setProperty (noteKeys[(size_t) slot], noteMenus[(size_t) slot].getSelectedItemIndex(), nullptr);
}

void LvQSX2_EuclidMode_StepChordPanel::setChordNote (int slot, int index)
{
    if (! juce::isPositiveAndBelow (slot, numSlots))
        return;

    auto& menu = noteMenus[(size_t) slot];
    menu.setSelectedId (juce::isPositiveAndNotGreaterThan (index, maxItemIndex) ? menu.getItemId (index) : 0,
                        juce::sendNotificationSync);
}

void LvQSX2_EuclidMode_StepChordPanel::applyClipboardCommand (int command)
{
    auto* editor = getEditor();

    if (editor == nullptr || command < cutCommand || command > pasteCommand)
        return;

    auto& clipboard = editor->getProcessor().stepChordSelections;

    if (command == pasteCommand)
    {
        // -1 in the first entry: nothing was cut or copied since the processor began.
        if (clipboard[0] == -1)
            return;

        for (int k = 0; k < numSlots; ++k)
            setChordNote (k, juce::jmax (clipboard[k], 0));

        return;
    }

    int clip[numSlots] {};

    // An empty menu counts as 0, no note, which keeps -1 in the first entry free to mean an unused
    // clipboard.
    for (int k = 0; k < numSlots; ++k)
        clip[k] = juce::jmax (noteMenus[(size_t) k].getSelectedItemIndex(), 0);

    // Clears only after all five indexes are in clip: cutting 61, 65, 68, 0, 0 leaves five zeros
    // in the menus and those numbers for the clipboard.
    if (command == cutCommand)
        for (int k = 0; k < numSlots; ++k)
            setChordNote (k, 0);

    std::copy (std::begin (clip), std::end (clip), clipboard);
}

void LvQSX2_EuclidMode_StepChordPanel::setTrackColour (juce::Colour colour)
{
    trackColour = colour;

    for (auto& menu : noteMenus)
        menu.setKeyColour (colour);
}

void LvQSX2_EuclidMode_StepChordPanel::openChordEditWindow()
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    // The bottom menu's rectangle is converted to the editor component's coordinates, because that
    // component is handed over with it.
    auto& bottomMenu = noteMenus[0];
    auto& box = LvQSX2_EuclidMode_ChordModeEditPanel::open (*this, editor->getEditorComponent(), euclidModel, noteMenus, trackIndex, trackColour,
                                                            editor->getEditorComponent().getLocalArea (&bottomMenu, bottomMenu.getLocalBounds()));
    box.setAlwaysOnTop (true);
}

void LvQSX2_EuclidMode_StepChordPanel::cancelKeyInput()
{
    // Clears the capture track whichever track had set it, not just this panel's.
    if (auto* editor = getEditor())
        editor->getProcessor().chordCaptureTrack = -1;
}

//==============================================================================
void LvQSX2_EuclidMode_StepChordPanel::enablementChanged()
{
    for (auto& menu : noteMenus)
        menu.setAlpha (isEnabled() ? 1.0f : 0.5f);
}

void LvQSX2_EuclidMode_StepChordPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void LvQSX2_EuclidMode_StepChordPanel::resized()
{
    // At 64 by 122 pixels, H is 120 and m is 20: five menus with their gaps use 105 pixels, 15
    // remain, g is 3, and the button gets the last 12. Each height is limited by what remains, so
    // a tiny panel yields zero heights, not negative ones.
    const auto W = juce::jmax (getWidth() - 4, 0);
    const auto H = juce::jmax (getHeight() - 2, 0);
    const auto m = (int) (H * 0.168);

    // The fifth note on top, the first at the bottom, each followed by a 1-pixel gap.
    auto y = 1;
    auto remaining = H;

    for (int k = numSlots - 1; k >= 0; --k)
    {
        const auto h = juce::jmin (m, remaining);
        noteMenus[(size_t) k].setBounds (2, y, W, h);
        remaining -= h;
        y += h;

        const auto gap = juce::jmin (1, remaining);
        remaining -= gap;
        y += gap;
    }

    const auto g = juce::jmin (juce::jmax ((int) (remaining * 0.25), 1), remaining);
    editButton.setBounds (2, y + g, W, remaining - g);
}
