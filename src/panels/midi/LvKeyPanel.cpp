/*
 * Lays out a screen keyboard, a hint and a close button, and turns a chosen note into a command
 * posted to the owner. Notes arrive two ways: a key click runs keyClicked(), and timerCallback()
 * picks up changes in the model's stepKeyNote. Both record the note in currentNote before posting,
 * so the poll does not report a click a second time. The constructor raises the model's
 * stepKeyWaiting flag and the destructor lowers it, so the flag follows the panel's lifetime.
 */
#include "panels/midi/LvKeyPanel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "model/Qsx2EuclidModeData.h"

#include <cmath>

LvKeyPanel::LvKeyPanel (int note, int step, Qsx2EuclidModeData* data, juce::Component* ownerComponent)
    : stepIndex (step),
      euclidData (data),
      owner (ownerComponent)
{
    const auto background = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    // Shared by both key colours. The stored onClick keeps a reference to the key, which stays
    // valid because the keys are members of this non-copyable panel; keyNote is copied, since the
    // lambda's own arguments are gone by the time of a click.
    const auto setUpKey = [&] (juce::TextButton& key, bool white, int keyNote)
    {
        addAndMakeVisible (key);
        key.setButtonText ({});
        // A radio group works among siblings, so white and black keys share one group and lighting
        // one puts out the other.
        key.setRadioGroupId (keyRadioGroup);
        ScreenKeyboard::styleKey (key, white, keyNote, juce::Colour (0xfffff352), background, keyLook.getObject());
        key.setTooltip ({});

        // The radio group sends a click to the key it switches off: only the lit key reports.
        key.onClick = [this, &key, keyNote]
        {
            if (key.getToggleState())
                keyClicked (keyNote);
        };
    };

    for (int k = 0; k < numWhiteKeys; ++k)
        setUpKey (whiteKeys[(size_t) k], true, ScreenKeyboard::whiteKeyNote (k));

    // After the white keys, so they lie on top.
    for (int k = 0; k < numBlackKeys; ++k)
        setUpKey (blackKeys[(size_t) k], false, ScreenKeyboard::blackKeyNote (k));

    addAndMakeVisible (hint);
    hint.setInterceptsMouseClicks (false, false);
    hint.setFill (juce::Colour (0xffa0a0a0));

    octaveLabels = ScreenKeyboard::makeOctaveLabels();

    // A note outside 0..127, such as -1, leaves the keyboard unlit. Without notification, the
    // opening pitch is not taken for a click and posts nothing.
    if (juce::isPositiveAndBelow (note, 128))
        getKeyForNote (note).setToggleState (true, juce::dontSendNotification);

    addAndMakeVisible (closeButton);
    closeButton.setButtonText ("Close");
    closeButton.setTooltip ({});
    // The header declares closeLook before closeButton, so the button is destroyed first. Keep
    // that order: the destructor does not detach the look.
    closeButton.setLookAndFeel (&closeLook.getObject());
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    closeButton.setColour (juce::TextButton::buttonColourId, background);
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff414141));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0x00000000));
    closeButton.onClick = [this]
    {
        // dismiss() works by a posted message, so the button is not deleted inside its own click.
        // Outside a call-out box the click does nothing.
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    };

    if (euclidData != nullptr)
    {
        // The stored note counts as reported: only a new note is news.
        currentNote = euclidData->stepKeyNote;
        // Raised after currentNote is read, so a different note arriving from here on is seen as a
        // change by the next poll.
        euclidData->stepKeyWaiting = true;
    }

    startTimer (pollTimer, pollMs);
}

LvKeyPanel::~LvKeyPanel()
{
    stopTimer (pollTimer);

    // Inside a call-out box the panel has lost its parent by now; the model
    // is reached through the pointer it was given, never through the editor.
    if (euclidData != nullptr)
        euclidData->stepKeyWaiting = false;

    // Step 5 posts 2005, clear of the note commands 1000..1127. The message is queued on the
    // owner, not on this panel, so it can still arrive after the panel is gone.
    postToOwner (closedCommand + stepIndex);
}

juce::CallOutBox* LvKeyPanel::open (juce::Component& ownerComponent, int note, int step, Qsx2EuclidModeData* data,
                                    juce::Rectangle<int> target)
{
    // The parent search below starts above the component, so an owner that is itself the editor
    // has to be tested first.
    auto* editor = dynamic_cast<LvEditorServices*> (&ownerComponent);

    if (editor == nullptr)
        editor = ownerComponent.findParentComponentOfClass<LvEditorServices>();

    if (editor == nullptr)
        return nullptr;

    auto panel = std::make_unique<LvKeyPanel> (note, step, data, &ownerComponent);
    panel->setSize ((int) (0.97 * editor->getEditorComponent().getWidth()), (int) (0.2 * editor->getEditorComponent().getHeight()));
    // Fetched now because the panel is moved into the box below, which leaves this pointer empty.
    const auto background = panel->palette->getColour (LvQsx2_ColorPalette::panelBackground);

    auto& box = LvPopupKeeper::launchCallOutBox (ownerComponent, std::move (panel), target, &editor->getEditorComponent());
    box.setColour (juce::BubbleComponent::backgroundColourId, background);
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff909090));
    box.setAlwaysOnTop (true);
    return &box;
}

// Out-of-range notes are clamped, so -1 gives the key of note 0 and 200 that of note 127. Callers
// that want no key for such a note must check first, as the constructor and the timer do.
juce::TextButton& LvKeyPanel::getKeyForNote (int note)
{
    const auto key = ScreenKeyboard::positionOf (juce::jlimit (0, 127, note));
    return key.black ? blackKeys[(size_t) key.index] : whiteKeys[(size_t) key.index];
}

//==============================================================================
void LvKeyPanel::keyClicked (int note)
{
    // Set together with the model's note, so the next poll finds the two equal. Without a model
    // the click is still posted.
    currentNote = note;

    if (euclidData != nullptr)
        euclidData->stepKeyNote = note;

    postToOwner (noteCommand + note);
}

void LvKeyPanel::timerCallback (int timerId)
{
    if (timerId != pollTimer || euclidData == nullptr)
        return;

    // Read once, so the comparison, the lit key and the posted command agree even if the model's
    // note changes meanwhile.
    const int note = euclidData->stepKeyNote;

    if (note == currentNote)
        return;

    currentNote = note;

    // Lit silently: a notification would run the key's onClick and post the same note twice.
    if (juce::isPositiveAndBelow (note, 128))
        getKeyForNote (note).setToggleState (true, juce::dontSendNotification);

    postToOwner (noteCommand + note);
}

void LvKeyPanel::postToOwner (int commandId)
{
    // A panel in a call-out box can outlive the step editor that opened it.
    if (auto* target = owner.getComponent())
        target->postCommandMessage (commandId);
}

//==============================================================================
void LvKeyPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));
    ScreenKeyboard::paintOctaveStrip (g, separatorPath, octaveLabels, octaveLabelAreas, (float) labelFontHeight);
}

void LvKeyPanel::resized()
{
    const auto W = juce::jmax (getWidth() - 4, 0);
    const auto H = juce::jmax (getHeight() - 4, 0);
    // A panel 100 high gives H = 96 and a top band of 21. Of the remaining 75, the octave labels
    // take 16 and the keys 59, and the label font becomes 10.
    const auto top = juce::jmin (H, (int) (0.22 * H));

    const auto g = juce::jmax (W - 8, 0);
    const auto s = juce::jmin (g, top);
    closeButton.setBounds (g + 14 - s, 10, juce::jmax (s - 16, 0), juce::jmax (top - 16, 0));

    // The hint is drawn as the outline of its glyphs, fitted into its area.
    hintArea = { 6, 2, g - s, juce::jmax (top - 1, 0) };
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (14.0f), hintText,
                          (float) hintArea.getX(), (float) hintArea.getY(), (float) hintArea.getWidth(),
                          (float) hintArea.getHeight(), juce::Justification::centredLeft, 1, 0.8f);
    juce::Path outline;
    glyphs.createPath (outline);
    hint.setPath (outline);

    const auto rest = H - top;
    const auto kw = (int) (0.013 * W);
    const auto lh = juce::jmin (rest, (int) (0.215 * rest));
    const auto kh = rest - lh;
    // floor also rounds down when the key row is wider than W: -8.5 becomes -9, where a plain cast
    // would give -8.
    const auto x0 = (int) std::floor ((W - numWhiteKeys * kw - (numWhiteKeys - 1)) / 2.0) + 2;

    ScreenKeyboard::layOut (whiteKeys, blackKeys, { x0, top + 2, kw, kh, lh }, octaveLabelAreas, separatorPath);
    labelFontHeight = (int) (0.65 * lh);
}
