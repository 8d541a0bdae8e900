/*
 * Picks one of ten wordings of a customer type's comment on a topic, read through the host from
 * text group 28.
 */
#include "simulation/customer_comments.h"

#include "simulation/game_random.h"
#include "simulation/simulation_host.h"

std::string pickCustomerComment(ISimulationHost& host, std::uint32_t nType, std::uint32_t nTopic)
{
    // Drawn before the range check, so every call advances the generator once, whatever its
    // arguments.
    const std::uint32_t nWording = static_cast<std::uint32_t>(gameRandom()) % COMMENT_WORDINGS;
    if (nType < 1 || nType > COMMENT_CUSTOMER_TYPES || nTopic >= COMMENT_TOPICS) {
        return {};
    }
    // Entries run type by type, topic by topic: type 2, topic 3, wording 4 gives 10 * (1 * 11 + 3)
    // + 4 = 144.
    const std::uint32_t nEntry = COMMENT_WORDINGS * ((nType - 1) * COMMENT_TOPICS + nTopic) + nWording;
    std::string sText;
    if (!host.loadString(COMMENT_TEXT_GROUP, static_cast<std::int32_t>(nEntry), sText)) {
        return {};
    }
    return sText;
}
