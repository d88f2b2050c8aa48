/*
 * Builds the sheets that show typefaces, popup menus, alert boxes, windows and icons in fixed
 * states, and joins them with the pages of three other families into one list. The list pairs a
 * name with a builder function, so a sheet is made only when its builder is called. Builders place
 * real components, or swatches whose lambdas draw one item through a look's own drawing methods.
 * Painting follows after the builder has returned, so lambdas capture by value and the objects
 * they point to are tied to the sheet.
 */
#include "GalleryPages.h"

#include "GalleryHelpers.h"

#include "lookandfeel/LookAndFeel_V4_DocumentWindowButton.h"
#include "lookandfeel/LvCLAF_Base.h"
#include "lookandfeel/LvCLAF_CustomPopMenu.h"
#include "lookandfeel/LvCLAF_MidiLearnPopMenu.h"
#include "lookandfeel/LvCLAF_ResizeCorner.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvLookColours.h"
#include "lookandfeel/LvStyleProperties.h"
#include "resources/LvIconData.h"

namespace
{
    using GalleryHelpers::captionGrey;
    using GalleryHelpers::hold;

    const juce::Colour paper (0xffe8e8e8);

    void drawNote (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
    {
        // Static drawing call, so notes need no look instance and can also be drawn from a
        // component's paint method.
        LvCLAF_Base::drawStyledFittedText (g, text, "Regular", area.toFloat(), 0.7f, captionGrey,
                                           juce::Justification::centredLeft);
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> typefacePage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Typefaces: the nine style names and the faces they draw", 980, 740);
        auto* base = &hold<LvCLAF_Base> (*sheet);

        auto y = 64;

        // The tenth entry repeats "Medium" in lower case, which shows what face a name in
        // different case gets. The names are string literals, so the lambda can keep just the
        // pointer.
        for (auto* name : { "Thin", "Light", "Regular", "Medium", "SemiBold", "Bold", "Black", "Logo", "Numb", "medium" })
        {
            sheet->addSwatch ({ 20, y, 940, 36 }, [base, name] (juce::Graphics& g, juce::Rectangle<int> r)
            {
                // The note prints the name and style of the face that the look returned, so a
                // style name that ends up with another face shows next to its sample.
                const auto face = base->getTypefaceForFont (juce::Font (name, 10.0f, juce::Font::bold));
                // removeFromLeft also shrinks r, so the note has to come first: of a 940-pixel row
                // it takes 320, and the sample below gets the remaining 620.
                drawNote (g, juce::String ("\"") + name + "\"  draws  " + face->getName() + " " + face->getStyle(),
                          r.removeFromLeft (320).withTrimmedRight (20).withSizeKeepingCentre (300, 26));
                LvCLAF_Base::drawStyledFittedText (g, "The quick brown fox 0123456789 +-%", name, r.toFloat(), 0.8f,
                                                   paper, juce::Justification::centredLeft);
            }, {});
            y += 40;
        }

        // Ten rows of 40 from 64 put this one at y = 464. It sets a plain font on the graphics
        // context and bypasses drawStyledFittedText, as a baseline for the rows above. Its height
        // of 28.8 in a 36-pixel row uses the same 0.8 factor they pass.
        sheet->addSwatch ({ 20, y, 940, 36 }, [] (juce::Graphics& g, juce::Rectangle<int> r)
        {
            drawNote (g, "framework default font", r.removeFromLeft (320).withTrimmedRight (20).withSizeKeepingCentre (300, 26));
            g.setColour (paper);
            g.setFont (juce::Font ((float) r.getHeight() * 0.8f));
            g.drawText ("The quick brown fox 0123456789 +-%", r, juce::Justification::centredLeft);
        }, {});

        // Fitted text: natural width, twice too wide (squeezed), wider still (ellipsis).
        y += 76;
        const juce::String sample ("Sequencer Control");
        // Measured at height 32, which is 0.8 of the 40-pixel swatches below, so that the
        // fractions relate to the size the text is drawn at. Change the row height or the 0.8
        // factor and this height has to follow.
        const auto natural = juce::Font ("Medium", 32.0f, juce::Font::bold).getStringWidthFloat (sample);

        for (const auto fraction : { 1.05f, 0.52f, 0.3f })
        {
            // The cast drops the fraction: a natural width of 250 gives 262 pixels for 1.05 and 75
            // for 0.3.
            const auto width = (int) (natural * fraction);
            sheet->addSwatch ({ 20, y, width, 40 }, [sample] (juce::Graphics& g, juce::Rectangle<int> r)
            {
                g.setColour (juce::Colour (0xff3a3a3a));
                g.drawRect (r);
                LvCLAF_Base::drawStyledFittedText (g, sample, "Medium", r.toFloat(), 0.8f, paper,
                                                   juce::Justification::centredLeft);
            }, "drawStyledFittedText, area " + juce::String (fraction, 2) + " of the natural width");
            y += 64;
        }

        return sheet;
    }

    //==============================================================================
    struct MenuItem
    {
        const char* text;
        bool separator, active, highlighted, ticked, subMenu;
        const char* shortcut;
        bool icon;
    };

    // Painted from top to bottom by paintMenu. popupMenuPage sizes its swatches for nine full rows
    // and one separator, so adding or removing an entry here means changing that sum too.
    const MenuItem sampleItems[] = {
        { "Normal",                false, true,  false, false, false, "",       false },
        { "Highlighted",           false, true,  true,  false, false, "",       false },
        { "Disabled",              false, false, false, false, false, "",       false },
        { "Disabled, highlighted", false, false, true,  false, false, "",       false },
        { "Ticked",                false, true,  false, true,  false, "",       false },
        { "Ticked, highlighted",   false, true,  true,  true,  false, "",       false },
        { "Sub-menu",              false, true,  false, false, true,  "",       false },
        { "With shortcut",         false, true,  false, false, false, "Ctrl+S", false },
        { "",                      true,  true,  false, false, false, "",       false },
        { "With an icon",          false, true,  false, false, false, "",       true },
    };

    // Calls the look's background and item methods directly, so that states which a live menu
    // shows only under the mouse can all appear at once. The item flags come from sampleItems and
    // nothing is opened.
    void paintMenu (juce::Graphics& g, juce::Rectangle<int> r, juce::LookAndFeel& look, int itemHeight)
    {
        // Owned here for the whole call, because drawPopupMenuItem is handed only a raw pointer.
        // Rows without an icon pass null.
        const auto icon = [&]
        {
            juce::Path circle;
            circle.addEllipse (0.0f, 0.0f, 10.0f, 10.0f);
            auto drawable = std::make_unique<juce::DrawablePath>();
            drawable->setPath (circle);
            drawable->setFill (juce::Colour (0xff17a9eb));
            return drawable;
        }();

        look.drawPopupMenuBackground (g, r.getWidth(), r.getHeight());

        auto y = 4;

        for (const auto& item : sampleItems)
        {
            // A separator takes half a row, for example 12 pixels when itemHeight is 24. Rows are
            // inset by 2 pixels at each side and start 4 below the top edge.
            const auto height = item.separator ? itemHeight / 2 : itemHeight;
            look.drawPopupMenuItem (g, { 2, y, r.getWidth() - 4, height }, item.separator, item.active,
                                    item.highlighted, item.ticked, item.subMenu, item.text, item.shortcut,
                                    item.icon ? icon.get() : nullptr, nullptr);
            y += height;
        }
    }

    std::unique_ptr<GallerySheet> popupMenuPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Popup menus: every item state, per look", 960, 420);
        auto* base = &hold<LvCLAF_Base> (*sheet);
        auto* midiLearn = &hold<LvCLAF_MidiLearnPopMenu> (*sheet);
        auto* custom = &hold<LvCLAF_CustomPopMenu> (*sheet);

        struct Column { const char* caption; juce::LookAndFeel* look; int itemHeight; };
        const Column columns[] = {
            { "LvCLAF_Base, the editor's colours (main menu)", base,      24 },
            { "LvCLAF_MidiLearnPopMenu (right-click menus)",   midiLearn, 32 },
            { "LvCLAF_CustomPopMenu (grid track control)",     custom,    30 },
        };

        auto x = 20;

        for (const auto& column : columns)
        {
            // 4 pixels of margin above and below, nine full rows and the half-height separator: 8
            // + 24 * 9 + 12 = 236 for the first column, and 312 for the one with 32-pixel items.
            const auto height = 8 + column.itemHeight * 9 + column.itemHeight / 2;
            // Copies the two values out of the column, since the columns array is gone by the time
            // the swatch is painted. The look itself belongs to the sheet.
            sheet->addSwatch ({ x, 70, 290, height }, [look = column.look, itemHeight = column.itemHeight]
                                                      (juce::Graphics& g, juce::Rectangle<int> r)
            {
                paintMenu (g, r, *look, itemHeight);
            }, column.caption);
            x += 310;
        }

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> alertPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Alert boxes: icon types and 1, 2 and 3 buttons", 960, 520);
        auto* base = &hold<LvCLAF_Base> (*sheet);

        struct Sample
        {
            juce::MessageBoxIconType type;
            int buttons;
            const char* title;
            const char* message;
            const char* b1;
            const char* b2;
            const char* b3;
            juce::Point<int> at;
        };

        // Button texts beyond the given count are empty strings. The positions form a grid of two
        // by two, while the box sizes are left to the look.
        const Sample samples[] = {
            { juce::MessageBoxIconType::WarningIcon,  1, "Invalid file", "The key map file could not be read.",
              "OK", "", "", { 20, 70 } },
            { juce::MessageBoxIconType::InfoIcon,     2, "Overwrite preset?", "A preset with this name already exists.",
              "Yes", "No", "", { 510, 70 } },
            { juce::MessageBoxIconType::QuestionIcon, 3, "Save changes?", "The preset has unsaved changes.",
              "Save", "Discard", "Cancel", { 20, 300 } },
            { juce::MessageBoxIconType::NoIcon,       1, "Notice", "Without an icon the text starts at the left.",
              "OK", "", "", { 510, 300 } },
        };

        for (const auto& s : samples)
        {
            // createAlertWindow returns a raw pointer that the caller owns, so it goes straight
            // into a unique_ptr until the sheet takes it over.
            std::unique_ptr<juce::AlertWindow> window (base->createAlertWindow (s.title, s.message, s.b1, s.b2, s.b3,
                                                                                s.type, s.buttons, nullptr));
            // The look decides the size of the box, so it is read from the finished window. It
            // must be read before the move below, which leaves window null; the caption therefore
            // uses area as well.
            const juce::Rectangle<int> area (s.at.x, s.at.y, window->getWidth(), window->getHeight());
            sheet->add (std::move (window), area,
                        juce::String (s.buttons) + " button(s), " + juce::String (area.getWidth()) + " x "
                            + juce::String (area.getHeight()));
        }

        return sheet;
    }

    //==============================================================================
    class WindowContent : public juce::Component
    {
    public:
        explicit WindowContent (juce::String textToShow) : text (std::move (textToShow)) {}

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff101214));
            drawNote (g, text, getLocalBounds().reduced (10).removeFromTop (24));
        }

    private:
        juce::String text;
    };

    class CallOutDemo : public juce::Component
    {
    public:
        CallOutDemo()
        {
            // Both sizes are set before the box is made, because the CallOutBox constructor lays
            // itself out around its content and within the parent's bounds at that moment.
            setSize (300, 170);
            content.setSize (180, 60);
            box = std::make_unique<juce::CallOutBox> (content, juce::Rectangle<int> (140, 4, 20, 16), this);
        }

        void paint (juce::Graphics& g) override
        {
            g.setColour (juce::Colour (0xff17a9eb));
            // Marks the target that the call-out points at, so it must stay equal to the rectangle
            // passed to the CallOutBox.
            g.fillRect (140, 4, 20, 16);
        }

    private:
        // Declared before box so that it is destroyed after it: the box refers to this component
        // without owning it.
        WindowContent content { "call-out content" };
        std::unique_ptr<juce::CallOutBox> box;
    };

    // Neither look nor content is owned by the window, so the caller must keep both alive for as
    // long as the window exists. A null look makes the window use its parent's look or the default
    // one.
    std::unique_ptr<juce::DocumentWindow> makeWindow (const juce::String& name, juce::Colour colour, int buttons,
                                                      bool buttonsOnLeft, juce::LookAndFeel* look, bool resizable,
                                                      int titleBarHeight, juce::Component& content)
    {
        // The last argument keeps the window off the desktop, so that it can be placed as a child
        // of the sheet and appear in its snapshot.
        auto window = std::make_unique<juce::DocumentWindow> (name, colour, buttons, false);
        window->setLookAndFeel (look);
        window->setUsingNativeTitleBar (false);
        window->setTitleBarButtonsRequired (buttons, buttonsOnLeft);
        window->setTitleBarHeight (titleBarHeight);
        // The second flag asks for a grip in the bottom right corner instead of a resizable
        // border, which is what brings the look's drawCornerResizer into play.
        window->setResizable (resizable, resizable);
        // False stops the window from resizing itself to fit the content; its size comes from the
        // area given to the sheet.
        window->setContentNonOwned (&content, false);
        return window;
    }

    std::unique_ptr<GallerySheet> windowPage()
    {
        auto sheet = std::make_unique<GallerySheet> ("Windows: title bars, title-bar buttons, call-out box, lasso, "
                                                     "corner resizers, scroll bars, slider bubble", 1000, 800);
        auto* base = &hold<LvCLAF_Base> (*sheet);
        auto* resizeCorner = &hold<LvCLAF_ResizeCorner> (*sheet);

        // The note map panel's colours on its own look instance.
        resizeCorner->getCurrentColourScheme().setUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground,
                                                             juce::Colour (LvLookColours::noteMapTitleBar));

        // Shared pointers handed to the sheet, because makeWindow does not take ownership and the
        // windows outlive this function.
        auto noteMapContent = std::make_shared<WindowContent> ("title never drawn; grip at the bottom right");
        auto trackColourContent = std::make_shared<WindowContent> ("close button on the left");
        sheet->keep (noteMapContent);
        sheet->keep (trackColourContent);

        sheet->add (makeWindow ("Midi Note Map", juce::Colour (0xff101214), juce::DocumentWindow::allButtons, false,
                                resizeCorner, true, 26, *noteMapContent),
                    { 20, 70, 440, 200 }, "\"Midi Note Map\": LvCLAF_ResizeCorner, buttons on the right");

        sheet->add (makeWindow ("Track Color Editor", juce::Colours::black, juce::DocumentWindow::closeButton, true,
                                nullptr, false, 27, *trackColourContent),
                    { 520, 70, 440, 120 }, "\"Track Color Editor\": base look, close button on the left");

        // Title-bar buttons in their states, large enough to see.
        const char* states[] = { "normal", "hover", "down", "on, hover", "disabled" };
        const int types[] = { juce::DocumentWindow::closeButton, juce::DocumentWindow::minimiseButton,
                              juce::DocumentWindow::maximiseButton };

        for (auto row = 0; row < 3; ++row)
        {
            for (auto column = 0; column < 5; ++column)
            {
                // One button per cell, since the toggle and enabled states live in the button. The
                // lambda's shared pointer keeps it alive, and unlike a unique_ptr it leaves the
                // lambda copyable.
                std::shared_ptr<juce::Button> button (base->createDocumentWindowButton (types[row]));
                button->setSize (62, 52);
                button->setToggleState (column == 3, juce::dontSendNotification);
                button->setEnabled (column != 4);

                sheet->addSwatch ({ 520 + column * 90, 240 + row * 76, 62, 52 },
                                  [button, column] (juce::Graphics& g, juce::Rectangle<int>)
                {
                    // Hover and down are passed as arguments, as no mouse is involved. Column 3
                    // combines hover with the toggle state set above, and column 4 passes neither
                    // flag. The cast relies on createDocumentWindowButton returning this class for
                    // all three types.
                    static_cast<LookAndFeel_V4_DocumentWindowButton&> (*button)
                        .paintButton (g, column == 1 || column == 3, column == 2);
                }, row == 0 ? states[column] : "");
            }
        }

        // The area has the same 300 x 170 that CallOutDemo sets in its constructor, where the box
        // has already been positioned for that size.
        sheet->add (std::make_unique<CallOutDemo>(), { 20, 320, 300, 170 }, "call-out box");

        sheet->addSwatch ({ 360, 340, 120, 80 }, [base] (juce::Graphics& g, juce::Rectangle<int> r)
        {
            // drawLasso takes a component rather than a rectangle, so a temporary one carries the
            // swatch's bounds for this single call.
            juce::Component lasso;
            lasso.setBounds (r);
            base->drawLasso (g, lasso);
        }, "lasso");

        // Corner resizers: the base leaves them invisible; the note map's look draws grips.
        auto x = 20;

        // The casts give both list entries one type, which the loop needs to deduce its variable
        // from two different look classes.
        for (auto* look : { static_cast<juce::LookAndFeel*> (base),
                            static_cast<juce::LookAndFeel*> (resizeCorner) })
        {
            for (const auto size : { 20, 40 })
            {
                sheet->addSwatch ({ x, 540, size, size }, [look, size] (juce::Graphics& g, juce::Rectangle<int>)
                {
                    g.fillAll (juce::Colour (0xff101214));
                    look->drawCornerResizer (g, size, size, false, false);
                }, x == 20 ? "corner resizers: base (invisible), then LvCLAF_ResizeCorner" : "");
                // Leaves 40 pixels between grips: the four start at x = 20, 80, 160 and 220. Only
                // the first one, at 20, carries the caption.
                x += size + 40;
            }
        }

        // Scroll bars in the framework's colours.
        struct BarState { const char* name; bool over, down; };
        const BarState barStates[] = { { "normal", false, false }, { "hover", true, false }, { "down", false, true } };
        // One bar serves all six swatches. Orientation, area, thumb and mouse state go to
        // drawScrollbar as arguments, so this horizontal bar also stands in for the vertical ones.
        auto bar = std::make_shared<juce::ScrollBar> (false);
        sheet->keep (bar);

        auto barY = 640;

        for (const auto& state : barStates)
        {
            sheet->addSwatch ({ 20, barY, 240, 16 }, [base, bar, state] (juce::Graphics& g, juce::Rectangle<int> r)
            {
                // The thumb starts at 60 and is 90 long, so it covers 60 to 150 of the 240-pixel
                // track.
                base->drawScrollbar (g, *bar, 0, 0, r.getWidth(), r.getHeight(), false, 60, 90, state.over, state.down);
            }, juce::String ("horizontal scroll bar, ") + state.name);

            // The pointer difference is the index of the state, giving x = 300, 360 and 420. It
            // works only because the loop variable is a reference into barStates; a copy would
            // have an unrelated address.
            sheet->addSwatch ({ 300 + (int) (&state - barStates) * 60, 640, 16, 140 },
                              [base, bar, state] (juce::Graphics& g, juce::Rectangle<int> r)
            {
                base->drawScrollbar (g, *bar, 0, 0, r.getWidth(), r.getHeight(), true, 30, 50, state.over, state.down);
            }, state.name);
            barY += 50;
        }

        // A slider's value bubble, with the pop-up font of a 60-pixel slider.
        auto slider = std::make_shared<juce::Slider>();
        slider->setSize (60, 60);
        sheet->keep (slider);

        sheet->addSwatch ({ 520, 500, 120, 80 }, [base, slider] (juce::Graphics& g, juce::Rectangle<int>)
        {
            // Exists only because drawBubble wants a BubbleComponent. Its paintContent stays
            // empty, and the value is drawn separately after the bubble so that it lies on top.
            struct Bubble : public juce::BubbleComponent
            {
                void getContentSize (int& w, int& h) override   { w = 60; h = 30; }
                void paintContent (juce::Graphics&, int, int) override {}
            } bubble;

            const juce::Rectangle<float> body (30.0f, 6.0f, 60.0f, 30.0f);
            // The tip at (60, 52) is centred under the body, which ends at y = 36, so the arrow
            // points down by 16 pixels.
            base->drawBubble (g, bubble, { 60.0f, 52.0f }, body);
            g.setColour (base->findColour (juce::TooltipWindow::textColourId));
            g.setFont (base->getSliderPopupFont (*slider));
            g.drawText ("64", body, juce::Justification::centred);
        }, "slider bubble (placed above)");

        return sheet;
    }

    //==============================================================================
    std::unique_ptr<GallerySheet> iconPage()
    {
        const auto count = (int) (LvIconData::end() - LvIconData::begin());
        // Rounds up to whole rows of eight: 8 icons need one row and 9 need two. The minimum of
        // one row leaves space for the note when the library is empty.
        const auto rows = juce::jmax (1, (count + 7) / 8);
        auto sheet = std::make_unique<GallerySheet> ("Icon library: every stored artwork, filled and outlined",
                                                     940, 100 + rows * 120);

        if (count == 0)
        {
            sheet->addSwatch ({ 20, 60, 600, 30 }, [] (juce::Graphics& g, juce::Rectangle<int> r)
            {
                drawNote (g, "No artwork is stored yet.", r);
            }, {});
        }

        auto index = 0;

        for (auto* entry = LvIconData::begin(); entry != LvIconData::end(); ++entry, ++index)
        {
            const auto icon = LvIconLib::getIcon (entry->name);
            // Index 9 lands in column 1 of row 1, at x = 132 and y = 200. The icon is looked up by
            // name before the swatch is made and captured by value.
            sheet->addSwatch ({ 20 + (index % 8) * 112, 80 + (index / 8) * 120, 96, 96 },
                              [icon] (juce::Graphics& g, juce::Rectangle<int> r)
            {
                // Takes the upper 48 of 96 pixels for the filled version and leaves r with the
                // lower half for the outline, so this line must run before r is used below.
                const auto top = r.removeFromTop (r.getHeight() / 2).reduced (4).toFloat();
                g.setColour (paper);
                LvIconLib::fill (g, icon, top);
                LvIconLib::outline (g, icon, r.reduced (4).toFloat(), 0.5f);
            }, entry->name);
        }

        return sheet;
    }
}

std::vector<GalleryPage> getGalleryPages()
{
    std::vector<GalleryPage> pages {
        { "typefaces",   typefacePage },
        { "popup_menus", popupMenuPage },
        { "alert_boxes", alertPage },
        { "windows",     windowPage },
        { "icons",       iconPage },
    };

    // The pages can be moved out because family() returns a temporary list that lives until the
    // inner loop ends. They follow the five pages above in the order the families are listed.
    for (auto family : { getLabelLookPages, getButtonLookPages, getInsetButtonLookPages })
        for (auto& page : family())
            pages.push_back (std::move (page));

    return pages;
}
