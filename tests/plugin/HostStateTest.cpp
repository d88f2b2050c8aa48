/*
 * Checks how the processor saves its state to a chunk for the host and takes one back. A chunk is
 * an eight-byte header, XML text with attributes for the parameters and child elements for the
 * trees, and a closing zero byte. Most tests save one processor, often edit the XML, load the
 * result into a second processor and compare parameters, records, trees or the newly saved bytes.
 * A load acts at once on the data, but its loading window and the editor's commands end through
 * timers, so tests that look at those pump messages first. Bad input must leave the state as it
 * was.
 */
#include "plugin/StateTestSupport.h"
#include "support/Fixtures.h"
#include "support/HangGuard.h"
#include "support/MessagePump.h"
#include "support/Settled.h"

#include <gtest/gtest.h>

using namespace StateTestSupport;

namespace
{
// Skips the eight header bytes and leaves out the closing zero: 9 bytes in total, so a chunk of
// 109 bytes gives 100 bytes of text. The chunk must have at least 9 bytes.
juce::String chunkText (const juce::MemoryBlock& chunk)
{
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

// Counts the element itself and everything below it, so an element without children gives 1.
int countElements (const juce::XmlElement& element)
{
    int count = 1;

    for (auto* child : element.getChildIterator())
        count += countElements (*child);

    return count;
}

/** A saved state with one change made to its element. */
juce::MemoryBlock edited (const juce::MemoryBlock& chunk, const std::function<void (juce::XmlElement&)>& edit)
{
    // The chunk is decoded and built anew rather than patched, so the length in the header fits
    // the edited text. It must hold readable XML, as the result is used without a null check.
    auto xml = xmlOf (chunk);
    edit (*xml);
    return chunkOf (*xml);
}

// Records the commands the processor sends to its editor, in order of arrival. The callback keeps
// this object's address, so the log must stay in place for as long as commands can come; the tests
// declare it after its processor.
struct EditorCommandLog
{
    explicit EditorCommandLog (Lvqsx2AudioProcessor& processor)
    {
        processor.onEditorCommand = [this] (int command) { commands.add (command); };
    }

    juce::Array<int> commands;
};

/** Lets a load finish: its 300 ms window closes and the editor's commands
    arrive, however late a loaded machine runs the timers. */
void settle (Lvqsx2AudioProcessor& processor, const EditorCommandLog& log, int expectedCommands)
{
    // expectedCommands is a minimum for the wait. The extra 50 ms lets surplus commands arrive as
    // well, so that the callers' exact comparisons catch them.
    MessagePump::until ([&] { return ! processor.stateLoading.load() && log.commands.size() >= expectedCommands; });
    pumpMessages (50);
}
} // namespace

TEST (HostState, AFreshChunkHasTheFixedFormat)
{
    Lvqsx2AudioProcessor processor;
    const auto chunk = chunkOf (processor);
    const auto* bytes = static_cast<const char*> (chunk.getData());

    // Has to be an ASSERT: the reads below need the eight header bytes and the closing zero to
    // exist.
    ASSERT_GT (chunk.getSize(), 9u);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The length is little-endian and counts the text alone, without the eight header bytes and
    // the closing zero.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), chunk.getSize() - 9);
    EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

    const auto text = chunkText (chunk);
    // The version is 1.2 held as a float and written as a double, hence the digits after it.
    // Attribute order is part of the format, so the text is compared literally.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <LVQSX2 pluginVersion=\"1.200000047683716\" "
                                  "presetName=\"Preset\" preset_author=\"\" preset_cate=\"100000\" preset_rating=\"400003\" "
                                  "midiport=\"\" chlock=\"0\" trksel=\"0.0\" swing=\"0.0\" humanize=\"0.0\" "))
        << text.substring (0, 300);
    EXPECT_TRUE (text.endsWith ("</LVQSX2>"));
    EXPECT_FALSE (text.containsChar ('\n'));

    const auto xml = xmlOf (chunk);
    ASSERT_NE (xml, nullptr);
    // The seven are the attributes from pluginVersion to chlock; the parameters follow them in
    // index order, so trksel is attribute 7 and swing attribute 8.
    ASSERT_EQ (xml->getNumAttributes(), 7 + LvParamBase::numParams);

    for (int i = 0; i < LvParamBase::numParams; ++i)
        ASSERT_EQ (xml->getAttributeName (7 + i), processor.paramIDs[i]) << i;

    EXPECT_EQ (xml->getStringAttribute ("hostsync"), "1.0");
    EXPECT_EQ (xml->getStringAttribute ("trk1_note"), "36.0");

    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "maintree");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "scale");
    // The count includes the maintree element itself, so 1210 elements lie below it.
    EXPECT_EQ (countElements (*xml->getChildElement (0)), 1211);
    EXPECT_EQ (xml->getChildElement (1)->getNumAttributes(), 14);
}

TEST (HostState, TheFastWriterGivesTheFrameworksBytes)
{
    // The chunk is written straight from the trees; the framework's own path
    // (tree to XmlElement, the models' XML writers, XmlElement to text) must
    // give the same bytes, for fresh, edited and odd trees alike.
    const std::function<void (Lvqsx2AudioProcessor&)> setups[] = {
        [] (Lvqsx2AudioProcessor&) {},
        [] (Lvqsx2AudioProcessor& p) { makeNonDefaultState (p, 7); },
        [] (Lvqsx2AudioProcessor& p)
        {
            // Builds a tree that normal use would hardly give: properties and nodes missing, a
            // node inserted in front of its siblings, text that needs escaping, binary data and
            // numbers that are awkward to print.
            const auto& names = StateTreeNames::get();
            auto snapshot = p.mainTree.getChild (1).getChild (3);
            snapshot.removeProperty (names.gridProperty[1][0], nullptr);
            snapshot.removeProperty (names.gridProperty[1][StateTreeNames::gridStepIndex (2, StateTreeNames::gateCode, 5)], nullptr);
            snapshot.setProperty ("extra", juce::String::fromUTF8 ("x\ty\r\n\xc3\xa9"), nullptr);
            p.mainTree.getChild (4).setProperty (names.snapshotNode[0], 1.0e-7, nullptr);
            // Inserted at position 0, it moves the other children up by one, so a writer that took
            // a node's position for its identity would give other bytes.
            p.mainTree.getChild (5).addChild (juce::ValueTree (names.snapshotNode[2]), 0, nullptr);
            p.mainTree.getChildWithName (names.chainerNode).getChild (6).removeChild (2, nullptr);
            p.mainTree.getChildWithName (names.stepModeNode).getChild (0).getChild (0).getChild (4).removeAllProperties (nullptr);
            p.mainTree.setProperty ("blob", juce::var (juce::MemoryBlock ("abc", 3)), nullptr);
            p.mainTree.setProperty ("big", 123456789.0, nullptr);
            p.mainTree.setProperty ("negative", -0.0, nullptr);
            // Changes the record and not the tree, so both writers must make the same choice where
            // the two differ.
            p.gridData.tracks[1].snapshots[3].blocks[2].velocity[4] = 0.1f;
            p.setPresetName (juce::String::fromUTF8 ("Caf\xc3\xa9 & <friends>"));
        },
    };

    for (const auto& setup : setups)
    {
        // A new processor for each setup keeps the edits of one from reaching the next.
        Lvqsx2AudioProcessor processor;
        setup (processor);
        const auto fast = chunkOf (processor);
        const auto framework = frameworkChunkOf (processor);
        EXPECT_EQ (fast, framework) << chunkText (fast).substring (0, 200);
    }
}

TEST (HostState, ASavedStateComesBackInAFreshInstance)
{
    Lvqsx2AudioProcessor source;
    makeNonDefaultState (source, 3);
    // Set after the random state, so that the two checks by value have known numbers to compare
    // with.
    source.setParamValue (source.catalogue.indexOf ("trk1_note"), 50.0f);
    source.setParamValue (source.catalogue.indexOf ("swing"), 0.25f);
    const auto chunk = chunkOf (source);

    Lvqsx2AudioProcessor restored;
    load (restored, chunk);

    EXPECT_EQ (restored.getParamValue (restored.catalogue.indexOf ("trk1_note")), 50.0f);
    EXPECT_EQ (restored.getParamValue (restored.catalogue.indexOf ("swing")), 0.25f);
    EXPECT_EQ (parameterValues (restored), parameterValues (source));
    EXPECT_EQ (recordFields (restored), recordFields (source)) << firstDifference (recordFields (restored), recordFields (source));
    EXPECT_EQ (restored.presetNameValue.toString(), "Round trip");
    EXPECT_EQ (restored.presetInfo.getProperty ("preset_name").toString(), "Round trip");
    EXPECT_EQ ((int) restored.presetInfo.getProperty ("preset_cate"), 100004);
    EXPECT_EQ (restored.presetInfo.getProperty ("preset_author").toString(), "Tester");
    EXPECT_TRUE (restored.scaleTree.isEquivalentTo (source.scaleTree)) << restored.scaleTree.toXmlString();
    // Quotes, an ampersand and angle brackets must be escaped on saving and come back unchanged on
    // loading.
    EXPECT_EQ (restored.mainTree.getChild (2).getProperty ("in").toString(), "Bass & \"Lead\" <1>");

    // Get, set, get: the same bytes.
    EXPECT_EQ (chunkOf (restored), chunk);
}

TEST (HostState, ARestoredTreeStaysTheSameObject)
{
    Lvqsx2AudioProcessor source;
    makeNonDefaultState (source, 5);

    Lvqsx2AudioProcessor restored;
    // Handles taken before the load, as a listener or a panel might hold them. They must go on
    // showing the live data afterwards.
    auto heldMain = restored.mainTree;
    auto heldScale = restored.scaleTree;
    load (restored, chunkOf (source));

    // ValueTree's == asks whether both handles refer to the same object, not whether the contents
    // match, so a load that swapped in a new tree would fail.
    EXPECT_TRUE (heldMain == restored.mainTree);
    EXPECT_TRUE (heldScale == restored.scaleTree);
    EXPECT_EQ (heldMain.getNumChildren(), 10);
    EXPECT_EQ (heldMain.getChild (0).getChild (0).getProperty ("tk1_mcr").toString(),
               juce::String ((int) source.gridData.tracks[0].snapshots[0].masterChainer));
}

TEST (HostState, MissingAttributesTakeTheirDefaults)
{
    Lvqsx2AudioProcessor source;
    const auto trk3Note = source.catalogue.indexOf ("trk3_note");
    source.setParamValue (trk3Note, 70.0f);
    source.setPresetName ("Named");
    const auto chunk = chunkOf (source);

    Lvqsx2AudioProcessor restored;
    // 90 differs from both the stored 70 and the default 40, so the check can tell a default from
    // a value left alone or loaded.
    restored.setParamValue (trk3Note, 90.0f);
    load (restored, edited (chunk, [] (auto& xml)
    {
        xml.removeAttribute ("trk3_note");
        xml.removeAttribute ("presetName");
        xml.removeAttribute ("preset_cate");
    }));

    EXPECT_EQ (restored.getParamValue (trk3Note), 40.0f);
    EXPECT_EQ (restored.presetNameValue.toString(), "--------");
    EXPECT_EQ ((int) restored.presetInfo.getProperty ("preset_cate"), 100000);
}

TEST (HostState, TheRootTagIsMatchedIgnoringCase)
{
    Lvqsx2AudioProcessor source;
    // Parameter 1 is swing, the second in the attribute order; its default is 0, so 0.5 can only
    // come from the chunk.
    source.setParamValue (1, 0.5f);
    const auto chunk = chunkOf (source);

    Lvqsx2AudioProcessor restored;
    load (restored, edited (chunk, [] (auto& xml) { xml.setTagName ("lvqsx2"); }));
    EXPECT_EQ (restored.getParamValue (1), 0.5f);
}

TEST (HostState, AnotherTagLoadsNothingButClosesTheWindowAndRefreshes)
{
    Lvqsx2AudioProcessor source;
    source.setParamValue (1, 0.5f);
    source.setPresetName ("Other");
    const auto chunk = edited (chunkOf (source), [] (auto& xml) { xml.setTagName ("SOMETHINGELSE"); });

    Lvqsx2AudioProcessor restored;
    EditorCommandLog log (restored);
    const auto before = chunkOf (restored);
    load (restored, chunk);

    // The data is a well-formed chunk, so it counts as the first load although its tag is unknown.
    // Data that is no chunk leaves this window open, as a later test shows.
    EXPECT_FALSE (restored.firstLoadWindow.load());
    EXPECT_EQ (restored.getParamValue (1), 0.0f);
    EXPECT_EQ (chunkOf (restored), before);

    settle (restored, log, 2);
    EXPECT_EQ (log.commands, juce::Array<int> ({ 1000, 6000 }));
    EXPECT_FALSE (restored.stateLoading.load());
}

TEST (HostState, EveryLoadRefreshesTheEditorAndOnlyTheFirstSetsThePort)
{
    Lvqsx2AudioProcessor source;
    source.globalData.midiPortName = "Port A";
    source.globalData.chLock = true;
    // Each chunk is saved before the next change, so the first carries Port A and the second Port
    // B, both with the channel lock on.
    const auto first = chunkOf (source);
    source.globalData.midiPortName = "Port B";
    const auto second = chunkOf (source);

    Lvqsx2AudioProcessor restored;
    EditorCommandLog log (restored);
    load (restored, first);
    // The load has returned but its window is still open; a timer closes it later, which is why
    // settle has to pump messages.
    EXPECT_TRUE (restored.stateLoading.load());
    settle (restored, log, 3);

    EXPECT_EQ (restored.globalData.midiPortName, "Port A");
    EXPECT_TRUE (restored.globalData.midiPortSet);
    EXPECT_TRUE (restored.globalData.chLock);
    EXPECT_FALSE (restored.stateLoading.load());
    // Sorted because the test fixes which commands come, not their order. 5000 comes with the
    // first load, the one that sets the port, and is missing after the second.
    log.commands.sort();
    EXPECT_EQ (log.commands, juce::Array<int> ({ 1000, 5000, 6000 }));

    log.commands.clear();
    load (restored, second);
    settle (restored, log, 2);
    EXPECT_EQ (restored.globalData.midiPortName, "Port A") << "the port comes only from the first load";
    log.commands.sort();
    EXPECT_EQ (log.commands, juce::Array<int> ({ 1000, 6000 }));
}

TEST (HostState, TheChannelLockKeepsTheChannelsTheParametersHold)
{
    Lvqsx2AudioProcessor source;
    const auto trk2Channel = source.catalogue.indexOf ("trk2_ch");
    source.setParamValue (trk2Channel, 9.0f);
    // The lock is saved in the chunk and takes effect in the same load that brings it, so the
    // stored channel 9 must not get through.
    source.globalData.chLock = true;
    const auto chunk = chunkOf (source);

    Lvqsx2AudioProcessor restored;
    // Set just now: the parameter tree's copy of the value has not caught up.
    restored.setParamValue (trk2Channel, 4.0f);
    load (restored, chunk);

    EXPECT_TRUE (restored.globalData.chLock);
    EXPECT_EQ (restored.getParamValue (trk2Channel), 4.0f);
    // The record counts channels from 1, so parameter value 4 becomes channel 5.
    EXPECT_EQ ((int) restored.globalData.channel[1], 5);

    // Without the lock the stored channel comes in.
    Lvqsx2AudioProcessor unlocked;
    unlocked.setParamValue (trk2Channel, 4.0f);
    load (unlocked, edited (chunk, [] (auto& xml) { xml.setAttribute ("chlock", 0); }));
    EXPECT_EQ (unlocked.getParamValue (trk2Channel), 9.0f);
}

TEST (HostState, SavingDuringALoadKeepsTheLoadWindowOpen)
{
    Lvqsx2AudioProcessor processor;
    // Loading its own state changes no values but opens the loading window the rest of the test
    // needs.
    load (processor, chunkOf (processor));
    ASSERT_TRUE (processor.stateLoading.load());

    // The result is dropped on purpose: what matters is that saving does not end the window.
    chunkOf (processor);
    EXPECT_TRUE (processor.stateLoading.load());

    // Once the trees are in place an edit inside the window reaches its model
    // (the panels reload well before the window ends), but marks nothing.
    processor.setPresetName ("Song");
    const auto& names = StateTreeNames::get();
    processor.mainTree.getChild (0).getChild (0).setProperty (names.gridProperty[0][StateTreeNames::gridStepIndex (0, StateTreeNames::velocityCode, 0)], 12.0, nullptr);
    EXPECT_EQ ((float) processor.gridData.tracks[0].snapshots[0].blocks[0].velocity[0], 12.0f);

    // A mark would land 300 ms after the edit: the window ends first, then no mark is left to come.
    EXPECT_TRUE (MessagePump::until ([&] { return ! processor.stateLoading.load(); }));
    EXPECT_TRUE (Settled::presetMark (processor));
    EXPECT_EQ (processor.presetNameValue.toString(), juce::String ("Song"));
}

TEST (HostState, StoredParameterValuesAreOutsideInput)
{
    // Text that gives no finite number takes the default, and a finite number outside the range
    // goes to the nearest end. So -1e308, still finite as a double, gives -1 for swing, while
    // -1e99999999999 overflows and gives 0. Text after a number is ignored, and notes are rounded,
    // 64.4 to 64.
    struct Case
    {
        const char* id;
        const char* text;
        float expected;
    };

    // "swing" runs -1..1 with default 0; "trk1_note" 0..127 with default 36.
    const Case cases[] = {
        { "swing", "nan", 0.0f },
        { "swing", "inf", 0.0f },
        { "swing", "-inf", 0.0f },
        { "swing", "1e308", 1.0f },
        { "swing", "-1e308", -1.0f },
        { "swing", "-7", -1.0f },
        { "swing", "", 0.0f },
        { "swing", "abc", 0.0f },
        { "swing", "0.5xyz", 0.5f },
        { "trk1_note", "-1", 0.0f },
        { "trk1_note", "1e308", 127.0f },
        { "trk1_note", "NaN", 36.0f },
        { "trk1_note", "64.4", 64.0f },
        { "swing", "1e-4294967297", 0.0f },
        { "swing", "-1e99999999999", 0.0f },
    };

    Lvqsx2AudioProcessor source;
    const auto chunk = chunkOf (source);
    Lvqsx2AudioProcessor restored;

    for (const auto& c : cases)
    {
        const auto index = restored.catalogue.indexOf (c.id);
        // For swing, 0.25 matches none of the expected values, so a load that left the parameter
        // alone would fail.
        restored.setParamValue (index, 0.25f);
        load (restored, edited (chunk, [&] (auto& xml) { xml.setAttribute (c.id, c.text); }));
        EXPECT_EQ (restored.getParamValue (index), c.expected) << c.id << " = " << c.text;
    }
}

TEST (HostState, DataThatIsNoStateChangesNothing)
{
    Lvqsx2AudioProcessor source;
    // A state far from the defaults, so that even a partly applied chunk would show in the
    // restored processor.
    makeNonDefaultState (source, 11);
    const auto good = chunkOf (source);
    const auto size = (int) good.getSize();

    auto withLength = [&] (juce::uint32 length)
    {
        auto copy = good;
        // Element 1 of the 32-bit view is bytes 4 to 7, the length field. The swap keeps it
        // little-endian on any machine.
        static_cast<juce::uint32*> (copy.getData())[1] = juce::ByteOrder::swapIfBigEndian (length);
        return copy;
    };

    juce::MemoryBlock deep;
    {
        // The inner scope ends the stream before the block's size is read, since the stream trims
        // the block to the written length when it is destroyed.
        juce::MemoryOutputStream out (deep, false);
        // Written in little-endian order, this number gives the bytes 56 43 32 21 in hex, which
        // spell VC2!. The length is a placeholder until the size is known.
        out.writeInt (0x21324356);
        out.writeInt (0);
        out << "<LVQSX2 swing=\"0.5\">";

        // The elements are opened and not closed, so a parser that recurses for each level would
        // go 100000 calls deep.
        for (int i = 0; i < 100000; ++i)
            out << "<a>";

        out << "</LVQSX2>";
        out.writeByte (0);
    }
    static_cast<juce::uint32*> (deep.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) deep.getSize() - 9);

    // sizeToPass is kept apart from the chunk's own size, so a case can claim fewer or more bytes
    // than the block holds.
    struct Case
    {
        const char* what;
        juce::MemoryBlock chunk;
        int sizeToPass;
    };

    const Case cases[] = {
        { "empty", {}, 0 },
        { "eight bytes", good, 8 },
        { "cut in the middle", good, size / 2 },
        { "cut before the end tag", good, size - 4 },
        { "no magic", juce::MemoryBlock ("XXXX", 4), 4 },
        { "length zero", withLength (0), size },
        { "length with the top bit", withLength (0x80000001u), size },
        { "not XML", juce::MemoryBlock ("VC2!\x05\0\0\0hello\0", 14), 14 },
        { "nested past reason", deep, (int) deep.getSize() },
        { "larger than any state", good, Lvqsx2AudioProcessor::maxStateBytes + 1 },
    };

    // Nothing may change, so one instance takes every case; its first-load
    // window stays open for as long as the cases take.
    Lvqsx2AudioProcessor restored;
    // With the timer stopped, a closed first-load window can only mean that one of the chunks
    // closed it.
    restored.stopTimer (Lvqsx2AudioProcessor::firstLoadWindowTimer);
    EditorCommandLog log (restored);
    const auto before = chunkOf (restored);

    for (const auto& c : cases)
    {

        // The size is checked before anything is read, so a size larger than
        // the data never leads to reading past it.
        restored.setStateInformation (c.chunk.getData(), c.sizeToPass);

        EXPECT_EQ (chunkOf (restored), before) << c.what;
        EXPECT_TRUE (restored.firstLoadWindow.load()) << c.what;
        EXPECT_FALSE (restored.stateLoading.load()) << c.what;
        MessagePump::drain();
        // Long enough for an editor refresh to show up if a refused chunk had started one.
        pumpMessages (150);
        EXPECT_TRUE (log.commands.isEmpty()) << c.what;
    }
}

TEST (HostState, MissingTreesLeaveTheLiveOnes)
{
    // Default parameters, so that only the trees could change the records.
    Lvqsx2AudioProcessor source;
    juce::Random random (13);
    randomiseRecords (source, random);
    randomiseTreesAndInfo (source, random);
    const auto chunk = edited (chunkOf (source), [] (auto& xml)
    {
        xml.removeChildElement (xml.getChildByName ("maintree"), true);
        xml.removeChildElement (xml.getChildByName ("scale"), true);
    });

    Lvqsx2AudioProcessor restored;
    // A plain assignment would share the live tree and change with it; createCopy keeps the state
    // from before the load.
    const auto mainBefore = restored.mainTree.createCopy();
    const auto scaleBefore = restored.scaleTree.createCopy();
    const auto recordsBefore = recordFields (restored);
    load (restored, chunk);

    EXPECT_TRUE (restored.mainTree.isEquivalentTo (mainBefore));
    EXPECT_TRUE (restored.scaleTree.isEquivalentTo (scaleBefore));
    EXPECT_EQ (recordFields (restored), recordsBefore);
    // A missing tree does not stop the rest of the load. Both processors have default parameters
    // here, so this shows that the load disturbed none of them.
    EXPECT_EQ (parameterValues (restored), parameterValues (source));
}

TEST (HostState, TheScaleTreeTakesOnlyThePropertiesItHas)
{
    Lvqsx2AudioProcessor source;
    const auto chunk = edited (chunkOf (source), [] (auto& xml)
    {
        auto* scale = xml.getChildByName ("scale");
        // The three edits are the three cases to tell apart: a known key with a new value, an
        // unknown key and a missing key.
        scale->setAttribute ("scale_type1_wkey2", "0");
        scale->setAttribute ("scale_unknown", "5");
        scale->removeAttribute ("scale_type1_bkey1");
    });

    Lvqsx2AudioProcessor restored;
    // Set before the load, so that the check below sees this value kept rather than replaced by a
    // default.
    restored.scaleTree.setProperty ("scale_type1_bkey1", 0, nullptr);
    load (restored, chunk);

    EXPECT_EQ (restored.scaleTree.getProperty ("scale_type1_wkey2").toString(), "0");
    EXPECT_EQ (restored.scaleTree.getProperty ("scale_type1_bkey1").toString(), "0") << "a missing key keeps its value";
    EXPECT_FALSE (restored.scaleTree.hasProperty ("scale_unknown"));
    EXPECT_EQ (restored.scaleTree.getNumProperties(), 14);
    EXPECT_EQ (restored.scaleData.noteMap[2].load(), 3) << "D, out of the scale, plays the next key up";
}

TEST (HostState, PresetTreeAndTextHoldTheSameState)
{
    Lvqsx2AudioProcessor processor;
    makeNonDefaultState (processor, 17);

    const auto tree = processor.getStateAsValueTree();
    EXPECT_EQ (tree.getType().toString(), "LVQSX2");
    EXPECT_EQ (tree.getNumChildren(), 2);

    const auto text = processor.getStateAsText();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<LVQSX2 "));

    const auto fromText = juce::parseXML (text);
    ASSERT_NE (fromText, nullptr);
    // The false makes attribute order count. Elements are compared instead of text because this
    // text has line breaks after the XML declaration, where the chunk has a space.
    EXPECT_TRUE (fromText->isEquivalentTo (xmlOf (chunkOf (processor)).get(), false));

    // A preset loaded through the editor's path restores the same state.
    Lvqsx2AudioProcessor restored;
    // The temporary XML element lives until the call ends and stays owned here, so the processor
    // may use it only during the call.
    restored.restoreStateFromXml (tree.createXml().get());
    EXPECT_EQ (recordFields (restored), recordFields (processor));
    EXPECT_EQ (chunkOf (restored), chunkOf (processor));
}

TEST (HostState, ReloadReadsTheGridAndChainerRecordsFromTheTree)
{
    Lvqsx2AudioProcessor processor;
    const auto& names = StateTreeNames::get();
    auto snapshot = processor.mainTree.getChild (3).getChild (6);
    // Written as the double 4.0 and expected back as the whole number 4 in the record.
    snapshot.setProperty (names.gridProperty[3][StateTreeNames::gridStepIndex (1, StateTreeNames::rollCode, 2)], 4.0, nullptr);
    processor.mainTree.getChildWithName (names.chainerNode).getChild (2).getChild (5).setProperty (names.chainerProperty[2][1], 4, nullptr);

    processor.reloadGridAndChainerData();

    EXPECT_EQ ((int) processor.gridData.tracks[3].snapshots[6].blocks[1].roll[2], 4);
    EXPECT_EQ ((int) processor.gridData.tracks[3].snapshots[0].blocks[0].roll[0], 0) << "the tree's roll, not the record's initial 1";
    EXPECT_EQ ((int) processor.chainerData.chainers[2].snapshots[5].speed, 4);
}

// Chunks that once hung the host or read past its buffer load nothing.
TEST (HostState, HostileChunksLoadNothing)
{
    const auto chunkOfText = [] (const char* text, size_t length)
    {
        juce::MemoryBlock chunk;
        juce::MemoryOutputStream out (chunk, false);
        out.write ("VC2!", 4);
        out.writeInt ((int) length);
        out.write (text, length);
        out.writeByte (0);
        return chunk;
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock chunk;
    };

    // The lengths match the bytes given, so the header is right and the text itself is the
    // problem. In the last case 0xF0 announces a four-byte UTF-8 character, but the text ends
    // after that first byte.
    const Case cases[] = {
        { "a processing instruction followed by text", Fixtures::load ("hostile/state-pi-then-text.chunk") },
        { "a byte order mark alone", chunkOfText ("\xef\xbb\xbf", 3) },
        { "a lead byte at the end", chunkOfText ("<LVQSX2 presetName=\"\xf0", 21) },
    };

    // Shared ownership lets the guarded lambda keep the processor alive, even if a load were still
    // running when the test gives up.
    const auto restored = std::make_shared<Lvqsx2AudioProcessor>();
    const auto before = chunkOf (*restored);

    for (const auto& c : cases)
    {
        const auto chunk = c.chunk;
        // An ASSERT, because the next case would otherwise use a processor that is still busy
        // loading.
        ASSERT_TRUE (HangGuard::finishes ([restored, chunk] { load (*restored, chunk); })) << c.what << ": the load never finished";
        EXPECT_EQ (chunkOf (*restored), before) << c.what;
    }
}
