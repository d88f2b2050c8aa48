#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/LvTimerDeadline.h"
#include "lookandfeel/LvCLAF_MSlider.h"
#include "panels/euclid/SliderForMslider2.h"

#include <array>

/** The 32 step bars of one Euclidean track's velocity ("Velo"), gate ("Gate")
    or probability ("Prob") page.

    The bars take no mouse events: the multi-slider hands each event to the
    bar under the pointer, unchanged, so one drag sweeps across the bars; a
    drag picks its bar by x alone at half height and keeps acting on the end
    bars beyond either end.

    Edits go into the page node ("tk<N>_vsv<s>" and so on) without the undo
    manager: the last touched bar 20 ms after the last event (timer 0), all
    32 bars 10 ms after the pointer leaves or 30 ms after a set-all or shift
    (timer 1), at once after randomise and initialise. A closing multi-slider
    writes only an edit still waiting, so closing the editor neither rewrites
    the node nor marks the preset modified. Message thread only.
*/
class Mslider2 : public LvQsx2_GuiBase
{
public:
    /** name is "Velo", "Gate" or "Prob"; track 0..7. */
    Mslider2 (const juce::String& name, int trackIndex);
    ~Mslider2() override;

    static constexpr int numBars = 32;
    static constexpr int stepWriteTimer = 0;
    static constexpr int allWriteTimer = 1;

    /** Takes the track's page node and shows what it holds. */
    void setStepTree (juce::ValueTree node);

    /** Every bar reads its property; a missing or non-numeric one, or no node, gives 0. */
    void reloadFromTree();

    /** All 32 bars into the node; nothing without one. */
    void writeAllSteps();

    /** Every bar takes v; all 32 are written 30 ms later. */
    void setAllSteps (double v);

    /** clickType 0 draws bars 1..count around their values with the range
        (1 = anywhere in [1, max)); any other clickType sets every bar to the
        enclosing unit's set-all value. Writes all 32 at once. */
    void randomiseSteps (int clickType, int count, double range);

    /** 0 rotates bars 1..count left, 1 right; 2 and 3 move every non-zero
        value of those bars up or down by a 128th of the range. */
    void shiftSteps (int direction, int count);

    /** The bar colours for track colour c. */
    void applyTrackColour (juce::Colour c);

    /** The step-bar colours for track colour c, which the pitch bars share. */
    static void colourBar (juce::Slider& bar, juce::Colour c);

    /** Seeds a step generator from the processor's test seed source the first
        time it is used, when a test set one; `seeded` remembers the first use. */
    static void seedOnce (const LvQsx2_GuiBase& owner, juce::Random& generator, bool& seeded);

    /** The bar whose rectangle holds the point, or nullptr. */
    SliderForMslider2* sliderAt (juce::Point<int> point);

    SliderForMslider2& getBar (int index) noexcept               { return bars[(size_t) index]; }
    const juce::Array<juce::Rectangle<int>>& getBarRects() const { return barRects; }
    const juce::ValueTree& getStepTree() const noexcept          { return stepTree; }
    double getDefaultValue() const noexcept                      { return defaultValue; }
    double getMaximum() const noexcept                           { return maximum; }
    int getDragRow() const noexcept                              { return dragRow; }
    int getDragMinX() const noexcept                             { return dragMinX; }
    int getDragMaxX() const noexcept                             { return dragMaxX; }
    juce::Random& getRandom() noexcept                           { return random; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void timerCallback (int timerId) override;

private:
    /** "tk<N>_vsv<s>" (and so on) of step 0..31 of this track and page. */
    const juce::Identifier& stepId (int step) const;

    void releaseHovered (const juce::MouseEvent& e);
    void touched (SliderForMslider2& bar);
    void writeLastStep();
    void startWriteTimer (int timerId, int delayMs);

    juce::SharedResourcePointer<LvCLAF_MSlider2> barLook;
    juce::Array<juce::Rectangle<int>> barRects;
    std::array<SliderForMslider2, numBars> bars;
    SliderForMslider2* hoveredSlider = nullptr;
    double defaultValue = 100.0;
    double maximum = 127.0;
    int trackIndex = 0;
    int numSteps = numBars;
    int dragRow = 0;
    int dragMinX = 0, dragMaxX = 0;
    juce::Random random;
    bool randomSeeded = false;
    juce::Colour trackColour;
    juce::Colour backgroundColour;
    int page = 1;
    juce::ValueTree stepTree;
    int lastBarIndex = 0;
    int writeDelay = 20;
    bool pendingWrite = false;
    int splitX = 0;
    std::array<LvTimerDeadline, 2> writeDeadlines;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider2)
};
