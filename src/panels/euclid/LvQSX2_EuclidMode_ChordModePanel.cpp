/*
 * Shows one track's chord in five note menus tied to the plug-in's parameters, and opens the
 * larger edit window on those same menus. The constructor fills the menus before attachParameters
 * binds them, because an attachment selects the item for the current parameter value and needs the
 * items to be there. From then on the attachments carry changes both ways, whether a menu is
 * changed here or through the edit window. They refer to the menus, so they are dropped before
 * each new binding and first of all in the destructor.
 */
#include "panels/euclid/LvQSX2_EuclidMode_ChordModePanel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/ChordNoteItems.h"
#include "panels/euclid/LvQSX2_EuclidMode_ChordModeEditPanel.h"
#include "plugin/PluginProcessor.h"

LvQSX2_EuclidMode_ChordModePanel::LvQSX2_EuclidMode_ChordModePanel (Qsx2EuclidModeData* data)
    : euclidData (data)
{
    const auto background = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    for (auto& menu : noteMenus)
    {
        addAndMakeVisible (menu);
        menu.setName ("NoteMenu");
        menu.setLookAndFeel (&menuLook.getObject());
        menu.setColour (juce::ComboBox::backgroundColourId, background);
        menu.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff505050));
        menu.setColour (juce::ComboBox::textColourId, juce::Colour (0xffb5b5b5));
        // The track is still 0 here; attachParameters sets the real one on the panel and on each
        // menu.
        menu.trackIndex = trackIndex;
        ChordNoteItems::fill (menu);

        // A slot left without an item (a preset value outside 0..128) holds
        // no note, like "-": show it as "-", whatever the parameter held.
        menu.onChange = [&menu]
        {
            // Selecting the no-note item calls this handler once more, but then with a nonzero id,
            // so it ends there. The synchronous notification also passes the correction on to the
            // attached parameter.
            if (menu.getSelectedId() == 0)
                menu.setSelectedId (ChordNoteItems::noNoteItemId, juce::sendNotificationSync);
        };
    }

    addAndMakeVisible (editButton);
    editButton.setButtonText ("Edit");
    editButton.setLookAndFeel (&editLook.getObject());
    editButton.setTooltip ({});
    editButton.getProperties().set (LvStyleProp::bglayercolor,
                                    LvStyle::colourToText (palette->getColour (LvQsx2_ColorPalette::firstTrackColour + trackIndex)));
    editButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    editButton.setColour (juce::TextButton::buttonColourId, background);
    editButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff505050));
    editButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc0c0c0));
    editButton.onClick = [this] { openChordEditWindow(); };
}

LvQSX2_EuclidMode_ChordModePanel::~LvQSX2_EuclidMode_ChordModePanel()
{
    // The attachments listen to the menus and must go while those still exist.
    attachments.clear();
    // The looks are shared objects that may be destroyed with their last user, so the button and
    // the menus let go of them first.
    editButton.setLookAndFeel (nullptr);

    for (auto& menu : noteMenus)
        menu.setLookAndFeel (nullptr);
}

void LvQSX2_EuclidMode_ChordModePanel::attachParameters (juce::AudioProcessorValueTreeState& parameters,
                                                         juce::ValueTree, int track)
{
    trackIndex = track;
    // Without this a menu would stay bound to the previous track's parameter as well as to the new
    // one.
    attachments.clear();

    for (int k = 0; k < numSlots; ++k)
    {
        // Tracks and slots count from 0 in the code and from 1 in the parameter names: track 0,
        // slot 4 is "euclid_trk1_chordnote5".
        const auto id = "euclid_trk" + juce::String (trackIndex + 1) + "_chordnote" + juce::String (k + 1);
        auto& menu = noteMenus[(size_t) k];
        attachments.add (new juce::AudioProcessorValueTreeState::ComboBoxAttachment (parameters, id, menu));
        menu.trackIndex = trackIndex;
    }
}

void LvQSX2_EuclidMode_ChordModePanel::openChordEditWindow()
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    LvQSX2_EuclidMode_ChordModeEditPanel::open (*this, editor->getEditorComponent(), euclidData, noteMenus, trackIndex, getTrackColour (trackIndex),
                                                editor->getEditorComponent().getLocalArea (&editButton, editButton.getLocalBounds()));
}

void LvQSX2_EuclidMode_ChordModePanel::cancelKeyInput()
{
    // -1 stands for no track. The processor holds a single capture track, so this ends a capture
    // whichever track it was for.
    if (auto* editor = getEditor())
        editor->getProcessor().chordCaptureTrack = -1;
}

void LvQSX2_EuclidMode_ChordModePanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto m = juce::jmax (2, (int) (H * 0.05));
    const auto Wi = juce::jmax (0, W - 4);
    const auto Hi = juce::jmax (0, H - 2 * m);

    // Three columns with 1-pixel gaps, centred; two rows, the second ending at the bottom.
    const auto rh = juce::jmin (Hi, (int) (Hi * 0.48));
    // For 200 by 100 pixels the margin is 5, Wi is 196, Hi is 90, the rows are 43 high and the
    // columns 60 wide. The columns start at 9, 70 and 131; the rows run from 5 to 48 and from 52
    // to 95.
    const auto cw = (int) (Wi * 0.31);
    const auto x0 = (int) ((Wi - 3 * cw - 2) * 0.5) + 2;
    const auto column = [&] (int i) { return x0 + i * (cw + 1); };
    const auto secondRow = m + Hi - juce::jmin (rh, Hi - rh);

    for (int k = 0; k < 3; ++k)
        noteMenus[(size_t) k].setBounds (column (k), m, cw, rh);

    noteMenus[3].setBounds (column (0), secondRow, cw, rh);
    noteMenus[4].setBounds (column (1), secondRow, cw, rh);
    editButton.setBounds (column (2), secondRow, cw, rh);
}

void LvQSX2_EuclidMode_ChordModePanel::enablementChanged()
{
    // isEnabled also takes the parents into account, so disabling a parent dims the menus too.
    for (auto& menu : noteMenus)
        menu.setAlpha (isEnabled() ? 1.0f : 0.5f);
}
