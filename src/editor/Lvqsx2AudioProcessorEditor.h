#pragma once

#include "editor/LvBgComp.h"
#include "editor/LvEditorContext.h"
#include "editor/LvEditorServices.h"
#include "editor/LvMainMenuHandler.h"
#include "editor/LvMessageWindow.h"
#include "editor/LvPopupKeeper.h"
#include "editor/LvPresetFile.h"
#include "editor/LvQsx2_ColorPalette.h"
#include "editor/LvTimerDeadline.h"
#include "editor/MyColorWindow.h"
#include "editor/TrackColorPanel.h"
#include "editor/mainpanel/LvQSX2_MainPanel.h"
#include "lookandfeel/LvCLAF_Base.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class LvPixelCache;

class Lvqsx2AudioProcessor;

/** The plug-in's editor.

    It lays the whole interface out in a base space of 1260 × 785 and scales
    that space uniformly to its own width, keeping the aspect ratio; it makes
    the shared base look the process's default while it exists; it turns the
    processor's command messages into main-panel refreshes; and it is how the
    panels below it reach the processor, the settings and the dialogs.

    Message thread only. The processor reaches it only by posting commands.
*/
class Lvqsx2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public LvMainMenuHandler,
                                   public juce::FileDragAndDropTarget,
                                   public juce::DragAndDropContainer,
                                   public juce::MultiTimer,
                                   public juce::KeyListener,
                                   public LvEditorServices
{
public:
    static constexpr int baseWidth = 1260;
    static constexpr int baseHeight = 785;

    explicit Lvqsx2AudioProcessorEditor (Lvqsx2AudioProcessor& processor);
    ~Lvqsx2AudioProcessorEditor() override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    bool isInterestedInFileDrag (const juce::StringArray&) override   { return true; }
    void filesDropped (const juce::StringArray& files, int, int) override;
    void timerCallback (int timerID) override;
    void handleMenuCommand (int id) override;
    juce::Component& getEditorComponent() noexcept override { return *this; }
    using LvEditorServices::getEditorComponent;

    using juce::AudioProcessorEditor::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    //==============================================================================
    // Presets. A failed write keeps the old file, the preset name and the
    // current file and folder, and says so; a file that holds no preset
    // changes nothing.

    /** 0 saves to the current preset ("Save"), 1 asks for a new file ("Save as");
        "Save" without a current preset asks too. */
    void savePreset (int mode);

    /** The save-as chooser's completion: the chosen file, or none when cancelled. */
    void saveToChosenFile (const juce::FileChooser& chooser);
    void saveToChosenFile (const juce::File& chosen);

    /** Asks whether to overwrite the existing file, in a call-out box at the
        "Save as" button; the answer comes to handleOverwriteChoice. */
    void askBeforeOverwriting (const juce::File& existing);

    /** The overwrite question's answer: 0 overwrites the file it named, 1 asks for another. */
    void handleOverwriteChoice (int choice) override;

    /** Loads a preset file and makes it the current preset, when it holds one. */
    void loadPreset (const juce::String& path);

    /** Loads the preset of a browser item (1 and up). */
    void loadPresetFromMenu (int item);

    /** Loads the next (forward) or previous preset of the preset folder, wrapping around. */
    void stepPreset (bool forward) override;

    /** The main menu at the target, the cancel-trigger item ticked while the settings have it on. */
    void showMainMenu (juce::Component& target) override;
    using LvMainMenuHandler::showMainMenu;

    /** The preset browser at the target, when a preset folder is set. */
    void showPresetBrowser (juce::Component& target) override;
    using LvMainMenuHandler::showPresetBrowser;

    void showPresetNotSaved() override;

    /** The chord unit's preset folder, from the settings. */
    void getChordPresetFolder (juce::String& folder) const;

    /** Where the overwrite question points: the preset bar's "Save as" button
        in the editor's own pixels, at the editor's scale. */
    juce::Rectangle<int> getSaveAsButtonTarget();

    juce::FileChooser* getPresetChooser() const noexcept      { return presetChooser.get(); }
    const juce::String& getPendingPresetPath() const noexcept { return pendingPresetPath; }

    /** How a save puts the archive on disk; tests make it fail. */
    LvPresetFile::FileWriter presetFileWriter { LvPresetFile::writeWholeFile };

    static constexpr int presetLoadRefreshDelayMs = 60;
    static constexpr int initialiseRefreshDelayMs = 50;

    //==============================================================================
    // Main-menu commands.

    /** Returns the parameters and state trees to their defaults (a few
        parameters keep their values), then resets the preset information and
        names the state "init*" with no current file, so that the next "Save"
        asks for one; the main panel refreshes 50 ms later. While a host thread
        holds stateLock all of it waits, in this order. */
    void initialiseAll();

    /** The preset folder in the file manager, or "Preset folder not found". */
    void openPresetFolder();

    /** Scales the window to 50 % .. 200 % (ids 100000019 .. 100000034) at its top-left corner. */
    void resizeFromMenu (int id);
    void resetWindowSize();

    /** Flips the Euclidean cancel-trigger option for the engine; the settings file gets it with the next save. */
    void toggleTriggerCancel();

    void showAboutText();
    static juce::String getAboutText();

    //==============================================================================
    /** Undoes (redo false) or redoes one transaction of the processor's undo manager, when it can. */
    void undoOrRedo (bool redo) override;

    /** Shows a message over the whole editor in the message slot, replacing
        any message shown; a click on it closes it. */
    void showMessageWindow (const juce::String& message, const juce::String& detail, float fontFactor);
    void showPresetFolderNotFound() override;
    void showFolderPermissionDenied() override;
    void closeMessageWindow() override;
    LvMessageWindow* getMessageWindow() const noexcept   { return messageWindow.get(); }

    void showTrackColourWindow();
    void closeTrackColourWindow() override;

    /** Stores track 0..7's colour in the settings, saves them and recolours the
        panels 50 ms after the last of a run of changes. Other indices are refused. */
    void setTrackColour (int trackIndex, juce::Colour colour) override;

    void closeMidiMapWindow() override;
    bool isModSourceBipolar (int source) const override;

    /** The modulation source under the mouse ("mod1".."mod12"), or "off" for none. */
    void setModSourceHover (const juce::String& sourceName) override;

    /** Arms MIDI learn: the next controller that arrives binds to the parameter
        or random-trigger ID; learning ends by itself after 10 s. */
    void startMidiLearn (const juce::String& id) override;

    /** Removes the lowest controller bound to the ID in the current mode. */
    void removeMidiAssignment (const juce::String& id) override;

    //==============================================================================
    Lvqsx2AudioProcessor& getProcessor() const noexcept override { return *processor; }
    const LvEditorContext& getContext() const noexcept override { return context; }
    LvQSX2_MainPanel& getMainPanel() noexcept                 { return mainPanel; }
    MyColorWindow& getTrackColourWindow() noexcept            { return trackColourWindow; }
    TrackColorPanel& getTrackColourPanel() noexcept           { return trackColourPanel; }
    LvPopupKeeper& getPopupKeeper() noexcept override         { return popupKeeper; }
    bool isEuclideanModeShown() override                      { return mainPanel.getModeButton().getToggleState(); }

    /** The scale the base layout is drawn at: the width over 1260. */
    float getScaleFactor() const noexcept;

    enum TimerIds
    {
        initialiseRefreshTimer = 0,
        gridResetTimer = 1,
        stateLoadRefreshTimer = 3,
        windowSetupTimer = 4,
        commandTimer = 5,
        resizeSettleTimer = 6,
        trackColourTimer = 7,
        lastTimerId = 8
    };

    static constexpr int commandDelayMs = 30;
    static constexpr int trackColourDelayMs = 50;

    /** A resize that follows the one before within this time is a step of a
        drag; this long after the last step the panels are painted anew at
        the new scale. */
    static constexpr int resizeSettleMs = 150;

private:
    /** The shared base look, the process's default while an editor holds it. */
    struct DefaultLook
    {
        DefaultLook();
        ~DefaultLook();

        juce::SharedResourcePointer<LvCLAF_Base> look;
    };

    void setUpWindowResizing();
    void openSaveAsChooser();
    void saveOverPreset (const juce::String& path, bool becomesCurrent);

    /** Writes the state as a preset, under stateLock (later when a host thread
        holds it); the preset takes the entry file's name. onSaved runs after a
        write that succeeded; a failed one restores the name and says so. */
    void writePreset (const juce::File& entry, const juce::File& archive, std::function<void()> onSaved);
    void forwardPendingCommands();
    void layOutTrackColourWindow (const juce::AffineTransform& scale);
    void renderCircleDisplayAtScale();
    void finishResizeSteps();

    Lvqsx2AudioProcessor* processor;
    LvEditorContext context;
    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    DefaultLook defaultLook;
    LvBgComp background;
    LvQSX2_MainPanel mainPanel;
    int baseWidthValue = baseWidth;
    int baseHeightValue = baseHeight;
    float aspectRatio = 1.6050955f;
    juce::Value* lfoRefreshValue = nullptr;
    juce::Value* modHoverValue = nullptr;
    juce::String pendingPresetPath;

    // Every command waiting for timer 5, oldest first: one drain can post
    // several, and each panel they name must hear of it.
    std::vector<int> pendingCommandIds;
    LvTimerDeadline commandDeadline;
    LvTimerDeadline trackColourDeadline;
    LvTimerDeadline resizeSettleDeadline;
    LvPixelCache* mainPanelPicture = nullptr;
    bool circleDisplayBehind = false;   // a step of a drag left the circle display at an older scale

    std::unique_ptr<LvMessageWindow> messageWindow;
    MyColorWindow trackColourWindow;
    TrackColorPanel trackColourPanel;
    std::unique_ptr<juce::FileChooser> presetChooser;

    // Last: the pop-ups go before anything they show or call.
    LvPopupKeeper popupKeeper;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lvqsx2AudioProcessorEditor)
};
