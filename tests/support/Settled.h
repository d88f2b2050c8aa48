#pragma once

#include "editor/widgets/LvSelectorRow.h"
#include "plugin/PluginProcessor.h"
#include "support/MessagePump.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** What a test waits for before it checks that something did NOT happen, or
    before it resets what an earlier change would still touch. A loaded
    machine runs the timers late: without these waits an earlier change's
    mark could land after the reset, or a check could pass only because the
    thing it guards against had not had its chance yet. */
namespace Settled
{
/** The processor's "modified" mark, put on the preset name 300 ms after a
    change of the state, has landed or was never due. */
inline bool presetMark (Lvqsx2AudioProcessor& processor)
{
    return MessagePump::until ([&processor]
                               { return ! processor.isTimerRunning (Lvqsx2AudioProcessor::presetModifiedTimer); });
}

/** True once every parameter's value has reached the parameter tree. The
    tree takes the values on its own timer (every 20 to 500 ms) and through
    the processor's undo manager, so a value that arrives late lands in
    whatever undo step is open then. */
inline bool parametersInTree (juce::AudioProcessorValueTreeState& parameters)
{
    for (const auto& child : parameters.state)
        if (const auto* value = child.getPropertyPointer ("value"))
            if (const auto* raw = parameters.getRawParameterValue (child.getProperty ("id").toString()))
                if ((float) *value != raw->load())
                    return false;

    return true;
}

/** Pumps until a one-shot timer of the test's own, started now, has run:
    the framework runs its timers in the order they fall due, so every timer
    due within delayMs of the call has run too (a juce::Timer::callAfterDelay
    of at most delayMs started before this one, the next round of a running
    timer of at most that interval). */
inline bool delayedCallsRun (int delayMs)
{
    auto passed = std::make_shared<bool> (false);
    juce::Timer::callAfterDelay (delayMs, [passed] { *passed = true; });
    return MessagePump::until ([passed] { return *passed; });
}

/** A bulk operation deferred behind a held stateLock has had its chance:
    the retry timer, started when the operation met the lock taken, has come
    round at least once since the call. */
inline bool stateLockRetried()
{
    return delayedCallsRun (LvParamBase::bulkRetryIntervalMs);
}

/** A selector row's follow timer has run or was never due, and what the
    row posted meanwhile has been served. */
inline bool rowFollowed (LvSelectorRow& row)
{
    // What the drain serves (the attachment's update of the hidden slider)
    // may start the timer again.
    return MessagePump::until ([&row] { return ! row.isFollowPending() && MessagePump::drain() && ! row.isFollowPending(); });
}

/** The picture a drag leaves behind fades out on a window of its own. */
inline bool dragPictureGone()
{
    return MessagePump::until ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
}
} // namespace Settled
