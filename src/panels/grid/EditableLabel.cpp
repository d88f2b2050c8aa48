/*
 * Turns a click on a step value cell into a small entry window and writes the typed number back to
 * the step. The stem given to setupForStem fixes the cell's range, title and page code, and the
 * window's texts and clamp come from these. On Return the window parses the text, truncates and
 * clamps it, updates the cell's text and then passes the value to the step slider unit above the
 * cell. The window can outlive its cell, so it checks its pointer before writing.
 */
#include "panels/grid/EditableLabel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "editor/LvTypedNumber.h"
#include "panels/grid/ChainerColours.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderUnit.h"

#include <cmath>

namespace
{
    struct StemInfo
    {
        const char* stem;
        const char* displayName;
        float minimum, maximum;
        const char* code;
    };

    // The range here is what typed values are clamped to, and the code is what tells the step
    // slider unit which page a value belongs to. Each range includes 0, so the 0 entered for an
    // infinity is always allowed.
    constexpr StemInfo stems[] {
        { "velo", "Step Velo",     0.0f, 127.0f, "v" },
        { "gate", "Step Gate",     0.0f, 100.0f, "g" },
        { "ptch", "Step Pitch",  -24.0f,  24.0f, "pc" },
        { "prob", "Step Prob",     0.0f, 100.0f, "p" },
        { "shft", "Step Shift", -100.0f, 100.0f, "st" },
        { "roll", "Step Roll",     0.0f,   8.0f, "r" },
    };

    juce::String whole (float value)
    {
        // The cast drops the decimals, so the range text reads 127 and not 127.0.
        return juce::String ((int) value);
    }
}

//==============================================================================
EditableLabel::EditableLabel()
    : juce::Label ({}, {})
{
}

EditableLabel::~EditableLabel() = default;

void EditableLabel::setupForStem (const juce::String& stem, int index)
{
    setName (stem);
    stepIndex = index;
    // Cleared first so that a stem missing from the table does not keep the range and names of an
    // earlier setup. With "ptch" the loop then fills in -24 to 24, "Step Pitch" and "pc".
    minimum = maximum = 0.0f;
    displayName = pageCode = {};

    for (const auto& info : stems)
    {
        if (stem == info.stem)
        {
            minimum = info.minimum;
            maximum = info.maximum;
            displayName = info.displayName;
            pageCode = info.code;
        }
    }

    repaint();
}

juce::String EditableLabel::getRangeText() const
{
    // The plus sign appears only for ranges that go below zero: velocity reads "( 0 ~ 127 )",
    // while shift reads "( -100 ~ +100 )".
    return "( " + whole (minimum) + " ~ " + (minimum < 0.0f ? "+" : "") + whole (maximum) + " )";
}

juce::String EditableLabel::getTitleText() const
{
    return "Enter the " + displayName + " value";
}

void EditableLabel::mouseDown (const juce::MouseEvent&)
{
    auto window = std::make_unique<LabelValInputWndw> (getTitleText(), getRangeText(), palette->getColour (12),
                                                       juce::Colour (0xffdddddd), this);
    auto* editor = findParentComponentOfClass<LvEditorServices>();

    // Without an editor above, nothing opens, and the unique_ptr deletes the window just built.
    if (editor == nullptr)
        return;

    const auto editorHeight = (float) editor->getEditorComponent().getHeight();
    // The size follows the editor's height in both directions: an editor 1000 pixels high gives
    // 200 by 110. It has to be set before the launch, since the call-out box fits itself around
    // its content and takes ownership of it.
    window->setSize ((int) (editorHeight * 0.2f), (int) (editorHeight * 0.11f));

    // On the desktop, pointing at the cell; the editor's keeper removes it with the editor.
    auto& box = LvPopupKeeper::launchCallOutBox (*this, std::move (window), getScreenBounds(), nullptr);
    box.setAlwaysOnTop (true);
    box.setLookAndFeel (&look.getObject());
    box.setColour (juce::BubbleComponent::backgroundColourId, palette->getColour (12));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff707070));
}

//==============================================================================
LabelValInputWndw::LabelValInputWndw (const juce::String& titleText, const juce::String& range,
                                      juce::Colour background, juce::Colour text, EditableLabel* cell)
    : title (titleText),
      rangeText (range),
      backgroundColour (background),
      textColour (text),
      owner (cell)
{
    addAndMakeVisible (editor);
    editor.setColour (juce::TextEditor::textColourId, textColour);
    editor.setColour (juce::TextEditor::backgroundColourId, ChainerColours::brightened (backgroundColour, 0.9090909f));
    editor.setColour (juce::TextEditor::outlineColourId, ChainerColours::brightened (backgroundColour, 0.86956525f));
    // Capturing this is sound because the text editor is a member and cannot outlive the window.
    editor.onReturnKey = [this] { applyEnteredValue(); };
}

LabelValInputWndw::~LabelValInputWndw() = default;

void LabelValInputWndw::closeBox()
{
    // dismiss() posts a message instead of deleting the box at once, so the window and its text
    // editor still exist while the Return callback finishes.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void LabelValInputWndw::applyEnteredValue()
{
    const auto text = editor.getText();
    auto* cell = owner.getComponent();

    if (text.isEmpty() || cell == nullptr)
    {
        closeBox();
        return;
    }

    // Text that holds no number leaves the step as it was, like an empty entry.
    const auto typed = LvTypedNumber::read (text);

    if (! typed.has_value())
    {
        closeBox();
        return;
    }

    // An infinity enters 0.
    const auto x = std::isfinite (*typed) ? *typed : 0.0;

    // Truncation comes first, then the clamp: on a pitch cell "12.9" enters 12 and "-30.5" becomes
    // -30, then -24. Working in double until after the clamp keeps the later cast to int in range
    // even for a huge entry.
    const auto v = juce::jlimit ((double) cell->getMinimum(), (double) cell->getMaximum(), std::trunc (x));
    cell->setText (juce::String ((int) v), juce::sendNotification);

    // The cell's text is already changed by now. A cell that sits outside a step slider unit keeps
    // the new text, but no step value is set.
    if (auto* unit = cell->findParentComponentOfClass<LvQSX2_GridMode_Upper_StepSliderUnit>())
        unit->setStepValue ((float) v, cell->getPageCode(), cell->getStepIndex());

    closeBox();
}

void LabelValInputWndw::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Each strip is cut from what the previous one left, so the order of the cuts matters. At 200
    // by 110 the inner area is 188 by 94, the title strip takes 28 and keeps 23, the range strip
    // takes 23 and keeps 19, and 43 remain for the editor.
    auto inner = getLocalBounds().reduced ((int) (0.03f * (float) w), (int) (0.08f * (float) h));
    inner.setSize (juce::jmax (0, inner.getWidth()), juce::jmax (0, inner.getHeight()));

    const auto innerHeight = inner.getHeight();
    auto titleStrip = inner.removeFromTop (juce::jmin (innerHeight, (int) ((float) innerHeight * 0.3f)));
    titleArea = titleStrip.withTrimmedBottom (juce::jmin (titleStrip.getHeight(), (int) ((float) titleStrip.getHeight() * 0.2f)));

    // The height comes from the trimmed title area, not from the full title strip, so the range
    // line is the smaller of the two.
    auto rangeStrip = inner.removeFromTop (juce::jmin (inner.getHeight(), titleArea.getHeight()));
    rangeArea = rangeStrip.withTrimmedBottom (juce::jmin (rangeStrip.getHeight(), (int) ((float) rangeStrip.getHeight() * 0.2f)));

    const auto left = inner.getHeight();
    // With 43 pixels left, the strip takes 40 from the bottom, loses 6 at its top and is then
    // inset by 37 and 3, which gives an editor of 114 by 28.
    auto editorStrip = inner.removeFromBottom (juce::jmin (left, (int) ((float) left * 0.95f)));
    editorStrip.removeFromTop (juce::jmin (editorStrip.getHeight(), (int) ((float) editorStrip.getHeight() * 0.15f)));
    editorArea = editorStrip.reduced ((int) (0.2f * (float) editorStrip.getWidth()), (int) (0.09f * (float) editorStrip.getHeight()));
    editorArea.setSize (juce::jmax (0, editorArea.getWidth()), juce::jmax (0, editorArea.getHeight()));
    editor.setBounds (editorArea);
}

void LabelValInputWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // The lower limit keeps the font height above zero when the title area is empty. A title area
    // of 23 pixels gives about 21.2.
    const auto height = juce::jlimit (0.1f, 10000.0f, (float) titleArea.getHeight() * 0.92f);
    g.setFont (juce::Font ("Medium", height, juce::Font::bold));
    g.setColour (textColour.withAlpha ((juce::uint8) 0xbf));
    // One line at most; text that is too wide may be squeezed to half its width before it is cut
    // short.
    g.drawFittedText (title, titleArea, juce::Justification::centred, 1, 0.5f);
    g.drawFittedText (rangeText, rangeArea, juce::Justification::centred, 1, 0.5f);
}
