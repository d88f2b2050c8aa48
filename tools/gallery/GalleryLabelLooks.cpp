/*
 * Builds gallery sheets that show custom label, combo-box, knob, number-box and step-bar looks in
 * their different states, one function to a sheet. Each page function creates a GallerySheet,
 * obtains its looks through hold on that sheet, dresses stock JUCE components with one of the make
 * helpers, and moves them into the sheet with a pixel area and a caption. What distinguishes one
 * sample from the next is component state plus named properties attached to the component. Hover
 * samples take another path: they are painted once to an image, and the sheet gets the image
 * instead of the component. State must therefore be complete before a component is moved or
 * painted.
 */
#include "GalleryHelpers.h"
#include "GalleryPages.h"

#include "lookandfeel/MouseHover.h"

#include "lookandfeel/LvCLAF_FlatKnob.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_MSlider.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_SeqCtrlKnob.h"
#include "lookandfeel/LvQsx2_SeqCtrlNameList.h"

#include <algorithm>

namespace
{
    using Properties = std::vector<std::pair<juce::Identifier, juce::var>>;

    // Colours are written as 0xAARRGGBB, so these are all fully opaque; samples that need
    // transparency derive it with withAlpha.
    const juce::Colour panelColour (0xff2a2d31);
    const juce::Colour ink (0xffe6e6e6);
    const juce::Colour accent (0xff17a9eb);
    const juce::Colour warm (0xffe0a020);
    using GalleryHelpers::captionGrey;

    using GalleryHelpers::hold;

    // Applies the pairs in order, and setting a name that is already present replaces its value,
    // so the last duplicate wins. The sequencer-control page depends on this order when it puts
    // shared colours ahead of a sample's own properties.
    void setProperties (juce::Component& c, const Properties& properties)
    {
        for (const auto& p : properties)
            c.getProperties().set (p.first, p.second);
    }

    /** The component painted while the mouse is really over it: it goes on the
        desktop for the moment of the snapshot, so the look reads the state the
        way it does in the editor. Without a display the plain look is shown.
    */
    juce::Image hoveredSnapshot (juce::Component& component)
    {
        // The hover object has to stay alive until the snapshot below is finished; it is destroyed
        // on return, which ends the simulated hover.
        ScopedMouseHover hover (component);
        // Renders at twice the logical size, so a 100 x 130 knob gives a 200 x 260 pixel image
        // that stays sharp when the sheet is itself drawn enlarged. The component needs a size by
        // now, since empty bounds would leave nothing to paint.
        return component.createComponentSnapshot (component.getLocalBounds(), true, 2.0f);
    }

    // Places a finished picture on the sheet as a swatch. The area should have the proportions of
    // the component that was painted, because the image is stretched to fill it.
    void addImage (GallerySheet& sheet, const juce::Image& image, juce::Rectangle<int> area, const juce::String& caption)
    {
        // The image is captured by value: juce::Image is a reference-counted handle, so the
        // callback keeps the pixels alive after the caller's image has gone, without copying them.
        sheet.addSwatch (area, [image] (juce::Graphics& g, juce::Rectangle<int> r)
        {
            g.drawImage (image, r.toFloat());
        }, caption);
    }

    // Puts a line of explanatory text on the sheet through a swatch whose own caption is empty.
    // The text is captured by value, as callers may pass a temporary string, such as the joined
    // name list on the last page.
    void note (GallerySheet& sheet, const juce::String& text, juce::Rectangle<int> area)
    {
        sheet.addSwatch (area, [text] (juce::Graphics& g, juce::Rectangle<int> r)
        {
            LvCLAF_Base::drawStyledFittedText (g, text, "Regular", r.toFloat(), 0.75f, captionGrey,
                                               juce::Justification::centredLeft);
        }, {});
    }

    //==============================================================================
    std::unique_ptr<juce::Label> makeLabel (juce::LookAndFeel& look, const juce::String& text, const Properties& properties,
                                            juce::Colour background = panelColour, juce::Colour textColour = ink)
    {
        // The first constructor argument is the component name, left empty here; samples whose
        // look depends on the name set it afterwards. The label stores a non-owning pointer to the
        // look, so the look must outlive it. Callers meet this by taking the look from hold on the
        // same sheet that receives the label.
        auto label = std::make_unique<juce::Label> (juce::String(), text);
        label->setLookAndFeel (&look);
        label->setJustificationType (juce::Justification::centred);
        // These are the stock JUCE colour slots. They are separate from colours given as hex text
        // in properties such as "bgcolor", so one sample can supply both and show how the look
        // combines them.
        label->setColour (juce::Label::backgroundColourId, background);
        label->setColour (juce::Label::textColourId, textColour);
        setProperties (*label, properties);
        return label;
    }

    // Lays out the label sheet in two parts: a row of named values across the top with text-label
    // families below it on the left, and icons, range marks, LEDs and row captions on the right.
    // Positions are absolute pixels within 980 x 720, so a new sample must be checked against its
    // neighbours by hand.
    std::unique_ptr<GallerySheet> labelPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Label looks: value and caption labels, status-bar icons, "
                                                     "chainer rows and LEDs", 980, 720);

        auto& label = hold<LvCLAF_Label> (*sheet);
        auto& label2 = hold<LvCLAF_Label2> (*sheet);
        auto& label3 = hold<LvCLAF_Label3> (*sheet);
        auto& inst = hold<LvCLAF_InstLabel> (*sheet);
        auto& menu = hold<LvCLAF_MenuLabel> (*sheet);
        auto& tooltip = hold<LvCLAF_TooltipLabel> (*sheet);
        auto& info = hold<LvCLAF_InfoSvgLabel> (*sheet);
        auto& corner = hold<LvCLAF_CornerLabel> (*sheet);
        auto& speedRange = hold<LvCLAF_SpdRngLabel> (*sheet);
        auto& modRange = hold<LvCLAF_EuclidModRangeLabel> (*sheet);
        auto& stepLed = hold<LvCLAF_StepLedLabel> (*sheet);
        auto& gridVer = hold<LvCLAF_GridVerLabel> (*sheet);

        // LvCLAF_Label: the step-value names format their numbers.
        struct Named { const char* name; const char* text; };
        // Names repeat on purpose, to give one name several kinds of value: positive and negative
        // for "ptch", two counts for "roll". "gate" gets text that is not a number, and "other" is
        // a name outside the step-value set.
        const Named named[] = { { "ptch", "5" }, { "ptch", "-3" }, { "shft", "0.5" }, { "roll", "1" },
                                { "roll", "2" }, { "gate", "abc" }, { "velo", "2.50" }, { "other", "abc" } };

        auto x = 20;

        // Eight labels at a pitch of 116 start at x = 20, so the last begins at 832 and ends at
        // 932, inside the 980 pixel sheet. A ninth would run off the right edge.
        for (const auto& n : named)
        {
            auto l = makeLabel (label, n.text, { { "bgcolor", "ff1c1c1c" } }, juce::Colour (0xff3a3f45));
            // The name is what selects the formatting, and makeLabel leaves it empty, so it has to
            // be set before the label is moved into the sheet.
            l->setName (n.name);
            sheet->add (std::move (l), { x, 70, 100, 28 },
                        juce::String ("\"") + n.name + "\" \"" + n.text + "\"");
            x += 116;
        }

        // Enabled and disabled captions of the text labels, with a half-transparent text colour.
        struct Family { const char* name; juce::LookAndFeel* look; Properties properties; };
        // Each row holds a plain pointer to one of the looks obtained above; the table owns none
        // of them. The properties differ by family because each look is shown with the ones chosen
        // for it, and an empty list shows its defaults.
        const Family families[] = {
            { "LvCLAF_Label",     &label, { { "bglayercolor", "ff202428" } } },
            { "LvCLAF_Label2",    &label2, {} },
            { "LvCLAF_Label3",    &label3, { { "bgcolor", "ff3a3f45" } } },
            { "LvCLAF_InstLabel", &inst,  { { "bgcolor", "ff1c1c1c" }, { "outlinecolor", "ff17a9eb" } } },
            { "LvCLAF_MenuLabel", &menu,  {} },
            { "LvCLAF_TooltipLabel", &tooltip, {} },
        };

        auto y = 136;

        for (const auto& f : families)
        {
            // Two separate labels are needed for the pair, since a component can have just one
            // parent and one enabled state. The enabled one goes to the left column at x = 20, the
            // disabled one to x = 220.
            for (auto disabled : { false, true })
            {
                // withAlpha replaces the opaque alpha of the ink colour rather than scaling it. A
                // half-transparent text colour makes visible how a look treats the caller's alpha
                // in both the enabled and the disabled state.
                auto l = makeLabel (*f.look, disabled ? "Disabled" : "Velocity Range", f.properties, panelColour,
                                    ink.withAlpha (0.5f));
                l->setEnabled (! disabled);
                sheet->add (std::move (l), { disabled ? 220 : 20, y, 160, 26 },
                            disabled ? juce::String ("disabled") : juce::String (f.name) + ", text alpha 0.5");
            }

            y += 50;
        }

        // Uses the y left over from the loop: six families at 50 pixels each move it from 136 to
        // 436, directly below the last pair. Adding a family pushes this label down with it.
        auto longTip = makeLabel (tooltip, "A long tooltip squeezes down to a tenth of its width before it is cut off, "
                                           "so the whole sentence stays on the status bar", {},
                                  juce::Colour (0xff101214));
        // Overrides the centring done by makeLabel, so the squeezed sentence starts at the left
        // edge.
        longTip->setJustificationType (juce::Justification::centredLeft);
        sheet->add (std::move (longTip), { 20, y, 340, 22 }, "LvCLAF_TooltipLabel, squeezed");

        // Status bar: info mark and corner grip, small as on the status bar and large.
        sheet->addCaption ("LvCLAF_InfoSvgLabel and LvCLAF_CornerLabel", { 420, 118, 300, 16 });
        // The empty braces stand for an empty text and an empty property list. Each mark is shown
        // at 22 and at 64 pixels square, so that proportions that hold at one size but not at the
        // other can be seen.
        sheet->add (makeLabel (info, {}, {}, juce::Colour (0xff101214), ink), { 420, 140, 22, 22 }, {});
        sheet->add (makeLabel (info, {}, {}, juce::Colour (0xff101214), accent), { 456, 140, 64, 64 }, {});
        sheet->add (makeLabel (corner, {}, {}), { 540, 140, 22, 22 }, {});
        sheet->add (makeLabel (corner, {}, {}), { 576, 140, 64, 64 }, {});
        // An 80 x 34 area is far from square, which shows what the grip does when width and height
        // disagree.
        sheet->add (makeLabel (corner, {}, {}), { 656, 170, 80, 34 }, "wide and low");

        // Speed-range marks: bracket and stretched arrow.
        sheet->addCaption ("LvCLAF_SpdRngLabel", { 420, 230, 300, 16 });
        // Read as an ARGB hex colour, "0" has zero alpha and so is fully transparent. The last
        // sample of this group leaves the property out, and its caption names the white layer that
        // then appears.
        const Properties layer { { "bglayercolor", "0" } };
        // A copy, so that "layer" stays without the flag and can still be used for the bracket
        // sample. The two lists differ in "arrowflag" alone, which makes it the cause of the
        // difference between bracket and arrow.
        auto arrowProps = layer;
        arrowProps.push_back ({ "arrowflag", 1 });

        sheet->add (makeLabel (speedRange, {}, layer), { 420, 270, 24, 80 }, "bracket");
        sheet->add (makeLabel (speedRange, {}, arrowProps), { 480, 270, 24, 80 }, "arrow");
        sheet->add (makeLabel (speedRange, {}, arrowProps), { 540, 270, 60, 80 }, "stretched");
        // Held in a variable because the enabled state must be changed before ownership passes to
        // the sheet; after the move this pointer is null.
        auto disabledArrow = makeLabel (speedRange, {}, arrowProps);
        disabledArrow->setEnabled (false);
        sheet->add (std::move (disabledArrow), { 620, 270, 24, 80 }, "disabled");
        // Dark text is passed here in place of the default light ink, which would hardly show on a
        // white layer.
        sheet->add (makeLabel (speedRange, {}, {}, panelColour, juce::Colour (0xff202020)), { 690, 270, 24, 80 },
                    "white layer");

        // Passing a text makes the sample prove something: if the words turned up on the sheet,
        // the look would no longer be ignoring the label's text.
        sheet->add (makeLabel (modRange, "ignored text", {}, panelColour, juce::Colours::black), { 420, 400, 120, 22 },
                    "LvCLAF_EuclidModRangeLabel");
        sheet->add (makeLabel (modRange, {}, { { "bglayercolor", "0" } }, panelColour, accent), { 600, 400, 120, 22 },
                    "clear layer");

        // Chainer: step LEDs and the row captions.
        const char* leds[] = { "1", "2", "3", "4", "5", "6", "7", "8" };
        x = 420;

        // The bound of 8 matches the length of the text array above; change both together, as a
        // larger bound would read past its end.
        for (auto i = 0; i < 8; ++i)
        {
            // The LED at index 2, the third one, gets the accent background with black text and
            // stands for the lit step. At a pitch of 26 from x = 420 it sits at x = 472.
            auto led = makeLabel (stepLed, leds[i], {}, i == 2 ? accent : juce::Colour (0xff3a3f45),
                                  i == 2 ? juce::Colours::black : ink);
            led->setJustificationType (juce::Justification::centredLeft);
            // The first LED alone carries the caption for the whole row. The areas are 22 pixels
            // wide, so a caption under each would overlap the next.
            sheet->add (std::move (led), { x, 470, 22, 16 }, i == 0 ? "LvCLAF_StepLedLabel (left-justified labels)" : "");
            x += 26;
        }

        // The same look appears twice, at 26 x 280 and at 18 x 140, so that the spacing of the row
        // captions can be compared at full and at half height.
        sheet->add (makeLabel (gridVer, "ignored", { { "bgcolor", "ff1c1c1c" } }), { 820, 140, 26, 280 },
                    "LvCLAF_GridVerLabel");
        sheet->add (makeLabel (gridVer, {}, { { "bgcolor", "ff1c1c1c" }, { "fontface", "Light" } }),
                    { 880, 140, 18, 140 }, {});

        note (*sheet, "Row captions run from \"1\" at the bottom to \"X\" at the top, whatever the label's text; "
                      "the narrow one uses \"fontface\" \"Light\".",
              { 420, 520, 540, 20 });
        return sheet;
    }

    //==============================================================================
    std::unique_ptr<juce::ComboBox> makeMenu (juce::LookAndFeel& look, const juce::StringArray& items, int selected,
                                              const Properties& properties)
    {
        // Builds a combo box with its entries already chosen. Items must be added before one is
        // selected, since the index is looked up in the current list; an index without an item
        // would leave the box with nothing selected.
        auto box = std::make_unique<juce::ComboBox>();
        setProperties (*box, properties);
        // Item IDs start at 1 because JUCE reserves ID 0 for "nothing selected". The selection
        // below uses zero-based indices instead, so index 0 is the item with ID 1.
        box->addItemList (items, 1);
        box->setSelectedItemIndex (selected, juce::dontSendNotification);
        box->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff1e2124));
        box->setColour (juce::ComboBox::textColourId, ink);
        box->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff5a6068));
        box->setColour (juce::ComboBox::arrowColourId, accent);
        // As with the labels, the box does not own its look; the look has to live at least as long
        // as the box.
        box->setLookAndFeel (&look);
        return box;
    }

    // The left side of this sheet comes from one table, a row per look with the enabled box beside
    // the disabled one. The right side holds cases that depend on neighbouring boxes or on very
    // narrow ones, which do not fit that scheme.
    std::unique_ptr<GallerySheet> menuPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Combo-box looks: faces, arrows and text placement, "
                                                     "enabled and disabled", 980, 600);

        const juce::StringArray channels { "Ch 1", "Ch 2", "Ch 16" };
        const juce::StringArray ports { "Microsoft GS Wavetable Synth and a long port name", "Loop 1" };

        struct Sample { const char* name; juce::LookAndFeel* look; juce::StringArray items; Properties properties; };
        // Rows that share a look differ in their properties, so comparing them shows what a
        // property changes: "arrowflag" 0 against the plain step menu, and "corner" with
        // "arrowsize" against the plain flat menu. The long port name is there to test text that
        // cannot fit into 190 pixels at normal width.
        const Sample samples[] = {
            { "LvCLAF_ChMenu",           &hold<LvCLAF_ChMenu> (*sheet),          channels, {} },
            { "LvCLAF_NoArrowMenu",      &hold<LvCLAF_NoArrowMenu> (*sheet),     { "x1 - x4" }, { { "bglayercolor", "30ffffff" } } },
            { "LvCLAF_SeqStepMenu",      &hold<LvCLAF_SeqStepMenu> (*sheet),     { "1/16" }, {} },
            { "\"arrowflag\" 0",         &hold<LvCLAF_SeqStepMenu> (*sheet),     { "1/16" }, { { "arrowflag", 0 } } },
            { "LvCLAF_CornerFlatMenu",   &hold<LvCLAF_CornerFlatMenu> (*sheet),  { "Major" }, {} },
            { "LvCLAF_FlatMenu",         &hold<LvCLAF_FlatMenu> (*sheet),        { "Forward" }, {} },
            { "\"corner\" 4, \"arrowsize\" 0.2", &hold<LvCLAF_FlatMenu> (*sheet), { "Forward" },
              { { "corner", 4.0 }, { "arrowsize", 0.2 }, { "bgcolor", "ff101214" } } },
            { "LvCLAF_MidiPortMenu",     &hold<LvCLAF_MidiPortMenu> (*sheet),    ports, {} },
        };

        auto y = 70;

        // Rows are 52 pixels apart: 26 for the box and 26 for its caption and the gap. Eight rows
        // from y = 70 put the last box at 434 to 460.
        for (const auto& s : samples)
        {
            for (auto disabled : { false, true })
            {
                auto box = makeMenu (*s.look, s.items, 0, s.properties);
                box->setEnabled (! disabled);
                sheet->add (std::move (box), { disabled ? 250 : 20, y, 190, 26 }, disabled ? "disabled" : s.name);
            }

            y += 52;
        }

        // Corner menus side by side, their shared edges squared.
        auto& cornerFlat = hold<LvCLAF_CornerFlatMenu> (*sheet);
        // One property list per box, left to right. The first box squares its right side, the
        // middle one both sides and the last one its left, which leaves rounding at the outer ends
        // of the row.
        const Properties rowCorners[] = { { { "corner_r", 1 } }, { { "corner_l", 1 }, { "corner_r", 1 } }, { { "corner_l", 1 } } };
        auto x = 500;

        for (const auto& corners : rowCorners)
        {
            sheet->add (makeMenu (cornerFlat, { "C", "D" }, 0, corners), { x, 70, 90, 26 },
                        x == 500 ? "LvCLAF_CornerFlatMenu in a row: \"corner_l\" / \"corner_r\" 1" : "");
            // The step equals the box width of 90, so the boxes touch. With any gap the squared
            // edges would no longer read as one joined control.
            x += 90;
        }

        sheet->add (makeMenu (cornerFlat, { "E" }, 0, { { "corner_l", 1 }, { "corner_b", 1 } }), { 500, 122, 90, 26 },
                    "\"corner_l\" and \"corner_b\" 1");
        // Uses the value 2 for a property that is 1 in the other samples, so the two settings can
        // be compared on the same sheet.
        sheet->add (makeMenu (cornerFlat, { "E" }, 0, { { "corner_l", 2 } }), { 660, 122, 90, 26 }, "\"corner_l\" 2");

        // Chord notes: one or two characters enlarged, three or four split.
        auto& chordNote = hold<LvCLAF_ChordNoteMenu> (*sheet);
        // The texts are one, two, three, four and five characters long, one for each length.
        // "ABCDE" lies outside both rules named above and shows what happens to a text of another
        // length.
        const char* notes[] = { "E", "Eb", "G#3", "G#-1", "ABCDE" };
        x = 500;

        for (auto* text : notes)
        {
            sheet->add (makeMenu (chordNote, { text }, 0, {}), { x, 190, 34, 44 }, x == 500 ? "LvCLAF_ChordNoteMenu" : "");
            x += 48;
        }

        // Reuses x from the loop: five boxes at a pitch of 48 move it from 500 to 740, so the
        // disabled box continues the row.
        auto disabledNote = makeMenu (chordNote, { "G#3" }, 0, {});
        disabledNote->setEnabled (false);
        sheet->add (std::move (disabledNote), { x, 190, 34, 44 }, "disabled");

        // Custom scale: twelve narrow menus, two of them disabled.
        auto& customScale = hold<LvCLAF_CustomScaleMenu> (*sheet);
        x = 500;

        for (auto i = 0; i < 7; ++i)
        {
            auto box = makeMenu (customScale, { juce::String (i + 1) }, 0, {});
            // The indices count from zero, so 2 and 5 are the boxes showing "3" and "6", matching
            // the caption.
            box->setEnabled (i != 2 && i != 5);
            sheet->add (std::move (box), { x, 290, 30, 26 }, i == 0 ? "LvCLAF_CustomScaleMenu (3rd and 6th disabled)" : "");
            x += 34;
        }

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<juce::Slider> makeKnob (juce::LookAndFeel& look, const juce::String& name, double value,
                                            const Properties& properties)
    {
        // Makes a rotary slider with a range of 0 to 1 and no text box, so any value shown on the
        // knob must be drawn by the look. Two different pages use it and then override some of the
        // colours set here.
        auto knob = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        knob->setName (name);
        // The range must come before the value, because a slider clamps what it is given to its
        // current range. Values outside 0 to 1 are therefore lost here, and callers that need them
        // must widen the range and set the value again.
        knob->setRange (0.0, 1.0);
        knob->setValue (value, juce::dontSendNotification);
        // Fixes the slider's own text to two decimals, so 0.7 becomes "0.70".
        knob->setNumDecimalPlacesToDisplay (2);
        knob->setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        knob->setColour (juce::Slider::trackColourId, accent);
        knob->setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff8a9099));
        knob->setColour (juce::Slider::thumbColourId, juce::Colour (0xfff2f2f2));
        knob->setColour (juce::Slider::textBoxTextColourId, ink);
        knob->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff1e2124));
        setProperties (*knob, properties);
        knob->setLookAndFeel (&look);
        return knob;
    }

    // Takes ownership of a fully configured slider, paints it hovered and leaves just the picture
    // on the sheet; the slider itself is destroyed on return. Anything set on it must be set
    // before this call, since the picture does not change later.
    void addHovered (GallerySheet& sheet, std::unique_ptr<juce::Slider> slider, juce::Rectangle<int> area,
                     const juce::String& caption)
    {
        // The slider has no parent that would give it bounds, so it is sized here; without this
        // the snapshot would have no area. The position in the area matters to the swatch alone.
        slider->setSize (area.getWidth(), area.getHeight());
        addImage (sheet, hoveredSnapshot (*slider), area, caption);
        // Detaches the look before the slider is destroyed. This must follow the snapshot, which
        // would otherwise be painted with the default look.
        slider->setLookAndFeel (nullptr);
    }

    // Shows rotary knobs in the upper two rows and modulation slots below. Both kinds come from
    // makeKnob, but the slots need a signed range, so they are adjusted after creation.
    std::unique_ptr<GallerySheet> knobPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Flat knobs and modulation slots", 980, 640);
        auto& flat = hold<LvCLAF_FlatKnob> (*sheet);
        auto& mod = hold<LvCLAF_ModKnob> (*sheet);

        // JUCE measures rotary angles clockwise from twelve o'clock. The sweep runs from 1.3 pi
        // (234 degrees) to 2.7 pi (486 degrees), which is 252 degrees with its middle at 2 pi,
        // straight up. A value of 0.5 therefore points to the top, and 0.7 gives 1.3 + 0.7 * 1.4 =
        // 2.28 pi, about 50 degrees to the right of it. The last argument makes the knob stop at
        // its ends instead of wrapping round.
        const auto flatRange = [] (juce::Slider& s)
        {
            s.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
        };

        struct FlatSample { const char* caption; const char* name; double value; Properties properties; bool enabled; };
        // The centre-mode values cover the middle itself, one far below it and one just beside it:
        // 0.52 is about 5 degrees past the top, which shows how the look draws a very small
        // deviation.
        const FlatSample flats[] = {
            { "normal, 0.7",              "Rate",  0.7, {}, true },
            { "\"valDispFlag\" 1",        "Rate",  0.3, { { "valDispFlag", 1 } }, true },
            { "centre mode, at 0.5",      "Pan",   0.5, { { "centerFlag", 1 } }, true },
            { "centre mode, 0.2",         "Pan",   0.2, { { "centerFlag", 1 }, { "valDispFlag", 1 } }, true },
            { "centre mode, 0.52",        "Pan",   0.52, { { "centerFlag", 1 } }, true },
            { "named \"----\"",           "----",  0.7, { { "valDispFlag", 1 } }, true },
            { "disabled",                 "Rate",  0.7, { { "valDispFlag", 1 } }, false },
            { "\"textyfactor\" 0.5",      "Depth", 0.4, { { "textyfactor", 0.5 }, { "bglayercolor", "40000000" } }, true },
        };

        auto x = 20;

        for (const auto& f : flats)
        {
            auto knob = makeKnob (flat, f.name, f.value, f.properties);
            flatRange (*knob);
            knob->setEnabled (f.enabled);
            sheet->add (std::move (knob), { x, 70, 100, 130 }, f.caption);
            x += 118;
        }

        // The hover samples are built outside the table because they go through addHovered. Their
        // rotary range has to be set first, as that call paints at once.
        auto hovered = makeKnob (flat, "Rate", 0.7, { { "valDispFlag", 1 } });
        flatRange (*hovered);
        addHovered (*sheet, std::move (hovered), { 20, 240, 100, 130 }, "hover");

        auto hoveredCentre = makeKnob (flat, "Pan", 0.8, { { "centerFlag", 1 } });
        flatRange (*hoveredCentre);
        // x = 138 is 20 plus the pitch of 118, which lines this picture up with the second column
        // of the row above.
        addHovered (*sheet, std::move (hoveredCentre), { 138, 240, 100, 130 }, "centre mode, hover");

        auto small = makeKnob (flat, "Amount", 0.6, { { "valDispFlag", 1 } });
        flatRange (*small);
        sheet->add (std::move (small), { 256, 240, 56, 74 }, "small");

        // Modulation slots.
        struct SlotSample { const char* caption; double value; Properties properties; bool enabled; };
        // The first two slots have neither "disptext" nor "indicator" and stand for unused slots.
        // "depth 0" has the same value as the empty one, so its text is what tells the two apart.
        const SlotSample slots[] = {
            { "empty slot",                   0.0,  {}, true },
            { "empty, disabled",              0.0,  {}, false },
            { "indicator",                    0.0,  { { "indicator", 1 }, { "disptext", "1" } }, true },
            { "depth +0.5",                   0.5,  { { "disptext", "1" } }, true },
            { "depth -0.7",                  -0.7,  { { "disptext", "6" } }, true },
            { "depth 0",                      0.0,  { { "disptext", "3" } }, true },
            { "bipolar +0.6",                 0.6,  { { "disptext", "12" }, { "polindex", 1 } }, true },
            { "bipolar -0.6",                -0.6,  { { "disptext", "12" }, { "polindex", 1 } }, true },
            { "label, disabled",              0.5,  { { "disptext", "1" } }, false },
        };

        x = 20;

        for (const auto& s : slots)
        {
            auto slot = makeKnob (mod, {}, s.value, s.properties);
            // makeKnob has already clamped the value to 0 to 1, turning -0.7 into 0, so widening
            // the range is not enough: the original value must be set a second time. The order
            // matters too, since setting it before the new range would clamp it again.
            slot->setRange (-1.0, 1.0);
            slot->setValue (s.value, juce::dontSendNotification);
            slot->setEnabled (s.enabled);
            // Replaces the transparent background given by makeKnob, so the slot is drawn on the
            // panel colour.
            slot->setColour (juce::Slider::backgroundColourId, panelColour);
            sheet->add (std::move (slot), { x, 440, 48, 48 }, s.caption);
            x += 104;
        }

        auto wide = makeKnob (mod, {}, 0.4, { { "disptext", "2" } });
        // No second setValue is needed here, as 0.4 lies within both the old and the new range.
        wide->setRange (-1.0, 1.0);
        wide->setColour (juce::Slider::backgroundColourId, panelColour);
        sheet->add (std::move (wide), { 20, 540, 90, 48 }, "wider than high");

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<juce::Slider> makeBox (juce::LookAndFeel& look, double value, const Properties& properties)
    {
        // Makes a number box from a rotary slider without a text box, so the number and the bar
        // are left to the look. As in makeKnob, the range is set before the value.
        auto box = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        // The range covers both signs for every box, so -90 and 100 reach the look unclamped, in
        // whole steps. "maxval" is a separate property and does not limit the slider.
        box->setRange (-127.0, 127.0, 1.0);
        box->setValue (value, juce::dontSendNotification);
        box->setColour (juce::Slider::backgroundColourId, juce::Colour (0xff1c1c1c));
        box->setColour (juce::Slider::trackColourId, juce::Colour (0xff2f343a));
        box->setColour (juce::Slider::thumbColourId, accent.withAlpha (0.6f));
        box->setColour (juce::Slider::textBoxTextColourId, ink);
        box->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff4a5058));
        setProperties (*box, properties);
        box->setLookAndFeel (&look);
        return box;
    }

    std::unique_ptr<GallerySheet> numberBoxPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Number boxes: bars, bipolar display, hover and disabled looks",
                                                     980, 420);
        auto& numbBox = hold<LvCLAF_NumbBox> (*sheet);
        auto& noLabel = hold<LvCLAF_NumbBoxSliderNoLabel> (*sheet);

        // Both tables use this type, which lets a single addRow lay out either of them.
        struct Sample { const char* caption; double value; Properties properties; bool enabled; bool hovered; };

        // "beyond maxval" holds 100 against a "maxval" of 50. The slider accepts the value, so
        // keeping the bar within the box is up to the look.
        const Sample numbBoxes[] = {
            { "plain",                    64.0,  {}, true, false },
            { "\"barflag\", maxval 127",  64.0,  { { "barflag", 1 }, { "maxval", 127.0 } }, true, false },
            { "bipolar, -64",            -64.0,  { { "barflag", 1 }, { "maxval", 127.0 }, { "bipolar", 1 } }, true, false },
            { "beyond maxval",           100.0,  { { "barflag", 1 }, { "maxval", 50.0 } }, true, false },
            { "hover",                    64.0,  { { "barflag", 1 }, { "maxval", 127.0 } }, true, true },
            { "disabled",                 64.0,  { { "barflag", 1 }, { "maxval", 127.0 } }, false, false },
        };

        const Sample noLabels[] = {
            { "plain",                    12.0,  {}, true, false },
            { "\"barflag\"",              96.0,  { { "barflag", 1 }, { "maxval", 127.0 } }, true, false },
            { "bipolar, +40",             40.0,  { { "barflag", 1 }, { "maxval", 127.0 }, { "bipolar", 1 } }, true, false },
            { "bipolar, -90",            -90.0,  { { "barflag", 1 }, { "maxval", 127.0 }, { "bipolar", 1 } }, true, false },
            { "dispbi + bipolar, 95",     95.0,  { { "barflag", 1 }, { "maxval", 127.0 }, { "bipolar", 1 }, { "dispbi", 1 } }, true, false },
            { "hover",                    96.0,  { { "barflag", 1 }, { "maxval", 127.0 } }, true, true },
            { "disabled",                 96.0,  { { "barflag", 1 } }, false, false },
            { "\"unenableboxcolor\"",     96.0,  { { "unenableboxcolor", "ff402020" } }, false, false },
            { "\"outlinew\" 3",           12.0,  { { "outlinew", 3.0 } }, true, false },
        };

        // Takes a pointer and a count because the two tables differ in length. The sheet is
        // captured by reference, which is fine while the lambda is called inside this function,
        // before the sheet is returned.
        const auto addRow = [&sheet] (juce::LookAndFeel& look, const Sample* samples, int count, int y, const char* name)
        {
            auto x = 20;
            // The given y is a reference line for the row: the heading goes 22 pixels above it and
            // the boxes 20 below. For y = 80 the heading is at 58 and the boxes start at 100,
            // which leaves room between them.
            sheet->addCaption (name, { 20, y - 22, 400, 16 });

            for (auto i = 0; i < count; ++i)
            {
                // The enabled state is applied before the branch, so the hovered picture and the
                // live component are prepared in the same way.
                const auto& s = samples[i];
                auto box = makeBox (look, s.value, s.properties);
                box->setEnabled (s.enabled);
                const juce::Rectangle<int> area (x, y + 20, 90, 24);

                if (s.hovered)
                    addHovered (*sheet, std::move (box), area, s.caption);
                else
                    sheet->add (std::move (box), area, s.caption);

                x += 104;
            }
        };

        // std::size takes the count from the array itself, so rows can be added to a table without
        // touching this call. The nine boxes of the longer table end at x = 942.
        addRow (numbBox, numbBoxes, (int) std::size (numbBoxes), 80, "LvCLAF_NumbBox");
        addRow (noLabel, noLabels, (int) std::size (noLabels), 220, "LvCLAF_NumbBoxSliderNoLabel");
        return sheet;
    }

    //==============================================================================
    std::unique_ptr<juce::Slider> makeBar (juce::LookAndFeel& look, double value, const Properties& properties)
    {
        // Bipolar steps run symmetrically about zero, so their centre line is the bar's middle.
        const auto bipolar = std::any_of (properties.begin(), properties.end(),
                                          [] (const auto& p) { return p.first.toString() == "pol"; });

        auto bar = std::make_unique<juce::Slider> (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox);
        // The choice depends on whether "pol" is present, not on its value, so an entry of "pol" 0
        // would also give the signed range. On -64 to 64 the value 40 lies at 104 / 128 = 0.8125
        // of the height and 0 exactly at half. On 0 to 127 a negative value such as -40 would be
        // clamped to 0.
        bar->setRange (bipolar ? -64.0 : 0.0, bipolar ? 64.0 : 127.0, 1.0);
        bar->setValue (value, juce::dontSendNotification);
        bar->setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        bar->setColour (juce::Slider::trackColourId, accent.withAlpha (0.7f));
        bar->setColour (juce::Slider::thumbColourId, juce::Colour (0xfff2f2f2));
        bar->setColour (juce::Slider::textBoxTextColourId, ink);
        setProperties (*bar, properties);
        bar->setLookAndFeel (&look);
        return bar;
    }

    // Draws two rows of tall bars with the same layout but different looks and property names:
    // "isactive" for the grid, "stepnumb" for the Euclidean steps.
    std::unique_ptr<GallerySheet> stepBarPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Multi-slider bars: grid steps and Euclidean steps", 980, 560);
        auto& grid = hold<LvCLAF_MSlider> (*sheet);
        auto& euclid = hold<LvCLAF_MSlider2> (*sheet);

        struct Step { const char* caption; double value; Properties properties; bool enabled; bool hovered; };
        // Inactive samples simply omit "isactive". The "pol" cases cover a value above, below and
        // exactly at zero, the last being the one where a bar drawn from the centre line has no
        // height.
        const Step gridSteps[] = {
            { "active",            100.0, { { "isactive", 1 } }, true, false },
            { "active",             60.0, { { "isactive", 1 } }, true, false },
            { "inactive",           80.0, {}, true, false },
            { "hover",              90.0, { { "isactive", 1 } }, true, true },
            { "pol, +40",           40.0, { { "isactive", 1 }, { "pol", 1 } }, true, false },
            { "pol, -40",          -40.0, { { "isactive", 1 }, { "pol", 1 } }, true, false },
            { "pol, 0",              0.0, { { "isactive", 1 }, { "pol", 1 } }, true, false },
            { "pol 0, inactive",     0.0, { { "pol", 1 } }, true, false },
            { "pol -40, inactive", -40.0, { { "pol", 1 } }, true, false },
            { "disabled",           80.0, { { "isactive", 1 }, { "bgcolor", "ff202428" } }, false, false },
        };

        auto x = 20;

        // Ten bars at a pitch of 92 end at x = 892, so one more would still fit into the sheet's
        // 980 pixels.
        for (const auto& s : gridSteps)
        {
            auto bar = makeBar (grid, s.value, s.properties);
            bar->setEnabled (s.enabled);
            const juce::Rectangle<int> area (x, 70, 44, 200);

            if (s.hovered)
                addHovered (*sheet, std::move (bar), area, s.caption);
            else
                sheet->add (std::move (bar), area, s.caption);

            x += 92;
        }

        // The step numbers are passed as text rather than as integers, and one sample has none, to
        // show the bar without a number.
        const Step euclidSteps[] = {
            { "step 1",  100.0, { { "stepnumb", "1" } }, true, false },
            { "step 2",   30.0, { { "stepnumb", "2" } }, true, false },
            { "pol, +50", 50.0, { { "stepnumb", "3" }, { "pol", 1 } }, true, false },
            { "pol, -50",-50.0, { { "stepnumb", "4" }, { "pol", 1 } }, true, false },
            { "pol, 0",    0.0, { { "stepnumb", "5" }, { "pol", 1 } }, true, false },
            { "no number", 70.0, {}, true, false },
            { "disabled",  70.0, { { "stepnumb", "7" } }, false, false },
            { "hover",     70.0, { { "stepnumb", "8" } }, true, true },
        };

        x = 20;

        for (const auto& s : euclidSteps)
        {
            auto bar = makeBar (euclid, s.value, s.properties);
            bar->setEnabled (s.enabled);
            // Replaces the near-white thumb colour from makeBar. It has to happen before the
            // branch below, because a hovered bar is painted immediately.
            bar->setColour (juce::Slider::thumbColourId, warm);
            const juce::Rectangle<int> area (x, 320, 44, 200);

            if (s.hovered)
                addHovered (*sheet, std::move (bar), area, s.caption);
            else
                sheet->add (std::move (bar), area, s.caption);

            x += 92;
        }

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> seqCtrlKnobPage()
    {
        // Builds a wrapping grid of knobs, then one large knob and a line of target names. The
        // modulation depths and their polarity reach the look as properties, while the knob's own
        // value stays in the slider.
        auto sheet = std::make_unique<GallerySheet> ("Sequencer-control knobs: modulation arcs, bipolar marks, states",
                                                     980, 560);
        auto& look = hold<LvCLAF_SeqCtrlKnob> (*sheet);
        auto& names = hold<LvQsx2_SeqCtrlNameList> (*sheet);

        // The sweep is read from the look, which stores it as multiples of pi, so the slider's
        // angles agree with the look's own numbers and follow them when they change.
        const auto range = [&look] (juce::Slider& s)
        {
            s.setRotaryParameters ((float) (look.rangeStart * juce::MathConstants<double>::pi),
                                   (float) (look.rangeEnd * juce::MathConstants<double>::pi), true);
        };

        const Properties colours { { "mod1trkcolor", "ffe0a020" }, { "mod2trkcolor", "ff3ec46d" } };
        // Takes the list by value and inserts the shared colours in front, so the caller's list
        // and "colours" both stay unchanged. With a single "Mod1" entry the result has three: the
        // two track colours, then "Mod1". Since properties are applied in order, a sample could
        // override a colour by naming it again.
        const auto with = [&colours] (Properties extra)
        {
            extra.insert (extra.begin(), colours.begin(), colours.end());
            return extra;
        };

        struct Sample { const char* caption; const char* name; double value; Properties properties; bool enabled; bool hovered; };
        // The cases vary the knob position together with the depth. A depth of -0.5 at value 0
        // points below the minimum, hence the clamped case, while "two slots" combines a positive
        // and a negative depth. The last sample is disabled and hovered at once, to show how the
        // look treats both states together.
        const Sample samples[] = {
            { "no modulation",            "Oct",     0.5,  with ({}), true, false },
            { "Mod1 0.5 from the minimum", "TP",     0.0,  with ({ { "Mod1", 0.5 } }), true, false },
            { "Mod1 -0.5 (clamped)",      "Shift",   0.0,  with ({ { "Mod1", -0.5 } }), true, false },
            { "two slots",                "Shuffle", 0.3,  with ({ { "Mod1", 0.4 }, { "Mod2", -0.25 } }), true, false },
            { "bipolar slot 1, mid",      "P-Shift", 0.5,  with ({ { "Mod1", 0.5 }, { "polindex1", 1 } }), true, false },
            { "\"bipolar\" knob",         "Clk Mul", 0.5,  with ({ { "bipolar", 1 }, { "Mod2", 0.3 }, { "polindex2", 1 } }), true, false },
            { "hover",                    "Oct",     0.7,  with ({ { "Mod1", 0.2 } }), true, true },
            { "\"Reset\"",                "Reset",   0.5,  with ({}), true, false },
            { "\"----\"",                 "----",    0.5,  with ({ { "Mod1", 0.5 } }), true, false },
            { "disabled",                 "TP",      0.5,  with ({ { "Mod1", 0.5 }, { "bipolar", 1 } }), false, false },
            { "disabled, hover",          "TP",      0.5,  with ({ { "Mod1", 0.5 } }), false, true },
        };

        auto x = 20;
        auto y = 70;

        for (const auto& s : samples)
        {
            auto knob = makeKnob (look, s.name, s.value, s.properties);
            range (*knob);
            // Overrides two of the colours from makeKnob for this look; like the enabled state,
            // this has to be done before a hovered knob is painted.
            knob->setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffc8ccd2));
            knob->setColour (juce::Slider::thumbColourId, accent);
            knob->setEnabled (s.enabled);
            const juce::Rectangle<int> area (x, y, 84, 100);

            if (s.hovered)
                addHovered (*sheet, std::move (knob), area, s.caption);
            else
                sheet->add (std::move (knob), area, s.caption);

            x += 160;

            // Starts a new row once the next knob would begin beyond x = 900. With a step of 160
            // from 20 the columns are 20, 180, 340, 500, 660 and 820, so six knobs fit in a row
            // and the seventh starts at y = 220.
            if (x > 900)
            {
                x = 20;
                y += 150;
            }
        }

        // Takes its name from the target list instead of a literal. The position further down is
        // fixed, at y = 370, clear of the two rows that the eleven samples fill; a third row would
        // begin at the same height and could reach it.
        auto big = makeKnob (look, names.getName (3), 0.35, with ({ { "Mod1", 0.6 }, { "Mod2", 0.3 }, { "polindex2", 1 } }));
        range (*big);
        big->setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffc8ccd2));
        big->setColour (juce::Slider::thumbColourId, accent);
        sheet->add (std::move (big), { 820, 370, 140, 166 }, "large");

        note (*sheet, "Target names: " + names.getNames().joinIntoString (", "), { 20, 520, 700, 20 });
        return sheet;
    }
}

// The one entry point visible outside, as the page functions sit in the unnamed namespace. It
// pairs a name with a function rather than a finished sheet, so no look or component is created
// until a page function is called. A new page needs its own row here to be reachable.
std::vector<GalleryPage> getLabelLookPages()
{
    return {
        { "label_looks",      labelPage },
        { "menu_looks",       menuPage },
        { "knob_looks",       knobPage },
        { "number_box_looks", numberBoxPage },
        { "step_bar_looks",   stepBarPage },
        { "seq_ctrl_knobs",   seqCtrlKnobPage },
    };
}
