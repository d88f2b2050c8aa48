#include "plugin/LvParamBase.h"

#include "model/StateTreeNames.h"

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
    if (! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return nullptr;

    return parameters[(size_t) index];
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
    paramIdentifiers.clear();
    rawValues.assign ((size_t) numParams, nullptr);
    parameters.assign ((size_t) numParams, nullptr);

    for (int j = 0; j < numParams; ++j)
    {
        const auto& id = catalogue.getID (j);

        if (valueTreeState.getParameter (id) != nullptr)
        {
            valueTreeState.removeParameterListener (id, this);
            valueTreeState.addParameterListener (id, this);
            rawValues[(size_t) j] = valueTreeState.getRawParameterValue (id);
            parameters[(size_t) j] = valueTreeState.getParameter (id);
        }

        paramIDs.add (id);
        paramIdentifiers.emplace_back (id);
        parameterChanged (id, catalogue.getDefault (j));
    }

    buildMainTree();
    buildScaleTree();
}

void LvParamBase::buildMainTree()
{
    mainTree = createMainTree();
}

juce::ValueTree LvParamBase::createMainTree()
{
    const auto& names = StateTreeNames::get();
    juce::ValueTree tree (names.mainTree);

    const double setAllDefaults[StateTreeNames::numSetAllValues] { 100.0, 50.0, 0.0, 100.0, 0.0, 0.0 };
    tree.setProperty (names.stepSliderRandomRange, 1.0, nullptr);

    for (int i = 0; i < StateTreeNames::numSetAllValues; ++i)
        tree.setProperty (names.setAllValue[(size_t) i], setAllDefaults[i], nullptr);

    // The snapshots of one track or chainer start alike, so each is filled
    // once and copied; a node is complete before it joins its parent.
    for (int t = 0; t < StateTreeNames::numTracks; ++t)
    {
        const auto& property = names.gridProperty[(size_t) t];
        juce::ValueTree snapshot (names.snapshotNode[0]);
        snapshot.setProperty (property[0], t, nullptr);

        for (int b = 0; b < StateTreeNames::numBlocks; ++b)
        {
            snapshot.setProperty (property[(size_t) StateTreeNames::gridDirIndex (b)], 0, nullptr);
            snapshot.setProperty (property[(size_t) StateTreeNames::gridSizeIndex (b)], 3, nullptr);

            for (int i = 0; i < StateTreeNames::numBlockSteps; ++i)
            {
                const auto at = [&] (int code) -> const juce::Identifier&
                {
                    return property[(size_t) StateTreeNames::gridStepIndex (b, code, i)];
                };

                snapshot.setProperty (at (StateTreeNames::stepOnCode), 0, nullptr);
                snapshot.setProperty (at (StateTreeNames::velocityCode), 100.0, nullptr);
                snapshot.setProperty (at (StateTreeNames::gateCode), 50.0, nullptr);
                snapshot.setProperty (at (StateTreeNames::pitchCode), 0.0, nullptr);
                snapshot.setProperty (at (StateTreeNames::probabilityCode), 100.0, nullptr);
                snapshot.setProperty (at (StateTreeNames::shiftCode), 0.0, nullptr);
                snapshot.setProperty (at (StateTreeNames::rollCode), 0.0, nullptr);
            }
        }

        juce::ValueTree track (names.trackNode[(size_t) t]);
        track.setProperty (names.instrumentName, juce::String(), nullptr);
        addSnapshotCopies (track, snapshot);
        tree.addChild (track, t, nullptr);
    }

    juce::ValueTree chainers (names.chainerNode);

    for (int k = 0; k < StateTreeNames::numChainers; ++k)
    {
        const auto& property = names.chainerProperty[(size_t) k];
        juce::ValueTree snapshot (names.snapshotNode[0]);
        snapshot.setProperty (property[0], 0, nullptr);
        snapshot.setProperty (property[1], 2, nullptr);
        snapshot.setProperty (property[2], 2, nullptr);

        for (int n = 0; n < StateTreeNames::numChainerSteps; ++n)
        {
            snapshot.setProperty (property[(size_t) StateTreeNames::chainerStepBlockIndex (n)], n % 4, nullptr);
            snapshot.setProperty (property[(size_t) StateTreeNames::chainerStepSnapIndex (n)], 0, nullptr);
        }

        juce::ValueTree chainer (names.trackNode[(size_t) k]);
        addSnapshotCopies (chainer, snapshot);
        chainers.addChild (chainer, k, nullptr);
    }

    tree.appendChild (chainers, nullptr);

    juce::ValueTree stepMode (names.stepModeNode);

    for (int l = 0; l < StateTreeNames::numTracks; ++l)
    {
        juce::ValueTree track (names.euclidTrackNode[(size_t) l]);

        for (int q = 0; q < StateTreeNames::numPages; ++q)
        {
            const auto base = StateTreeNames::pageDefaults[q];
            juce::ValueTree page (names.pageNode[(size_t) q]);
            page.setProperty (names.pageBaseValue, base, nullptr);
            page.setProperty (names.pageShiftRange, 8.0, nullptr);
            page.setProperty (names.pageRandomRange, 1.0, nullptr);
            page.setProperty (names.pageSetAll, base, nullptr);

            for (int c = 0; c < StateTreeNames::numEuclidSteps; ++c)
            {
                page.setProperty (names.stepChordMode[(size_t) l][(size_t) c], 0, nullptr);
                page.setProperty (names.stepShift[(size_t) l][(size_t) c], 0.0, nullptr);

                juce::ValueTree chord (names.chordNode[(size_t) l][(size_t) c]);

                for (const auto& note : names.chordNote[(size_t) l][(size_t) c])
                    chord.setProperty (note, 0, nullptr);

                page.addChild (chord, c, nullptr);
            }

            for (const auto& value : names.stepValue[(size_t) l][(size_t) q])
                page.setProperty (value, base, nullptr);

            track.addChild (page, q, nullptr);
        }

        stepMode.addChild (track, l, nullptr);
    }

    tree.appendChild (stepMode, nullptr);

    for (const auto& name : names.randomRangeMax)
        tree.setProperty (name, 16, nullptr);

    for (const auto& name : names.macroButtonMode)
        tree.setProperty (name, 1, nullptr);

    return tree;
}

void LvParamBase::addSnapshotCopies (juce::ValueTree& parent, const juce::ValueTree& firstSnapshot)
{
    const auto& names = StateTreeNames::get();

    for (int s = 0; s < StateTreeNames::numSnapshots; ++s)
    {
        auto snapshot = s == 0 ? firstSnapshot : juce::ValueTree (names.snapshotNode[(size_t) s]);

        if (s > 0)
            snapshot.copyPropertiesFrom (firstSnapshot, nullptr);

        parent.addChild (snapshot, s, nullptr);
    }
}

void LvParamBase::buildScaleTree()
{
    scaleTree.removeAllChildren (nullptr);
    scaleTree = createScaleTree();
}

juce::ValueTree LvParamBase::createScaleTree()
{
    const auto& names = StateTreeNames::get();
    juce::ValueTree scale (names.scaleTree);
    scale.setProperty (names.scalePresetName, juce::String(), nullptr);

    for (const auto& key : names.whiteKey)
        scale.setProperty (key, 1, nullptr);

    for (const auto& key : names.blackKey)
        scale.setProperty (key, 1, nullptr);

    return scale;
}
