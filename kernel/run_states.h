#pragma once
// The run states of the scene state machine (GameKernel::m_nRunState). Every
// screen started from the machine stores the state that follows before it
// returns; no other value is ever stored.
#include <cstdint>

constexpr std::int32_t RUNSTATE_QUIT = 0;
constexpr std::int32_t RUNSTATE_TITLE = 11;
constexpr std::int32_t RUNSTATE_CITY_SELECT = 12;
constexpr std::int32_t RUNSTATE_LOAD_GAME = 13;
constexpr std::int32_t RUNSTATE_START_VIDEO = 14;
constexpr std::int32_t RUNSTATE_CREDITS = 15;
constexpr std::int32_t RUNSTATE_EXIT = 16;
constexpr std::int32_t RUNSTATE_CHAIN_SELECT = 20;
constexpr std::int32_t RUNSTATE_LOGO_EDITOR = 21;
constexpr std::int32_t RUNSTATE_START_BONUS = 22;
constexpr std::int32_t RUNSTATE_RIVAL_SELECT = 30;
constexpr std::int32_t RUNSTATE_NEW_GAME = 40;
constexpr std::int32_t RUNSTATE_RENOVATION = 50;
constexpr std::int32_t RUNSTATE_LAYOUT_EDITOR = 60;
constexpr std::int32_t RUNSTATE_PURCHASE = 70;
constexpr std::int32_t RUNSTATE_STAFFING = 80;
constexpr std::int32_t RUNSTATE_GAME = 90;
