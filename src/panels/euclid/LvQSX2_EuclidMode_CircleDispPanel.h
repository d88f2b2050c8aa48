#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_EuclidTrkOrderButton.h"
#include "lookandfeel/LvCLAF_KeyButton.h"
#include "model/EuclidTrackRecord.h"
#include "panels/euclid/DispModeButton.h"

#include <array>
#include <memory>
#include <vector>

class Qsx2GlobalData;
class Qsx2EuclidModeData;

/** The rhythms of the 8 Euclidean tracks, followed while the host plays, in
    one of three views ("euclid_dispmode"): 0 eight concentric rings, 1 eight
    small circles in two rows of four, 2 eight small circles in one row; the
    cell views name the notes each track sounded last.

    Pulses are filled in the track colour, rests outlined in its dimmed form,
    each track's playing step is lit white; muted tracks, and the others while
    one is soloed, are faint. "euclid_trkorder" reverses the order of the
    tracks (outermost ring, first cell).

    Everything is drawn off screen, at the pixel density the display is shown
    at, into an image that a DrawableImage child shows scaled back; never in a
    paint call. A 41 ms tick, running only while the display shows and is
    enabled, renders only when the Euclidean model raises a flag: the whole
    picture (baseImage) when the patterns or the faintness changed, else only
    the highlights and texts over a copy of it.

    The display also owns and places the view selector, the "Key" button that
    opens the track pitch key input, and the track-order toggle. Message thread
    only; the Euclidean model's lock is taken for one copy at a time.
*/
class LvQSX2_EuclidMode_CircleDispPanel : public LvQsx2_GuiBase
{
public:
    /** The transport flag the display follows is the Euclidean model's own,
        so the global model is not kept. */
    LvQSX2_EuclidMode_CircleDispPanel (Qsx2GlobalData* globalModel, Qsx2EuclidModeData* euclidModel);
    ~LvQSX2_EuclidMode_CircleDispPanel() override;

    static constexpr int numTracks = 8;
    static constexpr int maxSteps = EuclidStepList::capacity;
    static constexpr int numViews = 3;

    enum TimerIds
    {
        refreshTimer = 0,
        visibilityTimer = 1,
        stateLoadTimer = 3
    };

    static constexpr int refreshIntervalMs = 41;
    static constexpr int visibilityIntervalMs = 1000;

    /** Binds the view selector to "euclid_dispmode" and the track-order
        toggle to "euclid_trkorder", takes the selector's view and asks for a
        redraw. */
    void attachParameters (juce::AudioProcessorValueTreeState& parameters);

    /** Shows view 0..2 and hands it to the Euclidean main panel above;
        nothing happens for the view already shown, except on the first call. */
    void setDisplayMode (int mode);

    /** Takes the processor's track colours through the editor, then lays out and redraws. */
    void updateTrackColours() override;

    /** Opens the track pitch key input over the editor, pointing at "Key". */
    void openTrackPitchKeyInput();

    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void timerCallback (int timerID) override;

    /** One refresh tick (timer 0): renders what a flag of the model asks for. */
    void refreshTick();

    /** Runs timer 0 and 1 while the display shows and is enabled, else stops them. */
    void checkVisibility();

    int getDisplayMode() const noexcept                          { return displayMode; }
    float getDisplayScale() const noexcept                       { return displayScale; }

    /** The eight one-row cells in the display's own pixels, for the upper panel's view 2. */
    const juce::RectangleList<int>& getUnitCells() const noexcept { return unitCells; }

    /** The cells of the cell views, in image pixels. */
    const juce::RectangleList<float>& getCells() const noexcept   { return cells; }

    /** The picture as last rendered (what the image child shows) and its base without highlights and texts. */
    const juce::Image& getShownImage() const noexcept            { return shownImage; }
    const juce::Image& getBaseImage() const noexcept             { return baseImage; }

    /** How many whole pictures and overlays were rendered so far. */
    int getFullRenderCount() const noexcept                      { return fullRenders; }
    int getOverlayRenderCount() const noexcept                   { return overlayRenders; }

    DispModeButton& getDispModeButton() noexcept                 { return dispModeButton; }
    juce::TextButton& getKeyButton() noexcept                    { return keyButton; }
    juce::TextButton& getTrackOrderButton() noexcept             { return trackOrderButton; }
    juce::DrawableImage& getImageChild() noexcept                { return image; }

    /** The pattern of track 0..7 as the display holds it. */
    const EuclidStepList& getPattern (int track) const noexcept  { return patterns[(size_t) track]; }

private:
    /** The screen's scale times the transforms above: the pixels one unit of the display covers. */
    float currentScale() const;

    bool isCellView() const noexcept   { return displayMode != 0; }
    int trackAt (int position) const noexcept;
    float trackAlpha (int track) const noexcept;

    void layoutCells();
    void layoutControls();
    void computeStoppedPatterns();

    void renderFull();
    void renderRings (juce::Graphics& g);
    void renderCells (juce::Graphics& g);
    void renderOverlay();
    void drawNoteTexts (juce::Graphics& g, int track, juce::Rectangle<float> cell, float alpha) const;
    void show (const juce::Image& picture);

    juce::SharedResourcePointer<LvCLAF_EuclidTrkOrderButton> trackOrderLook;
    juce::SharedResourcePointer<LvCLAF_KeyButton> keyLook;

    int displayMode = 0;
    bool firstModeCall = true;
    float displayScale = 1.0f;
    juce::Rectangle<float> imageArea;
    juce::Colour backgroundColour;
    float ringStrokeFactor = 0.019f;
    juce::Image baseImage;
    juce::Image shownImage;
    juce::RectangleList<float> cells;
    juce::RectangleList<int> unitCells;
    std::array<EuclidStepList, numTracks> patterns;
    std::array<std::vector<juce::Path>, numTracks> segments;
    std::array<juce::StringArray, numTracks> noteTexts;
    std::array<float, maxSteps> stepShare {};
    float inverseImageWidth = 1.0f;
    std::array<float, maxSteps> ringGaps {};
    std::array<float, maxSteps> cellGaps {};
    static constexpr float textSizes2[5] { 0.23f, 0.165f, 0.16f, 0.16f, 0.14f };
    static constexpr float textSizes1[5] { 0.153f, 0.105f, 0.093f, 0.093f, 0.085f };
    std::array<juce::Colour, numTracks> trackColours;
    std::array<juce::Colour, numTracks> dimColours;
    int fullRenders = 0;
    int overlayRenders = 0;

    DispModeButton dispModeButton;
    juce::TextButton keyButton;
    juce::TextButton trackOrderButton;
    juce::DrawableImage image;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> trackOrderAttachment;

    Qsx2EuclidModeData* euclidModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_CircleDispPanel)
};
