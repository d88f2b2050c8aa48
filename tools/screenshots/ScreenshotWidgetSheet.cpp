/*
 * Draws the editor's parameter-bound widgets in fixed states on one sheet and returns the picture
 * as an image. The sheet's builder is handed to a general renderer, which creates a fresh
 * processor and editor, puts the sheet inside the editor, runs the builder, takes the snapshot and
 * then tears everything down in reverse. The builder writes parameter values and a track colour
 * into that processor before it attaches the widgets that show them. Button states are gathered
 * while the buttons are added and applied only at the very end.
 */
#include "ScreenshotViews.h"
#include "gallery/GalleryHelpers.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "editor/widgets/ClockTypeButton.h"
#include "editor/widgets/EuclidTrkDirButton.h"
#include "editor/widgets/LvComboBox.h"
#include "editor/widgets/LvRndRstButton.h"
#include "editor/widgets/MappableButton.h"
#include "editor/widgets/MomentaryButton.h"
#include "editor/widgets/TrkOnOffButton.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "plugin/PluginProcessor.h"

namespace
{
    using GalleryHelpers::hold;

    // One column of the button rows. The name ends up in the caption under which the button is
    // shown, and the three flags are applied after all widgets are in place.
    struct ButtonState
    {
        const char* name;
        bool on, down, enabled;
    };

    // Must outlive the building of the sheet, since the builder keeps pointers to these entries
    // until its last loop.
    const ButtonState buttonStates[] {
        { "off", false, false, true },
        { "on", true, false, true },
        { "down", false, true, true },
        { "disabled", false, false, false },
        { "disabled, on", true, false, false },
    };

    // Colours and properties are set on the button itself, so other buttons sharing the look keep
    // their own. The button does not own the look, which therefore has to outlive it. When on, the
    // text takes the dark fill of the off state, to stand out against the blue.
    void styleLikeADirectionButton (juce::TextButton& b, juce::LookAndFeel& look)
    {
        b.setLookAndFeel (&look);
        b.getProperties().set (LvStyleProp::fontsize, 0.8);
        b.getProperties().set (LvStyleProp::outlinecolor, "ff505050");
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff00a1e9));
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff121212));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    }

    /** Fills the sheet, which sits in the editor: the widgets find the
        controller maps and the track colours through it. */
    void buildWidgetSheet (GallerySheet& sheetRef, Lvqsx2AudioProcessorEditor& editor)
    {
        auto* sheet = &sheetRef;
        auto& processor = editor.getProcessor();
        auto& state = processor.valueTreeState;
        processor.trackColours[2] = 0xffe0e0e0;   // a colour of the user's own for track 3

        auto& look = hold<LvCLAF_DirButton> (*sheet);
        // Pairs each button with its wanted state. The sheet takes over the buttons, so these are
        // plain pointers that are valid only while it keeps them.
        std::vector<std::pair<juce::Button*, const ButtonState*>> states;

        // Buttons of each family in their states.
        auto y = 64;
        const char* families[] { "MappableButton", "MomentaryButton", "LvRndRstButton" };

        // Three rows of five buttons: x runs through 20, 200, 380, 560 and 740, y through 64, 116
        // and 168, which leaves y at 220 for the next block.
        for (int f = 0; f < 3; ++f)
        {
            auto x = 20;

            for (const auto& s : buttonStates)
            {
                std::unique_ptr<juce::TextButton> button;

                if (f == 0)
                    button = std::make_unique<MappableButton>();
                else if (f == 1)
                    button = std::make_unique<MomentaryButton>();
                else
                    button = std::make_unique<LvRndRstButton>();

                button->setButtonText (f == 2 ? "Rnd" : "Mute");
                styleLikeADirectionButton (*button, look);
                // Only the first button of a row names its family, as in "MappableButton: off";
                // the rest show the state alone.
                auto& b = sheet->add (std::move (button), { x, y, 70, 24 },
                                      (x == 20 ? juce::String (families[f]) + ": " : juce::String()) + s.name);
                states.emplace_back (&b, &s);
                x += 180;
            }

            y += 52;
        }

        // Direction columns of the eight Euclidean tracks, each on its own value.
        sheet->addCaption ("EuclidTrkDirButton, tracks 1 to 8 (track 3 in a user colour; track 8 disabled)", { 20, y + 4, 600, 16 });
        y += 10;

        for (int t = 0; t < 8; ++t)
        {
            // Parameter ids count tracks from 1, while setTrackIndex and trackColours count from
            // 0.
            const auto id = "euclid_trk" + juce::String (t + 1) + "_dir";
            auto* p = state.getParameter (id);
            // The host-facing setter takes a value from 0 to 1, so the choice index is converted
            // first. With t % 4, tracks 1 to 4 show choices 0 to 3 and tracks 5 to 8 repeat them.
            p->setValueNotifyingHost (p->convertTo0to1 ((float) (t % 4)));

            auto& selector = sheet->add (std::make_unique<EuclidTrkDirButton>(), { 20 + t * 44, y, 34, 110 }, {});
            selector.attachParameter (state, id);
            selector.setTrackIndex (t);
            selector.updateTrackColours();
            selector.setEnabled (t != 7);
        }

        // Clock types: rows and a column.
        sheet->addCaption ("ClockTypeButton in rows (tracks 1, 2, 3) and a column", { 400, y + 4, 500, 16 });

        // Track 1 gets choice 0, track 2 choice 1 and track 3 choice 2, so each row shows another
        // value; the rows start at y 230, 266 and 302.
        for (int t = 0; t < 3; ++t)
        {
            const auto id = "euclid_trk" + juce::String (t + 1) + "_syncspdclktype";
            auto* p = state.getParameter (id);
            p->setValueNotifyingHost (p->convertTo0to1 ((float) t));

            auto& selector = sheet->add (std::make_unique<ClockTypeButton> (false), { 400, y + t * 36, 110, 28 }, {});
            selector.attachParameter (state, id);
            selector.setTrackIndex (t);
            selector.updateTrackColours();
        }

        auto& column = sheet->add (std::make_unique<ClockTypeButton> (true), { 530, y, 30, 100 }, {});
        column.attachParameter (state, "euclid_clocktype");
        column.setTrackIndex (4);
        column.updateTrackColours();

        y += 140;

        // Per-track switches, some off.
        for (const auto n : { 2, 5, 8 })
            if (auto* p = state.getParameter ("trk" + juce::String (n) + "_swgonoff"))
                p->setValueNotifyingHost (0.0f);

        // The suffix passed on is that of the parameters switched off just above.
        auto& switches = sheet->add (std::make_unique<TrkOnOffButton> (false), { 20, y, 160, 48 },
                                     "TrkOnOffButton, swing: tracks 2, 5 and 8 off");
        switches.attachTrackParameters (state, "_swgonoff");
        switches.updateTrackColours();

        auto& switchColumn = sheet->add (std::make_unique<TrkOnOffButton> (true), { 420, y, 60, 120 },
                                         "TrkOnOffButton in columns, scale");
        switchColumn.attachParameters (state, "scale_trk");
        switchColumn.updateTrackColours();

        auto& box = sheet->add (std::make_unique<LvComboBox> ("Selects a port"), { 640, y, 160, 24 }, "LvComboBox");
        // Item ids count up from 1, so selecting id 2 shows "Port B".
        box.addItemList ({ "Port A", "Port B", "Port C" }, 1);
        box.setSelectedId (2, juce::dontSendNotification);

        // A learn menu open on a momentary button with CC 7 assigned.
        processor.gridCcMap[7] = "mcrb_1";
        auto momentaryButton = std::make_unique<MomentaryButton>();
        momentaryButton->setButtonText ("Macro1");
        styleLikeADirectionButton (*momentaryButton, look);
        auto& momentary = sheet->add (std::move (momentaryButton), { 760, 700, 80, 24 },
                                      "MomentaryButton, its learn menu open");
        // The same id that was entered for CC 7 above. It is set before the menu is created, so
        // that the menu can reflect the assignment.
        momentary.setParamID ("mcrb_1");
        momentary.setMomentary (true);

        // Without a menu the sheet is still drawn, just with the button alone. The press position
        // is turned into screen coordinates because the menu options expect its target area in
        // those.
        if (auto menu = momentary.createMidiLearnMenu())
        {
            // Opened at the button's corner, where the mouse pressed it.
            const auto at = sheet->localAreaToGlobal (juce::Rectangle<int> (momentary.getX() + 4, momentary.getY() + 4, 0, 0));

            // Drawn on the sheet rather than the desktop; the editor's keeper
            // removes it as the editor closes.
            editor.getPopupKeeper().showMenuAsync (*menu,
                                                   momentary.createMidiLearnMenuOptions (editor)
                                                       .withParentComponent (sheet)
                                                       .withTargetScreenArea (at),
                                                   [] (int) {});
        }

        // States last: a button that changes parents takes the real mouse's state.
        for (auto& [button, s] : states)
        {
            // Set without notification, so that no click or parameter change follows from posing
            // the button.
            button->setToggleState (s->on, juce::dontSendNotification);
            button->setEnabled (s->enabled);

            // Comes after setEnabled, because a change of enablement makes a JUCE button work out
            // its state anew and would drop a forced one.
            if (s->down)
                button->setState (juce::Button::buttonDown);
        }
    }
}

namespace ScreenshotRender
{
// Each call has its own processor, so values a builder changes never reach another sheet. The
// builder runs synchronously, and the references it gets are valid only during the call.
juce::Image renderSheetInEditor (const juce::String& title, juce::Point<int> size, int scale,
                                 const std::function<void (GallerySheet&, Lvqsx2AudioProcessorEditor&)>& build)
{
    Lvqsx2AudioProcessor processor;
    // The processor is declared first so that it outlives the editor, which refers to it.
    std::unique_ptr<Lvqsx2AudioProcessorEditor> editor (
        dynamic_cast<Lvqsx2AudioProcessorEditor*> (processor.createEditorIfNeeded()));

    // The caller gets a null image when no editor of the expected type could be made.
    if (editor == nullptr)
        return {};

    editor->setSize (Lvqsx2AudioProcessorEditor::baseWidth, Lvqsx2AudioProcessorEditor::baseHeight);
    juce::Image image;

    {
        // The inner scope destroys the sheet and its widgets while the editor and the processor's
        // parameters still exist.
        GallerySheet sheet (title, size.x, size.y);
        editor->addAndMakeVisible (sheet);
        build (sheet, *editor);
        // Taken while the menu is still open, as it is a child of the sheet and so part of the
        // picture. The scale multiplies the pixels: 400 by 300 at scale 2 gives 800 by 600.
        image = sheet.createComponentSnapshot (sheet.getLocalBounds(), true, (float) scale);
        // The menu has the sheet as its parent, so it is closed before the sheet goes.
        editor->getPopupKeeper().closeAll();
    }

    // The processor remembers its active editor and must be told to forget it before the editor is
    // deleted.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return image;
}

juce::Image renderWidgetSheet (int scale)
{
    return renderSheetInEditor ("Parameter-bound widgets: states, selector rows in track colours, a learn menu",
                                widgetSheetSize, scale, buildWidgetSheet);
}
} // namespace ScreenshotRender
