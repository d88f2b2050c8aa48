/*
 * Edits two maps from MIDI notes to commands, with a row of buttons for the notes beside four
 * keyboards. A click on a note button runs through buttonClicked to showCommandMenu, which
 * remembers the note and opens a menu; the answer arrives later in assignCommand, which changes
 * the tree and the button's text. The mode button's toggle state selects the map that is shown,
 * cleared and assigned to. The layout is worked out in layoutMapper and only applied in resized.
 */
#include "panels/midi/LvKeyMapper.h"

#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
// clearAll puts this text on the buttons without a lookup, so it has to stay the name of command
// 0.
const juce::String noCommandName { "--------" };
// All note buttons of both maps share this id; buttonClicked tells them from Save and Load by it.
const juce::String noteButtonId { "assign" };

// These names are the tree's properties and also the attributes of a key-map file. loadKeyMapFile
// builds the same names itself, so the two places must change together.
juce::String gridKey (int note)     { return "key" + juce::String (note); }
juce::String euclidKey (int note)   { return "ekey" + juce::String (note); }

/** A submenu of the items 1 to 8, item n taking the id firstId + n - 1. */
juce::PopupMenu makeSnapshotMenu (int firstId)
{
    juce::PopupMenu snapshots;

    for (int n = 1; n <= 8; ++n)
        snapshots.addItem (firstId + n - 1, juce::String (n));

    return snapshots;
}
} // namespace

//==============================================================================
LvKeyMapper::LvKeyMapper (juce::ValueTree tree)
    : keymapTree (std::move (tree))
{
    modeButton.setClickingTogglesState (true);
    modeButton.setTooltip ("Selects the keymap for grid/euclidean sequencer");
    // A button flips its toggle state before onClick runs, so showModeButtons already reads the
    // new mode.
    modeButton.onClick = [this] { showModeButtons(); };
    modeButton.setLookAndFeel (&modeLook.getObject());
    const auto panelColour = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    modeButton.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (panelColour));
    modeButton.setColour (juce::TextButton::buttonColourId, panelColour.withAlpha ((juce::uint8) 0));
    modeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffb0b0b0));
    modeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff4f4f4f));
    modeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff17a9eb));
    addAndMakeVisible (modeButton);

    // Three keyboards of 36 notes and one of 20, in the same split as notesPerColumn gives the
    // button columns: note 36 opens the second column.
    static constexpr int ranges[4][2] { { 0, 35 }, { 36, 71 }, { 72, 107 }, { 108, 127 } };

    for (size_t i = 0; i < keyboards.size(); ++i)
    {
        keyboards[i] = std::make_unique<CustomKeyboardComp> (keyboardState, ranges[i][0], ranges[i][1]);
        addAndMakeVisible (*keyboards[i]);
    }

    // The last keyboard is shorter; it must not vanish behind the others' keys.
    keyboards[3]->setAlwaysOnTop (true);

    for (int n = 0; n < numNotes; ++n)
    {
        setUpNoteButton (gridNoteButtons[(size_t) n], n);
        setUpNoteButton (euclidNoteButtons[(size_t) n], n);
    }

    setUpTextButton (saveButton, "Save", "save");
    setUpTextButton (loadButton, "Load", "load");
    setUpTextButton (clearAllButton, "Clear All", "clearall");
    setUpTextButton (closeButton, "Close", {});
    // Save, Load and the note buttons report to buttonClicked; the mode, Clear All and Close
    // buttons act through onClick.
    saveButton.addListener (this);
    loadButton.addListener (this);
    clearAllButton.onClick = [this] { clearAll(); };
    closeButton.onClick = [this]
    {
        if (auto* editor = findParentComponentOfClass<LvEditorServices>())
            editor->closeMidiMapWindow();
    };

    // Both limits have the ratio 344 to 280, so the fixed ratio can be kept at the smallest and at
    // the largest size.
    constrainer.setSizeLimits (344, 280, 6880, 5600);
    constrainer.setFixedAspectRatio ((double) (344.0f / 280.0f));
    addAndMakeVisible (cornerResizer);

    // Every command id with its name, the way the engines read the ids.
    commandNames[0] = noCommandName;

    // Each grid track takes ten ids: track 3 has snapshots 21 to 28, mute 29 and solo 30. The
    // Euclidean tracks take two each, so track 3 has mute 157 and solo 158.
    for (int t = 1; t <= 8; ++t)
    {
        for (int n = 1; n <= 8; ++n)
            commandNames[10 * (t - 1) + n] = "Track" + juce::String (t) + " Snap" + juce::String (n);

        commandNames[10 * (t - 1) + 9] = "Track" + juce::String (t) + " Mute";
        commandNames[10 * (t - 1) + 10] = "Track" + juce::String (t) + " Solo";
        commandNames[153 + 2 * (t - 1)] = "EuclidTrk" + juce::String (t) + " Mute";
        commandNames[154 + 2 * (t - 1)] = "EuclidTrk" + juce::String (t) + " Solo";
    }

    for (int n = 1; n <= 8; ++n)
    {
        // Snapshot ids start one past these bases: 81 to 88 for all tracks, 169 to 176 for all
        // chainers. Between them each chainer has eight ids, so snapshot 3 of chainer 2 is 88 + 8
        // + 3 = 99.
        commandNames[80 + n] = "TrackAll Snap" + juce::String (n);
        commandNames[168 + n] = "ChainerAll Snap" + juce::String (n);

        for (int c = 1; c <= 8; ++c)
            commandNames[88 + 8 * (c - 1) + n] = "Chainer" + juce::String (c) + " Snap" + juce::String (n);
    }

    // This has to come after the table is filled, because the button texts are looked up in it.
    loadFromTree();
}

// Boxes that have closed by now read as null through their SafePointers, so only those still open
// are deleted.
LvKeyMapper::~LvKeyMapper()
{
    // An alert box keeps a plain pointer to the mapper it was opened over.
    for (auto& box : openBoxes)
        if (auto* open = box.getComponent())
            delete open;

    chooser.reset();
}

void LvKeyMapper::setUpNoteButton (juce::TextButton& button, int note)
{
    // The name carries the note number; showCommandMenu parses it back to learn which note was
    // clicked.
    button.setName (juce::String (note));
    button.setComponentID (noteButtonId);
    button.setButtonText (noCommandName);
    button.setLookAndFeel (&noteButtonLook.getObject());
    button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                              | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    auto& style = button.getProperties();
    style.set (LvStyleProp::fontsize, 0.99);
    style.set (LvStyleProp::outlinecolor, LvStyle::colourToText (juce::Colour (0xff707070)));
    style.set (LvStyleProp::bgcolor, LvStyle::colourToText (juce::Colour (0x00656565)));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00656565));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbbbbbb));
    button.addListener (this);
    // Added hidden, because the two maps' buttons for a note lie on the same spot. showModeButtons
    // makes one set visible.
    addChildComponent (button);
}

void LvKeyMapper::setUpTextButton (juce::TextButton& button, const juce::String& text, const juce::String& id)
{
    button.setButtonText (text);
    button.setComponentID (id);
    // The strip grows with the editor's scale; the text grows with it.
    button.setLookAndFeel (&textButtonLook.getObject());
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd));
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff353535));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    addAndMakeVisible (button);
}

//==============================================================================
void LvKeyMapper::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff242424));
    g.setColour (juce::Colour (0xff909090));
    g.strokePath (framePath, juce::PathStrokeType (1.0f));
}

void LvKeyMapper::layoutMapper()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The strip may take the full height but no more, so the note area shrinks to 0 in a very low
    // window instead of going negative.
    const auto strip = juce::jmin (juce::roundToInt (25.0f * stripScale), h);
    noteAreaHeight = h - strip;
    // a is the height of a note row and b the margin above and below the 36 rows. A note area of
    // 500 gives a = 13, b = 5 and ch = 2 * (5 + 18 * 13) = 478. Both are cut to whole pixels, so
    // the rows stay equal and the remainder goes below the frame line.
    const auto a = (int) (0.0268 * noteAreaHeight);
    const auto b = (int) (0.01 * noteAreaHeight);

    const auto cw = juce::jmax ((int) (0.25 * w), 0);
    const auto ch = juce::jmax (2 * (b + 18 * a), 0);

    framePath.clear();

    for (int i = 1; i <= 3; ++i)
    {
        const auto x = (float) (i * cw);
        framePath.startNewSubPath (x, 0.0f);
        framePath.lineTo (x, (float) ch);
    }

    framePath.startNewSubPath (0.0f, (float) ch);
    framePath.lineTo ((float) w, (float) ch);

    const auto kh = juce::jmax ((int) (0.98 * ch), 0);

    for (int i = 0; i < 4; ++i)
    {
        juce::Rectangle<int> area (i * cw + (int) (0.03 * cw), b, juce::jmax ((int) (0.35 * cw), 0), kh);

        if (i == 3)
        {
            // Notes 108 to 127 need little more than half the height; the keyboard keeps the common bottom.
            const auto top = juce::jmin ((int) (0.429 * ch), b + kh);
            area = area.withTop (top);
        }

        keyboardAreas[(size_t) i] = area;

        // The gap is at least one pixel. In a very narrow column left can pass right; x then stops
        // at right and the width becomes 0, not negative.
        const auto g = juce::jmax (1, (int) (0.02 * cw));
        const auto left = area.getRight() + g;
        const auto right = i * cw + (int) (0.97 * cw);
        const auto x = juce::jmin (left, right);
        const auto width = juce::jmax (right - left, 0);

        // Row k counts upwards from the common bottom. With a = 13, b = 5 and kh = 468, row 0
        // starts at 5 + 468 - 13 = 460 and row 35 at 5. The last column gets all 36 rows too,
        // though its notes end at 127, so the top 16 rows have no button.
        for (int k = 0; k < notesPerColumn; ++k)
            noteRows[(size_t) (i * notesPerColumn + k)] = { x, b + kh - (k + 1) * a, width, juce::jmax (a, 0) };
    }

    const auto x0 = (int) (0.03 * w);
    const auto wb = juce::jmax (w - 2 * x0, 0);
    const auto hb = juce::jmax (strip - 2, 0);
    // Centres the buttons between the frame line and the window's bottom. For height 525, strip 25
    // and ch 478, hb is 23 and y is 478 + 23 - 11 = 490.
    const auto y = ch + (int) (0.5 * (h - strip + 1 + hb - ch)) - hb / 2;

    // The minimums keep each of these widths within what is left of wb. Close is placed from the
    // right edge, the others one after another from the left.
    const auto m = juce::jmin ((int) (0.1 * wb), wb);
    const auto gap = juce::jmin (m, wb - m);
    const auto sw = juce::jmin ((int) (0.12 * wb), wb - m - gap);
    const auto saveX = x0 + m + gap;
    const auto loadX = saveX + sw + juce::jmax (1, (int) (0.2 * sw));
    const auto clearX = loadX + sw + juce::jmax (1, (int) (0.1 * w));
    const auto closeWidth = juce::jmin ((int) (0.12 * wb), wb - m - gap - sw);

    bottomAreas = { juce::Rectangle<int> (x0, y, m, hb),
                    juce::Rectangle<int> (saveX, y, sw, hb),
                    juce::Rectangle<int> (loadX, y, sw, hb),
                    juce::Rectangle<int> (clearX, y, sw, hb),
                    juce::Rectangle<int> (x0 + wb - closeWidth, y, closeWidth, hb) };
}

void LvKeyMapper::setStripScale (float newScale)
{
    // The lower limit keeps the scale positive, so a zero or negative value cannot turn the
    // strip's height negative.
    newScale = juce::jmax (0.01f, newScale);

    if (newScale == stripScale)
        return;

    stripScale = newScale;
    // The component's size has not changed, so the framework would not call resized by itself.
    resized();
}

void LvKeyMapper::resized()
{
    // Must come first: the rest of this method only hands out the rectangles computed here.
    layoutMapper();

    // Each keyboard takes its key size from the first area, so the short fourth one has keys as
    // large as the others. A height of 468 gives 22 whole pixels, then 22.55 after the factor.
    for (size_t i = 0; i < keyboards.size(); ++i)
    {
        auto& keyboard = *keyboards[i];
        keyboard.setBounds (keyboardAreas[i]);

        // The framework's key width is a white key's height here, the common keyboards' 21 white keys filling them.
        const auto keyWidth = (float) juce::jmax (2, (int) ((float) keyboardAreas[0].getHeight() * 0.0476190485f)) * 1.025f;

        if (keyboard.getKeyWidth() != keyWidth)
            keyboard.setKeyWidth (keyWidth);
    }

    for (int n = 0; n < numNotes; ++n)
    {
        gridNoteButtons[(size_t) n].setBounds (noteRows[(size_t) n]);
        euclidNoteButtons[(size_t) n].setBounds (noteRows[(size_t) n]);
    }

    // The indexes follow the order in which layoutMapper fills bottomAreas.
    modeButton.setBounds (bottomAreas[0]);
    saveButton.setBounds (bottomAreas[1]);
    loadButton.setBounds (bottomAreas[2]);
    clearAllButton.setBounds (bottomAreas[3]);
    closeButton.setBounds (bottomAreas[4]);

    const auto r = juce::roundToInt (0.015 * getWidth());
    cornerResizer.setBounds (getWidth() - r, getHeight() - r, r, r);
}

//==============================================================================
juce::String LvKeyMapper::getCommandName (int id) const
{
    // Looked up with find, so an unknown id adds no entry. loadKeyMapFile takes presence in this
    // table as proof that a code is a command.
    const auto found = commandNames.find (id);
    return found != commandNames.end() ? found->second : juce::String();
}

void LvKeyMapper::showNote (bool euclidean, int note, int id)
{
    getNoteButton (euclidean, note).setButtonText (getCommandName (id));
}

void LvKeyMapper::loadFromTree()
{
    // Going through text reads a number and a numeric string alike; a missing property counts as 0
    // and shows the dashes.
    for (int n = 0; n < numNotes; ++n)
        showNote (false, n, keymapTree.getProperty (gridKey (n), "0").toString().getIntValue());

    for (int n = 0; n < numNotes; ++n)
        showNote (true, n, keymapTree.getProperty (euclidKey (n), "0").toString().getIntValue());
}

void LvKeyMapper::showModeButtons()
{
    const auto euclidean = modeButton.getToggleState();

    for (int n = 0; n < numNotes; ++n)
    {
        for (auto* button : { &gridNoteButtons[(size_t) n], &euclidNoteButtons[(size_t) n] })
        {
            // True for the Euclidean button in Euclidean mode and for the grid button in grid
            // mode, so exactly one of each pair is shown.
            const auto shown = (button == &euclidNoteButtons[(size_t) n]) == euclidean;
            button->setVisible (shown);
            button->setEnabled (shown);
        }
    }
}

void LvKeyMapper::clearAll()
{
    const auto euclidean = modeButton.getToggleState();

    for (int n = 0; n < numNotes; ++n)
    {
        getNoteButton (euclidean, n).setButtonText (noCommandName);
        // The null undo manager means the cleared entries cannot be brought back by an undo.
        keymapTree.setProperty (euclidean ? euclidKey (n) : gridKey (n), 0, nullptr);
    }
}

//==============================================================================
void LvKeyMapper::buttonClicked (juce::Button* button)
{
    const auto& id = button->getComponentID();

    if (id == noteButtonId)
        showCommandMenu (*button);
    else if (id == "load")
        openLoadChooser();
    else if (id == "save")
        openSaveChooser();
}

juce::PopupMenu LvKeyMapper::createGridMenu() const
{
    // Item ids are command ids plus 1, because a menu returns 0 when it is dismissed. Track 3 Mute
    // is item 30 for command 29, and "None" is item 1 for command 0. The bases here must move
    // along with those in the constructor's name table.
    juce::PopupMenu menu;
    menu.addItem (1, "None");
    menu.addSeparator();

    for (int t = 1; t <= 8; ++t)
    {
        juce::PopupMenu track;
        track.addSubMenu ("Snapshot", makeSnapshotMenu (10 * (t - 1) + 2));
        track.addItem (10 * (t - 1) + 10, "Mute");
        track.addItem (10 * (t - 1) + 11, "Solo");
        menu.addSubMenu ("Track" + juce::String (t), track);
    }

    juce::PopupMenu allTracks;
    allTracks.addSubMenu ("Snapshot", makeSnapshotMenu (82));
    menu.addSubMenu ("Track All", allTracks);
    menu.addSeparator();

    for (int c = 1; c <= 8; ++c)
    {
        juce::PopupMenu chainer;
        chainer.addSubMenu ("Snapshot", makeSnapshotMenu (90 + 8 * (c - 1)));
        menu.addSubMenu ("Chainer" + juce::String (c), chainer);
    }

    juce::PopupMenu allChainers;
    allChainers.addSubMenu ("Snapshot", makeSnapshotMenu (170));
    menu.addSubMenu ("Chainer All", allChainers);
    return menu;
}

juce::PopupMenu LvKeyMapper::createEuclidMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (1, "None");
    menu.addSeparator();

    for (int t = 1; t <= 8; ++t)
    {
        juce::PopupMenu track;
        // The same shift by one: track 3 gets items 158 and 159 for commands 157 and 158.
        track.addItem (154 + 2 * (t - 1), "Mute");
        track.addItem (155 + 2 * (t - 1), "Solo");
        menu.addSubMenu ("Track" + juce::String (t), track);
    }

    return menu;
}

juce::PopupMenu LvKeyMapper::createCommandMenu (bool euclidean) const
{
    return euclidean ? createEuclidMenu() : createGridMenu();
}

void LvKeyMapper::showCommandMenu (juce::Button& noteButton)
{
    currentNote = noteButton.getName().getIntValue();

    // The unsigned cast catches both ends in one comparison, as a negative note becomes a huge
    // number.
    if ((juce::uint32) currentNote >= (juce::uint32) numNotes)
        return;

    // The mode is read once, here, and travels with the callback. The answer therefore goes to the
    // map whose menu was opened, even if the selector has changed by then.
    const auto euclidean = modeButton.getToggleState();
    auto menu = createCommandMenu (euclidean);
    menu.setLookAndFeel (&getLookAndFeel());

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&noteButton)
                             .withMinimumWidth ((int) (getWidth() * 0.2))
                             .withStandardItemHeight ((int) (0.05 * noteAreaHeight))
                             .withMaximumNumColumns (8);

    // The call returns before anything is chosen. The mapper may be deleted in the meantime, so
    // the callback checks its SafePointer first.
    LvPopupKeeper::showMenuAsync (*this, std::move (menu), options,
                                  [mapper = juce::Component::SafePointer<LvKeyMapper> (this), euclidean] (int result)
                                  {
                                      if (mapper != nullptr)
                                          mapper->assignCommand (result, euclidean);
                                  });
}

void LvKeyMapper::assignCommand (int menuResult, bool euclidean)
{
    // A dismissed menu returns 0 and must leave the entry alone, unlike "None", which returns 1
    // and stores command 0.
    if (menuResult <= 0 || currentNote < 0 || currentNote >= numNotes)
        return;

    // Undoes the shift of the menu ids: result 30 stores command 29, and the button then reads
    // "Track3 Mute".
    const auto id = menuResult - 1;
    keymapTree.setProperty (euclidean ? euclidKey (currentNote) : gridKey (currentNote), id, nullptr);
    showNote (euclidean, currentNote, id);
}
