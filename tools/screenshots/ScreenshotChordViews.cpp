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
            p->setValueNotifyingHost (p->convertTo0to1 ((float) chordValues[k]));
            panel->getNoteMenu (k).setKeyColour (panel->getTrackColour (chordTrack));
        }

        return panel;
    }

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

    /** The editor at the scale, with a chord panel placed by place; draw takes the picture. */
    juce::Image withChordPanel (int scale, juce::Rectangle<int> area,
                                const std::function<juce::Image (Lvqsx2AudioProcessorEditor&, LvQSX2_EuclidMode_ChordModePanel&)>& draw)
    {
        Lvqsx2AudioProcessor processor;
        std::unique_ptr<Lvqsx2AudioProcessorEditor> editor (
            dynamic_cast<Lvqsx2AudioProcessorEditor*> (processor.createEditorIfNeeded()));

        if (editor == nullptr)
            return {};

        editor->setSize (Lvqsx2AudioProcessorEditor::baseWidth * scale, Lvqsx2AudioProcessorEditor::baseHeight * scale);
        auto panel = addChordPanel (*editor, area);
        auto image = draw (*editor, *panel);

        editor->getPopupKeeper().closeAll();
        panel.reset();
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        return image;
    }
}

namespace ScreenshotRender
{
juce::Image renderChordEditWindow (int scale)
{
    return withChordPanel (scale, { 700, 120, 51, 50 }, [] (auto& editor, auto& panel)
    {
        auto* window = openWindow (editor, panel);
        return window != nullptr ? window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f) : juce::Image();
    });
}

juce::Image renderEditorChordEditWindow (int scale)
{
    return withChordPanel (scale, { 700, 120, 51, 50 }, [] (auto& editor, auto& panel)
    {
        if (auto* window = openWindow (editor, panel))
            window->getKeyButton().setToggleState (true, juce::dontSendNotification);

        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    });
}

juce::Image renderChordModePanel (int scale)
{
    return withChordPanel (1, { 700, 120, chordModePanelSize.x, chordModePanelSize.y }, [scale] (auto&, auto& panel)
    {
        return panel.createComponentSnapshot (panel.getLocalBounds(), true, (float) scale);
    });
}
} // namespace ScreenshotRender
