#pragma once
// A customer's comment in its own words: each customer type owns eleven
// topics of ten wordings in text group 28, one wording drawn at random.
#include <cstdint>
#include <string>

class ISimulationHost;

constexpr std::int32_t COMMENT_TEXT_GROUP = 28;
constexpr std::uint32_t COMMENT_TOPICS = 11;
constexpr std::uint32_t COMMENT_WORDINGS = 10;
constexpr std::uint32_t COMMENT_CUSTOMER_TYPES = 15;

// Type 1-15, topic 0-10; an empty text for a type or topic outside those or
// an entry the data lacks.
std::string pickCustomerComment(ISimulationHost& host, std::uint32_t nType, std::uint32_t nTopic);
