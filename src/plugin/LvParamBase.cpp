#include "plugin/LvParamBase.h"

LvParamBase::LvParamBase (juce::AudioProcessor& processor)
    : valueTreeState (processor, &undoManager, "LVQSX2", createParameterLayout())
{
    undoManager.clearUndoHistory();
    random.setSeedRandomly();

    randomTriggerIDs.clear();

    for (int n = 1; n <= 8; ++n)
        randomTriggerIDs.add ("euclid_rnd" + juce::String (n));

    for (int n = 1; n <= 8; ++n)
        randomTriggerIDs.add ("grid_rnd" + juce::String (n));

    for (int t = 1; t <= 8; ++t)
        for (int b = 1; b <= 8; ++b)
            randomTriggerIDs.add ("g_t" + juce::String (t) + "_b" + juce::String (b) + "_rnd");

    for (int c = 1; c <= 8; ++c)
        randomTriggerIDs.add ("chner" + juce::String (c) + "_rnd");

    randomTriggerIDs.add ("stepsliderrnd");
}

LvParamBase::~LvParamBase()
{
    stopTimer (0);
}

juce::AudioProcessorValueTreeState::ParameterLayout LvParamBase::createParameterLayout()
{
    auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");

    for (int i = 0; i < numParams; ++i)
    {
        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                              .withDiscrete (catalogue.isDiscrete (i))
                              .withAutomatable (catalogue.isAutomatable (i));

        group->addChild (std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
            juce::ParameterID { catalogue.getID (i), catalogue.getVersionHint (i) },
            catalogue.getName (i),
            catalogue.getRange (i),
            catalogue.getDefault (i),
            attributes));
    }

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::move (group));
    return layout;
}

juce::RangedAudioParameter* LvParamBase::getParameterAt (int index) const
{
    if (! juce::isPositiveAndBelow (index, paramIDs.size()))
        return nullptr;

    return valueTreeState.getParameter (paramIDs[index]);
}

void LvParamBase::setParamValue (int index, float plainValue)
{
    if (auto* parameter = getParameterAt (index))
    {
        const auto& range = parameter->getNormalisableRange();
        const auto clamped = juce::jlimit (range.start, range.end, plainValue);
        parameter->setValueNotifyingHost (range.convertTo0to1 (clamped));
    }
}

float LvParamBase::getParamValue (int index) const
{
    if (! juce::isPositiveAndBelow (index, (int) rawValues.size()) || rawValues[(size_t) index] == nullptr)
        return 0.0f;

    return rawValues[(size_t) index]->load (std::memory_order_relaxed);
}

float LvParamBase::getParamNormalised (int index) const
{
    auto* parameter = getParameterAt (index);
    const auto range = parameter != nullptr ? parameter->getNormalisableRange()
                                            : juce::NormalisableRange<float>();

    if (parameter == nullptr)
        return 0.0f;

    auto& self = const_cast<juce::AudioProcessorValueTreeState&> (valueTreeState);
    const auto text = self.getParameterAsValue (paramIDs[index]).toString();
    return range.convertTo0to1 (juce::jlimit (range.start, range.end, text.getFloatValue()));
}

void LvParamBase::buildStateTrees()
{
    paramIDs.clear();
    rawValues.assign ((size_t) numParams, nullptr);

    for (int j = 0; j < numParams; ++j)
    {
        const auto& id = catalogue.getID (j);

        if (valueTreeState.getParameter (id) != nullptr)
        {
            valueTreeState.removeParameterListener (id, this);
            valueTreeState.addParameterListener (id, this);
            rawValues[(size_t) j] = valueTreeState.getRawParameterValue (id);
        }

        paramIDs.add (id);
        parameterChanged (id, catalogue.getDefault (j));
    }

    // The tree contents arrive with the state-tree work; until then both
    // trees exist with their types so that listeners and readers can attach.
    mainTree = juce::ValueTree ("maintree");
    scaleTree = juce::ValueTree ("scale");
}
