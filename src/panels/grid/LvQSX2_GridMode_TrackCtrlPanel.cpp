/*
 * Builds the control strip of a grid track row and turns its "R" and "E" buttons into changes to
 * the row's cells. The strip holds no step data: it looks up the row and the grid main panel among
 * its parents at the moment of an action, so without them the action does nothing. "R" arrives as
 * a command message, "E" through an asynchronous menu whose result comes back by item ID. setTrack
 * should run before attachToState, because the setting panel gets its track from setTrack alone.
 */
#include "panels/grid/LvQSX2_GridMode_TrackCtrlPanel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvMenuScale.h"
#include "editor/LvPopupKeeper.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/LvGridColours.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "panels/grid/LvQSX2_GridMode_TrackPanel.h"

namespace
{
    constexpr auto trackPanelBackground = 11;

    /** What "Reset track params" gives every step of the six pages: Velo,
        Gate, Ptch, Prob, Shft and Roll. */
    constexpr int resetStepValues[] { 100, 50, 0, 100, 0, 0 };
}

// The snapshot panel takes the track here, but trackIndex stays 0 until setTrack, so both buttons
// start in the first track's colours.
LvQSX2_GridMode_TrackCtrlPanel::LvQSX2_GridMode_TrackCtrlPanel (int track)
    : snapshotPanel (juce::jlimit (0, 7, track))
{
    addAndMakeVisible (masterChainerSource);
    addAndMakeVisible (snapshotPanel);
    addAndMakeVisible (settingPanel);

    setUpButton (randomiseButton, "R", "Left click: Randomize the step values, Right click: initialize the step values");
    setUpButton (initialiseButton, "E", "Track initialize button");
    initialiseButton.onClick = [this] { showResetMenu(); };
}

LvQSX2_GridMode_TrackCtrlPanel::~LvQSX2_GridMode_TrackCtrlPanel()
{
    // The look is shared and owned elsewhere; JUCE expects no component to point to a look and
    // feel that is being deleted, so both buttons let go of it first.
    randomiseButton.setLookAndFeel (nullptr);
    initialiseButton.setLookAndFeel (nullptr);
}

void LvQSX2_GridMode_TrackCtrlPanel::setUpButton (juce::TextButton& button, const juce::String& text, const juce::String& tooltip)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&buttonLook.getObject());
    button.setTooltip (tooltip);
    button.getProperties().set (LvStyleProp::reducefactor, 0.06);

    // On and off use the same two colours swapped: a lit button shows the background colour as
    // text on the track colour.
    const auto colour = palette->getTrackColour (trackIndex);
    button.setColour (juce::TextButton::buttonOnColourId, colour);
    button.setColour (juce::TextButton::textColourOffId, colour);
    button.setColour (juce::TextButton::buttonColourId, palette->getColour (trackPanelBackground));
    button.setColour (juce::TextButton::textColourOnId, palette->getColour (trackPanelBackground));
}

void LvQSX2_GridMode_TrackCtrlPanel::setTrack (int track)
{
    // Clamped before it is passed on, so the children and the palette get 0..7; track 9 becomes 7.
    trackIndex = juce::jlimit (0, 7, track);
    snapshotPanel.setTrack (trackIndex);
    settingPanel.setTrack (trackIndex);
    masterChainerSource.setTrackIndex (trackIndex);

    const auto colour = palette->getTrackColour (trackIndex);
    randomiseButton.setColour (juce::TextButton::buttonOnColourId, colour);
    randomiseButton.setColour (juce::TextButton::textColourOffId, LvGridColour::scaled (colour, 0.8333333f));
}

void LvQSX2_GridMode_TrackCtrlPanel::attachToState (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree, int track)
{
    // Kept apart from trackIndex, which setTrack may change later without rebinding anything. The
    // parameter IDs count from 1: track 2 binds "trk3_masterchainer" and "trk3_snap" and gives "R"
    // the ID "grid_rnd3".
    attachedTrack = juce::jlimit (0, 7, track);
    const auto prefix = "trk" + juce::String (attachedTrack + 1);

    settingPanel.attachToState (state, mainTree);
    masterChainerSource.attachToParameter (state, prefix + "_masterchainer");
    snapshotPanel.attachToState (state, prefix + "_snap");
    randomiseButton.setParamID ("grid_rnd" + juce::String (attachedTrack + 1));
}

//==============================================================================
void LvQSX2_GridMode_TrackCtrlPanel::handleCommandMessage (int commandId)
{
    // Both commands end in the same call and differ in the flag alone: initialise clears the
    // cells, randomise draws new ones.
    if (commandId != LvRndRstButton::randomiseCommand && commandId != LvRndRstButton::initialiseCommand)
        return;

    if (auto* row = findParentComponentOfClass<LvQSX2_GridMode_TrackPanel>())
        row->randomiseGrids (commandId == LvRndRstButton::initialiseCommand);
}

// The sizes follow the editor's width: 1250 gives items at least 162 wide and 28 high.
// withMousePosition has to come after withTargetComponent, since both set the target area and the
// later call wins; the other way round the menu would open at the button.
juce::PopupMenu::Options LvQSX2_GridMode_TrackCtrlPanel::createResetMenuOptions (int editorWidth)
{
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) ((float) editorWidth * 0.13f))
        .withStandardItemHeight ((int) ((float) editorWidth * 0.023f))
        .withMaximumNumColumns (16)
        .withTargetComponent (&initialiseButton)
        .withMousePosition();
}

juce::PopupMenu LvQSX2_GridMode_TrackCtrlPanel::createResetMenu()
{
    juce::PopupMenu menu;
    menu.addItem (resetGridsItem, "Reset track grids", true, false);
    menu.addItem (resetParamsItem, "Reset track params", true, false);
    menu.setLookAndFeel (&popupLook.getObject());
    return menu;
}

void LvQSX2_GridMode_TrackCtrlPanel::showResetMenu()
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    // The result comes after this method has returned, and the panel may be deleted while the menu
    // is open, so the callback holds a SafePointer and drops the result if the panel is gone.
    LvPopupKeeper::showMenuAsync (*this, createResetMenu(), createResetMenuOptions (LvMenuScale::editorWidthIn (editor->getEditorComponent(), initialiseButton)),
                                  [safe = juce::Component::SafePointer<LvQSX2_GridMode_TrackCtrlPanel> (this)] (int itemId)
                                  {
                                      if (safe != nullptr)
                                          safe->handleResetMenuResult (itemId);
                                  });

    // Runs while the menu is open, so "E" is not left drawn as pressed or hovered.
    initialiseButton.setState (juce::Button::buttonNormal);
}

// A dismissed menu gives 0, which matches neither item and so changes nothing.
void LvQSX2_GridMode_TrackCtrlPanel::handleResetMenuResult (int itemId)
{
    if (itemId == resetGridsItem)
    {
        if (auto* row = findParentComponentOfClass<LvQSX2_GridMode_TrackPanel>())
            row->randomiseGrids (true);
    }
    else if (itemId == resetParamsItem)
    {
        resetTrackParams();
    }
}

void LvQSX2_GridMode_TrackCtrlPanel::resetTrackParams()
{
    if (auto* row = findParentComponentOfClass<LvQSX2_GridMode_TrackPanel>())
    {
        // Clears the cells the same way as "Reset track grids"; the loop below then goes through
        // the cells of all blocks, those on the hidden page included.
        row->randomiseGrids (true);

        for (int b = 0; b < LvQSX2_GridMode_Track_GridSection::numBlocks; ++b)
        {
            auto& blockPanel = row->getGridSection().getBlockPanel (b);
            auto& grid = blockPanel.getStepGrid();

            // Without notification no click or state callback runs for each cell; writeStepsToTree
            // then stores the block's cells in one go.
            for (int s = 0; s < LvQSX2_GridMode_Block_GridPanel::numSteps; ++s)
                grid.getCell (s).setToggleState (false, juce::dontSendNotification);

            grid.writeStepsToTree();
            blockPanel.getCtrlPanel().resetControls();
        }
    }

    // The step values live in the upper panel, not in the row, so they need the main panel and are
    // reset even if no row was found. The array index is the page: page 0 gets 100, page 1 gets
    // 50.
    if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
        for (int page = 0; page < (int) std::size (resetStepValues); ++page)
            main->getUpperPanel().setAllStepValues (attachedTrack, page, resetStepValues[page]);
}

//==============================================================================
void LvQSX2_GridMode_TrackCtrlPanel::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);

    // The two buttons share a narrow column. With a panel 302 wide and 100 high, w is 300 and h is
    // 98: the column is 18, h1 is 87 and top is 47, so "R" is 45 high. The gap is 4, which puts
    // "E" at y 53 with a height of 34.
    const auto column = juce::jmin (w, (int) ((float) w * 0.062f));
    const auto h1 = h - juce::jmin (h, (int) ((float) h * 0.12f));
    const auto top = juce::jmin (h1, (int) ((float) h1 * 0.55f));
    randomiseButton.setBounds (2, 2, juce::jmax (0, column - 2), juce::jmax (0, top - 2));

    const auto gap = juce::jmin (juce::jlimit (1, 10, (int) ((float) top * 0.09f)), h1 - top);
    initialiseButton.setBounds (2, top + gap + 2, juce::jmax (0, column - 2), juce::jmax (0, h1 - top - gap - 2));

    // The rest of the width, left to right, each part 1 pixel after the previous one.
    auto x = 1 + column;
    auto rest = w - column;
    // Each call moves x and shrinks rest, so the calls must stay in left-to-right order, and a
    // factor is a share of what is left, not of the whole width. Factor 0 takes all that remains.
    // With w 300, x starts at 19 and rest at 282: the source gets 53 pixels at 20, the snapshot
    // panel 106 at 74 and the setting panel 120 at 181.
    const auto take = [&x, &rest] (float factor)
    {
        x += juce::jmin (1, rest);
        rest = juce::jmax (0, rest - 1);
        const auto width = factor > 0.0f ? juce::jmin (rest, (int) ((float) rest * factor)) : rest;
        const auto left = x;
        x += width;
        rest -= width;
        return std::pair<int, int> { left, width };
    };

    const auto [chainerX, chainerWidth] = take (0.19f);
    masterChainerSource.setBounds (chainerX, 2, chainerWidth, juce::jmax (0, h - 2));

    const auto [snapshotX, snapshotWidth] = take (0.47f);
    snapshotPanel.setBounds (snapshotX, 2, snapshotWidth, juce::jmax (0, h - 2));

    const auto [settingX, settingWidth] = take (0.0f);
    settingPanel.setBounds (settingX, 1, settingWidth, h);
}

void LvQSX2_GridMode_TrackCtrlPanel::applyButtonColour (juce::Colour colour)
{
    // The cast gives the list one element type, since the two buttons are of different classes.
    for (auto* button : { static_cast<juce::TextButton*> (&randomiseButton), &initialiseButton })
    {
        button->setColour (juce::TextButton::buttonOnColourId, colour);
        button->setColour (juce::TextButton::textColourOffId, colour);
    }
}

void LvQSX2_GridMode_TrackCtrlPanel::updateTrackColours()
{
    for (auto* child : { static_cast<LvQsx2_GuiBase*> (&settingPanel), static_cast<LvQsx2_GuiBase*> (&masterChainerSource),
                         static_cast<LvQsx2_GuiBase*> (&snapshotPanel) })
    {
        // The tag goes in before the update call, so it is in place when the child recolours
        // itself.
        child->colourTag = colourTag;
        child->updateTrackColours();
    }

    applyButtonColour (getTrackColour (trackIndex));
}
