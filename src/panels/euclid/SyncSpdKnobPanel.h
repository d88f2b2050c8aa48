#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/ClockTypeButton.h"
#include "editor/widgets/FxKnob.h"
#include "lookandfeel/LvCLAF_SeqCtrlKnob.h"

#include <array>

/** The tempo-synced speed of a Euclidean track, shown instead of the free
    Speed knob while the unit's Sync button is on: a knob over ten note
    values ("8/1" … "1/64", "euclid_trk" + N + "_syncspdval") and a column of
    clock types ("euclid_trk" + N + "_syncspdclktype").
*/
class SyncSpdKnobPanel : public LvQsx2_GuiBase
{
public:
    SyncSpdKnobPanel();
    ~SyncSpdKnobPanel() override;

    static constexpr int numRates = 10;

    /** Binds the knob and the clock type to track t (0..7). */
    void attachToTrack (juce::AudioProcessorValueTreeState& state, int track);

    /** The note value the knob shows for a parameter value (truncated, clamped to 0..9). */
    static juce::String rateText (double value);

    void updateTrackColours() override;
    void resized() override;

    FxKnob& getSpeedKnob() noexcept                    { return speedKnob; }
    ClockTypeButton& getClockTypeButton() noexcept     { return clockTypeButton; }
    int getTrackIndex() const noexcept                 { return trackIndex; }

private:
    juce::SharedResourcePointer<LvCLAF_SeqCtrlKnob> look;
    int trackIndex = 0;
    FxKnob speedKnob;
    ClockTypeButton clockTypeButton { true };
    juce::Colour backgroundColour, trackColour;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SyncSpdKnobPanel)
};
