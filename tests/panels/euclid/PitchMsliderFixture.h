#pragma once

#include "panels/euclid/PitchMslider.h"
#include "panels/euclid/StepEditFixture.h"
#include "plugin/PluginProcessor.h"

#include <array>
#include <memory>

/** Pitch multi-sliders in the open editor at 901 × 287, on their track's pitch node. */
class PitchMsliderFixture : public StepEditFixture
{
protected:
    using Notes = ChordNotes;

    void TearDown() override
    {
        // The key panel's box goes with the editor's pop-ups, before the multi-slider it reports to.
        closeEditor();
        sliders.clear();
        StepEditFixture::TearDown();
    }

    juce::ValueTree pitchNode (int track)   { return pageNode (track, StateTreeNames::pitchPage); }

    PitchMslider& makePitch (int track, juce::Rectangle<int> bounds = { 100, 100, 901, 287 })
    {
        auto& p = *sliders.emplace_back (std::make_unique<PitchMslider> ("Pitch", &processor->euclidData,
                                                                         processor->scaleData, track));
        inEditor (p, bounds);
        p.setStepTree (pitchNode (track));
        return p;
    }

    /** A stored property of the pitch node as a double; NaN when missing. */
    double storedPitch (int track, const juce::String& id)
    {
        const auto node = pitchNode (track);
        return node.hasProperty (id) ? (double) node.getProperty (id) : std::nan ("");
    }

    static juce::String pcsv (int track, int step)   { return "tk" + juce::String (track + 1) + "_pcsv" + juce::String (step + 1); }
    static juce::String ssv (int track, int step)    { return "tk" + juce::String (track + 1) + "_ssv" + juce::String (step + 1); }
    static juce::String scm (int track, int step)    { return "tk" + juce::String (track + 1) + "_scm" + juce::String (step + 1); }

    static Notes shownNotes (PitchMslider& p, int step)
    {
        Notes n {};

        for (int k = 0; k < 5; ++k)
            n[(size_t) k] = p.getChordPanel (step).getNoteMenu (k).getSelectedItemIndex();

        return n;
    }

    static int sliderX (PitchMslider& p, int step)   { return p.getSliderRects()[step].getCentreX(); }

    std::vector<std::unique_ptr<PitchMslider>> sliders;
};
