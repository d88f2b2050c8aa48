/*
 * Arranges the circle display and the track units and draws the rounded background behind them.
 * Every change that affects the layout ends in resized, whether it is a new size, a new view or a
 * new track order; it reads displayMode and the mirror's toggle state, picks rows or columns and
 * then rebuilds the background. In the column view the display must be placed first, because the
 * units take their positions from its cells. The panel owns the units, and trackUnit lends them
 * out as plain pointers.
 */
#include "panels/euclid/LvQSX2_EuclidMode_UpperPanel.h"

LvQSX2_EuclidMode_UpperPanel::LvQSX2_EuclidMode_UpperPanel (juce::AudioProcessorValueTreeState& parameters,
                                                            juce::ValueTree maintree, Qsx2GlobalData* globalModel,
                                                            Qsx2EuclidModeData* euclidModel, ScaleData* scaleData)
    : circleDisplay (globalModel, euclidModel),
      trackOrderMirror (juce::String())
{
    addAndMakeVisible (backgroundComposite);
    backgroundComposite.toBack();
    // The background spans nearly the whole panel, so it must let clicks through.
    backgroundComposite.setInterceptsMouseClicks (false, false);

    for (int i = 0; i < numTracks; ++i)
    {
        trackUnits[(size_t) i] = std::make_unique<LvQSX2_EuclidMode_TrackPanel> (euclidModel, scaleData);
        addAndMakeVisible (*trackUnits[(size_t) i]);
        trackUnits[(size_t) i]->attachToTrack (parameters, maintree, i);
    }

    // Binds the view selector and the display's own order toggle, takes the
    // selector's view and raises the model's display-changed flag.
    circleDisplay.attachParameters (parameters);
    addAndMakeVisible (circleDisplay);

    // The mirror is never shown: its attachment clicks it on every change of
    // the order, from whatever source, and each click lays the units out again.
    trackOrderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "euclid_trkorder",
                                                                                                   trackOrderMirror);
    // Set after the attachment is made, so the initial value that the attachment pushes into the
    // button does not start a layout during construction.
    trackOrderMirror.onClick = [this] { resized(); };
}

LvQSX2_EuclidMode_UpperPanel::~LvQSX2_EuclidMode_UpperPanel()
{
    // A DrawableComposite deletes the children it still has when it is destroyed. Its children
    // here are members of this panel, so they must be taken out first or they would be destroyed
    // twice.
    backgroundComposite.removeAllChildren();
    // The attachment listens to the mirror and must let go of it while the button still exists.
    trackOrderAttachment.reset();
}

//==============================================================================
void LvQSX2_EuclidMode_UpperPanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();

    innerArea = juce::Rectangle<float> (1.0f, 1.0f, (float) juce::jmax (0, W - 2), (float) juce::jmax (0, H - 2));

    const auto AW = juce::jmax (0, W - 4);
    const auto AH = juce::jmax (0, H - 4);
    const auto reversed = trackOrderMirror.getToggleState();

    if (displayMode == 2)
        layOutColumns (AW, AH, reversed);
    else
        layOutRows (AW, AH, reversed);

    rebuildBackground();
}

// For AW = 1000 and AH = 400 the display is 400 wide at x = 4, which leaves R = 598. The margins u
// = 8, 5 at the right and A = 6 put the unit column at x = 418 with a width of 579. When the panel
// is too narrow the display takes all the width, R becomes 0 and the units get no width.
void LvQSX2_EuclidMode_UpperPanel::layOutRows (int AW, int AH, bool reversed)
{
    const auto left = juce::jmin (AW, 2);
    const auto S = juce::jmax (0, juce::jmin (AW - left, AH));
    const auto circleX = 2 + left;
    circleDisplay.setBounds (circleX, 2, S, AH);

    const auto R = juce::jmax (0, AW - left - S);
    const auto u = (int) ((float) R * 0.015f);
    const auto rightMargin = (int) ((float) R * 0.01f);
    const auto v = R - u - rightMargin;
    const auto A = juce::jlimit (2, 10, (int) ((float) v * 0.011f));
    const auto columnX = circleX + S + u + A;
    const auto cw = juce::jmax (0, v - A);

    const auto C = juce::jlimit (2, 10, (int) ((float) AH * 0.113f));
    const auto avail = AH - 2 * C;
    const auto D = juce::jmax (0, (int) ((float) avail * 0.121f));
    // The 14 is seven gaps of 2 pixels between eight rows. With AH = 400, C is 10 and D is 45, so
    // the rows need 374 of the 380 pixels available and top is 15; the units are then 43 high and
    // 47 apart.
    const auto top = 2 + C + (avail - (8 * D + 14)) / 2;

    for (int k = 0; k < numTracks; ++k)
    {
        const auto track = reversed ? numTracks - 1 - k : k;

        if (auto* unit = trackUnits[(size_t) track].get())
            unit->setBounds (columnX + 1, top + 1 + k * (D + 2), juce::jmax (0, cw - 2), juce::jmax (0, D - 2));
    }
}

void LvQSX2_EuclidMode_UpperPanel::layOutColumns (int AW, int AH, bool reversed)
{
    // With AH = 510 the display is 193 high, 317 remain, u is 12, and the units are laid out in a
    // height of 293 from y = 207.
    const auto m = juce::jmin ((int) ((float) AH * 0.38f), AH);
    circleDisplay.setBounds (2, 2, AW, m);

    const auto rest = AH - m;
    const auto u = (int) ((float) rest * 0.04f);
    const auto colW = (int) ((float) AW * 0.121f);
    const auto h = juce::jmax (0, rest - 2 * u);
    const auto y = 2 + m + u;

    // The display lays out its cells when its bounds are set, so they are read only now.
    const auto& cells = circleDisplay.getUnitCells();
    // With fewer cells than tracks, only the first count units are placed, also in reversed order,
    // and the others keep their old bounds.
    const auto count = juce::jmin (cells.getNumRectangles(), numTracks);

    for (int i = 0; i < count; ++i)
    {
        const auto track = reversed ? count - 1 - i : i;
        const auto cell = cells.getRectangle (i);

        if (auto* unit = trackUnits[(size_t) track].get())
            unit->setBounds (cell.getX() + cell.getWidth() / 2 - colW / 2 + 1, y + 1,
                             juce::jmax (0, colW - 2), juce::jmax (0, h - 2));
    }
}

void LvQSX2_EuclidMode_UpperPanel::rebuildBackground()
{
    // Only detaches the two drawables, which are members. Adding them again below keeps the fill
    // behind the outline.
    backgroundComposite.removeAllChildren();

    juce::Path path;
    path.addRoundedRectangle (innerArea, 4.0f);

    if (! path.isEmpty())
    {
        backgroundPaths[0].setPath (path);
        backgroundPaths[0].setFill (palette->getColour (12));

        juce::Path outline;
        // A drawable path is coloured by its fill, so the outline is first turned into a closed
        // shape half a pixel wide.
        juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, path);
        backgroundPaths[1].setPath (outline);
        backgroundPaths[1].setFill (juce::Colour (0xff606060));
    }

    for (auto& drawable : backgroundPaths)
        backgroundComposite.addAndMakeVisible (drawable);
}

//==============================================================================
void LvQSX2_EuclidMode_UpperPanel::setDisplayMode (int mode)
{
    // Stored first, since the layout at the end reads it.
    displayMode = mode;

    for (auto& unit : trackUnits)
    {
        if (unit == nullptr)
            continue;

        unit->setDisplayMode (mode);
        // Called directly because setBounds triggers resized only when the size changes, and a
        // unit may have the same size in both views.
        unit->resized();
        unit->updateSpeedAreaVisibility();
    }

    resized();
}

void LvQSX2_EuclidMode_UpperPanel::updateTrackColours()
{
    for (auto& unit : trackUnits)
        if (unit != nullptr)
            unit->updateTrackColours (colourTag);

    circleDisplay.colourTag = colourTag;
    circleDisplay.updateTrackColours();
}

void LvQSX2_EuclidMode_UpperPanel::repaintTrackUnits()
{
    for (auto& unit : trackUnits)
        if (unit != nullptr)
            unit->repaint();
}

void LvQSX2_EuclidMode_UpperPanel::refreshAfterStateLoad()
{
    // Another load within the 50 ms restarts the wait.
    circleDisplay.startTimer (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer, 50);

    for (auto& unit : trackUnits)
        if (unit != nullptr)
            unit->updateControlVisibility();
}

// Accepts any number: -1 and 8 both give nullptr, so callers must test the result. The pointer
// stays owned by this panel.
LvQSX2_EuclidMode_TrackPanel* LvQSX2_EuclidMode_UpperPanel::trackUnit (int track) const
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return nullptr;

    return trackUnits[(size_t) track].get();
}
