// The store page of one of the maker's apps: AppPreferences::storePageAddress
// with "{appId}" replaced by the app's id. The credits panel opens this app's
// page and the more-apps panel the page of the app a grown-up chose.
#pragma once

#include <string>
#include <string_view>

std::string StorePageLink(std::string_view appId);
