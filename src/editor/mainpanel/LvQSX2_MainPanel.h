#pragma once

#include "editor/LvEditorContext.h"
#include "editor/LvQsx2_GuiBase.h"

/** The single child through which the editor shows every control.

    For now a stand-in: it carries the main panel's operations that the editor
    calls (refreshes, commands, Tab, colour updates) and writes each call into
    a log, so the editor's side can be built and checked before the mode
    panels, the preset bar and the strips exist. It hands the context down to
    the panels it will hold.
*/
class LvQSX2_MainPanel : public LvQsx2_GuiBase
{
public:
    explicit LvQSX2_MainPanel (const LvEditorContext& context);
    ~LvQSX2_MainPanel() override;

    const LvEditorContext& getPanelContext() const noexcept   { return context; }

    void paint (juce::Graphics&) override;
    void handleCommandMessage (int commandId) override;
    void updateTrackColours() override;

    void handleTabKey();
    void refreshAfterStateLoad();
    void refreshAfterInitialise();
    void showStoredTrack (int track);
    void selectStoredMidiPort();
    void refreshChannelLock();

    /** The type-1 scale panel redraws its keyboard. */
    void updateScaleKeyboardDisplay();

    /** The Euclidean circle display re-applies its view mode after the delay. */
    void startCircleDisplayViewTimer (int intervalMs);

    /** The preset bar's "Save as" button in the base layout (the bar's
        getSaveAsButtonArea once the bar exists): where it sits in the bar at
        (212, 1, 566, 34), moved right by the bar's left offset of 211. */
    juce::Rectangle<int> getSaveAsButtonArea() const noexcept   { return { 661, 7, 50, 20 }; }

    /** The MIDI note map window, once the note map panel owns one. */
    juce::Component* getNoteMapWindow() const noexcept   { return nullptr; }

    /** Every call above, oldest first ("command 8", "showStoredTrack 3", ...). */
    const juce::StringArray& getCallLog() const noexcept   { return callLog; }
    void clearCallLog()                                     { callLog.clear(); }

private:
    void log (const juce::String& call);

    const LvEditorContext& context;
    juce::StringArray callLog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MainPanel)
};
