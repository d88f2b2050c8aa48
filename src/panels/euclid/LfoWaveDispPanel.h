#pragma once

#include "panels/euclid/LfoWaveDispTables.h"
#include "panels/euclid/WaveDispPanelBase.h"

/** The settings of an LFO unit that shape its picture, as its controls hold them now. */
struct LfoWaveSettings
{
    bool bipolar = false;   // "Bi"
    bool invert = false;    // "Phi"
    bool square = false;    // "Exp"
    bool saturate = false;  // "Sat"
    float level = 1.0f;     // "Level", 0..1
    float phase = 0.0f;     // "Phase", 0..1
    float offset = 0.5f;    // "Offset", 0..1
    int waveform = 0;       // the waveform selector's index, 0..7
};

/** The unit panel that an LFO display draws for: it answers with what its
    switches, knobs and waveform selector show. */
class LfoWaveDispOwner
{
public:
    virtual ~LfoWaveDispOwner() = default;
    virtual LfoWaveSettings getLfoWaveSettings() const = 0;
};

/** A still picture of one cycle of an LFO unit's output as its settings
    shape it, drawn in the engine's order (invert, square, saturate, offset,
    bipolar shift, level) from the tables the engine's shapes fill.

    The owner asks for a redraw when a setting changes; the display also
    redraws on layout and when it becomes visible. While it cannot be seen
    (the owner disables it while the unit is off) only the frame shows.
*/
class LfoWaveDispPanel : public WaveDispPanelBase
{
public:
    explicit LfoWaveDispPanel (LfoWaveDispOwner* owner);
    ~LfoWaveDispPanel() override;

    static constexpr int numCurvePoints = 128;
    static constexpr int visibilityCheckTimer = 2;
    static constexpr int visibilityCheckMs = 2000;
    static constexpr float curveThickness = 1.5f;

    /** Rebuilds the curve from the owner's settings; a drawing area without
        width keeps the old curve. */
    void redrawCurve();

    const juce::DrawablePath& getCurve() const noexcept   { return curve; }

    void resized() override;
    void timerCallback (int timerID) override;

protected:
    void updateShowingState() override;

private:
    juce::SharedResourcePointer<LfoWaveDispTables> tables;
    juce::dsp::LookupTableTransform<float> saturation;
    juce::DrawablePath curve;
    LfoWaveDispOwner* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoWaveDispPanel)
};
