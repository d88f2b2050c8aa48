/*
 * Asks JUCE for the host and lets a stored override replace the detected type. hostStartsNearBeat
 * goes through getHost, so an override reaches it too, and the atomic allows a change while
 * another thread reads.
 */
#include "plugin/HostTypeQuery.h"

#include <atomic>

namespace
{
constexpr int noOverride = -1;
std::atomic<int> overriddenType { noOverride };
} // namespace

juce::PluginHostType HostTypeQuery::getHost()
{
    juce::PluginHostType host;

    if (const auto forced = overriddenType.load(); forced != noOverride)
        host.type = static_cast<juce::PluginHostType::HostType> (forced);

    return host;
}

bool HostTypeQuery::hostStartsNearBeat()
{
    const auto host = getHost();
    return host.isLogic() || host.isSteinberg();
}

void HostTypeQuery::overrideForTesting (std::optional<juce::PluginHostType::HostType> type)
{
    overriddenType = type.has_value() ? static_cast<int> (*type) : noOverride;
}
