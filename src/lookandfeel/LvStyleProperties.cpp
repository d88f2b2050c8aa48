#include "lookandfeel/LvStyleProperties.h"

#include <array>
#include <cstring>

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
juce::Colour LvStyle::parseColour (juce::StringRef text)
{
    juce::uint32 value = 0;

    for (auto p = text.text; ! p.isEmpty();)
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

    /** A stored double reads as the text juce::var writes for it. That text
        comes out of a stream and was the dearest part of a read, while the
        looks read the same few factors on every paint; so the parse of each
        value is kept, per thread, and a value's first read fills its slot.
    */
    struct ParsedDouble
    {
        juce::uint64 bits = 0;
        double decimal = 0.0;
        int integer = 0;
        bool filled = false;
    };

    const ParsedDouble& parseStoredDouble (const juce::var& value)
    {
        thread_local std::array<ParsedDouble, 64> slots;

        const auto number = (double) value;
        juce::uint64 bits;
        std::memcpy (&bits, &number, sizeof (bits));

        auto& slot = slots[(size_t) ((bits ^ (bits >> 23) ^ (bits >> 41)) % slots.size())];

        if (! slot.filled || slot.bits != bits)
        {
            const auto text = value.toString();
            slot = { bits, LvStyle::parseDecimal (text), LvStyle::parseInteger (text), true };
        }

        return slot;
    }

    // An int or bool is written as plain decimal digits ("1" for true), which
    // both parsers give back exactly, so those skip the text altogether.
    double decimalOf (const juce::var& value)
    {
        if (value.isInt() || value.isBool())
            return (double) (int) value;

        if (value.isDouble())
            return parseStoredDouble (value).decimal;

        return LvStyle::parseDecimal (value.toString());
    }

    int integerOf (const juce::var& value)
    {
        if (value.isInt() || value.isBool())
            return (int) value;

        if (value.isDouble())
            return parseStoredDouble (value).integer;

        return LvStyle::parseInteger (value.toString());
    }
}

juce::Colour LvStyle::readColour (const juce::Component& component, const juce::Identifier& name,
                                  juce::StringRef defaultHexText)
{
    if (const auto* value = findOwnProperty (component, name))
        return parseColour (value->toString());

    return parseColour (defaultHexText);
}

float LvStyle::readDecimal (const juce::Component& component, const juce::Identifier& name, double defaultValue)
{
    if (const auto* value = findOwnProperty (component, name))
        return (float) decimalOf (*value);

    return (float) defaultValue;
}

int LvStyle::readInteger (const juce::Component& component, const juce::Identifier& name, int defaultValue)
{
    if (const auto* value = findOwnProperty (component, name))
        return integerOf (*value);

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

juce::Colour LvStyle::findColour (const juce::Component& component, int colourId)
{
    struct Name
    {
        int colourId = 0;
        juce::Identifier name;
    };

    // Painting happens on the message thread; a slot per thread keeps any
    // other caller from racing it. The framework's ids differ in their middle
    // bits, so the slot is taken from the top bits of the product: the low
    // ones would put a dozen of them in the same slot.
    thread_local std::array<Name, 128> names;
    auto& slot = names[((juce::uint32) colourId * 2654435761u) >> 25];

    if (slot.name.isNull() || slot.colourId != colourId)
    {
        // The framework's name for a component's colour: the prefix and the
        // id in lower-case hexadecimal digits.
        char text[32] = "jcclr_";
        char digits[16];
        int count = 0;

        for (auto v = (juce::uint32) colourId;; v >>= 4)
        {
            digits[count++] = "0123456789abcdef"[v & 15];

            if (v < 16)
                break;
        }

        for (int i = 0; i < count; ++i)
            text[6 + i] = digits[count - 1 - i];

        text[6 + count] = 0;
        slot = { colourId, juce::Identifier (text) };
    }

    if (const auto* value = component.getProperties().getVarPointer (slot.name))
        return juce::Colour ((juce::uint32) static_cast<int> (*value));

    return component.getLookAndFeel().findColour (colourId);
}
