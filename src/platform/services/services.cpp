/*
 * Starts the engine with scripted ads, social and purchase providers, which the setters can later
 * replace one by one; the Engine argument is unused.
 */
#include "platform/services/services.h"

#include "platform/services/scripted_ads.h"
#include "platform/services/scripted_purchase.h"
#include "platform/services/scripted_social.h"

namespace platform {

Services::Services(Engine&)
    : ads_(std::make_unique<ScriptedAds>()),
      social_(std::make_unique<ScriptedSocial>()),
      purchase_(std::make_unique<ScriptedPurchase>()) {}

Services::~Services() = default;

}  // namespace platform
