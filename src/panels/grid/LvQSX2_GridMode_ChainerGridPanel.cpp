/*
 * Lays out one chainer's step editor and moves the per-step snapshot choices between the state
 * tree and the buttons. The button itself holds the choice as a property: loadStepSnapshots fills
 * it, a menu result changes it, and the write methods read it back through getStepSnapshot. Writes
 * first ask the grid whether the shown snapshot is still current, so a stale edit is dropped. The
 * chainer index must be set before a tree or snapshot is loaded, because setChainer does not
 * reload the buttons and the node and property names depend on it.
 */
#include "panels/grid/LvQSX2_GridMode_ChainerGridPanel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvMenuScale.h"
#include "editor/LvPopupKeeper.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/StateTreeNames.h"
#include "panels/grid/ChainerColours.h"

#include <cmath>

LvQSX2_GridMode_ChainerGridPanel::LvQSX2_GridMode_ChainerGridPanel()
{
    const auto background = palette->getColour (2);
    const auto backgroundText = LvStyle::colourToText (background);

    addAndMakeVisible (grid);
    addAndMakeVisible (stepLed);

    addAndMakeVisible (rowLabels);
    rowLabels.setText ({}, juce::dontSendNotification);
    rowLabels.setLookAndFeel (&rowLabelLook.getObject());
    rowLabels.setJustificationType (juce::Justification::centred);
    rowLabels.setColour (juce::Label::backgroundColourId, background);
    rowLabels.setColour (juce::Label::textColourId, juce::Colour (0xff707070));
    rowLabels.getProperties().set (LvStyleProp::bgcolor, backgroundText);
    rowLabels.getProperties().set (LvStyleProp::fontsize, 1.05);
    rowLabels.getProperties().set (LvStyleProp::fontface, "Regular");

    for (int i = 0; i < numSteps; ++i)
    {
        auto& b = stepSnapButtons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText ("-");
        b.setLookAndFeel (&stepSnapLook.getObject());
        b.getProperties().set (LvStyleProp::fontsize, 1.1);
        b.getProperties().set ("istextdisp", 1);
        b.getProperties().set (LvStyleProp::bgcolor, backgroundText);
        b.setTooltip ("You can set different snaopshot per step. If not specified, current active snapshot will be triggered");
        // Capturing this is fine here: the buttons are members, so the callback cannot outlive the
        // panel.
        b.onClick = [this, i] { showStepSnapshotMenu (i); };
    }

    applyButtonColour (palette->getTrackColour (0));

    // Has to follow applyButtonColour, which sets the same colour ID and would overwrite the
    // black.
    for (auto& b : stepSnapButtons)
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
}

LvQSX2_GridMode_ChainerGridPanel::~LvQSX2_GridMode_ChainerGridPanel()
{
    // The components let go of the shared looks while both still exist.
    rowLabels.setLookAndFeel (nullptr);

    for (auto& b : stepSnapButtons)
        b.setLookAndFeel (nullptr);
}

//==============================================================================
void LvQSX2_GridMode_ChainerGridPanel::setChainer (int chainerIndex)
{
    // The clamped index is used unchecked later to pick the track node and the property names.
    chainer = juce::jlimit (0, 7, chainerIndex);
    grid.setChainer (chainer);
    stepLed.setChainer (chainer);
    applyButtonColour (palette->getTrackColour (chainer));
}

void LvQSX2_GridMode_ChainerGridPanel::updateTrackColours()
{
    for (auto* child : { static_cast<LvQsx2_GuiBase*> (&grid), static_cast<LvQsx2_GuiBase*> (&stepLed) })
    {
        // The tag goes down first so that it is in place when the child looks up its track colour.
        child->colourTag = colourTag;
        child->updateTrackColours();
    }

    applyButtonColour (getTrackColour (chainer));
}

void LvQSX2_GridMode_ChainerGridPanel::applyButtonColour (juce::Colour colour)
{
    const auto text = ChainerColours::multiplied (colour, 0.9090909f);

    for (auto& b : stepSnapButtons)
    {
        b.setColour (juce::TextButton::buttonOnColourId, colour);
        b.setColour (juce::TextButton::buttonColourId, colour);
        b.setColour (juce::TextButton::textColourOffId, text);
        b.setColour (juce::TextButton::textColourOnId, text);
    }
}

//==============================================================================
juce::ValueTree LvQSX2_GridMode_ChainerGridPanel::findSnapshotNode() const
{
    // Looked up from the root each time: a state load moves new nodes in.
    const auto& names = StateTreeNames::get();
    // A missing level gives an invalid tree, and looking up a child in that gives another invalid
    // tree, so callers need to test just the final result.
    return tree.getChildWithName (names.chainerNode)
               .getChildWithName (names.trackNode[(size_t) chainer])
               .getChildWithName (names.snapshotNode[(size_t) snapshot]);
}

void LvQSX2_GridMode_ChainerGridPanel::setTreeAndSnapshot (juce::ValueTree mainTree, int snapshotIndex)
{
    snapshot = juce::jlimit (0, 7, snapshotIndex);
    // Both the index and the tree must be in place before loadStepSnapshots, which finds its node
    // through them. The handle shares the caller's nodes, so later writes land in the same state.
    tree = mainTree;
    grid.setTreeAndSnapshot (mainTree, snapshot);
    loadStepSnapshots();
}

void LvQSX2_GridMode_ChainerGridPanel::loadSnapshot (int snapshotIndex)
{
    grid.loadSnapshot (snapshotIndex);
    snapshot = juce::jlimit (0, 7, snapshotIndex);
    loadStepSnapshots();
}

void LvQSX2_GridMode_ChainerGridPanel::loadStepSnapshots()
{
    const auto& names = StateTreeNames::get();

    // Without the chainer's node the buttons keep their choices. If that node exists but the
    // snapshot's node does not, the loop still runs and each button falls back to 0.
    if (! tree.getChildWithName (names.chainerNode).getChildWithName (names.trackNode[(size_t) chainer]).isValid())
        return;

    const auto node = findSnapshotNode();
    const auto& property = names.chainerProperty[(size_t) chainer];

    for (int i = 0; i < numSteps; ++i)
    {
        const auto* stored = node.getPropertyPointer (property[(size_t) StateTreeNames::chainerStepSnapIndex (i)]);
        auto& b = stepSnapButtons[(size_t) i];
        // Going through text accepts a number stored as a string. Missing or non-numeric values
        // give 0, and a stored 12 is limited to 8.
        b.getProperties().set (LvStyleProp::ssp, juce::jlimit (0, 8, stored != nullptr ? stored->toString().getIntValue() : 0));
        // Changing a component's property does not redraw it.
        b.repaint();
    }
}

void LvQSX2_GridMode_ChainerGridPanel::setVisibleSteps (int count)
{
    grid.setVisibleSteps (count);
    // Reads back the count the grid settled on, so the buttons match its columns. With 16, buttons
    // 0 to 15 show; the hidden ones keep their choices.
    count = grid.getVisibleSteps();

    for (int i = 0; i < numSteps; ++i)
    {
        auto& b = stepSnapButtons[(size_t) i];
        b.setVisible (i < count);
        b.setEnabled (i < count);
    }
}

int LvQSX2_GridMode_ChainerGridPanel::getStepSnapshot (int step) const
{
    return LvStyle::readInteger (stepSnapButtons[(size_t) step], LvStyleProp::ssp, 0);
}

//==============================================================================
void LvQSX2_GridMode_ChainerGridPanel::writeStepSnapshot (int step)
{
    // The range test comes first because shownSnapshotIsCurrent can trigger a reload, which a bad
    // step should not cause.
    if (! juce::isPositiveAndBelow (step, numSteps) || ! grid.shownSnapshotIsCurrent())
        return;

    auto node = findSnapshotNode();

    if (node.isValid())
        node.setProperty (StateTreeNames::get().chainerProperty[(size_t) chainer][(size_t) StateTreeNames::chainerStepSnapIndex (step)],
                          getStepSnapshot (step), nullptr);
}

void LvQSX2_GridMode_ChainerGridPanel::writeAllStepSnapshots()
{
    // One check covers the whole batch; the hidden steps are written too.
    if (! grid.shownSnapshotIsCurrent())
        return;

    auto node = findSnapshotNode();

    if (! node.isValid())
        return;

    const auto& property = StateTreeNames::get().chainerProperty[(size_t) chainer];

    for (int i = 0; i < numSteps; ++i)
        node.setProperty (property[(size_t) StateTreeNames::chainerStepSnapIndex (i)], getStepSnapshot (i), nullptr);
}

void LvQSX2_GridMode_ChainerGridPanel::showStepSnapshotMenu (int step)
{
    auto* editor = getEditor();

    if (editor == nullptr || ! juce::isPositiveAndBelow (step, numSteps))
        return;

    juce::PopupMenu menu;
    // IDs start at 1 because a dismissed menu returns 0. Item 1 is "no snapshot" and item 2 + s is
    // snapshot s, so "C" (s = 2) has ID 4 and is stored as 3.
    menu.addItem (1, "----------------", true, false);

    for (int s = 0; s < 8; ++s)
        menu.addItem (2 + s, "Track Snapshot " + juce::String::charToString ((juce::juce_wchar) ('A' + s)), true, false);

    auto& button = stepSnapButtons[(size_t) step];
    // Menu sizes scale with this width: 1000 gives a minimum width of 80 and items 27 high. The
    // lower limits of 20 and 5 keep the menu usable in a tiny editor.
    const auto width = LvMenuScale::editorWidthIn (editor->getEditorComponent(), button);
    // The screen area must be set after the target component, which sets the area to the button's
    // own bounds. The empty rectangle makes the menu open at the mouse.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&button)
                             .withTargetScreenArea (juce::Rectangle<int>().withPosition (juce::Desktop::getMousePosition()))
                             .withMinimumWidth (juce::jmax (20, (int) ((float) width * 0.08f)))
                             .withStandardItemHeight (juce::jmax (5, (int) ((float) width * 0.027f)))
                             .withMaximumNumColumns (16);

    // The menu returns at once and its result arrives later, when the panel may be gone; hence the
    // safe pointer.
    LvPopupKeeper::showMenuAsync (*this, menu, options,
                                  [safe = juce::Component::SafePointer<LvQSX2_GridMode_ChainerGridPanel> (this), step] (int result)
                                  {
                                      if (safe != nullptr)
                                          safe->handleStepSnapshotMenuResult (step, result);
                                  });
}

void LvQSX2_GridMode_ChainerGridPanel::handleStepSnapshotMenuResult (int step, int result)
{
    if (result < 1 || result > 9 || ! juce::isPositiveAndBelow (step, numSteps))
        return;

    auto& b = stepSnapButtons[(size_t) step];
    // Done before the staleness check, so the button returns to normal even when the choice is
    // dropped.
    b.setState (juce::Button::buttonNormal);

    // A stale snapshot drops the choice (the unit reloads) rather than change the playing one.
    if (! grid.shownSnapshotIsCurrent())
        return;

    // Must precede writeStepSnapshot, which reads the choice back from the button. Result 5 stores
    // 4, snapshot "D".
    b.getProperties().set (LvStyleProp::ssp, result - 1);
    b.repaint();
    writeStepSnapshot (step);
}

//==============================================================================
void LvQSX2_GridMode_ChainerGridPanel::resized()
{
    const auto innerW = juce::jmax (getWidth() - 2, 0);
    const auto innerH = juce::jmax (getHeight() - 2, 0);

    // Heights are cut from the bottom up inside a one-pixel border. A panel 302 high has 300
    // inside: 36 for the buttons, 26 (10% of the remaining 264) for the LED row and 238 for the
    // grid.
    const auto bottom = juce::jmin (innerH, (int) ((float) innerH * 0.12f));
    const auto buttonsTop = 1 + innerH - bottom;
    const auto rest = innerH - bottom;
    const auto top = juce::jmin (rest, (int) ((float) rest * 0.1f));
    const auto middle = rest - top;
    const auto left = juce::jmin (innerW, (int) ((float) innerW * 0.005f));

    rowLabels.setBounds (1, 1 + top, left, middle);
    grid.setBounds (left + 2, top + 2, juce::jmax (innerW - left - 2, 0), juce::jmax (middle - 2, 0));

    // Taken once the grid has its new bounds, and handed to the LED row before its setBounds,
    // whose resized places the cells from them.
    const auto& columns = grid.getColumnRectangles();
    stepLed.setColumnRectangles (columns);
    stepLed.setBounds (left + 2, 1, juce::jmax (innerW - left - 2, 0), top);

    if (columns.size() != numSteps)
        return;

    // The buttons share the first column's rounded width, while each x follows its own column,
    // shifted by the grid's left edge.
    const auto buttonW = juce::roundToInt (columns.getReference (0).getWidth());

    for (int i = 0; i < numSteps; ++i)
        stepSnapButtons[(size_t) i].setBounds (left + 2 + (int) columns.getReference (i).getX(), buttonsTop + 1,
                                               buttonW, juce::jmax (bottom - 3, 0));
}
