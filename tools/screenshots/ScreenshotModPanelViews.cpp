/*
 * Renders the modulation panel inside an editor, in a state that shows its units in different
 * modes. renderModPanel puts the editor on the desktop where it can, attaches a new panel and lets
 * setUpModPanel change the parameters. After waiting for the controls to follow, that function
 * calls the display timers by hand and writes phases and values straight into the shared LFO data
 * the panel was built on. The snapshot comes last, while the panel is still in the editor.
 */
#include "ScreenshotModPanelViews.h"
#include "ScreenshotViews.h"

#include "ScreenshotParameters.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "lookandfeel/HeadlessDisplay.h"
#include "model/Qsx2LfoSahData.h"
#include "panels/euclid/LvQSX2_EuclidMode_ModPanel.h"
#include "plugin/PluginProcessor.h"

namespace
{
/** Unit 1 free-running LFO with its marker, unit 2 in S&H with a trace,
    unit 3 off, unit 4 a synced bipolar "UpDown"; macro knob 2 and button 3
    turned, the handle of unit 1 hovered. */
void setUpModPanel (LvQSX2_EuclidMode_ModPanel& panel, Lvqsx2AudioProcessorEditor& editor)
{
    auto& context = editor.getContext();
    auto& state = context.parameters;

    setPlain (state, "lfo1_rate", 0.62f);
    setPlain (state, "lfo1_phase", 0.1f);
    setPlain (state, "lfo2_onoff", 1.0f);
    setPlain (state, "lfo2_mode", 1.0f);
    setPlain (state, "lfo2_sahmode", 1.0f);
    setPlain (state, "lfo2_sync", 1.0f);
    setPlain (state, "lfo2_jitter", 0.35f);
    setPlain (state, "lfo4_onoff", 1.0f);
    setPlain (state, "lfo4_wave", 5.0f);
    setPlain (state, "lfo4_bi", 1.0f);
    setPlain (state, "lfo4_sync", 2.0f);
    setPlain (state, "lfo4_lev", 0.7f);
    setPlain (state, "lfo4_offst", 0.62f);
    setPlain (state, "lfo4_sat", 1.0f);
    setPlain (state, "macro_knob2", 0.8f);
    setPlain (state, "macro_knob4", 0.2f);
    setPlain (state, "macro_button3", 1.0f);

    // The selectors follow a moment after their parameters.
    ScreenshotRender::waitUntilSettled (panel);

    // Calling the timer callback directly redraws each unit's curve now, after the parameters have
    // settled, instead of when its timer would next fire.
    for (int i = 0; i < LvQSX2_EuclidMode_ModPanel::numUnits; ++i)
        panel.getUnitPanel (i).timerCallback (LvQSX2_EuclidMode_LfoSahPanel::curveRedrawTimer);

    auto& units = context.lfoSahData.units;
    // The phases must be in place before the two marker callbacks below. Units count from 0 here,
    // so 0 and 3 are units 1 and 4.
    units[0].displayPhase = 0.37f;
    units[3].displayPhase = 0.8f;
    panel.getUnitPanel (0).timerCallback (LvQSX2_EuclidMode_LfoSahPanel::phaseMarkerTimer);
    panel.getUnitPanel (3).timerCallback (LvQSX2_EuclidMode_LfoSahPanel::phaseMarkerTimer);

    // The engine's sample-and-hold output of unit 2 over 80 steps.
    auto& trace = panel.getUnitPanel (1).getSahDisplay();
    // The fixed seed gives the same trace in each run, so pictures can be compared.
    juce::Random random (11);
    auto value = 0.5f;

    for (int step = 0; step < 80; ++step)
    {
        // A new level is drawn at steps 0, 8 and so on up to 72, which makes ten levels held for
        // eight steps each. They lie from 0.1 up to 0.9.
        if (step % 8 == 0)
            value = 0.1f + 0.8f * random.nextFloat();

        // The phase climbs from 1/97 to 80/97, about 0.82, so it never wraps during the trace.
        units[1].displayPhase = (float) (step + 1) / 97.0f;
        units[1].displayValue = value;
        trace.advanceTrace();
    }

    auto& handle = panel.getUnitPanel (0).getDragHandle();
    handle.mouseEnter (ScreenshotRender::hoverEvent (handle));
}
} // namespace

namespace ScreenshotRender
{
juce::MouseEvent hoverEvent (juce::Component& target)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &target, &target, now, {}, now, 0, false);
}

juce::Image renderModPanel (int scale)
{
    juce::Image image;

    renderEditorWith (scale, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        // The displays draw only while they can be seen, as in a host's window.
        if (ensureWindowManagerAtoms())
        {
            editor.setVisible (true);
            editor.addToDesktop (0);
        }

        auto& context = editor.getContext();
        auto panel = std::make_unique<LvQSX2_EuclidMode_ModPanel> (&context.lfoSahData);
        editor.getMainPanel().addAndMakeVisible (*panel);
        panel->setBounds (100, 300, modPanelSize.x, modPanelSize.y);
        panel->attachParameters (context.parameters, context.getMainTree());

        // Runs after attachParameters, so the panel is already attached when the parameters
        // change.
        setUpModPanel (*panel, editor);
        image = panel->createComponentSnapshot (panel->getLocalBounds(), true, (float) scale);
        return panel;
    });

    return image;
}
} // namespace ScreenshotRender
