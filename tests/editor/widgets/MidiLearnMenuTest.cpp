/*
 * Checks the MIDI learn menu shared by several kinds of widget. The tests loop over a table of
 * kinds, build a fresh widget from its factory, place it in an editor and give it a parameter ID.
 * They then read the menu as text lines or feed in a result number as if an item had been picked.
 * The processor outlives the widgets within a test, so its controller maps and learn state carry
 * over from one pass to the next unless they are set again.
 */
#include "editor/widgets/LvRndRstButton.h"
#include "editor/widgets/MappableButton.h"
#include "editor/widgets/MappableSlider.h"
#include "editor/widgets/MomentaryButton.h"
#include "editor/widgets/WidgetFixture.h"

#include <functional>
#include <memory>

using MidiLearnMenu = WidgetFixture;

namespace
{
using Lines = std::vector<std::string>;

/** A widget of each kind that opens the learn menu, with the menu it shows
    for an assigned-controller text. */
struct Kind
{
    const char* name;
    // A factory rather than a widget, because the cases need a new one with no state from the
    // previous pass.
    std::function<std::unique_ptr<juce::Component>()> make;
    // Takes the controller text, digits or "--", and returns the whole menu, since the kinds
    // differ in their extra items.
    std::function<Lines (const std::string& digits)> expected;
};

// The part shared by the widgets without mode items: result 1 learns and result 2 unlearns.
Lines commonMenu (const std::string& digits)
{
    return { "1 Midi Learn", "2 Midi UnLearn", "-", "[3 Assigned CC: " + digits + "]" };
}

std::vector<Kind> kinds()
{
    return {
        { "MappableButton", [] { return std::make_unique<MappableButton>(); }, commonMenu },
        { "MappableSlider", [] { return std::make_unique<MappableSlider>(); }, commonMenu },
        { "LvRndRstButton", [] { return std::make_unique<LvRndRstButton>(); },
          [] (const std::string& d)
          {
              auto lines = commonMenu (d);
              // Result 5 belongs to the extra item here, whereas in the menu with modes it is the
              // controller line.
              lines.insert (lines.end(), { "-", "5 Initialize" });
              return lines;
          } },
        { "MomentaryButton with modes", [] { return std::make_unique<MomentaryButton>(); },
          [] (const std::string& d) -> Lines
          {
              // The modes take the results 3 and 4, so the controller line moves from 3 to 5. Its
              // text also has two spaces after the colon, which the comparison includes.
              return { "1 Midi Learn", "2 Midi UnLearn", "-", "[5 Assigned CC:  " + d + "]", "-",
                       "3 Momentary", "4 Toggle *" };
          } },
        { "MomentaryButton with a fixed mode",
          []
          {
              auto b = std::make_unique<MomentaryButton>();
              // Without the mode items this button must fall back to the common menu, including
              // the number 3 on the controller line.
              b->setModeMenuEnabled (false);
              return b;
          },
          commonMenu },
    };
}

LvMidiLearnTarget& target (juce::Component& widget)
{
    // Casts across from the component to the learn interface. A widget that lacks the interface
    // makes the reference cast throw, so a wrong entry in kinds() cannot go unnoticed.
    return dynamic_cast<LvMidiLearnTarget&> (widget);
}
}

TEST_F (MidiLearnMenu, ItemsNameTheLowestControllerOfTheCurrentModesMap)
{
    struct Case
    {
        const char* what;
        std::vector<int> gridControllers, euclidControllers;
        int mode;
        std::string digits;
    };

    // The map follows the main mode with no fallback: 74 bound only in the grid map reads "--" in
    // Euclidean mode. When 20 and 9 share the ID, the lower one, 9, is shown.
    const Case cases[] {
        { "CC 7 bound", { 7 }, {}, 0, "7" },
        { "none bound", {}, {}, 0, "--" },
        { "74 in the grid map, grid mode", { 74 }, {}, 0, "74" },
        { "74 in the grid map, Euclidean mode", { 74 }, {}, 1, "--" },
        { "the Euclidean map in Euclidean mode", {}, { 33 }, 1, "33" },
        { "two controllers on one ID", { 20, 9 }, {}, 0, "9" },
    };

    for (const auto& kind : kinds())
    {
        for (const auto& c : cases)
        {
            // Both maps are emptied first, or a binding from an earlier case, such as 7, would
            // still be the lowest in a later one.
            for (int slot = 0; slot < PluginSettingState::numCcEntries; ++slot)
            {
                processor->gridCcMap[slot].clear();
                processor->euclidCcMap[slot].clear();
            }

            for (auto n : c.gridControllers)
                processor->gridCcMap[n] = "swing";

            for (auto n : c.euclidControllers)
                processor->euclidCcMap[n] = "swing";

            // The mode has to be in place before the menu is created, as it decides which map is
            // searched.
            setMainMode (c.mode);

            auto widget = kind.make();
            inEditor (*widget);
            target (*widget).setParamID ("swing");

            const auto menu = target (*widget).createMidiLearnMenu();
            ASSERT_TRUE (menu.has_value()) << kind.name;
            EXPECT_EQ (describe (*menu), kind.expected (c.digits)) << kind.name << ", " << c.what;
        }
    }
}

TEST_F (MidiLearnMenu, ResultsArmLearningOrRemoveTheLowestController)
{
    struct Case
    {
        int result;
        bool armed;
        bool lowestKept;
    };

    // Only 1 arms and only 2 removes. A dismissed menu returns 0, and 3 is the controller line or
    // the Momentary item depending on the kind; neither may touch the learn state or the map.
    const Case cases[] { { 1, true, true }, { 2, false, false }, { 0, false, true }, { 3, false, true } };

    for (const auto& kind : kinds())
    {
        for (const auto& c : cases)
        {
            // An earlier pass may have armed learning or removed controller 9, so the starting
            // state is rebuilt here.
            processor->learnArmed = false;
            processor->learnParamId.clear();
            processor->gridCcMap[9] = "swing";
            processor->gridCcMap[20] = "swing";

            auto widget = kind.make();
            inEditor (*widget);
            target (*widget).setParamID ("swing");
            target (*widget).handleMidiLearnMenuResult (c.result);

            const auto what = std::string (kind.name) + ", result " + std::to_string (c.result);
            EXPECT_EQ (processor->learnArmed.load(), c.armed) << what;
            EXPECT_EQ (processor->learnParamId == "swing", c.armed) << what;
            EXPECT_EQ (processor->gridCcMap[9] == "swing", c.lowestKept) << what;
            // Unlearning removes one controller per pick: with 9 and 20 bound, 9 goes and 20 must
            // stay.
            EXPECT_EQ (processor->gridCcMap[20], juce::String ("swing")) << what;
        }
    }
}

TEST_F (MidiLearnMenu, WithoutAnEditorThereIsNoMenuAndNoLearning)
{
    processor->gridCcMap[9] = "swing";

    for (const auto& kind : kinds())
    {
        auto widget = kind.make();
        target (*widget).setParamID ("swing");

        // The widget has an ID and a bound controller, so the missing editor is the only reason
        // for there being no menu.
        EXPECT_FALSE (target (*widget).createMidiLearnMenu().has_value()) << kind.name;

        target (*widget).handleMidiLearnMenuResult (1);
        target (*widget).handleMidiLearnMenuResult (2);
        EXPECT_FALSE (processor->learnArmed.load()) << kind.name;
        // Result 2 would have removed controller 9 if the widget had still reached the processor.
        EXPECT_EQ (processor->gridCcMap[9], juce::String ("swing")) << kind.name;

        // A right press opens nothing and leaves the widget at rest.
        widget->mouseDown (rightMouse (*widget));
        // An open popup menu counts as a modal component in JUCE, so zero means that none was
        // shown.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << kind.name;

        if (auto* button = dynamic_cast<juce::Button*> (widget.get()))
            EXPECT_EQ (button->getState(), juce::Button::buttonNormal) << kind.name;
    }
}

TEST_F (MidiLearnMenu, ARightClickNeverClicksAButtonOrMovesASlider)
{
    LVQSX2_REQUIRE_DISPLAY();

    for (const auto& kind : kinds())
    {
        auto widget = kind.make();
        inEditor (*widget);
        auto clicks = 0;
        auto& keeper = editor->getPopupKeeper();

        if (auto* button = dynamic_cast<juce::Button*> (widget.get()))
        {
            // Toggling is switched on so that a stray click would also show in the toggle state. A
            // MomentaryButton keeps its own setting.
            button->setClickingTogglesState (dynamic_cast<MomentaryButton*> (button) == nullptr);
            button->onClick = [&clicks] { ++clicks; };

            juce::Component& component = *button;
            component.mouseDown (rightMouse (*button));
            component.mouseDrag (rightMouse (*button));
            component.mouseUp (rightMouse (*button));

            EXPECT_FALSE (button->getToggleState()) << kind.name;
            EXPECT_EQ (button->getState(), juce::Button::buttonNormal) << kind.name;
        }

        if (auto* slider = dynamic_cast<juce::Slider*> (widget.get()))
        {
            slider->setRange (0.0, 1.0);
            slider->setValue (0.5);
            slider->onValueChange = [&clicks] { ++clicks; };

            // A left press and release first: the slider keeps its drag mode afterwards.
            slider->mouseDown (leftMouse (*slider));
            slider->mouseUp (leftMouse (*slider));
            // The left press may itself change the value, so the count and the reference value are
            // taken only after it.
            clicks = 0;
            const auto before = slider->getValue();

            // The drag ends away from the press, so a slider that followed the right button would
            // change its value.
            auto far = rightMouse (*slider).withNewPosition (juce::Point<float> (50.0f, 2.0f));
            slider->mouseDown (rightMouse (*slider));
            slider->mouseDrag (far);
            slider->mouseUp (far);
            EXPECT_EQ (slider->getValue(), before) << kind.name;
        }

        EXPECT_EQ (clicks, 0) << kind.name;
        EXPECT_EQ (keeper.getNumOpen(), 1) << kind.name << ": the learn menu opened";
        // Closing the menu keeps the count at one for the next kind; otherwise it would add up
        // over the loop.
        keeper.closeAll();
    }
}

TEST_F (MidiLearnMenu, SizesFollowTheEditorWidthOnce)
{
    MappableButton button;
    inEditor (button);

    auto options = button.createMidiLearnMenuOptions (*editor);
    EXPECT_EQ (options.getMinimumWidth(), 94);
    EXPECT_EQ (options.getStandardItemHeight(), 32);
    EXPECT_EQ (options.getTargetComponent(), &button);
    EXPECT_TRUE (options.getTargetScreenArea().isEmpty()) << "the menu opens at the mouse";

    // The framework draws the menu at the button's scale, the editor's zoom:
    // at half the width the menu shows at half the size, not a quarter.
    editor->setSize (630, 392);
    // The options are built again because the first set was made for the old editor width.
    options = button.createMidiLearnMenuOptions (*editor);
    const auto shownAt = juce::Component::getApproximateScaleFactorForComponent (&button);
    EXPECT_FLOAT_EQ (shownAt, 0.5f);
    // The options must still hold the full 94 and 32: 94 × 0.5 = 47 and 32 × 0.5 = 16. Scaling
    // them here as well would show 47 × 0.5, about 23.
    EXPECT_EQ ((int) ((float) options.getMinimumWidth() * shownAt), 47);
    EXPECT_EQ ((int) ((float) options.getStandardItemHeight() * shownAt), 16);
}

TEST_F (MidiLearnMenu, LearningThroughTheMenuBindsTheNextController)
{
    struct Case
    {
        std::function<std::unique_ptr<juce::Component>()> make;
        juce::String id;
        int controller;
    };

    const Case cases[] {
        { [] { return std::make_unique<MappableSlider>(); }, "swing", 21 },
        { [] { return std::make_unique<LvRndRstButton>(); }, "grid_rnd3", 22 },
    };

    processor->setNonRealtime (true);
    // A JUCE processor has to be prepared before its first block; the buffers below match these
    // 512 samples.
    processor->prepareToPlay (48000.0, 512);

    // The first binding stays in the map during the second case, so the two use different IDs and
    // controllers.
    for (const auto& c : cases)
    {
        auto widget = c.make();
        inEditor (*widget);
        target (*widget).setParamID (c.id);
        // Learning must be armed before the block is processed, as the controller event in that
        // block is the one to be bound.
        target (*widget).handleMidiLearnMenuResult (1);

        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, c.controller, 64), 0);
        processor->processBlock (audio, midi);

        // The audio thread binds; a processor timer writes the map on the message thread.
        EXPECT_TRUE (MessagePump::until ([&] { return processor->getAssignedController (c.id) == c.controller; }))
            << c.id;
        // The wait looked up the controller from the ID; this checks the map entry in the other
        // direction.
        EXPECT_EQ (processor->gridCcMap[c.controller], c.id);
    }
}
