/*
 * Checks the button rows that choose scale type, process order and octave, each tied to one
 * parameter. A click goes from the button to the parameter; a host change goes the other way and
 * lights a button only after the row's follow timer has run. One table of rows feeds the click,
 * automation and parameter ID tests, and each round of the first two puts its parameter back to
 * the default for the next. A last test lays selectors out without a processor.
 */
#include "editor/widgets/MappableButton.h"
#include "panels/euclid/ScalePanelFixture.h"
#include "support/Settled.h"

#include <functional>

namespace
{
class ScaleSelectorsTest : public ScalePanelFixture
{
protected:
    // One button row with the parameter behind it. The row is found through a function, since the
    // panels are reached through the fixture and belong to its editor.
    struct Kind
    {
        const char* what;
        const char* parameterID;
        std::function<LvSelectorRow& (ScaleSelectorsTest&)> row;
        int clicked;            // the button clicked, from the default value
        float clickedValue;     // the parameter's value after the click
        float automated;        // a value the host sets
        int lit;                // the button lit afterwards
    };

    std::vector<Kind> kinds()
    {
        // Two entries share scale_type: the selector in the type panel and the hidden one in the
        // scale panel. The octave entry clicks button 0 but automates to 4, so both ends of its
        // five buttons are used.
        return {
            { "scale type", "scale_type", [] (ScaleSelectorsTest& t) -> LvSelectorRow& { return t.typePanel().getTypeSelector().getRow(); },
              1, 1.0f, 1.0f, 1 },
            { "process order", "scale_procorder", [] (ScaleSelectorsTest& t) -> LvSelectorRow& { return t.scalePanel().getOrderSelector().getRow(); },
              1, 1.0f, 1.0f, 1 },
            { "hidden scale type", "scale_type", [] (ScaleSelectorsTest& t) -> LvSelectorRow& { return t.scalePanel().getTypeSelector().getRow(); },
              1, 1.0f, 1.0f, 1 },
            { "octave", "euclid_goct", [] (ScaleSelectorsTest& t) -> LvSelectorRow& { return t.octTpPanel().getOctSelector().getRow(); },
              0, 0.0f, 4.0f, 4 },
        };
    }

    void SetUp() override
    {
        // The base sets up first, because switching to the Euclidean view needs its editor and the
        // view holds the panels.
        ScalePanelFixture::SetUp();
        euclidean();

        // The order selector takes clicks only while the scale is on.
        automate ("scale_onoff", 1.0f);
    }
};
} // namespace

TEST_F (ScaleSelectorsTest, AClickOnTheOtherButtonSetsTheParameterAndOnTheLitOneNothing)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.what);
        auto& row = kind.row (*this);
        ChangeCounter counter (parameter (kind.parameterID));

        click (row.getButton (kind.clicked));
        ASSERT_TRUE (MessagePump::until ([&] { return plainValue (kind.parameterID) == kind.clickedValue; }))
            << "the type selector passes the click on asynchronously";
        // One click must give one change. A row that answered the parameter's echo by writing
        // again would count two.
        EXPECT_EQ (counter.changes, 1);
        EXPECT_EQ (litButtons (row), std::vector<int> { kind.clicked });

        click (row.getButton (kind.clicked));
        MessagePump::drain();
        EXPECT_EQ (counter.changes, 1) << "the lit button writes nothing";
        EXPECT_EQ (litButtons (row), std::vector<int> { kind.clicked });

        // The default has to come back, since the hidden type selector uses the same parameter as
        // the first row. If it stayed at 1, button 1 would already be lit there and its click
        // would write nothing. Waiting for the follow timer brings the buttons back as well.
        parameter (kind.parameterID).setValueNotifyingHost (parameter (kind.parameterID).getDefaultValue());
        ASSERT_TRUE (MessagePump::until ([&] { return settled (row); }));
    }
}

TEST_F (ScaleSelectorsTest, AutomationLightsTheMatchingButtonAfterTheTimerWithoutWritingBack)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.what);
        auto& row = kind.row (*this);
        // The lit buttons are taken before the change, so the check right after it can show that
        // they have not moved yet.
        const auto before = litButtons (row);
        ChangeCounter counter (parameter (kind.parameterID));

        automate (kind.parameterID, kind.automated);
        EXPECT_EQ (litButtons (row), before) << "the buttons follow only after the timer";
        ASSERT_TRUE (MessagePump::until ([&] { return litButtons (row) == std::vector<int> { kind.lit }; }));
        EXPECT_EQ (row.getSelectedIndex(), kind.lit);
        // The one change counted is the host's own. Lighting the button must not write to the
        // parameter, which would make it two.
        EXPECT_EQ (counter.changes, 1) << "nothing was written back";

        parameter (kind.parameterID).setValueNotifyingHost (parameter (kind.parameterID).getDefaultValue());
        ASSERT_TRUE (MessagePump::until ([&] { return settled (row); }));
    }
}

TEST_F (ScaleSelectorsTest, SeveralChangesWithinTheFollowPeriodLightOnlyTheLast)
{
    auto& row = octTpPanel().getOctSelector().getRow();
    juce::Array<int> shown;
    // Records each index the row reports, so three quick changes answered one by one would show as
    // three entries instead of the single last one.
    row.onChange = [&] (LvSelectorRow::Change, int index) { shown.add (index); };

    for (auto value : { 0.0f, 3.0f, 1.0f })
        automate ("euclid_goct", value);

    ASSERT_TRUE (MessagePump::until ([&] { return ! shown.isEmpty(); }));
    ASSERT_TRUE (Settled::rowFollowed (row));
    EXPECT_EQ (shown, juce::Array<int> { 1 }) << "one run of the timer, showing the last value";
    EXPECT_EQ (litButtons (row), std::vector<int> { 1 });
    // The callback holds a reference to the local array, and the row lives on in the editor, so it
    // has to be cleared before the array is gone.
    row.onChange = nullptr;
}

TEST_F (ScaleSelectorsTest, ButtonsLearnTheirParameter)
{
    for (const auto& kind : kinds())
    {
        auto& row = kind.row (*this);

        for (int k = 0; k < row.getNumButtons(); ++k)
        {
            // Only buttons that can be mapped have a parameter ID; a row may hold plain buttons,
            // which are passed over.
            if (auto* learn = dynamic_cast<MappableButton*> (&row.getButton (k)))
            {
                EXPECT_EQ (learn->getParamID(), juce::String (kind.parameterID)) << kind.what;
            }
        }
    }
}

TEST (ScaleSelectorLayout, FollowsTheirFormulas)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<ButtonSelector>()> make;
        juce::Rectangle<int> area;
        std::vector<juce::Rectangle<int>> expected;
    };

    // Widths are whole pixels and the remainder stays at the right: 101 gives two buttons of 49
    // ending at 99, and 100 gives five of 19 from x = 2, ending at 97. An area of 2 by 2 leaves
    // nothing for the buttons, whose size must then be 0 and not negative.
    const Case cases[] {
        { "two side by side", [] { return std::make_unique<TpScaleOrderButton>(); }, { 0, 0, 101, 20 },
          { { 1, 1, 49, 18 }, { 50, 1, 49, 18 } } },
        { "five in a row", [] { return std::make_unique<OctButton>(); }, { 0, 0, 100, 20 },
          { { 2, 1, 19, 18 }, { 21, 1, 19, 18 }, { 40, 1, 19, 18 }, { 59, 1, 19, 18 }, { 78, 1, 19, 18 } } },
        { "five in the octave panel's place", [] { return std::make_unique<OctButton>(); }, { 0, 0, 79, 22 },
          { { 2, 1, 15, 20 }, { 17, 1, 15, 20 }, { 32, 1, 15, 20 }, { 47, 1, 15, 20 }, { 62, 1, 15, 20 } } },
        { "too small", [] { return std::make_unique<ScaleTypeButton>(); }, { 0, 0, 2, 2 },
          { { 1, 1, 0, 0 }, { 1, 1, 0, 0 } } },
    };

    for (const auto& c : cases)
    {
        auto selector = c.make();
        selector->setBounds (c.area);

        // Comparing the whole list also catches a wrong number of buttons.
        std::vector<juce::Rectangle<int>> bounds;

        for (int k = 0; k < selector->getRow().getNumButtons(); ++k)
            bounds.push_back (selector->getButton (k).getBounds());

        EXPECT_EQ (bounds, c.expected) << c.what;
    }

    // Two stacked: "Type1" above "Type2", the odd pixel to the lower one.
    for (const auto& [height, lower] : { std::pair { 30, 13 }, std::pair { 31, 14 } })
    {
        // With 2 pixels free above and below, a height of 30 leaves 26, or 13 for each button. At
        // 31 the upper one keeps 13 and the lower one takes 14, so both still meet at y = 15.
        AutoManualButton selector;
        selector.setBounds (0, 0, 40, height);
        EXPECT_EQ (selector.getButton (0).getBounds(), juce::Rectangle<int> (1, 2, 38, 13)) << height;
        EXPECT_EQ (selector.getButton (1).getBounds(), juce::Rectangle<int> (1, 15, 38, lower)) << height;
    }
}
