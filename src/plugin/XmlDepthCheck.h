#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Which XML from outside the plug-in the framework's parser may read: host
    states, preset and unit files, key maps, the settings file. The framework's
    XML parser recurses once per level, so a text that nests deep enough runs
    the host out of stack; our own states nest six elements deep. It loops for
    ever on some texts, and it slows down with the square of the number of
    attribute names. Everything that parses such text with the framework asks
    this check first.

    The counts are well above what the plug-in writes, whose names are fixed
    (a state is some 1200 elements and 56000 attributes in under 1 MB of text,
    using about 10000 distinct names, with at most about 1000 attributes on
    one element), and far below what makes a load take seconds: every
    distinct name goes into the framework's sorted identifier pool, one
    insertion each, and a tree node searches its properties for each one
    added, which grows with the square of an element's attributes. */
namespace XmlDepthCheck
{
    /** The deepest element a text from outside may hold, the root being at depth 1. */
    constexpr int maxDepth = 64;

    /** The most elements (text and CDATA blocks included) a text may make. */
    constexpr int maxElements = 200000;

    /** The most attributes a text may hold, all elements together. */
    constexpr int maxAttributes = 1000000;

    /** The most attributes one element may hold. */
    constexpr int maxAttributesPerElement = 8192;

    /** The most distinct element and attribute names a text may use. */
    constexpr int maxNames = 32768;

    /** Whether juce::parseXML can read the text to its end without going
        deeper than `limit` elements and within the counts above.

        The text is followed the way that parser reads it, without recursion
        and without building anything: tag and attribute names, quoted values
        with their entities, comments and processing instructions wherever it
        skips white space, CDATA, end tags, the document type declaration, and
        the markup it reads out of an unknown entity in element text. So
        markup-like text inside a quoted value or a comment counts for
        nothing, and no end tag hidden there can make room for deeper nesting.

        Refused as well, at any depth: a document type declaration that
        declares entities (the parser expands those into markup this check
        does not follow, and one entity can expand into thousands), and a
        character reference cut off by the end of the text, which the parser
        reads past, and a text on which the parser would never finish (a
        processing instruction followed by element text makes it read the
        same place again and again). The check itself takes a number of
        steps bounded by the length of the text. */
    bool nestsWithin (const juce::String& text, int limit = maxDepth);

    /** juce::parseXML for text that passes nestsWithin; nullptr otherwise. */
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int limit = maxDepth);
} // namespace XmlDepthCheck
