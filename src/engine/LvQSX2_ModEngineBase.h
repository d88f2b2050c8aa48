#pragma once

#include "engine/LvQSX2_WaveShapeLib.h"

#include <juce_dsp/juce_dsp.h>

class Qsx2GlobalData;

/** Base of the Euclidean engine's modulation sources: a processor that
    renders one channel of modulation per block, following the host's tempo
    and song position.

    Every operation does nothing here; a source overrides those it needs.
    The slots after the framework's three are fixed so that every source is
    driven through the same table. */
class LvQSX2_ModEngineBase : public juce::dsp::ProcessorBase
{
public:
    /** globalData supplies the tempo and the song position; it is only stored
        here, so it may be an object that is still being built. index is the
        unit number, 0 to 3. */
    LvQSX2_ModEngineBase (const Qsx2GlobalData& globalData, int index);
    ~LvQSX2_ModEngineBase() override;

    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    /** Samples the waveforms into their tables; runs where allocation is
        allowed. */
    virtual void buildWaveTables() {}

    virtual void reservedA() {}

    /** Puts the phase where the host's song position ppq (quarter notes)
        says it stands. force asks for it even where the source would not
        re-lock on its own. */
    virtual void syncToHostPosition (double /*ppq*/, bool /*force*/) {}

    virtual void reservedB() {}
    virtual void reservedC() {}

    /** Renders numSamples samples of the source into out. */
    virtual void renderBlock (float* /*out*/, double /*ppq*/, bool /*flag*/, int /*sampleIndex*/,
                              bool /*loopWrapArmed*/, int /*numSamples*/)
    {
    }

    int getIndex() const noexcept { return index; }
    const juce::dsp::ProcessSpec& getSpec() const noexcept { return spec; }

protected:
    juce::dsp::ProcessSpec spec { 10000.0, 10, 2 };
    int index = 0;
    const Qsx2GlobalData* globalData = nullptr;

    // Seeded from the clock at construction and again by every prepare, so
    // no two units, and no two sessions, draw the same sample-and-hold values.
    juce::Random random;

    juce::SharedResourcePointer<LvQSX2_WaveShapeLib> waveShapes;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_ModEngineBase)
};
