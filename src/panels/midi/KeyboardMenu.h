#pragma once

#include "editor/LvQsx2_ColorPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A combo box that picks one MIDI note through a small keyboard instead of
    a list of 128 items.

    A click on the box (or the return key) opens a keyboard pop-up in a
    call-out box inside the editor, pointing at the box and sized from the
    editor (0.18 × its width by 0.2 × its height). Every click in the pop-up
    selects an item of the box at once. The owner adds the items, styles the
    box and connects it to the value it edits; the pop-up only ever selects
    items by index (counting every item with an id, submenus included).

    The call-out box never reports back, so a timer clears the box's
    pop-up-active mark 1000 ms after opening: until then, clicks on the box
    open nothing. Without an editor above it, the box opens nothing.
*/
class KeyboardMenuBase : public juce::ComboBox,
                         public juce::Timer
{
public:
    ~KeyboardMenuBase() override;

    static constexpr int popupActiveMs = 1000;

    void showPopup() override;
    void timerCallback() override;

    void setKeyColour (juce::Colour colour)   { keyColour = colour; }
    juce::Colour getKeyColour() const noexcept { return keyColour; }

    /** Gives a call-out box the dark face and the key colour's darker outline. */
    void styleCallOutBox (juce::CallOutBox& box) const;

    /** The same for a call-out box of a pop-up in that track colour. */
    static void styleCallOutBox (juce::CallOutBox& box, juce::Colour trackColour);

    /** Where the call-out box points, in the editor's space: by default the box itself. */
    virtual juce::Rectangle<int> getCallOutTarget (const juce::Component& editor) const;

    /** The owner's track, 0 to 7; the next pop-up takes it. */
    juce::int32 trackIndex = 0;

    /** The owner's track colour: the lit key and octave, and, darkened, the
        call-out box's outline. The next pop-up takes it. */
    juce::Colour keyColour { 0xff000000 };

protected:
    KeyboardMenuBase();

    /** The pop-up for the box's selected item index (-1 for none). */
    virtual std::unique_ptr<juce::Component> createPopup (int openingIndex) = 0;

    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenuBase)
};

/** The chord-note menu: item index 0 is no note, index n + 1 MIDI note n
    (129 items). Its pop-up has "Clear". */
class KeyboardMenu : public KeyboardMenuBase
{
public:
    KeyboardMenu();

protected:
    std::unique_ptr<juce::Component> createPopup (int openingIndex) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu)
};

/** A grid track's output-note menu: item index n is MIDI note n (128
    items). In the track setting panel its call-out box points at a strip
    twelve times the box's width, so the box stays clear of the row. */
class KeyboardMenu2 : public KeyboardMenuBase
{
public:
    KeyboardMenu2();

    juce::Rectangle<int> getCallOutTarget (const juce::Component& editor) const override;

protected:
    std::unique_ptr<juce::Component> createPopup (int openingIndex) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu2)
};
