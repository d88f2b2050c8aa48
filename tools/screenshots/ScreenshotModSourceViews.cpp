/*
 * Draws one sheet of modulation sources: drag handles, a drag image, LFO curves and a
 * sample-and-hold trace. The handles and curves are set up from values given here, while the trace
 * is built by writing phase and value into the editor's shared LFO data and advancing the display
 * after each write. The hover and the trace steps are triggered by direct calls, so no pointer or
 * running engine is needed.
 */
#include "ScreenshotModPanelViews.h"
#include "ScreenshotViews.h"
#include "gallery/GallerySheet.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "lookandfeel/HeadlessDisplay.h"
#include "model/Qsx2LfoSahData.h"
#include "panels/euclid/DraggableItemBase2.h"
#include "panels/euclid/LfoWaveOwnerStandIn.h"
#include "panels/euclid/SahWaveDispPanel.h"

namespace
{
    const juce::Colour sourceHandleColour { 0xffd0d0d0 };

    void buildModSourceSheet (GallerySheet& sheet, Lvqsx2AudioProcessorEditor& editor)
    {
        // The displays draw only while they can be seen, as in a host's window.
        if (ensureWindowManagerAtoms())
        {
            editor.setVisible (true);
            editor.addToDesktop (0);
        }

        sheet.add (std::make_unique<DraggableItemBase2> ("mod5", sourceHandleColour), { 20, 50, 16, 16 }, "handle");
        auto& hovered = sheet.add (std::make_unique<DraggableItemBase2> ("mod6", sourceHandleColour), { 110, 50, 16, 16 },
                                   "hovered");
        hovered.mouseEnter (ScreenshotRender::hoverEvent (hovered));

        // The lambda below keeps its own juce::Image handle to the shared pixels, so the swatch
        // can still paint after this function has returned.
        const auto dragImage = hovered.createDragImage (editor.getHeight()).getImage();
        sheet.addSwatch ({ 200, 50, dragImage.getWidth(), dragImage.getHeight() },
                         [dragImage] (juce::Graphics& g, juce::Rectangle<int>) { g.drawImageAt (dragImage, 0, 0); },
                         "drag image, editor 785 high");

        const char* const waveNames[] { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
        std::vector<std::pair<juce::String, LfoWaveSettings>> curves;

        for (int k = 0; k < 8; ++k)
        {
            LfoWaveSettings s;
            s.waveform = k;
            curves.emplace_back (waveNames[k], s);
        }

        LfoWaveSettings s;
        s.bipolar = true;
        s.level = 0.5f;
        curves.emplace_back ("Sin, Bi, level 0.5", s);
        s = {};
        s.invert = true;
        curves.emplace_back ("Sin, Phi", s);
        // s is not reset here, so this curve has both invert and square set; the next reset puts
        // all settings back to their defaults.
        s.square = true;
        curves.emplace_back ("Sin, Phi, Exp", s);
        s = {};
        s.saturate = true;
        s.phase = 0.25f;
        curves.emplace_back ("Sin, Sat, phase 0.25", s);

        for (size_t n = 0; n < curves.size(); ++n)
        {
            // Twelve curves fill three rows of four. Curve 5, for example, lands in column 1 and
            // row 1, at x 210 and y 182.
            const auto col = (int) n % 4;
            const auto row = (int) n / 4;
            auto owner = std::make_unique<LfoWaveOwnerStandIn>();
            owner->settings = curves[n].second;
            sheet.add (std::move (owner), { 20 + 190 * col, 120 + 62 * row, 173, 38 }, curves[n].first);
        }

        // The engine's sample-and-hold output over 90 steps, as unit 1 writes it.
        auto& unit = editor.getContext().lfoSahData.units[0];
        auto& trace = sheet.add (std::make_unique<SahWaveDispPanel> (&editor.getContext().lfoSahData),
                                 { 20, 330, 173, 42 }, "S&H trace, 90 steps");
        // Must match units[0], which the loop below writes.
        trace.setUnitIndex (0);
        juce::Random random (7);
        auto value = 0.5f;

        for (int step = 0; step < 90; ++step)
        {
            // Fifteen levels from 0.1 up to 0.9, each held for six steps.
            if (step % 6 == 0)
                value = 0.1f + 0.8f * random.nextFloat();

            // Ends at 90/97, about 0.93, so the phase does not wrap.
            unit.displayPhase = (float) (step + 1) / 97.0f;
            unit.displayValue = value;
            trace.advanceTrace();
        }
    }
}

namespace ScreenshotRender
{
juce::Image renderModSourceSheet (int scale)
{
    return renderSheetInEditor ("Modulation sources: drag handles, drag image, LFO and S&H wave displays",
                                modSourceSheetSize, scale, buildModSourceSheet);
}
} // namespace ScreenshotRender
