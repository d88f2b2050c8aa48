/*
 * Lets one snapshot button be dragged onto another to copy its snapshot. The source writes its
 * numbers into its component properties, and the target reads them back through readSource, both
 * to decide whether it takes the drag and again on the drop. A valid drop only opens a question;
 * the copy runs when LvConfirmWndw calls copySnapshot on the target. The processor then copies,
 * and a reload of the grid panel is queued behind it. Slots and tracks count from 0 throughout,
 * except for the slot in the drag properties, which counts from 1.
 */
#include "editor/widgets/SnapButtonBase.h"

#include "editor/LvEditorServices.h"
#include "editor/LvInternalDrag.h"
#include "editor/LvPopupKeeper.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "plugin/PluginProcessor.h"

namespace
{
    const juce::Identifier snapIndexProperty ("snapindex");
    const juce::Identifier trackIndexProperty ("trkindex");
    const juce::Identifier gridFlagProperty ("gridflag");

    // Accepts 0 to 7, and serves for tracks as well as slots, since both come in eights.
    bool isUnitIndex (int index) noexcept   { return 0 <= index && index < SnapButtonBase::numSlots; }
}

// The slot is not range-checked here; itemDropped tests it before using it as an index into the
// labels.
SnapButtonBase::SnapButtonBase (int slot, int track)
    : slotIndex (slot),
      trackIndex (track)
{
    initialiseNames();
}

SnapButtonBase::SnapButtonBase (const SnapButtonBase& other)
    : slotIndex (other.slotIndex),
      trackIndex (0)
{
    initialiseNames();
}

SnapButtonBase::~SnapButtonBase() = default;

void SnapButtonBase::initialiseNames()
{
    for (int i = 1; i <= 12; ++i)
        snapshotNames.add ("snap" + juce::String (i));

    // Slot 0 gives "A" and slot 7 gives "H".
    for (int i = 0; i < numSlots; ++i)
        labels[(size_t) i] = juce::String::charToString ((juce::juce_wchar) ('A' + i));
}

//==============================================================================
juce::ScaledImage SnapButtonBase::createDragImage()
{
    return LvInternalDrag::createImage (*this);
}

void SnapButtonBase::mouseDrag (const juce::MouseEvent& e)
{
    // A right drag belongs to the learn menu.
    if (! e.mods.isRightButtonDown())
        LvInternalDrag::startAfterHold (*this, e, dragDelayMs, dragDescription, [this] { setDragSourceProperties(); });
}

void SnapButtonBase::setDragSourceProperties()
{
    auto& properties = getProperties();
    // Slot 2 travels as 3, and itemDropped takes the 1 off again. The track goes as it is.
    properties.set (snapIndexProperty, slotIndex + 1);
    properties.set (trackIndexProperty, trackIndex);
    properties.set (gridFlagProperty, gridflag);
}

SnapButtonBase::Source SnapButtonBase::readSource (const SourceDetails& details)
{
    Source source;

    // The source component can be gone by now; the result then keeps its defaults, which no drop
    // accepts.
    if (auto* component = details.sourceComponent.get())
    {
        const auto& properties = component->getProperties();
        // A source without the property yields -1, which becomes slot -2 in itemDropped and fails
        // the range test there.
        source.snapIndex = (int) properties.getWithDefault (snapIndexProperty, -1);
        source.trackIndex = (int) properties.getWithDefault (trackIndexProperty, -1);
        source.gridflag = (bool) properties.getWithDefault (gridFlagProperty, false);
    }

    return source;
}

bool SnapButtonBase::isFromThisEditor (const SourceDetails& details) const
{
    // A drag may come from another window of the process, another instance's
    // editor among them: its numbers would name this instance's snapshots.
    auto* source = details.sourceComponent.get();

    if (source == nullptr)
        return false;

    auto* sourceEditor = dynamic_cast<LvEditorServices*> (source);

    // The parent search starts above the source, so the cast before it covers a source that is
    // itself the editor.
    if (sourceEditor == nullptr)
        sourceEditor = source->findParentComponentOfClass<LvEditorServices>();

    return sourceEditor == findEditor();
}

bool SnapButtonBase::isInterestedInDragSource (const SourceDetails& details)
{
    // Grid tracks and chainers use the same index range, so only the flag keeps a chainer's number
    // from being read as a grid track's.
    return details.description.toString() == dragDescription
        && readSource (details).gridflag == gridflag
        && isFromThisEditor (details);
}

void SnapButtonBase::itemDragEnter (const SourceDetails& details)
{
    if (readSource (details).snapIndex > 0)
        setState (juce::Button::buttonOver);
}

void SnapButtonBase::itemDragExit (const SourceDetails&)
{
    setState (juce::Button::buttonNormal);
}

void SnapButtonBase::itemDropped (const SourceDetails& details)
{
    const auto source = readSource (details);
    const auto sourceSlot = source.snapIndex - 1;
    const auto sourceTrack = source.trackIndex;

    // The ranges are tested before the numbers index the labels: a negative slot cast to size_t
    // would land far outside the array.
    const auto valid = isInterestedInDragSource (details) && isUnitIndex (sourceSlot) && isUnitIndex (sourceTrack);
    // Both numbers must match: slot A of track 2 dropped on slot A of track 0 is a real copy.
    const auto onItself = sourceTrack == trackIndex && sourceSlot == slotIndex;

    if (valid && ! onItself && isUnitIndex (slotIndex))
    {
        const auto message = "Copy Snapshot from " + labels[(size_t) sourceSlot] + " into " + labels[(size_t) slotIndex] + " ?";
        const auto background = palette->getColour (LvQsx2_ColorPalette::panelBackground);
        const juce::Colour light (0xffdddddd);

        auto window = std::make_unique<LvConfirmWndw> (sourceTrack, trackIndex, sourceSlot, slotIndex, this, message,
                                                       background, light, background, light, light, background);

        // Without an editor the window is never shown, and the unique_ptr frees it at the end of
        // this block.
        if (auto* editor = findEditor())
        {
            // The question scales with the editor: a width of 1000 gives a window of 170 by 80.
            const auto width = (float) editor->getEditorComponent().getWidth();
            window->setSize ((int) (width * 0.17f), (int) (width * 0.08f));

            // The editor component is the box's parent, so the button's bounds are converted to
            // the editor's coordinates for the box to point at the right place.
            auto& box = LvPopupKeeper::launchCallOutBox (*this, std::move (window), editor->getEditorComponent().getLocalArea (this, getLocalBounds()), &editor->getEditorComponent());
            box.setColour (juce::BubbleComponent::backgroundColourId, background);
            box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff707070));
            box.setAlwaysOnTop (true);
        }
    }

    // Clears the highlight from itemDragEnter, whether or not the drop was taken.
    setState (juce::Button::buttonNormal);
}

//==============================================================================
void SnapButtonBase::copySnapshot (int sourceTrack, int sourceSlot, int destinationSlot)
{
    auto* editor = findEditor();

    if (editor == nullptr)
        return;

    auto& processor = editor->getProcessor();
    const auto destination = trackIndex;

    if (gridflag)
        processor.copyGridSnapshot (sourceTrack, destination, sourceSlot, destinationSlot);
    else
        processor.copyChainerSnapshot (sourceTrack, destination, sourceSlot, destinationSlot);

    // The reload may run after the panel has been deleted, so it holds a SafePointer. The flag and
    // track are captured by value, which leaves it independent of this button.
    const juce::Component::SafePointer<LvQSX2_GridMode_MainPanel> gridPanel (findParentComponentOfClass<LvQSX2_GridMode_MainPanel>());

    if (gridPanel == nullptr)
        return;

    // The copy may wait for the state lock: the reload goes in the same queue, after it.
    editor->getContext().paramBase.runUnderStateLock ([gridPanel, grid = gridflag, destination]
    {
        if (gridPanel == nullptr)
            return;

        if (grid)
        {
            gridPanel->refreshTrack (destination);
            return;
        }

        // Follows component IDs down one level at a time: for destination 2 the path is
        // "gridupper", "chainermain", "chainer3". A level that is not found leaves unit null, the
        // cast then gives null too, and nothing is reloaded.
        juce::Component* unit = gridPanel->findChildWithID ("gridupper");

        for (const auto& id : { juce::String ("chainermain"), "chainer" + juce::String (destination + 1) })
            unit = unit != nullptr ? unit->findChildWithID (id) : nullptr;

        if (auto* chainer = dynamic_cast<LvQSX2_GridMode_ChainerUnit*> (unit))
            chainer->refreshFromSnapshot();
    });
}

//==============================================================================
SnapButtonBase::LvConfirmWndw::LvConfirmWndw (int srcTrack, int dstTrack, int srcSlot, int dstSlot,
                                              SnapButtonBase* target, const juce::String& text,
                                              juce::Colour background, juce::Colour textCol, juce::Colour cancelCol,
                                              juce::Colour on, juce::Colour textOff, juce::Colour textOn)
    : LvCopyQuestion (text, 0.91f, background, textCol, cancelCol, on, textOff, textOn),
      sourceTrack (srcTrack),
      destinationTrack (dstTrack),
      sourceSlot (srcSlot),
      destinationSlot (dstSlot),
      targetButton (target)
{
}

void SnapButtonBase::LvConfirmWndw::copy()
{
    // The button may be deleted while the question is open; the SafePointer is then null and the
    // answer does nothing.
    if ((destinationSlot != sourceSlot || sourceTrack != destinationTrack) && targetButton != nullptr)
        targetButton->copySnapshot (sourceTrack, sourceSlot, destinationSlot);
}
