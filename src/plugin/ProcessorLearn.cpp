/*
 * Arms MIDI learn and keeps the controller bindings, one set for each main mode, with the
 * controller number as the slot. Each binding exists as an ID in gridCcMap or euclidCcMap and as
 * an integer code in ccCodes, which handleController reads. An edit has to change both, as
 * midiUnlearn does.
 */
#include "plugin/PluginProcessor.h"

#include "plugin/ProcessorInternals.h"

// MIDI learn and the controller maps, in the settings' text form and in the
// index form the audio thread reads.

namespace
{
using ProcessorInternals::mainModeParamIndex;
} // namespace

void Lvqsx2AudioProcessor::startMidiLearn (const juce::String& id)
{
    learnParamId = id;
    learnCode = getIdCode (id);
    // Set after the code, so that handleController never sees a new arm with an older code.
    learnArmed = true;
    startTimer (learnTimer, 10000);
}

void Lvqsx2AudioProcessor::midiUnlearn (const juce::String& id)
{
    const auto slot = getAssignedController (id);

    if (slot < 0)
        return;

    const auto mode = currentLearnMode();
    (mode == 0 ? gridCcMap : euclidCcMap)[slot].clear();
    activeCcMap[slot].clear();
    ccCodes[(size_t) mode][(size_t) slot].store (-1);
}

int Lvqsx2AudioProcessor::currentLearnMode() const
{
    return getParamValue (mainModeParamIndex) > 0.5f ? 1 : 0;
}

int Lvqsx2AudioProcessor::getAssignedController (const juce::String& id) const
{
    // Cleared slots hold empty strings, so an empty ID would match the first free one.
    if (id.isEmpty())
        return -1;

    const auto* map = currentLearnMode() == 0 ? gridCcMap : euclidCcMap;

    for (int slot = 0; slot < numCcSlots; ++slot)
        if (map[slot] == id)
            return slot;

    return -1;
}

juce::String Lvqsx2AudioProcessor::getAssignedControllerText (const juce::String& id) const
{
    const auto controller = getAssignedController (id);
    return "Assigned CC: " + (controller >= 0 ? juce::String (controller) : juce::String ("--"));
}

juce::String Lvqsx2AudioProcessor::getIdOfCode (int code) const
{
    if (juce::isPositiveAndBelow (code, LvParamBase::numParams))
        return paramIDs[code];

    // Undoes the offset getIdCode adds: firstTriggerId + 2 gives entry 2.
    return randomTriggerIDs[code - IdValuePair::firstTriggerId];
}

void Lvqsx2AudioProcessor::refreshCcCodes()
{
    for (int slot = 0; slot < numCcSlots; ++slot)
    {
        ccCodes[0][(size_t) slot].store (getIdCode (gridCcMap[slot]));
        ccCodes[1][(size_t) slot].store (getIdCode (euclidCcMap[slot]));
    }
}

void Lvqsx2AudioProcessor::refreshActiveCcMap()
{
    const auto* map = globalData.mainMode == 0 ? gridCcMap : euclidCcMap;

    // Empty slots are copied too, which clears the other mode's bindings.
    for (int slot = 0; slot < numCcSlots; ++slot)
        activeCcMap[slot] = map[slot];
}
