#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/LvTimerDeadline.h"
#include "engine/NoteNameTable.h"
#include "lookandfeel/LvCLAF_ChordModeButton.h"
#include "lookandfeel/LvCLAF_KeyButton2.h"
#include "lookandfeel/LvCLAF_MSlider.h"
#include "panels/euclid/LvQSX2_EuclidMode_StepChordPanel.h"
#include "panels/euclid/SliderForMslider2.h"
#include "panels/euclid/StepChordButtons.h"

#include <array>

class Qsx2EuclidModeData;
class ScaleData;

/** The pitch bars of one Euclidean track's step editor: per step an absolute
    bar (MIDI note 0..127, labelled with the scale-quantised note name) and a
    relative bar (−60..+60 semitones), one of them shown at a time, with the
    step's MIDI-in and chord buttons below. A step in chord mode shows its
    chord panel over the bar instead.

    The bars take no mouse events: the multi-slider hands each event to the
    bar under the pointer, so one drag draws the pitch line across the steps.

    Edits go into the track's pitch node of "maintree" without undo: a press,
    a drag step, a wheel turn or an entered note at once; a set-all or a shift
    30 ms after the last call (timer 0); randomise and initialise at once. A
    closing multi-slider writes only a set-all or shift still waiting, so
    closing the editor neither rewrites the node nor marks the preset
    modified. Message thread only.
*/
class PitchMslider : public LvQsx2_GuiBase
{
public:
    static constexpr int numBars = 32;
    static constexpr int allWriteTimer = 0;
    static constexpr int midiReleaseTimer = 1;

    /** The name is not used; track 0..7. */
    PitchMslider (const juce::String& name, Qsx2EuclidModeData* trackRecords, ScaleData& scaleData, int trackIndex);
    ~PitchMslider() override;

    /** Takes the track's pitch node and shows what it holds. */
    void setStepTree (juce::ValueTree node);

    /** Every step from the node: a missing pitch reads 0, chord flags go
        through the chord buttons' click, chord nodes to the chord panels. */
    void reloadFromTree();

    /** Shows the relative bars instead of the absolute ones (and hides the MIDI-in buttons). */
    void setRelativeMode (bool relative);
    bool isRelativeMode() const noexcept   { return relativeMode; }

    /** Every bar of the current set takes v; all are written 30 ms after the last call. */
    void setAllSteps (double v);

    /** clickType 0 draws steps 1..count around their values with the range
        (1 = anywhere); any other clickType sets every bar of the current set
        to the enclosing pitch unit's set-all value. Writes all steps at once. */
    void randomiseSteps (int clickType, int count, double range);

    /** 0 rotates steps 1..count left, 1 right, with their chord flags and
        notes; 2 and 3 move their values and chord notes up or down by one. */
    void shiftSteps (int direction, int count);

    /** Recolours the bars, the buttons and the chord panels. */
    void setTrackColour (juce::Colour c);

    /** The 64 pitches into the node; nothing without one. */
    void writeAllSteps();

    /** The bar's value into its "treeid" property. */
    void writeStepValue (juce::Slider* slider);

    /** The chord button's state into its "treeid" property as 1 or 0. */
    void writeChordFlag (juce::Button* button);

    /** Step 0..31 shows its chord panel when chordOn, else the bar of the current set. */
    void updateStepVisibility (bool chordOn, int step);

    /** The bar of the current set whose column holds the point, or nullptr. */
    SliderForMslider2* sliderAt (juce::Point<int> point);

    void chordButtonClicked (int step);
    void midiInButtonClicked (int step);

    /** The step menu's choice (1 cut, 2 copy, 3 paste) for step 0..31. */
    void handleStepMenuResult (int step, int id);

    const juce::Array<juce::Rectangle<int>>& getSliderRects() const noexcept      { return sliderRects; }
    const juce::Array<juce::Rectangle<int>>& getChordButtonRects() const noexcept { return chordButtonRects; }
    const juce::Array<juce::Rectangle<int>>& getMidiInButtonRects() const noexcept { return midiInButtonRects; }

    SliderForMslider2& getAbsSlider (int step)                      { return absSliders[(size_t) step]; }
    SliderForMslider2& getRelSlider (int step)                      { return relSliders[(size_t) step]; }
    StepChordButton& getChordButton (int step)                      { return chordButtons[(size_t) step]; }
    StepMidiInButton& getMidiInButton (int step)                    { return midiInButtons[(size_t) step]; }
    LvQSX2_EuclidMode_StepChordPanel& getChordPanel (int step)      { return *chordPanels[(size_t) step]; }
    const juce::ValueTree& getStepTree() const noexcept             { return stepTree; }
    int getSliderAreaBottom() const noexcept                        { return sliderAreaBottom; }
    int getDragRow() const noexcept                                 { return dragRow; }
    int getDragMinX() const noexcept                                { return dragMinX; }
    int getDragMaxX() const noexcept                                { return dragMaxX; }
    int getMidiTargetStep() const noexcept                          { return midiTargetStep; }
    juce::Random& getRandom() noexcept                              { return random; }

    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

private:
    using Bars = std::array<SliderForMslider2, numBars>;

    Bars& currentSet() noexcept   { return relativeMode ? relSliders : absSliders; }
    void setUpSlider (SliderForMslider2& slider, int step, bool relative);
    void setUpButton (juce::TextButton& button, const juce::String& tooltip);
    void colourButton (juce::TextButton& button, juce::Colour c);
    void forgetHiddenHovered();
    void startTimerWithDeadline (int timerId, int delayMs);

    juce::SharedResourcePointer<LvCLAF_MSlider2> sliderLook;
    juce::SharedResourcePointer<LvCLAF_ChordModeButton> chordButtonLook;
    juce::SharedResourcePointer<LvCLAF_KeyButton2> keyButtonLook;
    juce::SharedResourcePointer<NoteNameTable> noteNames;
    juce::Array<juce::Rectangle<int>> sliderRects, chordButtonRects, midiInButtonRects;
    SliderForMslider2* hoveredSlider = nullptr;
    bool relativeMode = false;
    int trackIndex = 0;
    int numSteps = numBars;
    int dragRow = 0;
    int sliderAreaBottom = 0;
    int dragMinX = 0, dragMaxX = 0;
    int midiTargetStep = -1;
    int midiReleaseStep = 0;
    Bars absSliders;
    Bars relSliders;
    std::array<StepChordButton, numBars> chordButtons;
    std::array<StepMidiInButton, numBars> midiInButtons;
    std::array<std::unique_ptr<LvQSX2_EuclidMode_StepChordPanel>, numBars> chordPanels;
    juce::Random random;
    bool randomSeeded = false;
    juce::Colour trackColour;
    juce::Colour buttonColour;
    juce::ValueTree stepTree;
    Qsx2EuclidModeData* trackRecords = nullptr;
    ScaleData& scaleData;
    bool pendingWrite = false;
    std::array<LvTimerDeadline, 2> deadlines;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchMslider)
};
