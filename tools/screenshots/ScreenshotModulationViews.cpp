/*
 * Draws modulatable knobs, a number box and the accent panel on one sheet, all attached to the
 * parameters of a live editor. buildModulationSheet first sets values, sources and depths, then
 * adds the controls, so they attach to a finished state. addKnob does the shared styling and
 * returns a reference to the knob the sheet now owns, which lets the caller adjust single parts
 * afterwards. The accent panel goes through the editor's popup keeper instead of being added to
 * the sheet.
 */
#include "ScreenshotViews.h"
#include "gallery/GalleryHelpers.h"
#include "gallery/GallerySheet.h"

#include "ScreenshotParameters.h"
#include "editor/AccCtrlPanel.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "editor/widgets/LvModulatableKnob.h"
#include "editor/widgets/LvModulatableNumbBox.h"
#include "lookandfeel/LvCLAF_SeqCtrlKnob.h"
#include "lookandfeel/LvStyleProperties.h"
#include "plugin/PluginProcessor.h"

namespace
{
    using GalleryHelpers::hold;

    /** Styled as the Euclidean track units style their knobs. */
    LvModulatableKnob& addKnob (GallerySheet& sheet, juce::LookAndFeel& look, juce::AudioProcessorValueTreeState& state,
                                const juce::String& id, const juce::String& name, int layoutMode, bool stepMode,
                                juce::Rectangle<int> area, const juce::String& caption)
    {
        auto knob = std::make_unique<LvModulatableKnob>();
        // Layout and step mode are chosen before the sheet gives the knob its area, so the first
        // layout at that size already knows them.
        knob->layoutMode = layoutMode;

        if (stepMode)
            knob->enableStepModeButton();

        knob->mainKnob.setLookAndFeel (&look);
        knob->mainKnob.setName (name);
        knob->mainKnob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffe0e0e0));
        knob->mainKnob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff505050));

        for (auto& slot : knob->slots)
            slot.setOutlineColour (juce::Colour (0xff454545));

        knob->setTrackColour (juce::Colour (0xff121212));
        // Attached before the text function below is set, because a JUCE slider attachment
        // installs a text function of its own and would replace an earlier one.
        knob->attachParameter (state, id);

        // The track units show these parameters in percent.
        knob->mainKnob.textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v * 100.0)); };
        // Assigning the function does not refresh the text already shown. With it, a gate of 0.45
        // reads "45".
        knob->mainKnob.updateText();
        // The move leaves knob null, so all shared styling has to be done above; later changes go
        // through the returned reference.
        return sheet.add (std::move (knob), area, caption);
    }

    void buildModulationSheet (GallerySheet& sheet, Lvqsx2AudioProcessorEditor& editor)
    {
        auto& state = editor.getContext().parameters;
        auto& seqCtrlLook = hold<LvCLAF_SeqCtrlKnob> (sheet);

        // Sources and depths on both slots: LFO 1 (bipolar) and macro knob 2; macro button 1 and LFO 3.
        setPlain (state, "lfo1_bi", 1.0f);
        setPlain (state, "euclid_trk1_gate", 0.45f);
        // Read with the sources named above, 1 is LFO 1 and 6 is macro knob 2; for the other knob,
        // 9 is macro button 1 and 3 is LFO 3. Depths carry a sign, so slot 2 here modulates by
        // -0.35.
        setPlain (state, "euclid_trk1_gate_modsrc1", 1.0f);
        setPlain (state, "euclid_trk1_gate_moddep1", 0.6f);
        setPlain (state, "euclid_trk1_gate_modsrc2", 6.0f);
        setPlain (state, "euclid_trk1_gate_moddep2", -0.35f);
        setPlain (state, "euclid_trk1_velo", 0.7f);
        setPlain (state, "euclid_trk1_velo_modsrc1", 9.0f);
        setPlain (state, "euclid_trk1_velo_moddep1", 0.8f);
        setPlain (state, "euclid_trk1_velo_modsrc2", 3.0f);
        setPlain (state, "euclid_trk1_velo_moddep2", 0.3f);
        // Only the first slot gets a source here, so the number box shows a single modulation
        // where the knobs show two.
        setPlain (state, "euclid_gtp", 5.0f);
        setPlain (state, "euclid_gtp_modsrc1", 2.0f);
        setPlain (state, "euclid_gtp_moddep1", 0.5f);
        setPlain (state, "trkaccpwr1", 1.0f);
        setPlain (state, "trkaccptrn1", 5.0f);
        setPlain (state, "trkaccrot1", 2.0f);

        auto& row = addKnob (sheet, seqCtrlLook, state, "euclid_trk1_gate", "Gate", 0, false, { 30, 70, 60, 100 },
                             "layout 0, 60 x 100");
        row.accentButton.setBounds (0, 0, 14, 14);

        // Attached to the same parameter as the knob before it, so the two differ in layout and
        // area but not in value or modulation.
        addKnob (sheet, seqCtrlLook, state, "euclid_trk1_gate", "Gate", 1, false, { 150, 70, 100, 60 },
                 "layout 1, 100 x 60");
        auto& stepped = addKnob (sheet, seqCtrlLook, state, "euclid_trk1_velo", "Velo", 1, true, { 290, 70, 100, 60 },
                                 "step mode, slot 1 blinking");
        // Changes the button's state without telling its listeners, so nothing that reacts to a
        // click runs.
        stepped.stepModeButton.setToggleState (true, juce::dontSendNotification);

        // The lit phase of the hover blinking.
        stepped.slots[0].depthSlider.getProperties().set (LvStyleProp::indicator, 1);

        auto box = std::make_unique<LvModulatableNumbBox> ("G-TP");
        box->setTrackColour (juce::Colour (0xff121212));
        box->setOutlineColour (juce::Colour (0xff454545));
        box->numberBox.getProperties().set (LvStyleProp::fontsize, 0.7);
        box->attachParameter (state, "euclid_gtp");
        sheet.add (std::move (box), { 460, 70, 120, 20 }, "number box, 120 x 20");

        // The accent panel as the accent button opens it, drawn on the sheet.
        const juce::Rectangle<int> anchor { 140, 200, 14, 14 };
        sheet.addCaption ("AccCtrlPanel (track 1, power on), 151 x 78", { 30, 200, 400, 14 });
        auto panel = std::make_unique<AccCtrlPanel>();
        // The track index counts from 0, so 0 goes with the accent parameters ending in 1 that
        // were set above.
        panel->attachParameters (state, 0);
        // The size is a share of the editor's, with the fraction cut off: at a height of 785, a
        // tenth is 78.5 and becomes the 78 in the caption. It is set before the panel is moved
        // away.
        panel->setSize ((int) (0.12f * (float) editor.getWidth()), (int) (0.1f * (float) editor.getHeight()));
        editor.getPopupKeeper().launchCallOutBox (std::move (panel), anchor, &sheet);
    }
}

namespace ScreenshotRender
{
juce::Image renderModulationSheet (int scale)
{
    return renderSheetInEditor ("Modulation slots: modulatable knobs, number box, accent panel",
                                modulationSheetSize, scale, buildModulationSheet);
}
} // namespace ScreenshotRender
