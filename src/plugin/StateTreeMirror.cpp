/*
 * Keeps a second value tree in step with a live one by replaying each reported change at the same
 * child-index path, and copies the whole tree again when the two no longer match. Change
 * callbacks, holds and readers meet at one lock. While a hold lasts the callbacks leave the copy
 * alone, so ending it takes a full copy. The second class does the same for a few plain values,
 * but polls a source function on a timer.
 */
#include "plugin/StateTreeMirror.h"

StateTreeMirror::~StateTreeMirror()
{
    live.removeListener (this);
}

void StateTreeMirror::follow (const juce::ValueTree& liveTree)
{
    // With no listener attached, the assignment below does not trigger valueTreeRedirected, which
    // leaves the copying to resync.
    live.removeListener (this);
    live = liveTree;
    live.addListener (this);
    resync();
}

void StateTreeMirror::resync()
{
    const juce::ScopedLock sl (lock);
    held = false;
    recopy();
}

void StateTreeMirror::hold (const juce::ValueTree& content)
{
    const juce::ScopedLock sl (lock);
    held = true;
    // Assigning a ValueTree shares its nodes, so this is the caller's own tree, not a clone.
    copy = content;
}

bool StateTreeMirror::isHeld() const
{
    const juce::ScopedLock sl (lock);
    return held;
}

juce::ValueTree StateTreeMirror::createCopy() const
{
    const juce::ScopedLock sl (lock);
    return copy.createCopy();
}

void StateTreeMirror::recopy()
{
    copy = live.createCopy();
}

juce::ValueTree StateTreeMirror::findInCopy (const juce::ValueTree& liveNode) const
{
    // The path from the root as child indices, deepest first.
    juce::Array<int> path;

    // For child 0 of the root's child 2 the path becomes {0, 2}, and the loop below reads it
    // backwards: getChild (2), then getChild (0). The root itself gives an empty path and so
    // returns `copy`.
    for (auto node = liveNode; node != live; )
    {
        const auto parent = node.getParent();

        if (! parent.isValid())
            return {};

        path.add (parent.indexOf (node));
        node = parent;
    }

    auto node = copy;

    for (int i = path.size(); --i >= 0 && node.isValid();)
        node = node.getChild (path.getUnchecked (i));

    return node;
}

void StateTreeMirror::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    const juce::ScopedLock sl (lock);

    if (held)
        return;

    auto target = findInCopy (node);

    if (! target.isValid() || target.getType() != node.getType())
    {
        recopy();
        return;
    }

    // Removing a property arrives here too; a null pointer tells it from a new value.
    if (const auto* value = node.getPropertyPointer (property))
        target.setProperty (property, *value, nullptr);
    else
        target.removeProperty (property, nullptr);
}

void StateTreeMirror::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    const juce::ScopedLock sl (lock);

    if (held)
        return;

    auto target = findInCopy (parent);
    const auto index = parent.indexOf (child);

    // The live parent already holds the child: if it now has 4 children, the copy must still have
    // 3.
    if (! target.isValid() || target.getNumChildren() != parent.getNumChildren() - 1)
    {
        recopy();
        return;
    }

    target.addChild (child.createCopy(), index, nullptr);
}

void StateTreeMirror::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int index)
{
    const juce::ScopedLock sl (lock);

    if (held)
        return;

    auto target = findInCopy (parent);

    if (! target.isValid() || target.getNumChildren() != parent.getNumChildren() + 1)
    {
        recopy();
        return;
    }

    target.removeChild (index, nullptr);
}

void StateTreeMirror::valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex)
{
    const juce::ScopedLock sl (lock);

    if (held)
        return;

    // A sort reports itself as a move of 0 to 0, which says nothing about the
    // new order: such a parent is copied again as a whole.
    auto target = findInCopy (parent);

    if (! target.isValid() || oldIndex == newIndex)
    {
        recopy();
        return;
    }

    target.moveChild (oldIndex, newIndex, nullptr);
}

void StateTreeMirror::valueTreeRedirected (juce::ValueTree&)
{
    const juce::ScopedLock sl (lock);

    if (! held)
        recopy();
}

//==============================================================================
StateInfoMirror::~StateInfoMirror()
{
    stopTimer();
}

void StateInfoMirror::follow (Source newSource, int pollMs)
{
    source = std::move (newSource);
    refresh();
    startTimer (pollMs);
}

void StateInfoMirror::refresh()
{
    if (source == nullptr)
        return;

    // The source runs outside the lock, so readers need not wait for it. `held` is tested
    // afterwards, so a hold that began meanwhile wins.
    auto now = source();
    const juce::ScopedLock sl (lock);

    if (! held)
        info = std::move (now);
}

void StateInfoMirror::hold (const Info& newInfo)
{
    const juce::ScopedLock sl (lock);
    held = true;
    info = newInfo;
}

void StateInfoMirror::release()
{
    {
        // The inner scope frees the lock before refresh calls the source.
        const juce::ScopedLock sl (lock);
        held = false;
    }

    refresh();
}

StateInfoMirror::Info StateInfoMirror::get() const
{
    const juce::ScopedLock sl (lock);
    return info;
}

void StateInfoMirror::timerCallback()
{
    refresh();
}
