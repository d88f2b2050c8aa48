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
