/*
 * Runs the preset handling shared by the unit panels through a small test unit and real files in a
 * temporary folder. Building the menu scans the unit's folder and fills presetPaths; menu ids and
 * loadPresetAt then index that list, so tests build the menu before they load by index. Loading
 * ends in loadUnitPreset, and saving starts from createUnitPresetXml and goes through a
 * replaceable writer. The fixture supplies an editor, whose settings hold the folders and whose
 * popup keeper holds the overwrite prompt. Tests that open real windows ask for a display first.
 */
#include "editor/LvOverWritePresetWndw.h"
#include "editor/widgets/LvMidiFxPanelBase.h"
#include "support/FakeFileManager.h"
#include "editor/widgets/WidgetFixture.h"

#include <unistd.h>

namespace
{
/** A unit of the tests' own: files ".tunit", one attribute of content. */
class TestUnit : public LvMidiFxPanelBase
{
public:
    // The type decides which folder setting the unit uses, and the extension which files in that
    // folder it lists.
    explicit TestUnit (int type = 0, const juce::String& extension = ".tunit")
    {
        unitType = type;
        presetExtension = extension;
    }

    // Each load appends the preset's value, so a test can tell which file was loaded and how
    // often, including a file loaded twice.
    void loadUnitPreset (juce::ValueTree tree) override   { loaded.add (tree["value"].toString()); }
    void initialiseUnit() override                        { ++initialised; }

    std::unique_ptr<juce::XmlElement> createUnitPresetXml (juce::String name) override
    {
        auto xml = std::make_unique<juce::XmlElement> ("Preset");
        xml->setAttribute ("presetname", name);
        // The content is written under the attribute that loadUnitPreset and valueIn read, so a
        // saved preset can be told apart by its value.
        xml->setAttribute ("value", content);
        return xml;
    }

    juce::String content { "fresh" };
    juce::StringArray loaded;
    int initialised = 0;
};

/** One line per item, sub-menus indented under "> name". */
void describeInto (const juce::PopupMenu& menu, std::vector<std::string>& lines, const std::string& indent)
{
    // The iterator stays on one level, because the recursion below enters sub-menus itself and
    // would otherwise list their items twice.
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
            lines.push_back (indent + "-");
        else if (item.subMenu != nullptr)
        {
            lines.push_back (indent + "> " + item.text.toStdString());
            describeInto (*item.subMenu, lines, indent + "  ");
        }
        else
            lines.push_back (indent + std::to_string (item.itemID) + " " + item.text.toStdString() + (item.isTicked ? " *" : ""));
    }
}

std::vector<std::string> describeAll (const juce::PopupMenu& menu)
{
    std::vector<std::string> lines;
    describeInto (menu, lines, "");
    return lines;
}

// The action ids are fixed and do not follow the order on screen. Preset files are numbered from
// 1005, directly above them, so a sixth action numbered 1005 would collide with the first file.
const std::vector<std::string> actionLines { "1000 Save", "1001 Save as...", "-", "1004 Initialize", "-",
                                             "1002 Open Preset Folder", "1003 Set Preset Folder" };

// Gives every test a scale folder, a chord folder and one unit of type 0 inside an editor. The
// folders are empty at the start, so a test sees only the presets it writes itself.
class UnitPresets : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        settings().scalePresetFolder = scale().getFullPathName();
        settings().chordPresetFolder = chord().getFullPathName();
        scale().createDirectory();
        chord().createDirectory();
        unit = &addUnit (0);
    }

    void TearDown() override
    {
        // The units sit inside the editor, so they are destroyed before the base class takes its
        // own objects down.
        units.clear();
        WidgetFixture::TearDown();
    }

    // This is the live settings object of the editor, so a folder changed here applies from the
    // next scan on.
    PluginSettingState& settings()   { return editor->getContext().settings; }
    juce::File documents() const     { return folder.folder().getChildFile ("docs"); }
    juce::File scale() const         { return documents().getChildFile ("Scale"); }
    juce::File chord() const         { return documents().getChildFile ("Chord"); }

    TestUnit& addUnit (int type, const juce::String& extension = ".tunit")
    {
        units.push_back (std::make_unique<TestUnit> (type, extension));
        return inEditor (*units.back(), { 100, 100, 200, 120 });
    }

    /** A preset file as a unit writes it, holding value. */
    static juce::File writePreset (const juce::File& file, const juce::String& value)
    {
        file.getParentDirectory().createDirectory();
        juce::XmlElement xml ("Preset");
        xml.setAttribute ("value", value);
        EXPECT_TRUE (xml.writeTo (file));
        return file;
    }

    static juce::String valueIn (const juce::File& file)
    {
        const auto xml = juce::parseXML (file);
        // The marker separates a file that is missing or not XML from one that merely lacks the
        // attribute, which gives an empty string.
        return xml != nullptr ? xml->getStringAttribute ("value") : juce::String ("<unreadable>");
    }

    std::vector<std::string> menuOf (LvMidiFxPanelBase& u, bool hideList = false, bool hideActions = false)
    {
        juce::PopupMenu menu;
        // Besides describing the menu, this call refreshes the unit's presetPaths. Several tests
        // call it for that effect alone and ignore the lines it returns.
        u.createPresetMenu (menu, hideList, hideActions);
        return describeAll (menu);
    }

    /** The overwrite question open on the desktop, or nullptr. */
    static LvOverWritePresetWndw* openPrompt()
    {
        auto& desktop = juce::Desktop::getInstance();

        // The prompt is the first child of a call-out box placed on the desktop, so the search
        // goes through the desktop's windows and not the editor's children. The type check passes
        // over boxes with other content.
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
                if (auto* window = dynamic_cast<LvOverWritePresetWndw*> (box->getChildComponent (0)))
                    return window;

        return nullptr;
    }

    // The pointers keep each unit in place when the vector grows, so unit and the references from
    // addUnit survive later calls. Clearing the vector leaves them dangling.
    std::vector<std::unique_ptr<TestUnit>> units;
    TestUnit* unit = nullptr;
};
} // namespace

//==============================================================================
TEST_F (UnitPresets, PresetsOnlyInNestedSubFoldersGiveSubMenusSideBySide)
{
    writePreset (scale().getChildFile ("b/x.tunit"), "x");
    writePreset (scale().getChildFile ("A/inner/y.tunit"), "y");
    writePreset (scale().getChildFile ("A/z.tunit"), "z");
    writePreset (scale().getChildFile ("b/other.chord"), "other");

    // The folder "inner" lies inside "A" but gets its sub-menu beside it, not within it. Ids run
    // on across the sub-menus in the order shown, and the .chord file in "b" is left out for its
    // extension.
    const std::vector<std::string> expected { "> A", "  1005 z", "> inner", "  1006 y", "> b", "  1007 x" };
    EXPECT_EQ (menuOf (*unit, false, true), expected);
    juce::StringArray paths;
    for (const auto* name : { "A/z.tunit", "A/inner/y.tunit", "b/x.tunit" })
        paths.add (scale().getChildFile (name).getFullPathName());
    EXPECT_EQ (unit->presetPaths, paths);

    // An id above the actions is an index into presetPaths plus 1005: 1006 gives index 1, the file
    // A/inner/y.tunit. The label then shows the file name without its extension.
    unit->handlePresetMenuResult (1006);
    EXPECT_EQ (unit->loaded, juce::StringArray ("y"));
    EXPECT_EQ (unit->presetLabel.getText(), "y");
}

TEST_F (UnitPresets, TheFullMenuListsFilesThenTheActions)
{
    writePreset (scale().getChildFile ("minor.tunit"), "m");
    writePreset (scale().getChildFile ("Major.tunit"), "M");

    // The separator after the files belongs to the list, so it goes when the list is hidden or
    // empty.
    auto expected = std::vector<std::string> { "1005 Major", "1006 minor", "-" };
    expected.insert (expected.end(), actionLines.begin(), actionLines.end());
    EXPECT_EQ (menuOf (*unit), expected);
    EXPECT_EQ (menuOf (*unit, true, false), actionLines);
    EXPECT_EQ (unit->presetFolder, scale().getFullPathName());

    // No folder: the actions alone, without a leading separator.
    settings().scalePresetFolder = documents().getChildFile ("gone").getFullPathName();
    EXPECT_EQ (menuOf (*unit), actionLines);
    // A scan that finds no folder must also empty the old paths, or an index could still load a
    // file that the menu no longer shows.
    EXPECT_TRUE (unit->presetPaths.isEmpty());
}

TEST_F (UnitPresets, TheTickFollowsTheCurrentNameNotTheLoadedFile)
{
    writePreset (scale().getChildFile ("one.tunit"), "1");
    writePreset (scale().getChildFile ("sub/two.tunit"), "2");
    menuOf (*unit);
    // Index 0 is sub/two.tunit, because files in sub-folders are listed ahead of those in the
    // folder itself.
    unit->loadPresetAt (0);
    ASSERT_EQ (unit->currentPresetPath, scale().getChildFile ("sub/two.tunit").getFullPathName());

    EXPECT_EQ (menuOf (*unit, false, true), (std::vector<std::string> { "> sub", "  1005 two", "1006 one" }));

    // Only the name changes here; the current path still points to "two". The tick moving to "one"
    // shows that names are compared and not paths.
    unit->currentPresetName = "one";
    EXPECT_EQ (menuOf (*unit, false, true), (std::vector<std::string> { "> sub", "  1005 two", "1006 one *" }));
}

TEST_F (UnitPresets, EachKindListsItsOwnFolderAndExtension)
{
    writePreset (scale().getChildFile ("s1.scaletype1"), "1");
    writePreset (scale().getChildFile ("s2.scaletype2"), "2");
    writePreset (chord().getChildFile ("c.chord"), "c");

    struct Case { int type; const char* extension; std::vector<std::string> list; };
    // Types 0 and 1 share the scale folder and differ only by extension, while type 2 reads the
    // chord folder. Type 3 lists nothing although a .chord file exists, so the extension alone
    // does not select a folder.
    const Case cases[] { { 0, ".scaletype1", { "1005 s1" } },
                         { 1, ".scaletype2", { "1005 s2" } },
                         { 2, ".chord", { "1005 c" } },
                         { 3, ".chord", {} } };

    for (const auto& c : cases)
        EXPECT_EQ (menuOf (addUnit (c.type, c.extension), false, true), c.list) << c.type;
}

TEST_F (UnitPresets, AFolderLinkedBackToItsParentIsScannedOnce)
{
    writePreset (scale().getChildFile ("a/p.tunit"), "p");
    writePreset (scale().getChildFile ("top.tunit"), "t");
    // The link makes a/loop lead back to the folder being scanned. A scan that followed it blindly
    // would list "top" and "p" again, level after level.
    ASSERT_EQ (::symlink (scale().getFullPathName().toRawUTF8(), scale().getChildFile ("a/loop").getFullPathName().toRawUTF8()), 0);

    EXPECT_EQ (menuOf (*unit, false, true), (std::vector<std::string> { "> a", "  1005 p", "1006 top" }));
}

TEST_F (UnitPresets, MenuOptionsFollowTheEditorWidth)
{
    // A width of 1260 gives a minimum width of 63, one twentieth, and an item height of 28, one
    // forty-fifth.
    const auto options = LvMidiFxPanelBase::getPresetMenuOptions (1260, unit->menuButton);
    EXPECT_EQ (options.getMinimumWidth(), 63);
    EXPECT_EQ (options.getStandardItemHeight(), 28);
    EXPECT_EQ (options.getMaximumNumColumns(), 16);
    EXPECT_EQ (options.getTargetComponent(), &unit->menuButton);
}

TEST_F (UnitPresets, ClosingTheMenuWithoutAChoiceDoesNothing)
{
    LVQSX2_REQUIRE_DISPLAY();
    writePreset (scale().getChildFile ("one.tunit"), "1");

    unit->menuButton.triggerClick();
    // The click is posted, so the menu is open only after some messages have run.
    ASSERT_TRUE (MessagePump::until ([&] { return editor->getPopupKeeper().getNumOpen() == 1; }));
    editor->getPopupKeeper().closeAll();
    // Delivers the closed menu's callback, if it is still queued, before the checks that nothing
    // was loaded, initialised or opened.
    MessagePump::drain();

    EXPECT_TRUE (unit->loaded.isEmpty());
    EXPECT_EQ (unit->initialised, 0);
    EXPECT_EQ (unit->getFileChooser(), nullptr);
    EXPECT_EQ (unit->menuButton.getState(), juce::Button::buttonNormal);
}

//==============================================================================
TEST_F (UnitPresets, LoadingRefusesUnsafeOrBrokenFiles)
{
    const auto good = writePreset (scale().getChildFile ("good.tunit"), "good");
    // The document type points to /dev/zero, which never ends, so a parser that fetched it would
    // not return.
    scale().getChildFile ("doctype.tunit").replaceWithText ("<?xml version=\"1.0\"?>\n<!DOCTYPE Preset SYSTEM \"/dev/zero\">\n<Preset value=\"&x;\"/>\n");
    // This is well-formed XML of about 1.1 million characters, so only its size can be the reason
    // for refusing it.
    scale().getChildFile ("huge.tunit").replaceWithText ("<Preset value=\"" + juce::String::repeatedString ("a", 1100000) + "\"/>");
    const auto notXml = scale().getChildFile ("text.tunit");
    notXml.replaceWithText ("just words");

    menuOf (*unit);
    // All four files are listed, as the scan goes by extension and does not look at the content.
    ASSERT_EQ (unit->presetPaths.size(), 4);

    for (int i = 0; i < unit->presetPaths.size(); ++i)
        if (unit->presetPaths[i] != good.getFullPathName())
            unit->loadPresetAt (i);

    EXPECT_TRUE (unit->loaded.isEmpty());
    EXPECT_EQ (unit->presetLabel.getText(), juce::String());
    // The current path is set even when the file is refused: "text" sorts last, so it was the last
    // one tried. The label and the unit itself stay untouched.
    EXPECT_EQ (unit->currentPresetPath, notXml.getFullPathName());

    unit->loadPresetAt (unit->presetPaths.indexOf (good.getFullPathName()));
    EXPECT_EQ (unit->loaded, juce::StringArray ("good"));
    EXPECT_EQ (unit->presetLabel.getText(), "good");
    // With four entries the last valid index is 3, so 4 is ignored and the count of loads stays at
    // one.
    unit->loadPresetAt (4);
    EXPECT_EQ (unit->loaded.size(), 1);
}

//==============================================================================
TEST_F (UnitPresets, AChosenNameGetsTheExtensionUnlessItHasIt)
{
    struct Case { const char* chosen; const char* written; };
    // The extension is compared without regard to case, so "minor.TUNIT" is kept. A different
    // ending is treated as part of the name, and ".tunit" is added after ".TXT" instead of
    // replacing it. Folders missing from the chosen path are created.
    const Case cases[] { { "minor", "minor.tunit" },
                         { "minor.TXT", "minor.TXT.tunit" },
                         { "minor.TUNIT", "minor.TUNIT" },
                         { "new/sub/deep", "new/sub/deep.tunit" } };

    for (const auto& c : cases)
    {
        unit->content = c.chosen;
        unit->saveToChosenFile (scale().getChildFile (c.chosen));
        const auto file = scale().getChildFile (c.written);
        EXPECT_EQ (valueIn (file), c.chosen) << c.written;
    }

    // The framework's default text: a UTF-8 declaration and CR LF line ends.
    EXPECT_TRUE (scale().getChildFile ("minor.tunit").loadFileAsString()
                     .startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Preset presetname=\"minor\""));

    // An empty file is what a cancelled chooser returns, and it must write nothing.
    unit->saveToChosenFile (juce::File());
    // The count of four relies on a file system that tells "minor.tunit" and "minor.TUNIT" apart.
    EXPECT_EQ (scale().findChildFiles (juce::File::findFiles, true).size(), 4);
    // Saving under a chosen name does not make that file the current preset; the path is still
    // empty after four saves.
    EXPECT_TRUE (unit->currentPresetPath.isEmpty());
}

TEST_F (UnitPresets, SaveWritesOverTheLoadedFileByItsExactName)
{
    // JUCE's createLegalFileName drops "#", which would turn "C#m" into "Cm" and overwrite the
    // wrong preset. Having both files present brings such a mix-up to light.
    const auto sharp = writePreset (scale().getChildFile ("C#m.tunit"), "old");
    const auto plain = writePreset (scale().getChildFile ("Cm.tunit"), "other");
    menuOf (*unit);
    unit->loadPresetAt (unit->presetPaths.indexOf (sharp.getFullPathName()));

    unit->content = "new";
    // Choice 0 is the prompt's confirming button, and calling the handler directly needs no
    // window.
    unit->handleOverwriteChoice (0);

    EXPECT_EQ (valueIn (sharp), "new");
    EXPECT_EQ (valueIn (plain), "other");
    EXPECT_EQ (unit->currentPresetPath, sharp.getFullPathName());
}

TEST_F (UnitPresets, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    const auto preset = writePreset (scale().getChildFile ("keep.tunit"), "old");
    menuOf (*unit);
    unit->loadPresetAt (0);
    // Replacing the writer makes the save fail without depending on file permissions or a full
    // disk.
    unit->presetWriter = [] (const juce::XmlElement&, const juce::File&) { return false; };

    unit->content = "new";
    unit->handleOverwriteChoice (0);

    EXPECT_EQ (valueIn (preset), "old");
    ASSERT_NE (editor->getMessageWindow(), nullptr);
    EXPECT_EQ (editor->getMessageWindow()->getMessage(), "Preset could not be saved.");
}

TEST_F (UnitPresets, SaveAsksFirstOnlyWhenTheCurrentFileIsStillListed)
{
    LVQSX2_REQUIRE_DISPLAY();
    const auto preset = writePreset (scale().getChildFile ("p.tunit"), "old");
    menuOf (*unit);
    unit->loadPresetAt (0);

    // The current path is in the list just scanned, so Save asks before overwriting and opens no
    // file chooser.
    unit->handlePresetMenuResult (1000);
    auto* prompt = openPrompt();
    ASSERT_NE (prompt, nullptr);
    EXPECT_EQ (unit->getFileChooser(), nullptr);
    EXPECT_EQ (prompt->getMessage(), "Overwrite existing file?");
    EXPECT_EQ (prompt->getWidth(), 239);
    EXPECT_EQ (prompt->getHeight(), 126);
    auto* box = prompt->findParentComponentOfClass<juce::CallOutBox>();
    EXPECT_TRUE (box->isOnDesktop());
    EXPECT_TRUE (box->isAlwaysOnTop());
    EXPECT_EQ (box->findColour (juce::BubbleComponent::backgroundColourId).getARGB(), 0xffd35c37u);
    EXPECT_EQ (box->findColour (juce::BubbleComponent::outlineColourId).getARGB(), 0xffddddddu);
    editor->getPopupKeeper().closeAll();
    EXPECT_EQ (openPrompt(), nullptr);

    // Deleted since the scan: the next menu no longer lists it, so Save asks for a new file.
    preset.deleteFile();
    // The decision rests on the list from the last scan, so the menu has to be built again before
    // the deletion counts.
    menuOf (*unit);
    unit->handlePresetMenuResult (1000);
    EXPECT_EQ (openPrompt(), nullptr);
    EXPECT_NE (unit->getFileChooser(), nullptr);
}

TEST_F (UnitPresets, APromptOutlivingItsUnitAnswersNobody)
{
    LVQSX2_REQUIRE_DISPLAY();
    const auto preset = writePreset (scale().getChildFile ("p.tunit"), "old");
    menuOf (*unit);
    unit->loadPresetAt (0);
    unit->content = "new";
    unit->showOverwritePrompt();
    // The safe pointer turns null when the window is deleted, which lets the last check see the
    // editor's closing take the prompt with it.
    juce::Component::SafePointer<LvOverWritePresetWndw> prompt (openPrompt());
    ASSERT_NE (prompt, nullptr);

    // The prompt is a desktop window held by the editor's popup keeper, so it outlives the unit
    // that asked. Its answer must then find no unit: the file keeps "old" although the unit's
    // content was "new".
    units.clear();
    prompt->getButton (0).triggerClick();
    MessagePump::drain();
    EXPECT_EQ (valueIn (preset), "old");

    // The closing editor takes a prompt still open along.
    addUnit (0).showOverwritePrompt();
    prompt = openPrompt();
    ASSERT_NE (prompt, nullptr);
    closeEditor();
    EXPECT_EQ (prompt, nullptr);
}

//==============================================================================
TEST_F (UnitPresets, StepsWrapAroundTheFolder)
{
    for (const auto* name : { "p1", "p2", "p3" })
        writePreset (scale().getChildFile (juce::String (name) + ".tunit"), name);

    const auto path = [this] (const char* name) { return scale().getChildFile (juce::String (name) + ".tunit").getFullPathName(); };

    struct Case { juce::String current; const char* name; bool forward; const char* loads; };
    // With a known path the step wraps at both ends: p3 forward gives p1, and p1 back gives p3.
    // Without a path, the name fixes the position, and without either, forward starts at the first
    // file and back at the last. A path no longer in the folder gives p1 in both directions.
    const Case cases[] { { path ("p3"), "", true, "p1" },
                         { path ("p1"), "", false, "p3" },
                         { path ("p1"), "", true, "p2" },
                         { "", "", true, "p1" },
                         { "", "", false, "p3" },
                         { "", "p2", true, "p3" },
                         { path ("gone"), "", true, "p1" },
                         { path ("gone"), "", false, "p1" } };

    for (const auto& c : cases)
    {
        unit->loaded.clear();
        // The step works on a copy, so the table's entry stays as written for the failure message.
        auto current = c.current;
        // No menu was built beforehand, so the step has to scan the folder itself; the check below
        // shows that it also fills in presetFolder.
        unit->stepPreset (c.forward, current, unit->presetFolder, c.name);
        EXPECT_EQ (unit->loaded, juce::StringArray (c.loads)) << c.current << " " << c.name << " " << (int) c.forward;
        EXPECT_EQ (unit->presetFolder, scale().getFullPathName());
    }
}

TEST_F (UnitPresets, OnePresetStepsToItselfAndNoneStepsNowhere)
{
    auto& chordUnit = addUnit (2);
    juce::String current;

    // The chord folder is still empty, so there is no index to wrap to and nothing may be loaded.
    for (const auto forward : { true, false })
        chordUnit.stepPreset (forward, current, chordUnit.presetFolder, {});

    EXPECT_TRUE (chordUnit.loaded.isEmpty());

    writePreset (chord().getChildFile ("only.tunit"), "only");

    for (const auto forward : { true, false })
        chordUnit.stepPreset (forward, chordUnit.currentPresetPath, chordUnit.presetFolder, {});

    // With a single file both directions wrap back to it, and it is loaded again each time even
    // though it is already current.
    EXPECT_EQ (chordUnit.loaded, juce::StringArray ({ "only", "only" }));
}

//==============================================================================
TEST_F (UnitPresets, AChosenFolderBecomesTheSettingOfTheUnitKind)
{
    const auto before = std::make_pair (settings().scalePresetFolder, settings().chordPresetFolder);
    // An empty file means the chooser was cancelled, so both settings must stay as they were.
    unit->presetFolderChosen (juce::File());
    EXPECT_EQ (std::make_pair (settings().scalePresetFolder, settings().chordPresetFolder), before);

    struct Case { int type; const char* key; };
    // Types 0 and 1 write the same key, so the later choice wins and the scale setting ends as
    // "chosen1". The chosen folders are never created; the setting is taken even so.
    for (const auto& c : { Case { 0, "presetLocation_scale" }, Case { 1, "presetLocation_scale" }, Case { 2, "presetLocation_chord" } })
    {
        const auto chosen = documents().getChildFile ("chosen" + juce::String (c.type));
        addUnit (c.type).presetFolderChosen (chosen);
        EXPECT_EQ (readSetting (c.key), chosen.getFullPathName()) << c.type;
    }

    EXPECT_EQ (settings().scalePresetFolder, documents().getChildFile ("chosen1").getFullPathName());
    EXPECT_EQ (settings().chordPresetFolder, documents().getChildFile ("chosen2").getFullPathName());

    juce::String chordFolder;
    editor->getChordPresetFolder (chordFolder);
    EXPECT_EQ (chordFolder, settings().chordPresetFolder);
}

TEST_F (UnitPresets, OpenPresetFolderShowsTheUnitsFolder)
{
    // The fake takes the place of the desktop's file manager and records its arguments. It has to
    // exist before the menu result is handled and remain until the arguments have arrived.
    const FakeFileManager fileManager (folder.folder().getChildFile ("bin"));
    unit->handlePresetMenuResult (1002);
    EXPECT_EQ (fileManager.waitForArguments(), juce::StringArray (scale().getFullPathName()));
}

TEST_F (UnitPresets, WithoutAnEditorNothingReachesTheSettings)
{
    // This unit is never placed in an editor, so it has no way to the settings. Its menu shows
    // only the actions, although the scale folder holds a matching file.
    TestUnit loose;
    writePreset (scale().getChildFile ("p.tunit"), "p");

    juce::PopupMenu menu;
    loose.createPresetMenu (menu, false, false);
    EXPECT_EQ (describeAll (menu), actionLines);

    const auto before = settings().scalePresetFolder;
    loose.presetFolderChosen (documents());
    EXPECT_EQ (settings().scalePresetFolder, before);

    loose.showOverwritePrompt();
    EXPECT_EQ (openPrompt(), nullptr);
}

TEST_F (UnitPresets, ButtonsCallTheirHooksAndDropsComeOnlyFromOtherKinds)
{
    struct Hooks : public TestUnit
    {
        void powerToggled (bool on) override   { calls.add ("power " + juce::String ((int) on)); }
        void minimiseClicked() override        { calls.add ("minimise"); }
        juce::StringArray calls;
    } hooks;

    hooks.powerButton.triggerClick();
    hooks.minimiseButton.triggerClick();
    // Clicks are posted, so both hooks run only here, in the order in which the buttons were
    // triggered.
    MessagePump::drain();
    EXPECT_EQ (hooks.calls, juce::StringArray ({ "power 1", "minimise" }));
    EXPECT_EQ (hooks.powerButton.getTooltip(), "Toggles the fx unit on/off");
    EXPECT_EQ (hooks.minimiseButton.getTooltip(), "Minimizes the unit panel");
    EXPECT_EQ (hooks.menuButton.getButtonText(), "Menu");
    // Both flags start as true, so a false one must come from the label. Clicks then pass through
    // the label to whatever lies behind it.
    bool clicks = true, childClicks = true;
    hooks.presetLabel.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);

    const auto from = [&] (const juce::String& d) { return juce::DragAndDropTarget::SourceDetails (d, nullptr, {}); };
    // The number in the description is a unit type. A unit of type 0 refuses its own kind, accepts
    // type 2, and turns down 9 as no known type.
    EXPECT_FALSE (hooks.isInterestedInDragSource (from ("midifx0")));
    EXPECT_TRUE (hooks.isInterestedInDragSource (from ("midifx2")));
    EXPECT_FALSE (hooks.isInterestedInDragSource (from ("midifx9")));

    hooks.itemDragEnter (from ("midifx2"));
    EXPECT_TRUE (hooks.dragOver);
    hooks.itemDropped (from ("midifx2"));
    // The drop has to clear the drag highlight itself, since no drag exit is sent here.
    EXPECT_FALSE (hooks.dragOver);
}
