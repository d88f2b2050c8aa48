/*
 * Builds four radio buttons that choose the page of the step editor above them. A click travels up
 * the component tree to that editor's setPage, while setSelectedPage goes the other way and only
 * lights a button. Colours come from setButtonColours, which the constructor calls once for the
 * initial track.
 */
#include "panels/euclid/ParamButton.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_StepModeEditPanel2.h"
#include "panels/euclid/StepColours.h"
#include "panels/euclid/StepUnitControls.h"

ParamButton::ParamButton()
    : backgroundColour (palette->getColour (12))
{
    const int edges[] { juce::Button::ConnectedOnRight,
                        juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                        juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                        juce::Button::ConnectedOnLeft };

    for (int i = 0; i < 4; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setRadioGroupId (1000);
        b.setLookAndFeel (dirLook);
        b.setClickingTogglesState (true);
        b.getProperties().set (LvStyleProp::fontsize, 0.9);
        b.getProperties().set ("istextdisp", 1);
        b.getProperties().set (LvStyleProp::bgcolor, backgroundColour.toString());
        b.setColour (juce::TextButton::textColourOnId, backgroundColour);
        b.setButtonText (StepUnitControls::pageNames()[i]);
        b.setConnectedEdges (edges[i]);
        // Turning one button on turns the others in its group off, which can run their onClick
        // too. The state check lets only the lit button choose the page.
        b.onClick = [this, i]
        {
            if (buttons[(size_t) i].getToggleState())
                if (auto* editor = findParentComponentOfClass<LvQSX2_EuclidMode_StepModeEditPanel2>())
                    editor->setPage (i);
        };
    }

    setButtonColours (palette->getTrackColour (trackIndex));
}

ParamButton::~ParamButton()
{
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void ParamButton::setSelectedPage (int page)
{
    selectedPage = page;
    // Without notification, so that lighting a button from code does not run onClick and call
    // setPage again. selectedPage keeps the page as given, unclamped.
    buttons[(size_t) juce::jlimit (0, 3, page)].setToggleState (true, juce::dontSendNotification);
}

void ParamButton::setButtonColours (juce::Colour c)
{
    for (auto& b : buttons)
    {
        b.setColour (juce::TextButton::buttonOnColourId, c);
        b.setColour (juce::TextButton::buttonColourId, c.withAlpha ((juce::uint8) 0x12));
        b.setColour (juce::TextButton::textColourOffId, StepColours::darkened (c, 0.5));
    }
}

void ParamButton::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ParamButton::resized()
{
    // One pixel stays free on each side, and what the whole-pixel widths leave over is halved to
    // centre the row. At width 105, a is 103, bw is 25 and x0 is 1 + 1 = 2.
    const auto a = juce::jmax (getWidth() - 2, 0);
    const auto bw = (int) (0.25 * a);
    const auto x0 = 1 + (int) (0.5 * (a - 4 * bw));
    const auto h = juce::jmax (getHeight() - 2, 0);

    for (int i = 0; i < 4; ++i)
        buttons[(size_t) i].setBounds (x0 + i * bw, 1, bw, h);
}
