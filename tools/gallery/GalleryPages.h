#pragma once

#include "GallerySheet.h"

/** A page of the gallery: the PNG name stem and how to build its sheet.
    Each look family adds its page to getGalleryPages().
*/
struct GalleryPage
{
    juce::String name;
    std::function<std::unique_ptr<GallerySheet>()> build;
};

std::vector<GalleryPage> getGalleryPages();

// Each look family keeps its pages in its own file.
std::vector<GalleryPage> getLabelLookPages();        // GalleryLabelLooks.cpp
std::vector<GalleryPage> getButtonLookPages();       // GalleryButtonLooks.cpp
std::vector<GalleryPage> getInsetButtonLookPages();  // GalleryInsetButtonLooks.cpp
