#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Colours that panels and windows put on shared look-and-feel instances,
    rather than on single components.
*/
namespace LvLookColours
{
    // The editor's popup menus, set on the shared LvCLAF_Base only.
    constexpr juce::uint32 popupBackground             = 0xff2a3b44;
    constexpr juce::uint32 popupText                   = 0xffcccccc;
    constexpr juce::uint32 popupHighlightedText        = 0xff202020;
    constexpr juce::uint32 popupHighlightedBackground  = 0xffb0c4cf;

    // The title bar of the "Midi Note Map" window, drawn by the shared LvCLAF_ResizeCorner.
    constexpr juce::uint32 noteMapTitleBar             = 0xfff57f23;

    /** Gives one shared instance the editor's popup-menu colours. Called on an
        instance, never from a look's constructor: every subclass would then
        inherit them.
    */
    inline void applyEditorPopupMenuColours (juce::LookAndFeel& lookAndFeel)
    {
        lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (popupBackground));
        lookAndFeel.setColour (juce::PopupMenu::textColourId, juce::Colour (popupText));
        lookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (popupHighlightedText));
        lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId,
                               juce::Colour (popupHighlightedBackground));
    }
}
