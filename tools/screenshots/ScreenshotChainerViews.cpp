/*
 * Draws one chainer unit over the panel background, inside an editor built on a processor of its
 * own. The unit is bound to that processor's parameters and state, then snapshotted at the scale.
 * Unit, editor and processor go in that order, each before what it uses.
 */
#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/grid/LvQSX2_GridMode_ChainerUnit.h"
#include "plugin/PluginProcessor.h"

namespace ScreenshotRender
{
juce::Image renderChainerUnit (int scale)
{
    Lvqsx2AudioProcessor processor;
    std::unique_ptr<Lvqsx2AudioProcessorEditor> editor (dynamic_cast<Lvqsx2AudioProcessorEditor*> (processor.createEditorIfNeeded()));

    if (editor == nullptr)
        return {};

    editor->setSize (Lvqsx2AudioProcessorEditor::baseWidth, Lvqsx2AudioProcessorEditor::baseHeight);
    juce::Image image;

    {
        // Chainer 1 alone, with the state's default pattern and its third step playing.
        LvQSX2_GridMode_ChainerUnit unit;
        editor->addAndMakeVisible (unit);
        unit.setChainerIndex (0);
        unit.attachParameters (processor.valueTreeState, processor.mainTree);
        unit.setBounds (0, 0, chainerUnitSize.x, chainerUnitSize.y);
        unit.updateTrackColours();

        auto& led = unit.getGridPanel().getStepLed();
        // Positions count from 0, so 2 is the third step. valueChanged is called directly because
        // a juce::Value tells its listeners asynchronously.
        led.getPosition() = 2;
        led.valueChanged (led.getPosition());

        // The unit paints nothing of its own: shown over the panel background it sits on.
        const auto content = unit.createComponentSnapshot (unit.getLocalBounds(), true, (float) scale);
        image = juce::Image (juce::Image::ARGB, content.getWidth(), content.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (unit.palette->getColour (LvQsx2_ColorPalette::panelBackground));
        g.drawImageAt (content, 0, 0);
        editor->removeChildComponent (&unit);
    }

    // JUCE asserts in the editor's destructor that the processor no longer holds it as the active
    // editor, so this comes before the reset.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return image;
}
} // namespace ScreenshotRender
