#pragma once

#include "editor/LvCopyQuestion.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The block number at the left of a grid block's control strip, and the
    handle for copying the block onto another by drag and drop.

    Held for more than 200 ms while moving, it drags a slightly transparent
    picture of itself through the editor ("blkcp"); dropped on another
    block's label of the same editor, it asks whether to copy, and on OK the
    processor copies the source block of the source track's current snapshot
    over the destination block of the destination track's current snapshot,
    and the grid view reloads the destination track once the copy has run.

    A drag carries its source's numbers in the source's own properties
    ("blkindex", "trkindex"); a drop is taken only from a label of the same
    editor, so another instance's block can never pass for one of this
    instance's.
*/
class BlackLabelBase : public juce::Label,
                       public juce::DragAndDropContainer,
                       public juce::DragAndDropTarget
{
public:
    BlackLabelBase();
    ~BlackLabelBase() override;

    static constexpr int dragDelayMs = 200;
    static constexpr const char* dragDescription = "blkcp";

    void setIndices (int track, int block) noexcept   { trackIndex = track; blockIndex = block; }
    int getTrackIndex() const noexcept                { return trackIndex; }
    int getBlockIndex() const noexcept                { return blockIndex; }

    /** Writes what a drop reads of its source: "blkindex" and "trkindex".
        Done at the start of every drag. */
    void setDragSourceProperties();

    /** The picture a drag shows: the label at scale 1 with 90 % of its alpha. */
    juce::ScaledImage createDragImage();

    //==============================================================================
    void mouseDrag (const juce::MouseEvent&) override;
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override   { return true; }

    //==============================================================================
    /** The copy question, shown in a call-out box at the drop label. */
    class LvConfirmWndw : public LvCopyQuestion
    {
    public:
        LvConfirmWndw (int sourceTrack, int destinationTrack, int sourceBlock, int destinationBlock,
                       juce::Component* dropLabel, const juce::String& message,
                       juce::uint32 background, juce::uint32 text, juce::uint32 button,
                       juce::uint32 buttonOn, juce::uint32 textOff, juce::uint32 textOn);

    protected:
        /** Copies through the drop label's processor and reloads the destination track. */
        void copy() override;

    private:
        int sourceTrack, destinationTrack, sourceBlock, destinationBlock;
        juce::Component::SafePointer<juce::Component> dropLabel;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvConfirmWndw)
    };

private:
    /** What a drag tells of its source: its block and track, -1 when missing. */
    static std::pair<int, int> readSource (const SourceDetails&);

    bool isFromThisEditor (const SourceDetails&) const;

    int trackIndex = 0;
    int blockIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlackLabelBase)
};
