#include "resources/LvIconData.h"

#include <cstring>
#include <vector>

namespace
{
    // Each family's icons come from their own generated file; one list keeps
    // lookups and the gallery independent of how the families are split.
    const std::vector<LvIconData::Entry>& allEntries()
    {
        static const std::vector<LvIconData::Entry> entries = []
        {
            std::vector<LvIconData::Entry> all;

            for (const auto* table : { &LvIconData::labelLooks, &LvIconData::buttonLooks, &LvIconData::insetButtonLooks,
                                         &LvIconData::modSources })
                all.insert (all.end(), table->entries, table->entries + table->size);

            return all;
        }();

        return entries;
    }
}

const LvIconData::Entry* LvIconData::begin() noexcept
{
    return allEntries().data();
}

const LvIconData::Entry* LvIconData::end() noexcept
{
    return allEntries().data() + allEntries().size();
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
