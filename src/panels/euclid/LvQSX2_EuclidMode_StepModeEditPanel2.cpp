/*
 * Builds the step editor of one track and passes page choice, track colour, reloads and commands
 * on to its parts. The tab order sets the page numbers that setPage uses. The layout runs from the
 * header to the pages to the state strip, whose cells are taken from the pitch page's slider, so
 * that page must have its size first.
 */
#include "panels/euclid/LvQSX2_EuclidMode_StepModeEditPanel2.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/StepColours.h"

LvQSX2_EuclidMode_StepModeEditPanel2::LvQSX2_EuclidMode_StepModeEditPanel2 (std::array<juce::uint8, 4> stepModeFlags,
                                                                            juce::ValueTree stateTree,
                                                                            Qsx2EuclidModeData& model,
                                                                            ScaleData& scaleData, int track)
    : trackIndex (juce::jlimit (0, 7, track)),
      backgroundColour (palette->getColour (12)),
      pitchUnit ("Pitch", stepModeFlags[0] != 0, stateTree, model, scaleData, trackIndex),
      stepStatePanel (model, trackIndex),
      euclidModel (model)
{
    setComponentID ("euclidsmepanel");
    addAndMakeVisible (stepStatePanel);
    addAndMakeVisible (pageButtons);

    pageButtons.setTrackIndex (trackIndex);
    pageButtons.setButtonColours (palette->getTrackColour (trackIndex));

    addAndMakeVisible (pitchUnit);

    const char* pages[] { "Velo", "Gate", "Prob" };

    // Flag 0 went to the pitch page, so unit i takes flag i + 1: Velo 1, Gate 2, Prob 3.
    for (size_t i = 0; i < paramUnits.size(); ++i)
        paramUnits[i] = std::make_unique<LvQSX2_EuclidMode_ParamUnitPanel> (pages[i], stepModeFlags[i + 1] != 0, stateTree,
                                                                            model, trackIndex);

    addAndMakeVisible (pageTabs);
    pageTabs.setColour (juce::TabbedComponent::outlineColourId, juce::Colour());
    pageTabs.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xff707070));
    pageTabs.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (0xff404040));
    pageTabs.setOutline (0);
    // The last argument, false, tells the container not to delete the page when its tab goes,
    // since this panel owns it.
    pageTabs.addTab ("Pitch", backgroundColour, &pitchUnit, false);

    for (size_t i = 0; i < paramUnits.size(); ++i)
        pageTabs.addTab (pages[i], backgroundColour, paramUnits[i].get(), false);

    pageTabs.addTab ("DUmmy", backgroundColour, nullptr, false);

    addAndMakeVisible (titleLabel);
    titleLabel.getProperties().set (LvStyleProp::fontsize, 0.83);
    titleLabel.setLookAndFeel (labelLook);
    titleLabel.getProperties().set (LvStyleProp::bgcolor, backgroundColour.toString());
    titleLabel.setColour (juce::Label::backgroundColourId, backgroundColour);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xff606060));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setText ("Step Mode Edit Panel", juce::dontSendNotification);

    addAndMakeVisible (closeButton);
    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (closeLook);
    closeButton.setTooltip ("Closes the step edit panel");
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    closeButton.setColour (juce::TextButton::buttonColourId, backgroundColour);
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff505050));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour());
    closeButton.onClick = [this]
    {
        // Looked up at the click, since the panel has no parent yet while it is being constructed;
        // outside a main panel the click does nothing.
        if (auto* main = findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>())
            main->closeStepModeEditPanel();
    };
}

// Members are destroyed in reverse order of declaration, so without the explicit clearing the
// pages would go while the tabs still listed them.
LvQSX2_EuclidMode_StepModeEditPanel2::~LvQSX2_EuclidMode_StepModeEditPanel2()
{
    // The tabs only show the pages: they go first, before the tab container.
    pageTabs.clearTabs();

    for (auto& unit : paramUnits)
        unit.reset();

    titleLabel.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);
}

void LvQSX2_EuclidMode_StepModeEditPanel2::setPage (int page)
{
    // The tab bar has no depth, so the lit button is what tells the user which page is open; the
    // two must be set together.
    pageButtons.setSelectedPage (page);
    pageTabs.setCurrentTabIndex (page);
}

void LvQSX2_EuclidMode_StepModeEditPanel2::applyTrackColour (juce::Colour c)
{
    // The cast picks the byte overload of withAlpha, where 0x80 is about half opaque; a plain int
    // would be ambiguous with the float overload.
    stepStatePanel.setDotColour (c.withAlpha ((juce::uint8) 0x80));
    pageButtons.setButtonColours (c);
    pitchUnit.setTrackColour (c);

    for (auto& unit : paramUnits)
        unit->setTrackColour (c);
}

void LvQSX2_EuclidMode_StepModeEditPanel2::reloadFromState()
{
    pitchUnit.reloadFromState();

    for (auto& unit : paramUnits)
        unit->reloadFromState();
}

void LvQSX2_EuclidMode_StepModeEditPanel2::handleCommandMessage (int commandId)
{
    if (commandId != 2000)
        return;

    // Posted, not called, so each page handles the command later from the message loop, after this
    // handler has returned.
    for (auto& unit : paramUnits)
        unit->postCommandMessage (2000);

    pitchUnit.postCommandMessage (2000);
}

void LvQSX2_EuclidMode_StepModeEditPanel2::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void LvQSX2_EuclidMode_StepModeEditPanel2::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto m = juce::jmax ((int) (0.03 * H), 1);
    const auto iw = juce::jmax (W - 2 * m, 0);

    // With a height of 314, t is 9, the header 30 and r2 268; the strip's band is then 21, the
    // pages run from y 45 to 288, and the strip from 290 to 301.
    const auto hb = juce::jmax (H - 4, 0);
    const auto t = juce::jmin (hb, (int) (0.03 * hb));
    const auto top = t + 2;
    auto rem = hb - t;

    const auto hdr = juce::jmin (rem, (int) (0.1 * rem));
    rem -= hdr;
    const auto lw = (int) (0.3 * iw);

    titleLabel.setBounds (m + lw, top, juce::jmax (iw - 2 * lw, 0), juce::jmax (hdr - 1, 0));
    closeButton.setBounds (W - (int) (1.5 * hdr), top, hdr, hdr);
    pageButtons.setBounds ((int) (0.6 * hdr), top, juce::jmax ((int) (0.19 * iw), 0), hdr);

    const auto gap = juce::jmin (2, rem);
    const auto y0 = top + hdr + gap;
    const auto r2 = juce::jmax (rem - gap - juce::jmin (1, rem - gap), 0);

    pageTabs.setTabBarDepth (0);
    const auto led = juce::jmin (r2, juce::jmax (4, (int) (0.08 * r2)));
    pageTabs.setBounds (m + 1, y0 + 2, juce::jmax (iw - 2, 0), juce::jmax (r2 - led - 4, 0));

    // Setting the tab bounds has just laid out the pitch page, so its slider rectangles are
    // current. Adding the slider's x turns them into page coordinates, which fit the strip because
    // it has the same x and width as the tabs: a cell at 5 in a slider at 40 becomes 45.
    const auto sliderX = pitchUnit.getMultiSlider().getX();
    juce::Array<juce::Rectangle<int>> cells;

    for (const auto& r : pitchUnit.getMultiSlider().getSliderRects())
        cells.add (r.translated (sliderX, 0));

    stepStatePanel.setStepRects (cells);
    // The strip takes the upper half of its band, rounded up: 11 of 21 pixels.
    stepStatePanel.setBounds (m + 1, y0 + r2 - led, juce::jmax (iw - 2, 0), led - juce::jmin (led, (int) (0.5 * led)));
}
