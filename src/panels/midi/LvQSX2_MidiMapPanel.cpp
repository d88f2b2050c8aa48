/*
 * Shows a small titled strip whose Edit button brings up a window holding the key mapper. Window
 * and mapper are both members, so hiding the window keeps their state. Laying out the strip also
 * runs placeMapWindow(), which derives the window's default bounds, its size limits and the
 * mapper's strip scale from the editor's size. openMapWindow() falls back on those default bounds
 * and matches the mapper to the editor's mode before the window appears.
 */
#include "panels/midi/LvQSX2_MidiMapPanel.h"

#include "editor/LvEditorServices.h"
#include "lookandfeel/LvStyleProperties.h"

LvQSX2_MidiMapPanel::LvQSX2_MidiMapPanel (juce::ValueTree keymapTree)
    : keyMapper (std::move (keymapTree))
{
    const auto black = palette->getColour (0);

    mapWindow.setVisible (false);

    titleLabel.setText ("Midi Note Map", juce::dontSendNotification);
    titleLabel.setLookAndFeel (&labelLook.getObject());
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::backgroundColourId, black);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xff707070));
    titleLabel.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (black));
    titleLabel.getProperties().set (LvStyleProp::fontsize, 0.75);
    titleLabel.getProperties().set (LvStyleProp::fontface, "Medium");
    addAndMakeVisible (titleLabel);

    editButton.setButtonText ("Edit");
    editButton.setTooltip ({});
    editButton.setLookAndFeel (&editLook.getObject());
    editButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    editButton.setColour (juce::TextButton::buttonColourId, black);
    editButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff505050));
    editButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc0c0c0));
    editButton.onClick = [this] { openMapWindow(); };
    addAndMakeVisible (editButton);

    mapWindow.setComponentID ("midimapwndw");
    keyMapper.setSize (100, 100);
    // Non-owned because keyMapper is a member and must not be deleted by the window. The false
    // stops the window from shrinking to the mapper's provisional 100 by 100.
    mapWindow.setContentNonOwned (&keyMapper, false);
    mapWindow.setDropShadowEnabled (true);
    mapWindow.setDraggable (true);
    mapWindow.setUsingNativeTitleBar (false);
    mapWindow.setTitleBarButtonsRequired (0, true);
    mapWindow.setResizable (true, true);
    mapWindow.setWantsKeyboardFocus (false);
    // A practically open range until placeMapWindow() knows the editor's size and sets the real
    // limits.
    mapWindow.setResizeLimits (1, 1, 0x3fffffff, 0x3fffffff);
    // The same 1.2 is written out in placeMapWindow(); change both together, or the default bounds
    // no longer fit the ratio enforced while dragging.
    mapWindow.getConstrainer()->setFixedAspectRatio (windowAspectRatio);
    mapWindow.setLookAndFeel (&windowLook.getObject());

    // The title bar and the command menus draw with the window's look.
    auto& look = windowLook.getObject();
    // windowLook is a shared object, so these colours also reach other components that draw with
    // it.
    look.getCurrentColourScheme().setUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground,
                                               juce::Colour (0xfff57f23));
    look.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff2a3b44));
    look.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffcccccc));
    look.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff202020));
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffb0c4cf));
}

LvQSX2_MidiMapPanel::~LvQSX2_MidiMapPanel()
{
    // Detached while the looks are still held; a shared look is deleted when its last holder goes.
    mapWindow.setLookAndFeel (nullptr);
    editButton.setLookAndFeel (nullptr);
    titleLabel.setLookAndFeel (nullptr);
}

void LvQSX2_MidiMapPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (0));

    if (! framePath.isEmpty())
    {
        g.setColour (juce::Colour (0xff737373));
        g.fillPath (framePath);
    }
}

void LvQSX2_MidiMapPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // Two thin rules, left and right, part the strip from its neighbours.
    framePath.clear();
    const juce::PathStrokeType rule (0.5f);
    // For a width of 200 the rules are centred on x = 1 and x = 199.
    const auto rightX = (float) (juce::jmax (w - 2, 0) + 1);

    juce::Path lines;
    lines.startNewSubPath (1.0f, 0.0f);
    lines.lineTo (1.0f, (float) h);
    lines.startNewSubPath (rightX, 0.0f);
    lines.lineTo (rightX, (float) h);
    // The stroke is turned into an outline once per layout, so paint() only has to fill it.
    rule.createStrokedPath (framePath, lines);

    // A strip of 100 by 44 gives w1 = 96 and h2 = 37. The button takes 19 of that height and the
    // title the other 18, so the title lies at (11, 3, 78, 18) and the button directly below it at
    // (18, 21, 64, 19).
    const auto w1 = juce::jmax (w - 4, 0);
    const auto dx = (int) (0.1 * w1);
    const auto h1 = juce::jmax (juce::jmax (h - 4, 0) - 2, 0);
    const auto h2 = h1 - juce::jmin (h1, 1);
    const auto bh = juce::jmin ((int) (0.52 * h2), h2);
    titleLabel.setBounds (2 + dx, 3, juce::jmax (w1 - 2 * dx, 0), h2 - bh);

    const auto lw = titleLabel.getWidth();
    const auto dx2 = (int) (0.1 * lw);
    editButton.setBounds (titleLabel.getX() + dx2, 3 + h2 - bh, juce::jmax (lw - 2 * dx2, 0), juce::jmax (bh, 0));

    placeMapWindow();
}

// Puts the window back at its default place on each call, so a position or size the user dragged
// it to is lost when the strip is laid out again. Outside an editor it changes nothing.
void LvQSX2_MidiMapPanel::placeMapWindow()
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    const auto editorWidth = editor->getEditorComponent().getWidth();
    const auto editorHeight = editor->getEditorComponent().getHeight();
    // An editor of 1000 by 600 gives top 30 and height 540, hence a window at (100, 30) of 648 by
    // 540. The limits below then run from 388 by 324 up to 1296 by 1080.
    const auto top = (int) (0.05 * editorHeight);
    const auto height = juce::jmax (editorHeight - 2 * top, 0);
    defaultWindowBounds = { (int) (0.1 * editorWidth), top, juce::roundToInt (height * 1.2), height };

    // The window sits outside the editor's scaled layout, so the editor's
    // scale comes from the transforms between this panel and the editor.
    auto scale = 1.0f;

    // Starts at the parent and stops short of the editor, so neither this panel's own transform
    // nor the editor's counts. Nested scales multiply: 1.5 inside 0.5 gives 0.75.
    for (auto* c = getParentComponent(); c != nullptr && c != &editor->getEditorComponent(); c = c->getParentComponent())
        scale *= c->getTransform().getScaleFactor();

    keyMapper.setStripScale (scale);

    mapWindow.setBounds (defaultWindowBounds);
    mapWindow.setTitleBarHeight (12);

    const auto minWidth = juce::jmax ((int) (0.6 * defaultWindowBounds.getWidth()), 0);
    const auto minHeight = juce::jmax ((int) (0.6 * defaultWindowBounds.getHeight()), 0);
    mapWindow.setResizeLimits (minWidth, minHeight,
                               juce::jmax (minWidth, 2 * defaultWindowBounds.getWidth()),
                               juce::jmax (minHeight, 2 * defaultWindowBounds.getHeight()));
}

void LvQSX2_MidiMapPanel::openMapWindow()
{
    // The panel is the main panel's own, so the editor above it answers for
    // that main panel's mode.
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    // A window pushed off to the right is brought back where it can be reached.
    if (mapWindow.getX() >= defaultWindowBounds.getRight())
        mapWindow.setBounds (defaultWindowBounds);

    mapWindow.setName ({});
    mapWindow.setAlwaysOnTop (true);

    auto& selector = keyMapper.getModeButton();
    const auto euclidean = editor->isEuclideanModeShown();

    // Setting a toggle to the state it already has sends no notification, so in that case the
    // buttons are refreshed by a direct call.
    if (selector.getToggleState() != euclidean)
        selector.setToggleState (euclidean, juce::sendNotification);
    else
        keyMapper.showModeButtons();

    mapWindow.setVisible (true);
    // As a child of the editor component, the window has its bounds in that component's
    // coordinates. Adding it again on a later opening does not duplicate it.
    editor->getEditorComponent().addAndMakeVisible (mapWindow);
    // Raised after it has been added, since the order is among the editor's children; false leaves
    // the keyboard focus alone.
    mapWindow.toFront (false);
}
