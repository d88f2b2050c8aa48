/*
 * Pictures one track's pitch multi-slider with absolute or relative bars. The two entry points
 * differ in the flag they hand to renderPitchMslider, which fills the editor's state tree, builds
 * the slider over a dark holder and takes the snapshot, all within one callback. The picture
 * leaves through a captured local, because the callback's return value is the component that owns
 * the pieces.
 */
#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/PitchMslider.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace
{
    // Zero-based, so 1 picks track 2 in the name tables and in the slider.
    constexpr int pitchTrack = 1;

    /** The multi-slider draws nothing itself: it is shown on the pitch unit's background. */
    struct PitchUnitBackground : juce::Component
    {
        void paint (juce::Graphics& g) override   { g.fillAll (juce::Colour (0xff121212)); }
    };

    /** Track 2's pitch bars in the editor: a rising and falling line, chord
        steps 7 and 20, and step 12 armed for note entry. */
    juce::Image renderPitchMslider (int scale, bool relative)
    {
        juce::Image image;

        ScreenshotRender::renderEditorWith (1, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
        {
            const auto& names = StateTreeNames::get();
            const auto t = (size_t) pitchTrack;
            auto node = editor.getContext().getMainTree().getChildWithName (names.stepModeNode)
                            .getChildWithName (names.euclidTrackNode[t])
                            .getChildWithName (names.pageNode[StateTreeNames::pitchPage]);

            for (size_t s = 0; s < (size_t) PitchMslider::numBars; ++s)
            {
                // Both patterns wrap so that neighbouring bars differ: values stay within 48 to 76
                // (k = 5 gives 73, k = 6 gives 49) and shifts within -12 to 12 (k = 3 gives 9, k =
                // 4 gives -9).
                const auto k = (int) s;
                node.setProperty (names.stepValue[t][StateTreeNames::pitchPage][s], 48.0 + (k * 5) % 29, nullptr);
                node.setProperty (names.stepShift[t][s], (double) ((k * 7) % 25 - 12), nullptr);
            }

            for (const auto step : { 6, 19 })
            {
                const auto s = (size_t) step;
                node.setProperty (names.stepChordMode[t][s], 1, nullptr);
                // A ValueTree is a handle to shared data, so writing to this local changes the
                // editor's own tree.
                auto chord = node.getChildWithName (names.chordNode[t][s]);

                // C3, E3, G3 (index n + 1 is note n).
                const int notes[] { 61, 65, 68, 0, 0 };

                // Unused slots are written as 0 too, so nothing the node held before stays in the
                // chord.
                for (size_t k = 0; k < 5; ++k)
                    chord.setProperty (names.chordNote[t][s][k], notes[k], nullptr);
            }

            auto& processor = editor.getContext().processor;
            auto holder = std::make_unique<PitchUnitBackground>();
            editor.getMainPanel().addAndMakeVisible (*holder);
            holder->setBounds ({ 100, 200, ScreenshotRender::pitchMsliderSize.x, ScreenshotRender::pitchMsliderSize.y });

            auto slider = std::make_unique<PitchMslider> ("Pitch", &processor.euclidData, processor.scaleData, pitchTrack);
            holder->addAndMakeVisible (*slider);
            slider->setBounds (holder->getLocalBounds());
            slider->setTrackColour (slider->getTrackColour (pitchTrack));
            slider->setStepTree (node);
            slider->setRelativeMode (relative);
            // Index 11 is step 12. Without a notification the button looks armed but its click
            // listeners do not run.
            slider->getMidiInButton (11).setToggleState (true, juce::dontSendNotification);

            // The holder is pictured rather than the slider, so that the background is in the
            // image. The requested scale is applied here; the editor itself is rendered at 1.
            image = holder->createComponentSnapshot (holder->getLocalBounds(), true, (float) scale);

            // The multi-slider goes first, while the holder still holds it.
            struct Owner : juce::Component
            {
                std::unique_ptr<juce::Component> background;
                // Declared after the background, so it would also be destroyed first by member
                // order.
                std::unique_ptr<PitchMslider> pitch;
                ~Owner() override   { pitch.reset(); }
            };

            auto owner = std::make_unique<Owner>();
            owner->background = std::move (holder);
            owner->pitch = std::move (slider);
            return owner;
        });

        return image;
    }
}

namespace ScreenshotRender
{
juce::Image renderPitchMsliderAbsolute (int scale)
{
    return renderPitchMslider (scale, false);
}

juce::Image renderPitchMsliderRelative (int scale)
{
    return renderPitchMslider (scale, true);
}
} // namespace ScreenshotRender
