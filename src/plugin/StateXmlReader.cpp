#include "plugin/StateXmlReader.h"

#include "model/StateTreeNames.h"
#include "plugin/SafeXmlFile.h"
#include "plugin/XmlDepthCheck.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace
{
/** The characters the framework's XML parser takes into a name, as far as
    ASCII goes, as a table: a state's 57000 names are scanned or checked by
    their ends one character at a time. */
struct NameChars
{
    constexpr NameChars()
    {
        for (int c = 0; c < 256; ++c)
            isIn[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                      || c == '_' || c == '-' || c == ':' || c == '.';
    }

    bool isIn[256] {};
};

constexpr NameChars nameChars;

inline bool isNameChar (char c) noexcept
{
    return nameChars.isIn[(unsigned char) c];
}

/** Whether `numBytes` bytes at `a` and `b` are equal. Names and shared
    values are a few bytes, which two overlapping words compare without a
    call to the library; only those bytes are read. */
inline bool sameBytes (const char* a, const char* b, size_t numBytes) noexcept
{
    const auto wordsEqual = [a, b, numBytes] (auto word)
    {
        constexpr auto size = sizeof (word);
        decltype (word) x, y, u, v;
        std::memcpy (&x, a, size);
        std::memcpy (&y, b, size);
        std::memcpy (&u, a + numBytes - size, size);
        std::memcpy (&v, b + numBytes - size, size);
        return ((x ^ y) | (u ^ v)) == 0;
    };

    if (numBytes >= 8)
        return numBytes <= 16 ? wordsEqual (juce::uint64()) : std::memcmp (a, b, numBytes) == 0;

    if (numBytes >= 4)
        return wordsEqual (juce::uint32());

    for (size_t i = 0; i < numBytes; ++i)
        if (a[i] != b[i])
            return false;

    return true;
}

/** The characters that end the plain part of an attribute value: its
    quote, the start of a reference, or the end of the text. */
struct ValueStops
{
    constexpr ValueStops()
    {
        inDoubleQuotes['"'] = inSingleQuotes['\''] = true;
        inDoubleQuotes['&'] = inSingleQuotes['&'] = true;
        inDoubleQuotes[0] = inSingleQuotes[0] = true;
    }

    bool inDoubleQuotes[256] {};
    bool inSingleQuotes[256] {};
};

constexpr ValueStops valueStops;

inline bool isSpace (char c) noexcept
{
    return c == ' ' || ((unsigned char) c - 9u) <= 4u;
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
        juce::String value;
    };

    Parser (const char* text, const std::unordered_map<std::string_view, juce::Identifier>& names, const ShapeNode* shapeRoot)
        : p (text), end (text + std::strlen (text)), knownNames (names), shape (shapeRoot)
    {
    }

    bool parseDocument (juce::ValueTree& result)
    {
        skipSpace();

        if (std::strncmp (p, "<?xml", 5) == 0)
        {
            const auto* declarationEnd = std::strstr (p, "?>");

            if (declarationEnd == nullptr)
                return false;

            p = declarationEnd + 2;
            skipSpace();
        }

        return *p == '<' && parseElement (result, nullptr, shape, 0, 1);
    }

    /** Whether a value below the root may read as a non-finite number. */
    bool mayHoldNonFiniteBelowRoot() const noexcept { return nonFiniteCandidateBelowRoot; }

private:
    void skipSpace() noexcept
    {
        while (isSpace (*p))
            ++p;
    }

    /** `parentShape` is the counterpart of the element's parent, whose
        children hold this element's counterpart, at `index` if it is in its
        place. The root is at `depth` 1; an element deeper than the limit
        ends the parse, which recurses once per level.

        The node joins `parent` (when there is one) before its own children
        are read: a node added to a parent tells its whole subtree of the
        move, so adding it once its children were there would walk each
        subtree again at every level above it. */
    bool parseElement (juce::ValueTree& result, juce::ValueTree* parent, const ShapeNode* parentShape, size_t index, int depth)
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
        // tried before the name tables, compared with the text as it stands.
        const auto* expectedNames = counterpart != nullptr ? &counterpart->nameTexts : nullptr;
        const bool belowRoot = depth > 1;

        nextElementNames.clear();
        attributes.clear();
        bool hasChildren = false;

        // While the attributes name the counterpart's properties in order,
        // their values go straight into a copy of it, which becomes the node.
        DirectNode direct (counterpart);

        for (size_t position = 0;; ++position)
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

            NameText name;

            if (expectedNames != nullptr && position < expectedNames->size() && startsWithName ((*expectedNames)[position]))
                name = (*expectedNames)[position];
            else if (position < lastElementNames.size() && startsWithName (lastElementNames[position]))
                name = lastElementNames[position];

            if (name.name != nullptr)
            {
                p += name.length;
            }
            else
            {
                const auto* nameStart = p;

                while (isNameChar (*p))
                    ++p;

                if (p == nameStart || (*nameStart == 'b' && p - nameStart >= 7 && std::strncmp (nameStart, "base64:", 7) == 0))
                    return false;

                name = { &identifierFor (nameStart, p), nameStart, (size_t) (p - nameStart) };
            }

            // Writers put nothing between a name, its '=' and the quote:
            // white space there is looked for only where it is.
            if (*p != '=')
            {
                skipSpace();

                if (*p != '=')
                    return false;
            }

            ++p;

            if (isSpace (*p))
                skipSpace();

            const auto quote = *p;

            if (quote != '"' && quote != '\'')
                return false;

            ++p;
            bool mayBeNonFinite = false;
            const auto* value = readValue (quote, mayBeNonFinite);

            if (value == nullptr || ++numAttributes > XmlDepthCheck::maxAttributes
                || (int) position >= XmlDepthCheck::maxAttributesPerElement)
                return false;

            nonFiniteCandidateBelowRoot = nonFiniteCandidateBelowRoot || (belowRoot && mayBeNonFinite);
            nextElementNames.push_back (name);

            if (direct.isActive() && ! direct.take (position, *name.name, *value))
                direct.handOver (attributes);

            if (! direct.isActive())
                attributes.push_back ({ name.name, *value });
        }

        if (tooManyNames)
            return false;

        lastElementNames.swap (nextElementNames);

        if (direct.isActive() && ! direct.isComplete())
            direct.handOver (attributes);

        auto node = direct.isActive() ? direct.release() : makeNode (type);

        if (parent != nullptr)
            parent->appendChild (node, nullptr);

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

                if (! parseElement (child, &node, counterpart, childIndex, depth + 1))
                    return false;
            }
        }

        result = node;
        return true;
    }

    /** Whether the text at p is the name, ending where a scan of name
        characters would end it. */
    bool startsWithName (const NameText& name) const noexcept
    {
        // The text ends in a zero at `end`, so p[length] can be read.
        return name.length > 0 && (size_t) (end - p) >= name.length
               && sameBytes (p, name.text, name.length) && ! isNameChar (p[name.length]);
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

    /** A node of the attributes read; they are taken and the list is left empty. */
    juce::ValueTree makeNode (const juce::Identifier& type)
    {
        juce::ValueTree node (type);

        for (auto& attribute : attributes)
            node.setProperty (*attribute.name, std::move (attribute.value), nullptr);

        attributes.clear();
        return node;
    }

    /** A letter of "nan", "inf" or an exponent, or more characters than a
        finite number needs: what readNumber might read as non-finite. */
    static bool mayReadAsNonFinite (const char* start, size_t length) noexcept
    {
        if (length > 300)
            return true;

        for (size_t i = 0; i < length; ++i)
        {
            switch (start[i])
            {
                case 'n': case 'N': case 'i': case 'I': case 'e': case 'E':
                    return true;
                default:
                    break;
            }
        }

        return false;
    }

    /** The value's text: a shared one, or the reader's scratch text, which
        the next value replaces; nullptr where the value is malformed. */
    const juce::String* readValue (char quote, bool& mayBeNonFinite)
    {
        const auto* start = p;
        juce::uint32 hash = hashStart;
        const auto& stops = quote == '"' ? valueStops.inDoubleQuotes : valueStops.inSingleQuotes;

        // The hash of the text for the table of shared values comes with the
        // scan, which a table stops at the quote, a reference or the end.
        while (! stops[(juce::uint8) *p])
            hash = (hash ^ (juce::uint8) *p++) * hashFactor;

        if (*p == 0)
            return nullptr;

        if (*p == quote)
        {
            const auto* value = &sharedString (start, p, hash, mayBeNonFinite);
            ++p;
            return value;
        }

        mayBeNonFinite = true;
        return readValueWithReferences (quote, start);
    }

    /** readValue for a value with an entity or character reference from
        `start` on; kept apart, so that reading a plain value needs no room
        for the text being decoded. A character reference can spell any
        letter: such a value is not looked into. */
    const juce::String* readValueWithReferences (char quote, const char* start)
    {
        std::string decoded (start, (size_t) (p - start));

        while (*p != quote)
        {
            if (*p == 0)
                return nullptr;

            if (*p != '&')
            {
                decoded += *p++;
                continue;
            }

            if (! readEntity (decoded))
                return nullptr;
        }

        ++p;
        scratch = juce::String::fromUTF8 (decoded.data(), (int) decoded.size());
        return &scratch;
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

    const juce::Identifier& identifierFor (const char* start, const char* nameEnd)
    {
        const std::string_view name (start, (size_t) (nameEnd - start));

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

        juce::Identifier identifier (juce::String (start, (size_t) (nameEnd - start)));
        const auto* chars = identifier.getCharPointer().getAddress();
        return metNames.emplace (std::string_view (chars, name.size()), identifier).first->second;
    }

    /** Short values repeat all over a state ("0", "100.0", ...): one string
        each, shared by every property that holds it, kept in a small table
        indexed by `hash`, the text's (a clash simply replaces the entry). */
    const juce::String& sharedString (const char* start, const char* valueEnd, juce::uint32 hash, bool& mayBeNonFinite)
    {
        const auto length = (size_t) (valueEnd - start);

        if (length > maxSharedLength)
        {
            mayBeNonFinite = mayReadAsNonFinite (start, length);
            scratch = juce::String::fromUTF8 (start, (int) length);
            return scratch;
        }

        auto& slot = sharedValues[hash & (numSharedSlots - 1)];

        if (slot.length == length && sameBytes (slot.bytes, start, length))
        {
            mayBeNonFinite = slot.mayBeNonFinite;
            return slot.text;
        }

        slot.text = juce::String::fromUTF8 (start, (int) length);
        slot.bytes = slot.text.toRawUTF8();
        slot.length = length;
        slot.mayBeNonFinite = mayReadAsNonFinite (start, length);
        mayBeNonFinite = slot.mayBeNonFinite;
        return slot.text;
    }

    /** A node made as a copy of an element's counterpart in the expected
        shape, taking the values of the attributes that name the counterpart's
        properties in its order. Once one does not, the values taken so far
        are handed over to the attribute list and the element is built as any
        other. */
    class DirectNode
    {
    public:
        explicit DirectNode (const ShapeNode* shapeNode)
            : counterpart (shapeNode)
        {
            if (counterpart != nullptr)
            {
                node = counterpart->properties.createCopy();
                values.emplace (node);
            }
        }

        bool isActive() const noexcept { return counterpart != nullptr; }
        bool isComplete() const noexcept { return numTaken == counterpart->propertyNames.size(); }

        /** Whether the attribute at `position` was taken. The copy is new and
            no one else holds or listens to it, so its values can be set
            where they lie. */
        bool take (size_t position, const juce::Identifier& name, const juce::String& value)
        {
            if (position != numTaken || position >= counterpart->propertyNames.size()
                || counterpart->propertyNames[position] != name)
                return false;

            const_cast<juce::var&> (values->valueAt ((int) position)) = value;
            ++numTaken;
            return true;
        }

        /** Ends the direct building: the values taken go to `attributes`. */
        void handOver (std::vector<Attribute>& attributes)
        {
            for (size_t i = 0; i < numTaken; ++i)
                attributes.push_back ({ &counterpart->propertyNames[i], values->valueAt ((int) i).toString() });

            counterpart = nullptr;
        }

        juce::ValueTree release()
        {
            values.reset();
            return std::move (node);
        }

    private:
        const ShapeNode* counterpart;
        juce::ValueTree node;
        std::optional<StateTreeValues::PropertyView> values;
        size_t numTaken = 0;
    };

    struct SharedValue
    {
        juce::String text;
        const char* bytes = nullptr; // the text's
        size_t length = 0;
        bool mayBeNonFinite = false;
    };

    static constexpr juce::uint32 hashStart = 2166136261u, hashFactor = 16777619u;
    static constexpr size_t maxSharedLength = 24;
    static constexpr size_t numSharedSlots = 1024;

    const char* p;
    const char* const end;
    const std::unordered_map<std::string_view, juce::Identifier>& knownNames;
    const ShapeNode* shape;
    std::unordered_map<std::string_view, juce::Identifier> metNames;
    std::vector<SharedValue> sharedValues { numSharedSlots };
    std::vector<NameText> lastElementNames, nextElementNames;
    std::vector<Attribute> attributes;
    juce::String scratch;
    int numElements = 0, numAttributes = 0;
    bool tooManyNames = false, nonFiniteCandidateBelowRoot = false;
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

    // Every value of a copy of this node is replaced by the one read, so the
    // node holds no values: a copy of an empty value costs nothing, where a
    // copy of a text takes its count up and the replacement takes it down.
    if (tree.getNumChildren() == 0)
    {
        node.properties = tree.createCopy();
    }
    else
    {
        node.properties = juce::ValueTree (tree.getType());
        node.properties.copyPropertiesFrom (tree, nullptr);
    }

    const StateTreeValues::PropertyView blank (node.properties);

    for (int i = 0; i < blank.size(); ++i)
        const_cast<juce::var&> (blank.valueAt (i)) = juce::var();

    for (int i = 0; i < tree.getNumProperties(); ++i)
        node.propertyNames.push_back (tree.getPropertyName (i));

    // A name with a character a scan of names stops at never matches.
    for (const auto& name : node.propertyNames)
    {
        const auto& text = name.toString();
        const auto* chars = text.toRawUTF8();
        const auto length = std::strlen (chars);
        const bool scannable = std::all_of (chars, chars + length, isNameChar);
        node.nameTexts.push_back ({ &name, chars, scannable ? length : 0 });
    }

    // The names' texts point into the lists above, which must not move.
    node.children.reserve ((size_t) tree.getNumChildren());

    for (const auto& child : tree)
        node.children.push_back (makeShapeNode (child));

    return node;
}

bool StateXmlReader::readPlain (const juce::String& text, juce::ValueTree& result, Details* details) const
{
    return readPlain (text.toRawUTF8(), result, details);
}

bool StateXmlReader::readPlain (const char* text, juce::ValueTree& result, Details* details) const
{
    Parser parser (text, knownNames, expectedShape.get());
    juce::ValueTree tree;

    if (! parser.parseDocument (tree))
        return false;

    result = tree;

    if (details != nullptr)
        details->valuesBelowRootMayBeNonFinite = parser.mayHoldNonFiniteBelowRoot();

    return true;
}

juce::ValueTree StateXmlReader::read (const juce::String& text, Details* details) const
{
    juce::ValueTree tree;

    if (details != nullptr)
        *details = {};

    if (readPlain (text, tree, details))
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
