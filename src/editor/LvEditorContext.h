#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class Lvqsx2AudioProcessor;
class PluginSettingState;
class LvParamBase;
class Qsx2GlobalData;
class Qsx2GridModeData;
class Qsx2GridModeChainerData;
class Qsx2EuclidModeData;
class Qsx2LfoSahData;
class Qsx2MacroData;
class ScaleData;
class Qsx2KeyMapData;
class MidiRecData;

/** What the editor's panels use of the processor, gathered once by the
    editor and handed down by the main panel: the parameter state, the undo
    manager, the state trees, the settings, the data models and the two
    values the modulatable knobs follow. Everything here belongs to the
    processor, which outlives the editor.

    The trees are handed out as handles to the live roots. Write into them,
    or into nodes looked up from them, on the message thread: the state writer
    follows these roots, and a state load moves new child nodes into
    "maintree", so a child handle kept across a load is detached and what is
    written into it is lost. Look nodes up from the root each time, or again
    after a load.

    The bulk operations (initialiseAll, resetGridTreesLocked, the grid copies)
    wait while a host thread holds the state lock: what must follow one goes
    through paramBase.runUnderStateLock, which runs in order, and holds its
    panel by safe pointer.
*/
class LvEditorContext
{
public:
    explicit LvEditorContext (Lvqsx2AudioProcessor& processor);

    Lvqsx2AudioProcessor& processor;
    LvParamBase& paramBase;
    juce::AudioProcessorValueTreeState& parameters;
    juce::UndoManager& undoManager;
    PluginSettingState& settings;

    Qsx2GlobalData& globalData;
    Qsx2GridModeData& gridData;
    Qsx2GridModeChainerData& chainerData;
    Qsx2EuclidModeData& euclidData;
    Qsx2LfoSahData& lfoSahData;
    Qsx2MacroData& macroData;
    ScaleData& scaleData;
    Qsx2KeyMapData& keyMapData;
    MidiRecData& midiRecData;

    /** Toggled by the processor when the LFO units' display should refresh. */
    juce::Value& lfoRefreshValue;

    /** The modulation source under the mouse ("mod1".."mod12"), or "off". */
    juce::Value& modHoverValue;

    /** The settings' preset name, shown by the preset bar. */
    juce::Value& presetNameValue;

    juce::ValueTree getMainTree() const;
    juce::ValueTree getScaleTree() const;

    /** The settings' "keymap" tree of the two note key maps. */
    juce::ValueTree getKeyMapTree() const;

    /** The settings' "PresetInfo" tree. */
    juce::ValueTree getPresetInfo() const;

private:
    JUCE_DECLARE_NON_COPYABLE (LvEditorContext)
};
