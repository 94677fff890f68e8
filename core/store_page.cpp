/*
 * Fills in the first "{appId}" of the address; an address without it comes back unchanged.
 */
#include "core/store_page.h"

#include "core/app_preferences.h"

std::string StorePageLink(std::string_view appId)
{
    std::string link = AppPreferences::storePageAddress;
    constexpr std::string_view kId = "{appId}";
    if (const auto at = link.find(kId); at != std::string::npos) link.replace(at, kId.size(), appId);
    return link;
}
