#include "plugin/StateXmlReader.h"

#include "model/StateTreeNames.h"
#include "plugin/SafeXmlFile.h"
#include "plugin/XmlDepthCheck.h"

#include <algorithm>
#include <optional>
#include <cstring>

namespace
{
/** The characters the framework's XML parser takes into a name, as far as ASCII goes. */
bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || c == '_' || c == '-' || c == ':' || c == '.';
}

bool isSpace (char c) noexcept
{
    return c == ' ' || (c >= 9 && c <= 13);
}

bool startsWithIgnoringCase (const char* text, const char* prefix) noexcept
{
    for (; *prefix != 0; ++text, ++prefix)
        if (juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) (unsigned char) *text) != (juce::juce_wchar) *prefix)
            return false;

    return true;
}
} // namespace

//==============================================================================
class StateXmlReader::Parser
{
public:
    struct Attribute
    {
        const juce::Identifier* name;
        juce::var value;
    };

    Parser (const char* text, const std::unordered_map<std::string_view, juce::Identifier>& names, const ShapeNode* shapeRoot)
        : p (text), knownNames (names), shape (shapeRoot)
    {
    }

    bool parseDocument (juce::ValueTree& result)
    {
        skipSpace();

        if (std::strncmp (p, "<?xml", 5) == 0)
        {
            const auto* end = std::strstr (p, "?>");

            if (end == nullptr)
                return false;

            p = end + 2;
            skipSpace();
        }

        return *p == '<' && parseElement (result, shape, 0, 1);
    }

private:
    void skipSpace() noexcept
    {
        while (isSpace (*p))
            ++p;
    }

    /** `parentShape` is the counterpart of the element's parent, whose
        children hold this element's counterpart, at `index` if it is in its
        place. The root is at `depth` 1; an element deeper than the limit
        ends the parse, which recurses once per level. */
    bool parseElement (juce::ValueTree& result, const ShapeNode* parentShape, size_t index, int depth)
    {
        if (depth > XmlDepthCheck::maxDepth || ++numElements > XmlDepthCheck::maxElements)
            return false;

        ++p;
        const auto* tagStart = p;

        while (isNameChar (*p))
            ++p;

        if (p == tagStart)
            return false;

        const auto type = identifierFor (tagStart, p);
        const auto* counterpart = findCounterpart (parentShape, index, type);

        // An element names the attributes of its counterpart in the expected
        // shape, or else those of the element read before it (the snapshots
        // of a foreign state, say), in the same order: those are the guesses
        // tried before the name tables.
        std::optional<StateTreeValues::PropertyView> expectedNames;

        if (counterpart != nullptr)
            expectedNames.emplace (counterpart->properties);

        nextElementNames.clear();
        std::vector<Attribute> attributes;
        bool hasChildren = false;

        for (;;)
        {
            skipSpace();

            if (p[0] == '/' && p[1] == '>')
            {
                p += 2;
                break;
            }

            if (*p == '>')
            {
                ++p;
                hasChildren = true;
                break;
            }

            if (*p == 0)
                return false;

            const auto* nameStart = p;

            while (isNameChar (*p))
                ++p;

            const auto* nameEnd = p;

            if (nameEnd == nameStart || (*nameStart == 'b' && nameEnd - nameStart >= 7 && std::strncmp (nameStart, "base64:", 7) == 0))
                return false;

            skipSpace();

            if (*p != '=')
                return false;

            ++p;
            skipSpace();
            const auto quote = *p;

            if (quote != '"' && quote != '\'')
                return false;

            ++p;
            juce::var value;

            if (! readValue (quote, value) || ++numAttributes > XmlDepthCheck::maxAttributes
                || (int) attributes.size() >= XmlDepthCheck::maxAttributesPerElement)
                return false;

            attributes.push_back ({ &attributeName (nameStart, nameEnd, (int) attributes.size(),
                                                    expectedNames ? &*expectedNames : nullptr),
                                    std::move (value) });
        }

        if (tooManyNames)
            return false;

        lastElementNames.swap (nextElementNames);

        auto node = makeNode (type, attributes, counterpart);

        if (hasChildren)
        {
            for (size_t childIndex = 0;; ++childIndex)
            {
                skipSpace();

                if (*p != '<' || p[1] == '!' || p[1] == '?')
                    return false;

                if (p[1] == '/')
                {
                    const auto* close = std::strchr (p, '>');

                    if (close == nullptr)
                        return false;

                    p = close + 1;
                    break;
                }

                juce::ValueTree child;

                if (! parseElement (child, counterpart, childIndex, depth + 1))
                    return false;

                node.appendChild (child, nullptr);
            }
        }

        result = node;
        return true;
    }

    static const ShapeNode* findCounterpart (const ShapeNode* parentShape, size_t index, const juce::Identifier& type)
    {
        if (parentShape == nullptr)
            return nullptr;

        const auto& candidates = parentShape->children;

        if (index < candidates.size() && candidates[index].type == type)
            return &candidates[index];

        for (const auto& candidate : candidates)
            if (candidate.type == type)
                return &candidate;

        return nullptr;
    }

    static juce::ValueTree makeNode (const juce::Identifier& type,
                                     std::vector<Attribute>& attributes,
                                     const ShapeNode* counterpart)
    {
        if (counterpart != nullptr)
        {
            const StateTreeValues::PropertyView expected (counterpart->properties);
            bool sameNames = expected.size() == (int) attributes.size();

            for (int i = 0; sameNames && i < expected.size(); ++i)
                sameNames = expected.nameAt (i) == *attributes[(size_t) i].name;

            if (sameNames)
            {
                // The copy is new and no one else holds or listens to it, so
                // its values can be replaced where they lie.
                auto node = counterpart->properties.createCopy();
                const StateTreeValues::PropertyView copied (node);

                for (int i = 0; i < copied.size(); ++i)
                    const_cast<juce::var&> (copied.valueAt (i)) = std::move (attributes[(size_t) i].value);

                return node;
            }
        }

        juce::ValueTree node (type);

        for (auto& attribute : attributes)
            node.setProperty (*attribute.name, std::move (attribute.value), nullptr);

        return node;
    }

    bool readValue (char quote, juce::var& value)
    {
        const auto* start = p;

        while (*p != quote && *p != '&' && *p != 0)
            ++p;

        if (*p == 0)
            return false;

        if (*p == quote)
        {
            value = sharedString (start, p);
            ++p;
            return true;
        }

        std::string decoded (start, (size_t) (p - start));

        while (*p != quote)
        {
            if (*p == 0)
                return false;

            if (*p != '&')
            {
                decoded += *p++;
                continue;
            }

            if (! readEntity (decoded))
                return false;
        }

        ++p;
        value = juce::String::fromUTF8 (decoded.data(), (int) decoded.size());
        return true;
    }

    bool readEntity (std::string& out)
    {
        ++p;

        struct Named
        {
            const char* name;
            char character;
        };

        for (const auto& entity : { Named { "amp;", '&' }, Named { "quot;", '"' }, Named { "apos;", '\'' },
                                    Named { "lt;", '<' }, Named { "gt;", '>' } })
        {
            if (startsWithIgnoringCase (p, entity.name))
            {
                p += std::strlen (entity.name);
                out += entity.character;
                return true;
            }
        }

        if (*p != '#')
            return false;

        ++p;
        const bool hex = *p == 'x' || *p == 'X';

        if (hex)
            ++p;

        juce::uint32 code = 0;
        int digits = 0;

        for (; *p != ';'; ++p, ++digits)
        {
            const auto digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *p)
                                   : (*p >= '0' && *p <= '9' ? *p - '0' : -1);

            if (digit < 0 || digits >= (hex ? 6 : 7))
                return false;

            code = code * (hex ? 16u : 10u) + (juce::uint32) digit;
        }

        ++p;

        if (digits == 0 || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;

        SafeXmlFile::appendUtf8 (out, code);
        return true;
    }

    static bool hasName (const juce::Identifier& name, const char* start, size_t length) noexcept
    {
        const auto& text = name.toString();
        return text.getNumBytesAsUTF8() == length && std::memcmp (text.toRawUTF8(), start, length) == 0;
    }

    /** The identifier of an attribute name; it stays where it is for the
        rest of the parse (in the expected shape or the name tables). */
    const juce::Identifier& attributeName (const char* start, const char* end, int index, const StateTreeValues::PropertyView* expected)
    {
        const auto length = (size_t) (end - start);
        const juce::Identifier* name = nullptr;

        if (expected != nullptr && index < expected->size() && hasName (expected->nameAt (index), start, length))
            name = &expected->nameAt (index);
        else if (index < (int) lastElementNames.size() && hasName (*lastElementNames[(size_t) index], start, length))
            name = lastElementNames[(size_t) index];
        else
            name = &identifierFor (start, end);

        nextElementNames.push_back (name);
        return *name;
    }

    const juce::Identifier& identifierFor (const char* start, const char* end)
    {
        const std::string_view name (start, (size_t) (end - start));

        if (const auto known = knownNames.find (name); known != knownNames.end())
            return known->second;

        if (const auto met = metNames.find (name); met != metNames.end())
            return met->second;

        // Past the limit the parse stops at the next check; the name is not
        // pooled.
        if ((int) metNames.size() >= XmlDepthCheck::maxNames)
        {
            static const juce::Identifier placeholder ("_");
            tooManyNames = true;
            return placeholder;
        }

        juce::Identifier identifier (juce::String (start, (size_t) (end - start)));
        const auto* chars = identifier.getCharPointer().getAddress();
        return metNames.emplace (std::string_view (chars, name.size()), identifier).first->second;
    }

    /** Short values repeat all over a state ("0", "100.0", ...): one string
        each, shared by every property that holds it, kept in a small table
        indexed by a hash of the text (a clash simply replaces the entry). */
    juce::String sharedString (const char* start, const char* end)
    {
        const auto length = (size_t) (end - start);

        if (length > maxSharedLength)
            return juce::String::fromUTF8 (start, (int) length);

        juce::uint32 hash = 2166136261u;

        for (auto* c = start; c != end; ++c)
            hash = (hash ^ (juce::uint8) *c) * 16777619u;

        auto& slot = sharedValues[hash & (numSharedSlots - 1)];

        if (slot.length == length && std::memcmp (slot.text.toRawUTF8(), start, length) == 0)
            return slot.text;

        slot.text = juce::String::fromUTF8 (start, (int) length);
        slot.length = length;
        return slot.text;
    }

    struct SharedValue
    {
        juce::String text;
        size_t length = 0;
    };

    static constexpr size_t maxSharedLength = 24;
    static constexpr size_t numSharedSlots = 1024;

    const char* p;
    const std::unordered_map<std::string_view, juce::Identifier>& knownNames;
    const ShapeNode* shape;
    std::unordered_map<std::string_view, juce::Identifier> metNames;
    std::vector<SharedValue> sharedValues { numSharedSlots };
    std::vector<const juce::Identifier*> lastElementNames, nextElementNames;
    int numElements = 0, numAttributes = 0;
    bool tooManyNames = false;
};

//==============================================================================
void StateXmlReader::addKnownNames (const juce::Identifier* names, size_t numNames)
{
    // The pool keeps an identifier's characters for as long as the process
    // runs, so the map's keys can point at them.
    for (size_t i = 0; i < numNames; ++i)
    {
        const auto& name = names[i];
        const auto& text = name.toString();
        knownNames.emplace (std::string_view (text.toRawUTF8(), text.getNumBytesAsUTF8()), name);
    }
}

void StateXmlReader::setExpectedShape (const juce::ValueTree& shape)
{
    // A parent for the root, so that the root finds its counterpart like any element.
    expectedShape = std::make_unique<ShapeNode>();
    expectedShape->children.push_back (makeShapeNode (shape));
}

StateXmlReader::ShapeNode StateXmlReader::makeShapeNode (const juce::ValueTree& tree)
{
    ShapeNode node;
    node.type = tree.getType();

    if (tree.getNumChildren() == 0)
    {
        node.properties = tree;
    }
    else
    {
        node.properties = juce::ValueTree (tree.getType());
        node.properties.copyPropertiesFrom (tree, nullptr);
    }

    for (const auto& child : tree)
        node.children.push_back (makeShapeNode (child));

    return node;
}

bool StateXmlReader::readPlain (const juce::String& text, juce::ValueTree& result) const
{
    Parser parser (text.toRawUTF8(), knownNames, expectedShape.get());
    juce::ValueTree tree;

    if (! parser.parseDocument (tree))
        return false;

    result = tree;
    return true;
}

juce::ValueTree StateXmlReader::read (const juce::String& text) const
{
    juce::ValueTree tree;

    if (readPlain (text, tree))
        return tree;

    if (const auto xml = XmlDepthCheck::parse (text))
    {
        tree = juce::ValueTree::fromXml (*xml);
        removeDuplicateProperties (tree);
    }

    return tree;
}

void StateXmlReader::removeDuplicateProperties (juce::ValueTree tree)
{
    if (! tree.isValid())
        return;

    const StateTreeValues::PropertyView properties (tree);
    const auto numProperties = properties.size();

    if (numProperties > 1)
    {
        std::vector<const void*> names;
        names.reserve ((size_t) numProperties);

        for (int i = 0; i < numProperties; ++i)
            names.push_back (properties.nameAt (i).getCharPointer().getAddress());

        std::sort (names.begin(), names.end());

        if (std::adjacent_find (names.begin(), names.end()) != names.end())
        {
            juce::Array<juce::NamedValueSet::NamedValue> kept;

            for (int i = 0; i < numProperties; ++i)
            {
                const auto& name = properties.nameAt (i);
                bool seen = false;

                for (auto& entry : kept)
                {
                    if (entry.name == name)
                    {
                        entry.value = properties.valueAt (i);
                        seen = true;
                    }
                }

                if (! seen)
                    kept.add ({ name, properties.valueAt (i) });
            }

            tree.removeAllProperties (nullptr);

            for (const auto& entry : kept)
                tree.setProperty (entry.name, entry.value, nullptr);
        }
    }

    for (auto child : tree)
        removeDuplicateProperties (child);
}
