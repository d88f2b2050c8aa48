#pragma once

#include "editor/LvQsx2_ColorPalette.h"
#include "lookandfeel/LvCLAF_MSlider.h"
#include "panels/euclid/SliderForMslider2.h"

#include <array>
#include <optional>

class Qsx2GridModeData;

/** One grid step bar: a slider that takes no mouse events of its own (its
    row forwards them) and proposes whole numbers only. */
class SliderForMslider : public SliderForMslider2
{
public:
    SliderForMslider() = default;

    double snapValue (double attemptedValue, DragMode) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderForMslider)
};

/** The 8 bars with which one step parameter of one block of one grid track
    is drawn. The row receives every mouse event and hands it to the bar under
    the pointer, so one drag sweeps across the bars; a drag chooses its bar by
    x alone and keeps acting on the end bars beyond either end.

    An edited value reaches "maintree" 3 ms after the event (timer 0), the
    whole row 10 ms after the pointer leaves (timer 1). Without the undo
    manager.

    The processor applies a step property to the track's current snapshot,
    whatever node holds it: with the grid records given, every load shows the
    current snapshot and every write is made only while the shown snapshot is
    still the current one (otherwise the row reloads and the edit is dropped).
    A closing row writes only an edit that was still waiting. Message thread only.
*/
class Mslider : public juce::Component,
                public juce::MultiTimer
{
public:
    Mslider();
    ~Mslider() override;

    static constexpr int numBars = 8;

    /** Stores the tree, code, snapshot and default; sets the bars' range and
        value text for the code; loads the values and names each bar. */
    void bindToTree (juce::ValueTree mainTree, const juce::String& code, int snapshot, double defaultValue);

    /** Shows snapshot 0..7 (the current one when the records are known). */
    void loadStepValues (int snapshot);

    /** The records whose current snapshot the row follows; nullptr for none. */
    void setGridRecords (const Qsx2GridModeData* records) noexcept   { gridRecords = records; }

    void setTrackAndBlock (int track, int block);

    /** 1..8 bars in use (clamped); the row lays out again. */
    void setStepCount (int count);
    int getStepCount() const noexcept   { return stepCount; }

    /** Every bar takes the value at once; the row is written 30 ms later. */
    void setAllValues (double value);

    /** Sets every bar to clearValue, or draws the bars in use around their
        values with range factor r (1 = the whole range); then writes the row. */
    void randomiseOrClear (bool clear, double r, double clearValue);

    /** 0 rotates the bars in use left, 1 right, 2 adds 1, 3 subtracts 1. */
    void shiftOrNudge (int operation);

    /** Recolours the bars with the track's colour. */
    void updateColours (juce::int32 tag);

    /** The bar colours for base colour c; nothing when the bars already have them. */
    void applyBarColours (juce::Colour c);

    void writeAllStepValues();

    SliderForMslider& getBar (int index) noexcept        { return bars[(size_t) index]; }
    juce::Random& getRandom() noexcept                   { return random; }
    int getSnapshot() const noexcept                     { return snapshot; }
    const juce::String& getCode() const noexcept         { return code; }
    int getTrack() const noexcept                        { return track; }
    int getBlock() const noexcept                        { return block; }

    void resized() override;
    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void timerCallback (int timerId) override;

    static constexpr int stepWriteTimer = 0;
    static constexpr int rowWriteTimer = 1;

private:
    SliderForMslider* findBarAt (juce::Point<int> point);
    void press (SliderForMslider* bar, const juce::MouseEvent& e);
    void release (const juce::MouseEvent& e);
    void touched();
    void writeStepValue();
    juce::ValueTree findSnapshotNode() const;

    /** The current snapshot from the records, else fallback. */
    int currentSnapshot (int fallback) const;

    /** Whether the row still shows the current snapshot; reloads when not and asked to. */
    bool showsCurrentSnapshot (bool reloadIfNot);

    void loadValues();

    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    juce::SharedResourcePointer<LvCLAF_MSlider> barLook;
    juce::Array<juce::Rectangle<int>> barBounds;
    std::array<SliderForMslider, numBars> bars;
    SliderForMslider* pressedBar = nullptr;
    double defaultValue = 0.0;
    int track = 0;
    int block = 0;
    int stepCount = 4;
    int dragRow = 0;
    int leftLimit = 0, rightLimit = 0;
    juce::Random random;
    juce::Colour barColour;
    juce::Colour darkColour;

    // The base colour every bar has the colours of, while no other colour has
    // been set on them: an editor recolours its 3072 bars several times as it
    // is built, and each colour set costs the framework a name look-up.
    std::optional<juce::Colour> appliedBarColour;
    int snapshot = 0;
    juce::String code;
    juce::ValueTree stateTree;
    int lastTouched = 0;
    int writeInterval = 3;
    bool fullWritePending = false;
    juce::int32 colourTag = 0;
    const Qsx2GridModeData* gridRecords = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider)
};
