/*
 * Lays out gallery sheets for inset, glyph, step-mode, tick and LFO buttons at fixed coordinates,
 * and lists them by name. Text buttons go through addStateRow or the local addButton, which supply
 * the shared palette and hand over to the common helper; toggle buttons, which that helper cannot
 * make, are set up by hand in the same order. Rows do not push one another down: the caller passes
 * y and the sheet gets its size at construction, so a taller sample or an added row means moving
 * what follows. Drawing callbacks own copies of their icons because they can run after the page
 * function has returned.
 */
#include "GalleryHelpers.h"
#include "GalleryPages.h"

#include "lookandfeel/LvCLAF_AccButton.h"
#include "lookandfeel/LvCLAF_ChordModeButton.h"
#include "lookandfeel/LvCLAF_DispModeButton.h"
#include "lookandfeel/LvCLAF_EuclidTrkOrderButton.h"
#include "lookandfeel/LvCLAF_FoldButton.h"
#include "lookandfeel/LvCLAF_KeyButton.h"
#include "lookandfeel/LvCLAF_KeyButton2.h"
#include "lookandfeel/LvCLAF_LfoButton.h"
#include "lookandfeel/LvCLAF_MacroButton.h"
#include "lookandfeel/LvCLAF_PrevButton.h"
#include "lookandfeel/LvCLAF_RecButton.h"
#include "lookandfeel/LvCLAF_SlideButton.h"
#include "lookandfeel/LvCLAF_StepModeButton.h"
#include "lookandfeel/LvCLAF_StepModeOnOffButton.h"
#include "lookandfeel/LvCLAF_StepModeStepEditButton.h"
#include "lookandfeel/LvCLAF_SyncSvgButton.h"
#include "lookandfeel/LvCLAF_TickButton.h"
#include "lookandfeel/LvCLAF_UpDownArrowButton.h"
#include "lookandfeel/LvCLAF_WaveformButton.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/WaveShapeIconLib.h"

namespace
{
    using namespace GalleryHelpers;

    // Fields are face, on, text when off and text when on. The local addButton passes it for all
    // text buttons here, so a change recolours all pages in this group except where a style or
    // property overrides it.
    const Palette palette { 0xff2a2d31, 0xff17a9eb, 0xffa8adb3, 0xfff2f2f2 };

    // Same name as the shared helper but without the palette, so the seventh argument here is the
    // style. The qualified call inside makes plain that the work goes to the helper and not back
    // to this function.
    juce::TextButton& addButton (GallerySheet& sheet, juce::LookAndFeel& look, const juce::String& text,
                                 juce::Rectangle<int> area, const State& state, const juce::String& caption,
                                 const Style& style = {})
    {
        return GalleryHelpers::addButton (sheet, look, text, area, state, caption, palette, style);
    }

    /** One row per look: the look in every state, left to right. */
    void addStateRow (GallerySheet& sheet, juce::LookAndFeel& look, const juce::String& lookName,
                      const juce::String& text, int y, juce::Point<int> size, int numStates = 8,
                      std::function<void (juce::TextButton&)> style = {})
    {
        // y is the top of the buttons, not of the caption, which sits 18 above and is 16 high. The
        // first row on a sheet therefore needs y to leave room for it below the sheet's own title.
        sheet.addCaption (lookName, { 20, y - 18, 600, 16 });

        auto x = 20;

        // numStates may be at most 8, the length of states; a larger value would read past its
        // end. The count runs from the left, so 6 leaves out "disabled, on" and "disabled, hover".
        for (auto i = 0; i < numStates; ++i)
        {
            // State names go under the samples of each row, since rows with different widths need
            // not share their columns.
            addButton (sheet, look, text, { x, y, size.x, size.y }, states[i], states[i].name, style);
            // Buttons up to 86 wide step by 110; wider ones step by their width plus 24. A 90 wide
            // button steps by 114, so the eighth starts at 818 and ends at 908, inside the 960
            // wide sheet.
            x += juce::jmax (size.x + 24, 110);
        }
    }

    void setProperty (juce::Component& c, const char* name, const juce::var& value)
    {
        c.getProperties().set (name, value);
    }

    // Makes a style that sets one property. A sample that needs two has to bring its own lambda,
    // as a button takes a single style.
    auto withProperty (const char* name, juce::var value)
    {
        // The value is copied but the name is kept as a bare pointer, so it has to outlive the
        // style. String literals, as passed on these pages, do.
        return [name, value] (juce::TextButton& b) { setProperty (b, name, value); };
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> insetIconPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Inset icon buttons: keyboard, chord, sync and accent, "
                                                     "every state; \"reducefactor\" insets", 960, 760);

        auto& key2 = hold<LvCLAF_KeyButton2> (*sheet);
        auto& chord = hold<LvCLAF_ChordModeButton> (*sheet);
        auto& sync = hold<LvCLAF_SyncSvgButton> (*sheet);
        auto& acc = hold<LvCLAF_AccButton> (*sheet);

        // The y values leave room for the button, its state names and the next caption: this row
        // ends at 122 and the next caption starts at 162.
        addStateRow (*sheet, key2, "LvCLAF_KeyButton2", "key", 90, { 40, 32 });
        addStateRow (*sheet, chord, "LvCLAF_ChordModeButton", "chord", 180, { 40, 32 });
        addStateRow (*sheet, sync, "LvCLAF_SyncSvgButton", "Sync", 270, { 32, 44 });
        addStateRow (*sheet, acc, "LvCLAF_AccButton (on only while pressed)", "acc", 372, { 30, 36 });

        // The toggle state has no say on the accent button.
        addButton (*sheet, acc, "acc", { 20, 460, 30, 36 }, { "", true, false, false, true },
                   "LvCLAF_AccButton toggled, not pressed");
        // In both hand-written states the values after the empty name are toggled, over, down and
        // enabled, so neither button is pressed. The two samples differ in the toggle state and in
        // the layer colour.
        addButton (*sheet, acc, "acc", { 300, 460, 30, 36 }, { "", false, false, false, true },
                   "with \"bglayercolor\" 80ff8000",
                   withProperty ("bglayercolor", "80ff8000"));

        // Insets: the factor times the height, on all four sides.
        auto x = 20;

        sheet->addCaption ("LvCLAF_ChordModeButton 60 x 40 by \"reducefactor\" (\"x\" does not parse: 0)",
                           { 20, 532, 600, 16 });

        // Factors are passed as text, which allows "x" to show a value that is no number. With a
        // height of 40, 0.15 means 6 pixels a side and leaves 48 by 28; 0.5 means 20 a side and
        // uses up the whole height. 0.49 and 0.8 lie on either side of that limit, and -0.1 tests
        // the sign.
        for (const auto factor : { "0", "0.03", "0.15", "0.3", "0.49", "0.5", "0.8", "-0.1", "x" })
        {
            // The same text is caption and property value, so the sheet prints exactly what the
            // look was given.
            addButton (*sheet, chord, "chord", { x, 550, 60, 40 }, states[1], factor, withProperty ("reducefactor", factor));
            x += 100;
        }

        x = 20;

        // Covers a tiny, a flat, a large and an upright shape, so an icon's fit can be checked
        // when width is the limit and when height is.
        for (const auto size : { juce::Point<int> (20, 14), juce::Point<int> (40, 20), juce::Point<int> (90, 60),
                                 juce::Point<int> (24, 80) })
        {
            addButton (*sheet, key2, "key", { x, 640, size.x, size.y }, states[0],
                       juce::String (size.x) + " x " + juce::String (size.y));
            // Stands 120 to the right of its partner, which is enough for the widest size of 90.
            // It has no caption because the one beside it already gives the size for both.
            addButton (*sheet, sync, "Sync", { x + 120, 640, size.x, size.y }, states[1], "");
            // Each size takes 240 pixels for its pair, so pairs start at 20, 260, 500 and 740.
            x += 240;
        }

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> fixedInsetPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Fixed-inset icon buttons: key, ear, note shift, track order, "
                                                     "record", 960, 620);

        auto& key = hold<LvCLAF_KeyButton> (*sheet);
        auto& prev = hold<LvCLAF_PrevButton> (*sheet);
        auto& arrows = hold<LvCLAF_UpDownArrowButton> (*sheet);
        auto& order = hold<LvCLAF_EuclidTrkOrderButton> (*sheet);
        auto& rec = hold<LvCLAF_RecButton> (*sheet);

        // The six rows are spaced so that at least 22 pixels stay free between a row's buttons and
        // the next caption, which is where the state names go. Making a button taller here means
        // raising the y of the rows after it.
        addStateRow (*sheet, key, "LvCLAF_KeyButton", "Key", 70, { 40, 30 });
        addStateRow (*sheet, prev, "LvCLAF_PrevButton (nothing when disabled)", "Ear", 140, { 30, 34 });
        addStateRow (*sheet, arrows, "LvCLAF_UpDownArrowButton \"up\"", "up", 216, { 30, 20 });
        addStateRow (*sheet, arrows, "\"down\"", "down", 276, { 30, 20 });
        addStateRow (*sheet, order, "LvCLAF_EuclidTrkOrderButton", "order", 336, { 60, 30 });
        addStateRow (*sheet, rec, "LvCLAF_RecButton", "rec", 406, { 22, 22 });

        addButton (*sheet, prev, "----", { 20, 480, 30, 34 }, states[1], "LvCLAF_PrevButton \"----\", on");
        // Capitalised on purpose, in contrast to the "up" row above: it shows what the look draws
        // for a text that differs in case alone.
        addButton (*sheet, arrows, "Up", { 260, 480, 30, 20 }, states[0], "\"Up\" draws down");
        addButton (*sheet, key, "Key", { 420, 480, 90, 60 }, states[0], "90 x 60");
        addButton (*sheet, order, "order", { 560, 480, 120, 40 }, states[1], "120 x 40, on");
        // Index 3 is "on, hover". These picks go by position in states, so reordering that table
        // would change the samples but not their captions.
        addButton (*sheet, rec, "rec", { 740, 480, 60, 40 }, states[3], "60 x 40, on, hover");

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> glyphPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Text and glyph buttons: fold, macro, slide switch, view mode",
                                                     960, 560);

        auto& fold = hold<LvCLAF_FoldButton> (*sheet);
        auto& macro = hold<LvCLAF_MacroButton> (*sheet);
        auto& slide = hold<LvCLAF_SlideButton> (*sheet);
        auto& disp = hold<LvCLAF_DispModeButton> (*sheet);

        addStateRow (*sheet, fold, "LvCLAF_FoldButton", "(own text ignored)", 70, { 60, 22 });
        addStateRow (*sheet, macro, "LvCLAF_MacroButton", "Macro 1", 140, { 80, 24 });
        addStateRow (*sheet, slide, "LvCLAF_SlideButton", "", 210, { 60, 20 });
        // The 8 is the default count, written out merely to reach the style argument after it.
        addStateRow (*sheet, disp, "LvCLAF_DispModeButton", "2", 280, { 40, 40 }, 8,
                     withProperty ("outlinecolor", "ff606060"));

        auto x = 20;

        for (const auto* text : { "1", "2", "3", "4" })
        {
            // The text is wrapped in a String so that == compares characters; two plain char
            // pointers would be compared by address. "2" is shown on and the other three off, like
            // a group with one choice made.
            addButton (*sheet, disp, text, { x, 380, 40, 40 }, states[juce::String (text) == "2" ? 1 : 0],
                       juce::String ("\"") + text + "\"");
            x += 60;
        }

        // No style is passed, so unlike the state row above this sample has no "outlinecolor"
        // property. Its double size shows how the glyph scales.
        addButton (*sheet, disp, "3", { 280, 380, 80, 80 }, states[0], "80 x 80, no outline");
        addButton (*sheet, macro, "Macro 2", { 400, 380, 120, 40 }, states[0], "\"fontsize\" 0.9",
                   withProperty ("fontsize", "0.9"));
        addButton (*sheet, slide, "", { 560, 380, 120, 36 }, states[1], "120 x 36, \"bgcolor\" ff101820",
                   withProperty ("bgcolor", "ff101820"));
        addButton (*sheet, fold, "", { 720, 380, 120, 40 }, states[1], "120 x 40, on");

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> stepModePage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Step-mode buttons: on/off, step edit with its three zones, "
                                                     "the \"S\" badge", 960, 600);

        auto& onOff = hold<LvCLAF_StepModeOnOffButton> (*sheet);
        auto& edit = hold<LvCLAF_StepModeStepEditButton> (*sheet);
        auto& badge = hold<LvCLAF_StepModeButton> (*sheet);

        // At 90 wide this row steps by 114 and the two below it by 110, so their columns do not
        // line up.
        addStateRow (*sheet, onOff, "LvCLAF_StepModeOnOffButton", "Step Mode", 70, { 90, 22 });
        addStateRow (*sheet, edit, "LvCLAF_StepModeStepEditButton", "Pitch", 140, { 60, 50 });
        addStateRow (*sheet, badge, "LvCLAF_StepModeButton", "", 240, { 20, 20 });

        addButton (*sheet, onOff, "Step Mode", { 20, 320, 90, 22 }, states[1], "\"bgcolor\" 00202020",
                   withProperty ("bgcolor", "00202020"));

        auto x = 160;

        // The four names run through one look in the same size and state, so what differs between
        // the samples comes from the text. They start at 160, 240, 320 and 400, clear of the 90
        // wide button on the left.
        for (const auto* name : { "Pitch", "Velo", "Gate", "Prob" })
        {
            addButton (*sheet, edit, name, { x, 320, 60, 50 }, states[0], name);
            x += 80;
        }

        addButton (*sheet, edit, "Gate", { 500, 320, 100, 120 }, states[1], "100 x 120");
        addButton (*sheet, edit, "Velo", { 640, 320, 60, 50 }, states[0], "\"reducefactor\" 0.3",
                   withProperty ("reducefactor", "0.3"));
        // An extreme case: 3 pixels of height have to do for a look that divides its button into
        // zones.
        addButton (*sheet, edit, "Prob", { 760, 320, 60, 3 }, states[0], "60 x 3");

        x = 20;

        // The square sizes show the badge at two scales; the upright and the flat one show where
        // it goes when one side is longer than the other.
        for (const auto size : { juce::Point<int> (20, 20), juce::Point<int> (20, 40), juce::Point<int> (40, 20),
                                 juce::Point<int> (14, 14) })
        {
            addButton (*sheet, badge, "", { x, 490, size.x, size.y }, states[1],
                       juce::String (size.x) + " x " + juce::String (size.y));
            x += 100;
        }

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> tickPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Tick button: text buttons and toggle buttons, width fitted "
                                                     "to the text", 960, 460);

        auto& tick = hold<LvCLAF_TickButton> (*sheet);

        // Takes a juce::Button so that it serves text buttons and toggle buttons alike. A
        // component stores colours by id, so a text button can carry these ToggleButton ids for
        // the look to find.
        const auto tickColours = [] (juce::Button& b)
        {
            b.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff8a8f96));
            b.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xff17a9eb));
            b.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffd0d0d0));
        };

        // Six states because a 130 wide button steps by 154: the sixth ends at 920, while an
        // eighth would start at 1098, beyond the 960 wide sheet.
        addStateRow (*sheet, tick, "text button", "Sync to host pos", 70, { 130, 20 }, 6,
                     [tickColours] (juce::TextButton& b) { tickColours (b); });

        auto x = 20;

        // Built by hand because addButton makes text buttons. The step of 154 matches the row
        // above, so the same state of both kinds of button stands in one column.
        for (auto i = 0; i < 6; ++i)
        {
            const auto& state = states[i];
            auto toggle = std::make_unique<juce::ToggleButton> ("Sync to host pos");
            tickColours (*toggle);
            toggle->setLookAndFeel (&tick);

            auto& ref = sheet->add (std::move (toggle), { x, 140, 140, 20 },
                                    i == 0 ? juce::String ("toggle button: off") : juce::String (state.name));
            // States follow once the button is on the sheet, as in the shared helper; a hover or
            // pressed state set earlier would be lost when the button becomes visible.
            ref.setToggleState (state.toggled, juce::dontSendNotification);
            ref.setEnabled (state.enabled);
            // Down is tested first because "pressed" has both down and over set; testing over
            // first would show it as a mere hover.
            ref.setState (state.down ? juce::Button::buttonDown
                                     : state.over ? juce::Button::buttonOver : juce::Button::buttonNormal);
            x += 154;
        }

        // Widths fitted to the text, at three heights; the frame shows the bounds.
        auto y = 220;

        for (const auto height : { 10, 20, 30 })
        {
            auto toggle = std::make_unique<juce::ToggleButton> ("Fitted to this text");
            tickColours (*toggle);
            toggle->setLookAndFeel (&tick);
            // The toggle state, unlike hover or pressed, is not reset when the button becomes
            // visible, so it can be set before the sheet takes the button.
            toggle->setToggleState (true, juce::dontSendNotification);
            // The 10 is a placeholder that the next call replaces. The height counts: it has to be
            // set before the fit, because a look may size its tick and font by it.
            toggle->setSize (10, height);
            // The button asks its look for the width, so the look has to be set by now; otherwise
            // the default look would do the measuring.
            toggle->changeWidthToFitText();
            // Read before the button is moved into the sheet, after which toggle is null. Frame,
            // caption and final area are built from this one value.
            const auto width = toggle->getWidth();

            // One pixel larger than the button on all sides, so the line lies just outside its
            // bounds and does not cover what the look draws at the edge.
            sheet->addSwatch ({ 19, y - 1, width + 2, height + 2 }, [] (juce::Graphics& g, juce::Rectangle<int> r)
            {
                g.setColour (juce::Colour (0xff505050));
                g.drawRect (r);
            }, "changeToggleButtonWidthToFitText, " + juce::String (height) + " high: " + juce::String (width) + " wide");
            sheet->add (std::move (toggle), { 20, y, width, height }, "");
            // Leaves 36 pixels for the caption between buttons: the heights 10, 20 and 30 put them
            // at 220, 266 and 322.
            y += height + 36;
        }

        x = 420;

        // The 2 pixel wide size leaves next to no room for tick or text, and the 40 by 30 one is
        // narrow for its height. Both show how the look copes when the label does not fit.
        for (const auto size : { juce::Point<int> (200, 20), juce::Point<int> (40, 30), juce::Point<int> (2, 20),
                                 juce::Point<int> (120, 40) })
        {
            addButton (*sheet, tick, "A label", { x, 230, size.x, size.y }, states[1],
                       juce::String (size.x) + " x " + juce::String (size.y),
                       [tickColours] (juce::TextButton& b) { tickColours (b); });
            x += size.x + 40;
        }

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> lfoPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("LFO buttons: waveform selector row, switches and pictograms; "
                                                     "the waveform icon library", 960, 840);

        auto& wave = hold<LvCLAF_WaveformButton> (*sheet);
        auto& lfo = hold<LvCLAF_LfoButton> (*sheet);

        // Used twice: as the texts of the selector buttons and, by position, as captions of the
        // stored icons further down. The order therefore has to match the icon numbers of the
        // library.
        const juce::StringArray names { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };

        // The selector as a panel builds it: one connected row, "Tri" selected.
        for (auto row = 0; row < 3; ++row)
        {
            // Holds what a whole row has in common: plain, hovered or disabled. The toggled field
            // is a placeholder that is overwritten for each button below.
            const State rowStates[] = { { "", false, false, false, true }, { "", false, true, false, true },
                                        { "", false, false, false, false } };
            const char* rowNames[] = { "LvCLAF_WaveformButton row, \"Tri\" selected",
                                       "hover on every button", "disabled (face only)" };

            for (auto i = 0; i < names.size(); ++i)
            {
                auto state = rowStates[row];
                // Index 1 is "Tri", so it stays selected in all three rows. In the second row it
                // is on and hovered at once, and in the third on and disabled.
                state.toggled = (i == 1);

                auto& b = addButton (*sheet, wave, names[i], { 20 + i * 44, 70 + row * 64, 44, 36 }, state,
                                     i == 0 ? rowNames[row] : "");
                // The first button connects on its right, the last on its left, and those between
                // on both sides. With a step of 44 equal to the width, eight buttons run from 20
                // to 372 without a gap.
                b.setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0)
                                     | (i < names.size() - 1 ? juce::Button::ConnectedOnRight : 0));
            }
        }

        addButton (*sheet, wave, "Nope", { 420, 70, 44, 36 }, states[0], "unknown text: sine");
        addButton (*sheet, wave, "Rnd", { 560, 70, 80, 60 }, states[1], "80 x 60");
        addButton (*sheet, wave, "Up", { 680, 70, 30, 14 }, states[0], "30 x 14");

        // The switches.
        auto y = 290;

        // One look draws all of these, told apart by the text. Seven rows at a step of 74 start at
        // 290 and end at 760, so more than one further row would not fit the sheet's 840.
        for (const auto* text : { "Bi", "Phi", "Exp", "Sat", "Sync", "SC", "----" })
        {
            // Six states keep the row left of the icon swatches: the sixth button ends at 606,
            // while a seventh would reach from 680 to 716 and run into the swatches that start at
            // 700.
            addStateRow (*sheet, lfo, juce::String ("LvCLAF_LfoButton \"") + text + "\"", text, y, { 36, 26 }, 6);
            y += 74;
        }

        // The stored waveform polylines on their 100 x 100 design box.
        juce::SharedResourcePointer<WaveShapeIconLib> library;

        // The library is held for the length of this function and not by the sheet, unlike the
        // looks, because nothing drawn later goes back to it.
        for (auto i = 0; i < WaveShapeIconLib::numIcons; ++i)
        {
            // Taken as a value and copied again into the callback, so painting does not depend on
            // the library still being there.
            const auto icon = library->getIcon (i);
            sheet->addSwatch ({ 700 + (i % 2) * 120, 290 + (i / 2) * 100, 100, 76 },
                              [icon] (juce::Graphics& g, juce::Rectangle<int> r)
            {
                g.setColour (juce::Colour (0xff303030));
                g.drawRect (r);
                g.setColour (juce::Colour (0xffe8e8e8));
                // The captured path is const inside the callback, and each paint has to start from
                // the stored shape; scaling needs a path of its own.
                auto copy = icon;
                // Fits the path's own bounds, keeping proportions, so blank margin in the design
                // box is not shown. The swatch leaves 80 by 56, so a shape 100 by 100 is scaled by
                // 0.56 to 56 by 56.
                copy.applyTransform (copy.getTransformToScaleToFit (r.reduced (10).toFloat(), true));
                // Stroked after scaling, so the line is 1.5 thick for every icon whatever its
                // stored size.
                g.strokePath (copy, juce::PathStrokeType (1.5f));
            }, names[i] + " (" + juce::String (i) + ")");
        }

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> artworkPage()
    {
        // Names are looked up as text, so they have to match the icon library letter for letter.
        // Sixteen names fill two rows of eight; a seventeenth would start a row at 550 on a sheet
        // 560 high.
        const char* iconNames[] = { "keyboard", "ear", "three figures", "metronome", "lightning", "note shift up",
                                    "note shift down", "track order down", "track order up", "bar graph",
                                    "check mark", "phase", "times squared", "fuel pump", "plug connected",
                                    "plug disconnected" };

        auto sheet = std::make_unique<GallerySheet> ("Artwork of the inset, step-mode, tick and LFO buttons: "
                                                     "filled, large, with its bounds", 960, 560);
        auto index = 0;

        for (const auto* name : iconNames)
        {
            const auto icon = LvIconLib::getIcon (name);
            const auto bounds = icon.getBounds();
            // Index 9 is column 1 of row 1, at x 136 and y 310. The last column starts at 832 and
            // ends at 932.
            sheet->addSwatch ({ 20 + (index % 8) * 116, 70 + (index / 8) * 240, 100, 200 },
                              [icon] (juce::Graphics& g, juce::Rectangle<int> r)
            {
                // Cuts the upper 120 pixels off r itself, so from here on r is the lower 80 and
                // the small samples are placed from its new top.
                auto top = r.removeFromTop (120).reduced (6).toFloat();
                g.setColour (juce::Colour (0xff303030));
                g.drawRect (LvIconLib::fitInto (icon, top).getBounds());
                g.setColour (juce::Colour (0xffe8e8e8));
                LvIconLib::fill (g, icon, top);

                // Small sizes, as the buttons show them.
                auto x = (float) r.getX() + 4.0f;

                // The squares start 4, 22 and 46 pixels from the left and end at 74, within the
                // swatch width of 100. The tallest ends 48 below r's top, so it stays inside the
                // remaining 80.
                for (const auto size : { 12.0f, 18.0f, 28.0f })
                {
                    LvIconLib::fill (g, icon, { x, (float) r.getY() + 20.0f, size, size });
                    x += size + 6.0f;
                }
            }, name);

            // Prints the bounds as stored, before any fitting. It sits 20 pixels under the swatch,
            // which leaves the space between for the name caption.
            sheet->addCaption (juce::String (bounds.getWidth(), 1) + " x " + juce::String (bounds.getHeight(), 1),
                               { 20 + (index % 8) * 116, 70 + (index / 8) * 240 + 220, 100, 16 });
            ++index;
        }

        return sheet;
    }
}

// Pairs page names with functions that have not been called yet, so no sheet or look exists until
// one of them is run. A new page has to be added here to be part of the list.
std::vector<GalleryPage> getInsetButtonLookPages()
{
    return {
        { "inset_icon_buttons",       insetIconPage },
        { "fixed_inset_icon_buttons", fixedInsetPage },
        { "text_glyph_buttons",       glyphPage },
        { "step_mode_buttons",        stepModePage },
        { "tick_buttons",             tickPage },
        { "lfo_buttons",              lfoPage },
        { "inset_button_artwork",     artworkPage },
    };
}
