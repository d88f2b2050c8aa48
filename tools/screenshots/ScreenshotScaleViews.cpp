/*
 * Pictures four scale units on one sheet: three type-1 units, each with its own scale, and the
 * custom note map, which works on the editor's own scale tree. renderScaleUnits first writes a
 * preset to a temporary folder, and buildScaleUnitSheet points the settings there while the units
 * scan for presets. The folder has to exist until the sheet is rendered and is deleted afterwards.
 */
#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "gallery/GallerySheet.h"
#include "model/ScaleData.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1CustomPanel.h"
#include "panels/euclid/ScaleType3Panel.h"
#include "plugin/LvParamBase.h"
#include "plugin/PluginProcessor.h"

namespace
{
const juce::Point<int> unitSize { 300, 120 };

/** A type-1 unit on a scale of its own (tree and model), so several units
    can show different scales side by side. */
ScaleType3Panel& addType1Unit (GallerySheet& sheet, Lvqsx2AudioProcessorEditor& editor, std::initializer_list<int> intervals,
                               juce::Point<int> at, const juce::String& caption)
{
    auto& context = editor.getContext();
    auto tree = LvParamBase::createScaleTree();
    // Semitones in the order of the key properties: seven white keys, then five black ones.
    // Interval 3 sits at index 8, so it becomes "scale_type1_bkey2" (8 - 6).
    const int flagOrder[] { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };

    for (int k = 0; k < 12; ++k)
    {
        const auto in = std::find (intervals.begin(), intervals.end(), flagOrder[k]) != intervals.end();
        tree.setProperty (k < 7 ? "scale_type1_wkey" + juce::String (k + 1) : "scale_type1_bkey" + juce::String (k - 6),
                          in ? 1 : 0, nullptr);
    }

    // The unit gets a raw pointer to the model, so the sheet keeps a share of it after this
    // function's own pointer is gone. The note map is rebuilt once the tree is set, since it
    // depends on the tree's flags.
    auto model = std::make_shared<ScaleData>();
    model->setTree (tree);
    model->rebuildNoteMap();
    sheet.keep (model);

    auto& unit = sheet.add (std::make_unique<ScaleType3Panel> (context.parameters, &context.undoManager, context.getMainTree(),
                                                               tree, model.get()),
                            { at.x, at.y, unitSize.x, unitSize.y }, caption);
    unit.attachParameters (context.parameters);
    unit.rescanAndShowPresets();
    unit.refreshKeys();
    return unit;
}

void buildScaleUnitSheet (GallerySheet& sheet, Lvqsx2AudioProcessorEditor& editor, const juce::File& presets)
{
    auto& context = editor.getContext();
    auto& settings = context.settings;
    // A copy, taken before the setting is overwritten, so that it can be put back at the end.
    const auto savedFolder = settings.scalePresetFolder;
    settings.scalePresetFolder = presets.getFullPathName();

    auto* root = context.parameters.getParameter ("scale_root");
    // Root 2 is D. The intervals below count from the root, so the major set stays 0, 2, 4 and so
    // on.
    root->setValueNotifyingHost (root->convertTo0to1 (2.0f));

    addType1Unit (sheet, editor, { 0, 2, 4, 5, 7, 9, 11 }, { 20, 60 }, "Type 1: D major, matching the preset \"Major\"");
    addType1Unit (sheet, editor, { 0, 1, 5, 7, 8 }, { 360, 60 }, "Type 1: a set no preset has, \"Custom Scale\"");
    auto& disabled = addType1Unit (sheet, editor, { 0, 2, 3, 5, 7, 9, 10 }, { 20, 230 }, "Type 1: disabled");
    disabled.setEnabled (false);

    auto& custom = sheet.add (std::make_unique<LvQSX2_EuclidMode_ScaleType1CustomPanel> (context.getMainTree(), context.getScaleTree()),
                              { 360, 230, unitSize.x, unitSize.y }, "Custom map: C plays nothing (\"-\"), D# plays E");
    custom.attachParameters (context.parameters);
    // Boxes follow the white-then-black key order, so box 0 is C and box 8 is D#. Their items run
    // chromatically from C at 0, so 4 is E, and 12 is "-". The synchronous notification lets the
    // listeners act before the picture is taken.
    custom.getBox (0).setSelectedItemIndex (12, juce::sendNotificationSync);
    custom.getBox (8).setSelectedItemIndex (4, juce::sendNotificationSync);

    // The closing editor saves the settings: nothing of this view goes there.
    settings.scalePresetFolder = savedFolder;
}
} // namespace

namespace ScreenshotRender
{
juce::Image renderScaleUnits (int scale)
{
    // A name not yet in use, so the recursive delete below removes a folder that this function
    // made.
    auto presets = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getNonexistentChildFile ("lvqsx2-scale-presets", {}, false);
    presets.createDirectory();

    juce::XmlElement major ("Preset");
    // White keys on and black keys off: the same set as the intervals 0, 2, 4, 5, 7, 9, 11 of the
    // first unit.
    const int flags[] { 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0 };

    for (int k = 0; k < 12; ++k)
        major.setAttribute (k < 7 ? "scale_type1_wkey" + juce::String (k + 1) : "scale_type1_bkey" + juce::String (k - 6), flags[k]);

    major.writeTo (presets.getChildFile ("Major.scaletype1"));

    auto image = renderSheetInEditor ("Scale units at the size of the scale panel's type area",
                                      scaleUnitSheetSize, scale,
                                      [&presets] (GallerySheet& sheet, Lvqsx2AudioProcessorEditor& editor)
                                      { buildScaleUnitSheet (sheet, editor, presets); });
    presets.deleteRecursively();
    return image;
}
} // namespace ScreenshotRender
