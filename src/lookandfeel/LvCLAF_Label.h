#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The label looks. Each draws a juce::Label from the label's own colour IDs
    (backgroundColourId, textColourId) and style properties, and holds one shared
    instance per process like every LvCLAF_* class. None of them cares whether
    the label's editor is open: an edited label paints the same.
*/

//==============================================================================
/** Value and caption labels: a filled box and one line of text. A label named
    after a step parameter shows its text as a signed or plain number.
*/
class LvCLAF_Label : public LvCLAF_Base
{
public:
    LvCLAF_Label() = default;
    ~LvCLAF_Label() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** What a label of that component name shows for that text: "ptch" and "shft"
        sign positive numbers, "roll" shows 1 as "-", "gate", "velo" and "prob"
        show the plain number; other names keep the text as it is.
    */
    static juce::String getDisplayText (const juce::String& componentName, const juce::String& text);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_Label)
};

//==============================================================================
/** Bare captions: text only, dimmed when disabled. */
class LvCLAF_Label2 : public LvCLAF_Base
{
public:
    LvCLAF_Label2() = default;
    ~LvCLAF_Label2() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_Label2)
};

//==============================================================================
/** The track-pitch key input's caption: a filled label that does not dim. */
class LvCLAF_Label3 : public LvCLAF_Base
{
public:
    LvCLAF_Label3() = default;
    ~LvCLAF_Label3() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_Label3)
};

//==============================================================================
/** The instrument name of a grid track's settings: a framed, inset box. */
class LvCLAF_InstLabel : public LvCLAF_Base
{
public:
    LvCLAF_InstLabel() = default;
    ~LvCLAF_InstLabel() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_InstLabel)
};

//==============================================================================
/** The preset bar's name field. */
class LvCLAF_MenuLabel : public LvCLAF_Base
{
public:
    LvCLAF_MenuLabel() = default;
    ~LvCLAF_MenuLabel() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_MenuLabel)
};

//==============================================================================
/** The status bar's tooltip line: squeezes long tips rather than cutting them. */
class LvCLAF_TooltipLabel : public LvCLAF_Base
{
public:
    LvCLAF_TooltipLabel() = default;
    ~LvCLAF_TooltipLabel() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_TooltipLabel)
};

//==============================================================================
/** The status bar's info mark. */
class LvCLAF_InfoSvgLabel : public LvCLAF_Base
{
public:
    LvCLAF_InfoSvgLabel() = default;
    ~LvCLAF_InfoSvgLabel() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_InfoSvgLabel)
};

//==============================================================================
/** The status bar's corner grip. */
class LvCLAF_CornerLabel : public LvCLAF_Base
{
public:
    LvCLAF_CornerLabel() = default;
    ~LvCLAF_CornerLabel() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_CornerLabel)
};

//==============================================================================
/** The mark beside a Euclidean track's speed-range controls: a bracket, or an
    up arrow when the panel's arrangement sets "arrowflag" to 1.
*/
class LvCLAF_SpdRngLabel : public LvCLAF_Base
{
public:
    LvCLAF_SpdRngLabel() = default;
    ~LvCLAF_SpdRngLabel() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_SpdRngLabel)
};

//==============================================================================
/** The Euclidean track's "Mod Range" caption; the label's own text is never shown. */
class LvCLAF_EuclidModRangeLabel : public LvCLAF_Base
{
public:
    LvCLAF_EuclidModRangeLabel() = default;
    ~LvCLAF_EuclidModRangeLabel() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_EuclidModRangeLabel)
};

//==============================================================================
/** A chainer's step LEDs: centred text whatever the label's justification. */
class LvCLAF_StepLedLabel : public LvCLAF_Base
{
public:
    LvCLAF_StepLedLabel() = default;
    ~LvCLAF_StepLedLabel() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_StepLedLabel)
};

//==============================================================================
/** The chainer grid's row captions, "1" at the bottom up to "X" at the top;
    the label's own text is never shown.
*/
class LvCLAF_GridVerLabel : public LvCLAF_Base
{
public:
    LvCLAF_GridVerLabel();
    ~LvCLAF_GridVerLabel() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    static constexpr int numRows = 9;

    /** The caption of row i, 0 being the bottom row; empty outside 0..8. */
    const juce::String& getRowCaption (int row) const noexcept;

private:
    juce::String rowCaptions[numRows];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_GridVerLabel)
};
