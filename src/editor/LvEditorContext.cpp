/*
 * Binds the editor's context to the processor's own objects and reads the state trees afresh on
 * each call.
 */
#include "editor/LvEditorContext.h"

#include "plugin/PluginProcessor.h"

// paramBase and settings bind to the processor object itself, the other references to its members;
// copying no data, they are valid only while the processor lives.
LvEditorContext::LvEditorContext (Lvqsx2AudioProcessor& p)
    : processor (p),
      paramBase (p),
      parameters (p.valueTreeState),
      undoManager (p.undoManager),
      settings (p),
      globalData (p.globalData),
      gridData (p.gridData),
      chainerData (p.chainerData),
      euclidData (p.euclidData),
      lfoSahData (p.lfoSahData),
      macroData (p.macroData),
      scaleData (p.scaleData),
      keyMapData (p.keyMapData),
      midiRecData (p.midiRecData),
      lfoRefreshValue (p.lfoRefreshValue),
      modHoverValue (p.modHoverValue),
      presetNameValue (p.presetNameValue)
{
}

// A ValueTree copy shares its node with the original, so writes through the result reach the
// processor's tree.
juce::ValueTree LvEditorContext::getMainTree() const   { return processor.mainTree; }
juce::ValueTree LvEditorContext::getScaleTree() const  { return processor.scaleTree; }
juce::ValueTree LvEditorContext::getKeyMapTree() const { return processor.keyMapTree; }
juce::ValueTree LvEditorContext::getPresetInfo() const { return processor.presetInfo; }
