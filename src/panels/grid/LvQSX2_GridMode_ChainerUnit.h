#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/FxKnob.h"
#include "editor/widgets/LvRndRstButton.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "panels/grid/ChainerDirButton.h"
#include "panels/grid/ChainerSnapButton.h"
#include "panels/grid/LvQSX2_GridMode_ChainerGridPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class Qsx2GridModeChainerData;

/** The editor of one block chainer ("chainer<N>"): its grid panel, scrolled
    in a viewport 3.9 times as wide as the unit, and under it the direction
    buttons, the speed and size knobs, the snapshot buttons "A".."H" and "R".

    The unit shows the chainer's current snapshot. The direction, size and
    speed parameters act on that snapshot, so reloading it
    (refreshFromSnapshot) also sets them from the snapshot's record.

    Commands: 0 randomise (the processor's draw, as a learned controller on
    "chner<N>_rnd" gets), 1 initialise, 2000 reload through the chainer panel
    above; a unit outside a chainer panel ignores 2000. Message thread only.
*/
class LvQSX2_GridMode_ChainerUnit : public LvQsx2_GuiBase
{
public:
    LvQSX2_GridMode_ChainerUnit();
    ~LvQSX2_GridMode_ChainerUnit() override;

    enum Commands
    {
        randomiseCommand = 0,
        initialiseCommand = 1,
        reloadCommand = 2000
    };

    /** Chainer 0..7: given to the grid panel and the rows, default colours. */
    void setChainerIndex (int index);
    int getChainerIndex() const noexcept                       { return chainerIndex; }

    /** Binds the rows and knobs to "chner<N>_..." and the grid panel to the tree. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree);

    /** Shows the chainer's current snapshot: grid, step snapshots, and the
        stored direction, speed and size, which the parameters then follow. */
    void refreshFromSnapshot (const Qsx2GridModeChainerData& chainerData);

    /** refreshFromSnapshot with the editor's chainer data; nothing without an editor above. */
    void refreshFromSnapshot();

    int getCurrentSnapshot() const noexcept                    { return currentSnapshot; }

    LvQSX2_GridMode_ChainerGridPanel& getGridPanel() noexcept  { return *gridPanel; }
    juce::Viewport& getViewport() noexcept                     { return viewport; }
    ChainerDirButton& getDirButtons() noexcept                 { return dirButtons; }
    ChainerSnapButton& getSnapButtons() noexcept               { return snapButtons; }
    LvRndRstButton& getRndButton() noexcept                    { return rndButton; }
    FxKnob& getSpeedKnob() noexcept                            { return speedKnob; }
    FxKnob& getSizeKnob() noexcept                             { return sizeKnob; }

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void updateTrackColours() override;

private:
    void setUpKnob (FxKnob& knob, const juce::String& name, const juce::String& tooltip, double maximum);
    void applyColour (juce::Colour colour);

    juce::SharedResourcePointer<LvCLAF_RcButton> rcButtonLook;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> knobLook;
    int chainerIndex = 0;
    int currentSnapshot = 0;
    std::unique_ptr<LvQSX2_GridMode_ChainerGridPanel> gridPanel;
    juce::Viewport viewport;
    ChainerDirButton dirButtons;
    ChainerSnapButton snapButtons;
    LvRndRstButton rndButton;
    FxKnob speedKnob;
    FxKnob sizeKnob;
    juce::ValueTree tree;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sizeAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> speedAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_ChainerUnit)
};
