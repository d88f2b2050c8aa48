/*
 * Pictures the Euclidean scale panel with the octave and transpose panel below it, on a sheet
 * inside a live editor. Each entry point passes a title and plain parameter values to
 * renderScaleColumn, which sets the parameters before it builds the panels on them.
 */
#include "ScreenshotViews.h"

#include "ScreenshotParameters.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "gallery/GallerySheet.h"
#include "panels/euclid/LvQSX2_EuclidMode_OctTpPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScalePanel.h"

namespace
{
/** The scale panel and the octave and transpose panel at the sizes the
    Euclidean view gives them, one above the other as there. */
juce::Image renderScaleColumn (int scale, const juce::String& title, bool powerOn, int type, float octave, float transpose)
{
    return ScreenshotRender::renderSheetInEditor (
        title, ScreenshotRender::scalePanelSheetSize, scale,
        [=] (GallerySheet& sheet, Lvqsx2AudioProcessorEditor& editor)
        {
            auto& context = editor.getContext();
            auto& parameters = context.parameters;
            setPlain (parameters, "scale_onoff", powerOn ? 1.0f : 0.0f);
            // Counts from 0: the value 0 is type 1 and 1 is type 2.
            setPlain (parameters, "scale_type", (float) type);
            setPlain (parameters, "scale_trk3", 0.0f);
            setPlain (parameters, "euclid_goct", octave);
            setPlain (parameters, "euclid_gtp", transpose);

            auto& panel = sheet.add (std::make_unique<LvQSX2_EuclidMode_ScalePanel> (parameters, &context.undoManager,
                                                                                     context.getMainTree(), context.getScaleTree(),
                                                                                     &context.scaleData),
                                     { 20, 40, 231, 178 }, "Scale panel, 231 x 178");
            panel.updateTrackColours();
            // Called after the parameters are set, so the keys are brought up to date with the
            // state above before the picture.
            panel.getTypePanel().getType1Panel().refreshKeys();

            // The scale panel ends at 40 + 178 = 218, which leaves 32 pixels above this one for
            // its caption.
            sheet.add (std::make_unique<LvQSX2_EuclidMode_OctTpPanel> (parameters, context.getMainTree()),
                       { 20, 250, 231, 30 }, "Octave and transpose, 231 x 30");
        });
}
} // namespace

namespace ScreenshotRender
{
juce::Image renderScalePanelType1Off (int scale)
{
    // The octave parameter is offset by 2: the value 2 stands for octave 0 and 3 for +1. Transpose
    // is passed in semitones as it is.
    return renderScaleColumn (scale, "Scale off, type 1; octave 0, 0 st", false, 0, 2.0f, 0.0f);
}

juce::Image renderScalePanelType2On (int scale)
{
    return renderScaleColumn (scale, "Scale on, type 2; octave +1, +3 st", true, 1, 3.0f, 3.0f);
}
} // namespace ScreenshotRender
