#pragma once

#include "support/EnvironmentVariables.h"
#include "support/MessagePump.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

/** An "xdg-open" of the test's own, first on PATH while it lives, that
    records the arguments it was started with (NUL-separated) instead of
    opening anything. */
class FakeFileManager
{
public:
    /** Puts the program into bin, a folder the test owns. */
    explicit FakeFileManager (const juce::File& bin)
        : record (bin.getChildFile ("xdg-open-arguments"))
    {
        bin.createDirectory();
        const auto script = bin.getChildFile ("xdg-open");
        const auto pending = record.getFullPathName() + ".part";
        // The record appears whole: written aside, then moved into place.
        script.replaceWithText ("#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + pending + "' && mv '" + pending + "' '"
                                + record.getFullPathName() + "'\n",
                                false, false, "\n");
        script.setExecutePermission (true);

        savedPath = EnvironmentVariables::get ("PATH");
        ::setenv ("PATH", (bin.getFullPathName() + ":" + juce::String (savedPath.value_or ("/usr/bin:/bin"))).toRawUTF8(), 1);
    }

    ~FakeFileManager()
    {
        EnvironmentVariables::restore ("PATH", savedPath);
    }

    /** The arguments of the first start, once it has written them; empty when
        the program did not run within the limit. */
    juce::StringArray waitForArguments (int limitMilliseconds = 30000) const
    {
        if (! MessagePump::until ([this] { return record.existsAsFile(); }, limitMilliseconds))
            return {};

        juce::MemoryBlock bytes;
        record.loadFileAsData (bytes);
        juce::StringArray arguments;
        const auto* data = static_cast<const char*> (bytes.getData());

        for (size_t start = 0, i = 0; i < bytes.getSize(); ++i)
        {
            if (data[i] == '\0')
            {
                arguments.add (juce::String::fromUTF8 (data + start, (int) (i - start)));
                start = i + 1;
            }
        }

        return arguments;
    }

private:
    juce::File record;
    std::optional<std::string> savedPath;

    JUCE_DECLARE_NON_COPYABLE (FakeFileManager)
};
