#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvModulatableNumbBox.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "panels/euclid/OctButton.h"

/** The Euclidean sequencer's two global pitch offsets: "Oct", five buttons
    over "euclid_goct" (-2..+2 octaves), and "TP", a number box over
    "euclid_gtp" (-12..+12 semitones) with its two modulation slots.
    Paints nothing itself.
*/
class LvQSX2_EuclidMode_OctTpPanel : public LvQsx2_GuiBase
{
public:
    /** Builds and binds everything; the tree is not used. */
    LvQSX2_EuclidMode_OctTpPanel (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree);
    ~LvQSX2_EuclidMode_OctTpPanel() override;

    /** The transpose text: "+3 st", "0 st", "-12 st". */
    static juce::String transposeText (double value);

    void resized() override;

    juce::Label& getOctCaption() noexcept               { return octCaption; }
    juce::Label& getTpCaption() noexcept                { return tpCaption; }
    OctButton& getOctSelector() noexcept                { return octSelector; }
    LvModulatableNumbBox& getTransposeBox() noexcept    { return transposeBox; }

private:
    void setUpCaption (juce::Label& caption, const juce::String& text);

    juce::SharedResourcePointer<LvCLAF_Label2> labelLook;
    juce::Label octCaption, tpCaption;
    OctButton octSelector;
    LvModulatableNumbBox transposeBox { "----" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_OctTpPanel)
};
