/*
 * Takes pictures of a track's chord panel and of the edit window it opens. addChordPanel puts a
 * bound panel with a five-note chord into the editor, and openWindow opens the edit window and
 * finds it there. withChordPanel runs a drawing callback on such an editor and keeps the
 * callback's picture instead of the renderer's own.
 */
#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/euclid/LvQSX2_EuclidMode_ChordModeEditPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ChordModePanel.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace
{
    // C3, E3, G3, B3 and D4 on track 3: a major ninth.
    constexpr int chordValues[5] { 61, 65, 68, 72, 75 };
    // Counts from 0; the parameter ids count from 1, so 2 becomes "euclid_trk3".
    constexpr int chordTrack = 2;

    /** A track's chord panel in the editor's main panel, holding the chord. */
    std::unique_ptr<LvQSX2_EuclidMode_ChordModePanel> addChordPanel (Lvqsx2AudioProcessorEditor& editor,
                                                                     juce::Rectangle<int> area)
    {
        auto& context = editor.getContext();
        auto panel = std::make_unique<LvQSX2_EuclidMode_ChordModePanel> (&context.euclidData);
        panel->attachParameters (context.parameters, context.getMainTree(), chordTrack);
        editor.getMainPanel().addAndMakeVisible (*panel);
        panel->setBounds (area);

        for (int k = 0; k < 5; ++k)
        {
            auto* p = context.parameters.getParameter ("euclid_trk" + juce::String (chordTrack + 1) + "_chordnote"
                                                       + juce::String (k + 1));
            // setValueNotifyingHost takes a value from 0 to 1, hence the conversion from the
            // parameter's own range.
            p->setValueNotifyingHost (p->convertTo0to1 ((float) chordValues[k]));
            panel->getNoteMenu (k).setKeyColour (panel->getTrackColour (chordTrack));
        }

        return panel;
    }

    // Opens the panel's chord editor and looks for it among the editor's direct children, as the
    // first child of a call-out box. Returns null if there is none, so callers check the result;
    // they do not own the window.
    LvQSX2_EuclidMode_ChordModeEditPanel* openWindow (Lvqsx2AudioProcessorEditor& editor,
                                                       LvQSX2_EuclidMode_ChordModePanel& panel)
    {
        panel.openChordEditWindow();

        for (auto* child : editor.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                if (auto* window = dynamic_cast<LvQSX2_EuclidMode_ChordModeEditPanel*> (box->getChildComponent (0)))
                    return window;

        return nullptr;
    }

    const juce::Rectangle<int> panelArea { 700, 120, 51, 50 };

    /** The editor at the scale with a chord panel; draw takes a picture of a part of it. */
    juce::Image withChordPanel (int scale,
                                const std::function<juce::Image (Lvqsx2AudioProcessorEditor&, LvQSX2_EuclidMode_ChordModePanel&)>& draw)
    {
        juce::Image image;

        ScreenshotRender::renderEditorWith (scale, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
        {
            auto panel = addChordPanel (editor, panelArea);
            // Drawn while both the editor and the panel are alive; the picture leaves through the
            // captured image.
            image = draw (editor, *panel);
            return panel;
        });

        return image;
    }
}

namespace ScreenshotRender
{
juce::Image renderChordEditWindow (int scale)
{
    return withChordPanel (scale, [] (auto& editor, auto& panel)
    {
        auto* window = openWindow (editor, panel);
        // The scale has gone to the editor already, so the window is taken at 1; applying it here
        // too would enlarge it twice.
        return window != nullptr ? window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f) : juce::Image();
    });
}

juce::Image renderEditorChordEditWindow (int scale)
{
    return renderEditorWith (scale, [] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        auto panel = addChordPanel (editor, panelArea);

        // Lights the key button without telling its listeners.
        if (auto* window = openWindow (editor, *panel))
            window->getKeyButton().setToggleState (true, juce::dontSendNotification);

        return panel;
    });
}

juce::Image renderChordModePanel (int scale)
{
    // The other way round from the edit window: the editor stays at 1 and the snapshot takes the
    // scale, so the 51 by 50 panel gives 102 by 100 pixels at scale 2.
    return withChordPanel (1, [scale] (auto&, auto& panel)
    {
        return panel.createComponentSnapshot (panel.getLocalBounds(), true, (float) scale);
    });
}
} // namespace ScreenshotRender
