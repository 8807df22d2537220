// The two rules every hit of a battle goes through: the colour multipliers of a normal attack,
// over every pair of colours, and the shield rule of a defending line.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <sstream>
#include <string>

#include "card_words_printing.h"
#include "game/battle_rules.h"

namespace {

using game::apply_hit;
using game::BattleLine;
using game::CardKind;
using enum game::CardKind;
using game::colour_damage;
using game::GameNumber;

enum Mult { x1, x15, x2 };

constexpr std::array<CardKind, 7> colours{brown, green, red, blue, yellow, white, black};

// Attacker by row, defender by column, in the order of `colours`.
constexpr std::array<std::array<Mult, 7>, 7> multipliers{{
    {x1, x1, x1, x1, x1, x1, x1},      // brown never gets a bonus
    {x15, x1, x15, x15, x1, x15, x15}, // green: all but green and yellow
    {x1, x1, x1, x2, x1, x1, x1},      // red against blue
    {x1, x1, x2, x1, x1, x1, x1},      // blue against red
    {x2, x1, x1, x1, x1, x1, x1},      // yellow against brown
    {x1, x1, x1, x1, x1, x1, x2},      // white against black
    {x1, x1, x1, x1, x1, x2, x1},      // black against white
}};

// Every other kind takes and gives x1: the empty kind of an empty line, and the effects, which
// only a scenario can put on a line.
constexpr std::array<CardKind, 10> other_kinds{empty, heal, heal_all, mgc_heal, def,
                                               toon,  dmg,  all_dmg,  tde_dmg,  int_dmg};

// The damage before the multiplier and what each multiplier makes of it; x1.5 rounds down.
struct Damage {
    GameNumber base, x15, x2;
};
constexpr std::array<Damage, 2> damages{{{9, 13, 18}, {10, 15, 20}}};

GameNumber expected_damage(const Damage& d, Mult m) {
    return m == x15 ? d.x15 : m == x2 ? d.x2 : d.base;
}

TEST(ColourDamage, EveryPairOfColoursAndOtherKinds) {
    for (const Damage& dmg : damages) {
        const GameNumber damage = dmg.base;
        for (std::size_t a = 0; a < colours.size(); ++a)
            for (std::size_t d = 0; d < colours.size(); ++d)
                EXPECT_EQ(colour_damage(damage, colours[a], colours[d]),
                          expected_damage(dmg, multipliers[a][d]))
                    << word_of(colours[a]) << " on " << word_of(colours[d]) << ", damage "
                    << damage;
        for (CardKind other : other_kinds) {
            for (CardKind colour : colours) {
                EXPECT_EQ(colour_damage(damage, other, colour), damage)
                    << "'" << word_of(other) << "' on " << word_of(colour);
                EXPECT_EQ(colour_damage(damage, colour, other), damage)
                    << word_of(colour) << " on '" << word_of(other) << "'";
            }
            for (CardKind other_defender : other_kinds)
                EXPECT_EQ(colour_damage(damage, other, other_defender), damage)
                    << "'" << word_of(other) << "' on '" << word_of(other_defender) << "'";
        }
    }
}

struct DamageCase {
    GameNumber damage;
    CardKind attacker;
    CardKind defender;
    GameNumber expected;
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c) {
    return out << word_of(c.attacker) << " " << c.damage << " on " << word_of(c.defender);
}

class ColourDamageValues : public testing::TestWithParam<DamageCase> {};

TEST_P(ColourDamageValues, RoundsDownAndDoublesOnce) {
    const DamageCase& c = GetParam();
    EXPECT_EQ(colour_damage(c.damage, c.attacker, c.defender), c.expected) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ColourDamageValues,
    testing::Values(DamageCase{9, green, brown, 13}, // 13.5 rounded down
                    DamageCase{10, green, red, 15}, DamageCase{7, green, blue, 10},
                    DamageCase{1, green, white, 1}, DamageCase{3, green, black, 4},
                    DamageCase{0, green, black, 0}, DamageCase{12, red, blue, 24},
                    DamageCase{12, blue, red, 24}, DamageCase{31, brown, black, 31},
                    DamageCase{31, brown, white, 31}, DamageCase{0, yellow, brown, 0}));

BattleLine defending_line(GameNumber hp, GameNumber defended, GameNumber shield) {
    BattleLine line;
    line.name = "Defender";
    line.kind = red;
    line.ap = 6;
    line.sp_ap = 14;
    line.magic = 1;
    line.hp = hp;
    line.defended = defended;
    line.shield = shield;
    return line;
}

// The whole line as text, so that a failure shows which field went wrong.
std::string describe(const BattleLine& l) {
    std::ostringstream out;
    out << "name '" << l.name << "', kind '" << word_of(l.kind) << "', ap " << l.ap << ", hp "
        << l.hp << ", sp_ap " << l.sp_ap << ", magic " << l.magic << ", defended " << l.defended
        << ", shield " << l.shield;
    return out.str();
}

struct HitCase {
    const char* what;
    GameNumber defended, shield;
    GameNumber damage;
    GameNumber defended_after, shield_after, hp_after;
};

std::ostream& operator<<(std::ostream& out, const HitCase& c) {
    return out << c.what;
}

class ApplyHit : public testing::TestWithParam<HitCase> {};

// Only defended, shield and hp may change; everything else of the line stays as it was.
TEST_P(ApplyHit, ShieldRule) {
    const HitCase& c = GetParam();
    BattleLine line = defending_line(30, c.defended, c.shield);
    apply_hit(line, c.damage);
    EXPECT_EQ(describe(line),
              describe(defending_line(c.hp_after, c.defended_after, c.shield_after)))
        << c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyHit,
    testing::Values(
        HitCase{"a shield of 38 takes a hit of 50 whole", 1, 38, 50, 1, -12, 30},
        HitCase{"a spent shield is switched off and the hit goes to the HP", 1, -12, 7, 0, 0, 23},
        HitCase{"a shield at exactly 0 is switched off", 1, 0, 7, 0, 0, 23},
        HitCase{"a shield of 5 takes a hit of 20, nothing carries to the HP", 1, 5, 20, 1, -15, 30},
        HitCase{"a hit that uses the shield up exactly leaves it on at 0", 1, 20, 20, 1, 0, 30},
        HitCase{"a line not defended takes the hit on its HP", 0, 0, 7, 0, 0, 23},
        HitCase{"a line not defended keeps a leftover shield and takes the HP hit", 0, 5, 7, 0, 5,
                23},
        HitCase{"a hit of 0 switches a spent shield off", 1, -4, 0, 0, 0, 30},
        HitCase{"a hit of 0 on a live shield changes nothing", 1, 9, 0, 1, 9, 30},
        HitCase{"HP can go below 0", 0, 0, 45, 0, 0, -15}));

TEST(ApplyHitSequence, ShieldOf38ThenAHitOf50ThenAHitOf7) {
    BattleLine line = defending_line(30, 1, 38);
    apply_hit(line, 50);
    EXPECT_EQ(describe(line), describe(defending_line(30, 1, -12)));
    apply_hit(line, 7);
    EXPECT_EQ(describe(line), describe(defending_line(23, 0, 0)));
    apply_hit(line, 7);
    EXPECT_EQ(describe(line), describe(defending_line(16, 0, 0)));
}

} // namespace
