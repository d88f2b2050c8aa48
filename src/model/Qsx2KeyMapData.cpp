#include "model/Qsx2KeyMapData.h"

#include "model/LvDataModelBase.h"
#include "model/StateTreeNames.h"


namespace
{
/** A stored key code is read as the C library's atol reads text: leading
    digits with an optional sign, 0 when there are none. */
int readCode (const juce::var& property)
{
    return StateTreeValues::readInteger (property);
}
} // namespace

Qsx2KeyMapData::Qsx2KeyMapData()
{
    for (int n = 0; n < numKeys; ++n)
    {
        key[(size_t) n] = 0;
        ekey[(size_t) n] = 0;
    }
}

void Qsx2KeyMapData::initKeyIds()
{
    keyIds.clear();
    keyPositions.clear();

    for (const auto* stem : { "key", "ekey" })
        for (int n = 0; n < numKeys; ++n)
            keyIds.add (stem + juce::String (n));

    for (int p = 0; p < keyIds.size(); ++p)
        keyPositions.set (keyIds[p], p + 1);
}

void Qsx2KeyMapData::readFromTree (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    if (keyIds.size() != 2 * numKeys)
        initKeyIds();

    for (int n = 0; n < numKeys; ++n)
        key[(size_t) n] = readCode (tree.getProperty (keyIds[n]));

    for (int n = 0; n < numKeys; ++n)
        ekey[(size_t) n] = readCode (tree.getProperty (keyIds[numKeys + n]));

    keyChanged.store (true, std::memory_order_release);
    ekeyChanged.store (true, std::memory_order_release);
}

bool Qsx2KeyMapData::setKey (const juce::String& id, float value)
{
    const auto position = keyPositions[id] - 1;

    if (position < 0)
        return false;

    const auto code = LvDataModelBase::toInt (value);

    if (position < numKeys)
    {
        key[(size_t) position] = code;
        keyChanged.store (true, std::memory_order_release);
    }
    else
    {
        ekey[(size_t) (position - numKeys)] = code;
        ekeyChanged.store (true, std::memory_order_release);
    }

    return true;
}

bool Qsx2KeyMapData::takeIfChanged (const std::array<Relaxed<int>, numKeys>& map, std::atomic<bool>& changed, KeyCodes& dest) noexcept
{
    // Read first: the audio thread asks every block, and a locked exchange
    // for a flag that is nearly always clear costs more than the rest here.
    if (! changed.load (std::memory_order_acquire) || ! changed.exchange (false, std::memory_order_acquire))
        return false;

    for (size_t n = 0; n < dest.size(); ++n)
        dest[n] = map[n];

    return true;
}
