/*
 * Shows a track's eight blocks in two pages of four and keeps them in step with the track's
 * current snapshot. The snapshot number is read from the grid records on each attach or reload and
 * handed down to the blocks, so the section keeps no copy. Each block stacks its LED, cells and
 * control strip, and passes the cell rectangles on to the LED. Block sizes, focus and the step
 * sliders' bank go through the grid main panel, and those steps are skipped while none is above.
 */
#include "panels/grid/LvQSX2_GridMode_Track_GridSection.h"

#include "editor/LvEditorContext.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2GridModeData.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

LvQSX2_GridMode_BlockPanel::LvQSX2_GridMode_BlockPanel (const LvEditorContext& context)
    : gridData (context.gridData),
      stepGrid (context),
      led (context.gridData),
      background (palette->getColour (1))
{
    addAndMakeVisible (stepGrid);
    addAndMakeVisible (ctrlPanel);
    addAndMakeVisible (led);
}

LvQSX2_GridMode_BlockPanel::~LvQSX2_GridMode_BlockPanel() = default;

void LvQSX2_GridMode_BlockPanel::setTrackAndBlock (int newTrack, int newBlock)
{
    track = newTrack;
    block = newBlock;
    stepGrid.setTrackAndBlock (track, block);
    ctrlPanel.setTrackAndBlock (track, block);
    led.setTrackAndBlock (track, block);
}

void LvQSX2_GridMode_BlockPanel::refreshFromSnapshot (int snapshot)
{
    // Leaves the block as it is for an invalid snapshot; callers pass the record's value
    // unchecked.
    if (! juce::isPositiveAndBelow (snapshot, LvQSX2_GridMode_Block_GridPanel::numSteps))
        return;

    ctrlPanel.showSnapshot (gridData.tracks, snapshot);
    stepGrid.loadStepsFromTree (snapshot);
}

void LvQSX2_GridMode_BlockPanel::setStepCount (int count)
{
    stepGrid.setStepCount (juce::jlimit (1, LvQSX2_GridMode_Block_GridPanel::numSteps, count));
    // Called directly because the block's own bounds have not changed, so JUCE would not lay it
    // out. It must come before refreshMarker: it gives the LED the cell rectangles the marker is
    // drawn from.
    resized();
    led.refreshMarker();
}

void LvQSX2_GridMode_BlockPanel::randomiseGrid (bool initialise)
{
    stepGrid.randomiseSteps (initialise);
}

void LvQSX2_GridMode_BlockPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void LvQSX2_GridMode_BlockPanel::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);

    // At a height of 100, h is 98 and l is 10: the LED is 9 high, the cells take 44 from y 11, and
    // after a gap of 4 the strip takes the last 40 from y 59.
    const auto l = juce::jmin (h, (int) ((float) h * 0.11f));
    led.setBounds (1, 1, w, juce::jmax (0, l - 1));

    const auto r = h - l;
    const auto q = juce::jmin (r, (int) ((float) r * 0.5f));
    stepGrid.setBounds (1, l + 1, w, q);

    const auto m = r - q;
    const auto g = juce::jmin (m, juce::jmax (2, (int) ((float) m * 0.1f)));
    ctrlPanel.setBounds (1, l + 1 + q + g, w, m - g);

    // Has to follow stepGrid.setBounds, or the LED would get the rectangles of the previous
    // layout.
    led.setCellRectangles (stepGrid.getCellRectangles(), stepGrid.getLayoutsByCount());
}

//==============================================================================
LvQSX2_GridMode_Track_GridSection::LvQSX2_GridMode_Track_GridSection (const LvEditorContext& c, int t)
    : context (c),
      track (juce::jlimit (0, 7, t)),
      trkSelPanel (track),
      baseColour (palette->getColour (1))
{
    // The array starts with null pointers and getBlockPanel dereferences them unchecked, so the
    // blocks are made before anything else can ask for one.
    for (auto& blockPanel : blockPanels)
        blockPanel = std::make_unique<LvQSX2_GridMode_BlockPanel> (context);

    setComponentID ("gridsec" + juce::String (track + 1));
    addAndMakeVisible (trkSelPanel);

    for (int k = 0; k < numBlocks; ++k)
    {
        auto& blockPanel = *blockPanels[(size_t) k];
        // Comes before connectPosition, so the LED already knows its track and block when it
        // connects.
        blockPanel.setTrackAndBlock (track, k);
        blockPanel.getLed().connectPosition();
        addAndMakeVisible (blockPanel);
    }

    const auto trackColour = palette->getTrackColour (track);
    addAndMakeVisible (blockPageButton);
    blockPageButton.setButtonText ("R");
    blockPageButton.setTooltip ("Switch the block page (1~4/5~8)");
    blockPageButton.setLookAndFeel (&pageButtonLook.getObject());
    // JUCE flips the toggle before it calls onClick, so the handler below reads the new page.
    blockPageButton.setClickingTogglesState (true);
    blockPageButton.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (baseColour));
    blockPageButton.setColour (juce::TextButton::buttonOnColourId, trackColour);
    blockPageButton.setColour (juce::TextButton::textColourOffId, trackColour);
    blockPageButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
    blockPageButton.setColour (juce::TextButton::textColourOnId, palette->getColour (11));
    blockPageButton.onClick = [this]
    {
        updatePageVisibility();
        requestFocus (track);
    };

    // The page parameter's attachment settles after the section is built.
    juce::Timer::callAfterDelay (250, [safe = juce::Component::SafePointer<LvQSX2_GridMode_Track_GridSection> (this)]
    {
        // The section may be deleted within the delay; the SafePointer is then null and the call
        // does nothing.
        if (safe != nullptr)
            safe->updatePageVisibility();
    });
}

LvQSX2_GridMode_Track_GridSection::~LvQSX2_GridMode_Track_GridSection()
{
    // The attachment listens to the button, so it goes first, while the button is still whole.
    pageAttachment.reset();
    blockPageButton.setLookAndFeel (nullptr);
}

int LvQSX2_GridMode_Track_GridSection::currentSnapshot() const
{
    return context.gridData.tracks[(size_t) track].snap;
}

void LvQSX2_GridMode_Track_GridSection::attachToState (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree)
{
    const auto snapshot = currentSnapshot();

    for (auto& blockPanel : blockPanels)
    {
        blockPanel->getCtrlPanel().attachParameters (state, mainTree, snapshot);
        blockPanel->getStepGrid().attachToTree (mainTree, "oo", snapshot);
    }

    const auto pageId = "trk" + juce::String (track + 1) + "_page";
    // Cleared before the new one is made: a plain assignment would build the new attachment while
    // the old one still held the button.
    pageAttachment.reset();
    pageAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, pageId, blockPageButton);
    blockPageButton.setParamID (pageId);

    trkSelPanel.attachParameters (state, track);
    // The row calls this from its constructor, when no main panel is above it yet, so this call
    // switches the blocks alone; the delayed call from the constructor can then reach the step
    // sliders.
    updatePageVisibility();
}

void LvQSX2_GridMode_Track_GridSection::reloadBlocks()
{
    const auto snapshot = currentSnapshot();

    for (auto& blockPanel : blockPanels)
        blockPanel->refreshFromSnapshot (snapshot);
}

void LvQSX2_GridMode_Track_GridSection::refreshFromSnapshot()
{
    // Goes first, so that the strips hold the new snapshot's sizes when they are read below.
    reloadBlocks();

    if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
        for (int k = 0; k < numBlocks; ++k)
            main->setBlockSize (track, k, blockPanels[(size_t) k]->getCtrlPanel().getSize() + 1);
}

void LvQSX2_GridMode_Track_GridSection::updatePageVisibility()
{
    const auto secondPage = blockPageButton.getToggleState();

    for (int k = 0; k < numBlocks; ++k)
    {
        // True when the block's half matches the page. On the second page, block 5 gives true ==
        // true and is shown, while block 1 gives false == true and is hidden.
        const auto shown = (k >= numBlocks / 2) == secondPage;
        blockPanels[(size_t) k]->setVisible (shown);
        blockPanels[(size_t) k]->setEnabled (shown);
    }

    // The step sliders above show the same four blocks.
    if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
        main->getUpperPanel().getStepSliderPanel (track).showBlockBank (secondPage ? 1 : 0);
}

void LvQSX2_GridMode_Track_GridSection::setTrackEnabled (bool on)
{
    blockPageButton.setEnabled (on);

    // Blocks on the hidden page stay off even when on is true: updatePageVisibility disables the
    // whole block, and JUCE counts a child of a disabled component as disabled. The control strips
    // and the track selector are left alone.
    for (auto& blockPanel : blockPanels)
        blockPanel->getStepGrid().setEnabled (on);
}

void LvQSX2_GridMode_Track_GridSection::shiftSteps (int block, int direction)
{
    if (juce::isPositiveAndBelow (block, numBlocks))
        blockPanels[(size_t) block]->getStepGrid().shiftSteps (direction);
}

void LvQSX2_GridMode_Track_GridSection::requestFocus (int t)
{
    if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
        main->setFocusedTrack (t);
}

void LvQSX2_GridMode_Track_GridSection::handleCommandMessage (int commandId)
{
    // Runs the full refresh, which also applies the block sizes, not just reloadBlocks.
    if (commandId == 2000)
        refreshFromSnapshot();
}

void LvQSX2_GridMode_Track_GridSection::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);

    // At a width of 702, w is 700: the selector column takes 30, the page button 10 at x 691, and
    // 660 are left for the blocks.
    const auto t = juce::jmin (w, (int) ((float) w * 0.043f));
    trkSelPanel.setBounds (1, 1, juce::jmax (0, t - 1), h);

    auto a = w - t;
    const auto p = juce::jmin (a, (int) ((float) a * 0.015f));
    a -= p;
    blockPageButton.setBounds (t + 1 + a, 1, p, h);

    const auto inner = (float) (a - 2);
    // Four widths and three gaps rarely fill the space exactly, so x centres them. With inner 658,
    // b is 157 and g is 6, which leaves 12 over, 6 on each side: the blocks stand at 38, 201, 364
    // and 527.
    const auto b = juce::jmax (0, (int) (inner * 0.24f));
    const auto g = juce::jmax (1, (int) (inner * 0.01f));
    const auto x = t + 2 + (int) ((float) (a - 2 - 4 * b - 3 * g) * 0.5f);

    for (int k = 0; k < numBlocks; ++k)
        blockPanels[(size_t) k]->setBounds (x + (k % 4) * (b + g), 1, b, h);
}

void LvQSX2_GridMode_Track_GridSection::updateTrackColours()
{
    const auto colour = getTrackColour (track);

    for (auto& blockPanel : blockPanels)
    {
        // The block is a plain JUCE component without a colour tag, so its grid and strip get the
        // tag directly; the LED takes the finished colour instead.
        auto& grid = blockPanel->getStepGrid();
        grid.colourTag = colourTag;
        blockPanel->getCtrlPanel().colourTag = colourTag;
        grid.updateTrackColours();
        blockPanel->getCtrlPanel().updateTrackColours();
        blockPanel->getLed().updateTrackColour (colour);
    }

    trkSelPanel.colourTag = colourTag;
    trkSelPanel.updateTrackColours();

    blockPageButton.setColour (juce::TextButton::buttonOnColourId, colour);
    blockPageButton.setColour (juce::TextButton::textColourOffId, colour);
}
