/*
 * Holds a plug-in instance's user settings as members and trees, and merges them into the settings
 * file. The constructor sets defaults, and loadSettings replaces them with what the file holds,
 * then takes two snapshots: the texts the members now give and the texts the file had.
 * saveSettings does nothing until that has happened; afterwards it reads the file again and
 * compares it with both snapshots to decide which keys to write. The keys and their texts are two
 * separate lists matched only by index, so a new setting needs an entry at the same place in both,
 * as well as a line in loadSettings.
 */
#include "plugin/PluginSettingState.h"

#include "model/StateTreeNames.h"
#include "plugin/LvPresetFolders.h"
#include "plugin/SettingsFile.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
    constexpr float minScaleFactor = 0.4f;
    constexpr float maxScaleFactor = 8.0f;
    constexpr float defaultScaleFactor = 1.0f;

    // Tracks 4, 7 and 8 are their base colours brightened by 0.025, 0.05 and 0.11.
    constexpr uint32_t defaultTrackColours[PluginSettingState::numTracks] { 0xffa1d8e6, 0xff00a1e9, 0xff89c997, 0xff3ba54e,
                                                                             0xffd9cf46, 0xfff39800, 0xffeb5d51, 0xffd460a1 };

    // A factor that is not a number would slip through the clamp unchanged.
    float limitScaleFactor (float factor)
    {
        // Infinity ends here too and gives 1.0, where the clamp alone would turn it into 8.0.
        // Finite factors go on to the clamp: 0.1 becomes 0.4 and 20 becomes 8.
        if (! std::isfinite (factor))
            return defaultScaleFactor;

        return juce::jlimit (minScaleFactor, maxScaleFactor, factor);
    }

    // A hand-edited "nan" or "inf" would otherwise reach the members as such.
    bool holdsNonFiniteNumber (const SettingsFile& file, const juce::String& key)
    {
        return ! std::isfinite (StateTreeValues::readNumber (juce::var (file.getValue (key))));
    }

    // Gives a finite number in every case as long as the fallback is finite: a missing key and a
    // stored "nan" or "inf" both yield the fallback. Range limits are left to the caller.
    double readNumber (const SettingsFile& file, const juce::String& key, double fallback)
    {
        if (! file.containsKey (key) || holdsNonFiniteNumber (file, key))
            return fallback;

        return StateTreeValues::readNumber (juce::var (file.getValue (key)));
    }

    int readInt (const SettingsFile& file, const juce::String& key, int fallback)
    {
        if (! file.containsKey (key) || holdsNonFiniteNumber (file, key))
            return fallback;

        return StateTreeValues::readInteger (file.getValue (key));
    }

    // Goes through readInt, so any non-zero integer counts as true. A stored "2" reads as true,
    // and flagText would write it back as "1".
    bool readFlag (const SettingsFile& file, const juce::String& key, bool fallback)
    {
        return readInt (file, key, fallback ? 1 : 0) != 0;
    }

    juce::String flagText (bool flag)
    {
        return flag ? "1" : "0";
    }

    juce::String colourText (uint32_t argb)
    {
        return juce::String::toHexString (argb);
    }

    // Reverses colourText: 0xffa1d8e6 is stored as "ffa1d8e6" and read back to the same value. The
    // framework parses into a signed int, so the cast restores the unsigned form that trackColours
    // holds.
    uint32_t readColourText (const juce::String& text)
    {
        return (uint32_t) text.getHexValue32();
    }
}

//==============================================================================
PluginSettingState::PluginSettingState()
{
    presetNameValue = "Preset";
    presetLocationValue = juce::String();

    // These defaults must be in place before loadSettings, which uses them when the file has no
    // folder or an empty one.
    scalePresetFolder = LvPresetFolders::getDefaultScaleFolder().getFullPathName();
    chordPresetFolder = LvPresetFolders::getDefaultChordFolder().getFullPathName();

    keyMapTree = juce::ValueTree ("keymap");

    // Every note gets both properties from the start, so getSettingTexts finds a value for all 256
    // of them even if nothing was mapped.
    for (int n = 0; n < 128; ++n)
        keyMapTree.setProperty ("key" + juce::String (n), 0, nullptr);

    for (int n = 0; n < 128; ++n)
        keyMapTree.setProperty ("ekey" + juce::String (n), 0, nullptr);

    presetInfo = juce::ValueTree ("PresetInfo");
    resetPresetInfo();

    // loadSettings takes each colour's current value as the fallback for a missing key, so the
    // defaults have to be here first.
    std::copy (std::begin (defaultTrackColours), std::end (defaultTrackColours), std::begin (trackColours));
}

PluginSettingState::~PluginSettingState() = default;

//==============================================================================
juce::PropertiesFile::Options PluginSettingState::getFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "LV-QSX2";
    options.filenameSuffix = "ini";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    // The content is XML in spite of the "ini" suffix.
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;

   #if JUCE_LINUX || JUCE_BSD
    // The framework puts a Linux properties file under the home folder itself;
    // users look for it among their other configuration files.
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    // A relative or empty variable is ignored in favour of the .config folder, which the framework
    // resolves against the home folder. An absolute folder name replaces the home folder instead:
    // with /srv/cfg the file goes into /srv/cfg/Lumivane.
    if (juce::File::isAbsolutePath (configHome))
        options.folderName = juce::File (configHome).getChildFile ("Lumivane").getFullPathName();
    else
        options.folderName = ".config/Lumivane";
   #else
    options.folderName = "Lumivane";
   #endif

    return options;
}

// The path follows from the application name, suffix and folder in getFileOptions; changing one of
// them makes existing users start again from defaults.
juce::File PluginSettingState::getSettingsFile()
{
    return getFileOptions().getDefaultFile();
}

//==============================================================================
const juce::StringArray& PluginSettingState::getSettingKeys()
{
    // Built once, on the first call. The order must match getSettingTexts entry by entry, and the
    // names must match those loadSettings reads. Controller and track keys count from 1, note keys
    // from 0.
    static const juce::StringArray keys = []
    {
        juce::StringArray k;
        k.add ("presetLocation");
        k.add ("window_width");
        k.add ("window_height");
        k.add ("window_scalefactor");
        k.add ("resize_rightcorner");

        for (int n = 1; n <= numCcEntries; ++n)
            k.add ("midimapgrid" + juce::String (n));

        for (int n = 1; n <= numCcEntries; ++n)
            k.add ("midimapeuclid" + juce::String (n));

        k.add ("presetLocation_scale");
        k.add ("presetLocation_chord");

        for (int n = 0; n < 128; ++n)
        {
            k.add ("key" + juce::String (n));
            k.add ("ekey" + juce::String (n));
        }

        k.add ("keymaplocation");

        for (int n = 1; n <= numTracks; ++n)
            k.add ("trkcolor" + juce::String (n));

        // The spelling is part of the file format: loadSettings reads the same text, and
        // correcting it would lose the option users have stored.
        k.add ("qsx2trigcancleflag");
        return k;
    }();

    return keys;
}

juce::StringArray PluginSettingState::getSettingTexts() const
{
    juce::StringArray texts;
    texts.ensureStorageAllocated (getSettingKeys().size());

    // The width alone decides for both numbers: with a width of 0 or less the default height is
    // written too, so the file gets 1140 and 650, not a mix.
    const auto hasWidth = windowSize.x > 0;
    texts.add (presetLocationValue.toString());
    texts.add (juce::String (hasWidth ? windowSize.x : defaultWindowSize.x));
    texts.add (juce::String (hasWidth ? windowSize.y : defaultWindowSize.y));
    // setScaleFactor stores its argument unclamped, so the limit is applied here: a member holding
    // 20 is written as 8.
    texts.add (juce::var ((double) limitScaleFactor (scaleFactor)).toString());
    texts.add (flagText (resizeRightCorner));

    // The audio thread may bind a controller meanwhile; each map is read from one copy.
    {
        juce::StringArray grid (gridCcMap, numCcEntries);
        texts.addArray (grid);
    }
    {
        juce::StringArray euclid (euclidCcMap, numCcEntries);
        texts.addArray (euclid);
    }

    texts.add (scalePresetFolder);
    texts.add (chordPresetFolder);

    for (int n = 0; n < 128; ++n)
    {
        // Grid and euclid keys alternate here as they do in getSettingKeys, although the
        // constructor fills the tree in two separate runs.
        texts.add (juce::String (StateTreeValues::readInteger (keyMapTree.getProperty ("key" + juce::String (n)))));
        texts.add (juce::String (StateTreeValues::readInteger (keyMapTree.getProperty ("ekey" + juce::String (n)))));
    }

    texts.add (keyMapLocation);

    for (auto colour : trackColours)
        texts.add (colourText (colour));

    texts.add (flagText (trigCancel));

    // Catches an entry missing from one list, in debug builds only. Two entries swapped within a
    // list pass unnoticed and would store values under each other's keys.
    jassert (texts.size() == getSettingKeys().size());
    return texts;
}

//==============================================================================
void PluginSettingState::loadSettings()
{
    // Read through the checked path; a file it refuses is set aside and the
    // settings start from their defaults.
    const SettingsFile settingsFile (getSettingsFile());
    const auto* file = &settingsFile;

    const auto storedLocation = file->getValue ("presetLocation");
    presetLocationValue = storedLocation.isNotEmpty() ? storedLocation
                                                      : LvPresetFolders::getDefaultMainFolder().getFullPathName();

    const auto width = readInt (*file, "window_width", defaultWindowSize.x);
    const auto height = readInt (*file, "window_height", defaultWindowSize.y);
    // readNumber has already replaced a value that is not finite, so the plain clamp is enough
    // here.
    scaleFactor = juce::jlimit (minScaleFactor, maxScaleFactor,
                                (float) readNumber (*file, "window_scalefactor", defaultScaleFactor));

    resizeRightCorner = readFlag (*file, "resize_rightcorner", true);
    setWindowSize (width, height);

    {
        juce::String grid[numCcEntries];

        for (int n = 1; n <= numCcEntries; ++n)
            grid[n - 1] = file->getValue ("midimapgrid" + juce::String (n));

        std::copy (std::begin (grid), std::end (grid), std::begin (gridCcMap));
    }
    {
        juce::String euclid[numCcEntries];

        for (int n = 1; n <= numCcEntries; ++n)
            euclid[n - 1] = file->getValue ("midimapeuclid" + juce::String (n));

        std::copy (std::begin (euclid), std::end (euclid), std::begin (euclidCcMap));
    }

    const auto scaleFolder = file->getValue ("presetLocation_scale", scalePresetFolder);

    // An empty stored folder is skipped, which leaves the constructor's default in force.
    if (scaleFolder.isNotEmpty())
        scalePresetFolder = scaleFolder;

    const auto chordFolder = file->getValue ("presetLocation_chord", chordPresetFolder);

    if (chordFolder.isNotEmpty())
        chordPresetFolder = chordFolder;

    for (int n = 0; n < 128; ++n)
    {
        const auto gridKey = "key" + juce::String (n);
        keyMapTree.setProperty (gridKey, readInt (*file, gridKey, 0), nullptr);

        const auto euclidKey = "ekey" + juce::String (n);
        keyMapTree.setProperty (euclidKey, readInt (*file, euclidKey, 0), nullptr);
    }

    const auto storedKeyMap = file->getValue ("keymaplocation");

    if (storedKeyMap.isNotEmpty())
        keyMapLocation = storedKeyMap;

    trigCancel = readFlag (*file, "qsx2trigcancleflag", false);

    for (int n = 1; n <= numTracks; ++n)
    {
        auto& colour = trackColours[n - 1];
        // The fallback is the current colour as text, so a missing key converts back to the colour
        // already there.
        colour = readColourText (file->getValue ("trkcolor" + juce::String (n), colourText (colour)));
    }

    // Must come after every member is set. This is the baseline that saveSettings compares with,
    // so a member assigned later would look like a change made by the user.
    syncedTexts = getSettingTexts();

    const auto& keys = getSettingKeys();
    // An entry without a value means the file lacked that key at load, which is different from a
    // key stored with an empty text. saveSettings writes the first kind out with its current
    // value.
    textsReadAtLoad.assign ((size_t) keys.size(), std::nullopt);

    for (int i = 0; i < keys.size(); ++i)
        if (file->containsKey (keys[i]))
            textsReadAtLoad[(size_t) i] = file->getValue (keys[i]);
}

void PluginSettingState::saveSettings()
{
    // Before loadSettings nothing was read, and a save would only write defaults.
    if (syncedTexts.isEmpty())
        return;

    // Another instance may have saved since; its keys are taken over as it
    // left them (the file is read again, through the checked path).
    SettingsFile file (getSettingsFile());

    const auto& keys = getSettingKeys();
    const auto texts = getSettingTexts();
    // True from the load until the first successful save, which clears the load texts. After that
    // every key counts as known and syncedTexts alone supplies the last known text.
    const auto keepsLoadTexts = textsReadAtLoad.size() == (size_t) keys.size();
    const auto hasSynced = syncedTexts.size() == keys.size();

    // A key this instance read or saved counts as stored even when the file
    // has lost it since, with the text it had then; such keys are written
    // back only along with a change.
    const auto known = [&] (int i) { return ! keepsLoadTexts || textsReadAtLoad[(size_t) i].has_value(); };
    // Dereferences an optional, so it may be called only where known (i) is true; the expression
    // for storedText tests that first.
    const auto lastKnownText = [&] (int i) { return keepsLoadTexts ? *textsReadAtLoad[(size_t) i] : syncedTexts[i]; };

    std::vector<std::pair<int, juce::String>> writes;
    bool anyChange = false;

    for (int i = 0; i < keys.size(); ++i)
    {
        const auto& key = keys[i];
        const auto& text = texts[i];
        const auto inFile = file.containsKey (key);
        const auto storedText = inFile ? file.getValue (key) : known (i) ? lastKnownText (i) : juce::String();

        // Suppose another instance stored a new track colour while this one changed only its
        // preset folder. The colour's text here still equals its synced text, so it is not a
        // change, and the file no longer holds the load text, so it is not normalised either; the
        // other instance's colour stays.
        const auto changedHere = ! hasSynced || text != syncedTexts[i];
        const auto missing = ! inFile && ! known (i);
        // Covers values that loading altered. If the file says 20 for the scale factor, the member
        // and its synced text both give 8 and no change shows, but the file still holds the load
        // text, so 8 is written over it.
        const auto normalised = keepsLoadTexts
                                  && textsReadAtLoad[(size_t) i].has_value()
                                  && storedText == *textsReadAtLoad[(size_t) i];

        if (changedHere || missing || normalised)
        {
            // A write is queued even if the file already has the same text; only a missing key or
            // a differing text makes the save worth doing.
            anyChange = anyChange || missing || storedText != text;
            writes.emplace_back (i, text);
        }
        else if (! inFile)
        {
            // Known, unchanged here, but gone from the file: it goes back with its last known
            // text, not the member's current one.
            writes.emplace_back (i, storedText);
        }
    }

    // Without a real difference the queued writes are dropped, so the file's values stay
    // untouched.
    if (anyChange)
        for (const auto& [index, text] : writes)
            file.setValue (keys[index], text);

    // The snapshots move on only after success. When saving fails they stay as they were, and the
    // next call finds the same changes again.
    if (file.saveIfNeeded())
    {
        syncedTexts = texts;
        textsReadAtLoad.clear();
    }
}

//==============================================================================
void PluginSettingState::choosePresetFolder()
{
    const juce::String location = presetLocationValue.toString();
    // Opens one level above the current location, so that folder itself can be seen and picked. A
    // path that is not absolute must not go into juce::File, so an empty file is passed instead.
    const auto start = juce::File::isAbsolutePath (location) ? juce::File (location).getParentDirectory()
                                                             : juce::File();

    // Kept in a member because launchAsync returns at once and the chooser has to outlive this
    // call. The callback captures this, and the chooser goes away together with the object.
    presetFolderChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder of LV-QSX2", start, juce::String(), true);

    presetFolderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                      [this] (const juce::FileChooser& chooser) { presetFolderChosen (chooser); });
}

void PluginSettingState::presetFolderChosen (const juce::FileChooser& chooser)
{
    const auto results = chooser.getResults();

    // A cancelled dialog gives no results, and the previous location stays.
    if (results.isEmpty())
        return;

    const auto path = results.getFirst().getFullPathName();

    if (path.isEmpty())
        return;

    presetLocationValue = path;
    saveSettings();
}

//==============================================================================
void PluginSettingState::markPresetModified()
{
    // The asterisk is the modified mark itself, so repeated calls add just one: "Preset" becomes
    // "Preset*" and stays so. An empty name also ends up as "Preset*". A name that contains an
    // asterisk anywhere is taken as marked already.
    auto name = presetNameValue.toString();

    if (name.containsChar ('*'))
        return;

    if (name.isEmpty())
        name = "Preset";

    presetNameValue = name + "*";
}

// Overwrites the properties of the existing tree instead of replacing the tree, so listeners and
// other references to it stay valid. The null undo manager keeps the reset out of any undo
// history.
void PluginSettingState::resetPresetInfo()
{
    presetInfo.setProperty ("preset_name", juce::String(), nullptr);
    presetInfo.setProperty ("preset_author", juce::String(), nullptr);
    presetInfo.setProperty ("preset_cate", 100000, nullptr);
    presetInfo.setProperty ("preset_rating", 400003, nullptr);
}

void PluginSettingState::setResizeRightCorner (bool shouldShow)
{
    // An unchanged value returns early, which spares saveSettings another read of the file.
    if (shouldShow == resizeRightCorner)
        return;

    resizeRightCorner = shouldShow;
    saveSettings();
}

void PluginSettingState::setScaleFactor (float factor)
{
    // A NaN on either side compares unequal, so it is stored and saved like any change.
    if (factor == scaleFactor)
        return;

    scaleFactor = factor;
    saveSettings();
}

// Changes only the member, without saving; the size reaches the file with the next saveSettings.
// loadSettings relies on this, since it calls here before the synced texts exist.
void PluginSettingState::setWindowSize (int width, int height)
{
    if (width != windowSize.x)
        windowSize = { width, height };
}

juce::Point<int> PluginSettingState::getWindowSize() const
{
    return windowSize.x > 0 ? windowSize : defaultWindowSize;
}

// The current preset file and folder are not among the setting keys, so they are not kept in the
// settings file.
void PluginSettingState::setCurrentPresetFile (const juce::String& path)
{
    currentPresetFile = path;
}

void PluginSettingState::setCurrentPresetFolder (const juce::String& path)
{
    currentPresetFolder = path;
}

void PluginSettingState::setPresetName (const juce::String& name)
{
    presetNameValue = withoutControlCharacters (name);
}

// The first pass only searches, and a name without control characters is returned as it is. At the
// first hit the whole name is copied again from its start without the characters below 0x20, so
// "Lead", a newline and "Pad" become "LeadPad". Nothing is put in their place, and a name made
// only of such characters becomes empty.
juce::String PluginSettingState::withoutControlCharacters (const juce::String& name)
{
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (*p < 0x20)
        {
            juce::String kept;

            for (auto c = name.getCharPointer(); ! c.isEmpty(); ++c)
                if (*c >= 0x20)
                    kept += *c;

            return kept;
        }
    }

    return name;
}
