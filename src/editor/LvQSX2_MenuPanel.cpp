/*
 * Builds the preset bar's row of buttons, divides the bar's width among them and turns clicks into
 * calls on the editor above. The click handlers look the editor up at each click, because the
 * panel has no parent yet while it is being constructed. A resize first computes the areas and
 * then hands them to the children. The preset name flows the other way, from a shared value
 * through a listener to a button's text. Saving takes two steps: a prompt is launched, and its
 * answer comes back later as a number that picks the editor command.
 */
#include "editor/LvQSX2_MenuPanel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvOverWritePresetWndw.h"
#include "editor/LvPopupKeeper.h"
#include "editor/LvProductInfo.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    constexpr int bothEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;

    /** A single-precision factor of a length, truncated: the float factor is
        widened before the product, so 0.018 of 1000 gives 17. */
    int part (float factor, int length) noexcept
    {
        return (int) ((double) factor * (double) length);
    }
}

LvQSX2_MenuPanel::LvQSX2_MenuPanel()
{
    versionLabel.setButtonText (juce::String ("ver ") + LvProductInfo::version);

    setUpButton (versionLabel, {}, {});
    setUpButton (menuButton, "menu", "Menu");
    setUpButton (presetButton, "preset", "Preset");
    setUpButton (previousButton, "preset_left", "Previous preset");
    setUpButton (nextButton, "preset_right", "Next preset");
    setUpButton (saveButton, "save", "Overwrites the existing preset");
    setUpButton (saveAsButton, "saveas", "Saves as a new preset");
    setUpButton (productLabel, {}, {});
    setUpButton (makerLabel, {}, {});
    setUpButton (undoButton, "undo", "Undo");
    setUpButton (redoButton, "redo", "Redo");
    setUpButton (browserButton, {}, "Opens the preset browser");

    // These lines replace values that setUpButton has just stored (fontsize 0.55 and both edges
    // connected), so they must come after it. The labels at the two ends of the row are joined to
    // a neighbour on their inner side only.
    makerLabel.getProperties().set (LvStyleProp::fontsize, 0.5);
    productLabel.setConnectedEdges (juce::Button::ConnectedOnRight);
    makerLabel.setConnectedEdges (juce::Button::ConnectedOnLeft);

    // The labels are TextButtons too; letting the mouse pass through keeps them from lighting up
    // or being pressed.
    for (auto* label : { &versionLabel, &productLabel, &makerLabel })
        label->setInterceptsMouseClicks (false, false);

    browserButton.setClickingTogglesState (true);

    menuButton.onClick = [this]
    {
        if (auto* editor = getEditor())
            editor->showMainMenu (menuButton);
    };

    presetButton.onClick = [this]
    {
        if (auto* editor = getEditor())
            editor->showPresetBrowser (presetButton);

        presetButton.setState (juce::Button::buttonNormal);
    };

    previousButton.onClick = [this]
    {
        if (auto* editor = getEditor())
            editor->stepPreset (false);
    };

    nextButton.onClick = [this]
    {
        if (auto* editor = getEditor())
            editor->stepPreset (true);
    };

    saveButton.onClick = [this]
    {
        showSavePrompt();
        // The call-out box opens while the pointer is still on the button, so the pressed or
        // hovered look is cleared by hand instead of waiting for the mouse to leave.
        saveButton.setState (juce::Button::buttonNormal);
    };

    saveAsButton.onClick = [this]
    {
        if (auto* editor = getEditor())
            editor->handleMenuCommand (LvEditorServices::savePresetAsCommand);

        saveAsButton.setState (juce::Button::buttonNormal);
    };

    undoButton.onClick = [this]
    {
        if (auto* editor = getEditor())
            editor->undoOrRedo (false);
    };

    redoButton.onClick = [this]
    {
        if (auto* editor = getEditor())
            editor->undoOrRedo (true);
    };

    // The listener is registered with presetName itself, not with its source, so it stays in force
    // when connectPresetName later points the value at the settings.
    presetName.addListener (this);
}

LvQSX2_MenuPanel::~LvQSX2_MenuPanel()
{
    presetName.removeListener (this);
    // Pointing the value at a fresh source of its own ends the sharing with the settings' value.
    presetName.referTo (juce::Value());

    // Every child got the shared look in setUpButton; it is taken back here, before this panel
    // gives up its hold on the look.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

// Gives a child the bar's common style and makes it visible. An empty id or tooltip is skipped.
// Whatever a single button needs differently has to be set after this call.
void LvQSX2_MenuPanel::setUpButton (juce::TextButton& button, const juce::String& id, const juce::String& tooltip)
{
    addAndMakeVisible (button);
    button.setLookAndFeel (&buttonLook.getObject());
    // The colour is stored as text because a component property is a var, which has no colour
    // type.
    button.getProperties().set (LvStyleProp::outlinecolor, juce::Colour (0xff414141).toString());
    button.getProperties().set (LvStyleProp::fontsize, 0.55);
    button.setColour (juce::TextButton::buttonColourId, palette->getColour (0));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff858585));
    button.setColour (juce::TextButton::textColourOnId, palette->getColour (0));
    button.setConnectedEdges (bothEdges);

    if (id.isNotEmpty())
        button.setComponentID (id);

    if (tooltip.isNotEmpty())
        button.setTooltip (tooltip);
}

//==============================================================================
void LvQSX2_MenuPanel::resized()
{
    // This must run first: the lines below only copy the areas it has just computed.
    layoutChildren();

    productLabel.setBounds (productLabelArea);
    makerLabel.setBounds (makerLabelArea);

    versionLabel.setBounds (slotAreas[0]);
    menuButton.setBounds (slotAreas[2]);
    presetButton.setBounds (slotAreas[3]);
    previousButton.setBounds (slotAreas[4]);
    nextButton.setBounds (slotAreas[5]);
    saveButton.setBounds (slotAreas[6]);
    saveAsButton.setBounds (slotAreas[7]);

    // The row has no slots for these: they exist and work, but take no area.
    undoButton.setBounds ({});
    redoButton.setBounds ({});
}

// Works from both ends inwards: the product label is cut from the left and the maker label from
// the right, then the slots fill the middle from left to right. x is the next free left edge and
// rest the width still unused; each piece is capped by rest, so rest never drops below zero.
void LvQSX2_MenuPanel::layoutChildren()
{
    const auto w = getWidth();
    const auto h = getHeight();

    const auto pad = juce::jmax (part (0.018f, w), 2);
    const auto rowTop = part (0.23f, h);
    const auto rowHeight = juce::jmax (h - 2 * rowTop, 0);
    auto rest = juce::jmax (w - 2 * pad, 0);
    auto x = pad;

    const auto productWidth = juce::jmin (part (0.095f, w), rest);
    productLabelArea = { x, rowTop, productWidth, rowHeight };
    x += productWidth;
    rest -= productWidth;

    const auto makerWidth = juce::jmin (part (0.099f, w), rest);
    makerLabelArea = { x + rest - makerWidth, rowTop, makerWidth, rowHeight };
    rest -= makerWidth;

    // Every slot is cut to what is left of the row: on a narrow bar the late
    // slots get nothing rather than overlapping.
    const auto take = [&] (size_t slot, int width)
    {
        width = juce::jlimit (0, rest, width);
        slotAreas[slot] = { x, rowTop, width, rowHeight };
        x += width;
        rest -= width;
    };

    // The first slot's width is the unit for the others. A bar of 1000 by 40 has a pad of 17 and
    // labels of 94 and 98, which leaves 774, so w0 is 92 and the slots become 92, 105, 73, 285,
    // 34, 34, 64 and 87 wide.
    const auto w0 = part (0.12f, rest);
    take (0, w0);
    // No child is placed in slot 1; it is the gap between the version and "Menu".
    take (1, part (1.15f, w0));
    take (2, part (0.8f, w0));
    take (3, part (3.1f, w0));
    take (4, part (0.38f, w0));
    // Takes the width the previous arrow really got, so the two arrows match unless the row runs
    // out here.
    take (5, slotAreas[4].getWidth());
    take (6, part (0.7f, w0));
    // The last slot takes all that remains, including the pixels lost to truncation, so the row
    // ends exactly where the maker label begins.
    take (7, rest);
}

void LvQSX2_MenuPanel::refreshView()
{
    repaint();
}

//==============================================================================
void LvQSX2_MenuPanel::connectPresetName (juce::Value& source)
{
    // From here on, changes to the source arrive in valueChanged; the name it already holds is
    // shown straight away.
    presetName.referTo (source);
    showPresetName();
}

void LvQSX2_MenuPanel::valueChanged (juce::Value&)
{
    showPresetName();
}

void LvQSX2_MenuPanel::showPresetName()
{
    const auto name = presetName.toString();

    // A name being replaced may pass through empty: the old one stays until then.
    if (name.isNotEmpty())
        presetButton.setButtonText (name);
}

juce::Rectangle<int> LvQSX2_MenuPanel::getSaveAsButtonArea() const
{
    return saveAsButton.getBounds().translated (leftOffset, 0);
}

//==============================================================================
void LvQSX2_MenuPanel::showSavePrompt()
{
    const auto dark = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    const juce::Colour light (0xffdddddd);

    // The prompt is given this panel so that it can report the answer to handleOverwriteChoice.
    auto prompt = std::make_unique<LvOverWritePresetWndw> (this, "Overwrite existing file?",
                                                           dark, light, dark, light, light, dark);
    auto* editor = getEditor();

    // On this early return the unique_ptr frees the prompt, and nothing is shown.
    if (editor == nullptr)
        return;

    // Both sides follow the editor's width, which keeps the prompt's proportions: a width of 1000
    // gives 190 by 85. The size must be set before the launch, because the call-out box fits
    // itself around its content.
    const auto editorWidth = (float) editor->getEditorComponent().getWidth();
    prompt->setSize ((int) (0.19f * editorWidth), (int) (0.085f * editorWidth));

    // The box becomes a child of the editor component, so the button's bounds have to be converted
    // to that component's space.
    const auto target = editor->getEditorComponent().getLocalArea (&saveButton, saveButton.getLocalBounds());
    auto& box = LvPopupKeeper::launchCallOutBox (*this, std::move (prompt), target, &editor->getEditorComponent());
    // The launch does not wait for an answer, so the box is still open here and can be coloured.
    box.setColour (juce::BubbleComponent::backgroundColourId, dark);
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff808080));
}

void LvQSX2_MenuPanel::handleOverwriteChoice (int choice)
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    // Any number other than 0 or 1 saves nothing.
    if (choice == 0)
        editor->handleMenuCommand (LvEditorServices::savePresetCommand);
    else if (choice == 1)
        editor->handleMenuCommand (LvEditorServices::savePresetAsCommand);
}
