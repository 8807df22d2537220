/*
 * Holds the fixed card table as contiguous ranges of card numbers, each range selecting one card,
 * and answers lookups by number and the mana cost of a colour. A number is looked up by scanning
 * the ranges in order. Several numbers can select the same card, so a wider range gives a card
 * more of the numbers 0..80. The table is built once, on first use, and every caller shares it.
 */
#include "game/catalogue.h"

#include <array>

namespace game {

namespace {

// The argument order follows Card's fields: name, type, ap, hp, sp_ap, kind.
Card char_card(const char* name, GameNumber ap, GameNumber hp, GameNumber sp_ap, CardKind colour) {
    return Card{name, CardType::character, ap, hp, sp_ap, colour};
}
// An item or spell keeps its amount in ap and its effect in kind; hp and sp_ap stay 0.
Card effect_card(const char* name, CardType type, GameNumber amount, CardKind effect) {
    return Card{name, type, amount, 0, 0, effect};
}

// The function-local static is built on the first call and then shared; returning a reference
// avoids copying the 47 cards on each lookup.
const std::array<CatalogueEntry, 47>& entries() {
    using enum CardKind;
    // Each row is the first number, the last number and the card; the rows ascend with no gaps,
    // e.g. Potion covers 32..36 (five numbers) while Mana covers 54..80 (twenty-seven).
    static const std::array<CatalogueEntry, 47> table{{
        {0, 0, char_card("Razur the cat", 9, 7, 18, brown)},
        {1, 1, char_card("Genoi the panda", 7, 15, 13, brown)},
        {2, 2, char_card("Vaston the wolf", 12, 5, 15, brown)},
        {3, 3, char_card("Vima the witch", 8, 8, 31, black)},
        {4, 4, char_card("Jenny the toon", 9, 4, 21, yellow)},
        {5, 5, char_card("Morgan the knight", 9, 17, 25, black)},
        {6, 6, char_card("John the priest", 5, 5, 27, white)},
        {7, 7, char_card("Dave the bishop", 7, 9, 29, black)},
        {8, 8, char_card("Smauky the toon", 3, 12, 22, yellow)},
        {9, 9, char_card("Vinch the acid", 9, 8, 10, green)},
        {10, 10, char_card("Gordas the death", 10, 9, 33, black)},
        {11, 11, char_card("Jane the dark judge", 7, 13, 29, black)},
        {12, 12, char_card("Jeercin the venom", 10, 7, 8, green)},
        {13, 13, char_card("Blunder the bear", 9, 16, 16, brown)},
        {14, 14, char_card("Hajij the heat", 12, 9, 17, red)},
        {15, 15, char_card("Kilkori the ice", 8, 12, 16, blue)},
        {16, 16, char_card("Chaitlia the water", 7, 13, 18, blue)},
        {17, 17, char_card("Daitive the flame", 12, 4, 16, red)},
        {18, 18, char_card("Farge the metal chicken", 5, 18, 16, brown)},
        {19, 19, char_card("Gene the fairy of light", 4, 4, 32, white)},
        {20, 20, char_card("Garion the dark golem", 8, 17, 34, black)},
        {21, 21, char_card("Maitsu the ninja", 14, 8, 16, brown)},
        {22, 22, char_card("Kald the dark elf", 12, 7, 32, black)},
        {23, 23, char_card("Zaibi the poisoner", 9, 9, 11, green)},
        {24, 24, char_card("Jessica the toon", 12, 3, 23, yellow)},
        {25, 25, char_card("Jeth the burn", 12, 5, 18, red)},
        {26, 26, char_card("Jupiter the God", 15, 7, 38, black)},
        {27, 27, char_card("Jimmy the toon", 3, 3, 24, yellow)},
        {28, 28, char_card("Sabel the ice man", 12, 7, 17, blue)},
        {29, 29, char_card("Blane the attacker", 13, 5, 14, brown)},
        {30, 30, char_card("Eric the virus scientist", 9, 5, 13, green)},
        {31, 31, char_card("Allen the Beast", 7, 14, 32, black)},
        {32, 36, effect_card("Potion", CardType::item, 4, heal)},
        {37, 38, effect_card("Super potion", CardType::item, 7, heal)},
        {39, 39, effect_card("Ultra potion", CardType::item, 12, heal)},
        {40, 40, effect_card("Magic potion", CardType::item, 0, mgc_heal)},
        {41, 42, effect_card("Ki defender", CardType::spell, 38, def)},
        {43, 43, effect_card("Toon juice", CardType::item, 0, toon)},
        {44, 44, effect_card("Dark sprits", CardType::spell, 10, all_dmg)},
        {45, 46, effect_card("Lazer cannon", CardType::item, 4, all_dmg)},
        {47, 48, effect_card("Cannonball", CardType::item, 7, dmg)},
        {49, 49, effect_card("Hand from hell", CardType::spell, 17, dmg)},
        {50, 50, effect_card("Hypnosis", CardType::spell, 9, tde_dmg)},
        {51, 51, effect_card("Toon hole", CardType::item, 1, int_dmg)},
        {52, 52, effect_card("Dead zone", CardType::spell, 2, int_dmg)},
        {53, 53, effect_card("Fairy chant", CardType::spell, 4, heal_all)},
        {54, 80, Card{"Mana", CardType::mana, 0, 0, 0, empty}},
    }};
    return table;
}

} // namespace

// The span views the static table, so it stays valid for the rest of the program.
std::span<const CatalogueEntry> catalogue_entries() {
    return entries();
}

std::optional<Card> card_catalogue(int card_number) {
    // The ranges do not overlap, so the first match is the only one; a negative number or one
    // above 80, e.g. 81, matches no range.
    for (const CatalogueEntry& entry : entries())
        if (card_number >= entry.first_number && card_number <= entry.last_number)
            return entry.card;
    return std::nullopt;
}

// These costs feed the "Requires ... mana" row of the card face and the computer's per-line mana
// needs.
std::optional<GameNumber> mana_cost(CardKind colour) {
    using enum CardKind;
    // Every enumerator is listed and there is no default, so a compiler that warns on unhandled
    // enum cases flags this switch when a new CardKind is added.
    switch (colour) {
    case brown: return 1;
    case green:
    case red:
    case blue: return 2;
    case yellow:
    case white: return 3;
    case black: return 4;
    case empty:
    case heal:
    case heal_all:
    case mgc_heal:
    case def:
    case toon:
    case dmg:
    case all_dmg:
    case tde_dmg:
    case int_dmg: return std::nullopt;
    }
    // Reached only for a value outside the enumerators, e.g. one cast from an integer; it is
    // reported as no colour.
    return std::nullopt;
}

} // namespace game
