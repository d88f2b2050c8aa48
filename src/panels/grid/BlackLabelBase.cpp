/*
 * Makes a label both the source and the target of a block copy. A held drag writes the label's
 * block and track into its component properties; the label it is dropped on reads them back,
 * checks them and opens a question instead of copying at once. Confirming has the processor copy
 * the block and then queues a reload of the destination track in the grid view. The editor is
 * found by walking up the parents, so a label outside an LvEditorServices component ignores drops.
 */
#include "panels/grid/BlackLabelBase.h"

#include "editor/LvEditorContext.h"
#include "editor/LvEditorServices.h"
#include "editor/LvInternalDrag.h"
#include "editor/LvPopupKeeper.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "plugin/PluginProcessor.h"

namespace
{
    const juce::Identifier blockIndexProperty ("blkindex");
    const juce::Identifier labelTrackIndexProperty ("trkindex");

    // Blocks and tracks share the range 0..7, so the -1 that stands for a missing number fails
    // here too.
    bool isBlockOrTrackIndex (int index) noexcept   { return 0 <= index && index < 8; }

    constexpr juce::uint32 windowBackground = 0xff303030;
    constexpr juce::uint32 windowText = 0xffdddddd;
}

BlackLabelBase::BlackLabelBase() = default;

BlackLabelBase::~BlackLabelBase() = default;

//==============================================================================
juce::ScaledImage BlackLabelBase::createDragImage()
{
    return LvInternalDrag::createImage (*this);
}

void BlackLabelBase::setDragSourceProperties()
{
    getProperties().set (blockIndexProperty, blockIndex);
    getProperties().set (labelTrackIndexProperty, trackIndex);
}

void BlackLabelBase::mouseDrag (const juce::MouseEvent& e)
{
    // The numbers are written when a drag starts rather than in setIndices, so a later drop reads
    // those the label had at that moment.
    LvInternalDrag::startAfterHold (*this, e, dragDelayMs, dragDescription, [this] { setDragSourceProperties(); });
}

std::pair<int, int> BlackLabelBase::readSource (const SourceDetails& details)
{
    // The source is held weakly and may be deleted during the drag; both numbers are then -1 and
    // the drop is refused.
    if (auto* component = details.sourceComponent.get())
    {
        const auto& properties = component->getProperties();
        return { (int) properties.getWithDefault (blockIndexProperty, -1),
                 (int) properties.getWithDefault (labelTrackIndexProperty, -1) };
    }

    return { -1, -1 };
}

bool BlackLabelBase::isFromThisEditor (const SourceDetails& details) const
{
    // A drag may come from another window of the process, another instance's
    // editor among them: its numbers would name this instance's blocks.
    auto* source = dynamic_cast<BlackLabelBase*> (details.sourceComponent.get());

    if (source == nullptr)
        return false;

    // The null check is needed on its own: two labels that both lie outside an editor would
    // otherwise compare equal.
    auto* ownEditor = findParentComponentOfClass<LvEditorServices>();
    return ownEditor != nullptr && source->findParentComponentOfClass<LvEditorServices>() == ownEditor;
}

bool BlackLabelBase::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.toString() == dragDescription && isFromThisEditor (details);
}

void BlackLabelBase::itemDragEnter (const SourceDetails&)
{
}

void BlackLabelBase::itemDragExit (const SourceDetails&)
{
    repaint();
}

void BlackLabelBase::itemDropped (const SourceDetails& details)
{
    const auto [sourceBlock, sourceTrack] = readSource (details);

    if (! isInterestedInDragSource (details) || ! isBlockOrTrackIndex (sourceBlock) || ! isBlockOrTrackIndex (sourceTrack)
        || ! isBlockOrTrackIndex (blockIndex) || ! isBlockOrTrackIndex (trackIndex))
        return;

    // Only a drop onto the very same block is ignored. The same block number on another track, or
    // another block of the same track, is a real copy.
    if (sourceTrack == trackIndex && sourceBlock == blockIndex)
        return;

    auto* ownEditor = findParentComponentOfClass<LvEditorServices>();

    if (ownEditor == nullptr)
        return;

    // The message counts from 1: source block 0 of track index 2 reads "Block1 of Track3".
    const auto message = "Copy Block" + juce::String (sourceBlock + 1) + " of Track" + juce::String (sourceTrack + 1)
                       + " to Block" + juce::String (blockIndex + 1) + " of Track" + juce::String (trackIndex + 1);

    // Tracks come before blocks here, and source before destination. All four are plain ints, so a
    // swapped pair would still compile.
    auto window = std::make_unique<LvConfirmWndw> (sourceTrack, trackIndex, sourceBlock, blockIndex, this, message,
                                                   windowBackground, windowText, 0xff282828, windowText, windowText,
                                                   windowBackground);

    // The question scales with the editor: an editor 1000 wide gives a window of 200 by 100.
    const auto width = (float) ownEditor->getEditorComponent().getWidth();
    window->setSize ((int) (width * 0.2f), (int) (width * 0.1f));

    // The label's bounds are converted to the coordinates of the editor component, which is also
    // handed over. The window is moved away in this call, so it must not be used afterwards.
    auto& box = LvPopupKeeper::launchCallOutBox (*this, std::move (window), ownEditor->getEditorComponent().getLocalArea (this, getLocalBounds()), &ownEditor->getEditorComponent());
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (windowBackground));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (windowText));
}

//==============================================================================
BlackLabelBase::LvConfirmWndw::LvConfirmWndw (int srcTrack, int dstTrack, int srcBlock, int dstBlock,
                                              juce::Component* label, const juce::String& text,
                                              juce::uint32 background, juce::uint32 textCol, juce::uint32 button,
                                              juce::uint32 buttonOn, juce::uint32 textOff, juce::uint32 textOn)
    : LvCopyQuestion (text, 0.75f, juce::Colour (background), juce::Colour (textCol), juce::Colour (button),
                      juce::Colour (buttonOn), juce::Colour (textOff), juce::Colour (textOn)),
      sourceTrack (srcTrack),
      destinationTrack (dstTrack),
      sourceBlock (srcBlock),
      destinationBlock (dstBlock),
      dropLabel (label)
{
}

void BlackLabelBase::LvConfirmWndw::copy()
{
    // The label may be gone by the time the user confirms. Its SafePointer then reads null, no
    // editor is found and nothing is copied.
    auto* editor = dropLabel != nullptr ? dropLabel->findParentComponentOfClass<LvEditorServices>() : nullptr;

    if (editor == nullptr)
        return;

    editor->getProcessor().copyGridBlock (sourceTrack, destinationTrack, sourceBlock, destinationBlock);

    // The panel is held weakly and tested again inside the queued call, because the view may be
    // deleted before that call runs.
    const juce::Component::SafePointer<LvQSX2_GridMode_MainPanel> gridPanel (
        dropLabel->findParentComponentOfClass<LvQSX2_GridMode_MainPanel>());

    // The copy waits while a host thread holds the state lock; reloading
    // before it would show the old block, and the next shift or randomise
    // would write it back. The reload joins the same queue, after the copy.
    if (gridPanel != nullptr)
        editor->getContext().paramBase.runUnderStateLock ([gridPanel, track = destinationTrack]
        {
            if (gridPanel != nullptr)
                gridPanel->refreshTrack (track);
        });
}
