/*
 * Builds each record as one string, either JSON or tab-separated text through formatValue, and
 * puts it on stdout with a single line break.
 */
#include "RecordWriter.h"

#include <cstdio>
#include <iostream>

juce::String RecordWriter::formatValue (const juce::var& value)
{
    if (value.isBool())
        return (bool) value ? "1" : "0";

    if (value.isDouble())
    {
        char text[64];
        std::snprintf (text, sizeof (text), "%.9g", (double) value);
        return text;
    }

    // Tabs and line breaks inside a value would split the record.
    return value.toString().replaceCharacters ("\t\r\n", "   ");
}

void RecordWriter::write (const char* recordType, std::initializer_list<Field> fields) const
{
    juce::String line;

    if (json)
    {
        juce::DynamicObject::Ptr object (new juce::DynamicObject());
        object->setProperty ("record", recordType);

        for (const auto& field : fields)
            object->setProperty (field.first, field.second);

        line = juce::JSON::toString (juce::var (object.get()), true);
    }
    else
    {
        line = recordType;

        // Field names are dropped here, so a reader has to go by the order of the values.
        for (const auto& field : fields)
            line << '\t' << formatValue (field.second);
    }

    std::cout << line.toStdString() << '\n';
    // Flushed per record, so a program reading the pipe gets each line as soon as it is written.
    std::cout.flush();
}
