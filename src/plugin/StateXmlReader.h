#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

/** Turns the text of a state element into a value tree: the tree
    juce::ValueTree::fromXml (*juce::parseXML (text)) gives, except that a
    property an element names twice is kept once, at its first place with its
    last value (what setting the properties one by one leaves).

    A state is some 47000 attributes in 1200 elements. The framework's parser
    looks every attribute name up in its identifier pool, builds an XmlElement
    tree and the conversion copies it all again. This reader parses the plain
    form that state writers produce (a declaration, elements, attributes in
    quotes, the five named entities and numeric character references, white
    space between elements) straight into the tree, takes the names it knows
    from a table and shares equal short values. Anything else (comments,
    CDATA, a DTD, text, an unquoted attribute, names outside ASCII, encoded
    binary attributes, a document that ends early) is left to the framework's
    parser, so every text reads exactly as the framework reads it.

    A text whose elements nest deeper than XmlDepthCheck::maxDepth reads as
    nothing, on either path. */
class StateXmlReader
{
public:
    StateXmlReader() = default;

    /** Names the reader will meet often: node types and property names. */
    void addKnownNames (const juce::Identifier* names, size_t numNames);

    /** A tree of the shape states usually have. juce::ValueTree searches a
        node's properties each time one is added, which makes building a node
        quadratic in its number of properties; an element whose counterpart
        here (same place, same type) names the same attributes in the same
        order is made as a copy of the counterpart with the values replaced.
        The reader keeps the tree and never changes it. */
    void setExpectedShape (const juce::ValueTree& shape);

    /** What a read learnt about the values on the way. */
    struct Details
    {
        /** False when no attribute value below the root element can read as
            a number that is not finite: none is long or holds a letter of
            "nan", "inf" or an exponent. */
        bool valuesBelowRootMayBeNonFinite = true;
    };

    /** The tree the text holds; an invalid tree when it holds no element. */
    juce::ValueTree read (const juce::String& text, Details* details = nullptr) const;

    /** The fast path alone: false when the text strays from the plain form. */
    bool readPlain (const juce::String& text, juce::ValueTree& result, Details* details = nullptr) const;

    /** The fast path over UTF-8 bytes that end at a zero, which saves making a
        string of a megabyte first; `text` must be well-formed UTF-8 (see
        SafeXmlFile::wellFormedUtf8Length), as a string's bytes are. */
    bool readPlain (const char* text, juce::ValueTree& result, Details* details = nullptr) const;

    /** Keeps one property of each name on every node, at the place of its
        first occurrence and with the value of its last. */
    static void removeDuplicateProperties (juce::ValueTree tree);

private:
    class Parser;

    /** A name with its text at hand, to compare with the bytes of the document. */
    struct NameText
    {
        const juce::Identifier* name = nullptr;
        const char* text = nullptr;
        size_t length = 0; // 0 for a name that could never match a scanned one
    };

    struct ShapeNode
    {
        juce::Identifier type;
        juce::ValueTree properties; // the node's type and property names, without values or children
        std::vector<juce::Identifier> propertyNames;
        std::vector<NameText> nameTexts; // of propertyNames, in their order
        std::vector<ShapeNode> children;
    };

    static ShapeNode makeShapeNode (const juce::ValueTree& tree);

    std::unordered_map<std::string_view, juce::Identifier> knownNames;
    std::unique_ptr<ShapeNode> expectedShape;

    JUCE_DECLARE_NON_COPYABLE (StateXmlReader)
};
