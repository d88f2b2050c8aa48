#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** One page of the look gallery: sample components and painted swatches laid
    out on a dark sheet, each with a caption, rendered to PNG at any scale.
*/
class GallerySheet : public juce::Component
{
public:
    using Painter = std::function<void (juce::Graphics&, juce::Rectangle<int>)>;

    GallerySheet (const juce::String& title, int width, int height);
    ~GallerySheet() override;

    /** Keeps an object (a shared look holder, a content component) alive for
        as long as the sheet's samples are.
    */
    void keep (std::shared_ptr<void> object);

    /** Takes a sample component, places it and writes the caption above it. */
    template <class ComponentType>
    ComponentType& add (std::unique_ptr<ComponentType> component, juce::Rectangle<int> area, const juce::String& caption)
    {
        auto& ref = *component;
        addAndMakeVisible (ref);
        ref.setBounds (area);
        samples.emplace_back (std::move (component));
        addCaption (caption, area);
        return ref;
    }

    /** A swatch whose paint calls the painter with its local bounds. */
    juce::Component& addSwatch (juce::Rectangle<int> area, Painter painter, const juce::String& caption);

    /** A caption above the area, in the sheet's text colour. */
    void addCaption (const juce::String& text, juce::Rectangle<int> area);

    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 background = 0xff1c1c1c;

private:
    struct Caption
    {
        juce::String text;
        juce::Rectangle<int> area;
    };

    juce::String title;
    std::vector<std::shared_ptr<void>> kept;
    std::vector<Caption> captions;
    std::vector<std::unique_ptr<juce::Component>> samples;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GallerySheet)
};
