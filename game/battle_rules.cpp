/*
 * Turns an attacker's AP into damage by colour and lands a hit on a line; callers pass the result
 * of colour_damage to apply_hit.
 */
#include "game/battle_rules.h"

#include <array>
#include <cmath>
#include <utility>

namespace game {

GameNumber colour_damage(GameNumber damage, CardKind attacker, CardKind defender) {
    using enum CardKind;
    if (attacker == green) {
        // No doubles pair has green attacking, so at most one multiplier applies: 7 from green on
        // red becomes floor(10.5) = 10.
        for (CardKind weak : {brown, red, blue, white, black})
            if (defender == weak)
                damage = static_cast<GameNumber>(std::floor(static_cast<double>(damage) * 1.5));
    }
    static constexpr std::array<std::pair<CardKind, CardKind>, 5> doubles{{
        {red, blue},
        {blue, red},
        {yellow, brown},
        {white, black},
        {black, white},
    }};
    for (const auto& [strong, weak] : doubles)
        if (attacker == strong && defender == weak) damage = damage * 2;
    return damage;
}

void apply_hit(BattleLine& line, GameNumber damage) {
    // A shield pushed to -3 by a hit of 5 on a shield of 2 is switched off here, so the following
    // hit lands on HP.
    if (line.shield <= 0) {
        line.defended = 0;
        line.shield = 0;
    }
    if (line.defended == 1)
        line.shield = line.shield - damage;
    else
        line.hp = line.hp - damage;
}

} // namespace game
