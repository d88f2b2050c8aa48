#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** How deeply XML from outside the plug-in may nest: host states, preset and
    unit files. The framework's XML parser recurses once per level, so a text
    that nests deep enough runs the host out of stack; our own states nest six
    elements deep. Everything that parses such text with the framework asks
    this check first. */
namespace XmlDepthCheck
{
    /** The deepest element a text from outside may hold, the root being at depth 1. */
    constexpr int maxDepth = 64;

    /** Whether juce::parseXML can read the text without going deeper than
        `limit` elements.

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
        reads past. */
    bool nestsWithin (const juce::String& text, int limit = maxDepth);

    /** juce::parseXML for text that passes nestsWithin; nullptr otherwise. */
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int limit = maxDepth);
} // namespace XmlDepthCheck
