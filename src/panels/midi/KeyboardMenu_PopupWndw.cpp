/*
 * Lets the user set a note from a key within the octave and an octave index, and writes the result
 * to the combo box that opened the pop-up. Keys, octave row and buttons all lead to
 * writeNoteToMenu, which combines the key panel's selected key with the stepper's currentOctave
 * into an item index. The key panel's first note value is the offset between item indexes and MIDI
 * notes, and is the main difference between the two concrete pop-ups, along with "Clear". The
 * constructor sets key and octave silently, so opening changes nothing in the menu.
 */
#include "panels/midi/KeyboardMenu_PopupWndw.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/midi/KeyboardMenu.h"

namespace
{
    constexpr int numNotes = 128;
    constexpr int openingOctaveWithoutNote = 5;
}

KeyboardMenuPopupBase::KeyboardMenuPopupBase (std::unique_ptr<KeyboardMenuKeyPanelBase> panel, juce::ComboBox& menu,
                                              int index, juce::Colour keyColour, bool withClear)
    : keyPanel (std::move (panel)),
      owner (&menu),
      openingIndex (index)
{
    // The panel is dereferenced from here on without further checks, so a subclass has to pass a
    // real one.
    jassert (keyPanel != nullptr);

    // The keys take their names from this first call.
    addAndMakeVisible (*keyPanel);
    keyPanel->setSelectedKey (openingIndex, juce::dontSendNotification);

    // With a first note value of 1, index 61 is note 60 and opens octave 5. Index 0 gives -1, as
    // does an empty selection (-1) when the first value is 0; both fall back to the default
    // octave.
    const auto note = openingIndex - keyPanel->getFirstNoteValue();
    addAndMakeVisible (octaveStepper);
    octaveStepper.setSelectedColour (keyColour);
    octaveStepper.setOctave (note < 0 ? openingOctaveWithoutNote : note / 12);

    using Edge = juce::Button::ConnectedEdgeFlags;
    constexpr auto allEdges = Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnTop | Edge::ConnectedOnBottom;
    const char* texts[numRowButtons] { "-12", "-1", "Clear", "+1", "+12" };

    for (int i = 0; i < numRowButtons; ++i)
    {
        if (i == clearButton && ! withClear)
            continue;   // its place in the row stays empty

        // The outer ends of the row stay unconnected, so the first button keeps a free left edge
        // and the last a free right one.
        const auto edges = i == 0 ? allEdges & ~Edge::ConnectedOnLeft
                                  : (i == numRowButtons - 1 ? allEdges & ~Edge::ConnectedOnRight : allEdges);
        setUpRowButton (rowButtons[(size_t) i], texts[i], edges);
    }

    // No write is needed here: the step clicks an octave button, and that click calls
    // writeNoteToMenu.
    rowButtons[octaveDownButton].onClick = [this] { octaveStepper.stepOctave (false); };
    rowButtons[octaveUpButton].onClick = [this] { octaveStepper.stepOctave (true); };
    rowButtons[noteDownButton].onClick = [this] { shiftNote (false); };
    rowButtons[noteUpButton].onClick = [this] { shiftNote (true); };

    if (withClear)
    {
        rowButtons[clearButton].setTooltip ("Clear selected note");
        rowButtons[clearButton].onClick = [this]
        {
            // "Clear" exists only where notes start at index 1, so 0 lies below every note and
            // stands for none. The lit octave is kept for the next key.
            keyPanel->setSelectedKey (0, juce::sendNotification);
            writeNoteToMenu();
        };
    }

    addAndMakeVisible (closeButton);
    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (&closeLook.getObject());
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff121212));
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff414141));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0x00000000));
    closeButton.onClick = [this]
    {
        // dismiss posts a message instead of deleting at once, so the button outlives its own
        // click handler.
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    };
}

KeyboardMenuPopupBase::~KeyboardMenuPopupBase()
{
    for (auto& b : rowButtons)
        b.setLookAndFeel (nullptr);

    closeButton.setLookAndFeel (nullptr);
}

void KeyboardMenuPopupBase::setUpRowButton (juce::TextButton& b, const juce::String& text, int connectedEdges)
{
    addAndMakeVisible (b);
    b.setButtonText (text);
    b.setLookAndFeel (&buttonLook.getObject());
    b.getProperties().set (LvStyleProp::fontsize, 0.83);
    b.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (LvQsx2_ColorPalette::panelBackground)));
    b.getProperties().set (LvStyleProp::svgflag, 0);
    b.getProperties().set (LvStyleProp::outlinecolor, "ff434343");
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffb0b0b0));
    b.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00121212));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    b.setConnectedEdges (connectedEdges);
}

void KeyboardMenuPopupBase::writeNoteToMenu()
{
    auto* menu = owner.getComponent();

    if (menu == nullptr)
        return;

    const auto first = keyPanel->getFirstNoteValue();
    const auto key = keyPanel->getSelectedKey();
    // Octave 5, key 0 and a first value of 1 give index 61. With no key lit the octave is ignored.
    const auto index = key < 0 ? 0 : octaveStepper.currentOctave * 12 + key + first;

    // getItemId gives 0, which selects nothing, for an index the menu lacks.
    const auto id = menu->getItemId (juce::jlimit (0, first + numNotes - 1, index));
    menu->setSelectedId (id, juce::sendNotificationAsync);
}

void KeyboardMenuPopupBase::shiftNote (bool up)
{
    const auto key = keyPanel->getSelectedKey();

    if (key >= 0)
    {
        // Each step writes through its own click before the last write below.
        auto newKey = 0;

        if (up)
        {
            // From key 11 in octave 4 (note 59) the octave goes to 5 first, which briefly selects
            // note 71; key 0 then makes it note 60. The menu notifies asynchronously, so its
            // listeners read the last value.
            if (key == 11 && octaveStepper.currentOctave < KeyboardMenu_OctButton::numOctaves)
                octaveStepper.stepOctave (true);

            newKey = (key + 1) % 12;
        }
        else
        {
            if (key == 0 && octaveStepper.currentOctave > 0)
                octaveStepper.stepOctave (false);

            // The wrap is spelled out because -1 % 12 is -1 in C++. In octave 0 there is no lower
            // octave to carry into, so key 0 becomes key 11 of the same octave.
            newKey = key == 0 ? 11 : key - 1;
        }

        // getSelectedKey counts from 0 within the octave, while setSelectedKey takes an item
        // value, so the first note value is added back.
        keyPanel->setSelectedKey (newKey + keyPanel->getFirstNoteValue(), juce::sendNotification);
    }

    writeNoteToMenu();
}

void KeyboardMenuPopupBase::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff121212));
}

void KeyboardMenuPopupBase::resized()
{
    // Traced for 180 by 120: margins of 7 and 11 leave 166 by 98. The keys take 49 of that height,
    // then come a gap of 5, the octave row with 26, another gap of 5 and the button row with the
    // last 13, ending at 109. Each height is taken from what is left, so the rows cannot run past
    // the bottom margin.
    const auto w = getWidth();
    const auto h = getHeight();
    const auto mx = juce::jmax (2, (int) (0.04 * w));
    const auto my = juce::jmax (2, (int) (0.095 * h));
    const auto iw = juce::jmax (0, w - 2 * mx);
    const auto ih = juce::jmax (0, h - 2 * my);

    const auto kh = (int) (0.5 * ih);
    const auto inset = (int) (0.1 * iw);
    keyPanel->setBounds (mx + inset, my, juce::jmax (0, iw - 2 * inset), kh);

    // Close sits in the margin right of the keys.
    const auto v = w - keyPanel->getRight() - 2;
    const auto s = (int) (0.1 * v);
    const auto a = (int) (0.3 * kh);
    const auto t = (int) (0.1 * a);
    closeButton.setBounds (keyPanel->getRight() + 2 + s, t + (int) (0.06 * h), juce::jmax (0, v - 2 * s), juce::jmax (0, a - 2 * t));

    auto rest = ih - kh;
    const auto gap = juce::jmin (rest, juce::jmax (2, (int) (0.11 * rest)));
    rest -= gap;

    const auto stepperY = my + kh + gap;
    const auto stepperHeight = juce::jmin (rest, (int) (0.6 * rest));
    octaveStepper.setBounds (mx, stepperY, iw, stepperHeight);
    rest -= stepperHeight;

    const auto secondGap = juce::jmin (gap, rest);
    rest -= secondGap;

    const auto bw = (int) (0.19 * iw);
    // The 4 stands for the one-pixel gaps between the five buttons; at an inner width of 166 they
    // are 31 wide and start at x = 10.
    const auto x0 = mx + (iw - numRowButtons * bw - 4) / 2;
    const auto rowY = stepperY + stepperHeight + secondGap;

    for (int i = 0; i < numRowButtons; ++i)
        rowButtons[(size_t) i].setBounds (x0 + i * (bw + 1), rowY, bw, rest);
}

//==============================================================================
KeyboardMenu_PopupWndw::KeyboardMenu_PopupWndw (KeyboardMenu& menu, int index, int trackIndex, juce::Colour keyColour)
    : KeyboardMenuPopupBase (std::make_unique<KeyboardMenu_PopupWndw_KeyPanel> (trackIndex, keyColour),
                             menu, index, keyColour, true)
{
}

// Built without "Clear" because item index 0 is a real note in this menu, leaving no item for "no
// note".
KeyboardMenu_PopupWndw2::KeyboardMenu_PopupWndw2 (KeyboardMenu2& menu, int index, int trackIndex, juce::Colour keyColour)
    : KeyboardMenuPopupBase (std::make_unique<KeyboardMenu_PopupWndw_KeyPanel2> (trackIndex, keyColour),
                             menu, index, keyColour, false)
{
}
