#pragma once

#include "plugin/LvMidiLearnHandler.h"

#include <juce_data_structures/juce_data_structures.h>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

/** The per-user settings of one plug-in instance: window size and scale,
    preset folders, the two MIDI-learn controller maps, the note key maps, the
    track colours and the trigger-cancel option, kept in one settings file
    that every instance reads once when it is constructed. The file is read
    through SettingsFile: one it refuses is set aside and the settings start
    from their defaults.

    Several instances in one host share the file. A save re-reads the file and
    writes only the keys this instance changed since it loaded or last saved,
    so one instance's save does not throw away what another one stored.
*/
class PluginSettingState : public LvMidiLearnHandler
{
public:
    PluginSettingState();
    ~PluginSettingState() override;

    void loadSettings();
    void saveSettings();

    void choosePresetFolder();
    void presetFolderChosen (const juce::FileChooser& chooser);

    void markPresetModified();
    void resetPresetInfo();

    void setResizeRightCorner (bool shouldShow);
    void setScaleFactor (float factor);
    void setWindowSize (int width, int height);
    juce::Point<int> getWindowSize() const;

    void setCurrentPresetFile (const juce::String& path);
    void setCurrentPresetFolder (const juce::String& path);
    /** Sets the name without its control characters (see withoutControlCharacters). */
    void setPresetName (const juce::String& name);

    /** A preset name without control characters: XML 1.0 cannot hold them
        (the framework writes them as character references, which other
        readers of a preset file refuse), and a one-line name has no use for
        them. */
    static juce::String withoutControlCharacters (const juce::String& name);

    /** Where the settings file lives: the per-user configuration folder. */
    static juce::PropertiesFile::Options getFileOptions();
    static juce::File getSettingsFile();

    static constexpr int numCcEntries = 128;
    static constexpr int numTracks = 8;

    juce::String currentPresetFile;
    juce::String currentPresetFolder;
    juce::Value presetNameValue;
    juce::Value presetLocationValue;
    juce::String scalePresetFolder;
    juce::String chordPresetFolder;
    juce::String keyMapLocation;
    juce::Point<int> windowSize { 1140, 650 };
    const juce::Point<int> defaultWindowSize { 1140, 650 };
    float scaleFactor = 1.0f;
    bool resizeRightCorner = true;
    std::atomic<bool> firstLoadWindow { true };
    std::atomic<bool> stateLoading { false };
    std::atomic<bool> learnArmed { false };
    juce::String gridCcMap[numCcEntries];
    juce::String euclidCcMap[numCcEntries];
    juce::String learnParamId;
    juce::ValueTree presetInfo;
    juce::ValueTree keyMapTree;
    uint32_t trackColours[numTracks] {};
    bool trigCancel = false;
    std::unique_ptr<juce::FileChooser> presetFolderChooser;

private:
    /** The texts saveSettings would write now, one per key of getSettingKeys(). */
    juce::StringArray getSettingTexts() const;
    static const juce::StringArray& getSettingKeys();

    /** What the members gave at the last load or successful save: a key whose
        text still equals this was not changed here and is left as the file has it. */
    juce::StringArray syncedTexts;

    /** The file's own text per key as it was read at load, until the first
        successful save: where the file still holds that text, a clamped or
        defaulted value is written back even though the member did not change. */
    std::vector<std::optional<juce::String>> textsReadAtLoad;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginSettingState)
};
