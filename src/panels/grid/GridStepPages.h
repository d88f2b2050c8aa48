#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The six step-parameter pages of a grid block, in their order: what each
    page stores ("tk<t>_bk<b>_<code><i>"), its bar range, its default and how
    its bars print a value. */
namespace GridStepPages
{
    constexpr int numPages = 6;

    struct Page
    {
        const char* code;
        const char* stem;         // the value row's name, read by its look
        double minimum, maximum, interval;
        double defaultValue;
        bool bipolar;
    };

    constexpr std::array<Page, numPages> pages { {
        { "v",  "velo",    0.0, 127.0, 0.0, 100.0, false },
        { "g",  "gate",    0.0, 100.0, 0.0,  50.0, false },
        { "pc", "ptch",  -24.0,  24.0, 0.0,   0.0, true },
        { "p",  "prob",    0.0, 100.0, 0.0, 100.0, false },
        { "st", "shft", -100.0, 100.0, 0.0,   0.0, true },
        { "r",  "roll",    1.0,   8.0, 1.0,   0.0, false },
    } };

    /** The page of a code, or -1. */
    inline int indexOfCode (const juce::String& code)
    {
        for (int p = 0; p < numPages; ++p)
            if (code == pages[(size_t) p].code)
                return p;

        return -1;
    }

    /** What a bar of the page shows for a value. */
    inline juce::String valueText (int page, double value)
    {
        const auto whole = juce::String ((juce::int64) std::floor (value));

        switch (page)
        {
            case 0:  return whole;
            case 1:
            case 3:  return whole + " %";
            case 2:  return (value > 0.0 ? "+" : "") + whole + " st";
            case 4:  return (value > 0.0 ? "+" : "") + whole;
            case 5:  return value == 1.0 ? juce::String ("-") : juce::String ((juce::int64) value);
            default: return juce::String (value);
        }
    }

    /** "tk<t>_bk<b>_<code><i>" for 0-based track, block and step. */
    inline juce::String propertyName (int track, int block, const juce::String& code, int step)
    {
        return "tk" + juce::String (track + 1) + "_bk" + juce::String (block + 1) + "_" + code + juce::String (step + 1);
    }
}
