#pragma once

#include "GallerySheet.h"

#include <functional>
#include <memory>

/** Pieces every gallery page of button looks builds its samples with. */
namespace GalleryHelpers
{
    /** The grey of the captions under the samples. */
    inline const juce::Colour captionGrey (0xff9a9a9a);

    /** The page's holder of the shared look, kept alive as long as the sheet. */
    template <class LookType>
    LookType& hold (GallerySheet& sheet)
    {
        auto holder = std::make_shared<juce::SharedResourcePointer<LookType>>();
        sheet.keep (holder);
        return holder->getObject();
    }

    /** A state a sample shows; each is set on the button itself, so the look
        reads it the way it does in the editor.
    */
    struct State
    {
        const char* name;
        bool toggled, over, down, enabled;
    };

    /** Every state a row of samples shows, left to right. */
    inline const State states[] = {
        { "off",             false, false, false, true },
        { "on",              true,  false, false, true },
        { "hover",           false, true,  false, true },
        { "on, hover",       true,  true,  false, true },
        { "pressed",         false, true,  true,  true },
        { "disabled",        false, false, false, false },
        { "disabled, on",    true,  false, false, false },
        { "disabled, hover", false, true,  false, false },
    };

    /** The colours a panel gives a button: a face, an on colour and two text colours. */
    struct Palette
    {
        juce::uint32 face, on, textOff, textOn;
    };

    using Style = std::function<void (juce::TextButton&)>;

    /** A text button drawn by the look. Its state is set once it is on the
        sheet: becoming visible resets a button to the real mouse's state.
    */
    inline juce::TextButton& addButton (GallerySheet& sheet, juce::LookAndFeel& look, const juce::String& text,
                                        juce::Rectangle<int> area, const State& state, const juce::String& caption,
                                        const Palette& palette, const Style& style = {})
    {
        auto button = std::make_unique<juce::TextButton> (text);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (palette.face));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (palette.on));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (palette.textOff));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (palette.textOn));
        button->setLookAndFeel (&look);

        if (style)
            style (*button);

        auto& ref = sheet.add (std::move (button), area, caption);
        ref.setToggleState (state.toggled, juce::dontSendNotification);
        ref.setEnabled (state.enabled);
        ref.setState (state.down ? juce::Button::buttonDown
                                 : state.over ? juce::Button::buttonOver : juce::Button::buttonNormal);
        return ref;
    }
}
