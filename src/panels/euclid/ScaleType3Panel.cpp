/*
 * Draws the one-octave keyboard of the scale unit and turns its clicks into interval flags in the
 * scale tree. A click flows from the key buttons through applyKeyButtons, which rotates pitch
 * classes by the root, into writeKeyFlags, and then asks the scale model for a rebuild. The way
 * back is separate: updateKeyboardDisplay lights the keys from the model's note map, not from the
 * flags, so redraws are put off by a timer to let the model catch up. The delays run through
 * startTimerFor and timerCallback, which make each timer a one-shot. attachParameters has to be
 * called before the root menu and Root Shift follow their parameters.
 */
#include "panels/euclid/ScaleType3Panel.h"

#include "editor/LvQsx2_ColorPalette.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/LvClock.h"
#include "model/ScaleData.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"

#include <cmath>

namespace
{
// Indexed by pitch class, C = 0. The keys and the root menu share it, so a menu index is also a
// pitch class.
const char* const noteNames[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

constexpr int whiteKeyClasses[] { 0, 2, 4, 5, 7, 9, 11 };
constexpr int blackKeyClasses[] { 1, 3, 6, 8, 10 };

// The white-key column each black key stands on: C, D, F, G, A.
constexpr int blackKeyColumns[] { 0, 1, 3, 4, 5 };

const juce::Colour keyOnColour (0xffd4ca44);
const juce::Colour rootKeyOnColour (0xffd0d0d0);

/** Nearest integer, ties to even. */
int roundEven (float value)
{
    // nearbyint follows the current rounding mode, which by default sends 2.5 to 2 and 3.5 to 4.
    return (int) std::nearbyint (value);
}
} // namespace

// The parameter state and the main tree are not used here; the parameters are bound later, in
// attachParameters. The scale model may be null, and each use of it checks for that.
ScaleType3Panel::ScaleType3Panel (juce::AudioProcessorValueTreeState&, juce::UndoManager* undo,
                                  juce::ValueTree, juce::ValueTree tree, ScaleData* model)
    : panelColour (palette->getColour (LvQsx2_ColorPalette::panelBackground)),
      scaleTree (tree),
      scaleModel (model),
      undoManager (undo)
{
    for (int i = 0; i < numKeys; ++i)
    {
        // Numbers both groups from 1: i = 6 gives "scale_type1_wkey7" for interval 11, and i = 7
        // starts again with "scale_type1_bkey1" for interval 1. The result is stored by interval,
        // so later lookups need no knowledge of the white/black order.
        const auto n = i < 7 ? i + 1 : i - 6;
        flagIds[(size_t) keyOrder[(size_t) i]] = (i < 7 ? "scale_type1_wkey" : "scale_type1_bkey") + juce::String (n);
    }

    presetExtension = ".scaletype1";
    unitType = 0;
    // JUCE ties a listener to this ValueTree object, not to the data it shares, so it must be
    // removed through the same member.
    scaleTree.addListener (this);

    addAndMakeVisible (displayLayer);
    // The frame lies behind the keys and lets clicks pass.
    displayLayer.toBack();
    displayLayer.setInterceptsMouseClicks (false, false);

    for (int p = 0; p < numKeys; ++p)
    {
        auto& key = keyButtons[(size_t) p];
        addAndMakeVisible (key);
        key.setButtonText (noteNames[p]);
        key.setLookAndFeel (&keyLook.getObject());
        // The button flips its toggle state before onClick runs, so keyClicked already reads the
        // new state.
        key.setClickingTogglesState (true);
        key.getProperties().set (LvStyleProp::fontsize, 0.7);
        key.getProperties().set (LvStyleProp::corner, 2.0);
        key.getProperties().set (LvStyleProp::outlinecolor, "ffa39b34");
        key.setColour (juce::TextButton::buttonOnColourId, keyOnColour);
        key.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff8d862d));
        key.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff8d862d));
        key.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        key.onClick = [this] { keyClicked(); };
    }

    using Edge = juce::Button::ConnectedEdgeFlags;
    setUpTextButton (rootShiftButton, "Root Shift", "Root Shift", Edge::ConnectedOnLeft | Edge::ConnectedOnRight);
    rootShiftButton.setClickingTogglesState (true);
    // The click handler just redraws the note names; the value itself reaches the parameter
    // through the button attachment.
    rootShiftButton.onClick = [this] { repaintNoteDisplays(); };

    setUpTextButton (presetButton, "Preset", {}, Edge::ConnectedOnRight | Edge::ConnectedOnTop);
    presetButton.setName ("Preset");
    presetButton.onClick = [this] { showPresetList(); };

    setUpTextButton (prevButton, "<", "Cycle through all scale presets", Edge::ConnectedOnLeft | Edge::ConnectedOnRight);
    prevButton.onClick = [this] { cyclePreset (false); };
    setUpTextButton (nextButton, ">", "Cycle through all scale presets", Edge::ConnectedOnLeft | Edge::ConnectedOnTop);
    nextButton.onClick = [this] { cyclePreset (true); };

    setUpTextButton (unitMenuButton, "Menu", {}, Edge::ConnectedOnLeft | Edge::ConnectedOnBottom);
    unitMenuButton.onClick = [this] { showUnitMenu(); };

    addAndMakeVisible (rootMenu);
    rootMenu.setName ("Scale Root");
    rootMenu.setLookAndFeel (&menuLook.getObject());
    rootMenu.setEditableText (false);
    rootMenu.setJustificationType (juce::Justification::centredLeft);
    rootMenu.setScrollWheelEnabled (true);
    rootMenu.getProperties().set (LvStyleProp::corner_r, 1);
    rootMenu.getProperties().set (LvStyleProp::corner_b, 1);
    rootMenu.getProperties().set (LvStyleProp::arrowsize, 0.33);
    rootMenu.setColour (juce::ComboBox::backgroundColourId, panelColour);
    rootMenu.setColour (juce::ComboBox::textColourId, juce::Colour (0xff808080));
    rootMenu.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff626262));
    rootMenu.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff626262));
    rootMenu.setTooltip ("Selects the scale key");

    // Item ids start at 1 because ComboBox reserves 0 for "nothing selected". Code here reads the
    // index instead, which equals the pitch class.
    for (int p = 0; p < numKeys; ++p)
        rootMenu.addItem (noteNames[p], p + 1);

    // Flags are intervals above the root, so a new root leaves them alone and merely moves the lit
    // keys. Scrolling quickly through the menu restarts the timer and ends in one redraw.
    rootMenu.onChange = [this] { startTimerFor (refreshTimer, 100); };

    // Presets are read only once the editor has settled.
    startTimerFor (presetScanTimer, 400);
}

ScaleType3Panel::~ScaleType3Panel()
{
    // From here on no tree change or timer may call into a panel that is being taken apart.
    scaleTree.removeListener (this);
    // The paths are members of the panel, while a DrawableComposite deletes the children it still
    // holds when it is destroyed, so they are detached first.
    displayLayer.removeAllChildren();

    // Covers the whole id range; stopping an id that is not running does nothing.
    for (int id = 0; id <= presetScanTimer; ++id)
        stopTimer (id);

    // The attachments refer to the menu and the button, so they go while both still exist.
    rootAttachment.reset();
    rootShiftAttachment.reset();

    // The looks are shared resources that may be destroyed along with the last panel using them.
    // No component may still point at one by then.
    for (auto* b : { &unitMenuButton, &rootShiftButton, &presetButton, &prevButton, &nextButton })
        b->setLookAndFeel (nullptr);

    for (auto& key : keyButtons)
        key.setLookAndFeel (nullptr);

    rootMenu.setLookAndFeel (nullptr);
}

// Gives the five text buttons a common look. The caller sets onClick and, for Root Shift, the
// toggling.
void ScaleType3Panel::setUpTextButton (juce::TextButton& button, const juce::String& text,
                                       const juce::String& tooltip, int edges)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.setLookAndFeel (&buttonLook.getObject());
    button.setConnectedEdges (edges);
    button.getProperties().set (LvStyleProp::fontsize, 0.7);
    button.getProperties().set (LvStyleProp::corner, 2.0);
    button.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (panelColour));

    // The text grey darkened by 0.7692308, as every framed control of the unit.
    button.getProperties().set (LvStyleProp::outlinecolor, "ff626262");
    button.setColour (juce::TextButton::buttonColourId, panelColour);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff808080));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff808080));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
}

//==============================================================================
void ScaleType3Panel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Resetting first matters: plain assignment would build the new attachment while the old one
    // still listened to the same control.
    rootAttachment.reset();
    rootAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, "scale_root", rootMenu);
    rootShiftAttachment.reset();
    rootShiftAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "scale_rootshft", rootShiftButton);
    // Binding may leave the menu on the index it already had, in which case onChange does not
    // fire, so the redraw is started explicitly.
    startTimerFor (refreshTimer, 100);
    repaintNoteDisplays();
}

// currentPresetIndex is left as it is, so it can lie outside the new lists; the methods that use
// it as an index check its range first.
void ScaleType3Panel::refreshPresetName()
{
    currentPresetPath = {};
    scanPresets();
    startTimerFor (refreshTimer, 150);
}

void ScaleType3Panel::attachStateTree (juce::ValueTree tree)
{
    // Assigning to a ValueTree keeps the listeners of that object, so the panel leaves the old
    // tree and joins the new one explicitly. The redraw is immediate and shows whatever note map
    // the model holds at this moment.
    scaleTree.removeListener (this);
    scaleTree = tree;
    scaleTree.addListener (this);
    updateKeyboardDisplay();
}

void ScaleType3Panel::repaintNoteDisplays()
{
    if (auto* view = findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>())
        view->repaintNoteDisplays();
}

int ScaleType3Panel::getRoot() const
{
    // The index is -1 when nothing is selected, which would break the modulo arithmetic on pitch
    // classes.
    return juce::jmax (0, rootMenu.getSelectedItemIndex());
}

//==============================================================================
void ScaleType3Panel::keyClicked()
{
    // The flags have to be written before the model is asked to rebuild from them.
    applyKeyButtons();

    if (scaleModel != nullptr)
        scaleModel->requestRebuild();

    // The preset name and the note names follow later, so several quick clicks lead to one update.
    startTimerFor (keyClickTimer, 100);
}

void ScaleType3Panel::applyKeyButtons()
{
    const auto root = getRoot();
    std::array<int, numKeys> keyFlags {};

    // Rotates from pitch class to interval. With root 2 (D), the E key (4) is read at i = 2
    // because (2 + 2) % 12 = 4, and the C key at i = 10 because 12 % 12 = 0. updateKeyboardDisplay
    // does the inverse, and the two must stay in step.
    for (int i = 0; i < numKeys; ++i)
        keyFlags[(size_t) i] = keyButtons[(size_t) ((i + root) % numKeys)].getToggleState() ? 1 : 0;

    writeKeyFlags (keyFlags);
}

void ScaleType3Panel::writeKeyFlags (const std::array<int, numKeys>& keyFlags)
{
    // setProperty calls the listeners before it returns, so valueTreePropertyChanged sees this
    // flag during the loop. The setter restores the old value on leaving the method.
    const juce::ScopedValueSetter<bool> own (writingFlags, true);

    // White keys first, then black ones, as the file lists them.
    for (const auto interval : keyOrder)
    {
        const auto& id = flagIds[(size_t) interval];
        const auto value = keyFlags[(size_t) interval];
        const auto* current = scaleTree.getPropertyPointer (id);

        // Compared as text, so a flag held as the string "1" equals the number 1 and sends no
        // change message. A missing flag is written even when its value is 1.
        if (current == nullptr || current->toString() != juce::String (value))
            scaleTree.setProperty (id, value, nullptr);
    }
}

// Changes in child trees are reported here too, hence the test on the tree itself. An Undo that
// changes several flags restarts the same timer each time and causes one redraw.
void ScaleType3Panel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // An Undo, Redo or state load changes the flags behind the panel's back:
    // redraw once the model has rebuilt its map (90 ms).
    if (! writingFlags && tree == scaleTree && std::find (flagIds.begin(), flagIds.end(), property) != flagIds.end())
        startTimerFor (refreshTimer, 200);
}

//==============================================================================
void ScaleType3Panel::startTimerFor (int timerId, int delayMs)
{
    // The latest call wins, even if it falls due earlier: 200 ms asked at 1000 is due at 1200, but
    // a further call for 100 ms at 1050 moves that to 1150.
    timerDueMs[(size_t) timerId] = LvClock::nowMs() + delayMs;
    startTimer (timerId, delayMs);
}

void ScaleType3Panel::timerCallback (int timerId)
{
    // The id is used as an index into the due times, which cover ids 0 to 4.
    if (! juce::isPositiveAndBelow (timerId, (int) timerDueMs.size()))
        return;

    // A restarted framework timer may fire on its old countdown.
    const auto remainingMs = timerDueMs[(size_t) timerId] - LvClock::nowMs();

    // With a due time of 1200 and a callback at 1150.4, 49.6 ms remain and the timer is set again
    // for 50. Less than a millisecond counts as due.
    if (remainingMs >= 1.0)
    {
        startTimer (timerId, (int) std::ceil (remainingMs));
        return;
    }

    // JUCE timers repeat until stopped. Stopping before the work also means that a timer restarted
    // by that work keeps running.
    stopTimer (timerId);

    if (timerId == refreshTimer)
        refreshKeys();
    else if (timerId == keyClickTimer)
        afterKeyClick();
    else if (timerId == presetScanTimer)
        rescanAndShowPresets();
}

void ScaleType3Panel::refreshKeys()
{
    // The previous root is not remembered, so every key is reset before the current root is
    // singled out.
    for (auto& key : keyButtons)
    {
        key.setEnabled (true);
        key.setColour (juce::TextButton::buttonOnColourId, keyOnColour);
    }

    // The root is always in the scale, so its key takes no clicks.
    auto& rootKey = keyButtons[(size_t) getRoot()];
    rootKey.setEnabled (false);
    rootKey.setColour (juce::TextButton::buttonOnColourId, rootKeyOnColour);

    updateKeyboardDisplay();
    showMatchingPresetName();
    repaintNoteDisplays();
}

// Writes the keys once more, which changes nothing if the flags already agree. Unlike refreshKeys,
// it does not set the keys from the note map, so the user's clicks stay as shown.
void ScaleType3Panel::afterKeyClick()
{
    applyKeyButtons();
    showMatchingPresetName();
    repaintNoteDisplays();
}

//==============================================================================
void ScaleType3Panel::enablementChanged()
{
    // When disabled, updateKeyboardDisplay empties the frame but leaves the keys alone, so they
    // are hidden here.
    updateKeyboardDisplay();
    const auto enabled = isEnabled();

    for (auto& key : keyButtons)
        key.setVisible (enabled);
}

// Splits the area into a keyboard above and two rows of controls below. The clamps to 0 keep sizes
// from turning negative while the panel is tiny or has no size yet.
void ScaleType3Panel::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    outlineArea = { 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) };
    const auto ow = outlineArea.getWidth();
    const auto oh = outlineArea.getHeight();

    const auto x0 = 1.0f + 0.05f * ow;
    const auto y0 = 1.0f + 0.02f * oh;
    const auto w0 = juce::jmax (ow - 2.0f * 0.05f * ow, 0.0f);
    const auto h0 = juce::jmax (oh - 2.0f * 0.02f * oh, 0.0f);

    // The controls take 42.1 % of the inner height and the keyboard the rest. For a 202 x 202
    // panel h0 is 192, which gives about 80.8 and 111.2.
    const auto cs = juce::jmin (h0, 0.421f * h0);
    const auto k = h0 - cs;

    {
        const auto kx = x0, ky = y0 + 0.03f * k, kw = w0, kh = juce::jmax (0.94f * k, 0.0f);
        const auto s = juce::jmin (kw, juce::jlimit (1.0f, 10.0f, 0.03f * kw));
        keyArea = { kx + s + 1.0f, ky + 1.0f, juce::jmax (kw - s - 2.0f, 0.0f), juce::jmax (kh - 2.0f, 0.0f) };
    }

    // From here on whole pixels are used, so neighbouring controls meet exactly. In the 202 x 202
    // example o = 11, top = 116, gw0 = 180 and ch = 81, which leads to a = 28 and v = 146.
    const auto o = roundEven (x0);
    const auto top = roundEven (y0 + k);
    const auto gw0 = roundEven (w0);
    const auto ch = roundEven (cs);
    const auto r = juce::jlimit (1, 10, (int) (0.05f * (float) gw0));
    const auto gw = juce::jmax (gw0 - 2 * r, 0);
    const auto u = (int) (0.05f * (float) gw);
    const auto v = juce::jmax (gw - 2 * u, 0);
    const auto a = o + r + u;

    const auto h1 = juce::jmax (ch - 2, 0);
    const auto t = juce::jmin (h1, (int) (0.16f * (float) h1));
    const auto y1 = top + 1 + t;
    auto h2 = h1 - t;
    h2 = juce::jmax (0, h2 - juce::jmin (h2, (int) (0.01f * (float) h2)));
    const auto rh1 = juce::jmin (h2, (int) (0.485f * (float) h2));
    const auto rh2 = juce::jmin (h2 - rh1, rh1);
    // The lower row is placed from the bottom, so rounding losses end up in the gap: with y1 =
    // 129, h2 = 67 and both rows 32 high, y2 is 164 and the gap is 3 pixels.
    const auto y2 = y1 + h2 - rh2;

    const auto cw = juce::jmin (v, (int) (0.23f * (float) v));
    const auto d = v - cw;
    const auto e = juce::jmin (d, (int) (0.68f * (float) d));
    // The last cell takes the remainder, so no pixel is lost: v = 146 splits into 33, 76 and 37.
    const auto mw = d - e;

    rootMenu.setBounds (a, y1, cw, rh1);
    rootShiftButton.setBounds (a + cw, y1, e, rh1);
    unitMenuButton.setBounds (a + cw + e, y1, mw, rh1);

    // The two arrows share the width of the menu button above them; with mw = 37 they get 18 and
    // 19, and both rows end at the same x.
    const auto lw = juce::jmin (mw, (int) (0.5f * (float) mw));
    presetButton.setBounds (a, y2, v - mw, rh2);
    prevButton.setBounds (a + v - mw, y2, lw, rh2);
    nextButton.setBounds (a + v - mw + lw, y2, mw - lw, rh2);

    updateKeyboardDisplay();
}

// Works from the stored areas and can therefore run at any time after resized, not just on a size
// change. The paths are detached, rebuilt and attached again.
void ScaleType3Panel::updateKeyboardDisplay()
{
    displayLayer.removeAllChildren();

    juce::Path outline;
    outline.addRoundedRectangle (outlineArea.getX(), outlineArea.getY(), outlineArea.getWidth(), outlineArea.getHeight(),
                                 3.0f, 3.0f, true, true, true, true);
    juce::Path frame;
    // Turns the outline into a closed shape of its own, 1 pixel wide, which can be filled and
    // outlined again.
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (frame, outline);

    if (! isEnabled())
    {
        for (size_t i = 2; i < displayPaths.size(); ++i)
            displayPaths[i].setPath (juce::Path());
    }
    else
    {
        std::array<bool, numKeys> shown {};
        const auto root = getRoot();

        for (int p = 0; p < numKeys; ++p)
        {
            // Adding numKeys keeps the dividend from going negative: for root 9 (A) and key 0 (C),
            // (0 - 9 + 12) % 12 = 3.
            const auto interval = (p - root + numKeys) % numKeys;
            // A key is lit when the model maps its interval to itself; an interval mapped
            // elsewhere is out of the scale. Without a model every key is lit.
            shown[(size_t) p] = scaleModel == nullptr || scaleModel->noteMap[(size_t) interval] == interval;
        }

        // Slightly less than a seventh, with the rest split between both sides: a width of 200
        // gives keys of 28.4, 198.8 in total, and a margin of 0.6 left and right.
        const auto kw = keyArea.getWidth() * 0.142f;
        const auto firstX = keyArea.getX() + (keyArea.getWidth() - 7.0f * kw) / 2.0f;
        const auto kh = keyArea.getHeight();
        std::array<juce::Rectangle<float>, 7> columns;

        for (int j = 0; j < 7; ++j)
        {
            const auto x = firstX + (float) j * kw;
            const auto p = whiteKeyClasses[j];
            auto& key = keyButtons[(size_t) p];
            // Sends no notification, so showing the state does not write it back as a click would.
            key.setToggleState (shown[(size_t) p], juce::dontSendNotification);
            key.setBounds (roundEven (x + 2.0f), roundEven (keyArea.getY() + kh * 0.5f + 2.0f),
                           roundEven (juce::jmax (kw - 4.0f, 0.0f)), roundEven (juce::jmax (kh * 0.5f - 4.0f, 0.0f)));

            // Without any area the column stays empty, and the black keys below then fall back to
            // left = 0.
            if (kw > 0.0f && kh > 0.0f)
                columns[(size_t) j] = { x, keyArea.getY(), kw, kh };
        }

        // Black keys get the upper 47 % and white keys the lower half, so they do not overlap: at
        // kh = 100 a black key spans 2 to 45 and a white one 52 to 98.
        const auto bh = kh - juce::jmin (kh, 0.53f * kh);

        for (int b = 0; b < 5; ++b)
        {
            const auto& column = columns[(size_t) blackKeyColumns[b]];
            // Starts in the middle of the white column and is as wide as one, so C# sits across
            // the border of C and D.
            const auto left = column.isEmpty() ? 0.0f : column.getX() + column.getWidth() * 0.5f;
            const auto p = blackKeyClasses[b];
            auto& key = keyButtons[(size_t) p];
            key.setToggleState (shown[(size_t) p], juce::dontSendNotification);
            key.setBounds (roundEven (left + 2.0f), roundEven (keyArea.getY() + 2.0f),
                           roundEven (juce::jmax (kw - 4.0f, 0.0f)), roundEven (juce::jmax (bh - 4.0f, 0.0f)));
        }

        // The double frame: a 1-pixel band, and the outline of that band over it.
        displayPaths[2].setFill (juce::Colour (0x8cd4ca44));
        displayPaths[2].setPath (frame);

        juce::Path edges;
        juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (edges, frame);
        displayPaths[3].setFill (juce::Colour (0xe6d4ca44));
        displayPaths[3].setPath (edges);

        displayPaths[4].setFill (juce::Colour (0x66d4ca44));
        displayPaths[4].setPath (juce::Path());
    }

    // Attached in index order, which is also the drawing order, so the edges in path 3 lie over
    // the band in path 2.
    for (auto& drawable : displayPaths)
        displayLayer.addAndMakeVisible (drawable);
}
