#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A popup menu as text, in menu order: "name:id" items ("*" after a ticked
    one, "-" after a disabled one), "name[...]" sub-menus and "|" separators. */
inline juce::String describeMenu (const juce::PopupMenu& menu)
{
    juce::StringArray parts;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
        {
            parts.add ("|");
            continue;
        }

        auto text = item.text;

        if (item.subMenu != nullptr)
            text << "[" << describeMenu (*item.subMenu) << "]";
        else
            text << ":" << item.itemID;

        if (item.isTicked)
            text << "*";

        if (! item.isEnabled)
            text << "-";

        parts.add (text);
    }

    return parts.joinIntoString (" ");
}
