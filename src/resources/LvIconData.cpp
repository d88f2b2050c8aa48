#include "resources/LvIconData.h"

#include <cstring>

namespace
{
    // Artwork arrays go here, one per icon, each followed by a row in the table below.

    // The sentinel row keeps the table non-empty while it fills up.
    const LvIconData::Entry entries[] =
    {
        { nullptr, nullptr, 0 }
    };

    constexpr size_t numEntries = sizeof (entries) / sizeof (entries[0]) - 1;
}

const LvIconData::Entry* LvIconData::begin() noexcept
{
    return entries;
}

const LvIconData::Entry* LvIconData::end() noexcept
{
    return entries + numEntries;
}

const LvIconData::Entry* LvIconData::find (const char* name) noexcept
{
    if (name == nullptr)
        return nullptr;

    for (auto* entry = begin(); entry != end(); ++entry)
        if (std::strcmp (entry->name, name) == 0)
            return entry;

    return nullptr;
}
