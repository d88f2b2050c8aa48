#pragma once

#include "engine/LfoPhasor.h"
#include "engine/LvQSX2_ModEngineBase.h"

#include <array>

class Qsx2LfoSahData;
struct LfoSahUnitRecord;

/** A one-pole smoother with separate coefficients for rising and falling
    input, for up to two channels. It softens the steps of a
    sample-and-hold signal. */
class SlewSmoother
{
public:
    static constexpr int maxChannels = 2;

    /** Smooths the first numSamples samples of each channel (at most two) in
        place. A state that has settled within 1e-8 of 0 is set to 0, so
        that it never decays through the denormal range. */
    void process (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    /** Both channel states back to 0. */
    void clear() noexcept { state.fill (0.0f); }

    float sampleRate = 1000.0f;
    std::array<float, maxChannels> state {};
    float rise = 0.001f;
    float fall = 0.001f;
};

/** One LFO / sample-and-hold unit of the Euclidean mode's modulation.

    Every block it renders one channel of modulation from the settings of
    its unit record (Qsx2LfoSahData::units[index]):
    - LFO mode: a periodic waveform of the phase ramp, shaped by invert,
      square, saturation, offset, bipolar and level, and held within -1..1;
    - sample-and-hold mode: a new random value in 0..1 at the start of every
      cycle, held or glided to over one cycle, then made bipolar, scaled and
      optionally smoothed.
    The rate is free (0.01 to 20 Hz) or a musical length locked to the
    host's tempo and song position. After each block the unit writes its
    phase, and in sample-and-hold mode its value, back into its record for
    the LFO displays.

    The Euclidean engine drives its four units like this:
        construction:  LvQSX2_LfoSahEngine (lfoSahData, globalData, i)   for i = 0..3
        prepare:       unit.prepare (spec)
        every block:   unit.renderBlock (modSources.getChannelPointer (i), ppq, true, -1, loopWrapArmed, n)
        resync:        unit.reset();  unit.syncToHostPosition (globalData.lastHostPpq, true);

    Construction allocates the tables and may run before the models it is
    given exist; prepare allocates the work block. Everything else runs on
    the audio thread without allocating or locking. */
class LvQSX2_LfoSahEngine : public LvQSX2_ModEngineBase
{
public:
    static constexpr int numWaveTables = 8;
    static constexpr size_t tablePoints = 128;
    static constexpr int numSyncedLengths = 11;

    /** lfoData and globalData are only stored here. index picks the unit
        record, 0 to 3. */
    LvQSX2_LfoSahEngine (Qsx2LfoSahData& lfoData, const Qsx2GlobalData& globalData, int index);
    ~LvQSX2_LfoSahEngine() override;

    /** Sizes the work block, takes the sample rate and the tempo, and starts
        the ramp from phase 0 at the unit's current rate. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** The rate jumps to its target and the ramp goes back to phase 0. */
    void reset() override;

    void buildWaveTables() override;

    /** Locks the ramp to the host.
        With force set, a free-running unit takes the phase it would have had
        running at its present rate since the song start, from the global
        model's last host position (when that is above 0; ppq is not used).
        Otherwise, and for a tempo-synced unit, the ramp is put where the
        synced rate places it at ppq; a negative ppq (no position) leaves it. */
    void syncToHostPosition (double ppq, bool force) override;

    /** Renders numSamples samples into out. The position, flag, sample
        index and loop-wrap arguments are not used: a synced unit re-locks to
        the global model's last host position at the start of every block. */
    void renderBlock (float* out, double ppq, bool flag, int sampleIndex, bool loopWrapArmed, int numSamples) override;

    /** A block whose output no modulation target reads: the ramp, the
        held value, the display phase and the unit's record end up exactly
        where renderBlock leaves them. In LFO mode and for a unit that is
        off out is left as it was; a sample-and-hold unit still renders into it. */
    void runUnreadBlock (float* out, int numSamples);

    /** Takes the tempo and the unit's rate settings and hands the rate to
        the ramp, which glides to it over the next blocks. */
    void updateRate() noexcept;

    const LfoPhasor& getPhasor() const noexcept { return phasor; }
    bool isSynced() const noexcept { return synced; }
    float getTempo() const noexcept { return tempo; }
    float getSamplesPerBeat() const noexcept { return samplesPerBeat; }
    float getHeldValue() const noexcept { return heldValue; }
    const SlewSmoother& getSmoother() const noexcept { return smoother; }

private:
    /** One block's view of the unit's settings, read once so that a change
        arriving mid-block does not split the block. */
    struct Settings
    {
        int mode = 0;
        int wave = 0;
        int sahMode = 0;
        bool bipolar = false;
        bool invert = false;
        bool square = false;
        bool saturate = false;
        float offset = 0.5f;
        float jitter = 0.0f;
        float level = 1.0f;
    };

    LfoSahUnitRecord& unit() const noexcept;
    /** The unit's settings, with the mode as the caller read it. */
    Settings readSettings (int mode) const noexcept;

    void runBlock (float* out, int numSamples, bool outputRead);
    void renderLfo (const Settings& settings, const float* ramp, float* out, int numSamples) const noexcept;
    void renderSampleAndHold (const Settings& settings, const float* ramp, float* out, int numSamples) noexcept;
    void finishSampleAndHold (const Settings& settings, float* out, int numSamples) noexcept;
    void takeNewHeldValue() noexcept;

    juce::dsp::LookupTableTransform<float> rateCurve;
    std::array<juce::dsp::LookupTableTransform<float>, numWaveTables> waveTables;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> glide;
    LfoPhasor phasor;
    bool synced = false;
    float sampleRateF = 48000.0f;
    float samplesPerBeat = 24000.0f;
    float tempo = 120.0f;

    // The settings and tempo the three values above and the rate were last
    // worked out from (a NaN never matches, so it is worked out every block).
    bool rateWorkedOut = false;
    int rateSync = 0;
    float rateSetting = 0.0f;
    float rateBpm = 0.0f;
    float rateHz = 0.0f;

    juce::AudioBuffer<float> block;
    float lastPhase = 0.0f;
    float heldValue = 0.0f;
    SlewSmoother smoother;
    juce::dsp::LookupTableTransform<float> softClip;
    Qsx2LfoSahData* lfoData = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_LfoSahEngine)
};
