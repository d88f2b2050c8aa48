#pragma once

#include "editor/LvEditorContext.h"
#include "editor/LvQSX2_MenuPanel.h"
#include "editor/LvQSX2_StatusBarPanel.h"
#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableButton.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_MainModeButton.h"
#include "lookandfeel/LvCLAF_MidiButton.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "panels/midi/LvQSX2_MidiMapPanel.h"
#include "panels/midi/LvQSX2_MidiRecPanel.h"
#include "panels/midi/LvQSX2_MidiTrigPanel.h"

#include <functional>
#include <memory>

/** The single child through which the editor shows every control.

    It holds the grid and the Euclidean views and shows the one "mainmode"
    selects, the preset bar, the note map, recording and trigger panels, the
    status bar, and a top bar of its own: the mode switch and the "MIDI" block
    (MUTE, THRU, CH LOCK). Its layout is always the 1260 × 785 base, scaled by
    the editor. It re-reads the views after state loads and initialise, and
    routes the processor's randomise commands to the grid panels they concern.

    Message thread only.
*/
class LvQSX2_MainPanel : public LvQsx2_GuiBase
{
public:
    explicit LvQSX2_MainPanel (const LvEditorContext& context);
    ~LvQSX2_MainPanel() override;

    void resized() override;
    void moved() override {}
    void handleCommandMessage (int commandId) override;
    void updateTrackColours() override;

    //==============================================================================
    /** Shows and enables the view of the mode button's state, disabling the other. */
    void switchMode();

    /** Tab: the next Euclidean view, or every grid track's other block page. */
    void handleTabKey();

    /** The port menu's choice becomes the processor's MIDI port ("Host" is the empty name). */
    void portMenuChanged();

    /** The CH LOCK button's state becomes the processor's channel lock. */
    void channelLockClicked();

    //==============================================================================
    void refreshAfterStateLoad();
    void refreshAfterInitialise();

    /** The grid's upper panel shows track 0..7 with its master chainer (0 for another track). */
    void showStoredTrack (int track);

    /** Selects the port of the processor's port name, without notification; no match changes nothing. */
    void selectStoredMidiPort();

    /** The CH LOCK button shows the processor's channel lock, without notification. */
    void refreshChannelLock();

    /** The type-1 scale unit redraws its keyboard. */
    void updateScaleKeyboardDisplay();

    /** The Euclidean circle display re-applies its view mode after the delay. */
    void startCircleDisplayViewTimer (int intervalMs);

    //==============================================================================
    /** How a command reaches a panel. By default the framework's posted
        command message; tests put a recorder in its place. */
    using CommandPoster = std::function<void (juce::Component& target, int commandId)>;
    void setCommandPoster (CommandPoster poster);

    /** Where the port menu's MIDI outputs come from, for every main panel built
        afterwards. By default the system's output devices; null restores that. */
    using MidiOutputLister = std::function<juce::StringArray()>;
    static void setMidiOutputLister (MidiOutputLister lister);

    //==============================================================================
    const LvEditorContext& getPanelContext() const noexcept          { return context; }
    LvQSX2_GridMode_MainPanel& getGridPanel() noexcept               { return gridPanel; }
    LvQSX2_EuclidMode_MainPanel& getEuclidPanel() noexcept           { return euclidPanel; }
    LvQSX2_MenuPanel& getPresetBar() noexcept                        { return presetBar; }
    LvQSX2_MidiTrigPanel& getMidiTrigPanel() noexcept                { return midiTrigPanel; }
    LvQSX2_MidiMapPanel& getMidiMapPanel() noexcept                  { return midiMapPanel; }
    LvQSX2_MidiRecPanel& getMidiRecPanel() noexcept                  { return midiRecPanel; }
    LvQSX2_StatusBarPanel& getStatusBar() noexcept                   { return statusBar; }
    juce::TabbedComponent& getModePanels() noexcept                  { return modePanels; }
    juce::Label& getMidiLabel() noexcept                             { return midiLabel; }
    MappableButton& getModeButton() noexcept                         { return modeButton; }
    MappableButton& getMuteButton() noexcept                         { return muteButton; }
    MappableButton& getThruButton() noexcept                         { return thruButton; }
    juce::TextButton& getChannelLockButton() noexcept                { return channelLockButton; }
    juce::ComboBox& getPortMenu() noexcept                           { return portMenu; }
    const juce::Path& getSeparatorPath() const noexcept              { return separatorPath; }

    /** The preset bar's "Save as" button, for the save-as question to point at. */
    juce::Rectangle<int> getSaveAsButtonArea() const                 { return presetBar.getSaveAsButtonArea(); }

    /** The note map window that the MIDI map panel adds to the editor. */
    juce::Component* getNoteMapWindow() noexcept                     { return &midiMapPanel.getNoteMapWindow(); }

private:
    void setUpButton (juce::TextButton& button);
    void setUpMidiButton (juce::TextButton& button, const juce::String& name, const juce::String& text,
                          const juce::String& tooltip, float fontSize);
    void setUpPortMenu();
    void setUpCaption();

    void post (juce::Component* target, int commandId);

    /** The descendant at the end of a chain of component IDs, each a child of the one before. */
    static juce::Component* findByIdPath (juce::Component& root, std::initializer_list<juce::String> ids);

    const LvEditorContext& context;

    juce::SharedResourcePointer<LvCLAF_MainModeButton> modeButtonLook;
    juce::SharedResourcePointer<LvCLAF_MidiPortMenu> portMenuLook;
    juce::SharedResourcePointer<LvCLAF_Label2> captionLook;
    juce::SharedResourcePointer<LvCLAF_MidiButton> midiButtonLook;

    juce::TabbedComponent modePanels { juce::TabbedButtonBar::TabsAtLeft };
    LvQSX2_GridMode_MainPanel gridPanel;
    LvQSX2_EuclidMode_MainPanel euclidPanel;
    LvQSX2_MenuPanel presetBar;
    LvQSX2_MidiTrigPanel midiTrigPanel;
    LvQSX2_MidiMapPanel midiMapPanel;
    LvQSX2_MidiRecPanel midiRecPanel;
    LvQSX2_StatusBarPanel statusBar;
    juce::Label midiLabel;
    MappableButton modeButton;
    MappableButton muteButton;
    MappableButton thruButton;
    juce::TextButton channelLockButton;
    juce::ComboBox portMenu;
    juce::Path separatorPath;
    juce::DrawablePath separators;
    juce::Colour background;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> modeAttachment, muteAttachment, thruAttachment;

    CommandPoster commandPoster;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MainPanel)
};
