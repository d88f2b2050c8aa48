#pragma once

#include "editor/LvCopyQuestion.h"
#include "editor/LvQsx2_ColorPalette.h"
#include "editor/widgets/MappableButton.h"

#include <array>

/** A snapshot button ("A" to "H") of a grid track or of a block chainer.

    Besides the learn menu of a parameter button, it copies snapshots by drag
    and drop: held for more than 200 ms and moved, it drags a slightly
    transparent picture of itself; dropped on another snapshot button of the
    same kind (grid or chainer) in the same editor, it asks whether to copy,
    and on OK the processor copies the snapshot and the grid view reloads the
    destination track or chainer once the copy has run.

    A drag carries its source's numbers in the source's own properties
    ("snapindex" 1..8, "trkindex", "gridflag"); a drop is taken only from a
    button of the same editor, so another instance's snapshot can never pass
    for one of this instance's.
*/
class SnapButtonBase : public MappableButton,
                       public juce::DragAndDropContainer,
                       public juce::DragAndDropTarget
{
public:
    SnapButtonBase (int slotIndex, int trackIndex);

    /** Takes only the other's slot: track 0, grid flag on, no parameter ID.
        Owners fill their arrays of buttons by copying. */
    SnapButtonBase (const SnapButtonBase& other);
    SnapButtonBase& operator= (const SnapButtonBase&) = delete;

    ~SnapButtonBase() override;

    static constexpr int numSlots = 8;
    static constexpr int dragDelayMs = 200;
    static constexpr const char* dragDescription = "snapshot";

    int getSlotIndex() const noexcept                    { return slotIndex; }
    int getTrackIndex() const noexcept                   { return trackIndex; }
    void setTrackIndex (int index) noexcept              { trackIndex = index; }

    /** True for a grid track's button, false for a chainer's. */
    bool getGridFlag() const noexcept                    { return gridflag; }
    void setGridFlag (bool isGrid) noexcept              { gridflag = isGrid; }

    /** "A" to "H". */
    const juce::String& getSlotLabel (int slot) const    { return labels[(size_t) slot]; }
    const juce::StringArray& getSnapshotNames() const noexcept   { return snapshotNames; }

    /** Writes what a drop reads of its source: "snapindex" (slot + 1),
        "trkindex" and "gridflag". Done at the start of every drag. */
    void setDragSourceProperties();

    /** The picture a drag shows: the button at scale 1 with 90 % of its alpha. */
    juce::ScaledImage createDragImage();

    /** Copies the source track's (or chainer's) slot into dstSlot of this
        button's track (or chainer), then reloads it in the grid view. The
        reload is queued behind the copy, which waits while a host thread
        holds the state lock. Nothing without an editor above. */
    void copySnapshot (int sourceTrack, int sourceSlot, int destinationSlot);

    /** What a drag tells of its source; -1 and false when missing. */
    struct Source
    {
        int snapIndex = -1;
        int trackIndex = -1;
        bool gridflag = false;
    };

    static Source readSource (const SourceDetails&);

    //==============================================================================
    void mouseDrag (const juce::MouseEvent&) override;
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override          { return true; }

    //==============================================================================
    /** The copy question, shown in a call-out box at the target button. */
    class LvConfirmWndw : public LvCopyQuestion
    {
    public:
        LvConfirmWndw (int sourceTrack, int destinationTrack, int sourceSlot, int destinationSlot,
                       SnapButtonBase* target, const juce::String& message,
                       juce::Colour background, juce::Colour text, juce::Colour cancel,
                       juce::Colour on, juce::Colour textOff, juce::Colour textOn);

    protected:
        /** Copies unless source and destination are the same. */
        void copy() override;

    private:
        int sourceTrack, destinationTrack, sourceSlot, destinationSlot;
        juce::Component::SafePointer<SnapButtonBase> targetButton;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvConfirmWndw)
    };

private:
    bool isFromThisEditor (const SourceDetails&) const;
    void initialiseNames();

    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    int slotIndex;
    bool gridflag = true;
    int trackIndex;
    juce::StringArray snapshotNames;
    std::array<juce::String, numSlots> labels;

    JUCE_LEAK_DETECTOR (SnapButtonBase)
};
