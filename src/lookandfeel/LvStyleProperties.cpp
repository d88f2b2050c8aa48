#include "lookandfeel/LvStyleProperties.h"

juce::String LvStyleProp::modDepth (int slot)
{
    return "Mod" + juce::String (slot);
}

juce::String LvStyleProp::modTrackColour (int slot)
{
    return "mod" + juce::String (slot) + "trkcolor";
}

juce::String LvStyleProp::polIndex (int slot)
{
    return "polindex" + juce::String (slot);
}

//==============================================================================
juce::Colour LvStyle::parseColour (const juce::String& text)
{
    juce::uint32 value = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto digit = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());

        if (digit >= 0)
            value = (value << 4) | (juce::uint32) digit;
    }

    return juce::Colour (value);
}

double LvStyle::parseDecimal (const juce::String& text)
{
    // JUCE's reader is locale-independent, unlike strtod, and takes "inf" and "nan".
    auto p = text.getCharPointer();
    return juce::CharacterFunctions::readDoubleValue (p);
}

int LvStyle::parseInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    auto negative = false;

    if (*p == '-' || *p == '+')
    {
        negative = (*p == '-');
        ++p;
    }

    juce::int64 value = 0;

    while (p.isDigit())
    {
        value = value * 10 + (p.getAndAdvance() - '0');

        if (value > (juce::int64) std::numeric_limits<int>::max() + 1)
            value = (juce::int64) std::numeric_limits<int>::max() + 1;
    }

    if (negative)
        value = -value;

    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(),
                               value);
}

//==============================================================================
namespace
{
    const juce::var* findOwnProperty (const juce::Component& component, const juce::Identifier& name)
    {
        return component.getProperties().getVarPointer (name);
    }
}

juce::Colour LvStyle::readColour (const juce::Component& component, const juce::Identifier& name,
                                  const juce::String& defaultHexText)
{
    if (const auto* value = findOwnProperty (component, name))
        return parseColour (value->toString());

    return parseColour (defaultHexText);
}

float LvStyle::readDecimal (const juce::Component& component, const juce::Identifier& name, double defaultValue)
{
    if (const auto* value = findOwnProperty (component, name))
        return (float) parseDecimal (value->toString());

    return (float) defaultValue;
}

int LvStyle::readInteger (const juce::Component& component, const juce::Identifier& name, int defaultValue)
{
    if (const auto* value = findOwnProperty (component, name))
        return parseInteger (value->toString());

    return defaultValue;
}

juce::String LvStyle::readText (const juce::Component& component, const juce::Identifier& name,
                                const juce::String& defaultText)
{
    if (const auto* value = findOwnProperty (component, name))
        return value->toString();

    return defaultText;
}

juce::String LvStyle::colourToText (juce::Colour colour)
{
    return colour.toString();
}
