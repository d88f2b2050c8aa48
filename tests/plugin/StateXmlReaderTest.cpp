/*
 * Checks StateXmlReader against the framework's own XML parser, which serves as the reference
 * throughout. Where readPlain accepts a text, its tree must equal the one frameworkTree builds;
 * where it declines, it must leave its output invalid, and read must still give the framework's
 * result. sameTree does the comparing, and the last test pins down the duplicate rule that
 * frameworkTree itself relies on.
 */
#include "plugin/StateTestSupport.h"
#include "plugin/StateXmlReader.h"

#include <gtest/gtest.h>

namespace
{
/** The framework's reading of a text, with the reader's rule for a property
    named twice. */
juce::ValueTree frameworkTree (const juce::String& text)
{
    // Stays invalid when the text does not parse, so a malformed text compares equal to a reader
    // result that is invalid too.
    juce::ValueTree tree;

    if (const auto xml = juce::parseXML (text))
    {
        tree = juce::ValueTree::fromXml (*xml);
        // fromXml keeps repeated attributes: without this step, the text with three "dup" and one
        // "other" would give four properties here against the reader's two.
        StateXmlReader::removeDuplicateProperties (tree);
    }

    return tree;
}

/** Same nodes, properties in the same order with values of the same text, same children. */
bool sameTree (const juce::ValueTree& a, const juce::ValueTree& b)
{
    if (a.isValid() != b.isValid())
        return false;

    // Both have the same validity by now, so two invalid trees count as equal.
    if (! a.isValid())
        return true;

    // Equal counts let the loops below use one index for both trees.
    if (a.getType() != b.getType() || a.getNumProperties() != b.getNumProperties() || a.getNumChildren() != b.getNumChildren())
        return false;

    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto name = a.getPropertyName (i);

        if (name != b.getPropertyName (i) || a.getProperty (name).toString() != b.getProperty (name).toString())
            return false;
    }

    for (int i = 0; i < a.getNumChildren(); ++i)
        if (! sameTree (a.getChild (i), b.getChild (i)))
            return false;

    return true;
}
} // namespace

TEST (StateXmlReader, PlainTextReadsAsTheFrameworkReadsIt)
{
    const char* const plain[] = {
        "<a/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <LVQSX2 swing=\"0.5\" presetName=\"x\"><maintree/><scale/></LVQSX2>",
        "  \r\n<?xml version=\"1.0\"?>\n\n<a x='1' y = \"2\"z=\"3\">\n  <b/>\t<c></c>\n</a>  trailing",
        "<a v=\"&amp;&quot;&apos;&lt;&gt;&AMP;&Lt;\" w=\"&#233;&#x1F600;&#10;\" raw=\"a<b>c\r\nd\"/>",
        "<a dup=\"1\" other=\"x\" dup=\"2\" dup=\"3\"/>",
        "<a><b></wrong></a>",
        "<a e=\"\"></a>",
        "<a s='say \"hi\"' d=\"it's\" e = '1'/>",
        "<root n=\"caf\xc3\xa9\"/>",
        "<x:y a.b-c_d=\"1\"/>",
    };

    // One reader serves all the texts, so anything a text left behind in it would show in the
    // next.
    StateXmlReader reader;

    for (const auto* text : plain)
    {
        const auto string = juce::String::fromUTF8 (text);
        juce::ValueTree fast;
        EXPECT_TRUE (reader.readPlain (string, fast)) << text;
        EXPECT_TRUE (sameTree (fast, frameworkTree (string))) << text << "\n" << fast.toXmlString();
    }
}

TEST (StateXmlReader, AnythingElseIsLeftToTheFramework)
{
    // Some of these are well-formed but outside the plain form, such as the comment and CDATA;
    // others are malformed, such as the unquoted value.
    const char* const other[] = {
        "",
        "   ",
        "not xml",
        "<a><!-- comment --><b/></a>",
        "<a>text<b/></a>",
        "<a><![CDATA[x]]></a>",
        "<!DOCTYPE a><a/>",
        "<a><?pi x?></a>",
        "<a x=1/>",
        "<a base64:x=\"YWJj\"/>",
        "<a x=\"&unknown;\"/>",
        "<a x=\"&#0;\"/>",
        "<a x=\"&#xD800;\"/>",
        "<a x=\"&#12345678;\"/>",
        "<a x=\"&#;\"/>",
        "<a x=\"unterminated/>",
        "<a><b/>",
        "<a x=\"1\"",
        "<a \xc3\xa9=\"1\"/>",
        "<\xc3\xa9/>",
        "<a x>",
    };

    StateXmlReader reader;

    for (const auto* text : other)
    {
        const auto string = juce::String::fromUTF8 (text);
        juce::ValueTree fast;
        EXPECT_FALSE (reader.readPlain (string, fast)) << text;
        // Holds for late failures too: "<a><b/>" goes wrong only at its end, after a complete
        // child.
        EXPECT_FALSE (fast.isValid()) << text;
        EXPECT_TRUE (sameTree (reader.read (string), frameworkTree (string))) << text;
    }
}

TEST (StateXmlReader, AWholeStateReadsAsTheFrameworkReadsIt)
{
    Lvqsx2AudioProcessor processor;
    StateTestSupport::makeNonDefaultState (processor, 41);
    // Adds a tab, a quote, an ampersand and a non-ASCII letter; it must be set before the chunk is
    // taken.
    processor.mainTree.setProperty ("note", juce::String::fromUTF8 ("tab\there, quote \" & caf\xc3\xa9"), nullptr);
    const auto chunk = StateTestSupport::chunkOf (processor);
    // Skips 8 bytes ahead of the text and one after it: a 100-byte chunk gives 91 bytes of text.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);

    StateXmlReader reader;
    const auto names = StateTreeNames::get().getAllNames();
    reader.addKnownNames (names.data(), names.size());

    juce::ValueTree fast;
    // Calls readPlain, not read, because read would hide a fall back to the framework.
    ASSERT_TRUE (reader.readPlain (text, fast));
    EXPECT_TRUE (sameTree (fast, frameworkTree (text)));
}

TEST (StateXmlReader, DuplicatesKeepTheirFirstPlaceAndLastValue)
{
    juce::ValueTree tree ("a");
    tree.setProperty ("x", 1, nullptr);
    const auto xml = juce::parseXML ("<a x=\"1\" y=\"2\" x=\"3\" z=\"4\" y=\"5\"><b k=\"1\" k=\"2\"/></a>");
    auto converted = juce::ValueTree::fromXml (*xml);
    ASSERT_EQ (converted.getNumProperties(), 5) << "the framework keeps both";

    StateXmlReader::removeDuplicateProperties (converted);
    // x=1 y=2 x=3 z=4 y=5 becomes x=3 y=5 z=4.
    ASSERT_EQ (converted.getNumProperties(), 3);
    EXPECT_EQ (converted.getPropertyName (0).toString(), "x");
    EXPECT_EQ (converted.getProperty ("x").toString(), "3");
    EXPECT_EQ (converted.getPropertyName (1).toString(), "y");
    EXPECT_EQ (converted.getProperty ("y").toString(), "5");
    // The removal reaches child nodes as well as the root.
    EXPECT_EQ (converted.getChild (0).getNumProperties(), 1);
    EXPECT_EQ (converted.getChild (0).getProperty ("k").toString(), "2");
}
