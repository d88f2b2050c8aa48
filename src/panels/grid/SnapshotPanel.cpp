/*
 * Lets the user pick a grid track's snapshot and passes the choice on to the rest of the editor.
 * The row's value slider holds the selection; a change of it reaches SnapButton, which asks the
 * panel above to schedule a reload, and once the value has been quiet for 50 ms the track panel
 * reloads from the grid data. With the link on, the panel hides the row and presses track 1's
 * snapshot in it, so a linked track follows the same path. Call setTrack before attachToState: the
 * track index decides whether the link toggle is bound, and to which parameter.
 */
#include "panels/grid/SnapshotPanel.h"

#include "editor/LvEditorContext.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/LvClock.h"
#include "model/Qsx2GridModeData.h"
#include "panels/grid/LvGridColours.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "panels/grid/LvQSX2_GridMode_TrackPanel.h"

namespace
{
    constexpr auto snapshotPanelBackground = 11;

    // The colours here are those of the first track and only a starting point; applyTrackColour
    // replaces them once the real track is known.
    LvSelectorRow::Setup snapshotPanelSetup (const LvQsx2_ColorPalette& palette, int track)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;
        constexpr auto left = Edge::ConnectedOnLeft, right = Edge::ConnectedOnRight;

        LvSelectorRow::Setup setup;
        setup.texts = { "A", "B", "C", "D", "E", "F", "G", "H" };
        setup.tooltips = { "Selects the snapshot" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
        setup.properties.set (LvStyleProp::fontsize, 0.83);
        setup.properties.set ("istextdisp", 1);
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette.getColour (snapshotPanelBackground)));
        setup.onColour = LvGridColour::scaled (palette.getTrackColour (0), 0.9090909f);
        setup.offColour = setup.onColour;
        setup.textOffColour = palette.getColour (26);
        setup.textOnColour = juce::Colour (0xff000000);
        // One entry per button: "A" stays open on its left and "H" on its right, and those between
        // join on both sides.
        setup.connectedEdges = { right, left | right, left | right, left | right,
                                 left | right, left | right, left | right, left };
        setup.sliderName = "ArpMode";
        // SnapButton::getButton casts the row's buttons to SnapButtonBase without a check, so this
        // factory must go on making that type.
        setup.makeButton = [track] (int slot) { return std::make_unique<SnapButtonBase> (slot, track); };
        return setup;
    }
}

SnapButton::SnapButton (int track)
    : row (*this, snapshotPanelSetup (palette.getObject(), track))
{
    // Like every snapshot button of an owner's row, each starts on track 0
    // until setTrack gives them the row's track.
    for (int i = 0; i < numButtons; ++i)
        getButton (i).setTrackIndex (0);

    row.onChange = [this] (LvSelectorRow::Change change, int)
    {
        // Only a click moves the focus to this track; other changes reported by the row leave it
        // where it is.
        if (change != LvSelectorRow::Change::clicked)
            return;

        if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
            main->setFocusedTrack (trackIndex);
    };

    row.getValueSlider().addListener (this);
}

SnapButton::~SnapButton()
{
    // The slider holds a plain pointer to this listener, and the row still exists here, since
    // members are destroyed after this body has run.
    row.getValueSlider().removeListener (this);
}

void SnapButton::attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
}

void SnapButton::setTrack (int track)
{
    trackIndex = juce::jlimit (0, 7, track);

    for (int i = 0; i < numButtons; ++i)
        getButton (i).setTrackIndex (trackIndex);
}

void SnapButton::applyTrackColour (juce::Colour colour)
{
    row.setButtonColour (juce::TextButton::buttonOnColourId, LvGridColour::scaled (colour, 0.9090909f));
    // The idle face keeps the track's hue at an alpha of 13 out of 255, about 5 percent, so it
    // stays faint beside the lit one.
    row.setButtonColour (juce::TextButton::buttonColourId, colour.withAlpha ((juce::uint8) 0x0d));
    row.setButtonColour (juce::TextButton::textColourOffId, LvGridColour::scaled (colour, 0.7692308f));
}

void SnapButton::sliderValueChanged (juce::Slider*)
{
    // The row lights the button 100 ms after the last change; the track
    // row reloads 50 ms after it.
    if (auto* panel = findParentComponentOfClass<SnapshotPanel>())
        panel->scheduleReload();
}

void SnapButton::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);
    const auto c = (int) ((float) w * 0.125f);
    // Rounding the button width down leaves up to 7 spare pixels, which are split between the two
    // ends. With w at 205, c is 25 and 5 pixels are left, so the row starts at 1 + 2 = 3 and ends
    // at 203.
    const auto x0 = 1 + (int) std::floor ((float) (w - numButtons * c) / 2.0f);

    for (int i = 0; i < numButtons; ++i)
        row.getButton (i).setBounds (x0 + i * c, 2, c, juce::jmax (0, h - 3));
}

void SnapButton::updateTrackColours()
{
    applyTrackColour (getTrackColour (trackIndex));
}

//==============================================================================
SnapshotPanel::SnapshotPanel (int track)
    : snapButton (track)
{
    face.addTo (*this);
    addAndMakeVisible (snapButton);

    addAndMakeVisible (caption);
    caption.setLookAndFeel (&labelLook.getObject());
    caption.setText ("Snapshot", juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centredLeft);
    caption.setEditable (false);
    caption.setColour (juce::Label::backgroundColourId, palette->getColour (snapshotPanelBackground));
    caption.setColour (juce::Label::textColourId, palette->getColour (26));
    caption.getProperties().set (LvStyleProp::fontsize, 0.75);
    caption.getProperties().set (LvStyleProp::fontface, "Medium");
    caption.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (snapshotPanelBackground)));
}

SnapshotPanel::~SnapshotPanel()
{
    // The timer stops first so that no reload can start during teardown, and the attachment goes
    // before the button it is registered with.
    stopTimer (reloadTimer);
    linkAttachment.reset();
    caption.setLookAndFeel (nullptr);
    linkButton.setLookAndFeel (nullptr);
}

// Until this runs trackIndex is 0 and the panel has no link toggle, whichever track the
// constructor was given.
void SnapshotPanel::setTrack (int track)
{
    trackIndex = juce::jlimit (0, 7, track);
    snapButton.setTrack (trackIndex);

    const auto colour = palette->getTrackColour (trackIndex);
    snapButton.applyTrackColour (colour);
    snapButton.getRow().setButtonColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));

    // Track 1 is what the others link to: it has no toggle.
    if (trackIndex == 0)
        return;

    addAndMakeVisible (linkButton);
    linkButton.setLookAndFeel (&buttonLook.getObject());
    linkButton.setClickingTogglesState (true);
    linkButton.getProperties().set (LvStyleProp::fontsize, 0.9);
    linkButton.getProperties().set ("istextdisp", 1);
    linkButton.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (snapshotPanelBackground)));
    linkButton.setButtonText ("Link To Trk1");
    // The attachment sets the toggle with a notification, which runs onClick as well, so a link
    // switched by the host is applied just like a mouse click.
    linkButton.onClick = [this] { applySnapLink(); };
    applyLinkColour (colour);
    linkButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    // The toggle gets its bounds only for tracks above the first, so a layout done before this
    // call has not placed it yet.
    resized();
}

void SnapshotPanel::applyLinkColour (juce::Colour colour)
{
    linkButton.setColour (juce::TextButton::buttonOnColourId, colour);
    linkButton.setColour (juce::TextButton::buttonColourId, colour.withAlpha ((juce::uint8) 0x1a));
    linkButton.setColour (juce::TextButton::textColourOffId, LvGridColour::scaled (colour, 0.7692308f));
}

void SnapshotPanel::attachToState (juce::AudioProcessorValueTreeState& state, const juce::String& snapshotID)
{
    // The row is bound before the link is applied, so that the snapshot pressed by applySnapLink
    // goes to this track's parameter.
    snapButton.attachToParameter (state, snapshotID);

    if (trackIndex > 0)
    {
        // The parameter names count tracks from 1: index 3 binds to "trk4_snaplink".
        const auto linkID = "trk" + juce::String (trackIndex + 1) + "_snaplink";
        // Without this reset the new attachment would be built while the old one was still tied to
        // the same button.
        linkAttachment.reset();
        linkAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, linkID, linkButton);
        linkButton.setParamID (linkID);
    }

    // The attachment sends no click when the toggle already agrees with the parameter, so the link
    // is applied once here in any case.
    applySnapLink();
}

void SnapshotPanel::applySnapLink()
{
    const auto linked = trackIndex > 0 && linkButton.getToggleState();
    // Visibility follows the toggle even when the checks below end the call early; the track then
    // keeps the snapshot it had.
    snapButton.setVisible (! linked);

    if (! linked)
        return;

    const auto* context = getContext();

    if (context == nullptr || findParentComponentOfClass<LvQSX2_GridMode_TrackPanel>() == nullptr)
        return;

    // The stored value is clamped to the eight buttons, and the notification makes the press count
    // as a real change instead of only lighting a button.
    snapButton.select (juce::jlimit (0, 7, (int) context->gridData.tracks[0].snap), juce::sendNotification);
}

void SnapshotPanel::scheduleReload()
{
    // Each call moves this time on, so a burst of changes ends in a single reload, counted from
    // the last of them.
    lastChangeMs = LvClock::nowMs();
    startTimer (reloadTimer, reloadDelayMs);
}

void SnapshotPanel::timerCallback (int timerId)
{
    // Timers repeat until stopped, so this makes every start a single shot.
    stopTimer (timerId);

    if (timerId != reloadTimer)
        return;

    const auto quiet = LvClock::nowMs() - lastChangeMs;

    // The timer may fire too early for the latest change. If that came 30 ms ago, it is set again
    // for the missing 20 ms.
    if (quiet < (double) reloadDelayMs)
    {
        startTimer (reloadTimer, juce::jmax (1, reloadDelayMs - (int) quiet));
        return;
    }

    if (auto* trackPanel = findParentComponentOfClass<LvQSX2_GridMode_TrackPanel>())
        trackPanel->reloadFromGridData();
}

//==============================================================================
void SnapshotPanel::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);

    // The top 40 percent holds the caption and the toggle, the rest the buttons. At 212 by 102,
    // strip is 40, side 8, inner 194 and linkWidth 90: the caption spans 9 to 113 across, the
    // toggle 114 to 202, and the buttons start at 43 down.
    const auto strip = juce::jmin (h, (int) ((float) h * 0.4f));
    const auto rest = h - strip;
    const auto side = juce::jmax (2, (int) ((float) w * 0.04f));
    const auto inner = juce::jmax (0, w - 2 * side);
    const auto linkWidth = juce::jmin (inner, (int) ((float) inner * 0.465f));
    const auto captionHeight = juce::jmax (0, strip - 2);

    caption.setBounds (side + 1, 2, inner - linkWidth, captionHeight);

    if (trackIndex > 0)
    {
        // The inset drops the toggle's top edge below the caption's: a caption height of 38 gives
        // 7, so the toggle starts at 10 and is 29 high.
        const auto inset = juce::jmin (captionHeight, (int) ((float) captionHeight * 0.2f));
        linkButton.setBounds (side + inner - linkWidth + 2, inset + 3, juce::jmax (0, linkWidth - 2),
                              juce::jmax (0, captionHeight - inset - 2));
    }

    // The gap is taken out of what is left and never exceeds it, so the row's height cannot go
    // negative.
    const auto gap = juce::jmin (2, rest);
    snapButton.setBounds (1, strip + gap + 1, w, rest - gap);

    face.layOut (getWidth(), getHeight(), palette->getColour (snapshotPanelBackground));
}

void SnapshotPanel::updateTrackColours()
{
    const auto colour = getTrackColour (trackIndex);

    // The tag is handed on first, so that the buttons look up their colour with the same tag as
    // this panel.
    snapButton.colourTag = colourTag;
    snapButton.updateTrackColours();

    if (trackIndex > 0)
        applyLinkColour (colour);
}
