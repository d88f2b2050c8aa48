#pragma once

#include "model/StateTreeNames.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <optional>

/** What a value box makes of the text typed into it. */
namespace LvTypedNumber
{
    /** The number the text starts with (after blanks and a sign), or nothing
        when it starts with no digit: the framework's parser reads "abc" as 0,
        and a typo must leave the value as it was rather than zero it. The
        text goes through the checked number reader, since the framework's
        own overflows on a long exponent ("1e99999999999"). "nan"
        is no number either; an infinity ("inf", "1e999") is returned, for
        each box to limit as it does with any other number out of range. */
    inline std::optional<double> read (const juce::String& text)
    {
        const auto value = StateTreeValues::readNumber (text);

        if (std::isinf (value))
            return value;

        auto rest = text.trimStart();

        if (rest.startsWithChar ('+') || rest.startsWithChar ('-'))
            rest = rest.substring (1);

        const auto startsWithDigit = juce::CharacterFunctions::isDigit (rest[0])
                                  || (rest[0] == '.' && juce::CharacterFunctions::isDigit (rest[1]));

        if (! startsWithDigit || std::isnan (value))
            return std::nullopt;

        return value;
    }
} // namespace LvTypedNumber
