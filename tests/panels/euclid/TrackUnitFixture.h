#pragma once

#include "editor/widgets/WidgetFixture.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

#include <memory>
#include <vector>

/** Euclidean track units in the open editor, each added to the main panel
    and bound to its track as the upper panel binds them. Units go before the
    editor closes. */
class TrackUnitFixture : public WidgetFixture
{
protected:
    void TearDown() override
    {
        units.clear();
        WidgetFixture::TearDown();
    }

    /** Adds a unit for track 0..7 and binds it. */
    LvQSX2_EuclidMode_TrackPanel& addUnit (int track, juce::Rectangle<int> bounds = { 10, 60, 600, 700 })
    {
        auto& context = editor->getContext();
        units.push_back (std::make_unique<LvQSX2_EuclidMode_TrackPanel> (&context.euclidData, &context.scaleData));
        auto& unit = *units.back();
        inEditor (unit, bounds);
        unit.attachToTrack (context.parameters, context.getMainTree(), track);
        return unit;
    }

    static juce::String trackPrefix (int track)   { return "euclid_trk" + juce::String (track + 1); }

    std::vector<std::unique_ptr<LvQSX2_EuclidMode_TrackPanel>> units;
};
