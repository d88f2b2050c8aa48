/*
 * Builds host state chunks in memory or takes them from stored fixtures, loads them into a
 * processor and checks what was kept. Two outcomes are told apart: text nested too deeply is
 * refused whole and leaves the processor as it was, while single values that are not finite, too
 * large or hold control characters are replaced and the rest still loads. Several tests save the
 * restored processor again, because a healed value must also be gone from the next save.
 */
#include "plugin/StateTestSupport.h"
#include "support/MessagePump.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

// Host states made by hand to break the loader, as a stranger's project file
// or shared preset could hold them. Each once crashed the host or left damage
// that every later save carried on.

using namespace StateTestSupport;

namespace
{
// Writes the layout JUCE uses for XML state: a marker, the byte count of the text, the UTF-8 text
// and a closing zero. The count leaves out the zero, so a text of 3 bytes gives a count of 3 and a
// chunk of 4 + 4 + 3 + 1 = 12 bytes.
juce::MemoryBlock chunkOfText (const juce::String& text)
{
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    out.writeInt (0x21324356); // "VC2!"
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    return chunk;
}

// Undoes chunkOfText: skips the 8 header bytes and drops the closing zero, hence the 9. The chunk
// must be at least that long.
juce::String textOf (const juce::MemoryBlock& chunk)
{
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

/** The three ways of hiding end tags from a lexical count, around `levels`
    nested elements: in a quoted value, in a comment, and "/>" in quoted values. */
juce::String hiddenNesting (int form, int levels)
{
    // In form 2 each opening tag carries "/>" inside its quoted value. A plain text search would
    // take the element as closed at once, while a parser goes one level deeper.
    const auto opened = juce::String::repeatedString (form == 2 ? "<a x=\"/>\">" : "<a>", levels);
    const auto closed = juce::String::repeatedString ("</a>", levels);
    const auto hidden = juce::String::repeatedString ("</>", levels);

    // The false end tags stand before the real opening ones, so a running count that believed them
    // would start too low. With 2 levels it would fall from 1 to -1 and climb back only to 1.
    if (form == 0)
        return "<LVQSX2 swing=\"0.5\" x=\"" + hidden + "\">" + opened + closed + "</LVQSX2>";

    if (form == 1)
        return "<LVQSX2 swing=\"0.5\"><!--" + hidden + "-->" + opened + closed + "</LVQSX2>";

    return "<LVQSX2 swing=\"0.5\">" + opened + closed + "</LVQSX2>";
}

/** Whether a saved state holds a number that is not finite as a value. */
bool holdsNonFiniteValue (const juce::MemoryBlock& chunk)
{
    const auto text = textOf (chunk);

    // The quote in front ties the match to the start of a value, so these letters inside a name or
    // a longer text do not count. A text value that begins with them would.
    for (const auto* form : { "=\"nan", "=\"-nan", "=\"inf", "=\"-inf" })
        if (text.containsIgnoreCase (form))
            return true;

    return false;
}

// Replaces numeric attributes throughout the tree and leaves their total in count. The count is
// shared across the recursion, so the five forms keep rotating from one element to the next and do
// not restart at "nan".
void setEveryNumber (juce::XmlElement& element, int& count)
{
    static const char* const nonFinite[] = { "nan", "inf", "-inf", "NaN", "1e999" };

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto value = element.getAttributeValue (i);

        // containsOnly is also true for an empty string, so that case has to be ruled out first.
        if (value.isNotEmpty() && value.containsOnly ("0123456789.-e+"))
            element.setAttribute (element.getAttributeName (i), nonFinite[count++ % 5]);
    }

    for (auto* child : element.getChildIterator())
        setEveryNumber (*child, count);
}
} // namespace

TEST (CraftedState, HiddenDeepNestingLoadsNothing)
{
    std::vector<std::pair<juce::String, juce::MemoryBlock>> chunks;

    for (const auto* name : { "nesting-quoted-end-tags", "nesting-commented-end-tags", "nesting-quoted-empty-tags" })
        chunks.emplace_back (name, Fixtures::load ("crafted-states/" + juce::String (name) + ".chunk.gz"));

    for (int form = 0; form < 3; ++form)
        chunks.emplace_back ("form " + juce::String (form) + " at 2,000,000 levels", chunkOfText (hiddenNesting (form, 2000000)));

    // One processor serves all six chunks. That works because each load must leave it unchanged,
    // which is checked by comparing complete saves.
    Lvqsx2AudioProcessor restored;
    const auto before = chunkOf (restored);

    for (const auto& [what, chunk] : chunks)
    {
        // Guards against a fixture that came back empty, which would also load nothing and let the
        // test pass for the wrong reason.
        ASSERT_GT (chunk.getSize(), 100000u) << what;
        load (restored, chunk);
        EXPECT_EQ (chunkOf (restored), before) << what;
    }
}

TEST (CraftedState, NestingPastTheLimitLoadsNothing)
{
    struct Case
    {
        int depth;
        float swing;
    };

    // 64 levels are the most that load. At 65 the whole state is refused, so even the swing on the
    // root element stays at 0.
    const Case cases[] = { { 63, 0.5f }, { 64, 0.5f }, { 65, 0.0f } };

    for (const auto& c : cases)
    {
        // The root and maintree are two of the levels: a depth of 64 needs 62 nested elements
        // inside them.
        const auto inner = c.depth - 2;
        const auto text = "<LVQSX2 swing=\"0.5\"><maintree>" + juce::String::repeatedString ("<a>", inner)
                          + juce::String::repeatedString ("</a>", inner) + "</maintree></LVQSX2>";

        Lvqsx2AudioProcessor restored;
        load (restored, chunkOfText (text));
        EXPECT_EQ (restored.getParamValue (restored.catalogue.indexOf ("swing")), c.swing) << c.depth;
    }
}

TEST (CraftedState, NonFiniteTreeNumbersAreNotSavedAgain)
{
    Lvqsx2AudioProcessor source;
    makeNonDefaultState (source, 53);
    auto xml = xmlOf (chunkOf (source));
    int count = 0;
    setEveryNumber (*xml, count);
    // Makes sure the replacement reached the bulk of the state; with few numbers changed the
    // checks below would prove little.
    ASSERT_GT (count, 40000);

    Lvqsx2AudioProcessor restored;
    load (restored, chunkOf (*xml));
    const auto saved = chunkOf (restored);
    EXPECT_FALSE (holdsNonFiniteValue (saved));

    // Each healed number is the property's default, in the tree as in its model.
    const auto& names = StateTreeNames::get();
    EXPECT_EQ (restored.mainTree.getProperty (names.stepSliderRandomRange).toString(), "1.0");
    // Compared as text with a freshly created tree, so the healed value must also be written in
    // the same form, "1.0" and not "1".
    EXPECT_EQ (restored.mainTree.getProperty (names.stepSliderRandomRange).toString(),
               LvParamBase::createMainTree().getProperty (names.stepSliderRandomRange).toString());

    // And the state that comes back loads to the same.
    Lvqsx2AudioProcessor again;
    load (again, saved);
    // Saving, loading and saving again must give identical bytes, so healing happens once and does
    // not drift.
    EXPECT_EQ (chunkOf (again), saved);
}

TEST (CraftedState, ALoneNonFiniteTreeNumberIsHealedInEveryForm)
{
    // One such value in an otherwise plain state: the reader notes the texts
    // that could read as non-finite as it goes, and a load that missed one of
    // these forms would keep the value.
    const auto& name = StateTreeNames::get().stepSliderRandomRange;
    Lvqsx2AudioProcessor source;
    const auto plain = textOf (chunkOf (source));
    const auto stored = name.toString() + "=\"1.0\"";
    // The replacement below does nothing when the text is not found, and the loop would then pass
    // on an untouched state.
    ASSERT_TRUE (plain.contains (stored));

    // The digit 1 with 400 zeros looks like an ordinary number but overflows a double, which ends
    // near 1.8e308. The last two forms spell "nan" and "Inf" with a character reference for the
    // first letter, so they show only after XML decoding.
    const juce::String forms[] = { "nan", "-Inf", "1e999", "1" + juce::String::repeatedString ("0", 400), "&#110;an", "&#x49;nf" };

    for (const auto& form : forms)
    {
        Lvqsx2AudioProcessor restored;
        load (restored, chunkOfText (plain.replace (stored, name.toString() + "=\"" + form + "\"")));

        EXPECT_EQ (restored.mainTree.getProperty (name).toString(), "1.0") << form;
        EXPECT_FALSE (holdsNonFiniteValue (chunkOf (restored))) << form;
    }
}

TEST (CraftedState, EveryWrappingOfAStateLoadsAlike)
{
    // The usual chunk is read where it lies; the others take the decoding
    // route, and all must give the same state.
    Lvqsx2AudioProcessor source;
    makeNonDefaultState (source, 31);
    const auto expected = chunkOf (source);
    const auto text = textOf (expected);

    // Takes the chunk by value, so the expected state stays whole. The byte count in the header is
    // left as it was and still fits the text.
    const auto withoutZero = [] (juce::MemoryBlock chunk)
    {
        chunk.setSize (chunk.getSize() - 1);
        return chunk;
    };

    const auto utf16 = [&text]
    {
        juce::MemoryBlock chunk;
        juce::MemoryOutputStream out (chunk, false);
        out.writeInt (0x21324356); // "VC2!"
        const auto numBytes = juce::CharPointer_UTF16::getBytesRequiredFor (text.getCharPointer());
        // Unlike in chunkOfText, the count here includes the text's own two-byte zero, as well as
        // the two bytes of the mark.
        out.writeInt ((int) (2 + numBytes + 2)); // the mark, the text and its zero
        // The mark for little-endian UTF-16; it tells the reader the byte order of the text that
        // follows.
        out.write ("\xff\xfe", 2);
        out.write (text.toUTF16().getAddress(), numBytes);
        out.writeShort (0);
        // The closing zero of the chunk itself, which comes after the text's zero and is not in
        // the count.
        out.writeByte (0);
        return chunk;
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock chunk;
    };

    const Case cases[] = {
        { "as saved", expected },
        { "after a byte order mark", chunkOfText (juce::String::fromUTF8 ("\xef\xbb\xbf") + text) },
        { "without the closing zero", withoutZero (expected) },
        { "in UTF-16", utf16() },
    };

    for (const auto& c : cases)
    {
        Lvqsx2AudioProcessor restored;
        load (restored, c.chunk);
        EXPECT_EQ (chunkOf (restored), expected) << c.what;
    }
}

TEST (CraftedState, NonFiniteAutomationTakesTheDefault)
{
    Lvqsx2AudioProcessor processor;
    // Starting away from the defaults shows that a parameter found at its default was moved there,
    // and not merely left alone.
    makeNonDefaultState (processor, 7);
    const auto& parameters = processor.getParameters();
    // The loop uses one index for both the host's parameter list and the catalogue, so their sizes
    // have to agree.
    ASSERT_EQ (parameters.size(), LvParamBase::numParams);
    const float nonFinite[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity() };

    for (int i = 0; i < LvParamBase::numParams; ++i)
    {
        auto* parameter = parameters[i];
        parameter->setValueNotifyingHost (nonFinite[i % 3]);

        // Checked twice, as the normalised value the host sees and as the plain value the
        // processor uses.
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue()) << processor.catalogue.getID (i);
        EXPECT_FLOAT_EQ (processor.getParamValue (i), processor.catalogue.getDefault (i)) << processor.catalogue.getID (i);
    }

    EXPECT_FALSE (holdsNonFiniteValue (chunkOf (processor)));
}

TEST (CraftedState, HugeStoredIntegersClamp)
{
    Lvqsx2AudioProcessor restored;
    load (restored, Fixtures::load ("crafted-states/huge-integers.chunk"));

    // The two preset properties stop at the limits of int and do not wrap round to the other sign,
    // while trksel comes out as 7.
    EXPECT_EQ ((int) restored.presetInfo.getProperty ("preset_cate"), std::numeric_limits<int>::max());
    EXPECT_EQ ((int) restored.presetInfo.getProperty ("preset_rating"), std::numeric_limits<int>::min());
    EXPECT_EQ (restored.getParamValue (restored.catalogue.indexOf ("trksel")), 7.0f);
    EXPECT_FALSE (restored.globalData.chLock);
}

TEST (CraftedState, ControlCharactersLeavePresetNames)
{
    Lvqsx2AudioProcessor processor;
    // The control character, the tab and the line end go, while the space and the two-byte
    // accented letters stay, which leaves a single space between the words.
    processor.setPresetName (juce::String::fromUTF8 ("\x01Lead\t \xc3\xa9t\xc3\xa9\n"));
    EXPECT_EQ (processor.presetNameValue.toString(), juce::String::fromUTF8 ("Lead \xc3\xa9t\xc3\xa9"));

    load (processor, Fixtures::load ("crafted-states/control-characters-in-name.chunk"));
    // The loaded name reaches presetNameValue through the message loop, so it has to be waited
    // for.
    MessagePump::until ([&] { return processor.presetNameValue.toString() == "Bass line"; });
    EXPECT_EQ (processor.presetNameValue.toString(), "Bass line");

    const auto text = textOf (chunkOf (processor));
    EXPECT_TRUE (text.contains ("presetName=\"Bass line\""));
    // XML does not allow most control characters, so a name that kept one could make the saved
    // text unreadable at the next load.
    EXPECT_NE (juce::parseXML (text), nullptr);
}
