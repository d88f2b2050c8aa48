/*
 * Tests the handle that is dragged onto a small slot under a knob to choose its modulation source.
 * The first tests check the icon outlines, the handle's layout and its drag image. Others follow
 * the hover path: the handle writes its name to the editor's hover value, and the listening slots
 * holding that source blink until it reads "off". The rest cover dropping: a slot accepts a valid
 * source name and writes its number to the parameter, first by direct calls and then with mouse
 * events sent through the editor's window.
 */
#include "panels/euclid/DraggableItemBase2.h"
#include "editor/widgets/FxModKnob.h"
#include "editor/widgets/WidgetFixture.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"
#include "support/PeerMouse.h"
#include "support/Settled.h"

#include <set>

namespace
{
    const juce::Colour handleColour { 0xffd0d0d0 };

    // The blink is kept as a style property on the slot's depth slider: 1 while lit, 0 while dark.
    int depthIndicator (FxModKnob& slot)   { return LvStyle::readInteger (slot.depthSlider, LvStyleProp::indicator, 0); }

    juce::MouseEvent hoverEvent (juce::Component& target)   { return WidgetFixture::mouseEvent (target, {}); }

    /** A drag container that is not the editor. */
    struct OtherContainer : public juce::Component,
                            public juce::DragAndDropContainer
    {
    };
}

// Adds modulation slots to the widget fixture, each bound to its own source and depth parameters
// and set to a given source number.
class ModSourceHandle : public WidgetFixture
{
protected:
    /** A slot on the main panel: slot 1 of the parameter, holding the source. */
    FxModKnob& addSlot (const juce::String& id, int source)
    {
        slots.push_back (std::make_unique<FxModKnob>());
        auto& slot = *slots.back();
        // The size is read after the push, so the first slot sits at x = 330 and the others follow
        // 30 px apart, 6 px clear of each other.
        inEditor (slot, { 300 + 30 * (int) slots.size(), 100, 24, 24 });
        slot.attachParameters (processor->valueTreeState, id + "_modsrc1", id + "_moddep1");
        automate (id + "_modsrc1", (float) source);
        return slot;
    }

    // Held by pointer, so the references addSlot returned stay valid when the vector grows.
    std::vector<std::unique_ptr<FxModKnob>> slots;
};

TEST (ModSourceIcons, TheMoveIconIsOneOutlineOf24CornersSymmetricUnderQuarterTurns)
{
    const auto icon = LvIconLib::getIcon (DraggableItemBase2::moveIconName);
    std::set<std::pair<float, float>> corners;
    auto subPaths = 0;

    for (juce::Path::Iterator it (icon); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ++subPaths;

        // Only these two elements carry a corner in x1 and y1. The set keeps a point once, even if
        // the outline returns to its start.
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            corners.insert ({ it.x1, it.y1 });
    }

    EXPECT_EQ (subPaths, 1);
    EXPECT_EQ (corners.size(), 24u);
    EXPECT_EQ (icon.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 512.0f, 512.0f));

    // A quarter turn about the centre (256, 256) takes (x, y) to (512 - y, x); the top middle
    // (256, 0), for instance, goes to the right middle (512, 256). The result must again be in the
    // set.
    for (const auto& [x, y] : corners)
        EXPECT_TRUE (corners.count ({ 512.0f - y, x }) == 1) << x << ", " << y << " turned a quarter is not a corner";

    // The crosshair fills its frame and dot and leaves the inside of the frame open.
    const auto crosshair = LvIconLib::getIcon (DraggableItemBase2::dragIconName);
    EXPECT_EQ (crosshair.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 512.0f, 512.0f));

    // On the vertical line through the centre, y = 10 and y = 150 are filled, 200 is open and 256
    // is filled again, so a gap separates the line from the dot. (20, 20) lies outside the frame,
    // (130, 130) inside it.
    for (const auto& [x, y, inside] : std::vector<std::tuple<float, float, bool>> {
             { 256, 256, true }, { 80, 80, true }, { 256, 10, true }, { 256, 150, true }, { 130, 130, false },
             { 256, 200, false }, { 20, 20, false }, { 200, 256, false } })
        EXPECT_EQ (crosshair.contains (x, y), inside) << x << ", " << y;
}

TEST_F (ModSourceHandle, FitsTheIconWithASixPercentMargin)
{
    DraggableItemBase2 handle ("mod1", handleColour);
    inEditor (handle, { 20, 20, 173, 38 });

    // The margin comes from the height: 0.06 × 38 = 2.28 above and below, leaving an icon 33.44
    // high, centred at 173 / 2 = 86.5.
    const auto margin = 0.06f * 38.0f;
    const auto bounds = handle.getIconPath().getBounds();
    EXPECT_NEAR (bounds.getHeight(), 38.0f - 2.0f * margin, 1e-3f);
    EXPECT_NEAR (bounds.getCentreX(), 86.5f, 1e-3f);
    EXPECT_NEAR (bounds.getY(), margin, 1e-3f);
    // 204 of 255 is the resting opacity, 80 %; hovering raises it to 255.
    EXPECT_EQ (handle.getIcon().getFill().colour, handleColour.withAlpha ((juce::uint8) 204));
    EXPECT_EQ (handle.getTooltip(),
               "Drag and drop this component to a small circle below parameter knob for creating a modulation assignment");
}

TEST_F (ModSourceHandle, TheDragImageIsACrosshairSizedFromTheEditorsHeight)
{
    DraggableItemBase2 handle ("mod2", handleColour);
    inEditor (handle, { 20, 20, 16, 16 });
    handle.setDragImageColour (juce::Colour (0xffff8000));
    // The expected 30 px belong to this height.
    ASSERT_EQ (editor->getHeight(), 785);

    const auto image = handle.createDragImage (editor->getHeight());
    ASSERT_EQ (image.getImage().getWidth(), 30);
    ASSERT_EQ (image.getImage().getHeight(), 30);
    EXPECT_EQ (image.getScale(), 1.0);
    EXPECT_EQ (image.getImage().getPixelAt (4, 15).getARGB(), 0xffff8000u) << "the frame";
    EXPECT_GT (image.getImage().getPixelAt (15, 15).getAlpha(), 100) << "the dot";
    EXPECT_EQ (image.getImage().getPixelAt (10, 10).getAlpha(), 0) << "inside the frame";
    // Twice the height gives 61 and not 60: the size is made whole only after scaling, so a
    // fraction lost at 785 counts here.
    EXPECT_EQ (handle.createDragImage (1570).getImage().getWidth(), 61);
}

TEST_F (ModSourceHandle, HoveringNamesTheSourceAndBlinksItsSlots)
{
    // Two slots hold the hovered source; the third holds another and must stay dark.
    auto& six = addSlot ("euclid_trk1_rot", 6);
    auto& alsoSix = addSlot ("euclid_trk1_gate", 6);
    auto& five = addSlot ("euclid_trk1_velo", 5);
    // A slot that does not listen would not hear of the hover, and the waits below would run out.
    ASSERT_TRUE (six.isListening() && five.isListening());

    DraggableItemBase2 handle ("mod6", handleColour);
    inEditor (handle, { 20, 20, 16, 16 });

    handle.mouseEnter (hoverEvent (handle));
    EXPECT_EQ (editor->getContext().modHoverValue.toString(), "mod6");
    EXPECT_EQ (handle.getIcon().getFill().colour.getAlpha(), 255);

    // Lit, dark and lit again shows a repeating blink, where a single wait would also pass for a
    // slot that is simply switched on.
    for (auto* slot : { &six, &alsoSix })
    {
        ASSERT_TRUE (MessagePump::until ([&] { return depthIndicator (*slot) == 1; }));
        ASSERT_TRUE (MessagePump::until ([&] { return depthIndicator (*slot) == 0; })) << "it blinks";
        ASSERT_TRUE (MessagePump::until ([&] { return depthIndicator (*slot) == 1; }));
    }

    // By now the hover has reached the other two slots.
    EXPECT_FALSE (five.isTimerRunning (FxModKnob::blinkTimer));

    handle.mouseExit (hoverEvent (handle));
    EXPECT_EQ (editor->getContext().modHoverValue.toString(), "off");
    EXPECT_EQ (handle.getIcon().getFill().colour.getAlpha(), 204);

    // The slots hear of the hover asynchronously and stop at their next blink.
    const auto stopped = [&] (FxModKnob& slot) { return ! slot.isTimerRunning (FxModKnob::blinkTimer) && depthIndicator (slot) == 0; };
    EXPECT_TRUE (MessagePump::until ([&] { return stopped (six) && stopped (alsoSix) && stopped (five); }));

    for (auto* slot : { &six, &alsoSix, &five })
    {
        EXPECT_FALSE (slot->isTimerRunning (FxModKnob::blinkTimer));
        EXPECT_EQ (depthIndicator (*slot), 0);
    }
}

TEST_F (ModSourceHandle, OutsideAnEditorItNeitherHoversNorDrags)
{
    OtherContainer container;
    DraggableItemBase2 handle ("mod4", handleColour);
    container.addAndMakeVisible (handle);
    handle.setBounds (0, 0, 16, 16);
    // A value other than "off" or the handle's own name, so that a write by the handle on entering
    // would show.
    editor->setModSourceHover ("mod2");

    handle.mouseEnter (hoverEvent (handle));
    EXPECT_EQ (editor->getContext().modHoverValue.toString(), "mod2") << "the editor's hover value is not this handle's";
    EXPECT_TRUE (handle.isHovered());

    // The container could host a drag, being a DragAndDropContainer; none starts, because it is
    // not the editor.
    handle.mouseDrag (leftMouse (handle));
    EXPECT_FALSE (container.isDragAndDropActive());
    handle.mouseExit (hoverEvent (handle));
}

TEST_F (ModSourceHandle, ASlotTakesOnlyTheTwelveSourceNames)
{
    struct Case
    {
        const char* description;
        float source;
    };

    auto& slot = addSlot ("euclid_trk1_rot", 3);

    // The order gives the refused names something to leave alone: "mod12" sets 12, "mod1" sets 1,
    // and "mod13" and "modx" must then leave that 1 in place.
    for (const auto& c : { Case { "mod12", 12.0f }, Case { "mod1", 1.0f }, Case { "mod13", 1.0f }, Case { "modx", 1.0f } })
    {
        // There is no source component, so the slot has only the description to go by.
        const juce::DragAndDropTarget::SourceDetails details (juce::String (c.description), nullptr, { 2, 2 });

        if (slot.isInterestedInDragSource (details))
            slot.itemDropped (details);

        EXPECT_EQ (plainValue ("euclid_trk1_rot_modsrc1"), c.source) << c.description;
    }
}

TEST_F (ModSourceHandle, DraggingAHandleOntoASlotSetsItsSource)
{
    LVQSX2_REQUIRE_DISPLAY();

    auto& slot = addSlot ("euclid_trk1_rot", 0);
    DraggableItemBase2 handle ("mod11", handleColour);
    inEditor (handle, { 40, 100, 16, 16 });

    // Held by pointer so that it can be given up before the final waits.
    auto mouse = std::make_unique<PeerMouse> (*editor);
    ASSERT_NE (mouse->getPeer(), nullptr);

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto start = juce::Time::currentTimeMillis();
    const auto from = mouse->centreOf (handle);
    const auto to = mouse->centreOf (slot);

    // The steps must come in this order, with rising times: move in without a button, press, move
    // 10 px with the button held to start the drag, go to the slot, release.
    mouse->send (from, {}, start);
    EXPECT_EQ (editor->getContext().modHoverValue.toString(), "mod11");

    mouse->send (from, left, start + 10);
    mouse->send (from + juce::Point<float> (10.0f, 0.0f), left, start + 60);
    ASSERT_TRUE (editor->isDragAndDropActive());
    EXPECT_EQ (editor->getCurrentDragDescription().toString(), "mod11");
    EXPECT_EQ (handle.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NoCursor));

    // While the drag is over it, the slot's background is white at about 30 % opacity (0x4c is 76
    // of 255); the drop restores its own colour.
    mouse->send (to, left, start + 120);
    EXPECT_EQ (slot.depthSlider.findColour (juce::Slider::backgroundColourId), juce::Colour (0x4cffffff));

    mouse->send (to, {}, start + 180);
    EXPECT_EQ (plainValue ("euclid_trk1_rot_modsrc1"), 11.0f);
    EXPECT_EQ (slot.depthSlider.findColour (juce::Slider::backgroundColourId), slot.backgroundColour);

    mouse.reset();
    // The drag and its picture end through the message loop, so the test waits for both before the
    // handle and the slot go.
    EXPECT_TRUE (MessagePump::until ([this] { return ! editor->isDragAndDropActive(); }));
    EXPECT_TRUE (Settled::dragPictureGone());
}
