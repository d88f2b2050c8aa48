#pragma once

#include "model/Relaxed.h"

#include <juce_core/juce_core.h>
#include <cmath>

/** The source a modulation slot names, 0 for none. Every store is counted
    in one process-wide count, so that a reader that keeps what it gathered
    from many slots can tell it is out of date without reading every slot
    again: sources change when someone edits them, never from block to block. */
class ModSourceSlot
{
public:
    ModSourceSlot (int initial = 0) noexcept : value (initial) {}
    ModSourceSlot (const ModSourceSlot& other) noexcept : value (other.load()) {}

    ModSourceSlot& operator= (const ModSourceSlot& other) noexcept
    {
        store (other.load());
        return *this;
    }

    ModSourceSlot& operator= (int newValue) noexcept
    {
        store (newValue);
        return *this;
    }

    operator int() const noexcept { return load(); }
    int load() const noexcept { return value.load(); }

    /** The value goes first and the count after it, releasing it: a reader
        that sees the new count sees the new value too. */
    void store (int newValue) noexcept
    {
        value.store (newValue);
        stores.fetch_add (1, std::memory_order_release);
    }

    /** How many stores all slots have taken; read it (it acquires) before
        the slots it stands for. */
    static unsigned int storesSoFar() noexcept { return stores.load (std::memory_order_acquire); }

private:
    Relaxed<int> value;
    static inline std::atomic<unsigned int> stores { 0 };
};

/** The modulation settings of one modulatable value: two (source, depth) slots. */
struct ModTargetRecord
{
    Relaxed<float> depth1;
    Relaxed<float> depth2;
    ModSourceSlot source1;
    ModSourceSlot source2;
    Relaxed<bool> modulated;

    void updateModulated() noexcept
    {
        modulated = (source1 > 0 && depth1 != 0.0f) || (source2 > 0 && depth2 != 0.0f);
    }
};

/** Base of the models that take parameter and tree values by identifier.

    Values arrive as 32-bit floats on whichever thread changed them: the
    host's audio thread for automation, the message thread for the editor
    and the tree. So a model never builds a string or allocates while it
    applies a value: identifiers are looked up in tables built once by
    initParamKeys. */
class LvDataModelBase
{
public:
    LvDataModelBase() = default;
    virtual ~LvDataModelBase() = default;

    /** Fills the identifier list and the lookup tables; called once, before
        any value arrives. */
    virtual void initParamKeys() = 0;

    /** Sets the value when the identifier is one of this model's; answers
        whether it was. */
    virtual bool handleParam (const juce::String& id, float value)
    {
        if (! ownedKeys.contains (id))
            return false;

        setParam (id, value);
        return true;
    }

    /** Applies one value; an identifier the model does not know is ignored. */
    virtual void setParam (const juce::String& id, float value) = 0;

    virtual void updateTrackModFlags (int /*target*/, int /*track*/) {}
    virtual void updateGlobalModFlags (int /*target*/) {}

    /** Value conventions shared by every model. */
    static bool toBool (float value) noexcept { return value > 0.5f; }
    static int toInt (float value) noexcept
    {
        if (! std::isfinite (value))
            return 0;
        return (int) juce::jlimit (-2147483648.0f, 2147483520.0f, value);
    }

    /** Stored states are outside input: a value that is not a finite number
        counts as the setting's default. */
    static float finiteOr (float value, float fallback) noexcept
    {
        return std::isfinite (value) ? value : fallback;
    }

    juce::StringArray paramKeys;
    juce::CriticalSection lock;

protected:
    /** One character of an identifier read as an integer: a digit gives its value, anything else 0. */
    static int digitAt (const juce::String& id, int index)
    {
        if (index < 0 || index >= id.length())
            return 0;

        const auto c = id[index];
        return juce::CharacterFunctions::isDigit (c) ? (int) (c - '0') : 0;
    }

    /** Adds an identifier to `paramKeys` and to the lookup behind handleParam. */
    void addParamKey (const juce::String& id)
    {
        paramKeys.add (id);
        ownedKeys.set (id, paramKeys.size());
    }

    /** Looks a string up in a case table: 0 when absent, without touching the table. */
    static int caseOf (const juce::HashMap<juce::String, int>& table, const juce::String& key) noexcept
    {
        return table.contains (key) ? table[key] : 0;
    }

    /** Adds an identifier with its four modulation entries under the next five case numbers. */
    static void addWithModulation (juce::HashMap<juce::String, int>& table, const juce::String& id, int& nextCase)
    {
        table.set (id, nextCase++);
        table.set (id + "_modsrc1", nextCase++);
        table.set (id + "_modsrc2", nextCase++);
        table.set (id + "_moddep1", nextCase++);
        table.set (id + "_moddep2", nextCase++);
    }

private:
    juce::HashMap<juce::String, int> ownedKeys;

    JUCE_DECLARE_NON_COPYABLE (LvDataModelBase)
};
