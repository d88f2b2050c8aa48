/*
 * Builds a dark sheet of sample components and painter-driven swatches, and draws the title and
 * captions in its own paint. Swatches go through the same add() path as other samples, which also
 * records the caption. Teardown detaches the look from each component in the tree before the
 * samples are destroyed, because a look may live in an object held through keep().
 */
#include "GallerySheet.h"

#include "lookandfeel/LvCLAF_Base.h"

namespace
{
    class Swatch : public juce::Component
    {
    public:
        explicit Swatch (GallerySheet::Painter p) : painter (std::move (p)) {}

        void paint (juce::Graphics& g) override
        {
            painter (g, getLocalBounds());
        }

    private:
        GallerySheet::Painter painter;
    };

    void releaseLooks (juce::Component& component)
    {
        for (auto* child : component.getChildren())
            releaseLooks (*child);

        component.setLookAndFeel (nullptr);
    }
}

GallerySheet::GallerySheet (const juce::String& sheetTitle, int width, int height)
    : title (sheetTitle)
{
    setOpaque (true);
    setSize (width, height);
}

GallerySheet::~GallerySheet()
{
    // Samples let go of their looks before any look holder goes away.
    releaseLooks (*this);
    samples.clear();
}

void GallerySheet::keep (std::shared_ptr<void> object)
{
    kept.push_back (std::move (object));
}

juce::Component& GallerySheet::addSwatch (juce::Rectangle<int> area, Painter painter, const juce::String& caption)
{
    return add (std::make_unique<Swatch> (std::move (painter)), area, caption);
}

void GallerySheet::addCaption (const juce::String& text, juce::Rectangle<int> area)
{
    // The caption box is 16 high and starts 18 above the sample, which leaves a gap of 2: an area
    // at y = 60 gets its caption from 42 to 58.
    if (text.isNotEmpty())
        captions.push_back ({ text, area.withY (area.getY() - 18).withHeight (16) });
}

void GallerySheet::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));

    LvCLAF_Base::drawStyledFittedText (g, title, "Medium", { 12.0f, 6.0f, (float) getWidth() - 24.0f, 28.0f }, 0.8f,
                                       juce::Colour (0xffdddddd), juce::Justification::centredLeft);

    for (const auto& caption : captions)
    {
        // Captions may run past their sample's width rather than be squeezed.
        const auto area = caption.area.toFloat();
        // Measured at the 0.8 scale used for drawing below, so a 16 high box is measured with a
        // 12.8 font.
        const auto textWidth = juce::Font ("Regular", area.getHeight() * 0.8f, juce::Font::bold)
                                   .getStringWidthFloat (caption.text) + 4.0f;
        LvCLAF_Base::drawStyledFittedText (g, caption.text, "Regular", area.withWidth (juce::jmax (area.getWidth(), textWidth)),
                                           0.8f, juce::Colour (0xff9a9a9a), juce::Justification::bottomLeft);
    }
}
