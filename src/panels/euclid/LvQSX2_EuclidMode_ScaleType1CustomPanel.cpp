/*
 * Edits a custom scale through a set of note boxes and handles its presets. Each box is bound to a
 * parameter by attachParameters(), so loading a preset or initialising only has to set the boxes,
 * and the attachments carry the values on. The preset's name is kept in the scale tree and
 * mirrored by the base's label and the visible name button. Changes made through these methods end
 * by starting a one-shot timer, whose callback asks the enclosing main panel to redraw its note
 * names, by which time the boxes' notifications can have been delivered.
 */
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1CustomPanel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvMenuScale.h"
#include "editor/LvQsx2_ColorPalette.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"

namespace
{
// The position is the stored value: 0..11 count semitones up from C, and 12 is the dash.
// Reordering the texts would change the meaning of saved presets.
const char* const itemTexts[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "-" };
// Has to match the number of texts above: it bounds the loop that fills the boxes and the check on
// loaded values.
constexpr int numItems = 13;

// Shown when the scale tree holds no name. It differs in length from the text set by
// initialiseUnit(), so the two do not compare equal.
const juce::String storedEmptyText ("---------");
const juce::String initialisedText ("--------");
} // namespace

// The first tree is not used; names and values come from the second one, the scale tree.
LvQSX2_EuclidMode_ScaleType1CustomPanel::LvQSX2_EuclidMode_ScaleType1CustomPanel (juce::ValueTree, juce::ValueTree tree)
    : scaleTree (tree),
      background (palette->getColour (LvQsx2_ColorPalette::panelBackground))
{
    setComponentID ("scalecustom");
    unitType = 1;
    presetExtension = ".scaletype2";

    for (auto& box : boxes)
    {
        addAndMakeVisible (box);
        box.setTooltip ({});
        box.setName ({});
        box.setLookAndFeel (&boxLook.getObject());
        box.setEditableText (false);
        box.setJustificationType (juce::Justification::centredLeft);
        box.setScrollWheelEnabled (true);
        box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffdddddd));
        box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff5c5c5c));
        box.setColour (juce::ComboBox::backgroundColourId, background);

        // Item ids start at 1 because a combo box reserves id 0 for "nothing selected". The code
        // elsewhere works with the item index, one less than the id.
        for (int i = 0; i < numItems; ++i)
            box.addItem (itemTexts[i], i + 1);
    }

    using Edge = juce::Button::ConnectedEdgeFlags;
    // The connected edges of the four buttons follow their order in resized(), from left to right:
    // name, menu, previous, next. Moving a button means changing its edges too.
    setUpButton (presetNameButton, storedPresetName(), "Selects the scale preset", Edge::ConnectedOnRight);
    presetNameButton.onClick = [this] { showPresetList(); };

    // The hidden name label of the base is the one the base's commands set.
    presetLabel.onTextChange = [this] { presetNameButton.setButtonText (presetLabel.getText()); };

    const juce::String cycleTip ("Cycle through all saved presets");
    setUpButton (prevButton, "<", cycleTip, Edge::ConnectedOnLeft | Edge::ConnectedOnRight);
    setUpButton (nextButton, ">", cycleTip, Edge::ConnectedOnLeft);
    setUpButton (commandMenuButton, "Menu", cycleTip, Edge::ConnectedOnLeft | Edge::ConnectedOnRight);

    for (auto* b : { &prevButton, &nextButton, &commandMenuButton })
        b->getProperties().set (LvStyleProp::svgflag, 1);

    // The path and the folder are read at the time of the click, so stepping starts from whichever
    // preset is current by then.
    prevButton.onClick = [this] { stepPreset (false, currentPresetPath, presetFolder, {}); };
    nextButton.onClick = [this] { stepPreset (true, currentPresetPath, presetFolder, {}); };
    commandMenuButton.onClick = [this] { showCommandMenu(); };
}

// The attachments go before the boxes are touched, so taking the boxes down cannot reach a
// parameter.
LvQSX2_EuclidMode_ScaleType1CustomPanel::~LvQSX2_EuclidMode_ScaleType1CustomPanel()
{
    stopTimer (refreshTimer);
    attachments.clear();
    // The label belongs to the base and outlives this class's members, so its callback must not
    // keep a route to the name button.
    presetLabel.onTextChange = nullptr;

    for (auto* b : { &commandMenuButton, &presetNameButton, &prevButton, &nextButton })
        b->setLookAndFeel (nullptr);

    for (auto& box : boxes)
        box.setLookAndFeel (nullptr);
}

void LvQSX2_EuclidMode_ScaleType1CustomPanel::setUpButton (juce::TextButton& button, const juce::String& text,
                                                           const juce::String& tooltip, int edges)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&buttonLook.getObject());
    button.setTooltip (tooltip);
    button.setConnectedEdges (edges);
    button.getProperties().set (LvStyleProp::fontsize, 0.85);
    button.getProperties().set (LvStyleProp::outlinecolor, "ff505050");
    // Alpha 0 leaves the button's fill transparent, so the colour painted by the panel shows
    // through.
    button.setColour (juce::TextButton::buttonColourId, background.withAlpha ((juce::uint8) 0));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffb0b0b0));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
}

// A missing property reads as an empty text, so a tree without the name and one with an empty name
// both give the dashes.
juce::String LvQSX2_EuclidMode_ScaleType1CustomPanel::storedPresetName() const
{
    const auto name = scaleTree[StateTreeNames::get().customScalePresetName].toString();
    return name.isEmpty() ? storedEmptyText : name;
}

//==============================================================================
void LvQSX2_EuclidMode_ScaleType1CustomPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // The old bindings are released first, so that no box is ever bound twice.
    attachments.clear();

    // Box k belongs to the parameter numbered k + 1, and a box whose parameter does not exist
    // stays unbound. The ids say "type1" while the preset attributes below say "type2"; the two
    // sets must not be mixed up.
    for (int k = 0; k < numEntries; ++k)
        if (state.getParameter ("scale_type1_cmap" + juce::String (k + 1)) != nullptr)
            attachments.push_back (std::make_unique<LvComboBoxAttachment> (state, "scale_type1_cmap" + juce::String (k + 1),
                                                                           boxes[(size_t) k]));

    startTimer (refreshTimer, refreshDelayMs);
}

// Takes only the name from the tree; the boxes keep their values.
void LvQSX2_EuclidMode_ScaleType1CustomPanel::refreshPresetName()
{
    presetNameButton.setButtonText (storedPresetName());
    startTimer (refreshTimer, refreshDelayMs);
}

// Passing the scale tree itself, not a copy, matters: loadUnitPreset() recognises it and then
// leaves the name button alone.
void LvQSX2_EuclidMode_ScaleType1CustomPanel::handleCommandMessage (int commandId)
{
    if (commandId == reloadCommand)
        loadUnitPreset (scaleTree);
}

void LvQSX2_EuclidMode_ScaleType1CustomPanel::timerCallback (int timerId)
{
    // Makes each timer fire once; starting it again before that postpones the redraw.
    stopTimer (timerId);

    if (timerId == refreshTimer)
        repaintNoteDisplays();
}

void LvQSX2_EuclidMode_ScaleType1CustomPanel::repaintNoteDisplays()
{
    if (auto* view = findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>())
        view->repaintNoteDisplays();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> LvQSX2_EuclidMode_ScaleType1CustomPanel::createUnitPresetXml (juce::String name)
{
    auto xml = std::make_unique<juce::XmlElement> ("Preset");
    xml->setAttribute ("presetname", name);

    // Stores item indices, so D# is written as 3 and the dash as 12. A box with nothing selected
    // gives -1, which loadUnitPreset() turns back into no selection.
    for (int k = 0; k < numEntries; ++k)
        xml->setAttribute ("scale_type2_cmap" + juce::String (k + 1), boxes[(size_t) k].getSelectedItemIndex());

    xml->setAttribute ("scale_type2_presetname", name);

    scaleTree.setProperty (StateTreeNames::get().customScalePresetName, name, nullptr);
    presetLabel.setText (name, juce::sendNotification);
    // Set directly as well, because a label that already shows this name sends no change.
    presetNameButton.setButtonText (name);
    return xml;
}

// An attribute that is missing leaves its box as it was, so a partial preset changes only the
// entries it holds.
void LvQSX2_EuclidMode_ScaleType1CustomPanel::loadUnitPreset (juce::ValueTree preset)
{
    for (int k = 0; k < numEntries; ++k)
    {
        const auto* entry = preset.getPropertyPointer ("scale_type2_cmap" + juce::String (k + 1));

        if (entry == nullptr)
            continue;

        // Asynchronous, so the attachment sets the parameter as one gesture
        // after the whole preset is in the boxes.
        const auto value = StateTreeValues::readInteger (*entry);
        auto& box = boxes[(size_t) k];

        // Accepts 0..12: a 3 selects D#, while 13 or -1 clears the box by way of the reserved id
        // 0.
        if (juce::isPositiveAndBelow (value, numItems))
            box.setSelectedItemIndex (value, juce::sendNotificationAsync);
        else
            box.setSelectedId (0, juce::sendNotificationAsync);
    }

    // A file of the same name as the label shows sends no label change.
    if (preset != scaleTree)
        presetNameButton.setButtonText (presetLabel.getText());

    presetNameButton.setState (juce::Button::buttonNormal);
    // The boxes report asynchronously, after this method has returned, so an immediate redraw
    // would still show the old scale.
    startTimer (refreshTimer, refreshDelayMs);
}

// Each box takes the item index that entryOrder holds for it. Unlike loading, this notifies
// synchronously, so the listeners have run by the time the name changes.
void LvQSX2_EuclidMode_ScaleType1CustomPanel::initialiseUnit()
{
    for (int k = 0; k < numEntries; ++k)
        boxes[(size_t) k].setSelectedItemIndex (entryOrder[(size_t) k], juce::sendNotificationSync);

    presetLabel.setText (initialisedText, juce::sendNotification);
    presetNameButton.setButtonText (initialisedText);
    startTimer (refreshTimer, refreshDelayMs);
}

//==============================================================================
void LvQSX2_EuclidMode_ScaleType1CustomPanel::showPresetList()
{
    const auto* editor = getEditor();

    // An editor without a size gets no menu, but the redraw at the end is scheduled either way.
    if (editor != nullptr && editor->getEditorComponent().getWidth() > 0 && editor->getEditorComponent().getHeight() > 0)
    {
        juce::PopupMenu menu;
        createPresetMenu (menu, false, true);
        // The list is placed and sized by the menu button even though the name button opens it.
        showUnitPresetMenu (menu, getUnitMenuOptions (LvMenuScale::editorWidthIn (editor->getEditorComponent(), commandMenuButton), commandMenuButton));
        commandMenuButton.setState (juce::Button::buttonNormal);
    }

    startTimer (refreshTimer, refreshDelayMs);
}

void LvQSX2_EuclidMode_ScaleType1CustomPanel::showCommandMenu()
{
    const auto* editor = getEditor();

    if (editor == nullptr || editor->getEditorComponent().getWidth() <= 0 || editor->getEditorComponent().getHeight() <= 0)
        return;

    juce::PopupMenu menu;
    createPresetMenu (menu, true, false);
    showUnitPresetMenu (menu, getUnitMenuOptions (LvMenuScale::editorWidthIn (editor->getEditorComponent(), commandMenuButton), commandMenuButton));
    commandMenuButton.setState (juce::Button::buttonNormal);
}

//==============================================================================
void LvQSX2_EuclidMode_ScaleType1CustomPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

// Boxes 0..6 fill the lower row like white keys and 7..11 the upper row like black keys, with the
// preset buttons in a strip below. The outer margin is 2 px on each side, hence the + 2 in the
// positions. A panel of 200 × 104 gives an inner area of 196 × 100, 72 px of it for the two rows
// and 28 for the strip.
void LvQSX2_EuclidMode_ScaleType1CustomPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto cw = juce::jmax (w - 4, 0);
    const auto ch = juce::jmax (h - 4, 0);
    const auto t = juce::jmin (ch, (int) ((float) ch * 0.72f));
    const auto rStrip = ch - t;

    const auto m = juce::jmax (1, juce::roundToInt ((float) w * 0.01f));
    // A seventh of the inner width, rounded down: at a width of 200, 192 / 7 gives cells of 27 px.
    const auto c = (int) ((float) juce::jmax (cw - 2 * m, 0) * 0.14285715f);
    // The lower half is rounded down, so an odd height gives its extra pixel to the upper row.
    const auto rh = t - (int) ((float) t * 0.5f);
    const auto p = juce::jmax (1, juce::roundToInt ((float) w * 0.013f));
    const auto bw = juce::jmax (c - 2 * p, 0);
    const auto bh = juce::jmax (rh - 2 * p, 0);

    std::array<int, 7> whiteX {};

    for (int k = 0; k < 7; ++k)
    {
        whiteX[(size_t) k] = m + 2 + k * c;
        boxes[(size_t) k].setBounds (whiteX[(size_t) k] + p, rh + 2 + p + 1, bw, juce::jmax (bh - 1, 0));
    }

    // C#, D#, F#, G#, A#: each straddles two white cells.
    const auto cSharp = whiteX[0] + (int) ((float) c * 0.5f);
    const auto fSharp = whiteX[3] + (int) ((float) c * 0.5f);
    const int blackX[] { cSharp, cSharp + c, fSharp, fSharp + c, fSharp + 2 * c };

    for (int b = 0; b < 5; ++b)
        boxes[(size_t) (7 + b)].setBounds (blackX[b] + p, 2 + p, bw, bh);

    const auto gap = juce::jmin (rStrip, (int) ((float) rStrip * 0.38f));
    const auto rowY = t + gap + 2;
    const auto s = rStrip - gap;
    const auto usable = cw - juce::jmin (cw, (int) ((float) cw * 0.04f));
    const auto arrows = juce::jmin (usable, (int) ((float) usable * 0.23f));
    const auto b = usable - arrows;
    const auto ql = juce::jmin (arrows, (int) ((float) arrows * 0.5f));
    // The menu button is a square of the strip's height unless the width is too small; the name
    // button takes what is left.
    const auto v = juce::jmin (b, s);

    prevButton.setBounds (b + 2, rowY, ql, s);
    // Takes the remainder of the arrows' width, so an odd pixel is not lost: 43 px split into 21
    // and 22.
    nextButton.setBounds (b + ql + 2, rowY, arrows - ql, s);
    commandMenuButton.setBounds (b - v + 2, rowY, v, s);
    presetNameButton.setBounds (2, rowY, b - v, s);
}
