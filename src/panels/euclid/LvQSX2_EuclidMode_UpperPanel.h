#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "panels/euclid/LvQSX2_EuclidMode_CircleDispPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

#include <array>
#include <memory>

class Qsx2GlobalData;
class Qsx2EuclidModeData;
class ScaleData;

/** The top of the Euclidean view: the circle display and the 8 track units,
    bound to their parameters once, when the panel is built.

    Views 0 and 1 put the display at the left (square while the panel is
    wider than high) with the units as rows to its right; view 2 puts a wide
    display across the top with the units as columns, each centred under its
    track's cell of the display. "euclid_trkorder" reverses the order of the
    units; a hidden mirror of that switch lays the panel out again on every
    change, whoever made it (the display's toggle, the host, MIDI learn).

    The view follows setDisplayMode only, which the Euclidean main panel
    forwards from the view selector; until then the units use view 0.
*/
class LvQSX2_EuclidMode_UpperPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_EuclidMode_UpperPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree maintree,
                                  Qsx2GlobalData* globalModel, Qsx2EuclidModeData* euclidModel, ScaleData* scaleData);
    ~LvQSX2_EuclidMode_UpperPanel() override;

    static constexpr int numTracks = 8;

    void resized() override;

    /** Lays the units out for view 0..2 and has each unit follow it. */
    void setDisplayMode (int mode);

    /** Each unit, then the circle display, takes the current track colours. */
    void updateTrackColours() override;

    /** Redraws each unit as a whole (note names after a scale change). */
    void repaintTrackUnits();

    /** After a state load: the display re-applies its view shortly, each unit its enable states. */
    void refreshAfterStateLoad();

    /** The unit of track 0..7, or nullptr. */
    LvQSX2_EuclidMode_TrackPanel* trackUnit (int track) const;

    int getDisplayMode() const noexcept                              { return displayMode; }
    LvQSX2_EuclidMode_CircleDispPanel& getCircleDisplay() noexcept   { return circleDisplay; }
    const juce::TextButton& getTrackOrderMirror() const noexcept     { return trackOrderMirror; }
    juce::DrawableComposite& getBackground() noexcept                { return backgroundComposite; }

private:
    void layOutRows (int AW, int AH, bool reversed);
    void layOutColumns (int AW, int AH, bool reversed);
    void rebuildBackground();

    std::array<std::unique_ptr<LvQSX2_EuclidMode_TrackPanel>, numTracks> trackUnits;
    LvQSX2_EuclidMode_CircleDispPanel circleDisplay;
    juce::TextButton trackOrderMirror;
    int displayMode = 0;
    juce::Rectangle<float> innerArea;
    std::array<juce::DrawablePath, 2> backgroundPaths;
    juce::DrawableComposite backgroundComposite;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> trackOrderAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_UpperPanel)
};
