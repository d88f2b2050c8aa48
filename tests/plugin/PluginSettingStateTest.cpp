/*
 * Runs the settings class against real files in a redirected home and checks loading, saving,
 * value limits, sharing between instances and damaged input. The helpers write and read the XML
 * themselves, so an error made alike in the class's load and save cannot cancel out. A usual test
 * writes a file, loads a new instance, compares its members, then saves and reads the stored text
 * back. Loading has to come before saving, because an instance that has not loaded writes nothing.
 */
#include "plugin/PluginSettingState.h"
#include "support/EnvironmentVariables.h"
#include "support/Fixtures.h"
#include "support/HangGuard.h"
#include "support/ScopedTestFolder.h"
#include "support/TextMutator.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <utility>
#include <vector>

namespace
{
    using KeyTexts = std::vector<std::pair<juce::String, juce::String>>;

    // Replaces the whole file, so keys left out of the list are absent and the next load has to
    // supply their defaults. A failed ASSERT returns from this helper alone; the calling test
    // carries on.
    void writeSettings (const KeyTexts& entries)
    {
        juce::XmlElement doc ("PROPERTIES");

        for (const auto& [key, text] : entries)
        {
            auto* e = doc.createNewChildElement ("VALUE");
            e->setAttribute ("name", key);
            e->setAttribute ("val", text);
        }

        const auto file = PluginSettingState::getSettingsFile();
        // createDirectory also succeeds when the folder exists, which lets tests call this helper
        // repeatedly in a loop.
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (doc.writeTo (file, {}));
    }

    // Keeps document order and duplicates, so callers can check the key order as well as the
    // values. A missing or unparsable file gives an empty list, the same as a file without VALUE
    // elements.
    KeyTexts readSettings()
    {
        KeyTexts entries;

        if (auto doc = juce::parseXML (PluginSettingState::getSettingsFile()))
            for (auto* e : doc->getChildWithTagNameIterator ("VALUE"))
                entries.emplace_back (e->getStringAttribute ("name"), e->getStringAttribute ("val"));

        return entries;
    }

    // The first match wins. An absent key gives nullopt, which stays distinct from a key stored
    // with empty text.
    std::optional<juce::String> storedText (const juce::String& key)
    {
        for (const auto& [k, text] : readSettings())
            if (k == key)
                return text;

        return std::nullopt;
    }

    // The complete key set in the order a first save writes it: 5 + 256 + 2 + 256 + 1 + 8 + 1 =
    // 529 names. The order counts, since the first-save test compares position by position;
    // trkcolor1, for example, is at index 520.
    juce::StringArray expectedKeyOrder()
    {
        juce::StringArray keys { "presetLocation", "window_width", "window_height", "window_scalefactor", "resize_rightcorner" };

        // These key numbers start at 1 while the member arrays start at 0, so gridCcMap[5] is
        // stored as midimapgrid6.
        for (int n = 1; n <= 128; ++n)
            keys.add ("midimapgrid" + juce::String (n));

        for (int n = 1; n <= 128; ++n)
            keys.add ("midimapeuclid" + juce::String (n));

        keys.add ("presetLocation_scale");
        keys.add ("presetLocation_chord");

        // Here the numbers start at 0 and the two kinds alternate: key0, ekey0, key1, ekey1.
        for (int n = 0; n < 128; ++n)
        {
            keys.add ("key" + juce::String (n));
            keys.add ("ekey" + juce::String (n));
        }

        keys.add ("keymaplocation");

        // Counted from 1 again: trackColours[2] belongs to trkcolor3.
        for (int n = 1; n <= 8; ++n)
            keys.add ("trkcolor" + juce::String (n));

        keys.add ("qsx2trigcancleflag");
        return keys;
    }

    juce::String documentsChild (const char* relativePath)
    {
        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (relativePath).getFullPathName();
    }

    constexpr uint32_t defaultColours[8] { 0xffa1d8e6, 0xff00a1e9, 0xff89c997, 0xff3ba54e,
                                           0xffd9cf46, 0xfff39800, 0xffeb5d51, 0xffd460a1 };
}

// Every test gets its own home and configuration folder, so no test sees the
// user's real settings or another test's file.
class PluginSettingStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so without a valid folder
        // no test goes on to touch the settings of the real user.
        ASSERT_TRUE (folder.isValid());
    }

    juce::File home() const        { return folder.homeFolder(); }

    // As a member it is built before SetUp and destroyed after the test body, so the redirection
    // covers the settings objects that a test creates.
    const ScopedTestFolder folder { "lvqsx2-settings-test", ScopedTestFolder::Home::redirect };
};

#if JUCE_LINUX || JUCE_BSD
TEST_F (PluginSettingStateTest, SettingsFileLiesInTheUsersConfigurationFolder)
{
    struct Case { std::optional<std::string> configHome; juce::File expected; };

    // Apart from the fallback under home, so the two cases cannot pass for each other.
    const auto xdgConfig = folder.folder().getChildFile ("xdg-config");

    // A relative path counts as if the variable were unset, so the last two rows expect the same
    // file under home.
    const Case cases[] {
        { xdgConfig.getFullPathName().toStdString(),    xdgConfig.getChildFile ("Lumivane/LV-QSX2.ini") },
        { std::nullopt,                                 home().getChildFile (".config/Lumivane/LV-QSX2.ini") },
        { std::string ("relative/config"),              home().getChildFile (".config/Lumivane/LV-QSX2.ini") },
    };

    for (const auto& c : cases)
    {
        // The variable changes between calls within one process, so getSettingsFile has to look it
        // up again and not keep the first path.
        EnvironmentVariables::restore ("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ (PluginSettingState::getSettingsFile(), c.expected) << c.configHome.value_or ("(unset)");
    }
}
#endif

TEST_F (PluginSettingStateTest, FirstStartGivesDefaultsAndFirstSaveWritesEveryKey)
{
    PluginSettingState settings;
    settings.loadSettings();

    // Loading alone must not create the file; the save further down does.
    EXPECT_FALSE (PluginSettingState::getSettingsFile().exists());
    EXPECT_EQ (settings.presetLocationValue.toString(), documentsChild ("Lumivane/LV-QSX2/QSX2 Preset"));
    EXPECT_EQ (settings.scalePresetFolder, documentsChild ("Lumivane/LV-QSX2/Scale"));
    EXPECT_EQ (settings.chordPresetFolder, documentsChild ("Lumivane/LV-QSX2/Chord"));
    EXPECT_TRUE (settings.keyMapLocation.isEmpty());
    EXPECT_EQ (settings.getWindowSize(), juce::Point<int> (1140, 650));
    EXPECT_FLOAT_EQ (settings.scaleFactor, 1.0f);
    EXPECT_TRUE (settings.resizeRightCorner);
    EXPECT_FALSE (settings.trigCancel);
    EXPECT_EQ (settings.presetNameValue.toString(), "Preset");
    EXPECT_EQ ((int) settings.presetInfo.getProperty ("preset_cate"), 100000);
    EXPECT_EQ ((int) settings.presetInfo.getProperty ("preset_rating"), 400003);
    // One key and one ekey property for each of the 128 numbers.
    EXPECT_EQ (settings.keyMapTree.getNumProperties(), 256);

    for (int i = 0; i < 128; ++i)
    {
        EXPECT_TRUE (settings.gridCcMap[i].isEmpty());
        EXPECT_TRUE (settings.euclidCcMap[i].isEmpty());
        // The fallback of -1 tells a missing property from one that holds 0.
        EXPECT_EQ ((int) settings.keyMapTree.getProperty ("key" + juce::String (i), -1), 0);
        EXPECT_EQ ((int) settings.keyMapTree.getProperty ("ekey" + juce::String (i), -1), 0);
    }

    for (int t = 0; t < 8; ++t)
        EXPECT_EQ (settings.trackColours[t], defaultColours[t]) << "track " << t + 1;

    settings.saveSettings();

    const auto stored = readSettings();
    const auto keys = expectedKeyOrder();
    // The loop below indexes stored by the expected count, and reading past the end of a vector is
    // undefined, so a wrong size has to stop the test.
    ASSERT_EQ ((int) stored.size(), keys.size());

    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ (stored[(size_t) i].first, keys[i]);

    // Comparing exact text pins the file format: the scale keeps a decimal point, switches are 1
    // or 0, and colours are lower-case hex without a prefix.
    EXPECT_EQ (storedText ("window_width"), juce::String ("1140"));
    EXPECT_EQ (storedText ("window_height"), juce::String ("650"));
    EXPECT_EQ (storedText ("window_scalefactor"), juce::String ("1.0"));
    EXPECT_EQ (storedText ("resize_rightcorner"), juce::String ("1"));
    EXPECT_EQ (storedText ("key127"), juce::String ("0"));
    EXPECT_EQ (storedText ("trkcolor1"), juce::String ("ffa1d8e6"));
    EXPECT_EQ (storedText ("trkcolor8"), juce::String ("ffd460a1"));
    EXPECT_EQ (storedText ("qsx2trigcancleflag"), juce::String ("0"));
}

TEST_F (PluginSettingStateTest, StoredScaleFactorIsReadWithinItsLimits)
{
    struct Case { const char* text; float expected; };

    // Finite numbers are clamped to 0.4 to 8, so 10 becomes 8. Text without a number reads as 0
    // and is then raised to 0.4. Non-finite values are not clamped but replaced by the default, so
    // inf gives 1 and not 8.
    const Case cases[] {
        { "10", 8.0f }, { "0.1", 0.4f }, { "2.5", 2.5f }, { "0.4", 0.4f }, { "8", 8.0f },
        { "abc", 0.4f }, { "nan", 1.0f }, { "inf", 1.0f }, { "-inf", 1.0f },
    };

    for (const auto& c : cases)
    {
        writeSettings ({ { "window_scalefactor", c.text } });

        PluginSettingState settings;
        settings.loadSettings();
        EXPECT_FLOAT_EQ (settings.scaleFactor, c.expected) << c.text;
    }
}

TEST_F (PluginSettingStateTest, NonFiniteNumbersReadAsTheKeysDefault)
{
    // Converting NaN or infinity to int is undefined in C++, so the load has to test for them
    // before it converts. Each key falls back to its own default: the switch with nan turns out
    // true, the flag with inf false.
    writeSettings ({ { "window_width", "inf" }, { "window_height", "nan" }, { "resize_rightcorner", "nan" },
                     { "key5", "-inf" }, { "qsx2trigcancleflag", "inf" } });

    PluginSettingState settings;
    settings.loadSettings();

    EXPECT_EQ (settings.windowSize, juce::Point<int> (1140, 650));
    EXPECT_TRUE (settings.resizeRightCorner);
    EXPECT_EQ ((int) settings.keyMapTree.getProperty ("key5"), 0);
    EXPECT_FALSE (settings.trigCancel);
}

TEST_F (PluginSettingStateTest, ScaleFactorIsStoredAsGivenButSavedWithinLimits)
{
    PluginSettingState settings;
    settings.loadSettings();

    // The setter saves by itself, which is why the file can be read without a call to
    // saveSettings. The member keeps 0.2 while the stored text is raised to the lower limit.
    settings.setScaleFactor (0.2f);

    EXPECT_FLOAT_EQ (settings.scaleFactor, 0.2f);
    const auto text = storedText ("window_scalefactor");
    ASSERT_TRUE (text.has_value());
    // The float nearest to 0.4 is about 6e-9 away from the double 0.4, so an exact comparison
    // could fail.
    EXPECT_NEAR (text->getDoubleValue(), 0.4, 1.0e-6);
}

TEST_F (PluginSettingStateTest, StoredWindowSizeFollowsTheWidth)
{
    struct Case { const char* width; const char* height; juce::Point<int> stored; juce::Point<int> shown; };

    // A stored width of 1140 brings its own height of 650 and the stored 700 is dropped, while 900
    // keeps its 700. An unreadable width stays in windowSize as 0, and getWindowSize then answers
    // with the default pair.
    const Case cases[] {
        { "1140", "700", { 1140, 650 }, { 1140, 650 } },
        { "900",  "700", { 900, 700 },  { 900, 700 } },
        { "abc",  "700", { 0, 700 },    { 1140, 650 } },
    };

    for (const auto& c : cases)
    {
        writeSettings ({ { "window_width", c.width }, { "window_height", c.height } });

        PluginSettingState settings;
        settings.loadSettings();
        EXPECT_EQ (settings.windowSize, c.stored) << c.width << " x " << c.height;
        EXPECT_EQ (settings.getWindowSize(), c.shown) << c.width << " x " << c.height;
    }
}

TEST_F (PluginSettingStateTest, UnreadableWidthIsReplacedByTheDefaultSizeOnSave)
{
    writeSettings ({ { "window_width", "abc" }, { "window_height", "700" } });

    PluginSettingState settings;
    settings.loadSettings();
    // No member was changed after loading, yet this save has to write, because the stored text
    // differs from the size getWindowSize gives. The raw 0 x 700 must not go back into the file.
    settings.saveSettings();

    EXPECT_EQ (storedText ("window_width"), juce::String ("1140"));
    EXPECT_EQ (storedText ("window_height"), juce::String ("650"));
}

TEST_F (PluginSettingStateTest, MarkPresetModifiedAppendsOneStar)
{
    struct Case { const char* name; const char* expected; };

    // A star anywhere in the name prevents another one, so A*B stays as it is. An empty name
    // becomes the default name with a star.
    const Case cases[] {
        { "Preset", "Preset*" }, { "Bass Line", "Bass Line*" }, { "", "Preset*" },
        { "Lead*", "Lead*" },    { "A*B", "A*B" },               { "*", "*" },
    };

    for (const auto& c : cases)
    {
        PluginSettingState settings;
        settings.setPresetName (c.name);
        settings.markPresetModified();
        EXPECT_EQ (settings.presetNameValue.toString(), juce::String (c.expected)) << c.name;
    }
}

TEST_F (PluginSettingStateTest, SaveWithoutChangeWritesNothing)
{
    PluginSettingState settings;
    settings.saveSettings();
    EXPECT_FALSE (PluginSettingState::getSettingsFile().exists()) << "saved before the file was opened";

    settings.loadSettings();
    settings.saveSettings();
    ASSERT_TRUE (PluginSettingState::getSettingsFile().exists());

    // With the file gone, any write by the following calls would show up as a new file.
    ASSERT_TRUE (PluginSettingState::getSettingsFile().deleteFile());
    settings.saveSettings();
    // Both setters pass the value already held, so neither may trigger a save.
    settings.setScaleFactor (1.0f);
    settings.setResizeRightCorner (true);
    EXPECT_FALSE (PluginSettingState::getSettingsFile().exists());

    // A real change writes the full key set again, not just the changed key, since there is no
    // file left to add to.
    settings.setResizeRightCorner (false);
    EXPECT_EQ (storedText ("resize_rightcorner"), juce::String ("0"));
    EXPECT_EQ ((int) readSettings().size(), expectedKeyOrder().size());
}

TEST_F (PluginSettingStateTest, SavedSettingsLoadUnchanged)
{
    {
        PluginSettingState writer;
        writer.loadSettings();

        for (int i = 0; i < 128; ++i)
        {
            // The two maps count in opposite directions: slot 0 gets g_param_0 and e_param_127.
            // Swapped maps or shifted slots therefore fail the comparison.
            writer.gridCcMap[i] = "g_param_" + juce::String (i);
            writer.euclidCcMap[i] = "e_param_" + juce::String (127 - i);
            // Runs from -100 to 281, so negative numbers and numbers above 127 have to survive the
            // round trip.
            writer.keyMapTree.setProperty ("key" + juce::String (i), i * 3 - 100, nullptr);
            writer.keyMapTree.setProperty ("ekey" + juce::String (i), 1000 + i, nullptr);
        }

        // Gives each track its own value, from 0x00000abc for the first to 0x77778233 for the
        // last. The small first value tests a colour with leading zeros.
        for (int t = 0; t < 8; ++t)
            writer.trackColours[t] = 0x00000abcu + (uint32_t) t * 0x11111111u;

        writer.presetLocationValue = "/presets/main";
        writer.scalePresetFolder = "/presets/scale";
        writer.chordPresetFolder = "/presets/chord";
        writer.keyMapLocation = "/maps/user.xml";
        writer.trigCancel = true;
        writer.setWindowSize (1500, 900);
        // There is no explicit save in this block. The save inside this setter also writes the
        // members assigned directly above, so it has to come after them.
        writer.setScaleFactor (1.5f);
    }

    // Leading zeros are not written, and the reader below must still get 0x00000abc back from the
    // three digits.
    EXPECT_EQ (storedText ("trkcolor1"), juce::String ("abc"));

    PluginSettingState reader;
    reader.loadSettings();

    for (int i = 0; i < 128; ++i)
    {
        EXPECT_EQ (reader.gridCcMap[i], "g_param_" + juce::String (i));
        EXPECT_EQ (reader.euclidCcMap[i], "e_param_" + juce::String (127 - i));
        EXPECT_EQ ((int) reader.keyMapTree.getProperty ("key" + juce::String (i)), i * 3 - 100);
        EXPECT_EQ ((int) reader.keyMapTree.getProperty ("ekey" + juce::String (i)), 1000 + i);
    }

    for (int t = 0; t < 8; ++t)
        EXPECT_EQ (reader.trackColours[t], 0x00000abcu + (uint32_t) t * 0x11111111u) << "track " << t + 1;

    EXPECT_EQ (reader.presetLocationValue.toString(), "/presets/main");
    EXPECT_EQ (reader.scalePresetFolder, "/presets/scale");
    EXPECT_EQ (reader.chordPresetFolder, "/presets/chord");
    EXPECT_EQ (reader.keyMapLocation, "/maps/user.xml");
    EXPECT_TRUE (reader.trigCancel);
    EXPECT_EQ (reader.getWindowSize(), juce::Point<int> (1500, 900));
    EXPECT_FLOAT_EQ (reader.scaleFactor, 1.5f);
}

TEST_F (PluginSettingStateTest, InstancesSharingTheFileKeepEachOthersChanges)
{
    // A key the class does not use itself, to show that saving leaves unknown entries in place.
    writeSettings ({ { "foreign_key", "kept" } });

    // Both load before either one saves, so from then on each holds an outdated view of what the
    // other changes.
    PluginSettingState a, b;
    a.loadSettings();
    b.loadSettings();

    a.gridCcMap[5] = "swing";
    a.saveSettings();

    b.trackColours[2] = 0xff123456;
    // B still has an empty slot where A stored swing. Writing out all of B's members would erase
    // it, so a save may replace just what its own instance changed.
    b.saveSettings();

    EXPECT_EQ (storedText ("midimapgrid6"), juce::String ("swing"));
    EXPECT_EQ (storedText ("trkcolor3"), juce::String ("ff123456"));
    EXPECT_EQ (storedText ("foreign_key"), juce::String ("kept"));

    // A never takes B's colour into its own members, and saving its own change keeps B's.
    a.setScaleFactor (2.0f);
    EXPECT_EQ (a.trackColours[2], 0xff89c997u);
    EXPECT_EQ (storedText ("trkcolor3"), juce::String ("ff123456"));
    EXPECT_EQ (storedText ("midimapgrid6"), juce::String ("swing"));
    // An absent key becomes empty text, which reads as 0 and fails the comparison without
    // dereferencing an empty optional.
    EXPECT_NEAR (storedText ("window_scalefactor").value_or ("").getDoubleValue(), 2.0, 1.0e-9);
}

TEST_F (PluginSettingStateTest, ColourTextIsReadAsItsHexDigits)
{
    struct Case { const char* text; uint32_t expected; };

    // Characters that are not hex digits are skipped: 0xFF00zz11 leaves 0, F, F, 0, 0, 1, 1, which
    // is 0x00ff0011. Text without any digits gives 0 and not the default colour.
    const Case cases[] {
        { "xyz", 0u }, { "", 0u }, { "FFA1D8E6", 0xffa1d8e6u }, { "0xFF00zz11", 0x00ff0011u }, { "abc", 0x00000abcu },
    };

    for (const auto& c : cases)
    {
        writeSettings ({ { "trkcolor1", c.text } });

        PluginSettingState settings;
        settings.loadSettings();
        EXPECT_EQ (settings.trackColours[0], c.expected) << c.text;
        // The default applies when the key is absent, as for track 2 here, unlike a key that is
        // present with empty text.
        EXPECT_EQ (settings.trackColours[1], defaultColours[1]) << c.text;
    }
}

TEST_F (PluginSettingStateTest, UnreadableFileKeepsDefaultsAndIsReplacedOnSave)
{
    const auto file = PluginSettingState::getSettingsFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("this is not a properties file"));

    PluginSettingState settings;
    settings.loadSettings();
    EXPECT_EQ (settings.presetLocationValue.toString(), documentsChild ("Lumivane/LV-QSX2/QSX2 Preset"));
    EXPECT_FLOAT_EQ (settings.scaleFactor, 1.0f);

    settings.saveSettings();
    // readSettings finds nothing in unparsable text, so the full count proves that the old content
    // was replaced by valid XML.
    EXPECT_EQ ((int) readSettings().size(), expectedKeyOrder().size());
}

TEST_F (PluginSettingStateTest, CancelledFolderChooserChangesNothing)
{
    PluginSettingState settings;
    settings.loadSettings();
    const auto location = settings.presetLocationValue.toString();

    // The chooser is never launched, so it holds no result, just as after a cancelled dialog.
    juce::FileChooser unanswered ("Select Preset Folder of LV-QSX2");
    settings.presetFolderChosen (unanswered);

    EXPECT_EQ (settings.presetLocationValue.toString(), location);
    EXPECT_FALSE (PluginSettingState::getSettingsFile().exists());
}

// A settings file that could hang, crash or feed a setting from elsewhere is
// not read: the instance starts from the defaults, the file is kept aside
// unchanged, and the next save writes a fresh one beside it.
TEST_F (PluginSettingStateTest, HostileSettingsFilesGiveDefaultsAndAreKeptAside)
{
    const auto file = PluginSettingState::getSettingsFile();
    const auto aside = file.getSiblingFile (file.getFileName() + ".damaged");

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        bool pipe = false;
    };

    const Case cases[] = {
        { "a processing instruction followed by text", Fixtures::load ("hostile/settings-pi-then-text.ini") },
        { "100,000 nested elements", Fixtures::load ("hostile/settings-nest-100000.ini.gz") },
        { "a parameter entity naming a local file", Fixtures::load ("hostile/settings-xxe-param-entity.ini") },
        { "a byte order mark alone", juce::MemoryBlock ("\xef\xbb\xbf", 3) },
        { "a named pipe", {}, true },
    };

    for (const auto& c : cases)
    {
        // Also removes what the previous case put aside, so a file found there later belongs to
        // this case.
        ASSERT_TRUE (file.getParentDirectory().deleteRecursively());
        ASSERT_TRUE (file.getParentDirectory().createDirectory());

        if (c.pipe)
            ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
        else
            ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));

        // Opening a pipe that has no writer can block for ever, so the load runs under a guard and
        // a hang becomes a failed assertion. The lambda captures nothing and returns plain text,
        // so it does not depend on locals of this test.
        const auto loaded = HangGuard::resultOf<juce::StringArray> ([]
        {
            PluginSettingState settings;
            settings.loadSettings();
            return juce::StringArray { settings.presetLocationValue.toString(), juce::String (settings.scaleFactor),
                                       juce::String (settings.getWindowSize().x) };
        });

        ASSERT_TRUE (loaded.has_value()) << c.what << ": the load never finished";
        EXPECT_EQ (loaded->joinIntoString ("|"), documentsChild ("Lumivane/LV-QSX2/QSX2 Preset") + "|1|1140") << c.what;

        EXPECT_FALSE (file.exists()) << c.what;
        struct stat info {};
        // lstat reads the type of the entry without opening it, so a pipe set aside cannot block
        // the check.
        ASSERT_EQ (::lstat (aside.getFullPathName().toRawUTF8(), &info), 0) << c.what;
        EXPECT_EQ (S_ISFIFO (info.st_mode), c.pipe) << c.what;

        // A pipe has no stored bytes to compare, and reading it could wait without end.
        if (! c.pipe)
        {
            juce::MemoryBlock kept;
            ASSERT_TRUE (aside.loadFileAsData (kept)) << c.what;
            EXPECT_EQ (kept, c.bytes) << c.what;
        }

        // This load needs no guard: the file has been moved away, so the instance starts as it
        // would on a first run.
        PluginSettingState settings;
        settings.loadSettings();
        settings.saveSettings();
        EXPECT_EQ ((int) readSettings().size(), expectedKeyOrder().size()) << c.what;
        EXPECT_TRUE (aside.exists()) << c.what;
    }

    // A second damaged file goes beside the first, which stays as it was.
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><?x?>t</PROPERTIES>"));
    PluginSettingState settings;
    settings.loadSettings();
    EXPECT_TRUE (aside.exists());
    // The pipe from the last case still occupies the first name, so the second file needs a
    // different one that also ends in .damaged. A count of 2 shows that neither replaced the
    // other.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*.damaged"), 2);
}

// Seeded damage to a saved settings file: each load either keeps the file
// and reads values within their limits, or sets the file aside unchanged and
// starts from the defaults; no other file appears or changes.
TEST_F (PluginSettingStateTest, DamagedSettingsFilesLoadInRangeOrAreKeptAside)
{
    const auto file = PluginSettingState::getSettingsFile();
    const auto aside = file.getSiblingFile (file.getFileName() + ".damaged");

    {
        PluginSettingState settings;
        settings.loadSettings();
        // Values other than the defaults give the damage something to hit and make the base file
        // differ from a first save.
        settings.scaleFactor = 1.5f;
        settings.keyMapTree.setProperty ("key3", 5, nullptr);
        settings.gridCcMap[0] = "cc7";
        settings.saveSettings();
    }

    juce::MemoryBlock base;
    ASSERT_TRUE (file.loadFileAsData (base));
    // The fixed seed repeats the same damage on each run, so the round number in a failure message
    // is enough to reproduce it.
    TextMutator mutator (base, 67);

    for (int n = 0; n < 100; ++n)
    {
        const auto bytes = mutator.next();
        // Clears the result of the previous round, so that aside.exists() below speaks for this
        // one. In the first round there is nothing to delete, hence the ignored result.
        aside.deleteFile();
        ASSERT_TRUE (TextMutator::write (file, bytes));

        PluginSettingState settings;
        settings.loadSettings();

        // Comparisons with NaN are false, so this form also rejects a scale that is not a number.
        EXPECT_TRUE (settings.scaleFactor >= 0.4f && settings.scaleFactor <= 8.0f) << n << ": " << settings.scaleFactor;
        EXPECT_GT (settings.getWindowSize().x, 0) << n;

        juce::MemoryBlock after;

        // The file must be moved, not copied: finding it aside means the original path is empty.
        // Either way, after receives the bytes from wherever the file now lies.
        if (aside.exists())
        {
            EXPECT_FALSE (file.exists()) << n;
            ASSERT_TRUE (aside.loadFileAsData (after));
            EXPECT_EQ (settings.presetLocationValue.toString(), documentsChild ("Lumivane/LV-QSX2/QSX2 Preset")) << n;
        }
        else
        {
            ASSERT_TRUE (file.loadFileAsData (after));
        }

        // Holds for both outcomes, so loading may not rewrite or repair the file.
        EXPECT_EQ (after, bytes) << n;
        // Directories are counted too, so a leftover temporary file or folder would raise the
        // count above the single settings file, wherever it ended up.
        EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << n;
    }
}
