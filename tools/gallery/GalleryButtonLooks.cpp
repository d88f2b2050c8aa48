/*
 * Builds the gallery sheets that show one group of button looks in fixed states, and lists them
 * under page names. A page function makes a sheet, takes its looks through hold so they live as
 * long as the sheet, and stacks sample rows with a StateGrid, which keeps the running height.
 * Samples joined edge to edge are placed by hand below the last row. The sheet's height is then
 * set to what was used, so a row can be added or dropped without new coordinates. The icon page
 * differs: it works out its height first and paints swatches instead of buttons.
 */
#include "GalleryHelpers.h"
#include "GalleryPages.h"

#include "lookandfeel/LvCLAF_ArrowButton.h"
#include "lookandfeel/LvCLAF_BlkPageButton.h"
#include "lookandfeel/LvCLAF_CloseButton.h"
#include "lookandfeel/LvCLAF_ColorButton.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_EditModeButton.h"
#include "lookandfeel/LvCLAF_FlatButton.h"
#include "lookandfeel/LvCLAF_GridButton.h"
#include "lookandfeel/LvCLAF_MainModeButton.h"
#include "lookandfeel/LvCLAF_MidiButton.h"
#include "lookandfeel/LvCLAF_MidiLearnButton.h"
#include "lookandfeel/LvCLAF_PitchRelativeButton.h"
#include "lookandfeel/LvCLAF_PitchRelativeButton2.h"
#include "lookandfeel/LvCLAF_PowerButton.h"
#include "lookandfeel/LvCLAF_PresetButton.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "lookandfeel/LvCLAF_ReButton.h"
#include "lookandfeel/LvCLAF_ScaleKeyButton.h"
#include "lookandfeel/LvCLAF_ScaleModeButton.h"
#include "lookandfeel/LvCLAF_ScaleNoteButton.h"
#include "lookandfeel/LvCLAF_StepCtrlButton.h"
#include "lookandfeel/LvCLAF_StepSnapButton.h"
#include "lookandfeel/LvCLAF_SvgButton.h"
#include "lookandfeel/LvCLAF_TrkSelButton.h"
#include "lookandfeel/LvCLAF_UpperTrkSelButton.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"
#include "resources/LvIconData.h"

namespace
{
    using namespace GalleryHelpers;

    // Fields follow Palette's order: face, on, text when off, text when on, all as 0xAARRGGBB. It
    // has to stand before StateGrid, whose row method names it as a default argument.
    const Palette dark    { 0xff2a2d31, 0xfff57f23, 0xffa8adb3, 0xfff2f2f2 };
    // Bright-faced counterpart, passed by the "Yes" row of textButtonPage. Off text is dark to
    // stand out on the pale face; on text is white against the blue.
    const Palette light   { 0xffc8ccd0, 0xff17a9eb, 0xff30343a, 0xffffffff };

    // The returned style is run by addButton before the button goes on the sheet. It can set
    // properties and nothing else; a sample that also needs a call on the button takes a lambda of
    // its own.
    Style props (std::initializer_list<std::pair<juce::Identifier, juce::var>> values)
    {
        // Copied because an initializer_list merely refers to an array that ends with the caller's
        // statement, while a style stored in a variable, such as panel or outlined, runs in later
        // statements.
        std::vector<std::pair<juce::Identifier, juce::var>> list (values);
        return [list] (juce::TextButton& b)
        {
            // Pairs are set in list order, so if a name came twice the later value would win.
            for (const auto& [name, value] : list)
                b.getProperties().set (name, value);
        };
    }

    /** Rows of samples, each the look in all eight states from left to right. */
    class StateGrid
    {
    public:
        // The top value is where the first caption goes. The sheet is held by reference and has to
        // outlive the grid, which is a local in each page function here.
        StateGrid (GallerySheet& s, int top) : sheet (s), y (top) {}

        // Moves y on by size.y + 58, so the order of calls is the order on the sheet. With y at 50
        // and a 36 pixel high button, the caption goes to 50, the buttons to 86 and the next
        // caption to 144. The title is what the sheet prints; the text is handed to the button
        // itself.
        void row (juce::LookAndFeel& look, const juce::String& title, const juce::String& text, juce::Point<int> size,
                  const Palette& palette = dark, const Style& style = {})
        {
            sheet.addCaption (title, { 20, y, 700, 16 });
            y += 22;

            auto x = 20;

            for (const auto& state : states)
            {
                // State names are printed under the first row alone and serve as column heads for
                // the rows below, which works as long as the columns line up.
                addButton (sheet, look, text, { x, y + 14, size.x, size.y }, state, first ? state.name : "", palette, style);
                // Columns stay 110 apart for buttons up to 90 wide, which keeps all rows aligned;
                // a 100 wide button would step by 120 and drift off the heads. The eighth column
                // starts at 20 + 7 * 110 = 790, so a 90 wide button ends at 880 on a 900 wide
                // sheet.
                x += juce::jmax (size.x + 20, 110);
            }

            first = false;
            // Of the 36, 14 make up for the offset of the buttons below y and 22 stay free beneath
            // them for the state names.
            y += size.y + 36;
        }

        // Where the next caption would go, so it already includes the 22 free pixels under the
        // last samples. Read it after the last row has been added.
        int bottom() const   { return y; }

    private:
        GallerySheet& sheet;
        int y;
        bool first = true;
    };

    //==============================================================================
    std::unique_ptr<GallerySheet> iconButtonPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Icon buttons: power, named icon, tool icons, arrows, randomise "
                                                     "and initialise, every state", 900, 1330);
        // Looks come from hold rather than from locals because a button does not own its look, and
        // the sheet with its buttons outlives this function.
        auto& power = hold<LvCLAF_PowerButton> (*sheet);
        auto& svg = hold<LvCLAF_SvgButton> (*sheet);
        auto& close = hold<LvCLAF_CloseButton> (*sheet);
        auto& arrow = hold<LvCLAF_ArrowButton> (*sheet);
        auto& rc = hold<LvCLAF_RcButton> (*sheet);

        StateGrid grid (*sheet, 50);
        grid.row (power, "LvCLAF_PowerButton", "", { 36, 36 });
        // The button text is empty in the three rows of this look; they differ by the properties
        // their style sets.
        grid.row (svg, "LvCLAF_SvgButton \"svgname\" power, \"scale\" 0.7", "", { 40, 30 }, dark,
                  props ({ { LvStyleProp::svgname, "power" }, { LvStyleProp::scale, 0.7 } }));
        grid.row (svg, "LvCLAF_SvgButton \"svgname\" minimize (right triangle off, down triangle on)", "", { 40, 30 }, dark,
                  props ({ { LvStyleProp::svgname, "minimize" } }));
        grid.row (svg, "LvCLAF_SvgButton \"svgname\" menu", "", { 40, 30 }, dark, props ({ { LvStyleProp::svgname, "menu" } }));

        for (const auto* text : { "Close", "Sort", "Eraser", "Key", "Ear" })
            grid.row (close, juce::String ("LvCLAF_CloseButton \"") + text + "\", momentary", text, { 30, 30 });

        // A lambda is needed because toggling on a click is a setting of the button, not a
        // property. It runs before addButton sets the toggle state, so the row still shows both on
        // and off samples.
        grid.row (close, "LvCLAF_CloseButton \"Close\", self-toggling, \"bglayercolor\" 40ffffff, \"reducefactor\" 0.2",
                  "Close", { 30, 30 }, dark,
                  [] (juce::TextButton& b)
                  {
                      b.setClickingTogglesState (true);
                      b.getProperties().set (LvStyleProp::bglayercolor, "40ffffff");
                      b.getProperties().set (LvStyleProp::reducefactor, 0.2);
                  });
        grid.row (arrow, "LvCLAF_ArrowButton \"<\"", "<", { 24, 30 });
        grid.row (arrow, "LvCLAF_ArrowButton \">\"", ">", { 24, 30 });
        grid.row (rc, "LvCLAF_RcButton \"R\" (die)", "R", { 30, 30 });
        grid.row (rc, "LvCLAF_RcButton \"E\" (eraser)", "E", { 30, 30 });
        // Replaces the height given to the constructor. One 36 high row takes 94 pixels and the
        // thirteen 30 high rows take 88 each, so with the start at 50 the sheet becomes 1288 high
        // instead of 1330.
        sheet->setSize (sheet->getWidth(), grid.bottom());
        return sheet;
    }

    std::unique_ptr<GallerySheet> framedButtonPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Framed step-control and restart buttons, every state; "
                                                     "connected edges", 900, 1080);
        auto& stepCtrl = hold<LvCLAF_StepCtrlButton> (*sheet);
        auto& re = hold<LvCLAF_ReButton> (*sheet);

        StateGrid grid (*sheet, 50);

        for (const auto* text : { "left", "right", "up", "down", "dice" })
            grid.row (stepCtrl, juce::String ("LvCLAF_StepCtrlButton \"") + text + "\"", text, { 40, 30 });

        grid.row (re, "LvCLAF_ReButton \">\"", ">", { 40, 26 });
        grid.row (re, "LvCLAF_ReButton \"<\"", "<", { 40, 26 });
        grid.row (re, "LvCLAF_ReButton \"Re-Start\"", "Re-Start", { 80, 26 });

        // A row joined edge to edge: square corners where the buttons touch.
        auto y = grid.bottom() + 10;
        // StateGrid knows nothing of the joined samples, so from here on positions are counted
        // from y by hand.
        sheet->addCaption ("LvCLAF_StepCtrlButton joined: left, right, up, down, dice", { 20, y, 600, 16 });
        sheet->addCaption ("LvCLAF_ReButton joined: <, Re-Sync, >", { 480, y, 400, 16 });
        auto x = 20;
        const char* texts[] = { "left", "right", "up", "down", "dice" };

        // The step of 40 equals the button width, so the buttons start at 20, 60, 100, 140 and 180
        // with no gap between them.
        for (auto i = 0; i < 5; ++i)
        {
            // The middle button gets the hover state and the others are off, so a highlighted face
            // can be judged between two plain neighbours.
            auto& b = addButton (*sheet, stepCtrl, texts[i], { x, y + 8, 40, 30 }, states[i == 2 ? 2 : 0], {}, dark);
            // Flags mark the sides that have a neighbour: the first button gets right, the next
            // three both, the last left. The outer ends of the row stay unconnected. The 4 has to
            // follow the number of texts.
            b.setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0) | (i < 4 ? juce::Button::ConnectedOnRight : 0));
            x += 40;
        }

        x = 480;
        const char* reTexts[] = { "<", "Re-Sync", ">" };

        for (auto i = 0; i < 3; ++i)
        {
            // The middle text is longer and gets 80 pixels. x therefore advances by the width just
            // used, giving starts of 480, 520 and 600.
            const auto width = i == 1 ? 80 : 40;
            auto& b = addButton (*sheet, re, reTexts[i], { x, y + 8, width, 26 }, states[i == 1 ? 1 : 0], {}, dark);
            b.setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0) | (i < 2 ? juce::Button::ConnectedOnRight : 0));
            x += width;
        }

        // The taller joined buttons end at y + 38, so 22 pixels stay free below them, as under a
        // StateGrid row.
        sheet->setSize (sheet->getWidth(), y + 60);
        return sheet;
    }

    std::unique_ptr<GallerySheet> gridSelectorPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Grid selector buttons: track tabs, upper selectors, block pages, "
                                                     "step cells, snapshot labels", 900, 1020);
        auto& trkSel = hold<LvCLAF_TrkSelButton> (*sheet);
        auto& upper = hold<LvCLAF_UpperTrkSelButton> (*sheet);
        auto& page = hold<LvCLAF_BlkPageButton> (*sheet);
        auto& grid = hold<LvCLAF_GridButton> (*sheet);
        auto& snap = hold<LvCLAF_StepSnapButton> (*sheet);

        const auto panel = props ({ { LvStyleProp::bgcolor, "ff16181a" } });

        // Named rows because grid is already the name of a look on this page.
        StateGrid rows (*sheet, 50);
        rows.row (trkSel, "LvCLAF_TrkSelButton \"Trk 1\", \"bgcolor\" ff16181a", "Trk 1", { 60, 26 }, dark, panel);
        rows.row (upper, "LvCLAF_UpperTrkSelButton \"Trk1\"", "Trk1", { 60, 24 }, dark, panel);
        rows.row (page, "LvCLAF_BlkPageButton 12 x 52 (upper dot: pages 1-4, lower: 5-8)", "", { 12, 52 }, dark, panel);
        rows.row (grid, "LvCLAF_GridButton 20 x 20", "", { 20, 20 });
        rows.row (snap, "LvCLAF_StepSnapButton without \"ssp\" (\"-\")", "ignored", { 26, 26 }, dark, panel);
        // A row takes one style, so the background colour from panel has to be repeated here
        // beside "ssp"; passing the number alone would drop it.
        rows.row (snap, "LvCLAF_StepSnapButton \"ssp\" 3", "ignored", { 26, 26 }, dark,
                  props ({ { LvStyleProp::bgcolor, "ff16181a" }, { LvStyleProp::ssp, 3 } }));
        rows.row (snap, "LvCLAF_StepSnapButton \"ssp\" 8", "ignored", { 26, 26 }, dark,
                  props ({ { LvStyleProp::bgcolor, "ff16181a" }, { LvStyleProp::ssp, 8 } }));
        // Pairs with the row for 8 to show both sides of the upper limit. If the range of labels
        // changes, both rows have to move with it.
        rows.row (snap, "LvCLAF_StepSnapButton \"ssp\" 9: out of range, no label", "ignored", { 26, 26 }, dark,
                  props ({ { LvStyleProp::bgcolor, "ff16181a" }, { LvStyleProp::ssp, 9 } }));
        sheet->setSize (sheet->getWidth(), rows.bottom());
        return sheet;
    }

    std::unique_ptr<GallerySheet> scaleButtonPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Scale and pitch buttons: keys, note buttons, scale type, "
                                                     "relative mode", 900, 860);
        auto& key = hold<LvCLAF_ScaleKeyButton> (*sheet);
        auto& note = hold<LvCLAF_ScaleNoteButton> (*sheet);
        auto& mode = hold<LvCLAF_ScaleModeButton> (*sheet);
        auto& relative = hold<LvCLAF_PitchRelativeButton> (*sheet);
        auto& relative2 = hold<LvCLAF_PitchRelativeButton2> (*sheet);

        // Both key rows use the same look. Black and white come from the face and off-text colours
        // passed here, while the on colour is shared so that a lit key looks alike in both.
        const Palette whiteKey { 0xffe8e8e8, 0xfff57f23, 0xff303030, 0xffffffff };
        const Palette blackKey { 0xff202020, 0xfff57f23, 0xffc0c0c0, 0xffffffff };

        StateGrid rows (*sheet, 50);
        rows.row (key, "LvCLAF_ScaleKeyButton 20 x 60, white, \"dispnote\" C", "", { 20, 60 }, whiteKey,
                  props ({ { LvStyleProp::dispnote, "C" } }));
        rows.row (key, "LvCLAF_ScaleKeyButton 20 x 60, black, \"dispnote\" C#", "", { 20, 60 }, blackKey,
                  props ({ { LvStyleProp::dispnote, "C#" } }));
        rows.row (note, "LvCLAF_ScaleNoteButton \"3b\"", "3b", { 40, 30 });
        rows.row (mode, "LvCLAF_ScaleModeButton \"Type1\"", "Type1", { 64, 24 });
        // This row and the next give two looks the same text, so a difference in wording on the
        // sheet comes from the look.
        rows.row (relative, "LvCLAF_PitchRelativeButton \"Relative Mode\" (always \"Rel\")", "Relative Mode", { 40, 20 });
        rows.row (relative2, "LvCLAF_PitchRelativeButton2 \"Relative Mode\"", "Relative Mode", { 90, 20 });
        sheet->setSize (sheet->getWidth(), rows.bottom());
        return sheet;
    }

    std::unique_ptr<GallerySheet> textButtonPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Text and icon buttons: selector, preset bar, MIDI learn, "
                                                     "confirmation and main-panel toggles", 900, 1560);
        auto& dir = hold<LvCLAF_DirButton> (*sheet);
        auto& preset = hold<LvCLAF_PresetButton> (*sheet);
        auto& midiLearn = hold<LvCLAF_MidiLearnButton> (*sheet);
        auto& flat = hold<LvCLAF_FlatButton> (*sheet);
        auto& midi = hold<LvCLAF_MidiButton> (*sheet);

        const auto outlined = props ({ { LvStyleProp::outlinecolor, "ff5a5f66" } });
        // Styles are not merged, so the outline colour is stated again next to the flag.
        const auto iconFlag = props ({ { LvStyleProp::svgflag, 1 }, { LvStyleProp::outlinecolor, "ff5a5f66" } });

        StateGrid rows (*sheet, 50);
        rows.row (dir, "LvCLAF_DirButton \"Clock\", \"outlinecolor\" ff5a5f66", "Clock", { 70, 26 }, dark, outlined);
        // Counterpart to the "Menu" row with "svgflag" further down: same look and text, but no
        // style at all, which shows what the look does when neither property is present.
        rows.row (dir, "LvCLAF_DirButton \"Menu\" without \"svgflag\", no outline", "Menu", { 70, 26 });
        rows.row (dir, "LvCLAF_DirButton \">\"", ">", { 40, 26 }, dark, outlined);
        rows.row (dir, "LvCLAF_DirButton \"power\"", "power", { 40, 26 }, dark, outlined);
        rows.row (dir, "LvCLAF_DirButton \"Menu\", \"svgflag\" 1", "Menu", { 40, 26 }, dark, iconFlag);
        rows.row (dir, "LvCLAF_DirButton \"Edit\", \"svgflag\" 1", "Edit", { 40, 26 }, dark, iconFlag);

        for (const auto* text : { "Save", "<", "Menu", "Undo", "Redo" })
            rows.row (preset, juce::String ("LvCLAF_PresetButton \"") + text + "\"", text, { 50, 30 }, dark,
                      props ({ { LvStyleProp::svgoncolor, "ff1c1c1c" } }));

        rows.row (midiLearn, "LvCLAF_MidiLearnButton \"Learn\", \"outlinecolor\" ff707070", "Learn", { 80, 26 }, dark,
                  props ({ { LvStyleProp::outlinecolor, "ff707070" } }));
        rows.row (flat, "LvCLAF_FlatButton \"Yes\"", "Yes", { 70, 26 }, light);
        rows.row (midi, "LvCLAF_MidiButton \"MUTE\"", "MUTE", { 70, 26 });

        auto y = rows.bottom() + 10;
        sheet->addCaption ("LvCLAF_DirButton joined: 1/4, 1/8, 1/16 (middle on)", { 20, y, 600, 16 });
        const char* texts[] = { "1/4", "1/8", "1/16" };

        // Buttons start at 20, 70 and 120, each 50 wide, so they touch. The middle one is on, and
        // its two neighbours show how the joined edges meet a lit face.
        for (auto i = 0; i < 3; ++i)
        {
            auto& b = addButton (*sheet, dir, texts[i], { 20 + i * 50, y + 8, 50, 26 }, states[i == 1 ? 1 : 0], {}, dark,
                                 outlined);
            b.setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0) | (i < 2 ? juce::Button::ConnectedOnRight : 0));
        }

        sheet->setSize (sheet->getWidth(), y + 60);
        return sheet;
    }

    std::unique_ptr<GallerySheet> pictogramButtonPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Pictogram buttons: edit pencil, track colour, grid/Euclidean "
                                                     "mode switch", 900, 600);
        auto& edit = hold<LvCLAF_EditModeButton> (*sheet);
        auto& colour = hold<LvCLAF_ColorButton> (*sheet);
        auto& mainMode = hold<LvCLAF_MainModeButton> (*sheet);

        // The on entry carries the track colour and the face stays dark. Both sizes share this
        // palette, so those two rows differ by size alone.
        const Palette trackColour { 0xff1c1c1c, 0xff3fbf6f, 0xffa8adb3, 0xfff2f2f2 };

        StateGrid rows (*sheet, 50);
        rows.row (edit, "LvCLAF_EditModeButton \"Edit\"", "Edit", { 30, 30 });
        rows.row (colour, "LvCLAF_ColorButton 20 x 20 (a disc under the mouse)", "", { 20, 20 }, trackColour);
        rows.row (colour, "LvCLAF_ColorButton 40 x 40", "", { 40, 40 }, trackColour);
        rows.row (mainMode, "LvCLAF_MainModeButton (off: grid mode, on: Euclidean mode)", "mainmode", { 80, 32 });
        sheet->setSize (sheet->getWidth(), rows.bottom());
        return sheet;
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> buttonIconPage()
    {
        std::vector<const LvIconData::Entry*> entries;

        // Gathers pointers into the icon table without copying, so the vector owns none of the
        // entries.
        for (size_t i = 0; i < LvIconData::buttonLooks.size; ++i)
            entries.push_back (LvIconData::buttonLooks.entries + i);

        // Rounds up to whole rows of six: 13 icons give 18 / 6 = 3 rows and a sheet 680 high. An
        // empty table would give 5 / 6 = 0, which jmax lifts to one row.
        const auto rows = juce::jmax (1, ((int) entries.size() + 5) / 6);
        auto sheet = std::make_unique<GallerySheet> ("Button look icons: filled, with their bounds, and outlined at 0.5 pixel",
                                                     900, 80 + rows * 200);

        auto index = 0;

        for (const auto* entry : entries)
        {
            const auto icon = LvIconLib::getIcon (entry->name);
            const auto bounds = icon.getBounds();
            // The number after the name is the width-to-height ratio of the bounds, so an icon 60
            // by 40 reads 1.500. A change in an icon's proportions shows here even when the
            // picture looks much the same.
            const auto caption = juce::String (entry->name) + "  " + juce::String (bounds.getWidth() / bounds.getHeight(), 3);

            // The index fills rows from left to right: index 7 is column 1 of row 1, at x 165 and
            // y 274. The icon is captured by value because the sheet paints after this loop's
            // variable is gone.
            sheet->addSwatch ({ 20 + (index % 6) * 145, 74 + (index / 6) * 200, 130, 170 },
                              [icon] (juce::Graphics& g, juce::Rectangle<int> r)
            {
                auto area = r.toFloat();
                // Taking the top also shortens area, so this has to come before bottom is read. A
                // 130 by 170 swatch leaves 118 by 98 for the filled icon and 118 by 48 for the
                // outlined one.
                const auto top = area.removeFromTop (110.0f).reduced (6.0f);
                const auto bottom = area.reduced (6.0f);

                g.setColour (juce::Colour (0xff2a2d31));
                g.fillRect (r);
                g.setColour (juce::Colour (0xff3fbf6f));
                // The frame of the fitted bounds is drawn before the icon, so the icon's edges lie
                // over the green line and stay visible.
                g.drawRect (LvIconLib::fitInto (icon, top).getBounds(), 1.0f);
                g.setColour (juce::Colour (0xffe8e8e8));
                LvIconLib::fill (g, icon, top);
                LvIconLib::outline (g, icon, bottom, 0.5f);
            }, caption);
            ++index;
        }

        return sheet;
    }
}

// Page functions are listed, not called, so asking for the list builds no sheet and creates no
// look.
std::vector<GalleryPage> getButtonLookPages()
{
    return {
        { "button_icon_looks",          iconButtonPage },
        { "button_framed_looks",        framedButtonPage },
        { "button_grid_selector_looks", gridSelectorPage },
        { "button_scale_looks",         scaleButtonPage },
        { "button_text_looks",          textButtonPage },
        { "button_pictogram_looks",     pictogramButtonPage },
        { "button_look_icons",          buttonIconPage },
    };
}
