/*
 * Pictures the step chord panel, with notes or empty, and the key panel that opens for a step's
 * pitch. Each picture is taken inside the callback that a live editor is rendered with, and
 * reaches the caller through a captured local. The chord panel reads its notes from the state
 * tree, so they are written there before it gets the node; the key panel is given its pitch
 * directly.
 */
#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/LvQSX2_EuclidMode_StepChordPanel.h"
#include "panels/midi/LvKeyPanel.h"
#include "plugin/PluginProcessor.h"

#include <array>
#include <memory>

namespace
{
    // Track and step both count from 0: these are track 3 and step 5.
    constexpr int chordKeyTrack = 2;
    constexpr int chordStep = 4;

    /** Step 5 of track 3's chord panel in the editor where the pitch bar
        stands, on its chord node holding the notes. */
    juce::Image renderStepChordPanel (int scale, const std::array<int, 5>& notes)
    {
        juce::Image image;

        ScreenshotRender::renderEditorWith (1, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
        {
            const auto& names = StateTreeNames::get();
            auto node = editor.getContext().getMainTree().getChildWithName (names.stepModeNode)
                            .getChildWithName (names.euclidTrackNode[chordKeyTrack])
                            .getChildWithName (names.pageNode[StateTreeNames::pitchPage])
                            .getChildWithName (names.chordNode[chordKeyTrack][chordStep]);

            // The five slots are written even when 0, so an empty chord clears whatever the node
            // held. A slot stores the note number plus one: C3, note 60, is 61.
            for (int k = 0; k < 5; ++k)
                node.setProperty (names.chordNote[chordKeyTrack][chordStep][(size_t) k], notes[(size_t) k], nullptr);

            auto panel = std::make_unique<LvQSX2_EuclidMode_StepChordPanel> (&editor.getContext().euclidData, chordKeyTrack, chordStep);
            editor.getMainPanel().addAndMakeVisible (*panel);
            panel->setBounds ({ 600, 300, ScreenshotRender::stepChordPanelSize.x, ScreenshotRender::stepChordPanelSize.y });
            panel->setTrackColour (panel->getTrackColour (chordKeyTrack));
            panel->setNode (node);

            // Taken at the requested scale, while the editor around the panel is rendered at 1.
            image = panel->createComponentSnapshot (panel->getLocalBounds(), true, (float) scale);
            return panel;
        });

        return image;
    }
}

namespace ScreenshotRender
{
juce::Image renderStepChordPanelNotes (int scale)
{
    // C3, E3, G3, B3 and D4: a major ninth.
    return renderStepChordPanel (scale, { 61, 65, 68, 72, 75 });
}

juce::Image renderStepChordPanelEmpty (int scale)
{
    return renderStepChordPanel (scale, { 0, 0, 0, 0, 0 });
}

// The pitch given to the key panel is the plain note number, 64 for E3, unlike a chord slot, where
// E3 is 65.
juce::Image renderKeyPanel (int scale)
{
    juce::Image image;

    renderEditorWith (1, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        // Stands where the pitch editor's step bar stands.
        auto owner = std::make_unique<juce::Component>();
        editor.getMainPanel().addAndMakeVisible (*owner);
        // Set before the panel is opened, since the area passed to it is worked out from these
        // bounds, converted to the editor's coordinates.
        owner->setBounds (600, 300, 26, 247);

        // E3 is the step's pitch.
        auto* box = LvKeyPanel::open (*owner, 64, chordStep, &editor.getContext().euclidData,
                                      editor.getLocalArea (owner.get(), owner->getLocalBounds()));

        // Both the box and its first child can be null; the image then stays a null one.
        if (box != nullptr)
            if (auto* panel = box->getChildComponent (0))
                image = panel->createComponentSnapshot (panel->getLocalBounds(), true, (float) scale);

        return owner;
    });

    return image;
}
} // namespace ScreenshotRender
