#include "plugin/XmlDepthCheck.h"

#include <cstring>
#include <string>
#include <unordered_set>

namespace
{
using CharPointer = juce::String::CharPointerType;

/** Walks a text as juce::XmlDocument reads it, step for step where the read
    position is concerned (its quirks included: it takes an end tag without
    looking at its name, skips comments inside tags, jumps to the next
    semicolon after an unknown entity, and reads the text of an unknown
    entity that starts with '<' as elements), and counts the depth of each
    element instead of recursing into it. */
class FrameworkReadFollower
{
public:
    FrameworkReadFollower (const juce::String& text, int maxDepth)
        : input (text.getCharPointer()),
          limit (maxDepth),
          // A step reads at least one character of the text, or of an
          // entity's name (which the text holds too), or ends an element the
          // text opened: a text that ends takes fewer steps than it has
          // bytes, twice over. The bound leaves room for four times as many.
          maxSteps ((juce::int64) text.getNumBytesAsUTF8() * 4 + 64)
    {
    }

    bool nestsWithinLimit()
    {
        if (input.isEmpty())
            return true;

        // The declaration, as the parser skips it.
        skipNextWhiteSpace();

        if (juce::CharacterFunctions::compareUpTo (input, juce::CharPointer_ASCII ("<?xml"), 5) == 0)
        {
            const auto headerEnd = juce::CharacterFunctions::find (input, juce::CharPointer_ASCII ("?>"));

            if (headerEnd.isEmpty())
                return true;

            input = headerEnd + 2;
            skipNextWhiteSpace();
        }

        if (juce::CharacterFunctions::compareUpTo (input, juce::CharPointer_ASCII ("<!DOCTYPE"), 9) == 0)
        {
            input += 9;
            const auto dtdStart = input;

            for (int open = 1; open > 0;)
            {
                const auto c = readNextChar();

                if (outOfData)
                    return true;

                if (c == '<')
                    ++open;
                else if (c == '>')
                    --open;
            }

            if (juce::String (dtdStart, input - 1).containsIgnoreCase ("<!entity"))
                return false;
        }

        readElement();
        return ! refused;
    }

private:
    static bool isIdentifierChar (juce::juce_wchar c) noexcept
    {
        if (c < 160)
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                   || c == '_' || c == '-' || c == ':' || c == '.';

        return juce::CharacterFunctions::isLetterOrDigit (c);
    }

    /** One more step of the walk; false (and refused) past the bound. */
    bool step()
    {
        if (++steps > maxSteps)
            refused = true;

        return ! refused;
    }

    /** Counts an element or attribute name; false (and refused) past the limits. */
    bool countName (CharPointer start, CharPointer end, bool isAttribute)
    {
        if (isAttribute ? ++attributes > XmlDepthCheck::maxAttributes : ++elements > XmlDepthCheck::maxElements)
            refused = true;
        else if (names.emplace (start.getAddress(), (size_t) (end.getAddress() - start.getAddress())).second
                 && (int) names.size() > XmlDepthCheck::maxNames)
            refused = true;

        return ! refused;
    }

    static CharPointer findEndOfToken (CharPointer p) noexcept
    {
        while (isIdentifierChar (*p))
            ++p;

        return p;
    }

    juce::juce_wchar readNextChar() noexcept
    {
        const auto c = input.getAndAdvance();

        if (c == 0)
        {
            outOfData = true;
            --input;
        }

        return c;
    }

    void skipNextWhiteSpace()
    {
        for (;;)
        {
            input.incrementToEndOfWhitespace();

            if (input.isEmpty())
            {
                outOfData = true;
                return;
            }

            if (*input != '<')
                return;

            const auto isComment = input[1] == '!' && input[2] == '-' && input[3] == '-';

            if (! isComment && input[1] != '?')
                return;

            if (! skipPast (isComment ? 4 : 2, isComment ? "-->" : "?>"))
                return;
        }
    }

    /** Steps over `opening` characters and then past the next `closing`;
        with no `closing` left, the text has run out. */
    bool skipPast (int opening, const char* closing)
    {
        input += opening;
        const auto close = input.indexOf (juce::CharPointer_ASCII (closing));

        if (close < 0)
        {
            outOfData = true;
            return false;
        }

        input += close + (int) std::strlen (closing);
        return true;
    }

    /** Moves past an entity as the parser does and gives the name of an
        unknown one (the text the parser puts in its place), else nothing. */
    juce::String readEntity()
    {
        ++input;

        struct Named
        {
            const char* name;
            int length;
        };

        for (const auto& named : { Named { "amp;", 4 }, Named { "quot;", 5 }, Named { "apos;", 5 }, Named { "lt;", 3 }, Named { "gt;", 3 } })
        {
            if (input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (named.name), named.length) == 0)
            {
                input += named.length;
                return {};
            }
        }

        if (*input == '#')
        {
            ++input;

            if (*input == 'x' || *input == 'X')
            {
                ++input;
                int numChars = 0;

                while (input[0] != ';')
                {
                    if (juce::CharacterFunctions::getHexDigitValue (input[0]) < 0 || ++numChars > 8)
                    {
                        // The parser steps over the character that ended the
                        // digits: over the text's terminator, it reads on
                        // past the end.
                        if (input[0] == 0)
                            refused = true;

                        break;
                    }

                    ++input;
                }

                if (! refused)
                    ++input;
            }
            else if (input[0] >= '0' && input[0] <= '9')
            {
                for (int numChars = 0;; ++input)
                {
                    if (input[0] == 0)
                        return {};

                    if (input[0] == ';' || ++numChars > 12)
                        break;
                }

                ++input;
            }

            return {};
        }

        const auto nameStart = input;
        const auto semicolon = input.indexOf ((juce::juce_wchar) ';');

        if (semicolon < 0)
        {
            outOfData = true;
            return {};
        }

        input += semicolon + 1;
        return juce::String (nameStart, (size_t) semicolon);
    }

    void readQuotedString()
    {
        const auto quote = readNextChar();

        while (! outOfData && ! refused)
        {
            const auto c = readNextChar();

            if (c == quote)
                break;

            --input;

            if (c == '&')
            {
                readEntity();
                continue;
            }

            for (;;)
            {
                const auto character = *input;

                if (character == quote)
                {
                    ++input;
                    return;
                }

                if (character == '&')
                    break;

                if (character == 0)
                {
                    outOfData = true;
                    break;
                }

                ++input;
            }
        }
    }

    enum class Opened
    {
        nothing,  // the parser makes no element
        empty,    // an element without children, already closed
        withBody  // an element whose children follow: depth counts it
    };

    /** The start tag, as the parser's readNextElement reads it. */
    Opened openElement()
    {
        skipNextWhiteSpace();

        if (outOfData || *input != '<')
            return Opened::nothing;

        ++input;
        auto endOfToken = findEndOfToken (input);

        if (endOfToken == input)
        {
            skipNextWhiteSpace();
            endOfToken = findEndOfToken (input);

            if (endOfToken == input)
                return Opened::nothing;
        }

        if (! countName (input, endOfToken, false))
            return Opened::nothing;

        input = endOfToken;

        if (depth + 1 > limit)
        {
            refused = true;
            return Opened::nothing;
        }

        for (int elementAttributes = 0;; ++elementAttributes)
        {
            if (elementAttributes > XmlDepthCheck::maxAttributesPerElement)
            {
                refused = true;
                return Opened::nothing;
            }

            if (! step())
                return Opened::nothing;

            skipNextWhiteSpace();
            const auto c = *input;

            if (c == '/' && input[1] == '>')
            {
                input += 2;
                return Opened::empty;
            }

            if (c == '>')
            {
                ++input;
                ++depth;
                return Opened::withBody;
            }

            if (! isIdentifierChar (c))
                return Opened::empty;

            const auto nameStart = input;
            input = findEndOfToken (input);

            if (! countName (nameStart, input, true))
                return Opened::nothing;

            skipNextWhiteSpace();

            if (readNextChar() != '=')
                return Opened::empty;

            skipNextWhiteSpace();

            if (*input != '"' && *input != '\'')
                return Opened::empty;

            readQuotedString();

            if (refused)
                return Opened::nothing;
        }
    }

    /** One pass of the parser's readChildElements loop for the element at the
        current depth; false when that element ends. */
    bool readChildStep()
    {
        if (! step())
            return false;

        const auto preWhitespaceInput = input;
        skipNextWhiteSpace();

        if (outOfData)
            return false;

        if (*input == '<')
        {
            if (input[1] == '/')
            {
                const auto close = input.indexOf ((juce::juce_wchar) '>');

                if (close >= 0)
                    input += close + 1;

                return false;
            }

            if (input[1] == '!' && juce::CharacterFunctions::compareUpTo (input + 2, juce::CharPointer_ASCII ("[CDATA["), 7) == 0)
            {
                if (++elements > XmlDepthCheck::maxElements)
                {
                    refused = true;
                    return false;
                }

                input += 9;

                for (;; ++input)
                {
                    if (*input == 0)
                    {
                        outOfData = true;
                        break;
                    }

                    if (*input == ']' && input[1] == ']' && input[2] == '>')
                    {
                        input += 3;
                        break;
                    }
                }

                return true;
            }

            return openElement() != Opened::nothing;
        }

        // Element text, from the white space skipped above.
        input = preWhitespaceInput;

        if (++elements > XmlDepthCheck::maxElements)
        {
            refused = true;
            return false;
        }

        for (;;)
        {
            if (! step())
                return false;

            const auto c = *input;

            if (c == '<')
            {
                if (! (input[1] == '!' && input[2] == '-' && input[3] == '-'))
                {
                    // The white space skipped above crossed a processing
                    // instruction, and the text starts at it: the parser
                    // reads no text, comes back here and skips the same
                    // instruction again, for ever.
                    if (input == preWhitespaceInput)
                        refused = true;

                    return ! refused;
                }

                if (! skipPast (4, "-->"))
                    return false;

                continue;
            }

            if (c == 0)
            {
                outOfData = true;
                return false;
            }

            if (c == '&')
            {
                const auto entity = readEntity();

                if (refused)
                    return false;

                if (entity.startsWithChar ('<') && entity[1] != 0)
                    readElementsOfEntity (entity);

                continue;
            }

            for (;; ++input)
            {
                auto next = *input;

                if (next == '\r' && input[1] == '\n')
                    continue;

                if (next == '<' || next == '&')
                    break;

                if (next == 0)
                {
                    outOfData = true;
                    return false;
                }
            }
        }
    }

    /** The parser reads the text of an unknown entity that starts with '<'
        as elements, children of the current one. That text runs up to a
        semicolon and holds none, so no entity inside it opens another. */
    void readElementsOfEntity (const juce::String& entity)
    {
        const auto oldInput = input;
        const auto oldOutOfData = outOfData;
        input = entity.getCharPointer();
        outOfData = false;

        while (! refused && readElement())
        {
        }

        input = oldInput;
        outOfData = oldOutOfData;
    }

    /** An element and everything inside it; false when the parser makes none. */
    bool readElement()
    {
        const auto base = depth;
        const auto opened = openElement();

        if (opened == Opened::nothing)
            return false;

        while (depth > base && ! refused)
            if (! readChildStep())
                --depth;

        return ! refused;
    }

    CharPointer input;
    const int limit;
    const juce::int64 maxSteps;
    juce::int64 steps = 0;
    int elements = 0, attributes = 0;
    std::unordered_set<std::string> names;
    int depth = 0;
    bool outOfData = false;
    bool refused = false;
};
} // namespace

namespace XmlDepthCheck
{
bool nestsWithin (const juce::String& text, int limit)
{
    return FrameworkReadFollower (text, limit).nestsWithinLimit();
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int limit)
{
    if (! nestsWithin (text, limit))
        return nullptr;

    return juce::parseXML (text);
}
} // namespace XmlDepthCheck
