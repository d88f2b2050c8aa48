#pragma once

#include "editor/LvEditorContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

class LvPopupKeeper;
class Lvqsx2AudioProcessor;

/** What a panel or widget may ask of the editor it sits in: the processor and
    its context, the pop-up keeper, the editor's own component (pop-ups are
    sized by it and placed on it), the preset and message windows, and MIDI
    learn.

    The editor implements it; a panel finds it on its parent chain
    (findParentComponentOfClass<LvEditorServices>) and never needs the
    editor's own class, which would tie every panel to everything the editor
    holds, the main panel and so the panels themselves among it. Message
    thread only.
*/
class LvEditorServices
{
public:
    virtual ~LvEditorServices() = default;

    /** The preset bar's "Save" and "Save as" commands for handleMenuCommand. */
    static constexpr int savePresetCommand = 100000001;
    static constexpr int savePresetAsCommand = 100000002;

    /** The editor as a component, in whose pixels its pop-ups are sized and placed. */
    virtual juce::Component& getEditorComponent() noexcept = 0;

    const juce::Component& getEditorComponent() const noexcept
    {
        return const_cast<LvEditorServices*> (this)->getEditorComponent();
    }

    virtual Lvqsx2AudioProcessor& getProcessor() const noexcept = 0;
    virtual const LvEditorContext& getContext() const noexcept = 0;
    virtual LvPopupKeeper& getPopupKeeper() noexcept = 0;

    /** Whether the main panel's "mainmode" button shows the Euclidean sequencer (off: grid). */
    virtual bool isEuclideanModeShown() = 0;

    //==============================================================================
    // The preset bar.
    virtual void handleMenuCommand (int id) = 0;
    virtual void showMainMenu (juce::Component& target) = 0;
    virtual void showPresetBrowser (juce::Component& target) = 0;
    virtual void stepPreset (bool forward) = 0;
    virtual void handleOverwriteChoice (int choice) = 0;
    virtual void undoOrRedo (bool redo) = 0;

    //==============================================================================
    // Messages and windows.
    virtual void showPresetNotSaved() = 0;
    virtual void showPresetFolderNotFound() = 0;
    virtual void showFolderPermissionDenied() = 0;
    virtual void closeMessageWindow() = 0;
    virtual void closeTrackColourWindow() = 0;
    virtual void setTrackColour (int trackIndex, juce::Colour colour) = 0;
    virtual void closeMidiMapWindow() = 0;

    //==============================================================================
    // Modulation and MIDI learn.
    virtual bool isModSourceBipolar (int source) const = 0;
    virtual void setModSourceHover (const juce::String& sourceName) = 0;
    virtual void startMidiLearn (const juce::String& id) = 0;
    virtual void removeMidiAssignment (const juce::String& id) = 0;
};
