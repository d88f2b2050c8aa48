#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <utility>

/** Writes the tool's results to stdout, one record per line: either the
    record type followed by tab-separated values, or one JSON object whose
    "record" member is the type. Keeping every line self-contained lets
    scripts and tests pick out what they need with a split. */
class RecordWriter
{
public:
    using Field = std::pair<const char*, juce::var>;

    explicit RecordWriter (bool useJson) : json (useJson) {}

    void write (const char* recordType, std::initializer_list<Field> fields) const;

    /** Numbers as text: integers plainly, floats with enough digits to read
        back the same 32-bit value. */
    static juce::String formatValue (const juce::var& value);

private:
    bool json;

    JUCE_DECLARE_NON_COPYABLE (RecordWriter)
};
