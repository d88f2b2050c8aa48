/*
 * Work for the message thread arrives as bits that requestFromAudioThread gathers in one atomic
 * word, and as items in two queues. The polling audioRequestTimer runs serveAudioRequests, which
 * takes the bits, starts the timers or refresh they ask for, publishes display values and drains
 * the queues. timerCallback then carries out the work of whichever timer fired. Drained items
 * become parameter values or randomizer runs, and postEditorCommand tells the editor side about
 * most of the latter.
 */
#include "plugin/PluginProcessor.h"

// The numbered timers, and the requests and queues of the audio thread that
// they serve on the message thread.

void Lvqsx2AudioProcessor::requestFromAudioThread (uint32_t request) noexcept
{
    // Or-ing keeps different requests made between two polls and merges equal ones. The release
    // pairs with the acquire in serveAudioRequests, so data written before the request is visible
    // there.
    audioRequests.fetch_or (request, std::memory_order_release);
}

void Lvqsx2AudioProcessor::serveAudioRequests()
{
    // Reading and clearing are one step: a request that arrives just after it stays set for the
    // next poll.
    const auto requests = audioRequests.exchange (0, std::memory_order_acquire);

    if ((requests & requestChordCaptureTimer) != 0)
        startTimer (chordCaptureTimer, 300);

    // The bit is already cleared, so a request made during a load is dropped, not postponed.
    // timerCallback tests stateLoading again, because a load can begin within the 300 ms.
    if ((requests & requestPresetModifiedTimer) != 0 && ! stateLoading.load() && constructed)
        startTimer (presetModifiedTimer, 300);

    if ((requests & requestLearnEnd) != 0)
        startTimer (learnTimer, 50);

    if ((requests & requestActiveMapRefresh) != 0)
        refreshActiveCcMap();

    // The engine publishes note numbers; the circle display's texts are made here.
    struct NameLookup
    {
        const NoteNameTable& table;
        const juce::String& operator[] (int note) const { return table.getName (note); }
    };

    euclidData.publishNoteTexts (NameLookup { *noteNames });

    // The grid engine writes the playing steps as atomics; the panels listen to values.
    gridData.publishDisplayValues();
    chainerData.publishDisplayValues();

    // The queues are drained here directly: the poll already runs at the
    // period the drain timers would have.
    if (stringQueue.size_approx() > 0)
        drainStringQueue();

    if (intQueue.size_approx() > 0)
        drainIntQueue();
}

void Lvqsx2AudioProcessor::timerCallback (int timerID)
{
    // Timers repeat until stopped, so this makes the others one-shot. It must come before the
    // switch: stateLoadEndTimer restarts itself there, and a later stop would cancel that.
    if (timerID != refreshTimer && timerID != audioRequestTimer)
        stopTimer (timerID);

    switch (timerID)
    {
        case refreshTimer:
            if (lfoSahData.bipolarChanged.exchange (false))
                toggleLfoRefreshValue();
            break;

        case firstRefreshTimer:
            toggleLfoRefreshValue();
            startTimer (refreshTimer, 100);
            break;

        case chordCaptureTimer:
            euclidData.chordCaptureReady = true;
            break;

        case presetModifiedTimer:
            if (! stateLoading.load())
                markPresetModified();
            break;

        case learnTimer:
            learnArmed = false;

            if (const auto bind = pendingLearnBind.exchange (-1); bind >= 0)
            {
                // The slot is in bits 0 to 6, the mode in bit 7 and the code above them: 1478
                // gives code 5, mode 1, slot 70, so euclidCcMap[70] is set.
                const auto code = bind >> 8;
                const auto mode = (bind >> 7) & 1;
                const auto slot = bind & 0x7f;
                (mode == 0 ? gridCcMap : euclidCcMap)[slot] = getIdOfCode (code);
                refreshActiveCcMap();
            }
            break;

        case stringQueueTimer: drainStringQueue(); break;
        case intQueueTimer: drainIntQueue(); break;
        case showTrackCommandTimer: postEditorCommand (1000); break;
        case portCommandTimer: postEditorCommand (5000); break;
        case firstLoadWindowTimer: firstLoadWindow = false; break;
        case scaleCommandTimer: postEditorCommand (6000); break;

        case stateLoadEndTimer:
            scaleData.noteMapChanged = true;
            scaleData.customMapChanged = true;

            // A load running on a host thread must not lose its window to the
            // end of the one before it.
            if (! tryEndStateLoadWindow())
                startTimer (stateLoadEndTimer, 50);
            break;

        case startProcessingTimer: readyToProcess.store (true, std::memory_order_release); break;
        case audioRequestTimer: serveAudioRequests(); break;
        default: break;
    }
}

void Lvqsx2AudioProcessor::drainStringQueue()
{
    // The count is taken once, so a producer that keeps adding cannot hold the message thread in
    // the loop; what is left waits for a later drain.
    const auto count = stringQueue.size_approx();

    for (size_t i = 0; i < count; ++i)
    {
        IdValuePair item;

        if (! stringQueue.try_dequeue (item))
            continue;

        if (item.id >= IdValuePair::firstTriggerId)
        {
            if (item.value == 1.0f)
                runRandomTrigger (item.id - IdValuePair::firstTriggerId);
        }
        else if (juce::isPositiveAndBelow (item.id, LvParamBase::numParams))
        {
            // Queued values are proportions of the parameter's range: 0.25 in a range of 20 to 120
            // sets 45. The int queue's values are passed on unscaled.
            const auto start = catalogue.getRangeStart (item.id);
            const auto end = catalogue.getRangeEnd (item.id);
            setParamValue (item.id, start + (end - start) * item.value);
        }
    }
}

void Lvqsx2AudioProcessor::drainIntQueue()
{
    const auto count = intQueue.size_approx();

    for (size_t i = 0; i < count; ++i)
    {
        IndexValuePair item;

        if (intQueue.try_dequeue (item))
            setParamValue (item.index, item.value);
    }
}

void Lvqsx2AudioProcessor::runRandomTrigger (int position)
{
    if (position < 0)
        return;

    if (position < 8)
    {
        randomizeEuclidTrack (position);
    }
    else if (position < 16)
    {
        randomizeGridTrack (position - 8);
        postEditorCommand (position);
    }
    else if (position < 80)
    {
        // Eight blocks per track: position 37 is 21 past the start, so track 2, block 5, and
        // command 10. A whole-track trigger for track 2 (position 10) posts the same command.
        const auto track = (position - 16) / 8;
        randomizeGridBlock (track, (position - 16) % 8);
        postEditorCommand (8 + track);
    }
    else if (position < 88)
    {
        randomizeChainer (position - 80);
        // Continues the command numbers after the grid's 8 to 15: positions 80 to 87 post 16 to
        // 23.
        postEditorCommand (position - 64);
    }
    else if (position == 88)
    {
        randomizeStepSliders();
        postEditorCommand (24);
    }
}

void Lvqsx2AudioProcessor::postEditorCommand (int commandId)
{
    if (onEditorCommand)
        onEditorCommand (commandId);

    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (commandId);
}

void Lvqsx2AudioProcessor::toggleLfoRefreshValue()
{
    // Flipping between 0 and 1 makes each write differ from the value before it, which listeners
    // need in order to be told of a change.
    lfoRefreshValue = 1 - (int) lfoRefreshValue.getValue();
}
