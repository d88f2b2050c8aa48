#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <functional>

/** A copy of a value tree that follows every change of the live tree, kept
    under a lock of its own so that any thread can read it whole.

    Hosts ask for the state on threads of their own while the editor changes
    the live tree on the message thread. Reading the live tree from another
    thread would race those edits; the mirror is changed only on the message
    thread, in the live tree's own change callbacks and under the lock, and a
    reader takes the lock for as long as it reads.

    Every writer of the live tree runs on the message thread, so the mirror
    sees each change as it happens. */
class StateTreeMirror : private juce::ValueTree::Listener
{
public:
    StateTreeMirror() = default;
    ~StateTreeMirror() override;

    /** Message thread: copies the tree and from now on follows its changes. */
    void follow (const juce::ValueTree& liveTree);

    /** Message thread: copies the live tree again and follows its changes,
        ending a hold. */
    void resync();

    /** Any thread: shows `content` in place of the live tree until the next
        resync. A state loaded off the message thread reaches the live tree
        only later, on the message thread; until then a reader must already see
        what was loaded. `content` must not be changed afterwards. */
    void hold (const juce::ValueTree& content);

    bool isHeld() const;

    /** Any thread: calls `reader` with the mirrored tree, under the lock. The
        reader must not keep the tree or change it. */
    template <typename Reader>
    void read (Reader&& reader) const
    {
        const juce::ScopedLock sl (lock);
        reader (static_cast<const juce::ValueTree&> (copy));
    }

    /** Any thread: a deep copy of what the mirror shows. */
    juce::ValueTree createCopy() const;

private:
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;

    /** The mirror's node at the live node's place, or an invalid tree when the
        two have parted (then the caller copies everything again). */
    juce::ValueTree findInCopy (const juce::ValueTree& liveNode) const;

    /** Copies the whole live tree; the caller holds the lock. */
    void recopy();

    juce::ValueTree live;
    juce::ValueTree copy;
    bool held = false;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateTreeMirror)
};

//==============================================================================
/** The state's text attributes (preset name and information, MIDI output port)
    as the message thread last saw them, for state writers on other threads.

    Their owners are message-thread objects (a juce::Value, a tree, a string of
    the global model) that another thread cannot read safely, and some of them
    change without telling anyone; so the message thread takes them on every
    state write it makes itself and otherwise every `pollMs`. */
class StateInfoMirror : private juce::Timer
{
public:
    struct Info
    {
        juce::String presetName;
        juce::String presetAuthor;
        int presetCategory = 100000;
        int presetRating = 400003;
        juce::String midiPort;
    };

    using Source = std::function<Info()>;

    StateInfoMirror() = default;
    ~StateInfoMirror() override;

    /** Message thread: takes the values from `source` now and then every `pollMs`. */
    void follow (Source source, int pollMs);

    /** Message thread: takes the values from the source unless they are held. */
    void refresh();

    /** Any thread: shows `info` until release (see StateTreeMirror::hold). */
    void hold (const Info& info);

    /** Message thread: ends a hold and takes the values from the source. */
    void release();

    /** Any thread. */
    Info get() const;

private:
    void timerCallback() override;

    Source source;
    Info info;
    bool held = false;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateInfoMirror)
};
