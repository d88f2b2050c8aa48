#pragma once

#include "editor/widgets/FxKnob.h"

/** What the LFO / sample-and-hold unit panels and the macro panel share:
    their rounded frame and the set-up of their flat knobs. */
namespace ModPanelStyle
{
    /** The panel's frame: a rounded rectangle filled faintly and outlined
        1 pixel wide, drawn by two drawables in a composite at the back of
        the panel. */
    class RoundedFrame
    {
    public:
        RoundedFrame() = default;
        ~RoundedFrame();

        /** Adds the composite to the owner, behind every other child. */
        void addTo (juce::Component& owner);

        /** Fits the frame to a panel of w × h. */
        void layOut (int w, int h, juce::Colour fill, juce::Colour outline);

        const juce::Path& getPath() const noexcept                 { return path; }
        const juce::DrawablePath& getFill() const noexcept         { return fillDrawable; }
        const juce::DrawablePath& getOutline() const noexcept      { return outlineDrawable; }

    private:
        juce::Path path;
        juce::DrawablePath fillDrawable, outlineDrawable;
        juce::DrawableComposite composite;

        JUCE_DECLARE_NON_COPYABLE (RoundedFrame)
    };

    /** A knob of these panels: a rotary flat knob over 1.3π..2.7π without a
        text box, in the panel's light-on-dark colours, with the panel's
        velocity mode (Ctrl or Alt held). */
    void setUpFlatKnob (juce::Component& owner, FxKnob& knob, juce::LookAndFeel& look, const juce::String& name,
                        const juce::String& tooltip, double dragOffset);

    /** The faint layer colour the looks draw behind these panels' controls. */
    juce::String layerColourText();
}
