// The chord edit window: its widgets, layout, painting, timers and the
// MIDI-keyboard capture. The note operations and presets are in
// LvQSX2_EuclidMode_ChordModeEditPanelNotes.cpp.

#include "panels/euclid/LvQSX2_EuclidMode_ChordModeEditPanel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvMenuScale.h"
#include "editor/LvPopupKeeper.h"
#include "engine/NoteNameTable.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2EuclidModeData.h"
#include "panels/euclid/ChordModePanelBase.h"
#include "panels/euclid/ChordNoteItems.h"
#include "panels/midi/ScreenKeyboard.h"
#include "plugin/PluginProcessor.h"

namespace
{
    /** The lit key's colour: the track colour, chordLightened towards white. */
    juce::Colour chordLightened (juce::Colour c)
    {
        // Shrinks each channel's distance to 255 by a factor of 1.1: 0 becomes 23, 100 becomes 114
        // and 255 stays 255. Alpha is passed through unchanged.
        const auto lighten = [] (juce::uint8 v) { return (juce::uint8) (255.0 - (255.0 - v) * 0.9090909); };
        return juce::Colour (lighten (c.getRed()), lighten (c.getGreen()), lighten (c.getBlue()), c.getAlpha());
    }

    using Edge = juce::Button::ConnectedEdgeFlags;
}

// The keys and the bound note menus have to exist before refreshKeyboard runs, because it reads
// the slots and sets key states. The buttons and selectors do not affect that first picture, so
// they follow.
LvQSX2_EuclidMode_ChordModeEditPanel::LvQSX2_EuclidMode_ChordModeEditPanel (ChordModePanelBase* ownerPanel,
                                                                            Qsx2EuclidModeData* data,
                                                                            const std::array<juce::Value, numSlots>& slotValues,
                                                                            int track, juce::Colour trackColour)
    : trackIndex (track),
      euclidData (data),
      owner (ownerPanel)
{
    unitType = 2;
    presetExtension = ".chord";

    setUpKeys (trackColour);
    setUpNoteMenus (slotValues);

    for (int k = 0; k < numSlots; ++k)
    {
        auto& label = noteLabels[(size_t) k];
        label.setText ("Note" + juce::String (k + 1), juce::dontSendNotification);
        addAndMakeVisible (label);
        label.setLookAndFeel (&noteLabelLook.getObject());
        label.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (LvQsx2_ColorPalette::panelBackground)));
        label.setColour (juce::Label::backgroundColourId, palette->getColour (LvQsx2_ColorPalette::panelBackground));
        label.setColour (juce::Label::textColourId, juce::Colour (0xff505050));
        label.setJustificationType (juce::Justification::centredLeft);
    }

    // Called directly, so a chord already held by the opener's menus is lit when the window
    // appears, without waiting for keyboardTimer.
    refreshKeyboard();
    setUpButtons();
    setUpSelectors();
}

LvQSX2_EuclidMode_ChordModeEditPanel::~LvQSX2_EuclidMode_ChordModeEditPanel()
{
    stopTimer (keyboardTimer);
    stopTimer (captureTimer);

    // Inside a call-out box the window has already lost its parent here, so
    // its own capture is ended through the processor it armed, never
    // through the parent chain.
    endOwnCapture();

    // The owner may have been deleted before this window, in which case getComponent() gives null
    // and there is nothing to tell.
    if (auto* panel = owner.getComponent())
        panel->cancelKeyInput();

    // JUCE expects no component to refer to a look-and-feel that is being destroyed. Clearing the
    // pointers here, from the keys down to the single buttons, makes the destruction order of the
    // members irrelevant.
    for (auto& key : whiteKeys)
        key.setLookAndFeel (nullptr);

    for (auto& key : blackKeys)
        key.setLookAndFeel (nullptr);

    for (auto& menu : noteMenus)
        menu.setLookAndFeel (nullptr);

    for (auto& label : noteLabels)
        label.setLookAndFeel (nullptr);

    for (auto& b : shiftButtons)
        b.setLookAndFeel (nullptr);

    for (auto* c : std::initializer_list<juce::Component*> { &rootMenu, &octaveMenu, &chordTypeMenu, &presetButton,
                                                             &prevButton, &nextButton, &closeButton, &sortButton,
                                                             &generateButton, &eraserButton, &keyButton, &rootInvButton,
                                                             &menuButton })
        c->setLookAndFeel (nullptr);
}

// Builds the window around values shared with the opener's menus, sizes it and hands it to a
// call-out box. Since both sides refer to the same values, no result is copied back on closing.
// The returned reference is to the box, not to the window inside it.
juce::CallOutBox& LvQSX2_EuclidMode_ChordModeEditPanel::open (ChordModePanelBase& owner, juce::Component& editor,
                                                             Qsx2EuclidModeData* data,
                                                             std::array<KeyboardMenu, numSlots>& ownerMenus, int track,
                                                             juce::Colour trackColour, juce::Rectangle<int> target)
{
    std::array<juce::Value, numSlots> slotValues;

    // Each Value refers to the selected id of the opener's menu for that slot, so a note chosen on
    // either side shows on the other.
    for (int k = 0; k < numSlots; ++k)
        slotValues[(size_t) k].referTo (ownerMenus[(size_t) k].getSelectedIdAsValue());

    auto window = std::make_unique<LvQSX2_EuclidMode_ChordModeEditPanel> (&owner, data, slotValues, track, trackColour);
    // The size is set before launching because a call-out box fits itself around its content. An
    // editor of 1000 x 600 gives a window of 970 x 240.
    window->setSize ((int) (0.97 * editor.getWidth()), (int) (0.4 * editor.getHeight()));

    auto& box = LvPopupKeeper::launchCallOutBox (owner, std::move (window), target, &editor);
    KeyboardMenuBase::styleCallOutBox (box, trackColour);
    return box;
}

//==============================================================================
void LvQSX2_EuclidMode_ChordModeEditPanel::setUpKeys (juce::Colour trackColour)
{
    const auto background = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    // White and black keys share this set-up and differ in the flag and the note number. The keys
    // are lit through their toggle state, which refreshKeyboard sets.
    const auto setUpKey = [&] (juce::TextButton& key, bool white, int note)
    {
        addAndMakeVisible (key);
        ScreenKeyboard::styleKey (key, white, note, chordLightened (trackColour), background, keyLook.getObject());

        // The keyboard shows the chord; notes are picked in the menus.
        key.setInterceptsMouseClicks (false, false);
    };

    for (int i = 0; i < numWhiteKeys; ++i)
        setUpKey (whiteKeys[(size_t) i], true, ScreenKeyboard::whiteKeyNote (i));

    // After the white keys, so they lie on top.
    for (int i = 0; i < numBlackKeys; ++i)
        setUpKey (blackKeys[(size_t) i], false, ScreenKeyboard::blackKeyNote (i));
}

void LvQSX2_EuclidMode_ChordModeEditPanel::setUpNoteMenus (const std::array<juce::Value, numSlots>& slotValues)
{
    // Made once here and kept, since paint draws the same labels each time.
    octaveLabels = ScreenKeyboard::makeOctaveLabels();

    for (int k = 0; k < numSlots; ++k)
    {
        auto& menu = noteMenus[(size_t) k];
        addAndMakeVisible (menu);
        menu.setLookAndFeel (&noteMenuLook.getObject());
        menu.setColour (juce::ComboBox::backgroundColourId, palette->getColour (LvQsx2_ColorPalette::panelBackground));
        menu.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff505050));
        menu.setColour (juce::ComboBox::textColourId, juce::Colour (0xffaaaaaa));
        menu.trackIndex = trackIndex;
        // The items go in before the menu is tied to its value below: a combo box finds the text
        // for an id among the items it already has.
        ChordNoteItems::fill (menu);
        // Each change restarts the same timer instead of redrawing, so an operation that alters
        // all five notes in quick succession leads to one keyboard refresh after the last change.
        menu.onChange = [this] { startTimer (keyboardTimer, keyboardDelayMs); };

        // From here on this menu and the opener's show the same item.
        menu.getSelectedIdAsValue().referTo (slotValues[(size_t) k]);
    }
}

// Gives the shift, generate, inversion and preset buttons their common look. Callers choose the
// joined edges to match the button's place in the grid that resized lays out, so moving a button
// there means changing its edges here too.
void LvQSX2_EuclidMode_ChordModeEditPanel::styleToolButton (juce::TextButton& b, const juce::String& text,
                                                            const juce::String& tooltip, int connectedEdges,
                                                            float fontSize, int svgFlag)
{
    addAndMakeVisible (b);
    b.setButtonText (text);
    b.setTooltip (tooltip);
    b.setLookAndFeel (&dirLook.getObject());

    // The look-and-feel object is shared by these buttons, so what varies from one to another is
    // stored in the button's own properties.
    auto& props = b.getProperties();
    props.set (LvStyleProp::fontsize, fontSize);
    props.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (LvQsx2_ColorPalette::panelBackground)));
    props.set (LvStyleProp::svgflag, svgFlag);
    props.set (LvStyleProp::outlinecolor, "ff505050");

    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffb0b0b0));
    // Zero alpha leaves the button without a fill of its own while it is off.
    b.setColour (juce::TextButton::buttonColourId, palette->getColour (LvQsx2_ColorPalette::panelBackground).withAlpha ((juce::uint8) 0));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    b.setConnectedEdges (connectedEdges);
}

void LvQSX2_EuclidMode_ChordModeEditPanel::styleCloseButton (juce::TextButton& b, const juce::String& text,
                                                             const juce::String& tooltip)
{
    addAndMakeVisible (b);
    b.setButtonText (text);
    b.setTooltip (tooltip);
    b.setLookAndFeel (&closeLook.getObject());
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    b.setColour (juce::TextButton::buttonColourId, palette->getColour (LvQsx2_ColorPalette::panelBackground));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff474747));
    // This text colour is fully transparent. Close, Sort and Eraser do not toggle, so they stay
    // with the off colour; the Key button does toggle and is given a visible on colour in
    // setUpButtons.
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0x00000000));
}

void LvQSX2_EuclidMode_ChordModeEditPanel::setUpButtons()
{
    const char* shiftTexts[4] { "-12", "-1", "+1", "+12" };
    const char* shiftTips[4] { "Shift all chord notes -12 semitones", "Shift all chord notes -1 semitone",
                               "Shift all chord notes +1 semitone", "Shift all chord notes +12 semitones" };
    constexpr int all = Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnTop | Edge::ConnectedOnBottom;
    // The four shift buttons sit in the middle row with the inversion button between the second
    // and third. Only the outer side of -12 and of +12 is left unjoined, as these are the ends of
    // the row.
    const int shiftEdges[4] { all & ~Edge::ConnectedOnLeft, all, all, all & ~Edge::ConnectedOnRight };

    for (int i = 0; i < 4; ++i)
    {
        styleToolButton (shiftButtons[(size_t) i], shiftTexts[i], shiftTips[i], shiftEdges[i], 0.83f, 0);
        // The index is captured by value, because the loop variable is gone by the time the button
        // is clicked.
        shiftButtons[(size_t) i].onClick = [this, i] { shiftNotes (shiftAmounts[(size_t) i]); };
    }

    styleToolButton (generateButton, "Generate", "Generates the chord notes",
                     Edge::ConnectedOnLeft | Edge::ConnectedOnBottom, 0.83f, 0);
    generateButton.onClick = [this] { generateChord(); };

    styleToolButton (rootInvButton, "Root Inv", "Inverts the current chord",
                     Edge::ConnectedOnLeft | Edge::ConnectedOnRight, 0.83f, 0);
    rootInvButton.onClick = [this] { invertRoot(); };

    const juce::String presetTip ("Cycle through all saved presets");
    styleToolButton (menuButton, "Menu", presetTip, Edge::ConnectedOnLeft | Edge::ConnectedOnTop, 0.85f, 1);
    menuButton.onClick = [this] { showPresetActions(); };
    styleToolButton (presetButton, "Preset", "Selects the chord preset", Edge::ConnectedOnRight | Edge::ConnectedOnTop, 0.85f, 0);
    presetButton.onClick = [this] { showPresetList(); };

    for (auto* b : { &prevButton, &nextButton })
        styleToolButton (*b, b == &prevButton ? "<" : ">", presetTip,
                         Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnTop, 0.85f, 0);

    // Both buttons step from the same current path, folder and name; only the direction flag
    // differs.
    prevButton.onClick = [this] { stepPreset (false, currentPresetPath, presetFolder, currentPresetName); };
    nextButton.onClick = [this] { stepPreset (true, currentPresetPath, presetFolder, currentPresetName); };

    styleCloseButton (closeButton, "Close", "Closes the chord edit window");
    closeButton.onClick = [this] { closeWindow(); };
    styleCloseButton (sortButton, "Sort", "Sorts the chord notes");
    sortButton.onClick = [this] { sortNotes(); };
    styleCloseButton (eraserButton, "Eraser", "Clear the chord notes");
    eraserButton.onClick = [this] { clearNotes(); };
    styleCloseButton (keyButton, "Key",
                      "You can set the chord notes via midi keyboard,  1, Turn on this button, 2, Press your midi keyboard keys");
    keyButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    // JUCE flips the toggle state before it calls onClick, so setKeyInput reads the state the
    // click has just produced.
    keyButton.setClickingTogglesState (true);
    keyButton.onClick = [this] { setKeyInput(); };
}

void LvQSX2_EuclidMode_ChordModeEditPanel::setUpSelectors()
{
    const std::pair<LvComboBox*, const char*> selectors[] { { &rootMenu, "Root" }, { &octaveMenu, "Oct" },
                                                             { &chordTypeMenu, "Chord" } };
    const char* tips[] { "Selects the root note", "Selects the octave of chord notes", "Selects the chord type" };
    // Walks the tips in step with the selectors, so the two arrays must keep the same order.
    int i = 0;

    for (const auto& [box, name] : selectors)
    {
        addAndMakeVisible (*box);
        box->setName (name);
        box->setTooltip (tips[i++]);
        box->setLookAndFeel (&selectorLook.getObject());
        box->setEditableText (false);
        box->setJustificationType (juce::Justification::centredLeft);
        box->setScrollWheelEnabled (true);

        auto& props = box->getProperties();
        props.set (LvStyleProp::fontsize, 0.5);
        props.set (LvStyleProp::fontface, "Medium");
        props.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (LvQsx2_ColorPalette::panelBackground)));
        props.set (LvStyleProp::corner_r, 1);
        props.set (LvStyleProp::corner_b, 1);

        box->setColour (juce::ComboBox::textColourId, juce::Colour (0xffdddddd));
        box->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff505050));
        box->setColour (juce::ComboBox::backgroundColourId, palette->getColour (LvQsx2_ColorPalette::panelBackground));
        box->setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff999999));
    }

    chordTypeMenu.getProperties().set (LvStyleProp::arrowsize, 0.1);

    // Item ids start at 1 because a combo box uses id 0 for no selection. Root note r therefore
    // has id r + 1 and item index r.
    for (int r = 0; r < 12; ++r)
        rootMenu.addItem (ScreenKeyboard::noteName (r), r + 1);

    // Octave index o always stands for notes 12o to 12o + 11, named as the
    // note menus name that octave.
    const juce::SharedResourcePointer<NoteNameTable> names;

    // Ten octaves cover notes 0 to 119, so notes 120 to 127 are not offered as a whole octave. The
    // naming offset changes the text only, not the id.
    for (int o = 0; o < 10; ++o)
        octaveMenu.addItem (ChordNoteItems::octaveMenuName (o + names->getOctaveOffset()), o + 1);

    for (int t = 0; t < numChordTypes; ++t)
        chordTypeMenu.addItem (getChordTypes()[(size_t) t].name, t + 1);

    rootMenu.setSelectedItemIndex (0, juce::sendNotificationAsync);
    // Index 5 is the octave of notes 60 to 71, so together with root index 0 the selectors start
    // at note 60. The notifications are asynchronous and arrive after the constructor has
    // returned.
    octaveMenu.setSelectedItemIndex (5, juce::sendNotificationAsync);
    chordTypeMenu.setSelectedItemIndex (0, juce::sendNotificationAsync);
}

//==============================================================================
void LvQSX2_EuclidMode_ChordModeEditPanel::timerCallback (int timerId)
{
    // One-shot: stopped before the refresh, and started again by the next menu change.
    if (timerId == keyboardTimer)
    {
        stopTimer (keyboardTimer);
        refreshKeyboard();
    }
    else if (timerId == captureTimer)
    {
        // Polls for a finished capture and keeps running afterwards, so another chord can be taken
        // while the Key button stays on. setKeyInput or the destructor stops it.
        if (euclidData != nullptr && euclidData->chordCaptureReady)
            takeCapturedNotes();
    }
    else
    {
        // An id that is not handled here is stopped so that it does not go on firing.
        stopTimer (timerId);
    }
}

// Rebuilds the lit keys from scratch: all are switched off first, then one is lit per filled slot.
// Two slots holding the same note light the same key, and no record of the previous chord is
// needed.
void LvQSX2_EuclidMode_ChordModeEditPanel::refreshKeyboard()
{
    for (auto& key : whiteKeys)
        key.setToggleState (false, juce::dontSendNotification);

    for (auto& key : blackKeys)
        key.setToggleState (false, juce::dontSendNotification);

    for (int k = 0; k < numSlots; ++k)
    {
        const auto value = readSlot (k);

        // A slot stores the note number plus one, so 61 means note 60 and the valid range is 1 to
        // 128. Anything else, such as 0 for no selection, lights nothing.
        if (value < 1 || value > 128)
            continue;

        const auto key = ScreenKeyboard::positionOf (value - 1);
        auto& button = key.black ? blackKeys[(size_t) key.index] : whiteKeys[(size_t) key.index];
        button.setToggleState (true, juce::dontSendNotification);
    }
}

// Turns chord capture from the MIDI keyboard on or off to match the Key button. The polling timer
// follows the button even without an editor, but a capture is armed or withdrawn only when the
// processor can be reached through one.
void LvQSX2_EuclidMode_ChordModeEditPanel::setKeyInput()
{
    const auto on = keyButton.getToggleState();

    if (on)
        startTimer (captureTimer, capturePollMs);
    else
        stopTimer (captureTimer);

    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    auto& processor = editor->getProcessor();

    if (on)
    {
        // One note input at a time: the track-pitch input stops waiting.
        if (trackIndex >= 0 && processor.pitchKeyTrack.load() >= 0)
            processor.pitchKeyTrack = -1;

        processor.chordCaptureTrack = trackIndex;
        // Remembered so that the destructor can end the capture when the editor can no longer be
        // found through the parents.
        armedProcessor = &processor;
    }
    else
    {
        // With the track already at -1, the exchange in endOwnCapture has nothing left to
        // withdraw, but its clean-up still runs and drops notes collected so far. The pointer must
        // therefore be cleared after that call, not before.
        processor.chordCaptureTrack = -1;
        endOwnCapture();
        armedProcessor = nullptr;
    }
}

// Withdraws this window's capture without disturbing one armed since for another track. If this
// window has track 2 and the processor now holds 5, the exchange fails, 5 stays and the clean-up
// is skipped. If it still holds 2, it becomes -1 and the clean-up follows. Does nothing when no
// capture was armed from here.
void LvQSX2_EuclidMode_ChordModeEditPanel::endOwnCapture()
{
    if (armedProcessor == nullptr)
        return;

    // A local copy, because a failed exchange writes the value it found into its first argument.
    auto expected = trackIndex;
    armedProcessor->chordCaptureTrack.compare_exchange_strong (expected, -1);

    // Left-over notes of this capture must not become the next capture's chord.
    if (armedProcessor->chordCaptureTrack.load() < 0)
    {
        // Code that takes the same lock sees the notes and the flag either both cleared or both
        // untouched.
        const juce::ScopedLock sl (captureLock);
        armedProcessor->euclidData.clearChordCaptureNotes();
        armedProcessor->euclidData.chordCaptureReady = false;
    }
}

// dismiss() only posts a message, so the window outlives the click handler that called this. A
// capture still running is ended later by the destructor. Outside a call-out box just the timer is
// stopped.
void LvQSX2_EuclidMode_ChordModeEditPanel::closeWindow()
{
    stopTimer (keyboardTimer);

    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void LvQSX2_EuclidMode_ChordModeEditPanel::showPresetList()
{
    showUnitMenu (presetButton, false, 0.08f);
}

void LvQSX2_EuclidMode_ChordModeEditPanel::showPresetActions()
{
    showUnitMenu (menuButton, true, 0.05f);
}

// Serves both preset buttons: the actions flag and its negation ask createPresetMenu for one part
// or the other, never both. The menu runs asynchronously and its choice comes back through the
// callback.
void LvQSX2_EuclidMode_ChordModeEditPanel::showUnitMenu (juce::Button& anchor, bool actions, float minimumWidth)
{
    auto* editor = getEditor();

    // The menu's width is derived from the editor's, so an editor without a size shows no menu.
    if (editor == nullptr || editor->getEditorComponent().getWidth() <= 0 || editor->getEditorComponent().getHeight() <= 0)
        return;

    juce::PopupMenu menu;
    createPresetMenu (menu, actions, ! actions);

    // The minimum width is a share of this value: at 1000 the preset list gets at least 80 and the
    // actions menu 50.
    const auto width = LvMenuScale::editorWidthIn (editor->getEditorComponent(), anchor);
    LvPopupKeeper::showMenuAsync (*this, menu,
                                  getPresetMenuOptions (width, anchor).withMinimumWidth ((int) (minimumWidth * (float) width)),
                                  [unit = juce::Component::SafePointer<LvQSX2_EuclidMode_ChordModeEditPanel> (this)] (int result)
                                  {
                                      // The window can be deleted while the menu is open, which
                                      // the SafePointer reveals; result 0 means the menu was
                                      // dismissed without a choice.
                                      if (unit != nullptr && result > 0)
                                          unit->handlePresetMenuResult (result);
                                  });
}

//==============================================================================
void LvQSX2_EuclidMode_ChordModeEditPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));

    // The path, label areas and font height come from resized, so painting does no layout of its
    // own.
    ScreenKeyboard::paintOctaveStrip (g, separatorPath, octaveLabels, octaveLabelAreas, labelFontHeight);
}

// Divides the height from the top into keyboard, three control rows and a note row, with sizes
// truncated to whole pixels. The figures below follow a window of 970 x 240, where m is 9, Wi is
// 966 and Hi is 222.
void LvQSX2_EuclidMode_ChordModeEditPanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto m = juce::jmax (2, (int) (H * 0.041));
    const auto Wi = juce::jmax (0, W - 4);
    const auto Hi = juce::jmax (0, H - 2 * m);

    const auto c = (int) (Wi * 0.021);
    // Bottom right corner, inset by the margin: c is 20, giving x 939 and y 211.
    closeButton.setBounds (Wi - m - c + 2, m + Hi - c, c, c);

    // The keyboard: 75 white keys with 1-pixel gaps, centred, the octave strip below.
    const auto kh = juce::jmin (Hi, (int) (Hi * 0.33));
    // Here kh is 73, of which s takes 15 for the octave strip and leaves keys 58 high.
    const auto s = juce::jmin (kh, (int) (kh * 0.215));
    const auto wh = kh - s;
    const auto kw = (int) (Wi * 0.0115);
    // Keys 11 wide with 74 gaps take 825 + 74 = 899 of the 966 pixels; half of the remaining 67
    // puts the first key at x 35.
    const auto x0 = 2 + (Wi - numWhiteKeys * kw - (numWhiteKeys - 1)) / 2;
    ScreenKeyboard::layOut (whiteKeys, blackKeys, { x0, m, kw, wh, s }, octaveLabelAreas, separatorPath);
    labelFontHeight = 0.65f * (float) s;

    // The controls use the middle half of the width below the keyboard.
    const auto y0 = m + kh;
    // R is the 149 pixels left below the keyboard. The note row takes nh = 47 of them at the
    // bottom, and C = 102 remain for the control rows.
    const auto R = Hi - kh;
    const auto X0 = 2 + Wi / 4;
    const auto LW = Wi - 2 * (Wi / 4);
    const auto nh = juce::jmin (R, (int) (R * 0.32));
    const auto C = R - nh;

    // r is the height not yet given out. Each part takes at most what is left, so in a very low
    // window later rows shrink to nothing rather than going negative. From 102: 20 of padding, a
    // row of 20, a gap of 5, a row of 20, a gap of 5 and a row of 20, leaving 12 spare.
    auto r = C;
    const auto p = juce::jmin (r, (int) (r * 0.2));
    r -= p;
    const auto h1 = juce::jmin (r, (int) (r * 0.25));
    r -= h1;
    const auto gap = juce::jlimit (2, 8, (int) (h1 * 0.25));
    const auto g1 = juce::jmin (r, gap);
    r -= g1;
    const auto h2 = juce::jmin (r, h1);
    r -= h2;
    const auto g2 = juce::jmin (r, gap);
    r -= g2;
    const auto h3 = juce::jmin (r, h2);

    const auto W1 = LW - 2 * (int) (LW * 0.12);
    const auto x1 = X0 + (int) (LW * 0.12);
    // The three rows share a grid of five columns of width u, centred in W1. With W1 = 368, u is
    // 69 and the grid starts at xs = 312.
    const auto u = (int) (W1 * 0.19);
    const auto xs = x1 + (W1 - 5 * u) / 2;

    const auto row1 = y0 + p;
    rootMenu.setBounds (xs, row1, u, h1);
    octaveMenu.setBounds (xs + u, row1, u, h1);
    chordTypeMenu.setBounds (xs + 2 * u, row1, 2 * u, h1);
    generateButton.setBounds (xs + 4 * u, row1, u, h1);

    const auto row2 = row1 + h1 + g1;
    // The order here is the order on screen, and the joined edges given in setUpButtons rely on
    // it.
    juce::Component* row2Widgets[] { &shiftButtons[0], &shiftButtons[1], &rootInvButton, &shiftButtons[2], &shiftButtons[3] };

    for (int i = 0; i < 5; ++i)
        row2Widgets[i]->setBounds (xs + i * u, row2, u, h2);

    const auto row3 = row2 + h2 + g2;
    const auto stepWidth = (int) (2 * u * 0.25);
    presetButton.setBounds (xs, row3, 3 * u, h3);
    prevButton.setBounds (xs + 3 * u, row3, stepWidth, h3);
    nextButton.setBounds (xs + 3 * u + stepWidth, row3, stepWidth, h3);
    // Takes whatever the other three leave, so truncation cannot move the right edge: 345 - 207 -
    // 68 = 70 pixels, ending at 657 like the rows above.
    menuButton.setBounds (xs + 3 * u + 2 * stepWidth, row3, 5 * u - 3 * u - 2 * stepWidth, h3);

    // The note row: labels above the five note menus, the small buttons beside them.
    const auto y = y0 + C + 2;
    const auto q = juce::jmax (0, nh - 4);
    const auto lh = juce::jmin (q, (int) (q * 0.4));
    const auto cw = (int) (LW * 0.15);
    const auto cg = (int) (LW * 0.03);
    // Five columns of 72 with four gaps of 14 take 416 of the 484 pixels, so the first starts at x
    // 277.
    const auto x2 = X0 + (LW - 4 * cg - 5 * cw) / 2;

    for (int k = 0; k < numSlots; ++k)
    {
        noteLabels[(size_t) k].setBounds (x2 + k * (cw + cg), y, cw, lh);
        noteMenus[(size_t) k].setBounds (x2 + k * (cw + cg), y + lh + 2, cw, lh);
    }

    const auto sb = juce::jmax (0, (int) (cw * 0.4));
    const auto menuY = y + lh + 2;
    // The Key button goes left of the first menu, the other two right of the last, all level with
    // the menus rather than the labels. In the example sb is 28, which gives x 240, 707 and 744.
    keyButton.setBounds (x2 - (int) (sb * 0.33) - sb, menuY, sb, lh);
    sortButton.setBounds (x2 + 5 * (cw + cg), menuY, sb, lh);
    // Reads the Sort button's position, so that one has to be placed first.
    eraserButton.setBounds (sortButton.getX() + sb + (int) (sb * 0.33), menuY, sb, lh);
}
