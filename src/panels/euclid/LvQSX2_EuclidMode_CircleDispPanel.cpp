/*
 * Draws the step patterns of eight tracks, either as nested rings or as one circle per track in
 * its own cell, and keeps the picture current from a timer. A full render paints the background
 * and all step segments into baseImage; the cheaper overlay copies that image and adds the playing
 * steps and note texts. refreshTick chooses between them by flags in the shared model, clearing
 * each as it reads it. The overlay reuses the segment paths of the last full render, so that has
 * to come first. Changes of size, mode or colours all go through resized, which updates scale and
 * layout before it renders.
 */
#include "panels/euclid/LvQSX2_EuclidMode_CircleDispPanel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2EuclidModeData.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrkPitchKeyInputPanel.h"

#include <cmath>

namespace
{
constexpr auto fullTurn = juce::MathConstants<float>::twoPi;

/** The colour with alpha a: none at or below 0, full at or above 1, else the nearest byte. */
juce::Colour withAlphaOf (juce::Colour colour, float a)
{
    const auto byte = a <= 0.0f ? 0 : a >= 1.0f ? 255 : juce::roundToInt (a * 255.0f);
    return colour.withAlpha ((juce::uint8) byte);
}

/** Red, green and blue multiplied by factor and truncated, alpha kept. */
juce::Colour scaledColour (juce::Colour colour, float factor)
{
    // The factors used here are below 1. A larger one could take a channel past 255, which the
    // cast does not clamp.
    return juce::Colour ((juce::uint8) ((float) colour.getRed() * factor),
                         (juce::uint8) ((float) colour.getGreen() * factor),
                         (juce::uint8) ((float) colour.getBlue() * factor),
                         colour.getAlpha());
}

// Two thirds of the brightness, used for steps without a pulse: a channel of 255 becomes 170.
juce::Colour dimmed (juce::Colour colour)   { return scaledColour (colour, 0.6666667f); }

/** Where the display's origin falls inside a pixel of its window, at the
    density the picture is drawn at. The picture is drawn that far into its
    image, so that it is shown by a plain copy onto whole pixels: at a
    fractional scale it would otherwise be resampled at every paint. */
juce::Point<float> pixelPhase (const juce::Component& display, float displayScale)
{
    // displayScale already contains the component scale (see currentScale), so dividing it out
    // leaves the density of the screen. The lower limit keeps the division away from zero.
    const auto componentScale = juce::Component::getApproximateScaleFactorForComponent (&display);
    const auto screenScale = displayScale / juce::jmax (componentScale, 0.01f);
    // The origin is taken in the top-level window and turned into physical pixels: 10.5 units at
    // density 1.5 is pixel 15.75, a phase of 0.75.
    const auto origin = display.getTopLevelComponent()->getLocalPoint (&display, juce::Point<float>()) * screenScale;
    const auto phase = [] (float v)
    {
        // Within 0.002 of a whole pixel counts as whole. Otherwise rounding noise such as 0.999
        // would shift the picture by almost a full pixel.
        const auto f = v - std::floor (v);
        return f < 0.002f || f > 0.998f ? 0.0f : f;
    };

    return { phase (origin.x), phase (origin.y) };
}

/** One segment per step: segment 0 is the stroked arc from gap to step angle
    minus gap, clockwise from 12 o'clock; segment j is it turned by j steps. */
void makeSegments (std::vector<juce::Path>& dest, juce::Point<float> centre, float radius, float thickness,
                   int numSteps, float stepAngle, float gap, const juce::AffineTransform& placement)
{
    juce::Path arc;
    // The gap is left at both ends of the arc, so two neighbouring segments are two gaps apart.
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, gap, stepAngle - gap, true);

    juce::Path first;
    // Stroking turns the arc into a closed outline, which callers can fill for a pulse or trace
    // with a thin line for a rest.
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (first, arc);
    // Applied once, before the copies are made. The ring view scales about the same centre the
    // copies turn around, so the order of scaling and turning does not matter.
    first.applyTransform (placement);

    dest.clear();
    dest.reserve ((size_t) numSteps);

    for (int j = 0; j < numSteps; ++j)
    {
        // Each copy is turned from the first segment, not from the one before, so rounding errors
        // do not add up around the circle.
        auto segment = first;
        segment.applyTransform (juce::AffineTransform::rotation ((float) j * stepAngle, centre.x, centre.y));
        dest.push_back (std::move (segment));
    }
}

// One unit of image space, which is one pixel of the picture because that is drawn at display
// density.
const juce::PathStrokeType hairline (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
} // namespace

//==============================================================================
LvQSX2_EuclidMode_CircleDispPanel::LvQSX2_EuclidMode_CircleDispPanel (Qsx2GlobalData*, Qsx2EuclidModeData* model)
    : euclidModel (model)
{
    // Palette colours serve as a start; updateTrackColours replaces them once an editor can be
    // reached.
    for (int t = 0; t < numTracks; ++t)
    {
        trackColours[(size_t) t] = palette->getTrackColour (t);
        dimColours[(size_t) t] = dimmed (trackColours[(size_t) t]);
    }

    for (int i = 0; i < maxSteps; ++i)
    {
        // The tables are indexed by step count minus 1: entry 15 of stepShare is 1/16 of a turn. k
        // runs from 0 to 1, so a one-step pattern has no gap and closes its circle, while the
        // longest pattern loses 15 % of a step at each end in the rings and 30 % in the cells.
        const auto k = (double) i / (double) (maxSteps - 1);
        stepShare[(size_t) i] = 1.0f / (float) (i + 1);
        ringGaps[(size_t) i] = (float) (0.15 * std::pow (k, 0.7));
        cellGaps[(size_t) i] = (float) (0.3 * std::pow (k, 0.7));
    }

    // The picture is for display only and lets the mouse through.
    image.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (image);
    addAndMakeVisible (dispModeButton);

    const auto panelColour = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    addAndMakeVisible (keyButton);
    keyButton.setButtonText ("Key");
    keyButton.setLookAndFeel (&keyLook.getObject());
    keyButton.setTooltip ({});
    keyButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    keyButton.setColour (juce::TextButton::buttonColourId, panelColour);
    keyButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff4c4c4c));
    keyButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    keyButton.setAlwaysOnTop (true);
    keyButton.onClick = [this] { openTrackPitchKeyInput(); };

    addAndMakeVisible (trackOrderButton);
    trackOrderButton.setLookAndFeel (&trackOrderLook.getObject());
    // The toggle state is the track order itself: trackAt reads it each time a track's place is
    // needed.
    trackOrderButton.setClickingTogglesState (true);
    trackOrderButton.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (panelColour));
    trackOrderButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffb0b0b0));
    trackOrderButton.setColour (juce::TextButton::buttonColourId, panelColour.withAlpha ((juce::uint8) 0));
    trackOrderButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff606060));
    trackOrderButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
    trackOrderButton.setAlwaysOnTop (true);

    backgroundColour = panelColour;
}

LvQSX2_EuclidMode_CircleDispPanel::~LvQSX2_EuclidMode_CircleDispPanel()
{
    stopTimer (refreshTimer);
    stopTimer (visibilityTimer);
    stopTimer (stateLoadTimer);
    // The attachment refers to the button and has to go before it.
    trackOrderAttachment.reset();
    keyButton.setLookAndFeel (nullptr);
    trackOrderButton.setLookAndFeel (nullptr);
}

//==============================================================================
void LvQSX2_EuclidMode_CircleDispPanel::attachParameters (juce::AudioProcessorValueTreeState& parameters)
{
    dispModeButton.attachParameter (parameters, "euclid_dispmode");

    // The order affects just where tracks are drawn, so a click only raises the flag and the next
    // refresh tick redraws.
    trackOrderButton.onClick = [this]
    {
        if (euclidModel != nullptr)
            euclidModel->displayChanged = true;
    };

    // The old attachment is dropped before the new one is made, so the button is never bound
    // twice.
    trackOrderAttachment.reset();
    trackOrderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "euclid_trkorder",
                                                                                                   trackOrderButton);

    displayMode = juce::jlimit (0, numViews - 1, dispModeButton.getMode());

    // The render in resized below uses the patterns at hand; the flag makes the next tick fetch
    // fresh ones.
    if (euclidModel != nullptr)
        euclidModel->displayChanged = true;

    resized();
}

void LvQSX2_EuclidMode_CircleDispPanel::setDisplayMode (int mode)
{
    // The first call goes through even when the mode is unchanged, so that the main panel is told
    // the mode.
    if (mode == displayMode && ! firstModeCall)
        return;

    firstModeCall = false;
    // Set before the main panel is told and before resized runs, since the layout and the render
    // both depend on it.
    displayMode = juce::jlimit (0, numViews - 1, mode);

    if (auto* mainPanel = findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>())
        mainPanel->setDisplayMode (displayMode);

    if (euclidModel != nullptr)
        euclidModel->displayChanged = true;

    resized();
}

void LvQSX2_EuclidMode_CircleDispPanel::updateTrackColours()
{
    // Without an editor the present colours stay, and the picture is still laid out and drawn
    // again.
    if (getEditor() != nullptr)
    {
        for (int t = 0; t < numTracks; ++t)
        {
            trackColours[(size_t) t] = getTrackColour (t);
            dimColours[(size_t) t] = dimmed (trackColours[(size_t) t]);
        }
    }

    resized();
}

void LvQSX2_EuclidMode_CircleDispPanel::openTrackPitchKeyInput()
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    auto panel = std::make_unique<LvQSX2_EuclidMode_TrkPitchKeyInputPanel> (this, euclidModel);
    // The size is set before launching, because a call-out box fits itself around its content.
    panel->setSize ((int) (editor->getEditorComponent().getWidth() * 0.5), (int) (editor->getEditorComponent().getHeight() * 0.2));

    // The box takes over the panel. The area it points at is the Key button's, converted to the
    // editor's coordinates because the box is placed in the editor.
    auto& box = LvPopupKeeper::launchCallOutBox (*this, std::move (panel),
                                                 editor->getEditorComponent().getLocalArea (&keyButton, keyButton.getLocalBounds()), &editor->getEditorComponent());
    box.setColour (juce::BubbleComponent::backgroundColourId, palette->getColour (LvQsx2_ColorPalette::panelBackground));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffaaaaaa));
    box.setAlwaysOnTop (true);
}

//==============================================================================
float LvQSX2_EuclidMode_CircleDispPanel::currentScale() const
{
    // Stays 1 when no primary display is reported. With a display scale of 2 and an editor
    // enlarged 1.5 times the result is 3, so a panel 400 units wide gets a picture 1200 pixels
    // wide.
    auto screenScale = 1.0f;

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        screenScale = (float) display->scale;

    // The editor scales its whole layout by a transform: the image follows,
    // or a larger editor would magnify a small picture.
    return screenScale * juce::Component::getApproximateScaleFactorForComponent (this);
}

void LvQSX2_EuclidMode_CircleDispPanel::resized()
{
    const auto W = juce::jmax (0, getWidth());
    const auto H = juce::jmax (0, getHeight());

    // The order matters: imageArea follows from the scale, the cells from imageArea, and the
    // render from all of them.
    displayScale = currentScale();
    imageArea = { 0.0f, 0.0f, (float) W * displayScale, (float) H * displayScale };
    inverseImageWidth = 1.0f / juce::jmax (imageArea.getWidth(), 1.0f);

    layoutCells();
    layoutControls();
    renderFull();
}

void LvQSX2_EuclidMode_CircleDispPanel::layoutCells()
{
    const auto X = imageArea.getX();
    const auto Y = imageArea.getY();
    const auto IW = imageArea.getWidth();
    const auto IH = imageArea.getHeight();

    // One percent of the cell width, but at least 2 pixels, so narrow cells still stand apart.
    const auto gapFor = [] (float cellWidth) { return juce::jmax (cellWidth * 0.01f, 2.0f); };

    // The one-row layout of view 2, which the upper panel reads in every view.
    std::array<juce::Rectangle<float>, numTracks> oneRow;
    {
        // Eight columns of 12.3 % leave 1.6 % over, split between both sides. For a width of 1600
        // a column is 196.8 and the gap 2, so the first cell starts at 14.8 and is 192.8 wide. The
        // top 15 % of the height stays free for the buttons, which layoutControls ends at 14 % in
        // this view.
        const auto cw = IW * 0.123f;
        const auto g = gapFor (cw);
        const auto left = X + (IW - 8.0f * cw) * 0.5f;
        const auto top = Y + 2.0f * g + IH * 0.15f;
        const auto height = juce::jmax (juce::jmax (IH - 4.0f * g, 0.0f) - IH * 0.15f, 0.0f);

        for (int c = 0; c < numTracks; ++c)
            oneRow[(size_t) c] = { left + (float) c * cw + g, top, juce::jmax (cw - 2.0f * g, 0.0f), height };
    }

    // Cells are stored by position and looked up by index, so they are added without merging.
    // Empty ones are left out, which is how renderFull can tell that the panel is still too small.
    cells.clear();

    if (displayMode == 2)
    {
        for (const auto& cell : oneRow)
            if (! cell.isEmpty())
                cells.addWithoutMerging (cell);
    }
    else
    {
        const auto cw = IW * 0.245f;
        const auto g = gapFor (cw);
        const auto hh = IH * 0.5f;
        const auto left = X + (IW - 4.0f * cw) * 0.5f + IW * 0.01f;
        // Both rows get the same height although the button strip is above the first one alone.
        // With IH 800 and a gap of 4, hh is 400, the rows start at 68 and 408, and each is 324
        // high.
        const auto rowHeight = juce::jmax (juce::jmax (hh - 4.0f * g, 0.0f) - hh * 0.15f, 0.0f);
        const float tops[] { Y + 2.0f * g + hh * 0.15f, Y + hh + 2.0f * g };

        for (const auto top : tops)
        {
            for (int c = 0; c < 4; ++c)
            {
                const juce::Rectangle<float> cell (left + (float) c * cw + g, top, juce::jmax (cw - 2.0f * g, 0.0f), rowHeight);

                if (! cell.isEmpty())
                    cells.addWithoutMerging (cell);
            }
        }
    }

    unitCells.clear();
    // Dividing by the scale turns image pixels back into panel units: at scale 2, pixel 30 becomes
    // 15. The result is then widened to whole units.
    const auto toDisplay = 1.0f / juce::jmax (displayScale, 0.1f);

    for (const auto& cell : oneRow)
        unitCells.addWithoutMerging (cell.toNearestInt().toFloat().transformedBy (juce::AffineTransform::scale (toDisplay))
                                         .getSmallestIntegerContainer());
}

void LvQSX2_EuclidMode_CircleDispPanel::layoutControls()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto view2 = displayMode == 2;

    // Outside view 2, a width of 1010 gives x 18, a 158, t 156 and u 78. The mode button takes 18
    // to 174, the order button starts at 176 and is 74 wide, and the Key button starts at 925 and
    // is 78 wide.
    const auto x = (int) (W * (view2 ? 0.01 : 0.0185));
    const auto y = (int) (H * (view2 ? 0.05 : 0.02));
    const auto a = (int) ((double) W * (view2 ? 0.067 : 0.157));
    const auto h = (int) (H * (view2 ? 0.09 : 0.033));
    const auto t = juce::jmax (a - 2, 0);
    const auto u = juce::jmax ((int) (t * 0.5), 0);

    dispModeButton.setBounds (x, y, t, h);
    keyButton.setBounds (W - (int) (u * 1.1), y, u, h);
    trackOrderButton.setBounds (x + a, y, (int) (u * 0.95), h);
}

//==============================================================================
void LvQSX2_EuclidMode_CircleDispPanel::visibilityChanged()       { checkVisibility(); }
void LvQSX2_EuclidMode_CircleDispPanel::parentHierarchyChanged()  { checkVisibility(); }
void LvQSX2_EuclidMode_CircleDispPanel::enablementChanged()       { checkVisibility(); }

// Hiding a parent does not call this panel's visibilityChanged, so the state is also polled by a
// timer while the panel shows. Once both timers have stopped, one of the three callbacks above has
// to start them again.
void LvQSX2_EuclidMode_CircleDispPanel::checkVisibility()
{
    if (isShowing() && isEnabled())
    {
        // This runs on each visibility tick as well. Starting a running refresh timer again would
        // restart its countdown and delay the picture.
        if (! isTimerRunning (refreshTimer))
            startTimer (refreshTimer, refreshIntervalMs);

        startTimer (visibilityTimer, visibilityIntervalMs);
    }
    else
    {
        stopTimer (refreshTimer);
        stopTimer (visibilityTimer);
    }
}

void LvQSX2_EuclidMode_CircleDispPanel::timerCallback (int timerID)
{
    switch (timerID)
    {
        case refreshTimer:
            refreshTick();
            break;

        case visibilityTimer:
            checkVisibility();
            break;

        case stateLoadTimer:
            // Fires once, then applies the mode the button holds. With firstModeCall cleared,
            // setDisplayMode returns early if that mode is already shown.
            stopTimer (stateLoadTimer);
            firstModeCall = false;
            setDisplayMode (juce::jlimit (0, numViews - 1, dispModeButton.getMode()));
            break;

        default:
            break;
    }
}

void LvQSX2_EuclidMode_CircleDispPanel::refreshTick()
{
    if (euclidModel == nullptr)
        return;

    // The editor was scaled since the last layout: render at the new density.
    if (currentScale() != displayScale)
        resized();

    // Checked before any flag is read, so changes that arrive while the picture is too small stay
    // pending.
    if (imageArea.getWidth() <= 10.0f)
        return;

    auto& model = *euclidModel;
    auto rendered = false;

    // While stopped, the patterns are worked out here from the track settings; while running, they
    // are copied from what the model publishes.
    if (! model.transportRunning)
    {
        // Reading and clearing happen in one atomic step before the render, so a change made
        // during the render is picked up by the next tick.
        if (model.displayChanged.exchange (false))
        {
            computeStoppedPatterns();
            renderFull();
            rendered = true;
        }
    }
    else
    {
        // Taken before the copy: a publication that lands meanwhile raises it again.
        if (model.displayChanged.exchange (false))
        {
            model.copyStepPositions (patterns);
            renderFull();
            rendered = true;
        }

        const auto stepped = model.currentStepsChanged.exchange (false);

        // A step's texts are made on the message thread after its step flag
        // went up: texts published since the last copy are drawn too.
        const auto published = model.noteTextsPublished.exchange (false) && isCellView();

        // Both flags were taken before this test, so one being raised does not leave the other
        // uncleared. In the ring view, which draws no texts, the text flag is cleared without a
        // redraw.
        if (stepped || published)
        {
            renderOverlay();
            rendered = true;
        }
    }

    // Successive overlays are drawn into the same image object, which the image component does not
    // take for a new picture, so the repaint is requested here.
    if (rendered)
        repaint();
}

void LvQSX2_EuclidMode_CircleDispPanel::computeStoppedPatterns()
{
    // Expects a model; refreshTick has checked for one before calling.
    for (int t = 0; t < numTracks; ++t)
    {
        const auto& track = euclidModel->tracks[t];
        patterns[(size_t) t].setEuclidPattern (track.steps, track.pulses, track.rotation);
    }
}

//==============================================================================
int LvQSX2_EuclidMode_CircleDispPanel::trackAt (int position) const noexcept
{
    // Position 0 is the outermost ring or the first cell. With the order reversed it shows track
    // 7, and position 7 shows track 0.
    return trackOrderButton.getToggleState() ? numTracks - 1 - position : position;
}

float LvQSX2_EuclidMode_CircleDispPanel::trackAlpha (int track) const noexcept
{
    if (euclidModel == nullptr)
        return 1.0f;

    // Read once, so both comparisons see the same value; a negative value means no solo. With
    // track 2 soloed the others are dimmed to 0.15, and a muted track stays dim even when it is
    // the soloed one.
    const auto solo = euclidModel->soloTrack.load();

    if ((solo >= 0 && solo != track) || euclidModel->mute[track])
        return 0.15f;

    return 1.0f;
}

void LvQSX2_EuclidMode_CircleDispPanel::renderFull()
{
    // The cell views need all eight cells; until then the last picture stays.
    if (isCellView() && cells.getNumRectangles() != numTracks)
        return;

    const auto phase = pixelPhase (*this, displayScale);
    juce::Image picture (juce::Image::ARGB,
                         juce::jmax ((int) (imageArea.getWidth() + phase.x), 1),
                         juce::jmax ((int) (imageArea.getHeight() + phase.y), 1), true);

    {
        // The block ends the drawing context before the image is shown or copied.
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::translation (phase));
        g.fillAll (backgroundColour);

        // A track that is off or has no usable pattern keeps an empty list, and renderOverlay then
        // draws no playing step for it.
        for (auto& list : segments)
            list.clear();

        if (isCellView())
            renderCells (g);
        else
            renderRings (g);
    }

    // Image is a shared handle, so after show the base and the shown image are the same pixels.
    // renderOverlay notices this and makes a copy before it draws.
    baseImage = picture;
    ++fullRenders;
    show (baseImage);

    // The base carries no note texts, so newly changed ones are put on top at once.
    if (euclidModel != nullptr && euclidModel->noteTextsChanged.exchange (false))
        renderOverlay();
}

void LvQSX2_EuclidMode_CircleDispPanel::renderRings (juce::Graphics& g)
{
    const auto IW = imageArea.getWidth();
    const auto IH = imageArea.getHeight();
    const auto centre = imageArea.getCentre();
    const auto ringStep = IH * 0.052f;
    const auto thickness = juce::jmax (IH * ringStrokeFactor, 1.0f);
    // The outer diameter of the current ring before the 0.93 margin. It shrinks by two ring steps
    // per position and stops at zero.
    auto s = IW;

    for (int position = 0; position < numTracks; ++position)
    {
        // Every position keeps its ring, drawn or not, so the inner rings stay put.
        if (position > 0)
            s = juce::jmax (s - 2.0f * ringStep, 0.0f);

        const auto t = trackAt (position);
        const auto& pattern = patterns[(size_t) t];
        const auto n = pattern.size();

        // The limits on n also protect the tables, which are read at n - 1 and have maxSteps
        // entries.
        if (euclidModel == nullptr || ! euclidModel->tracks[t].on || n < 1 || n > maxSteps)
            continue;

        const auto stepAngle = fullTurn * stepShare[(size_t) n - 1];
        const auto gap = stepAngle * ringGaps[(size_t) n - 1];
        // Each ring is built at radius IW / 2 and then scaled, which thins its stroke along with
        // it. For a picture of 1000 by 1000 the ring step is 52: position 0 has radius 465, and
        // position 1 has s = 896, a scale of about 0.833 and a radius of about 417.
        const auto shrink = 0.93f * s * inverseImageWidth;

        auto& list = segments[(size_t) t];
        makeSegments (list, centre, IW * 0.5f, 1.3f * thickness, n, stepAngle, gap,
                      juce::AffineTransform::scale (shrink, shrink, centre.x, centre.y));

        const auto alpha = trackAlpha (t);
        const auto colour = withAlphaOf (trackColours[(size_t) t], alpha);
        const auto rest = withAlphaOf (dimColours[(size_t) t], alpha);

        for (int j = 0; j < n; ++j)
        {
            // Nonzero marks a pulse and is filled; a rest gets just a dimmed outline.
            if (pattern[j] != 0)
            {
                g.setColour (colour);
                g.fillPath (list[(size_t) j]);
            }
            else
            {
                g.setColour (rest);
                g.strokePath (list[(size_t) j], hairline);
            }
        }
    }
}

void LvQSX2_EuclidMode_CircleDispPanel::renderCells (juce::Graphics& g)
{
    // All cells have the same width, so the first one serves for all. A cell 200 wide gives a
    // radius of 87.6 and a circle 175.2 across; the cell's height is not considered.
    const auto radius = juce::jmax (0.438f * cells.getRectangle (0).getWidth(), 1.0f);

    for (int position = 0; position < numTracks; ++position)
    {
        const auto t = trackAt (position);
        const auto& pattern = patterns[(size_t) t];
        const auto n = pattern.size();

        if (euclidModel == nullptr || ! euclidModel->tracks[t].on || n < 1 || n > maxSteps)
            continue;

        // The cell goes by position and the pattern by track, so reversing the order moves tracks
        // between cells.
        const auto cell = cells.getRectangle (position);
        // A tint of about 5 %, independent of mute and solo, which dim the segments alone.
        g.setColour (trackColours[(size_t) t].withAlpha ((juce::uint8) 13));
        g.fillRect (cell);

        const auto stepAngle = fullTurn * stepShare[(size_t) n - 1];
        const auto gap = stepAngle * cellGaps[(size_t) n - 1];

        auto& list = segments[(size_t) t];
        // No placement is needed, since the radius is already the final one.
        makeSegments (list, cell.getCentre(), radius, 0.11f * radius, n, stepAngle, gap, {});

        const auto alpha = trackAlpha (t);
        const auto colour = withAlphaOf (trackColours[(size_t) t], alpha);
        const auto rest = withAlphaOf (dimColours[(size_t) t], alpha);

        for (int j = 0; j < n; ++j)
        {
            const auto& segment = list[(size_t) j];

            if (pattern[j] != 0)
            {
                g.setColour (colour);
                g.fillPath (segment);
                // Pulses get the outline as well, so they come out the same size as the rests.
                g.strokePath (segment, hairline);
            }
            else
            {
                g.setColour (rest);
                g.strokePath (segment, hairline);
            }
        }
    }
}

void LvQSX2_EuclidMode_CircleDispPanel::renderOverlay()
{
    // Without a full render there is neither a picture to build on nor any segments.
    if (! baseImage.isValid() || euclidModel == nullptr)
        return;

    // The overlay goes on a picture of its own; the base stays as rendered.
    if (! shownImage.isValid() || shownImage == baseImage || shownImage.getBounds() != baseImage.getBounds())
        shownImage = baseImage.createCopy();

    {
        juce::Graphics g (shownImage);
        // The base goes on first, over the overlay drawn last time. It comes before the
        // translation because it already contains the phase shift, while the segments and cells
        // below are in unshifted coordinates.
        g.drawImageAt (baseImage, 0, 0);
        g.addTransform (juce::AffineTransform::translation (pixelPhase (*this, displayScale)));

        const auto cellView = isCellView();

        // Copied once ahead of the loop, so all tracks are drawn from the same set of texts.
        if (cellView)
            euclidModel->copyNoteTexts (noteTexts);

        for (int position = 0; position < numTracks; ++position)
        {
            const auto t = trackAt (position);
            const auto alpha = trackAlpha (t);

            if (cellView && position < cells.getNumRectangles() && euclidModel->tracks[t].on)
                drawNoteTexts (g, t, cells.getRectangle (position), alpha);

            const auto& list = segments[(size_t) t];
            // Read once, so the test and the lookup below use the same step. A negative value
            // means the track has no step to mark.
            const auto step = euclidModel->currentSteps[t].load();

            if (list.empty() || step < 0)
                continue;

            // The step may have been counted for a longer pattern than the one drawn, so it is
            // wrapped: step 17 on 16 segments lights segment 1.
            const auto& segment = list[(size_t) (step % (int) list.size())];
            // The track's alpha applies here too, so on a muted track the white fill drops from
            // 0.35 to about 0.05.
            g.setColour (withAlphaOf (juce::Colours::white, 0.35f * alpha));
            g.fillPath (segment);
            g.setColour (withAlphaOf (juce::Colours::white, alpha));
            g.strokePath (segment, juce::PathStrokeType (1.0f));
        }
    }

    ++overlayRenders;
    show (shownImage);
}

void LvQSX2_EuclidMode_CircleDispPanel::drawNoteTexts (juce::Graphics& g, int track, juce::Rectangle<float> cell, float alpha) const
{
    const auto& texts = noteTexts[(size_t) track];
    const auto count = texts.size();

    // More than five is outside what the engine publishes: nothing is drawn.
    if (count < 1 || count > 5)
        return;

    // The font height is a share of the cell height that depends on the view and on the number of
    // texts; a single text uses entry 0.
    const auto sizes = displayMode == 2 ? textSizes2 : textSizes1;
    const juce::Font font ("Medium", cell.getHeight() * sizes[count - 1], juce::Font::bold);
    g.setColour (withAlphaOf (scaledColour (trackColours[(size_t) track], 0.9090909f), 0.7f * alpha));

    const auto drawLine = [&] (int from, int to, juce::Rectangle<float> area)
    {
        juce::String line;

        for (int k = from; k < to; ++k)
            line << texts[k] << " ";

        juce::GlyphArrangement glyphs;
        // Each group of texts stays on one line, squeezed horizontally to no less than half its
        // width if it does not fit.
        glyphs.addFittedText (font, line, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              juce::Justification::centred, 1, 0.5f);
        juce::Path outlines;
        glyphs.createPath (outlines);
        g.fillPath (outlines);
    };

    const auto H = cell.getHeight();

    if (count <= 2)
    {
        drawLine (0, count, cell);
    }
    else if (count <= 4)
    {
        // Three or four texts go on two lines in the middle 34 % of the cell. In a cell 300 high
        // that area runs from 99 to 201, each line is 51 high, and a third text stands alone on
        // the lower one.
        auto area = cell.reduced (0.0f, 0.33f * H);
        const auto upper = area.removeFromTop (area.getHeight() * 0.5f);
        drawLine (0, 2, upper);
        drawLine (2, count, area);
    }
    else
    {
        // Five texts go on three lines of two, two and one in the middle 40 %. In a cell 300 high
        // that is 90 to 210, about 40 per line.
        const auto area = cell.reduced (0.0f, 0.3f * H);
        const auto band = [&area] (float from, float to)
        {
            return juce::Rectangle<float> (area.getX(), area.getY() + area.getHeight() * from,
                                           area.getWidth(), area.getHeight() * (to - from));
        };

        drawLine (0, 2, band (0.0f, 0.3334f));
        drawLine (2, 4, band (0.33335f, 0.6667f));
        drawLine (4, 5, band (0.6666f, 1.0f));
    }
}

void LvQSX2_EuclidMode_CircleDispPanel::show (const juce::Image& picture)
{
    shownImage = picture;
    image.setImage (picture);

    // The picture has displayScale pixels per panel unit, so it is shown shrunk by that factor.
    const auto shrink = 1.0f / juce::jmax (displayScale, 0.01f);
    // The same phase the picture was drawn with has to be taken off again here. At 0.75 the image
    // moves by 1/64 - 0.75, about -0.734 pixels, before it is scaled, which puts the drawn origin
    // back on the panel's own.
    const auto phase = pixelPhase (*this, displayScale);

    // A 64th of a pixel past the whole pixel keeps the rounding of the scale
    // on the side of a plain copy.
    if (phase.isOrigin())
        image.setTransform (juce::AffineTransform::scale (shrink));
    else
        image.setTransform (juce::AffineTransform::translation (1.0f / 64.0f - phase.x, 1.0f / 64.0f - phase.y).scaled (shrink));
}
