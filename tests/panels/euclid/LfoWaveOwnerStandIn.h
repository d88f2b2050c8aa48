#pragma once

#include "panels/euclid/LfoWaveDispPanel.h"

/** Stands in for the LFO unit panel that owns an LFO display: it holds the
    switches, knobs and waveform index the display reads, and the display. */
struct LfoWaveOwnerStandIn : public juce::Component,
                             public LfoWaveDispOwner
{
    LfoWaveOwnerStandIn()
    {
        addAndMakeVisible (display);
    }

    LfoWaveSettings getLfoWaveSettings() const override   { return settings; }

    /** Changes the settings and redraws, as the unit panel does after a change. */
    void show (const LfoWaveSettings& newSettings)
    {
        settings = newSettings;
        display.redrawCurve();
    }

    void resized() override   { display.setBounds (getLocalBounds()); }

    LfoWaveSettings settings;
    LfoWaveDispPanel display { this };
};
