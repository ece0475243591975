/*
 * Joins host and widget id into the link, leaving {0} unfilled.
 */
#include "foundation/GameConstants.h"

std::string GameConstants::MakeAdFlyLink(const PartnerOfferSettings& settings) {
  return "https://" + settings.host + "/igr?partner=App_Dorvellintagsq&widgetId=" + settings.widgetId +
         "&adid={0}";
}
