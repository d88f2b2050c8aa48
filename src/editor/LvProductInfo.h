#pragma once

/** What the editor tells about the product: the version the preset bar
    shows, the first line of the about text and the three web pages of the
    main menu. An empty address disables its menu item. */
namespace LvProductInfo
{
    inline constexpr const char* version = "1.2.6";
    inline constexpr const char* aboutFirstLine = "LV-QSX2 ver 1.2.6 by Lumivane";

    /** The maker's home page, the manual page and the contact page for bug reports. */
    inline constexpr const char* webAddresses[3] { "", "", "" };
} // namespace LvProductInfo
