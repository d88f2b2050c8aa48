#pragma once

#include "editor/widgets/LvMidiFxPanelBase.h"
#include "lookandfeel/LvCLAF_CloseButton.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_ScaleKeyButton.h"
#include "panels/midi/ScreenKeyboard.h"

class Qsx2EuclidModeData;

/** The note-input key panel of one step of the Euclidean pitch editor: a
    128-key screen keyboard and "Close", shown in a call-out box.

    It only reports notes; its owner (the step editor) decides what they do.
    Each note clicked on its keys, and each note played on a MIDI keyboard
    while it is open, is posted to the owner as command 1000 + note; when the
    panel goes, it posts 2000 + step.

    While the panel exists the processor hands every incoming note-on and
    note-off number to the Euclidean model's step-key note instead of to the
    sequencer; the panel polls that note every 100 ms and reports it when it
    changed. It opens lighting the step's own pitch, but takes the stored note
    over as already reported, so a key still held from before reports nothing.

    The call-out box that owns the panel may delete it after its owner has
    gone (the editor closing deletes every box at once): the owner is held by
    safe pointer and a message to a gone owner is not posted. The model is the
    processor's, which outlives every editor and so every panel.
*/
class LvKeyPanel : public LvMidiFxPanelBase
{
public:
    static constexpr int numWhiteKeys = ScreenKeyboard::numWhiteKeys;
    static constexpr int numBlackKeys = ScreenKeyboard::numBlackKeys;
    static constexpr int numOctaves = ScreenKeyboard::numOctaves;

    static constexpr int pollTimer = 0;
    static constexpr int pollMs = 100;
    static constexpr int keyRadioGroup = 1000;

    /** The commands the owner receives: note n chosen, and the panel of step s closed. */
    static constexpr int noteCommand = 1000;
    static constexpr int closedCommand = 2000;

    static constexpr const char* hintText
        = "You can set the step note value from your Midi keyboard or by the screen keyboard below.";

    /** A panel lighting note for step stepIndex, reporting to owner. */
    LvKeyPanel (int note, int stepIndex, Qsx2EuclidModeData* euclidData, juce::Component* owner);
    ~LvKeyPanel() override;

    /** Opens a panel as the step editor does: in a call-out box over the
        editor above owner, 0.97 × its width by 0.2 × its height, pointing at
        target (in the editor's space), always on top. Returns the box, or
        nullptr (and opens nothing) without an editor above owner. */
    static juce::CallOutBox* open (juce::Component& owner, int note, int stepIndex, Qsx2EuclidModeData* euclidData,
                                   juce::Rectangle<int> target);

    /** The key of a note 0..127. */
    juce::TextButton& getKeyForNote (int note);

    juce::TextButton& getWhiteKey (int k)                   { return whiteKeys[(size_t) k]; }
    juce::TextButton& getBlackKey (int k)                   { return blackKeys[(size_t) k]; }
    juce::TextButton& getCloseButton() noexcept             { return closeButton; }
    const juce::DrawablePath& getHint() const noexcept      { return hint; }
    const juce::String& getOctaveLabel (int o) const        { return octaveLabels[(size_t) o]; }
    juce::Rectangle<int> getOctaveLabelArea (int o) const   { return octaveLabelAreas[(size_t) o]; }
    int getLabelFontHeight() const noexcept                 { return labelFontHeight; }
    juce::Rectangle<int> getHintArea() const noexcept       { return hintArea; }
    int getCurrentNote() const noexcept                     { return currentNote; }
    int getStepIndex() const noexcept                       { return stepIndex; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;

private:
    void keyClicked (int note);
    void postToOwner (int commandId);

    juce::SharedResourcePointer<LvCLAF_ScaleKeyButton> keyLook;
    juce::SharedResourcePointer<LvCLAF_SeqStepMenu> seqStepMenuLook;
    juce::SharedResourcePointer<LvCLAF_Label2> labelLook2;
    juce::SharedResourcePointer<LvCLAF_DirButton> dirLook;
    juce::SharedResourcePointer<LvCLAF_CloseButton> closeLook;
    juce::SharedResourcePointer<LvCLAF_CornerFlatMenu> cornerMenuLook;

    juce::int32 stepIndex = 0;
    juce::TextButton closeButton;
    ScreenKeyboard::WhiteKeys whiteKeys;
    ScreenKeyboard::BlackKeys blackKeys;
    ScreenKeyboard::OctaveLabels octaveLabels;
    ScreenKeyboard::OctaveAreas octaveLabelAreas;
    juce::Path separatorPath;
    juce::int32 labelFontHeight = 1;
    juce::Rectangle<int> hintArea;
    juce::DrawablePath hint;
    juce::int32 currentNote = -1;
    Qsx2EuclidModeData* euclidData = nullptr;
    juce::Component::SafePointer<juce::Component> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvKeyPanel)
};
