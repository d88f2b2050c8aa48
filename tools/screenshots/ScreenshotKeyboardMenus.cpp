#include "ScreenshotViews.h"
#include "gallery/GalleryHelpers.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "engine/NoteNameTable.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "panels/euclid/ChordNoteItems.h"
#include "panels/midi/KeyboardMenu.h"
#include "panels/midi/KeyboardMenu_PopupWndw.h"
#include "plugin/PluginProcessor.h"

namespace
{
    // Tall and narrow, as the chord panels place their note menus.
    const juce::Rectangle<int> chordArea { 135, 70, 34, 44 };
    const juce::Rectangle<int> outputArea { 445, 70, 34, 44 };
    const juce::Rectangle<int> listArea { 730, 70, 34, 44 };

    const juce::Colour trackOneColour { 0xffa1d8e6 };
    const juce::Colour trackThreeColour { 0xffe8b04a };

    void fillOutputNotes (KeyboardMenu2& menu)
    {
        const juce::SharedResourcePointer<NoteNameTable> names;

        for (int n = 0; n < NoteNameTable::numNotes; ++n)
            menu.addItem (names->getName (n), n + 1);
    }

    void styleAsChordNoteMenu (juce::ComboBox& menu, juce::LookAndFeel& look)
    {
        menu.setLookAndFeel (&look);
        menu.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff121212));
        menu.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff454545));
        menu.setColour (juce::ComboBox::textColourId, juce::Colour (0xffd0d0d0));
    }

    /** The sheet of the keyboard menus, inside a real editor: a chord-note
        menu and an output-note menu with their keyboards open, and a
        chord-note menu with its item list open. */
    void buildKeyboardMenuSheet (GallerySheet& sheet, Lvqsx2AudioProcessorEditor& editor)
    {
        auto& look = GalleryHelpers::hold<LvCLAF_ChordNoteMenu> (sheet);
        auto& keeper = editor.getPopupKeeper();

        auto& chord = sheet.add (std::make_unique<KeyboardMenu>(), chordArea,
                                 "KeyboardMenu (chord note E3, track 1)");
        ChordNoteItems::fill (chord);
        styleAsChordNoteMenu (chord, look);
        chord.setSelectedItemIndex (65, juce::dontSendNotification);
        chord.setKeyColour (trackOneColour);

        auto popup = std::make_unique<KeyboardMenu_PopupWndw> (chord, chord.getSelectedItemIndex(), 0, trackOneColour);
        popup->setSize (226, 157);
        auto& box = keeper.launchCallOutBox (std::move (popup), chordArea, &sheet);
        chord.styleCallOutBox (box);

        auto& output = sheet.add (std::make_unique<KeyboardMenu2>(), outputArea,
                                  "KeyboardMenu2 (output note G#1, track 3)");
        fillOutputNotes (output);
        styleAsChordNoteMenu (output, look);
        output.setSelectedItemIndex (44, juce::dontSendNotification);
        output.setKeyColour (trackThreeColour);

        auto popup2 = std::make_unique<KeyboardMenu_PopupWndw2> (output, output.getSelectedItemIndex(), 2, trackThreeColour);
        popup2->setSize (226, 157);
        auto& box2 = keeper.launchCallOutBox (std::move (popup2), outputArea, &sheet);
        output.styleCallOutBox (box2);

        auto& listed = sheet.add (std::make_unique<KeyboardMenu>(), listArea,
                                  "chord-note item list");
        ChordNoteItems::fill (listed);
        styleAsChordNoteMenu (listed, look);
        listed.setSelectedItemIndex (0, juce::dontSendNotification);

        // The owner's list, as the chord panels' item menus show it: drawn
        // on the sheet, removed by the editor's keeper as the editor closes.
        auto items = *listed.getRootMenu();
        items.setLookAndFeel (&look);
        const auto at = sheet.localAreaToGlobal (listed.getBounds());
        keeper.showMenuAsync (items,
                              juce::PopupMenu::Options()
                                  .withParentComponent (&sheet)
                                  .withTargetScreenArea (at)
                                  .withMinimumWidth (80)
                                  .withStandardItemHeight (20),
                              [] (int) {});
    }

    juce::Image renderPopup (int scale, bool outputNote)
    {
        std::unique_ptr<juce::ComboBox> menu;
        std::unique_ptr<KeyboardMenuPopupBase> popup;

        if (outputNote)
        {
            auto output = std::make_unique<KeyboardMenu2>();
            fillOutputNotes (*output);
            output->setSelectedItemIndex (44, juce::dontSendNotification);
            popup = std::make_unique<KeyboardMenu_PopupWndw2> (*output, 44, 2, trackThreeColour);
            menu = std::move (output);
        }
        else
        {
            auto chord = std::make_unique<KeyboardMenu>();
            ChordNoteItems::fill (*chord);
            chord->setSelectedItemIndex (65, juce::dontSendNotification);
            popup = std::make_unique<KeyboardMenu_PopupWndw> (*chord, 65, 0, trackOneColour);
            menu = std::move (chord);
        }

        // Laid out at the size the editor gives it at this scale.
        return ScreenshotRender::renderComponent (*popup, { 226 * scale, 157 * scale }, 1);
    }
}

namespace ScreenshotRender
{
juce::Image renderKeyboardPopup (int scale)    { return renderPopup (scale, false); }
juce::Image renderKeyboardPopup2 (int scale)   { return renderPopup (scale, true); }

juce::Image renderKeyboardMenuSheet (int scale)
{
    Lvqsx2AudioProcessor processor;
    std::unique_ptr<Lvqsx2AudioProcessorEditor> editor (
        dynamic_cast<Lvqsx2AudioProcessorEditor*> (processor.createEditorIfNeeded()));

    if (editor == nullptr)
        return {};

    editor->setSize (Lvqsx2AudioProcessorEditor::baseWidth, Lvqsx2AudioProcessorEditor::baseHeight);
    juce::Image image;

    {
        GallerySheet sheet ("Keyboard note menus: the two keyboard pop-ups and the chord-note item list",
                            keyboardMenuSheetSize.x, keyboardMenuSheetSize.y);
        editor->addAndMakeVisible (sheet);
        buildKeyboardMenuSheet (sheet, *editor);
        image = sheet.createComponentSnapshot (sheet.getLocalBounds(), true, (float) scale);
        editor->getPopupKeeper().closeAll();
    }

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return image;
}
} // namespace ScreenshotRender
