#include "ScreenshotViews.h"

#include "ScreenshotParameters.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/euclid/LvQSX2_EuclidMode_CtrlPanel.h"
#include "panels/euclid/LvResetCountWndw.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace
{
/** The control panel on the dark section fill the Euclidean view draws behind it. */
struct SectionBackdrop : public juce::Component
{
    SectionBackdrop()
    {
        addAndMakeVisible (panel);
    }

    void paint (juce::Graphics& g) override   { g.fillAll (juce::Colour (0xff161616)); }
    void resized() override                   { panel.setBounds (getLocalBounds()); }

    LvQSX2_EuclidMode_CtrlPanel panel;
};

/** The control panel, bound inside a real editor with a few values away from
    their defaults, at its size in the Euclidean view. */
std::unique_ptr<SectionBackdrop> makeBoundPanel (Lvqsx2AudioProcessorEditor& editor)
{
    setParameter (editor, "euclid_clocktype", 1.0f);
    setParameter (editor, "swing", 0.25f);
    setParameter (editor, "humanize", 0.4f);
    setParameter (editor, "euclid_global_reset", 16.0f);
    setParameter (editor, "trk2_swgonoff", 0.0f);
    setParameter (editor, "trk7_humonoff", 0.0f);
    setParameter (editor, "swing_modsrc1", 1.0f);
    setParameter (editor, "swing_moddep1", 0.5f);

    auto backdrop = std::make_unique<SectionBackdrop>();
    editor.getMainPanel().addAndMakeVisible (*backdrop);
    backdrop->setBounds (1100, 40, ScreenshotRender::euclidCtrlPanelSize.x, ScreenshotRender::euclidCtrlPanelSize.y);
    backdrop->panel.attachParameters (editor.getContext().parameters, editor.getContext().getMainTree());
    backdrop->panel.updateTrackColours();
    return backdrop;
}
} // namespace

namespace ScreenshotRender
{
juce::Image renderEuclidCtrlPanel (int scale)
{
    juce::Image image;

    renderEditorWith (scale, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        auto backdrop = makeBoundPanel (editor);
        image = backdrop->createComponentSnapshot (backdrop->getLocalBounds(), true, (float) scale);
        return backdrop;
    });

    return image;
}

juce::Image renderResetCountWindow (int scale)
{
    juce::Image image;

    renderEditorWith (scale, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        // Opened the user's way, from the knob, at the editor's base height.
        auto backdrop = makeBoundPanel (editor);

        if (auto* window = backdrop->panel.getResetKnob().openResetCountWindow())
        {
            // The editor is scale times its base size here, and so is the
            // window: draw it at its base size times the scale instead.
            window->getTextEditor().setText ("16", false);
            image = renderComponent (*window, resetCountWindowSize, scale);
        }

        return backdrop;
    });

    return image;
}
} // namespace ScreenshotRender
