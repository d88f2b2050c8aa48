/*
 * Builds the parameters and the state trees beside them, and carries out the bulk edits on both:
 * reset, initialise and randomise. The constructor makes the parameter layout from the catalogue;
 * buildStateTrees then caches each parameter and its raw value by catalogue index and creates new
 * main and scale trees. The bulk edits reach parameters by index through these caches, so they
 * need buildStateTrees to have run. Resets and initialise run under the state lock or wait on a
 * retry timer, while the randomisers write directly.
 */
#include "plugin/LvParamBase.h"

#include "model/StateTreeNames.h"
#include "plugin/LvParameter.h"

#include <cmath>
#include <iterator>

namespace
{
using GridProperties = std::array<juce::Identifier, StateTreeNames::numGridSnapshotProperties>;
using ChainerProperties = std::array<juce::Identifier, StateTreeNames::numChainerSnapshotProperties>;

// A new tree and a reset both go through these, so the two can never
// disagree about what an untouched pattern looks like.
void setGridSnapshotDefaults (juce::ValueTree& snapshot, const GridProperties& property, int track)
{
    // Slot 0 holds the number of the track the snapshot belongs to, so it differs between tracks
    // while all other defaults are the same.
    snapshot.setProperty (property[0], track, nullptr);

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
}

void setChainerSnapshotDefaults (juce::ValueTree& snapshot, const ChainerProperties& property)
{
    snapshot.setProperty (property[0], 0, nullptr);
    snapshot.setProperty (property[1], 2, nullptr);
    snapshot.setProperty (property[2], 2, nullptr);

    for (int n = 0; n < StateTreeNames::numChainerSteps; ++n)
    {
        // The blocks repeat in fours: steps 0 to 3 get blocks 0 to 3, and step 5 gets block 1
        // again.
        snapshot.setProperty (property[(size_t) StateTreeNames::chainerStepBlockIndex (n)], n % 4, nullptr);
        snapshot.setProperty (property[(size_t) StateTreeNames::chainerStepSnapIndex (n)], 0, nullptr);
    }
}

/** Calls the function with each snapshot node the track or chainer node holds;
    a missing node, or a missing snapshot, is passed over. */
template <typename Function>
void forEachSnapshot (const juce::ValueTree& parent, Function&& function)
{
    if (! parent.isValid())
        return;

    for (int s = 0; s < StateTreeNames::numSnapshots; ++s)
    {
        // A ValueTree is a handle to a shared node, so what the function writes through this local
        // variable lands in the parent's tree.
        auto snapshot = parent.getChildWithName (StateTreeNames::get().snapshotNode[(size_t) s]);

        if (snapshot.isValid())
            function (snapshot);
    }
}

/** The page's own values; its chord children are left to the caller. */
void setPageDefaults (juce::ValueTree& page, int track, int pageIndex)
{
    const auto& names = StateTreeNames::get();
    // One number per page serves as the base value, the set-all value and the value of each step,
    // so an untouched page is level.
    const auto base = StateTreeNames::pageDefaults[pageIndex];
    page.setProperty (names.pageBaseValue, base, nullptr);
    page.setProperty (names.pageShiftRange, 8.0, nullptr);
    page.setProperty (names.pageRandomRange, 1.0, nullptr);
    page.setProperty (names.pageSetAll, base, nullptr);

    // Chord mode and shift are stored in each page under names that depend on track and step
    // alone, so the same name occurs once in every page of a track.
    for (int c = 0; c < StateTreeNames::numEuclidSteps; ++c)
    {
        page.setProperty (names.stepChordMode[(size_t) track][(size_t) c], 0, nullptr);
        page.setProperty (names.stepShift[(size_t) track][(size_t) c], 0.0, nullptr);
    }

    for (const auto& value : names.stepValue[(size_t) track][(size_t) pageIndex])
        page.setProperty (value, base, nullptr);
}

void setChordDefaults (juce::ValueTree& chord, int track, int step)
{
    for (const auto& note : StateTreeNames::get().chordNote[(size_t) track][(size_t) step])
        chord.setProperty (note, 0, nullptr);
}
} // namespace

// createParameterLayout runs inside this initialiser and reads the catalogue, so the catalogue has
// to be constructed before valueTreeState.
LvParamBase::LvParamBase (juce::AudioProcessor& processor)
    : valueTreeState (processor, &undoManager, "LVQSX2", createParameterLayout())
{
    // Drops whatever the construction may have recorded, so that the first undo cannot step back
    // into it.
    undoManager.clearUndoHistory();
    random.setSeedRandomly();

    // The list ends up with 89 IDs in a fixed order: euclid 0 to 7, grid 8 to 15, the track and
    // block pairs 16 to 79, chainers 80 to 87 and the step sliders at 88. For example,
    // "g_t2_b3_rnd" stands at 16 + 8 + 2 = 26.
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
    // Stopped first, so that no callback can arrive while the members are being destroyed.
    stopTimer (0);
}

juce::AudioProcessorValueTreeState::ParameterLayout LvParamBase::createParameterLayout()
{
    auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");

    // Parameters join the group in catalogue order. The ID is what saved sessions and host
    // automation refer to, so a changed ID would cut them off from the parameter.
    for (int i = 0; i < numParams; ++i)
    {
        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                              .withDiscrete (catalogue.isDiscrete (i))
                              .withAutomatable (catalogue.isAutomatable (i));

        group->addChild (std::make_unique<LvParameter> (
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
    // nullptr comes back for an index out of range and also for a catalogue entry whose ID the
    // value tree state did not know when buildStateTrees ran.
    if (! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return nullptr;

    return parameters[(size_t) index];
}

// Takes a plain value, not a normalised one, and ignores an index without a parameter. A value
// outside the range is clamped before the conversion: on a range of 0 to 32, 40 becomes 32 and the
// host is told 1.0.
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

    // Relaxed order is enough, because the value is a single number that announces no other data.
    return rawValues[(size_t) index]->load (std::memory_order_relaxed);
}

// Reads the copy in the state tree instead of the raw value. JUCE brings that copy up to date from
// a timer, so the result can lag behind getParamValue for a moment.
float LvParamBase::getParamNormalised (int index) const
{
    auto* parameter = getParameterAt (index);
    const auto range = parameter != nullptr ? parameter->getNormalisableRange()
                                            : juce::NormalisableRange<float>();

    if (parameter == nullptr)
        return 0.0f;

    // getParameterAsValue is not a const method, although it is used here for reading alone.
    auto& self = const_cast<juce::AudioProcessorValueTreeState&> (valueTreeState);
    const auto text = self.getParameterAsValue (paramIDs[index]).toString();
    // The text is a plain value: "2" on a linear range of 0 to 8 gives 0.25.
    return range.convertTo0to1 (juce::jlimit (range.start, range.end, text.getFloatValue()));
}

void LvParamBase::buildStateTrees()
{
    paramIDs.clear();
    paramIdentifiers.clear();
    // Both caches are sized up front and filled with nullptr, so an entry that is not found below
    // stays recognisable as missing.
    rawValues.assign ((size_t) numParams, nullptr);
    parameters.assign ((size_t) numParams, nullptr);

    for (int j = 0; j < numParams; ++j)
    {
        const auto& id = catalogue.getID (j);

        if (valueTreeState.getParameter (id) != nullptr)
        {
            // Removing first keeps the listener registered just once when the trees are built
            // again; a double registration would report each change twice.
            valueTreeState.removeParameterListener (id, this);
            valueTreeState.addParameterListener (id, this);
            rawValues[(size_t) j] = valueTreeState.getRawParameterValue (id);
            parameters[(size_t) j] = valueTreeState.getParameter (id);
        }

        // Appended for entries without a parameter as well, so that index j means the same entry
        // here as in the catalogue and the caches.
        paramIDs.add (id);
        paramIdentifiers.emplace_back (id);
        // Adding a listener does not report a value, so the callback is made by hand with the
        // catalogue default. The caches for later indices are still null at this point, and
        // getParamValue returns 0 for them.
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
    // Everything below passes nullptr as the undo manager, so building the tree leaves nothing to
    // undo.
    juce::ValueTree tree (names.mainTree);

    // The numbers equal the step defaults in setGridSnapshotDefaults, read as velocity, gate,
    // pitch, probability, shift and roll; a change to one set should be weighed against the other.
    const double setAllDefaults[StateTreeNames::numSetAllValues] { 100.0, 50.0, 0.0, 100.0, 0.0, 0.0 };
    tree.setProperty (names.stepSliderRandomRange, 1.0, nullptr);

    // The output latency in samples. Present from the start, so that the grid
    // view, which binds its latency box to it, never has to create it (and so
    // mark the preset modified) when it opens.
    tree.setProperty ("lcsamp", 0.0, nullptr);

    for (int i = 0; i < StateTreeNames::numSetAllValues; ++i)
        tree.setProperty (names.setAllValue[(size_t) i], setAllDefaults[i], nullptr);

    // The snapshots of one track or chainer start alike, so each is filled
    // once and copied; a node is complete before it joins its parent.
    for (int t = 0; t < StateTreeNames::numTracks; ++t)
    {
        juce::ValueTree snapshot (names.snapshotNode[0]);
        setGridSnapshotDefaults (snapshot, names.gridProperty[(size_t) t], t);

        juce::ValueTree track (names.trackNode[(size_t) t]);
        track.setProperty (names.instrumentName, juce::String(), nullptr);
        addSnapshotCopies (track, snapshot);
        tree.addChild (track, t, nullptr);
    }

    juce::ValueTree chainers (names.chainerNode);

    for (int k = 0; k < StateTreeNames::numChainers; ++k)
    {
        juce::ValueTree snapshot (names.snapshotNode[0]);
        setChainerSnapshotDefaults (snapshot, names.chainerProperty[(size_t) k]);

        // Chainers reuse the node names of the grid tracks. A look-up therefore has to go through
        // the chainer node first; the same name asked of the main tree finds the grid track.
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
            juce::ValueTree page (names.pageNode[(size_t) q]);
            // Fills the page's own properties; the chord nodes follow as children in the loop
            // below.
            setPageDefaults (page, l, q);

            for (int c = 0; c < StateTreeNames::numEuclidSteps; ++c)
            {
                juce::ValueTree chord (names.chordNode[(size_t) l][(size_t) c]);
                setChordDefaults (chord, l, c);
                page.addChild (chord, c, nullptr);
            }

            track.addChild (page, q, nullptr);
        }

        stepMode.addChild (track, l, nullptr);
    }

    tree.appendChild (stepMode, nullptr);

    // A new tree allows 16, while a tree without the property is read as missingRandomSteps, which
    // is 32.
    for (const auto& name : names.randomRangeMax)
        tree.setProperty (name, 16, nullptr);

    for (const auto& name : names.macroButtonMode)
        tree.setProperty (name, 1, nullptr);

    return tree;
}

// Puts firstSnapshot itself in as child 0 and gives each further snapshot its own node with the
// same properties. A node can have one parent only, so firstSnapshot must not belong to a tree
// yet.
void LvParamBase::addSnapshotCopies (juce::ValueTree& parent, const juce::ValueTree& firstSnapshot)
{
    const auto& names = StateTreeNames::get();

    for (int s = 0; s < StateTreeNames::numSnapshots; ++s)
    {
        auto snapshot = s == 0 ? firstSnapshot : juce::ValueTree (names.snapshotNode[(size_t) s]);

        // Copies properties but no children, which is enough because a snapshot keeps all its data
        // in properties.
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
    // White and black keys all start at 1, and both preset names start empty.
    const auto& names = StateTreeNames::get();
    juce::ValueTree scale (names.scaleTree);
    scale.setProperty (names.scalePresetName, juce::String(), nullptr);

    for (const auto& key : names.whiteKey)
        scale.setProperty (key, 1, nullptr);

    for (const auto& key : names.blackKey)
        scale.setProperty (key, 1, nullptr);

    // The custom scale unit's last saved preset name; a state from before it
    // existed keeps this empty default.
    scale.setProperty (names.customScalePresetName, juce::String(), nullptr);

    return scale;
}

//==============================================================================
namespace
{
// The numbers from here on are catalogue indices, and a group's parameter lies at its first index
// plus stride times group number. The snapshot choice of grid track 2 is 27 * 2 + 5 = 59, and the
// size of block 3 on track 1 is 27 + 15 + 2 * 3 = 48. Inserting a catalogue entry shifts all of
// them.
constexpr int trackSelectParam = 0;
constexpr int gridTrackParamStride = 27;
constexpr int gridSnapParam = 5;
constexpr int gridStepPageParam = 10;
constexpr int gridFirstSizeParam = 15;
constexpr int chainerFirstSizeParam = 222;
constexpr int chainerFirstSnapParam = 223;
constexpr int chainerParamStride = 4;
constexpr int euclidFirstStepsParam = 271;
constexpr int euclidFirstPulseParam = 276;
constexpr int euclidFirstRotateParam = 281;
constexpr int euclidParamStride = 64;
constexpr int euclidDisplayModeParam = 769;

constexpr int maxRandomSteps = 32;
constexpr int missingRandomSteps = 32;

// Initialise-all leaves "mainmode", "recleng", "global_mute", "recbutton",
// "midithru", "euclid_trkorder" and everything from 920 on as they are.
struct IndexSpan
{
    int first;
    int last;
};

// Both ends belong to a span, so 890 to 893, 910 and everything from 919 on are left out.
constexpr IndexSpan initialisedParams[] { { 0, 889 }, { 894, 909 }, { 911, 918 } };

/** A grid step page: the property it randomises and the range of its values. */
struct StepPage
{
    int code;
    float lowest;
    float highest;
    bool bipolar;
};

// The step page parameter indexes this table, so the order of the rows has to follow the order of
// its values.
constexpr StepPage stepPages[] {
    { StateTreeNames::velocityCode,    0.0f,    127.0f, false },
    { StateTreeNames::gateCode,        0.0f,    100.0f, false },
    { StateTreeNames::pitchCode,       -24.0f,  24.0f,  true },
    { StateTreeNames::probabilityCode, 0.0f,    100.0f, false },
    { StateTreeNames::shiftCode,       -100.0f, 100.0f, true },
    { StateTreeNames::rollCode,        0.0f,    7.0f,   false },
};

/** A parameter's plain value truncated toward zero and limited to what its users index with. */
int indexFrom (float plainValue, int lowest, int highest) noexcept
{
    // The finite check comes before the cast, since converting NaN or infinity to int is
    // undefined. 2.9 gives 2, and a value that is not finite gives the lowest index.
    return juce::jlimit (lowest, highest, std::isfinite (plainValue) ? (int) plainValue : lowest);
}
} // namespace

//==============================================================================
void LvParamBase::resetGridTrees()
{
    // Writes defaults into the nodes that exist instead of replacing them, so handles to these
    // nodes held elsewhere stay attached to the live tree.
    const auto& names = StateTreeNames::get();

    for (int t = 0; t < StateTreeNames::numTracks; ++t)
    {
        forEachSnapshot (mainTree.getChildWithName (names.trackNode[(size_t) t]), [&] (juce::ValueTree& snapshot)
        {
            setGridSnapshotDefaults (snapshot, names.gridProperty[(size_t) t], t);
        });
    }

    const auto chainers = mainTree.getChildWithName (names.chainerNode);

    for (int k = 0; k < StateTreeNames::numChainers; ++k)
    {
        // Goes through the chainer node, because the track node names also exist directly below
        // the main tree.
        forEachSnapshot (chainers.getChildWithName (names.trackNode[(size_t) k]), [&] (juce::ValueTree& snapshot)
        {
            setChainerSnapshotDefaults (snapshot, names.chainerProperty[(size_t) k]);
        });
    }
}

void LvParamBase::resetStepModeTree()
{
    // Resets in place like resetGridTrees and passes over missing tracks, pages and chords, so an
    // incomplete tree is reset as far as it goes and gains no new nodes.
    const auto& names = StateTreeNames::get();
    const auto stepMode = mainTree.getChildWithName (names.stepModeNode);

    if (! stepMode.isValid())
        return;

    for (int t = 0; t < StateTreeNames::numTracks; ++t)
    {
        const auto track = stepMode.getChildWithName (names.euclidTrackNode[(size_t) t]);

        if (! track.isValid())
            continue;

        for (int q = 0; q < StateTreeNames::numPages; ++q)
        {
            auto page = track.getChildWithName (names.pageNode[(size_t) q]);

            if (! page.isValid())
                continue;

            setPageDefaults (page, t, q);

            // setPageDefaults does not touch the chord children, so they are reset here one by
            // one.
            for (int l = 0; l < StateTreeNames::numEuclidSteps; ++l)
            {
                auto chord = page.getChildWithName (names.chordNode[(size_t) t][(size_t) l]);

                if (chord.isValid())
                    setChordDefaults (chord, t, l);
            }
        }
    }
}

// The trees may still be unchanged when this returns, because a lock that is taken defers the
// reset.
void LvParamBase::resetGridTreesLocked()
{
    runUnderStateLock ([this] { resetGridTrees(); });
}

// Resets trees and parameters as one operation under the state lock, or later if the lock is
// taken. The order inside matters: the values to keep become catalogue defaults before the loop
// writes defaults back.
void LvParamBase::initialiseAll()
{
    runUnderStateLock ([this]
    {
        resetGridTrees();
        resetStepModeTree();

        // The notes and channels fit the user's instruments and the display
        // mode is a viewing choice: they outlive an initialise, also as the
        // defaults a later load falls back on.
        for (const auto index : gridNoteParamIndex)
            catalogue.setDefault (index, getParamValue (index));

        for (const auto index : gridChannelParamIndex)
            catalogue.setDefault (index, getParamValue (index));

        catalogue.setDefault (euclidDisplayModeParam, getParamValue (euclidDisplayModeParam));

        // A note parameter standing at 40 has 40 as its catalogue default by now, so this loop
        // leaves it at 40. Run before the lines above, it would overwrite the user's value first.
        for (const auto span : initialisedParams)
            for (int index = span.first; index <= span.last; ++index)
                setParamValue (index, catalogue.getDefault (index));

        // Comes last, when both the trees and the parameters hold their new values.
        reloadGridAndChainerData();
    });
}

void LvParamBase::undo()
{
    if (undoManager.canUndo())
        undoManager.undo();
}

void LvParamBase::redo()
{
    if (undoManager.canRedo())
        undoManager.redo();
}

// Runs the operation at once when nothing is queued and the lock is free; otherwise queues it and
// returns without waiting. Asking about the queue first keeps the order, since a new operation
// could otherwise overtake an older one. Callers must not count on the work being done on return,
// and whatever the operation captures has to stay valid until it runs.
void LvParamBase::runUnderStateLock (std::function<void()> operation)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (deferredBulkOperations.empty())
    {
        const juce::ScopedTryLock sl (stateLock);

        if (sl.isLocked())
        {
            operation();
            return;
        }
    }

    deferredBulkOperations.push_back (std::move (operation));

    // A running timer is left alone, because restarting it with each new operation would keep
    // pushing the retry back.
    if (! deferredBulkRunner.isTimerRunning())
        deferredBulkRunner.startTimer (bulkRetryIntervalMs);
}

void LvParamBase::runDeferredBulkOperations()
{
    const juce::ScopedTryLock sl (stateLock);

    // The timer keeps running, so the next tick tries again with the queue untouched.
    if (! sl.isLocked())
        return;

    // Stopped before the operations run, so that one which queues another finds the timer idle and
    // starts it again. Stopping it afterwards would leave the new one waiting without a timer.
    deferredBulkRunner.stopTimer();

    // An operation may defer another; that one waits for the next round.
    auto operations = std::move (deferredBulkOperations);
    // The members run from the local list, and the empty queue lets runUnderStateLock accept new
    // work meanwhile.
    deferredBulkOperations.clear();

    for (auto& operation : operations)
        operation();
}

//==============================================================================
void LvParamBase::reseed (juce::Random& generator) const
{
    // A seed source makes results repeatable: if it returns the same seed each time, each
    // randomise call draws the same sequence.
    if (randomSeedSource)
        generator.setSeed (randomSeedSource());
    else
        generator.setSeedRandomly();
}

void LvParamBase::reseedRandom()
{
    reseed (random);
}

// Finds the snapshot node the track's snapshot parameter points to. The result is an invalid tree
// if either node is missing, so callers check isValid before writing. The track must be in range
// already.
juce::ValueTree LvParamBase::selectedGridSnapshot (int track) const
{
    const auto& names = StateTreeNames::get();
    const auto snap = indexFrom (getParamValue (gridTrackParamStride * track + gridSnapParam), 0, StateTreeNames::numSnapshots - 1);
    return mainTree.getChildWithName (names.trackNode[(size_t) track])
                   .getChildWithName (names.snapshotNode[(size_t) snap]);
}

// Gives new values to one property, chosen by the step page parameter, in all blocks of the
// selected track's current snapshot. Steps beyond a block's size keep their values.
void LvParamBase::randomizeStepSliders()
{
    reseedRandom();

    const auto& names = StateTreeNames::get();
    const auto track = indexFrom (getParamValue (trackSelectParam), 0, StateTreeNames::numTracks - 1);
    const auto firstParam = gridTrackParamStride * track;
    const auto& page = stepPages[indexFrom (getParamValue (firstParam + gridStepPageParam), 0, (int) std::size (stepPages) - 1)];

    auto snapshot = selectedGridSnapshot (track);

    if (! snapshot.isValid())
        return;

    // 1.0 stands when the stored range is missing or not a finite number.
    auto range = 1.0;

    if (const auto* stored = mainTree.getPropertyPointer (names.stepSliderRandomRange))
        if (const auto number = StateTreeValues::readNumber (*stored); std::isfinite (number))
            range = number;

    const auto span = page.highest - page.lowest;
    const auto& property = names.gridProperty[(size_t) track];

    for (int b = 0; b < StateTreeNames::numBlocks; ++b)
    {
        // The parameter counts from 0, so a value of 3 means 4 steps; the limit keeps the loop
        // within the steps a block has.
        const auto numSteps = 1 + indexFrom (getParamValue (firstParam + gridFirstSizeParam + 2 * b), 0, StateTreeNames::numBlockSteps - 1);

        for (int i = 0; i < numSteps; ++i)
        {
            const auto& name = property[(size_t) StateTreeNames::gridStepIndex (b, page.code, i)];
            const auto r = random.nextFloat();
            float v;

            if (range == 1.0)
            {
                // At a range of exactly 1 the old value plays no part. On a bipolar page r is
                // spread from 0..1 to -1..1, so 0.75 becomes 0.5.
                v = page.bipolar ? 2.0f * r - 1.0f : r;
            }
            else
            {
                // The current value is normalised by the full span, so on a
                // bipolar page it counts half of what its place in the range says.
                const auto current = StateTreeValues::numberOr (snapshot, name, 0.0f);
                // Any other range moves the step away from its current value. On the gate page
                // with range 0.5, r 0.5 and a current value of 50, the shift is 0.25 either way
                // from 0.5, so the step ends at 75 or 25.
                const auto sign = random.nextBool() ? 1.0f : -1.0f;
                v = (float) range * r * sign + current / juce::jmax (span, 1.0f);
                // Keeps a shift near either end of the page inside its limits.
                v = juce::jlimit (page.bipolar ? -1.0f : 0.0f, 1.0f, v);
            }

            // Maps v back to plain units and rounds down. On the pitch page v = 0.5 gives 1.5 * 48
            // / 2 - 24 = 12. The other pages multiply by the highest value alone, which works
            // because their lowest is 0.
            const auto value = page.bipolar ? std::floor ((v + 1.0f) * span / 2.0f + page.lowest)
                                            : std::floor (v * page.highest);
            snapshot.setProperty (name, (double) value, nullptr);
        }
    }
}

// Draws a new block for each step in use of the chainer's current snapshot and leaves the snapshot
// choice of the steps alone. A chainer number out of range is ignored.
void LvParamBase::randomizeChainer (int chainer)
{
    if (! juce::isPositiveAndBelow (chainer, StateTreeNames::numChainers))
        return;

    reseedRandom();

    const auto& names = StateTreeNames::get();
    const auto firstParam = chainerParamStride * chainer;
    const auto snap = indexFrom (getParamValue (chainerFirstSnapParam + firstParam), 0, StateTreeNames::numSnapshots - 1);
    // A chainer has at least two steps: parameter value 0 means 2, and the limit keeps the sum
    // within numChainerSteps.
    const auto length = 2 + indexFrom (getParamValue (chainerFirstSizeParam + firstParam), 0, StateTreeNames::numChainerSteps - 2);

    auto snapshot = mainTree.getChildWithName (names.chainerNode)
                            .getChildWithName (names.trackNode[(size_t) chainer])
                            .getChildWithName (names.snapshotNode[(size_t) snap]);

    if (! snapshot.isValid())
        return;

    const auto& property = names.chainerProperty[(size_t) chainer];

    for (int n = 0; n < length; ++n)
        snapshot.setProperty (property[(size_t) StateTreeNames::chainerStepBlockIndex (n)],
                              random.nextInt (StateTreeNames::numBlocks), nullptr);
}

// Switches each step within the block's size on or off with even odds. It does not reseed; the
// callers do that once, so the blocks of a track draw on one running sequence.
void LvParamBase::randomizeBlockSteps (juce::ValueTree& snapshot, int track, int block)
{
    const auto& property = StateTreeNames::get().gridProperty[(size_t) track];
    const auto sizeParam = gridTrackParamStride * track + gridFirstSizeParam + 2 * block;
    const auto numSteps = 1 + indexFrom (getParamValue (sizeParam), 0, StateTreeNames::numBlockSteps - 1);

    for (int i = 0; i < numSteps; ++i)
        snapshot.setProperty (property[(size_t) StateTreeNames::gridStepIndex (block, StateTreeNames::stepOnCode, i)],
                              random.nextBool() ? 1 : 0, nullptr);
}

void LvParamBase::randomizeGridBlock (int track, int block)
{
    if (! juce::isPositiveAndBelow (track, StateTreeNames::numTracks)
        || ! juce::isPositiveAndBelow (block, StateTreeNames::numBlocks))
        return;

    reseedRandom();

    auto snapshot = selectedGridSnapshot (track);

    if (snapshot.isValid())
        randomizeBlockSteps (snapshot, track, block);
}

void LvParamBase::randomizeGridTrack (int track)
{
    if (! juce::isPositiveAndBelow (track, StateTreeNames::numTracks))
        return;

    // Reseeded once for the whole track. Reseeding for each block from a source that repeats its
    // seed would give the blocks the same pattern.
    reseedRandom();

    auto snapshot = selectedGridSnapshot (track);

    if (! snapshot.isValid())
        return;

    for (int b = 0; b < StateTreeNames::numBlocks; ++b)
        randomizeBlockSteps (snapshot, track, b);
}

// Returns the stored bound as it is, without limiting it; randomizeEuclidTrack clamps it before
// use.
int LvParamBase::getRandomiseBound (int track) const
{
    if (! juce::isPositiveAndBelow (track, StateTreeNames::numTracks))
        return missingRandomSteps;

    return StateTreeValues::integerOr (mainTree, StateTreeNames::get().randomRangeMax[(size_t) track], missingRandomSteps);
}

void LvParamBase::setRandomiseBound (int track, int value)
{
    if (juce::isPositiveAndBelow (track, StateTreeNames::numTracks))
        mainTree.setProperty (StateTreeNames::get().randomRangeMax[(size_t) track], value, nullptr);
}

// Draws steps, pulses and rotation for one track and writes them as parameters, so unlike the grid
// randomisers it changes no tree node itself and the host hears of it.
void LvParamBase::randomizeEuclidTrack (int track)
{
    if (! juce::isPositiveAndBelow (track, StateTreeNames::numTracks))
        return;

    reseedRandom();

    // The range comes from the tree, where a damaged state can put anything;
    // the generator takes only a positive bound, and a track has at most 32 steps.
    const auto maxSteps = juce::jlimit (1, maxRandomSteps, getRandomiseBound (track));

    // nextInt excludes its bound, so a bound of 16 gives 0 to 15.
    const auto steps = random.nextInt (maxSteps);
    // Pulses and rotation depend on the steps just drawn: with 7 steps each lies between 0 and 7.
    // The + 1 also keeps the bound positive when steps is 0.
    const auto pulses = random.nextInt (steps + 1);
    const auto rotation = random.nextInt (steps + 1);

    // Track 2 starts 128 further on, so its steps parameter is 271 + 128 = 399.
    const auto firstParam = euclidParamStride * track;
    setParamValue (euclidFirstStepsParam + firstParam, (float) steps);
    setParamValue (euclidFirstPulseParam + firstParam, (float) pulses);
    setParamValue (euclidFirstRotateParam + firstParam, (float) rotation);
}
