/*
 * These tests follow preset files through the editor: saving, overwriting, loading, dropping,
 * stepping and browsing. A save turns the processor's state text into a zip with one entry and
 * then updates the preset name, current file and current folder; a load takes the same route
 * backwards. The failure tests check that those values and the parameters stay as they were when a
 * file is rejected or a write fails. Effects that arrive through the message loop are awaited or
 * drained before they are checked, and tests move live values away from the saved ones so that a
 * load becomes visible.
 */
#include "lookandfeel/HeadlessDisplay.h"
#include "support/HeldStateLock.h"
#include "support/PresetArchives.h"
#include "support/PresetEditorFixture.h"
#include "support/Settled.h"

namespace
{
/** Fails after writing part of the archive, as a full disk would. */
bool writeHalfThenFail (const juce::File& destination, const juce::MemoryBlock& bytes)
{
    // Whatever is at the destination gets replaced by the first half of the bytes before the
    // failure is reported, so the caller is left with a damaged file to deal with.
    destination.replaceWithData (bytes.getData(), bytes.getSize() / 2);
    return false;
}

bool everyLineEndsInCrLf (const juce::String& text)
{
    const auto* raw = text.toRawUTF8();

    // The test for index 0 comes before the look at the previous character, so a text that starts
    // with a line feed is rejected without reading in front of the buffer. A carriage return on
    // its own is accepted.
    for (size_t i = 0; raw[i] != 0; ++i)
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r'))
            return false;

    return true;
}
} // namespace

class PresetFiles : public PresetEditorFixture
{
protected:
    Lvqsx2AudioProcessorEditor& open()
    {
        auto& e = openEditor();
        processor->presetLocationValue = presets().getFullPathName();
        return e;
    }

    int indexOf (const char* id)                { return processor->catalogue.indexOf (id); }
    float param (const char* id)                { return processor->getParamValue (indexOf (id)); }
    void setParam (const char* id, float value) { processor->setParamValue (indexOf (id), value); }

    juce::String presetName()     { return processor->presetNameValue.toString(); }
    juce::String currentFile()    { return processor->currentPresetFile; }
    juce::String currentFolder()  { return processor->currentPresetFolder; }

    /** A preset written by the editor under the name, in the folder. */
    juce::File savePresetAs (const juce::File& folderToUse, const juce::String& typed)
    {
        editor->saveToChosenFile (folderToUse.getChildFile (typed));
        // This replaces an extension instead of adding one, so it matches the editor for plain
        // names: "song" gives "song.zip". For "song.txt" the editor writes "song.txt.zip", which
        // this would not find.
        return folderToUse.getChildFile (typed).withFileExtension (".zip");
    }

    static juce::String entryText (const juce::File& archive)
    {
        juce::ZipFile zip (archive);
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (0));
        // An archive whose first entry can't be opened gives an empty string, so comparisons with
        // the expected text fail instead of crashing.
        return in != nullptr ? in->readEntireStreamAsString() : juce::String();
    }

    /** What a preset file's load must leave untouched. */
    struct Unchanged
    {
        // The values are copied at construction, while the reference to the test lets check() read
        // the live ones later. Create it after the starting state is set and before the load.
        explicit Unchanged (PresetFiles& t)
            : test (t), note (t.param ("trk1_note")), name (t.presetName()), file (t.currentFile()), folderPath (t.currentFolder())
        {
        }

        void check (const char* what)
        {
            EXPECT_EQ (test.param ("trk1_note"), note) << what;
            EXPECT_EQ (test.presetName(), name) << what;
            EXPECT_EQ (test.currentFile(), file) << what;
            EXPECT_EQ (test.currentFolder(), folderPath) << what;
        }

        PresetFiles& test;
        float note;
        juce::String name, file, folderPath;
    };
};

TEST_F (PresetFiles, APresetIsOneDeflatedEntryOfTheStateText)
{
    open();
    const auto archive = savePresetAs (presets(), "song");

    ASSERT_TRUE (archive.existsAsFile());
    EXPECT_FALSE (presets().getChildFile ("song.lvqsx2").exists());
    EXPECT_EQ (presets().findChildFiles (juce::File::findFiles, false).size(), 1) << "no temporary file stays";

    juce::ZipFile zip (archive);
    ASSERT_EQ (zip.getNumEntries(), 1);
    EXPECT_EQ (zip.getEntry (0)->filename, "song.lvqsx2");

    juce::MemoryBlock bytes;
    archive.loadFileAsData (bytes);
    // In a zip file's first local header the compression method is a 16-bit little-endian number
    // at offset 8, after the signature, version and flags. The value 8 means deflate, while 0
    // would mean stored.
    EXPECT_EQ (juce::ByteOrder::littleEndianShort (static_cast<const char*> (bytes.getData()) + 8), 8) << "deflate";

    const auto text = entryText (archive);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE (everyLineEndsInCrLf (text));
    EXPECT_TRUE (text.contains ("\r\n       ")) << "long start tags wrap";
    // The state is read after the save, so the archived text must already carry the new preset
    // name for the two to match.
    EXPECT_EQ (text, processor->getStateAsText());
    EXPECT_EQ (juce::parseXML (text)->getTagName(), "LVQSX2");

    EXPECT_EQ (presetName(), "song");
    EXPECT_EQ (currentFile(), archive.getFullPathName());
    EXPECT_EQ (currentFolder(), presets().getFullPathName());
}

TEST_F (PresetFiles, ASavedPresetLoadsBackParametersAndGridSteps)
{
    auto& e = open();
    setParam ("trk1_note", 50.0f);
    setParam ("swing", 0.25f);
    processor->gridData.tracks[0].snapshots[0].blocks[0].stepOn[2] = true;
    processor->gridData.tracks[0].snapshots[0].blocks[0].velocity[2] = 77.0f;
    const auto archive = savePresetAs (presets(), "song");

    // Each value that was saved is changed, and the current file is cleared, so the checks below
    // can pass only if the load restores them.
    setParam ("trk1_note", 60.0f);
    setParam ("swing", 0.0f);
    processor->gridData.tracks[0].snapshots[0].blocks[0].stepOn[2] = false;
    processor->gridData.tracks[0].snapshots[0].blocks[0].velocity[2] = 100.0f;
    processor->currentPresetFile = {};

    e.loadPreset (archive.getFullPathName());

    EXPECT_EQ (param ("trk1_note"), 50.0f);
    EXPECT_EQ (param ("swing"), 0.25f);
    EXPECT_TRUE (processor->gridData.tracks[0].snapshots[0].blocks[0].stepOn[2].load());
    EXPECT_EQ (processor->gridData.tracks[0].snapshots[0].blocks[0].velocity[2].load(), 77.0f);
    EXPECT_EQ (currentFile(), archive.getFullPathName());
    EXPECT_EQ (presetName(), "song");
}

TEST_F (PresetFiles, TheTypedNameMakesTheArchiveAndEntryNames)
{
    open();

    struct Case
    {
        const char* typed;
        const char* archive;
        const char* entry;
        const char* name;
    };

    // Only a lower-case ".zip" at the end is taken off the typed name. Anything else counts as
    // part of the name, so "SONG.ZIP" becomes "SONG.ZIP.zip" with the entry "SONG.ZIP.lvqsx2".
    const Case cases[] {
        { "song", "song.zip", "song.lvqsx2", "song" },
        { "song.zip", "song.zip", "song.lvqsx2", "song" },
        { "SONG.ZIP", "SONG.ZIP.zip", "SONG.ZIP.lvqsx2", "SONG.ZIP" },
        { "song.txt", "song.txt.zip", "song.txt.lvqsx2", "song.txt" },
    };

    for (const auto& c : cases)
    {
        // A folder per case keeps the first two apart. Both produce "song.zip", and in a shared
        // folder the second would raise the overwrite question.
        const auto caseFolder = presets().getChildFile (juce::String ("case ") + c.typed);
        caseFolder.createDirectory();
        editor->saveToChosenFile (caseFolder.getChildFile (c.typed));

        const auto archive = caseFolder.getChildFile (c.archive);
        ASSERT_TRUE (archive.existsAsFile()) << c.typed;
        EXPECT_EQ (caseFolder.findChildFiles (juce::File::findFiles, false).size(), 1) << c.typed;
        EXPECT_EQ (juce::ZipFile (archive).getEntry (0)->filename, c.entry) << c.typed;
        EXPECT_EQ (presetName(), c.name) << c.typed;
        EXPECT_EQ (currentFile(), archive.getFullPathName()) << c.typed;
        EXPECT_EQ (question(), nullptr) << c.typed;
    }
}

TEST_F (PresetFiles, AnExistingArchiveOrEntryFileIsOnlyReplacedAfterTheQuestion)
{
    struct Case
    {
        const char* existing;
        const char* expectedCurrent;
    };

    // The archive is the preset itself; a stray entry file of the name asks too,
    // and overwriting it leaves its path current with the archive beside it.
    const Case cases[] {
        { "song.zip", "song.zip" },
        { "song.lvqsx2", "song.lvqsx2" },
    };

    auto& e = open();

    for (const auto& c : cases)
    {
        const auto caseFolder = presets().getChildFile (juce::String ("case ") + c.existing);
        const auto existing = PresetArchives::write (caseFolder.getChildFile (c.existing), PresetArchives::bytesOf ("old"));
        const auto archive = caseFolder.getChildFile ("song.zip");
        // The current preset is an unrelated path, so the question must come from the chosen name,
        // and the later check proves that the answer moved the current file.
        processor->currentPresetFile = "/elsewhere/other.zip";

        e.saveToChosenFile (caseFolder.getChildFile ("song"));

        auto* asked = question();
        ASSERT_NE (asked, nullptr) << c.existing;
        EXPECT_EQ (asked->getQuestion(), "\"" + juce::String (c.existing) + "\"  already exists.");
        EXPECT_EQ (e.getPendingPresetPath(), existing.getFullPathName());
        EXPECT_EQ (existing.loadFileAsString(), "old") << "nothing written before the answer";

        asked->getButton (0).triggerClick();
        // The old content is 3 bytes long, so a size above 3 means that a new archive is in place.
        // In the second case there is no archive yet and its size starts at 0.
        ASSERT_TRUE (MessagePump::until ([&] { return question() == nullptr && archive.getSize() > 3; })) << c.existing;

        EXPECT_EQ (entryText (archive), processor->getStateAsText()) << c.existing;

        // The entry is archived from memory: a file of its name is left alone.
        if (existing.hasFileExtension ("lvqsx2"))
            EXPECT_EQ (existing.loadFileAsString(), "old");
        else
            EXPECT_FALSE (caseFolder.getChildFile ("song.lvqsx2").exists());

        EXPECT_EQ (currentFile(), caseFolder.getChildFile (c.expectedCurrent).getFullPathName());
        EXPECT_EQ (presetName(), "song");
    }
}

TEST_F (PresetFiles, SaveRewritesTheCurrentPresetAndAsksForAFileWithoutOne)
{
    auto& e = open();
    e.savePreset (0);
    // This chooser stays open for the rest of the test.
    EXPECT_NE (e.getPresetChooser(), nullptr);

    const auto archive = savePresetAs (presets().getChildFile ("X"), "song");
    setParam ("trk1_note", 42.0f);
    processor->setPresetName ("song*");
    // A chooser already exists from the first save, so a check for null would say nothing. Keeping
    // the pointer lets the test see whether the plain save put up another one.
    const auto chooser = e.getPresetChooser();

    // A file beside the preset, named as its entry, is the user's: a plain
    // save asks nothing and so must not touch it.
    const auto besides = PresetArchives::write (archive.getSiblingFile ("song.lvqsx2"), PresetArchives::bytesOf ("mine"));

    e.handleMenuCommand (Lvqsx2AudioProcessorEditor::savePresetCommand);
    EXPECT_EQ (besides.loadFileAsString(), "mine");

    EXPECT_EQ (e.getPresetChooser(), chooser) << "no chooser for a plain save";
    // The save also brings the name back from "song*" to the file's own name.
    EXPECT_EQ (presetName(), "song");
    EXPECT_EQ (currentFile(), archive.getFullPathName());
    EXPECT_EQ (juce::parseXML (entryText (archive))->getDoubleAttribute ("trk1_note"), 42.0);
    EXPECT_EQ (question(), nullptr);
}

TEST_F (PresetFiles, ALoadedPresetIsNamedAfterItsFile)
{
    auto& e = open();
    const auto source = savePresetAs (presets(), "source");
    auto text = entryText (source);
    ASSERT_TRUE (text.contains ("presetName=\"source\""));

    // The archive, its entry and the name stored in the state all differ here, so the expected "a"
    // can come only from the archive's file name.
    const auto a = PresetArchives::writeZip (presets().getChildFile ("a.zip"), "other.lvqsx2",
                                             text.replace ("presetName=\"source\"", "presetName=\"Something else\""));
    e.loadPreset (a.getFullPathName());

    EXPECT_EQ (presetName(), "a");
    EXPECT_EQ (currentFile(), a.getFullPathName());
    EXPECT_EQ (currentFolder(), presets().getFullPathName());
}

TEST_F (PresetFiles, AFileThatHoldsNoPresetChangesNothing)
{
    using namespace PresetArchives;

    auto& e = open();
    setParam ("trk1_note", 50.0f);
    const auto valid = savePresetAs (presets(), "valid");
    const auto validText = entryText (valid);
    // The valid text holds 50 and the live value is now 61, so a wrongly accepted file made from
    // that text would change the parameter. The name and paths below are set after the save
    // because saving would overwrite them.
    setParam ("trk1_note", 61.0f);
    processor->setPresetName ("kept*");
    processor->currentPresetFile = "/somewhere/kept.zip";
    processor->currentPresetFolder = "/somewhere";

    juce::MemoryBlock validBytes;
    valid.loadFileAsData (validBytes);
    // A zip keeps its directory at the end, so the first half has entry data but no directory to
    // find it by.
    juce::MemoryBlock truncated (validBytes.getData(), validBytes.getSize() / 2);

    // Valid XML of the state's tag, padded past the limit, behind a directory that claims 100 bytes.
    const juce::String head ("<LVQSX2 trk1_note=\"40\"/>");
    // The block is one byte over 64 MiB. The short element overwrites its start and the remaining
    // spaces are legal after the root, so size is the reason to refuse it. If it did load, the
    // note would go from 61 to 40.
    juce::MemoryBlock huge ((size_t) (64 * 1024 * 1024) + 1, false);
    std::memset (huge.getData(), ' ', huge.getSize());
    huge.copyFrom (head.toRawUTF8(), 0, (size_t) head.length());
    auto oversized = zipOf ({ { "big.lvqsx2", huge, 1 } });
    claimUncompressedSize (oversized, 100);

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };

    // In the first case a valid preset follows as the second entry. It must not be used as a
    // fallback, because only the first entry counts.
    const Case cases[] {
        { "a first entry that is no XML", zipOf ({ { "a.lvqsx2", bytesOf ("not a preset"), 6 }, { "b.lvqsx2", bytesOf (validText), 6 } }) },
        { "a root of another tag", zipOf ({ { "a.lvqsx2", bytesOf (validText.replace ("LVQSX2", "OTHER")), 6 } }) },
        { "an entry holding a DOCTYPE", zipOf ({ { "a.lvqsx2", bytesOf (validText.replace ("<LVQSX2", "<!DOCTYPE LVQSX2>\r\n<LVQSX2")), 6 } }) },
        { "an entry over 64 MiB behind a directory claiming less", oversized },
        { "a truncated archive", truncated },
        { "an archive without entries", zipOf ({}) },
        { "no archive at all", bytesOf (validText) },
    };

    // The grid focuses its first track once, 100 ms after it is built, and
    // the scale panel has the note names redrawn once, 200 ms after.
    ASSERT_TRUE (MessagePump::until ([&] { return mainPanel().getGridPanel().getFocusedTrack() >= 0; }));
    // Both one-time refreshes have to be over before the view is marked, or the last check would
    // take them for a refresh caused by a load.
    ASSERT_TRUE (MessagePump::until ([&] { return ! mainPanel().getEuclidPanel().getScalePanel().isTimerRunning (
                                                      LvQSX2_EuclidMode_ScalePanel::repaintTimer); }));
    markEuclidView();

    for (const auto& c : cases)
    {
        Unchanged unchanged (*this);
        const auto file = write (presets().getChildFile ("broken.zip"), c.bytes);
        e.loadPreset (file.getFullPathName());
        // Delayed work from the load has to run before the comparison, or a late change would be
        // missed or blamed on the next case.
        MessagePump::drain();
        unchanged.check (c.what);
    }

    EXPECT_FALSE (euclidViewRefreshed()) << "no editor command";

    // A root of the state's tag in another letter case is a preset.
    e.loadPreset (write (presets().getChildFile ("lower.zip"), zipOf ({ { "a", bytesOf (validText.replace ("LVQSX2", "lvqsx2")), 6 } })).getFullPathName());
    // The value goes from 61 to the stored 50, so this file was accepted. Its entry is called just
    // "a", which shows that the entry needs no particular extension.
    EXPECT_EQ (param ("trk1_note"), 50.0f);
}

TEST_F (PresetFiles, OnlyAFirstDroppedFileEndingInLowerCaseZipLoads)
{
    auto& e = open();
    setParam ("trk1_note", 50.0f);
    const auto preset = savePresetAs (presets(), "source");

    juce::MemoryBlock bytes;
    preset.loadFileAsData (bytes);
    // The copies are made while the table below is built. They share the same valid bytes, so only
    // the names and their order decide whether a drop loads.
    const auto copyAs = [&] (const char* name) { return PresetArchives::write (presets().getChildFile (name), bytes).getFullPathName(); };

    struct Case
    {
        juce::StringArray files;
        bool loads;
    };

    // Only the first file is looked at: "b.txt" followed by "a.zip" loads nothing, while the
    // reverse order loads "a.zip". The ending is compared with its letter case, so "a.ZIP" is
    // refused.
    const Case cases[] {
        { { copyAs ("a.ZIP") }, false },
        { { copyAs ("a.txt") }, false },
        { { copyAs ("b.txt"), copyAs ("a.zip") }, false },
        { { copyAs ("a.zip"), copyAs ("b.txt") }, true },
    };

    for (const auto& c : cases)
    {
        // The live state is reset for each case. A load shows as 50 and the dropped path, a
        // refusal as 61 and an empty path.
        setParam ("trk1_note", 61.0f);
        processor->currentPresetFile = {};
        e.filesDropped (c.files, 10, 10);

        EXPECT_EQ (param ("trk1_note"), c.loads ? 50.0f : 61.0f) << c.files.joinIntoString (", ");
        EXPECT_EQ (currentFile(), c.loads ? c.files[0] : juce::String()) << c.files.joinIntoString (", ");
    }
}

TEST_F (PresetFiles, AFailedWriteKeepsTheOldPresetItsNameAndTheCurrentFile)
{
    auto& e = open();
    const auto archive = savePresetAs (presets(), "song");
    juce::MemoryBlock before;
    archive.loadFileAsData (before);
    // The failing writer goes in after the first save, so a complete archive exists for the
    // failures to threaten.
    e.presetFileWriter = writeHalfThenFail;

    struct Case
    {
        const char* what;
        std::function<void()> save;
    };

    // The third case names an archive that exists, which raises the question, and then answers it
    // directly with choice 0, the overwrite.
    const Case cases[] {
        { "Save", [&] { e.savePreset (0); } },
        { "Save as", [&] { e.saveToChosenFile (presets().getChildFile ("new song")); } },
        { "Overwrite", [&] { e.saveToChosenFile (archive); e.handleOverwriteChoice (0); } },
    };

    for (const auto& c : cases)
    {
        setParam ("trk1_note", 44.0f);
        processor->setPresetName ("song*");
        // Closing the window from the previous case makes sure that the message found below
        // belongs to this one.
        e.closeMessageWindow();

        c.save();

        juce::MemoryBlock after;
        archive.loadFileAsData (after);
        // The writer leaves half a file at its destination, so the old bytes survive only if that
        // half lands elsewhere or is undone.
        EXPECT_EQ (after, before) << c.what;
        EXPECT_EQ (presetName(), "song*") << c.what;
        EXPECT_EQ (currentFile(), archive.getFullPathName()) << c.what;
        EXPECT_EQ (currentFolder(), presets().getFullPathName()) << c.what;
        // The one file left is "song.zip". This also covers "Save as", where a partial "new
        // song.zip" must not remain.
        EXPECT_EQ (presets().findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no).size(), 1)
            << c.what << ": no temporary or entry file stays";

        ASSERT_NE (e.getMessageWindow(), nullptr) << c.what;
        EXPECT_EQ (e.getMessageWindow()->getMessage(), "Preset could not be saved.");
        EXPECT_EQ (e.getMessageWindow()->getDetail(), "Please check the folder and the free disk space.");
    }
}

TEST_F (PresetFiles, ALoadWaitsForAHostThreadThatHoldsTheStateLock)
{
    auto& e = open();
    setParam ("trk1_note", 50.0f);
    const auto archive = savePresetAs (presets(), "song");
    setParam ("trk1_note", 61.0f);
    processor->currentPresetFile = {};

    // While this object holds the state lock the load can't apply anything. The retry check below
    // proves that the load has really met the lock, so the unchanged values are not just a load
    // that has yet to start.
    HeldStateLock host (processor->stateLock);
    e.loadPreset (archive.getFullPathName());
    MessagePump::drain();
    ASSERT_TRUE (Settled::stateLockRetried());

    EXPECT_EQ (param ("trk1_note"), 61.0f);
    EXPECT_EQ (currentFile(), juce::String());

    host.release();

    // The load is not asked for again: the first request has to finish by itself from the message
    // loop once the lock is free.
    ASSERT_TRUE (MessagePump::until ([&] { return currentFile() == archive.getFullPathName(); }));
    EXPECT_EQ (param ("trk1_note"), 50.0f);
    EXPECT_EQ (presetName(), "song");
}

TEST_F (PresetFiles, BrowserItemsAndStepsLoadTheirPresetAndRefreshTheMainPanel)
{
    auto& e = open();

    for (const auto* name : { "a", "b", "c" })
    {
        // The letter sets the value: a gets 40, b gets 41 and c gets 42, so the parameter tells
        // which preset was loaded.
        setParam ("trk1_note", (float) (40 + name[0] - 'a'));
        savePresetAs (presets(), name);
    }

    processor->currentPresetFile = {};
    markEuclidView();

    // From no current preset the three steps visit c, a and b.
    e.stepPreset (false);
    EXPECT_EQ (param ("trk1_note"), 42.0f) << "previous without a current preset: the last";
    e.stepPreset (true);
    EXPECT_EQ (param ("trk1_note"), 40.0f) << "next from the last: the first";
    e.stepPreset (true);
    EXPECT_EQ (param ("trk1_note"), 41.0f);
    // The panel refresh comes through the message loop, unlike the parameter values, which are
    // checked straight after each step.
    ASSERT_TRUE (MessagePump::until ([&] { return euclidViewRefreshed(); }));

    // Browser items are numbered from 1, so command 3 is the third preset, c.
    e.handleMenuCommand (3);
    EXPECT_EQ (param ("trk1_note"), 42.0f);
    EXPECT_EQ (currentFile(), presets().getChildFile ("c.zip").getFullPathName());
}

TEST_F (PresetFiles, TheBrowserOpensOnlyWithAPresetFolderAndClosesWithTheEditor)
{
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    auto& e = open();
    savePresetAs (presets(), "song");

    processor->presetLocationValue = juce::String();
    e.showPresetBrowser (mainPanel());
    EXPECT_EQ (e.getPopupKeeper().getNumOpen(), 0);

    processor->presetLocationValue = presets().getFullPathName();
    e.showPresetBrowser (mainPanel());
    EXPECT_EQ (e.getPopupKeeper().getNumOpen(), 1);
    EXPECT_EQ (e.presetPaths, juce::StringArray (presets().getChildFile ("song.zip").getFullPathName()));

    // The browser's menu is still open here, so closing the editor has to take it down as well,
    // which may need a few messages to complete.
    closeEditor();
    EXPECT_TRUE (MessagePump::until ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
}
