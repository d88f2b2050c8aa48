#pragma once

#include "editor/widgets/WidgetFixture.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/Mslider2.h"

#include <array>
#include <cmath>
#include <memory>

/** The open editor with the Euclidean step-mode nodes of "maintree" and
    mouse events built for a step widget, for the step editing pieces. */
class StepEditFixture : public WidgetFixture
{
protected:
    /** The longest of a step editor's own delays: a pitch slider's MIDI-in
        light goes out 200 ms after it lit; a page stores its set-all value
        100 ms after the last change and the sliders write 10 to 30 ms after
        an edit. Settled::delayedCallsRun of it lets every one of them run. */
    static constexpr int stepEditorDelayMs = 200;

    /** "smt"/"tk<N>st"/<code>"te" of track 0..7, page 1..3 ("vte", "gte", "pte"). */
    juce::ValueTree pageNode (int track, int page)
    {
        const auto& names = StateTreeNames::get();
        return processor->mainTree.getChildWithName (names.stepModeNode)
                                  .getChildWithName (names.euclidTrackNode[(size_t) track])
                                  .getChildWithName (names.pageNode[(size_t) page]);
    }

    static juce::String stepId (int track, const juce::String& code, int step)
    {
        return "tk" + juce::String (track + 1) + "_" + code + "sv" + juce::String (step + 1);
    }

    /** The stored value of step 0..31; NaN when the property is missing. */
    double stored (int track, int page, int step)
    {
        const auto node = pageNode (track, page);
        const auto id = stepId (track, StateTreeNames::pageCodes[page], step);
        return node.hasProperty (id) ? (double) node.getProperty (id) : std::nan ("");
    }

    /** A multi-slider of the page in the editor at 907 × 238, on its node. */
    std::unique_ptr<Mslider2> makeSlider (const juce::String& name, int track, int page)
    {
        auto slider = std::make_unique<Mslider2> (name, track);
        inEditor (*slider, { 100, 100, 907, 238 });
        slider->setStepTree (pageNode (track, page));
        return slider;
    }

    static juce::MouseEvent mouseAt (juce::Component& target, juce::Point<int> at,
                                     juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                     juce::Time when = juce::Time::getCurrentTime())
    {
        const auto position = at.toFloat();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &target, &target, when, position, when, 1, false);
    }

    /** x of bar 0..31's centre. */
    static int barX (Mslider2& slider, int bar)   { return slider.getBarRects()[bar].getCentreX(); }

    using ChordNotes = std::array<int, 5>;

    /** "tk<t>_scn<s>" under the track's pitch page. */
    juce::ValueTree chordNode (int track, int step)
    {
        return pageNode (track, StateTreeNames::pitchPage)
                   .getChildWithName (StateTreeNames::get().chordNode[(size_t) track][(size_t) step]);
    }

    /** The five chord-note properties of a step's chord node. */
    ChordNotes storedNotes (int track, int step)
    {
        ChordNotes n {};
        const auto node = chordNode (track, step);

        for (int k = 0; k < 5; ++k)
            n[(size_t) k] = node.getProperty (StateTreeNames::get().chordNote[(size_t) track][(size_t) step][(size_t) k]);

        return n;
    }

    void storeNotes (int track, int step, const ChordNotes& notes)
    {
        auto node = chordNode (track, step);

        for (int k = 0; k < 5; ++k)
            node.setProperty (StateTreeNames::get().chordNote[(size_t) track][(size_t) step][(size_t) k], notes[(size_t) k], nullptr);
    }

    /** Counts the property changes of a tree and everything under it. */
    struct TreeChangeCounter : juce::ValueTree::Listener
    {
        explicit TreeChangeCounter (juce::ValueTree t) : tree (t)    { tree.addListener (this); }
        ~TreeChangeCounter() override                                { tree.removeListener (this); }
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override   { ++changes; }

        juce::ValueTree tree;
        int changes = 0;
    };
};
