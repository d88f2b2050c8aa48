#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** Stands where a pop-up's opener stands and keeps the command messages it
    receives. The log is shared, so a test still reads it after the
    recorder has been destroyed. */
class CommandRecorder : public juce::Component
{
public:
    using Log = std::vector<int>;

    CommandRecorder() = default;

    void handleCommandMessage (int commandId) override   { log->push_back (commandId); }

    std::shared_ptr<Log> log = std::make_shared<Log>();
};
