/*
 * Saves key maps to files and loads them back through the map window, then compares the settings
 * tree, button texts, settings file and folder contents. Two maps of 128 entries each, "key" and
 * "ekey", live in the tree, and mapTexts takes a snapshot of both for comparing before and after.
 * A successful save also records its path as the location where the choosers open next, while a
 * load leaves that path alone. Problems show up as an alert, which the tests answer before going
 * on, and alertMessage reads "(none)" when there isn't one.
 */
#include "panels/midi/NoteMapFixture.h"
#include "support/Fixtures.h"
#include "support/PresetArchives.h"
#include "support/TextMutator.h"

#include <sys/stat.h>

class KeyMapFiles : public NoteMapFixture
{
protected:
    // Only builds the path and creates nothing on disk.
    juce::File maps() const   { return folder.folder().getChildFile ("maps"); }

    /** Both maps of the tree, "key0=…" then "ekey0=…". */
    juce::StringArray mapTexts()
    {
        // Entries have a fixed order and carry their names, so two snapshots are equal only if all
        // 256 values are, and a failed comparison shows which entry differs.
        juce::StringArray texts;

        for (const auto* prefix : { "key", "ekey" })
            for (int n = 0; n < LvKeyMapper::numNotes; ++n)
                texts.add (prefix + juce::String (n) + "=" + keymap().getProperty (prefix + juce::String (n)).toString());

        return texts;
    }

    // Creates missing folders first and returns the file, so that a table of cases can write its
    // files while it is being built.
    static juce::File writeText (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    /** The file browser of the chooser the mapper opened inside the editor. */
    juce::FileBrowserComponent* openBrowser()
    {
        // A std::function, because the search has to call itself by name. It goes depth first and
        // stops at the first browser it meets, or returns null after the whole tree.
        std::function<juce::FileBrowserComponent* (juce::Component&)> find = [&] (juce::Component& c) -> juce::FileBrowserComponent*
        {
            if (auto* browser = dynamic_cast<juce::FileBrowserComponent*> (&c))
                return browser;

            for (auto* child : c.getChildren())
                if (auto* found = find (*child))
                    return found;

            return nullptr;
        };

        return find (*editor);
    }
};

TEST_F (KeyMapFiles, ASavedFileHoldsBothMapsInOrderAndLoadsBack)
{
    storeSetting ("key3", 5);
    storeSetting ("ekey2", 160);
    auto& m = openMapWindow();

    // The name is chosen without an extension; the save adds ".qsx2kmap".
    m.saveKeyMapFile (maps().getChildFile ("live set"));
    const auto file = maps().getChildFile ("live set.qsx2kmap");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (alertMessage(), juce::String ("(none)"));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text.substring (0, 80);
    EXPECT_TRUE (text.contains ("\r\n<keymap key0=\"0\" key1=\"0\""));
    // With each CR LF pair removed, a remaining LF would be a line that ends without CR.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), juce::String ("keymap"));
    EXPECT_EQ (xml->getNumChildElements(), 0);
    ASSERT_EQ (xml->getNumAttributes(), 256);

    // Attribute 130, for example, has to be "ekey2": the first 128 belong to the one map, the rest
    // to the other.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ (xml->getAttributeName (i), (i < 128 ? "key" : "ekey") + juce::String (i % 128)) << i;

    EXPECT_EQ (xml->getIntAttribute ("key3"), 5);
    EXPECT_EQ (xml->getIntAttribute ("ekey2"), 160);

    // The save stored where it went, and the settings file has the maps too.
    EXPECT_EQ (editor->getContext().settings.keyMapLocation, file.getFullPathName());
    EXPECT_EQ (readSetting ("keymaplocation"), file.getFullPathName());
    EXPECT_EQ (readSetting ("ekey2"), juce::String ("160"));

    const auto saved = mapTexts();

    // clearAll runs once in each mode of the window, so that the load below has both maps to
    // restore.
    for (const auto euclidean : { false, true })
    {
        m.getModeButton().setToggleState (euclidean, juce::sendNotification);
        m.clearAll();
    }

    // If clearing had changed nothing, the comparison after the load would prove nothing.
    ASSERT_NE (mapTexts(), saved);
    m.loadKeyMapFile (file);
    EXPECT_EQ (mapTexts(), saved);
    EXPECT_EQ (m.getNoteButton (false, 3).getButtonText(), juce::String ("Track1 Snap5"));
    EXPECT_EQ (m.getNoteButton (true, 2).getButtonText(), juce::String ("EuclidTrk4 Solo"));
    // The load must reach the processor's own copy of the map too, not just the tree and the
    // buttons.
    EXPECT_EQ (processor->keyMapData.ekey[2], 160);
}

TEST_F (KeyMapFiles, TheChosenPathIsKeptAndOnlyTheExtensionAdded)
{
    struct Case { const char* chosen; const char* written; };
    // The extension is compared with regard to case, so "map.QSX2KMAP" gets a second one. Dots,
    // commas, colons and the like in a folder name stay as they are, and the dot in "v1.2" isn't
    // taken for an extension. The folders in the last two names are made by the save.
    const Case cases[] = {
        { "map", "map.qsx2kmap" },
        { "map.QSX2KMAP", "map.QSX2KMAP.qsx2kmap" },
        { "map.qsx2kmap", "map.qsx2kmap" },
        { "C#/map", "C#/map.qsx2kmap" },
        { "v1.2, @home; a:b/map", "v1.2, @home; a:b/map.qsx2kmap" },
    };

    auto& m = openMapWindow();

    for (const auto& c : cases)
    {
        const auto written = maps().getChildFile (c.written);
        m.saveKeyMapFile (maps().getChildFile (c.chosen));
        EXPECT_TRUE (written.existsAsFile()) << c.chosen;
        EXPECT_EQ (readSetting ("keymaplocation"), written.getFullPathName()) << c.chosen;
        // The third case writes over the file of the first without a question, because its name
        // already carries the extension.
        EXPECT_EQ (alertMessage(), juce::String ("(none)")) << c.chosen;
    }

    // map.qsx2kmap twice, the other file and the two folders.
    EXPECT_EQ (maps().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 4);
}

TEST_F (KeyMapFiles, AddingTheExtensionAsksBeforeReplacingAFile)
{
    auto& m = openMapWindow();
    const auto existing = writeText (maps().getChildFile ("map.qsx2kmap"), "old");
    keymap().setProperty ("key1", 2, nullptr);

    // The chosen name is "map", but the file that would be replaced is "map.qsx2kmap". The save
    // has to stop and ask, and must not touch the file before the answer.
    m.saveKeyMapFile (maps().getChildFile ("map"));
    EXPECT_TRUE (alertMessage().contains ("map.qsx2kmap")) << alertMessage();
    EXPECT_EQ (existing.loadFileAsString(), juce::String ("old"));
    ASSERT_TRUE (answerAlert ("Cancel"));
    EXPECT_EQ (existing.loadFileAsString(), juce::String ("old"));
    // A cancelled save must not move the location where the choosers open.
    EXPECT_EQ (readSetting ("keymaplocation"), juce::String());

    m.saveKeyMapFile (maps().getChildFile ("map"));
    ASSERT_TRUE (answerAlert ("OK"));
    EXPECT_TRUE (existing.loadFileAsString().contains ("key1=\"2\""));
    EXPECT_EQ (readSetting ("keymaplocation"), existing.getFullPathName());

    // Chosen with the extension, the chooser has already asked.
    m.saveKeyMapFile (existing);
    EXPECT_EQ (alertMessage(), juce::String ("(none)"));
}

TEST_F (KeyMapFiles, AFailedSaveSaysSoAndKeepsTheOldFileAndTheSettings)
{
    auto& m = openMapWindow();
    const auto earlier = maps().getChildFile ("earlier.qsx2kmap");
    // One good save first, so that there is a stored location which the failing saves could
    // wrongly replace.
    m.saveKeyMapFile (earlier);
    ASSERT_EQ (readSetting ("keymaplocation"), earlier.getFullPathName());
    const auto settingsFile = PluginSettingState::getSettingsFile();
    const auto settingsBefore = settingsFile.loadFileAsString();

    const auto existing = writeText (maps().getChildFile ("map.qsx2kmap"), "old");
    // An ordinary file used as a parent below: no folder "sub" can be made inside it, whatever
    // rights the test runs with.
    const auto aFile = writeText (maps().getChildFile ("notes.txt"), "x");
    // Makes the map differ from what was last stored. Settings written in spite of the failure
    // would then no longer match settingsBefore.
    keymap().setProperty ("key9", 7, nullptr);

    struct Case { const char* what; juce::File target; bool writerFails; };
    const Case cases[] = {
        { "the write fails", existing, true },
        { "the folder cannot be made", aFile.getChildFile ("sub/map.qsx2kmap"), false },
    };

    for (const auto& c : cases)
    {
        // Stands in for the write to disk. It fails at once in the first case and does the real
        // write otherwise, so the second failure comes from the folder and not from this function.
        m.fileWriter = [&c] (const juce::File& f, const juce::MemoryBlock& b)
        {
            return ! c.writerFails && LvPresetFile::writeWholeFile (f, b);
        };

        // Removes the message of the previous case, so that the one found below must come from
        // this save.
        editor->closeMessageWindow();
        m.saveKeyMapFile (c.target);

        auto* message = editor->getMessageWindow();
        ASSERT_NE (message, nullptr) << c.what;
        EXPECT_EQ (message->getMessage(), juce::String ("Preset could not be saved.")) << c.what;
        EXPECT_EQ (message->getDetail(), juce::String ("Please check the folder and the free disk space.")) << c.what;
        EXPECT_EQ (existing.loadFileAsString(), juce::String ("old")) << c.what;
        EXPECT_EQ (editor->getContext().settings.keyMapLocation, earlier.getFullPathName()) << c.what;
        EXPECT_EQ (settingsFile.loadFileAsString(), settingsBefore) << c.what;
    }

    // Nothing half-written is left beside the target.
    EXPECT_EQ (maps().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 3);
    EXPECT_EQ (maps().getNumberOfChildFiles (juce::File::findFilesAndDirectories, ".*"), 0);
}

TEST_F (KeyMapFiles, LoadingSetsEveryEntryAndCodesOfNoCommandReadAsNone)
{
    auto& m = openMapWindow();
    // Neither entry is named in the file below. Both must drop to 0, since a load replaces the
    // maps and doesn't merge into them.
    keymap().setProperty ("key6", 3, nullptr);
    keymap().setProperty ("ekey9", 160, nullptr);

    // The root's tag name doesn't matter; its attributes do. An attribute that is no map entry is
    // passed over, and so is key8, because it sits on a child element. 999 names no command and is
    // stored as 0.
    m.loadKeyMapFile (writeText (maps().getChildFile ("other.qsx2kmap"),
                                 "<?xml version=\"1.0\"?>\n<something key5=\"12\" key7=\"999\" name=\"x\"><child key8=\"4\"/></something>"));

    // The snap codes in these tests fit ten codes to a track: 5 reads Track1 Snap5, 12 reads
    // Track2 Snap2 and 44 reads Track5 Snap4.
    EXPECT_EQ (m.getNoteButton (false, 5).getButtonText(), juce::String ("Track2 Snap2"));
    EXPECT_EQ (m.getNoteButton (false, 7).getButtonText(), juce::String ("--------"));
    EXPECT_EQ (treeValue (keymap(), "key7"), 0);

    for (int n = 0; n < LvKeyMapper::numNotes; ++n)
    {
        // Only key5 got a usable code. The loop includes key7 with its unknown code and key8 from
        // the child element.
        if (n != 5)
        {
            EXPECT_EQ (treeValue (keymap(), "key" + juce::String (n)), 0) << n;
        }

        EXPECT_EQ (treeValue (keymap(), "ekey" + juce::String (n)), 0) << n;
    }

    EXPECT_EQ (m.getNoteButton (true, 9).getButtonText(), juce::String ("--------"));

    // Loading remembers nothing: the choosers still open at the last save.
    EXPECT_EQ (readSetting ("keymaplocation"), juce::String());
    EXPECT_EQ (alertMessage(), juce::String ("(none)"));
}

TEST_F (KeyMapFiles, FilesThatCannotBeReadChangeNothing)
{
    auto& m = openMapWindow();
    keymap().setProperty ("key1", 44, nullptr);
    // The tree was set directly, so the buttons are refreshed from it; the checks below expect key
    // 1 to go on showing code 44.
    m.loadFromTree();
    const auto before = mapTexts();

    // A cancelled chooser says nothing.
    m.loadKeyMapFile (juce::File());
    EXPECT_EQ (alertMessage(), juce::String ("(none)"));

    const auto pipe = maps().getChildFile ("x.qsx2kmap");
    // mkfifo doesn't create parent folders, so the folder has to be there before it is called.
    maps().createDirectory();
    // An ordinary open for reading blocks on a pipe that nobody writes to. A load that tried it
    // would hang the test and never reach the alert.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    struct Case { const char* what; juce::File file; };
    // The files are written while this table is built, except for the missing one, which is only a
    // path. /dev/zero never ends, so a parser that followed the document type to it would not
    // finish.
    const Case cases[] = {
        { "a document type naming a device",
          writeText (maps().getChildFile ("zero.qsx2kmap"),
                     "<?xml version=\"1.0\"?>\n<!DOCTYPE keymap SYSTEM \"/dev/zero\">\n<keymap key1=\"3\"/>") },
        { "a pipe", pipe },
        { "no XML", writeText (maps().getChildFile ("text.qsx2kmap"), "key1=3") },
        { "an empty file", writeText (maps().getChildFile ("empty.qsx2kmap"), "") },
        { "a missing file", maps().getChildFile ("gone.qsx2kmap") },
        { "a folder", maps() },
        { "a processing instruction followed by text",
          writeText (maps().getChildFile ("pi.qsx2kmap"), Fixtures::load ("hostile/keymap-pi-then-text.qsx2kmap").toString()) },
        { "a byte order mark alone",
          PresetArchives::write (maps().getChildFile ("bom.qsx2kmap"), Fixtures::load ("hostile/keymap-bom-only.qsx2kmap")) },
    };

    for (const auto& c : cases)
    {
        m.loadKeyMapFile (c.file);
        EXPECT_EQ (alertMessage(), juce::String ("Invalid file")) << c.what;
        EXPECT_EQ (mapTexts(), before) << c.what;
        EXPECT_EQ (m.getNoteButton (false, 1).getButtonText(), juce::String ("Track5 Snap4")) << c.what;
        // Closes the alert, so that the next case can't pass on the message of this one.
        EXPECT_TRUE (answerAlert ("OK")) << c.what;
    }
}

TEST_F (KeyMapFiles, BothChoosersOpenAtTheLastSavedFile)
{
    auto& m = openMapWindow();
    const auto file = maps().getChildFile ("set.qsx2kmap");
    m.saveKeyMapFile (file);

    for (auto* button : { &m.getSaveButton(), &m.getLoadButton() })
    {
        m.buttonClicked (button);
        ASSERT_NE (m.getChooser(), nullptr);
        auto* browser = openBrowser();
        ASSERT_NE (browser, nullptr) << button->getButtonText();
        // The browser starts with the file itself selected and not merely in its folder.
        EXPECT_EQ (browser->getSelectedFile (0), file) << button->getButtonText();
        // This also tells the load chooser from a save chooser left over from the first round,
        // since openBrowser returns the first browser it finds.
        EXPECT_EQ (browser->isSaveMode(), button == &m.getSaveButton());
    }
}

// Numbers that wrap or name no command are none; nothing out of range is kept
// or saved back.
TEST_F (KeyMapFiles, WrappedAndOutOfRangeCodesLoadAsNone)
{
    auto& m = openMapWindow();
    // Values other than 0 to begin with, so that the zeros below can only come from the load.
    keymap().setProperty ("key60", 3, nullptr);
    keymap().setProperty ("ekey60", 3, nullptr);
    keymap().setProperty ("key61", 3, nullptr);

    const auto file = PresetArchives::write (maps().getChildFile ("wrapped.qsx2kmap"), Fixtures::load ("hostile/keymap-wrapped-number.qsx2kmap"));
    m.loadKeyMapFile (file);

    for (const auto* key : { "key60", "ekey60", "key61" })
        EXPECT_EQ (keymap().getProperty (key).toString(), "0") << key;

    m.saveKeyMapFile (maps().getChildFile ("saved"));
    const auto saved = juce::parseXML (maps().getChildFile ("saved.qsx2kmap"));
    ASSERT_NE (saved, nullptr);

    // Compared as text, because reading the attribute as an integer could itself turn a wrapped
    // number into a harmless one.
    for (const auto* key : { "key60", "ekey60", "key61" })
        EXPECT_EQ (saved->getStringAttribute (key), "0") << key;
}

// Seeded damage to a saved map: each load either says "Invalid file" and
// changes nothing, or sets only codes of commands; no other file changes.
TEST_F (KeyMapFiles, DamagedMapsLoadCommandsOnlyOrSayInvalid)
{
    auto& m = openMapWindow();
    keymap().setProperty ("key3", 5, nullptr);
    keymap().setProperty ("ekey2", 160, nullptr);
    m.saveKeyMapFile (maps().getChildFile ("base"));
    // The bytes of the undamaged file serve twice: the mutator derives its damage from them, and
    // each round checks that the file on disk still equals them.
    juce::MemoryBlock base;
    ASSERT_TRUE (maps().getChildFile ("base.qsx2kmap").loadFileAsData (base));

    TextMutator mutator (base, 65);
    const auto damaged = maps().getChildFile ("damaged.qsx2kmap");

    for (int n = 0; n < 80; ++n)
    {
        const auto bytes = mutator.next();
        ASSERT_TRUE (TextMutator::write (damaged, bytes));
        // Taken anew each round, because a damaged file that still loads changes the maps for the
        // rounds after it.
        const auto before = mapTexts();

        m.loadKeyMapFile (damaged);

        if (alertMessage() == "Invalid file")
        {
            EXPECT_EQ (mapTexts(), before) << n;
            // An alert left open would make the next round look like a refused load.
            ASSERT_TRUE (answerAlert ("OK")) << n;
        }
        else
        {
            EXPECT_EQ (alertMessage(), "(none)") << n;

            for (const auto* prefix : { "key", "ekey" })
                for (int note = 0; note < LvKeyMapper::numNotes; ++note)
                    EXPECT_TRUE (m.getCommandName ((int) keymap().getProperty (prefix + juce::String (note))).isNotEmpty())
                        << n << ": " << prefix << note;
        }

        juce::MemoryBlock baseAfter, damagedAfter;
        ASSERT_TRUE (maps().getChildFile ("base.qsx2kmap").loadFileAsData (baseAfter));
        ASSERT_TRUE (damaged.loadFileAsData (damagedAfter));
        // A load must only read: neither the file it was given nor its neighbour may change,
        // whichever way the load ended.
        EXPECT_EQ (baseAfter, base) << n;
        EXPECT_EQ (damagedAfter, bytes) << n;
        // The two are base.qsx2kmap and damaged.qsx2kmap, so no load may leave another file beside
        // them.
        EXPECT_EQ (maps().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << n;
    }
}
