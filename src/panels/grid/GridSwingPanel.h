#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/FxKnob.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "panels/grid/SwgTrkButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** One row under the chainers: a global amount on a number knob and the
    eight track switches that let it act on each grid track, with a thin
    divider over it. The swing and the humanize rows differ only in their
    texts, parameters and value text (GridSwingPanel, GridHumizePanel).
    Paints nothing itself. Message thread only. */
class GridAmountPanel : public LvQsx2_GuiBase
{
public:
    ~GridAmountPanel() override;

    /** Binds the switches and, when the state has the amount parameter, the
        knob; the knob's value text, learn ID and display range are set either way. */
    void attachParameters (juce::AudioProcessorValueTreeState& state);

    juce::Label& getNameLabel() noexcept             { return nameLabel; }
    juce::Label& getSwitchLabel() noexcept           { return switchLabel; }
    FxKnob& getAmountKnob() noexcept                 { return amountKnob; }
    SwgTrkButton& getTrackSwitches() noexcept        { return trackSwitches; }
    const juce::DrawablePath& getDivider() const noexcept { return divider; }
    bool isKnobBound() const noexcept                { return attachment != nullptr; }

    void resized() override;

    /** Hands the colour tag on to the track switches. */
    void updateTrackColours() override;

    /** What tells the two rows apart. */
    struct Kind
    {
        const char* name;
        const char* tooltip;
        const char* parameterID;
        const char* switchSuffix;
        double displayLow;
        juce::String (*valueText) (double);
    };

protected:
    explicit GridAmountPanel (const Kind& kind);

private:
    void setUpLabel (juce::Label& label, const juce::String& text);
    void setUpKnob();

    const Kind& kind;
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_NumbBox> knobLook;
    juce::DrawablePath divider;
    juce::Label nameLabel, switchLabel;
    FxKnob amountKnob;
    SwgTrkButton trackSwitches;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridAmountPanel)
};

/** "swing" (−1..1, shown −100 % to +100 %) and "trk<N>_swgonoff". */
class GridSwingPanel : public GridAmountPanel
{
public:
    GridSwingPanel();

    /** ⌊v × 100⌋ with "+" before it when v > 0: "+25 %", "-50 %", "0 %". */
    static juce::String valueText (double value);
};

/** "humanize" (0..1, shown 0 % to 100 %) and "trk<N>_humonoff". */
class GridHumizePanel : public GridAmountPanel
{
public:
    GridHumizePanel();

    /** ⌊v × 100⌋: "37 %". */
    static juce::String valueText (double value);
};
