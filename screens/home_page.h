#pragma once
// The home-page button of the options and restock screens.

// Opens the home page setting's address (kernel/home_page_setting.h) in the
// desktop's browser; false when the desktop could not.
bool openHomePage();
