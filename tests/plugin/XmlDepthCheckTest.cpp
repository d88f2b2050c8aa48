#include "plugin/StateXmlReader.h"
#include "plugin/XmlDepthCheck.h"

#include "support/Fixtures.h"
#include "support/HangGuard.h"

#include <gtest/gtest.h>

#include <string>


namespace
{
juce::String repeated (const char* text, int times)
{
    return juce::String::repeatedString (text, times);
}

/** Elements nested `depth` levels deep, the root included; `inside` goes
    into the start tag of the root. */
juce::String nestedElements (int depth, const juce::String& inside = {})
{
    return "<root" + inside + ">" + repeated ("<a>", depth - 1) + repeated ("</a>", depth - 1) + "</root>";
}

/** The depth of the elements the framework's parser made, text left out. */
int elementDepth (const juce::XmlElement& element)
{
    int deepest = 0;

    for (const auto* child : element.getChildIterator())
        if (! child->isTextElement())
            deepest = juce::jmax (deepest, elementDepth (*child));

    return deepest + 1;
}

/** A root holding elements of up to 1000 attributes, each attribute named
    anew: `count` names in all, "r" and "e" included. */
juce::String manyNames (int count)
{
    std::string text ("<r>");

    for (int first = 0; first < count - 2; first += 1000)
    {
        text += "<e";

        for (int i = first; i < juce::jmin (count - 2, first + 1000); ++i)
            text += " n" + std::to_string (i) + "=\"1\"";

        text += "/>";
    }

    return juce::String (text + "</r>");
}

/** One element of `count` attributes, all named alike. */
juce::String manyAttributes (int count)
{
    return "<r" + repeated (" n=\"1\"", count) + "/>";
}
} // namespace

// The limit holds on both of the reader's paths: its own parser for the plain
// form, and the framework's parser, here reached through a comment.
TEST (XmlDepthCheck, DepthsAroundTheLimit)
{
    struct Case
    {
        int depth;
        bool reads;
    };

    const Case cases[] = { { 63, true }, { 64, true }, { 65, false } };
    StateXmlReader reader;

    for (const auto& c : cases)
    {
        const auto plain = nestedElements (c.depth);
        const auto withComment = "<!-- a comment leaves the text to the framework -->" + plain;
        juce::ValueTree tree;

        EXPECT_EQ (XmlDepthCheck::nestsWithin (plain), c.reads) << c.depth;
        EXPECT_EQ (reader.readPlain (plain, tree), c.reads) << c.depth;
        EXPECT_EQ (reader.read (plain).isValid(), c.reads) << c.depth;
        EXPECT_FALSE (reader.readPlain (withComment, tree)) << c.depth;
        EXPECT_EQ (reader.read (withComment).isValid(), c.reads) << c.depth;
    }
}

// Markup inside a quoted value, a comment, CDATA or a processing instruction
// is no markup: end tags there make no room for deeper nesting.
TEST (XmlDepthCheck, EndTagsThatAreNoneMakeNoRoom)
{
    const juce::String hiddenEndTags[] = {
        " x=\"" + repeated ("</>", 200) + "\"",
        " x='" + repeated ("</a>", 200) + "'",
        "><!--" + repeated ("</a>", 200) + "--",
        "><![CDATA[" + repeated ("</a>", 200) + "]]",
        "><?pi " + repeated ("</a>", 200) + "?",
    };

    for (const auto& hidden : hiddenEndTags)
        EXPECT_FALSE (XmlDepthCheck::nestsWithin (nestedElements (100, hidden))) << hidden.substring (0, 20);

    EXPECT_FALSE (XmlDepthCheck::nestsWithin ("<root>" + repeated ("<a x=\"/>\">", 100) + "</root>"));
}

// Where the framework's parser reads text its own way, the check follows it:
// each text nests exactly as deep as the elements the parser makes.
TEST (XmlDepthCheck, FollowsTheFrameworkParser)
{
    const char* const texts[] = {
        "<a x=\"</></>\"><b><c/></b></a>",
        "<a><!-- </a></a> --><b><c/></b></a>",
        "<a x=\"/>\"><b x='/>'><c/></b></a>",
        "<a><![CDATA[</a></a>]]><b><c/></b></a>",
        "<a><?pi </a> ?><b><c/></b></a>",
        "<a <!-- </a> --> x=\"1\"><b/></a>",
        "<a><b></wrong><c><d/></c></a>",
        "<a>text &amp; more<b>&lt;/b&gt;<c/></b></a>",
        "<a>&<b><c><d/></c></b>;<e/></a>",
        "<a x=\"&unknown\"><b>;\"><c/></a>",
        "<a x=\"&#xzz\"><b/></a>",
        "<a x=\"&#1234567890123\"><b><c/></b></a>",
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ELEMENT a ANY>]><a><b><c/></b></a>",
        "  <?xml version=\"1.0\"?>\r\n<!-- c --><a>\r\n<b>\r\n</b></a>",
    };

    for (const auto* text : texts)
    {
        const auto string = juce::String::fromUTF8 (text);
        const auto xml = juce::parseXML (string);
        ASSERT_NE (xml, nullptr) << text;
        const auto depth = elementDepth (*xml);

        EXPECT_TRUE (XmlDepthCheck::nestsWithin (string, depth)) << text << " (depth " << depth << ")";
        EXPECT_FALSE (XmlDepthCheck::nestsWithin (string, depth - 1)) << text << " (depth " << depth << ")";
    }
}

// What the parser would expand into markup this check does not follow, or
// read past the end of the text for, is refused at any depth.
TEST (XmlDepthCheck, RefusesWhatItCannotFollow)
{
    const char* const texts[] = {
        "<!DOCTYPE a [<!ENTITY e \"<b><b></b></b>\">]><a>&e;</a>",
        "<!DOCTYPE a [<!entity % p \"x\">]><a/>",
        "<a x=\"&#x",
        "<a>&<b x=\"&#xab;</a>",
    };

    for (const auto* text : texts)
        EXPECT_FALSE (XmlDepthCheck::nestsWithin (text)) << text;

    EXPECT_TRUE (XmlDepthCheck::nestsWithin ("<!DOCTYPE a SYSTEM \"a.dtd\"><a/>"));
    EXPECT_EQ (XmlDepthCheck::parse ("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"), nullptr);
    EXPECT_NE (XmlDepthCheck::parse (nestedElements (64)), nullptr);
}

// A processing instruction followed by element text makes the framework's
// parser read the same place for ever; each such text is refused, in a
// number of steps the text's length bounds, and from every file kind.
TEST (XmlDepthCheck, RefusesTextsTheParserNeverFinishes)
{
    juce::StringArray endless { "<r><?\?>E",
                                "<r><?x?>t</r>",
                                "<r>\n  <?x?> <!-- c --> t\n</r>",
                                "<r>text<?x?>t</r>",
                                "<r><?x?>&amp;</r>",
                                "<r>&<a><?\?>E;</r>" };

    for (const auto* fixture : { "unit-pi-then-text.scaletype1", "keymap-pi-then-text.qsx2kmap", "settings-pi-then-text.ini" })
        endless.add (Fixtures::load (juce::String ("hostile/") + fixture).toString());

    const auto chunk = Fixtures::load ("hostile/state-pi-then-text.chunk");
    endless.add (juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9));

    for (const auto& text : endless)
    {
        const auto answer = HangGuard::resultOf<bool> ([text] { return XmlDepthCheck::nestsWithin (text); });
        ASSERT_TRUE (answer.has_value()) << "the check never finished: " << text.substring (0, 60);
        EXPECT_FALSE (*answer) << text.substring (0, 60);
    }

    // Where the parser leaves such an instruction behind, the text reads.
    for (const auto* text : { "<r><?x?><a/></r>", "<r><?x?> </r>", "<r>t<?x?></r>", "<r><!--c-->t</r>", "<r> <?x?>\n<a/>t</r>" })
    {
        EXPECT_TRUE (XmlDepthCheck::nestsWithin (text)) << text;
        EXPECT_NE (juce::parseXML (text), nullptr) << text;
    }
}

// The counts hold on both of the state reader's paths and in the check.
TEST (XmlDepthCheck, CountsAroundTheLimits)
{
    struct Case
    {
        const char* what;
        juce::String text;
        bool reads;
    };

    const auto elements = [] (int count)
    {
        return "<r>" + repeated ("<a/>", count - 1) + "</r>";
    };

    const Case cases[] = {
        { "names at the limit", manyNames (XmlDepthCheck::maxNames), true },
        { "one name more", manyNames (XmlDepthCheck::maxNames + 1), false },
        { "an element's attributes at the limit", manyAttributes (XmlDepthCheck::maxAttributesPerElement), true },
        { "one attribute more", manyAttributes (XmlDepthCheck::maxAttributesPerElement + 1), false },
        { "elements at the limit", elements (XmlDepthCheck::maxElements), true },
        { "one element more", elements (XmlDepthCheck::maxElements + 1), false },
    };

    for (const auto& c : cases)
    {
        const StateXmlReader reader;
        juce::ValueTree tree;

        EXPECT_EQ (XmlDepthCheck::nestsWithin (c.text), c.reads) << c.what;
        EXPECT_EQ (reader.readPlain (c.text, tree), c.reads) << c.what;
        EXPECT_EQ (reader.read (c.text).isValid(), c.reads) << c.what;
        EXPECT_EQ (reader.read ("<!-- framework -->" + c.text).isValid(), c.reads) << c.what;
    }
}
